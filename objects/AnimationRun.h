#pragma once
// CAnimationRun: the key-framed copies of one object across the frames of an animation, keyed by their shared
// AnimationID, with the tween options of its key objects and the script options of the animated object.
// Members are not counted: an object leaves its run when it is destroyed. Runs are written into the
// document's run list and made again by class name when a project is read; members find their run there.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <QtGlobal>

#include <map>
#include <memory>
#include <vector>

class CBaseDo;
class CObjectDocument;
class O2DCurve;

namespace OrvexGDI {
class CScriptOptions;
class CTweenOptions;
}

class CAnimationRun : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
    OC_DECLARE_DYNCREATE()
public:
    // The AnimationID of a run that has none (as the objects' own "none").
    static constexpr quint32 kNoId = 0xFFFFFFFFu;

    explicit CAnimationRun(quint32 animationId = kNoId);
    ~CAnimationRun() override;
    CAnimationRun(const CAnimationRun&) = delete;
    CAnimationRun& operator=(const CAnimationRun&) = delete;

    quint32 GetAnimationID() const { return m_animationId; }
    // Members in frame order (those on no frame last, as they joined).
    const std::vector<CBaseDo*>& GetObjects() const { return m_objects; }
    const std::vector<CBaseDo*>& GetKeyObjects() const { return m_objects; }
    bool Contains(const CBaseDo* object) const;
    // Whether the object is a member, and its position among them (-1 when it is not).
    bool FindKeyObject(const CBaseDo* object, int* index = nullptr) const;
    // The frame of an object: the index of its spread in its document, -1 when it lies on none.
    static int FrameOf(const CBaseDo* object);

    // ---- Frames ----
    // Lowest and highest frame of the members that lie on a frame; false (and -1, -1) without any.
    bool GetFrameRange(int& first, int& last) const;
    // The first member on the frame; null without one.
    CPtr<CBaseDo> GetObjectAtFrame(int frame) const;
    // The member on the run's lowest frame is the object.
    bool IsFirstKeyObject(const CBaseDo* object) const;
    CPtr<CBaseDo> GetFirstKeyObject() const;
    CPtr<CBaseDo> GetLastKeyObject() const;
    // The member after the object; null for the last and for an object that is not a member.
    CPtr<CBaseDo> GetNextKeyObject(const CBaseDo* object) const;

    // ---- Members ----
    // The motion path: straight segments through the centres of the members' bounds, in run order, and for each
    // node of the path the index of its member. Members that lie on no layer are left out; empty without any.
    void GetMotionPath(O2DCurve& path, std::vector<int>& indices) const;
    // Objects join and leave through CBaseDo::SetAnimationRun, which calls these. A joining object goes before
    // the first member on its frame or a later one; a leaving object's own tween options go.
    void AddObject(CBaseDo* object);
    void RemoveObject(const CBaseDo* object);
    // Adds a member in frame order; with link, the object's run becomes this one. An object of another run is
    // refused (false): it must leave that run first. An empty run takes the object's AnimationID.
    bool AddKeyObject(CBaseDo* object, bool link);
    // Takes a member out; with unlink its run link goes too. An emptied run forgets its AnimationID unless keepId.
    void RemoveKeyObject(CBaseDo* object, bool unlink, bool keepId);
    // The new object takes the old one's place (and frame position) in the run.
    void ReplaceKeyObject(CBaseDo* oldObject, CBaseDo* newObject);
    // Moves the object and every later member into a new run, which is returned. The objects take newId as
    // their AnimationID, or a fresh one from the document when it is kNoId. A lone object without script options
    // forms no run: it is left without one, and null is returned.
    CPtr<CAnimationRun> Split(CBaseDo* object, CObjectDocument* document, quint32 newId);
    // Every member of the other run joins this one, with this run's AnimationID; the other's options are dropped.
    void Absorb(const CPtr<CAnimationRun>& other);
    // Brings the members into frame order again after their frames changed.
    void SortKeyObjects();

    // Tween options of a key object: its own, else those of the nearest earlier member that has some, else the
    // run-wide options, else the defaults. Never null.
    const OrvexGDI::CTweenOptions* GetTweenOptions(const CBaseDo* keyObject) const;
    // GetTweenOptions of every member, in the order of GetObjects, found in one pass along the run.
    std::vector<const OrvexGDI::CTweenOptions*> GetMembersTweenOptions() const;
    // Options of one key object, kept by its ID.
    void SetTweenOptions(const CBaseDo& keyObject, const OrvexGDI::CTweenOptions& options);
    void SetRunTweenOptions(const OrvexGDI::CTweenOptions& options);
    // The run's script options, or the defaults. Options equal to the defaults are not kept.
    const OrvexGDI::CScriptOptions* GetScriptOptions() const;
    void SetScriptOptions(const OrvexGDI::CScriptOptions& options);

    // ---- Stretches already tweened ----
    // One stretch of in-betweens: the frames first..last made between the members from (on frame fromFrame)
    // and to (on toFrame), rebuilt from a copy of from or only placed.
    struct TweenedStretch {
        const CBaseDo* from = nullptr;
        const CBaseDo* to = nullptr;
        int fromFrame = -1;
        int toFrame = -1;
        int first = 0;
        int last = -1;
        bool rebuild = false;
        bool operator==(const TweenedStretch&) const = default;
    };
    // Whether the stretch was last tweened at the change stamp (OCChangeStamp) that still stands: while it
    // does, nothing the stretch reads has changed, and tweening it again would give what its frames hold.
    bool IsStretchTweened(const TweenedStretch& stretch, quint64 stamp) const;
    // The stretch was tweened at the stamp. Records of another stamp go, and so do those whose frames it
    // wrote over.
    void NoteStretchTweened(const TweenedStretch& stretch, quint64 stamp);

    // The process-wide defaults that objects without options of their own use.
    static const OrvexGDI::CTweenOptions& DefaultTweenOptions();
    static const OrvexGDI::CScriptOptions& DefaultScriptOptions();

    // Persist: "AnimationID", the key objects' tween options by object ID ("MotionTweens") and the script
    // options ("MotionScript"). Run-wide options of older files ("MotionTween") are read, never written.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    using TweenMap = std::map<quint32, std::unique_ptr<OrvexGDI::CTweenOptions>>;

    const OrvexGDI::CTweenOptions* OwnTweenOptions(const CBaseDo* object) const;
    void WriteTweenMap(IClassProperty* list) const;
    void ReadTweenMap(IClassProperty* node);

    quint32 m_animationId;
    std::vector<CBaseDo*> m_objects;
    TweenMap m_tweens;   // by object ID; an entry read from a file may hold no options
    std::unique_ptr<OrvexGDI::CTweenOptions> m_runTween;
    std::unique_ptr<OrvexGDI::CScriptOptions> m_script;
    std::vector<TweenedStretch> m_tweened;   // all made at m_tweenedStamp
    quint64 m_tweenedStamp = 0;
};
