/*
 * Edits the placement of single glyphs and the leading of whole paragraphs, and converts between a
 * column's size and its spacing. The glyph command first reports the paragraphs its glyph list
 * touches, then writes one attribute delta per glyph; the leading command scales one paragraph per
 * visit through ScaleLeadingValue. The column measures only read a laid-out column: they sum up a
 * line as its width, its glyph sizes and its present spacing, and treat width as a linear function
 * of spacing.
 */
#include "text/CmdOffsetAndAngle.h"

#include "platform/kernel/Verify.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Story.h"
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
    // The constructors take no glyphs, so the list is copied separately; a copy without it would
    // have no span and change nothing.
    copy->m_glyphs = m_glyphs;
    return copy;
}

// Takes just the ends of the list, so it relies on the ascending order: with 5, 2, 9 the span
// would start at glyph 5 and miss 2. Returns false, leaving first and last untouched, when there
// are no glyphs or no story.
bool CCmdOffsetAndAngle::Span(const Lettrix::CSelection& sel, int& first, int& last) const
{
    const Lettrix::CStory* story = sel.GetStory();
    if (m_glyphs.empty() || !story)
        return false;
    const int count = story->GetClientGlyphCount();
    // Stale indices are pulled into 0..count, so the paragraph lookup gets a position no further
    // than the end of the text.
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
        // Indices outside the text are passed over one by one; the remaining glyphs are still
        // edited.
        if (index < 0 || index >= count)
            continue;
        // A new delta for each glyph, because the same move is a different fraction for glyphs of
        // different width or size.
        CPtr<CGlyphAttsDelta> delta = CGlyphAttsDelta::Make();
        if (m_mode == Angle) {
            // Hundredths of a degree become the glyph's tenths.
            delta->Add(GlyphIntRotation, std::int32_t(std::lround(m_angle / 10.0)));
        } else if (m_mode == Offset) {
            const CGlyphAtts* atts = story.GetGlyph(index).GetAtts().get();
            if (!atts)
                continue;
            // The stored offsets are fractions, x of the glyph's width and y of its size. The move
            // is added to the present absolute offset before dividing: dx 30 on an offset of 20
            // with a width of 100 stores 0.5.
            const CGlyphAttsFlat& flat = atts->GetFlat();
            const float width = float(flat.GetAbsWidth());
            const float size = float(atts->Get(GlyphIntSize));
            // A glyph without width or size cannot hold its offset as a fraction: it keeps the one it has.
            if (width != 0.0f)
                delta->Add(GlyphFloatOffsetX, double((float(m_dx) + float(flat.GetAbsOffsetX())) / width));
            if (size != 0.0f)
                delta->Add(GlyphFloatOffsetY, double((float(m_dy) + float(flat.GetAbsOffsetY())) / size));
            // Reached with an empty delta only if both width and size are zero; such a glyph does
            // not count as a change.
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
    // True once some glyph has received a delta, even if the values equal the old ones.
    return changed;
}

double ScaleLeadingValue(int leadingType, double value, double factor)
{
    // Types 1 and 2 hold an absolute leading and end as a whole number: 150 * 0.5 is 75 and is
    // raised to 100. The other types hold a factor that stays fractional: 1.2 * 0.5 gives 0.6.
    if (leadingType == 1 || leadingType == 2)
        return std::round(std::max(value * factor, kFixedLeadingFloor));
    OC_VERIFY(leadingType == 0 || leadingType == 3);
    return std::max(value * factor, kFactorLeadingFloor);
}

CCmdScaleLeading::CCmdScaleLeading(double factor) : CCmdFormatAll(QStringLiteral("Edit Leading")), m_factor(factor) {}

CPtr<OCCmd> CCmdScaleLeading::Clone() const { return MakePtr<CCmdScaleLeading>(m_factor); }

bool CCmdScaleLeading::VisitParagraph(Lettrix::CStory& story, int p, int, int)
{
    using namespace Lettrix;
    const CParagraph* paragraph = story.GetParagraph(p);
    const CParaAtts* atts = paragraph ? paragraph->GetParaAtts().get() : nullptr;
    if (!atts || !std::isfinite(m_factor))
        return false;
    // The type decides which attribute holds the leading, so the read, the scaling and the write
    // must all use the same one.
    const int type = atts->Get(ParaIntLeadingType);
    if (type == 1 || type == 2) {
        const double scaled = ScaleLeadingValue(type, atts->Get(ParaIntLeading), m_factor);
        // Clamped while still a double, since converting a value outside the int32 range is
        // undefined.
        story.ApplyParaDelta(p, p, *Delta(ParaIntLeading, std::int32_t(std::clamp(scaled, -2147483647.0, 2147483647.0))));
    } else {
        story.ApplyParaDelta(p, p, *Delta(ParaFloatLeadingFactor, ScaleLeadingValue(type, atts->Get(ParaFloatLeadingFactor), m_factor)));
    }
    return true;
}

namespace {

constexpr double kColumnSpacingLeadingFloor = 0.01;

// One line's width and how it grows with the relative letter spacing: every shown glyph's advance takes its
// size times the spacing.
struct SpacingOfLine {
    double width = 0.0;
    double sizes = 0.0;     // the sum of the shown glyphs' sizes
    double spacing = 0.0;   // the relative spacing the line has now (its first glyph's)
};

// Sums up one line for the linear model: width at spacing s is width + (s - spacing) * sizes.
// Without a story no glyph is counted, and just the width is filled in.
SpacingOfLine columnSpacingOf(const Lettrix::CLinePart& line, const Lettrix::CStory* story)
{
    SpacingOfLine out;
    out.width = line.GetWidthUsed(false);
    bool first = true;
    for (const Lettrix::CLaidGlyph& glyph : line.Laid()) {
        if (glyph.hidden || !story || glyph.index < 0 || glyph.index >= story->GetClientGlyphCount())
            continue;
        // Breaks take no spacing.
        const char32_t ch = story->GetGlyph(glyph.index).GetTextChar();
        if (ch == U'\n' || ch == U'\r' || ch == 0x2028 || ch == 0x2029)
            continue;
        // The attributes the line was composed with take precedence, as they belong to the width
        // measured here; the story's own are the fallback.
        const Lettrix::CGlyphAtts* atts = line.GetComposedAtts(glyph.index);
        if (!atts)
            atts = story->GetGlyph(glyph.index).GetAtts().get();
        if (!atts)
            continue;
        const double size = atts->Get(Lettrix::GlyphIntSize);
        out.sizes += size;
        // The first counted glyph with a positive size stands for the whole line, as a zero size
        // allows no ratio. A letter space of 50 at size 1000 gives 0.05.
        if (first && size > 0.0) {
            out.spacing = atts->GetFlat().GetLetterSpace() / size;
            first = false;
        }
    }
    return out;
}

const Lettrix::CStory* columnSpacingStory(const Lettrix::CColumn& column)
{
    const Lettrix::CLayout* layout = column.GetLayout();
    return layout ? layout->GetStory() : nullptr;
}

// On equal widths the earlier line wins. The result points into the column's lines, and is null
// for a column without lines.
const Lettrix::CLinePart* columnSpacingWidest(const Lettrix::CColumn& column)
{
    const Lettrix::CLinePart* widest = nullptr;
    for (const Lettrix::CLinePart& line : column.Lines()) {
        if (!widest || line.GetWidthUsed(false) > widest->GetWidthUsed(false))
            widest = &line;
    }
    return widest;
}

} // namespace

double LeadingScaleForHeight(const Lettrix::CColumn& column, double height)
{
    const std::vector<Lettrix::CLinePart>& lines = column.Lines();
    if (lines.size() < 2)
        return 1.0;
    // Every line's height follows the leading, the first one's too.
    const double now = lines.back().GetBottom() - lines.front().GetTop();
    if (now <= 0.0)
        return 1.0;
    // Lines now 200 high that should fill 300 give a scale of 1.5.
    return std::max(height / now, kColumnSpacingLeadingFloor);
}

double LetterSpaceForWidth(const Lettrix::CColumn& column, double width)
{
    const Lettrix::CLinePart* widest = columnSpacingWidest(column);
    if (!widest)
        return 0.0;
    const SpacingOfLine line = columnSpacingOf(*widest, columnSpacingStory(column));
    // With no glyph size to spread the difference over, the present spacing is returned instead of
    // dividing by zero.
    if (line.sizes <= 0.0)
        return line.spacing;
    return line.spacing + (width - line.width) / line.sizes;
}

// Measures every line, as the widest one may change with the spacing. At spacing 0, a line of
// width 1000 and sizes 200 beats one of 950 and 500; at 0.3 they are 1060 and 1100. It therefore
// mirrors LetterSpaceForWidth only while the same line stays widest.
double WidthForLetterSpace(const Lettrix::CColumn& column, double spacing)
{
    double widest = 0.0;
    for (const Lettrix::CLinePart& part : column.Lines()) {
        const SpacingOfLine line = columnSpacingOf(part, columnSpacingStory(column));
        widest = std::max(widest, line.width + (spacing - line.spacing) * line.sizes);
    }
    return widest;
}
