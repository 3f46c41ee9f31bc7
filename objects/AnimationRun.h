#pragma once
// CAnimationRun: the key-framed copies of one object across the frames of an animation, keyed by their shared
// AnimationID, with the tween options of its key objects and the script options of the animated object.
// Members are not counted: an object leaves its run when it is destroyed.
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <QtGlobal>

#include <map>
#include <memory>
#include <vector>

class CBaseDo;

namespace OrvexGDI {
class CScriptOptions;
class CTweenOptions;
}

class CAnimationRun : public virtual Kernel::CRefCount {
public:
    explicit CAnimationRun(quint32 animationId);
    ~CAnimationRun() override;
    CAnimationRun(const CAnimationRun&) = delete;
    CAnimationRun& operator=(const CAnimationRun&) = delete;

    quint32 GetAnimationID() const { return m_animationId; }
    // Member objects in the order they joined.
    const std::vector<CBaseDo*>& GetObjects() const { return m_objects; }
    bool Contains(const CBaseDo* object) const;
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

private:
    const OrvexGDI::CTweenOptions* OwnTweenOptions(const CBaseDo* object) const;

    quint32 m_animationId;
    std::vector<CBaseDo*> m_objects;
    std::map<quint32, std::unique_ptr<OrvexGDI::CTweenOptions>> m_tweens;   // by object ID
    std::unique_ptr<OrvexGDI::CTweenOptions> m_runTween;
    std::unique_ptr<OrvexGDI::CScriptOptions> m_script;
};
