#pragma once
// CSelectAllVisitor: collects every object the user may select on the layers it may edit (the current layer,
// or every layer with "Edit All Layers"), topmost first. Groups are collected whole unless asked to go in.
#include "objects/ObjectVisitor.h"

#include <vector>

class CSelectAllVisitor : public CObjectVisitor {
public:
    CSelectAllVisitor() = default;
    ~CSelectAllVisitor() override;

    void VisitLayer(CLayer* layer) override;
    void VisitChildren(CDoContainer* container) override;
    void VisitObject(const CPtr<CBaseDo>& object) override;

    const std::vector<CPtr<CBaseDo>>& GetObjects() const { return m_objects; }

    bool m_collect = true;
    bool m_intoGroups = false;
    bool m_anyLayer = false;
    bool m_includeFrozen = false;
    std::vector<CPtr<CBaseDo>> m_objects;
};
