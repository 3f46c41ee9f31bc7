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
    // Member objects in the order they joined.
    const std::vector<CBaseDo*>& GetObjects() const { return m_objects; }
    bool Contains(const CBaseDo* object) const;
    // The motion path: straight segments through the centres of the members' bounds, in run order, and for each
    // node of the path the index of its member. Members that lie on no layer are left out; empty without any.
    void GetMotionPath(O2DCurve& path, std::vector<int>& indices) const;
    // Objects join and leave through CBaseDo::SetAnimationRun. A leaving object's own tween options go.
    void AddObject(CBaseDo* object);
    void RemoveObject(const CBaseDo* object);

    // Tween options of a key object: its own, else those of the nearest earlier member that has some, else the
    // run-wide options, else the defaults. Never null.
    const OrvexGDI::CTweenOptions* GetTweenOptions(const CBaseDo* keyObject) const;
    // Options of one key object, kept by its ID.
    void SetTweenOptions(const CBaseDo& keyObject, const OrvexGDI::CTweenOptions& options);
    void SetRunTweenOptions(const OrvexGDI::CTweenOptions& options);
    // The run's script options, or the defaults. Options equal to the defaults are not kept.
    const OrvexGDI::CScriptOptions* GetScriptOptions() const;
    void SetScriptOptions(const OrvexGDI::CScriptOptions& options);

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
};
