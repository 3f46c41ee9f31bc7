/*
 * Builds brushes by handing their source to the paint member, which then answers what the brush
 * paints.
 */
#include "platform/gdi/GDIBrush.h"

#include "platform/gdi/LineStyle.h"

namespace OrvexGDI {

CGDIBrush::CGDIBrush() = default;

CGDIBrush::CGDIBrush(COLORREF colour, BYTE alpha) : m_paint(colour, alpha) {}

CGDIBrush::CGDIBrush(const CFill* fill, const CFill* transparency, const CLineStyle* edge)
    : m_paint(fill, transparency)
    , m_edge(edge && !edge->IsNone() ? edge->Clone() : nullptr)
{
}

CGDIBrush::~CGDIBrush() = default;

CGDIBrush::CGDIBrush(cairo_pattern_t* worldPattern, int blendMode) : m_paint(worldPattern, blendMode) {}

CPtr<CGDIBrush> CGDIBrush::GetNull()
{
    static const CPtr<CGDIBrush> s_null = MakePtr<CGDIBrush>();
    return s_null;
}

} // namespace OrvexGDI
