/*
 * Shifts the selected paragraphs in or out one by one, since each starts from its own list level
 * or indent. IndentDeltaOf turns the signed number of steps into a delta, or null when nothing
 * would move, and Apply reports a change if at least one paragraph got a delta.
 */
#include "platform/textengine/CmdIndentMore.h"

#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Selection.h"

#include <algorithm>

namespace Lettrix {

namespace {

// The change of one paragraph; null when it stays as it is.
CPtr<CParaAttsDelta> IndentDeltaOf(const CParaAtts& atts, int shift)
{
    auto delta = CParaAttsDelta::Make();
    const auto* list = dynamic_cast<const CListAtts*>(atts.Get(ParaAttList));
    if (list && !list->IsNone()) {
        // Levels stop at both ends: level 1 moved by -2 becomes 0, and level 7 moved by 3 becomes
        // kLevels - 1.
        const int level = std::clamp(atts.Get(ParaIntListLevel) + shift, 0, CListAtts::kLevels - 1);
        if (level == atts.Get(ParaIntListLevel))
            return nullptr;
        const CPtr<CListAtt> look = list->GetAt(level);
        delta->Add(ParaIntListLevel, level);
        // Without a look for the new level, the level still changes and the paragraph keeps its
        // indents.
        if (look) {
            delta->Add(ParaIntStartIndent, look->GetStartIndent());
            delta->Add(ParaIntFirstIndent, look->GetFirstIndent());
        }
        return delta;
    }
    const std::int64_t interval = std::max(1, atts.Get(ParaIntTabInterval));
    // Worked out in 64 bits so that many steps of a wide interval do not overflow. With an indent
    // of 500 and an interval of 720, two steps in give 1940, and one step out gives -220, which is
    // raised to 0.
    const std::int64_t moved = std::max<std::int64_t>(0, std::int64_t(atts.Get(ParaIntStartIndent)) + shift * interval);
    // The upper bound is applied before the value is narrowed to 32 bits.
    const auto indent = std::int32_t(std::min<std::int64_t>(moved, kMaxGlyphSize));
    if (indent == atts.Get(ParaIntStartIndent))
        return nullptr;
    delta->Add(ParaIntStartIndent, indent);
    return delta;
}

} // namespace

CCmdIndentMore::CCmdIndentMore(int steps, int direction)
    : CCmdEdit(QStringLiteral("Indent")), m_steps(steps), m_direction(direction < 0 ? -1 : 1)
{
}

bool CCmdIndentMore::Span(const CSelection& sel, int& first, int& last) const
{
    // The sign comes from the direction alone, so a step count of zero or less is refused.
    if (m_steps <= 0)
        return false;
    const CStory* story = sel.GetStory();
    const int begin = sel.gbegin().GetIndex();
    first = story->GetParagraphIndexAt(begin);
    last = story->GetParagraphIndexAt(sel.empty() ? begin : sel.gend().GetIndex() - 1);
    return true;
}

bool CCmdIndentMore::Apply(CStory& story, CSelection& sel)
{
    int first = 0;
    int last = 0;
    if (!Span(sel, first, last))
        return false;
    bool changed = false;
    for (int p = first; p <= last; ++p) {
        const CPtr<CParaAtts> atts = story.GetParagraph(p)->GetParaAtts();
        if (!atts)
            continue;
        if (const CPtr<CParaAttsDelta> delta = IndentDeltaOf(*atts, m_steps * m_direction)) {
            story.ApplyParaDelta(p, p, *delta);
            changed = true;
        }
    }
    return changed;
}

} // namespace Lettrix
