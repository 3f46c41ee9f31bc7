#pragma once
// CVCollectObservers: collects every object it is shown, in the order met.
#include "objects/ObjectVisitor.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;

class CVCollectObservers : public CObjectVisitor {
public:
    void VisitObject(const CPtr<CBaseDo>& object) override;

    const std::vector<CPtr<CBaseDo>>& GetObjects() const { return m_objects; }

private:
    std::vector<CPtr<CBaseDo>> m_objects;
};
