#include "text/CmdOffsetAndAngle.h"

#include "platform/kernel/Verify.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Selection.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFixedLeadingFloor = 100.0;
constexpr double kFactorLeadingFloor = 0.01;

} // namespace

CCmdOffsetAndAngle::CCmdOffsetAndAngle() : CCmdEdit(QStringLiteral("Edit offset and angle")), m_mode(Reset) {}

CCmdOffsetAndAngle::CCmdOffsetAndAngle(std::int32_t dx, std::int32_t dy)
    : CCmdEdit(QStringLiteral("Edit Offset")), m_mode(Offset), m_dx(dx), m_dy(dy)
{
}

CCmdOffsetAndAngle::CCmdOffsetAndAngle(std::int32_t angle)
    : CCmdEdit(QStringLiteral("Edit Angle")), m_mode(Angle), m_angle(angle)
{
}

QString CCmdOffsetAndAngle::GetDescription(int) const
{
    switch (m_mode) {
    case Offset:
        return QStringLiteral("Edit Offset");
    case Angle:
        return QStringLiteral("Edit Angle");
    case Reset:
        return QStringLiteral("Edit offset and angle");
    default:
        OC_VERIFY(!"offset and angle mode");
        return QStringLiteral("Edit offset and angle");
    }
}

CPtr<OCCmd> CCmdOffsetAndAngle::Clone() const
{
    CPtr<CCmdOffsetAndAngle> copy;
    if (m_mode == Offset)
        copy = MakePtr<CCmdOffsetAndAngle>(m_dx, m_dy);
    else if (m_mode == Angle)
        copy = MakePtr<CCmdOffsetAndAngle>(m_angle);
    else
        copy = MakePtr<CCmdOffsetAndAngle>();
    copy->m_glyphs = m_glyphs;
    return copy;
}

bool CCmdOffsetAndAngle::Span(const Lettrix::CSelection& sel, int& first, int& last) const
{
    const Lettrix::CStory* story = sel.GetStory();
    if (m_glyphs.empty() || !story)
        return false;
    const int count = story->GetClientGlyphCount();
    const int low = std::clamp(m_glyphs.front(), 0, count);
    const int high = std::clamp(m_glyphs.back(), 0, count);
    first = story->GetParagraphIndexAt(std::min(low, high));
    last = story->GetParagraphIndexAt(std::max(low, high));
    return true;
}

bool CCmdOffsetAndAngle::Apply(Lettrix::CStory& story, Lettrix::CSelection&)
{
    using namespace Lettrix;
    const int count = story.GetClientGlyphCount();
    bool changed = false;
    for (const int index : m_glyphs) {
        if (index < 0 || index >= count)
            continue;
        CPtr<CGlyphAttsDelta> delta = CGlyphAttsDelta::Make();
        if (m_mode == Angle) {
            // Hundredths of a degree become the glyph's tenths.
            delta->Add(GlyphIntRotation, std::int32_t(std::lround(m_angle / 10.0)));
        } else if (m_mode == Offset) {
            const CGlyphAtts* atts = story.GetGlyph(index).GetAtts().get();
            if (!atts)
                continue;
            const CGlyphAttsFlat& flat = atts->GetFlat();
            const float width = float(flat.GetAbsWidth());
            const float size = float(atts->Get(GlyphIntSize));
            // A glyph without width or size cannot hold its offset as a fraction: it keeps the one it has.
            if (width != 0.0f)
                delta->Add(GlyphFloatOffsetX, double((float(m_dx) + float(flat.GetAbsOffsetX())) / width));
            if (size != 0.0f)
                delta->Add(GlyphFloatOffsetY, double((float(m_dy) + float(flat.GetAbsOffsetY())) / size));
            if (delta->empty())
                continue;
        } else {
            delta->Add(GlyphFloatOffsetX, 0.0);
            delta->Add(GlyphFloatOffsetY, 0.0);
            delta->Add(GlyphIntRotation, std::int32_t(0));
        }
        story.ApplyGlyphDelta(index, index + 1, *delta);
        changed = true;
    }
    return changed;
}

double ScaleLeadingValue(int leadingType, double value, double factor)
{
    if (leadingType == 1 || leadingType == 2)
        return std::round(std::max(value * factor, kFixedLeadingFloor));
    OC_VERIFY(leadingType == 0 || leadingType == 3);
    return std::max(value * factor, kFactorLeadingFloor);
}

CCmdScaleLeading::CCmdScaleLeading(double factor) : CCmdEdit(QStringLiteral("Edit Leading")), m_factor(factor) {}

CPtr<OCCmd> CCmdScaleLeading::Clone() const { return MakePtr<CCmdScaleLeading>(m_factor); }

bool CCmdScaleLeading::Apply(Lettrix::CStory& story, Lettrix::CSelection& sel)
{
    using namespace Lettrix;
    if (!std::isfinite(m_factor))
        return false;
    const int first = story.GetParagraphIndexAt(sel.gbegin().GetIndex());
    const int last = story.GetParagraphIndexAt(sel.gend().GetIndex());
    for (int p = first; p <= last; ++p) {
        const CParagraph* paragraph = story.GetParagraph(p);
        const CParaAtts* atts = paragraph ? paragraph->GetParaAtts().get() : nullptr;
        if (!atts)
            continue;
        const int type = atts->Get(ParaIntLeadingType);
        if (type == 1 || type == 2) {
            const double scaled = ScaleLeadingValue(type, atts->Get(ParaIntLeading), m_factor);
            story.ApplyParaDelta(p, p, *Delta(ParaIntLeading, std::int32_t(std::clamp(scaled, -2147483647.0, 2147483647.0))));
        } else {
            story.ApplyParaDelta(p, p, *Delta(ParaFloatLeadingFactor, ScaleLeadingValue(type, atts->Get(ParaFloatLeadingFactor), m_factor)));
        }
    }
    return true;
}
