#pragma once
// The shape that text frames flow around: a wrap style, the side text keeps to, border distances and a curve.
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

class IClassProperty;
class O2DLtGeneral;
namespace Lettrix {
class CWrapShape;
}

class WrapOutline {
public:
    // Inspect
    int GetStyle() const { return m_style; }
    int GetWrapToSide() const { return m_wrapToSide; }
    const CRect& GetBorders() const { return m_borders; }
    const O2DPolyCurve& GetCurve() const { return m_curve; }
    O2DPolyCurve& GetCurve() { return m_curve; }

    // Change
    void Set(const CRect& borders, int style, int wrapToSide);
    // Wrap style none, no borders, empty curve.
    void Reset();

    // Convert: a new text-engine wrap shape with this outline's style, side and borders, its curve flattened
    // through transform (into the space of the text that flows around it).
    CPtr<Lettrix::CWrapShape> MakeWrapShape(const O2DLtGeneral& transform) const;

    // Persist (values at their defaults are skipped unless the node writes defaults)
    bool GetProperties(IClassProperty* node);
    bool SetProperties(IClassProperty* node);

private:
    int m_style = 0;         // 0: no wrapping
    int m_wrapToSide = 0;
    CRect m_borders;
    O2DPolyCurve m_curve;
};
