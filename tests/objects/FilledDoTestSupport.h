#pragma once
// Helpers for the filled-object and curve tests: shapes, property trees and pixels.
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Variant.h"

#include <cstdint>

namespace FilledTest {

// A closed rectangle curve.
inline O2DCurve Rect(const CRect& r) { return O2DCurve(r); }

// An open polyline through the points.
inline O2DCurve Polyline(std::initializer_list<CPoint> points)
{
    O2DCurve curve;
    for (const CPoint& p : points)
        curve.AddLine(p);
    return curve;
}

inline CPtr<CPolyCurveDo> Curve(const O2DCurve& curve) { return MakePtr<CPolyCurveDo>(curve); }

// A session with one fork into which objects are written and from which they are read back.
struct Tree {
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = nullptr;

    explicit Tree(bool writesDefaults = false)
    {
        session->SetWritesDefaults(writesDefaults);
        node = session->GetFork("test", true);
    }
    void Write(IPropHandler& object) { node->PutObject(&object, object.GetOutputRuntimeClassName()); }
    // Reads the node into an existing object with the reader mode given.
    void ReadInto(IPropHandler& object, bool resetsMissing)
    {
        session->SetResetsMissing(resetsMissing);
        object.SetProperties(node);
    }
    // The object the node names, created by class name.
    CPtr<CPolyCurveDo> Read(bool resetsMissing = true)
    {
        session->SetResetsMissing(resetsMissing);
        IPropHandler* handler = nullptr;
        int error = 0;
        if (!node->CreateObject(handler, error))
            return nullptr;
        return CPtr<CPolyCurveDo>(dynamic_cast<CPolyCurveDo*>(handler));
    }
    bool Has(const char* name) const
    {
        CVariant value;
        return node->GetValue(name, value) || node->GetChild(name) != nullptr;
    }
};

struct Argb {
    int a, r, g, b;
};

inline Argb Split(std::uint32_t p)
{
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

} // namespace FilledTest
