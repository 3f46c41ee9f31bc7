#pragma once
// What the dimension tests share: a property tree to write into and read from, and a line stand-in that gives a
// router its measured points and a text rectangle of a fixed size.
#include "connectors/DimensionRouter.h"
#include "connectors/DimensionStyle.h"
#include "objects/BaseDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <vector>

struct DimensionPropertyTree {
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* root = session->GetFork("document", true);

    bool Has(const char* key) const
    {
        CVariant value;
        return root->GetValue(key, value);
    }
};

class FakeDimensionOwner : public CDimensionRouterOwner {
public:
    explicit FakeDimensionOwner(std::vector<CPoint> points) : m_points(std::move(points)) {}

    int GetConnectionCount() const override { return int(m_points.size()); }
    CPoint GetConnectionLocation(int index) const override { return m_points.at(size_t(index)); }
    CPtr<CBaseDo> GetEndObject(int index) const override
    {
        return index < int(m_objects.size()) ? m_objects[size_t(index)] : CPtr<CBaseDo>();
    }
    CRect GetTextRect() override { return textRect; }
    int GetTextPos() const override { return textPos; }

    std::vector<CPoint> m_points;
    std::vector<CPtr<CBaseDo>> m_objects;
    CRect textRect{0, 0, 20000, 10000};
    int textPos = CDsBase::kAbove;
};
