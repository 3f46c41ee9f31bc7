#include "platform/gdi/GDIPen.h"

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

CGDIPen::CGDIPen(const CFill* fill, const CFill* transparency, const CLineStyle* style)
    : m_paint(fill, transparency)
    , m_style(style ? style->Clone() : nullptr)
{
    if (m_style)
        SetWidth(m_style->GetWidth());
}

CGDIPen::~CGDIPen() = default;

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
