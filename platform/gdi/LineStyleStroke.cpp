/*
 * Draws a line through a stroke brush, falling back to the base class's plain line when the brush
 * cannot paint it. Brush, seed and flow feed painting, comparison, hashing, persistence and the
 * masked copy, so a new setting has to be added to each of these. Reading and writing properties
 * run the base class first and stop if it fails.
 */
#include "platform/gdi/LineStyleStroke.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/Stroke_SprayBrush.h"
#include "platform/gdi/detail/AttributeProps.h"
#include "platform/gdi/detail/BrushStamps.h"
#include "platform/gdi/detail/VectorBrushPaint.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CLineStyleStroke, "CLineStyleStroke")

CLineStyleStroke::CLineStyleStroke(double width) : CLineStyle(width) {}

std::unique_ptr<CLineStyle> CLineStyleStroke::Clone() const { return std::make_unique<CLineStyleStroke>(*this); }

void CLineStyleStroke::SetFlow(double flow) { m_flow = std::isfinite(flow) ? std::clamp(flow, 0.0, 1.0) : 1.0; }

bool CLineStyleStroke::PaintsOwnColours() const
{
    // The null test matters: a stroke can name a brush that is not at hand.
    const CStroke_Brush* brush = m_stroke.GetBrush();
    return brush && brush->HasColourTexture();
}

void CLineStyleStroke::CopyOwnMasked(const CLineStyle& other, int mask)
{
    // Another kind of line style has no brush settings to give, so this line keeps its own.
    const auto* stroke = dynamic_cast<const CLineStyleStroke*>(&other);
    if (!stroke)
        return;
    if (mask & MaskOwnSettings) {
        m_stroke = stroke->m_stroke;
        m_seed = stroke->m_seed;
    }
    if (mask & MaskFlow)
        m_flow = stroke->m_flow;
}

bool CLineStyleStroke::OwnEqualMasked(const CLineStyle& other, int mask) const
{
    const auto* stroke = dynamic_cast<const CLineStyleStroke*>(&other);
    if (!stroke)
        return false;
    if ((mask & MaskFlow) && stroke->m_flow != m_flow)
        return false;
    return stroke->m_stroke == m_stroke && stroke->m_seed == m_seed;
}

void CLineStyleStroke::StrokeBody(cairo_t* cr, double width) const
{
    const detail::BrushStampLine line{m_stroke.GetBrush(), width, m_flow, m_seed, GetPressureProfile()};
    // The short circuit sets the order: stamps first, the vector brush only if no stamps were
    // painted, the plain line last.
    if (!detail::PaintBrushStamps(cr, line) && !detail::PaintVectorBrush(cr, line))
        CLineStyle::StrokeBody(cr, width);
}

double CLineStyleStroke::ExtraReach() const
{
    const CStroke_Brush* brush = m_stroke.GetBrush();
    if (!brush || brush->GetTextureCount() == 0)
        return 0.0;
    // A square texture turned on the line reaches half its diagonal.
    double reach = (std::numbers::sqrt2 - 1.0) / 2.0;
    if (const auto* spray = dynamic_cast<const CStroke_SprayBrush*>(brush))
        reach += (spray->GetValue(CStroke_SprayBrush::JitterX) + spray->GetValue(CStroke_SprayBrush::JitterY)) / 2.0;
    // For a textured brush without jitter, a width of 10 adds about 10 * 0.207 = 2.07; spray
    // jitters of 0.5 and 0.3 add another 10 * 0.4 = 4.
    return GetWidth() * reach;
}

size_t CLineStyleStroke::OwnHash() const
{
    return qHashMulti(0, m_stroke.GetBrushID().GetUuid(), m_seed, m_flow);
}

bool CLineStyleStroke::GetProperties(IClassProperty* node)
{
    if (!CLineStyle::GetProperties(node))
        return false;
    m_stroke.Write(node);
    detail::PutDouble(node, "Flow", m_flow, 1.0);
    detail::PutInt(node, "Seed", m_seed, 0);
    return true;
}

bool CLineStyleStroke::SetProperties(IClassProperty* node)
{
    if (!CLineStyle::SetProperties(node))
        return false;
    m_stroke.Read(node);
    // The stored value passes through SetFlow, so one outside 0..1 is clamped as it is for other
    // callers.
    double flow = m_flow;
    detail::GetDouble(node, "Flow", flow, 1.0);
    SetFlow(flow);
    detail::GetInt(node, "Seed", m_seed, 0);
    return true;
}

} // namespace OrvexGDI
