/*
 * Builds pens from a colour, fills, a line style or a Cairo pattern; each constructor that takes a
 * width passes it through SetWidth, so a negative one becomes 0.
 */
#include "platform/gdi/GDIPen.h"

#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyle.h"

namespace OrvexGDI {

CGDIPen::CGDIPen() = default;

CGDIPen::CGDIPen(COLORREF colour, BYTE opacity, double width) : m_paint(colour, opacity)
{
    SetWidth(width);
}

CGDIPen::CGDIPen(const CFill* fill, const CFill* transparency, double width) : m_paint(fill, transparency)
{
    SetWidth(width);
}

namespace {

// A line style that paints its own colours draws without a fill too: an opaque stand-in source carries the
// transparency.
detail::Paint PenPaint(const CFill* fill, const CFill* transparency, const CLineStyle* style)
{
    // The given fill is used if it paints, or if no style brings its own colours; otherwise a null
    // fill would make the paint empty and IsNull true, and the style would not be drawn.
    if ((fill && !fill->IsNone()) || !style || !style->PaintsOwnColours())
        return detail::Paint(fill, transparency);
    const CFillSolid opaque(RGB(0, 0, 0), QString(), 255);
    return detail::Paint(&opaque, transparency);
}

} // namespace

CGDIPen::CGDIPen(const CFill* fill, const CFill* transparency, const CLineStyle* style)
    : m_paint(PenPaint(fill, transparency, style))
    , m_style(style ? style->Clone() : nullptr)
{
    // Copied so that GetWidth agrees with the style.
    if (m_style)
        SetWidth(m_style->GetWidth());
}

CGDIPen::~CGDIPen() = default;

// A style that draws nothing makes the pen null even when its paint is visible.
bool CGDIPen::IsNull() const { return m_paint.PaintsNothing() || (m_style && m_style->IsNone()); }

CGDIPen::CGDIPen(cairo_pattern_t* worldPattern, double width) : m_paint(worldPattern, 0)
{
    SetWidth(width);
}

CPtr<CGDIPen> CGDIPen::GetNull()
{
    static const CPtr<CGDIPen> s_null = MakePtr<CGDIPen>();
    return s_null;
}

} // namespace OrvexGDI
