/*
 * Scales text by a horizontal factor sx and a vertical factor sy: font sizes, baseline shifts and
 * paragraph spacing follow sy, while letter spacing and indents follow sx. ScaleStoryText does the
 * work, first for runs of glyphs and then for whole paragraphs. It starts from the values it
 * finds, so a second call scales the result of the first. CCmdScaleText calls it for one paragraph
 * at a time.
 */
#include "platform/textengine/CmdScaleText.h"

#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Selection.h"

#include <algorithm>
#include <cmath>

namespace Lettrix {

namespace {

std::int32_t ScaledTextLength(std::int32_t value, double factor)
{
    // Rounds to the nearest whole number, halves away from zero: 5 by 0.5 gives 3, and -5 gives
    // -3.
    return std::int32_t(std::lround(double(value) * factor));
}

CPtr<CGlyphAttsDelta> ScaledGlyphDelta(const CGlyphAtts& atts, double sx, double sy)
{
    auto delta = CGlyphAttsDelta::Make();
    // Keeps the size at 1 or more, where 1 by 0.25 would round to 0.
    delta->Add(GlyphIntSize, std::max<std::int32_t>(1, ScaledTextLength(atts.Get(GlyphIntSize), sy)));
    delta->Add(GlyphIntBaselineShift, ScaledTextLength(atts.Get(GlyphIntBaselineShift), sy));
    delta->Add(GlyphIntLetterSpace, ScaledTextLength(atts.Get(GlyphIntLetterSpace), sx));
    // In mode 1 the width is a length and follows sx. Otherwise it is relative to the size, which
    // already grows by sy, so only sx / sy is left to apply: 1.0 with sx 3 and sy 2 becomes 1.5.
    if (atts.Get(GlyphIntWidthMode) == 1)
        delta->Add(GlyphIntAbsWidth, std::max<std::int32_t>(1, ScaledTextLength(atts.Get(GlyphIntAbsWidth), sx)));
    else if (sx != sy)
        delta->Add(GlyphFloatRelWidth, atts.Get(GlyphFloatRelWidth) * sx / sy);
    return delta;
}

CPtr<CParaAttsDelta> ScaledParaDelta(const CParaAtts& atts, double sx, double sy)
{
    auto delta = CParaAttsDelta::Make();
    for (const ParaInt kind : {ParaIntFirstIndent, ParaIntStartIndent, ParaIntRightIndent, ParaIntDropCapDistance})
        delta->Add(kind, ScaledTextLength(atts.Get(kind), sx));
    // Tab stops, list positions and the fonts of drop caps and initial words scale with the text.
    for (const ParaAtt kind : {ParaAttTabStops, ParaAttList, ParaAttDropCap, ParaAttInitialWords}) {
        if (const CAtt* att = atts.Get(kind); att && att->IsScalable())
            delta->Add(kind, att->MakeScaled(sx, sy).get());
    }
    for (const ParaInt kind : {ParaIntSpaceBefore, ParaIntSpaceAfter})
        delta->Add(kind, ScaledTextLength(atts.Get(kind), sy));
    // Leading types 1 (at least) and 2 (exactly) hold a length; the others are factors of the text.
    const int leadingType = atts.Get(ParaIntLeadingType);
    if (leadingType == 1 || leadingType == 2)
        delta->Add(ParaIntLeading, ScaledTextLength(atts.Get(ParaIntLeading), sy));
    return delta;
}

} // namespace

void ScaleStoryText(CStory& story, int begin, int end, int first, int last, double sx, double sy)
{
    // Glyphs of one shared set are changed together, through one delta made from that set.
    int at = begin;
    while (at < end) {
        const CPtr<CGlyphAtts> atts = story.GetGlyph(at).GetAtts();
        int stop = at + 1;
        while (stop < end && story.GetGlyph(stop).GetAtts() == atts)
            ++stop;
        if (atts)
            story.ApplyGlyphDelta(at, stop, *ScaledGlyphDelta(*atts, sx, sy));
        // Going on from stop means that no glyph is scaled twice.
        at = stop;
    }
    // Paragraph values are scaled in full even when [begin, end) covers part of the text; at a
    // caret, where begin equals end, they are all that changes.
    for (int p = first; p <= last; ++p) {
        const CPtr<CParaAtts> atts = story.GetParagraph(p)->GetParaAtts();
        if (atts)
            story.ApplyParaDelta(p, p, *ScaledParaDelta(*atts, sx, sy));
    }
}

CCmdScaleText::CCmdScaleText(double sx, double sy) : CCmdFormatAll(QStringLiteral("Scale Text")), m_sx(sx), m_sy(sy) {}

bool CCmdScaleText::Span(const CSelection& sel, int& first, int& last) const
{
    // The comparison is negated so that NaN, which is not greater than 0, is refused along with
    // zero, negative and infinite factors.
    if (!(m_sx > 0.0 && m_sy > 0.0 && std::isfinite(m_sx) && std::isfinite(m_sy)) || (m_sx == 1.0 && m_sy == 1.0))
        return false;
    const CStory* story = sel.GetStory();
    first = story->GetParagraphIndexAt(sel.gbegin().GetIndex());
    last = story->GetParagraphIndexAt(sel.empty() ? sel.gbegin().GetIndex() : sel.gend().GetIndex() - 1);
    return true;
}

bool CCmdScaleText::VisitParagraph(CStory& story, int paragraph, int begin, int end)
{
    // The paragraph is passed as both first and last, so its own values are scaled once, in its
    // own visit.
    ScaleStoryText(story, begin, end, paragraph, paragraph, m_sx, m_sy);
    ResetSpellStatus(story, begin, end);
    return true;
}

} // namespace Lettrix
