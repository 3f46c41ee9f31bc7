#pragma once
// CGDIBrush: what the interior of a shape is painted with (counted). A brush holds copies of what it is made
// from, so it can be shared between threads and outlive the object that made it.
#include "platform/gdi/detail/Paint.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"

#include <memory>

namespace OrvexGDI {

class CLineStyle;

class CGDIBrush : public virtual Kernel::CRefCount {
public:
    // Create
    // Paints nothing.
    CGDIBrush();
    // A solid colour with its opacity (255 opaque).
    explicit CGDIBrush(COLORREF colour, BYTE alpha = 255);
    // Copies of a fill and a transparency (either may be null: no fill paints nothing, no transparency is opaque).
    // An edge style (may be null) draws a line along the shape with the brush's paint, after the fill.
    CGDIBrush(const CFill* fill, const CFill* transparency, const CLineStyle* edge = nullptr);
    // A Cairo pattern whose matrix maps world units to pattern space; the brush takes a reference of its own.
    explicit CGDIBrush(cairo_pattern_t* worldPattern, int blendMode = 0);
    ~CGDIBrush() override;
    // The shared brush that paints nothing.
    static CPtr<CGDIBrush> GetNull();

    // Inspect
    bool IsNull() const { return m_paint.PaintsNothing(); }
    // Fill::BlendMode of the fill (Normal for colours and patterns unless given).
    int GetBlendMode() const { return m_paint.GetBlendMode(); }
    const CFill* GetFill() const { return m_paint.GetFill(); }
    const CFill* GetTransparency() const { return m_paint.GetTransparency(); }
    const detail::Paint& GetPaint() const { return m_paint; }
    const CLineStyle* GetEdge() const { return m_edge.get(); }

private:
    detail::Paint m_paint;
    std::unique_ptr<CLineStyle> m_edge;
};

} // namespace OrvexGDI

using OrvexGDI::CGDIBrush;
