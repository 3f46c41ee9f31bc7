#pragma once
// CAnimationRun: the key-framed copies of one object across the frames of an animation, keyed by their shared
// AnimationID. Only the membership is kept here; the tween and script options of a run are not built yet.
// Members are not counted: an object leaves its run when it is destroyed.
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <QtGlobal>

#include <vector>

class CBaseDo;

class CAnimationRun : public virtual Kernel::CRefCount {
public:
    explicit CAnimationRun(quint32 animationId) : m_animationId(animationId) {}

    quint32 GetAnimationID() const { return m_animationId; }
    // Member objects in the order they joined.
    const std::vector<CBaseDo*>& GetObjects() const { return m_objects; }
    bool Contains(const CBaseDo* object) const;
    // Objects join and leave through CBaseDo::SetAnimationRun.
    void AddObject(CBaseDo* object);
    void RemoveObject(const CBaseDo* object);

private:
    quint32 m_animationId;
    std::vector<CBaseDo*> m_objects;
};
