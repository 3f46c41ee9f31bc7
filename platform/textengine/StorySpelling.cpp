// CStory: checking spelling through its root's hook, and the spell status of glyphs.
#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Spell.h"
#include "platform/textengine/Story.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace Lettrix {

namespace {

// The sets with another spell status, made once per set and status during one pass over a story.
class SpellStatusSets {
public:
    const CPtr<CGlyphAtts>& With(const CPtr<CGlyphAtts>& atts, int status)
    {
        // Neighbouring glyphs mostly share their set: the last answer serves them without a look-up.
        if (atts.get() == m_lastFrom && status == m_lastStatus)
            return *m_lastTo;
        auto& slot = m_made[std::size_t(status)][atts.get()];
        if (!slot) {
            auto& delta = m_deltas[std::size_t(status)];
            if (!delta) {
                delta = CGlyphAttsDelta::Make();
                delta->Add(GlyphIntSpellStatus, status);
            }
            slot = atts->ApplyToCopy(*delta);
            // Held, so that no other set can take its address while it is a key here.
            m_held.push_back(atts);
        }
        m_lastFrom = atts.get();
        m_lastStatus = status;
        m_lastTo = &slot;
        return slot;
    }

private:
    std::vector<CPtr<CGlyphAtts>> m_held;
    const CGlyphAtts* m_lastFrom = nullptr;
    int m_lastStatus = -1;
    const CPtr<CGlyphAtts>* m_lastTo = nullptr;   // node-based map: stays valid
    std::array<CPtr<CGlyphAttsDelta>, 4> m_deltas;
    std::array<std::unordered_map<const CGlyphAtts*, CPtr<CGlyphAtts>>, 4> m_made;
};

} // namespace

bool CSpell::IsStatusSetAll(const CLogRange& range, int status)
{
    const CStory* story = range.gbegin().GetStory();
    if (!story || range.empty())
        return false;
    for (int i = range.gbegin().GetIndex(); i < range.gend().GetIndex(); ++i) {
        const CPtr<CGlyphAtts>& atts = story->GetGlyph(i).GetAtts();
        if (!atts || atts->GetSpellStatus() != status)
            return false;
    }
    return true;
}

bool CStory::IsSpellCheckEnabled() const
{
    return m_root && !m_temporary && m_root->IsSpellCheckEnabled() && m_root->GetSpellChecker();
}

void CStory::SetSpellStatus(int begin, int end, int status, bool keepIgnored)
{
    begin = std::clamp(begin, 0, GetClientGlyphCount());
    end = std::clamp(end, begin, GetClientGlyphCount());
    if (begin >= end || status < 0 || status > 3)
        return;
    SpellStatusSets sets;
    bool changed = false;
    for (int index = begin; index < end;) {
        CParagraph* para = m_paras[std::size_t(GetParagraphIndexAt(index))].get();
        const int stop = std::min(end, para->m_start + para->size());
        for (; index < stop; ++index) {
            CGlyph& glyph = para->m_glyphs[std::size_t(index - para->m_start)];
            const int old = glyph.GetAtts()->GetSpellStatus();
            if (old == status || (keepIgnored && old == CSpell::Ignored))
                continue;
            glyph.SetAtts(sets.With(glyph.GetAtts(), status));
            changed = true;
        }
    }
    if (changed)
        ++m_spellChanges;
}

void CStory::SpellCheck()
{
    if (!IsSpellCheckEnabled())
        return;
    CSpell& spell = *m_root->GetSpellChecker();
    const CPtr<CStory> keep(this);
    SpellStatusSets sets;
    bool changed = false;
    // Words lie inside their paragraph: its glyphs are reached directly, without a search per glyph.
    CParagraph* para = nullptr;
    auto glyphAt = [&](int i) -> CGlyph& {
        if (para && i >= para->m_start && i < para->m_start + para->size())
            return para->m_glyphs[std::size_t(i - para->m_start)];
        CParagraph* other = m_paras[std::size_t(GetParagraphIndexAt(i))].get();
        return other->m_glyphs[std::size_t(i - other->m_start)];
    };
    // A set's status is a look-up in its attributes; neighbouring glyphs share their set, so the last answer
    // serves them. Sets are not freed during the pass (the status sets hold the ones they replace), so an
    // address stays one set.
    const CGlyphAtts* knownAtts = nullptr;
    int knownStatus = 0;
    auto statusOf = [&](const CGlyph& glyph) {
        const CGlyphAtts* atts = glyph.GetAtts().get();
        if (atts != knownAtts) {
            knownAtts = atts;
            knownStatus = atts ? atts->GetSpellStatus() : -1;
        }
        return knownStatus;
    };
    auto mark = [&](int begin, int end, int status) {
        for (int i = begin; i < end; ++i) {
            CGlyph& glyph = glyphAt(i);
            const int old = statusOf(glyph);
            if (old == status || old == CSpell::Ignored)
                continue;
            glyph.SetAtts(sets.With(glyph.GetAtts(), status));
            changed = true;
        }
    };
    for (int p = 0; p < GetParagraphCount(); ++p) {
        para = m_paras[std::size_t(p)].get();
        const std::vector<CGlyph>& glyphs = para->m_glyphs;
        if (std::none_of(glyphs.begin(), glyphs.end() - 1, [&](const CGlyph& g) { return statusOf(g) == CSpell::Unchecked; }))
            continue;
        const CLogPos end = gpos(para->GetStart() + para->size() - 1);
        CLogPos pos = gpos(para->GetStart());
        while (pos < end) {
            pos = spell.SkipToWordStart(pos, end);
            if (!(pos < end))
                break;
            const CLogRange range = spell.GetWordRange(pos);
            if (range.empty() || range.gend() <= pos) {
                ++pos;
                continue;
            }
            bool unchecked = false;
            for (int i = range.gbegin().GetIndex(); i < range.gend().GetIndex() && !unchecked; ++i)
                unchecked = statusOf(glyphAt(i)) == CSpell::Unchecked;
            if (unchecked) {
                const bool correct = spell.IsWordRangeCorrect(range);
                mark(range.gbegin().GetIndex(), range.gend().GetIndex(), correct ? CSpell::Correct : CSpell::Misspelt);
            }
            pos = range.gend();
        }
        // What lies between words needs no check again.
        for (int i = para->GetStart(); i < end.GetIndex(); ++i) {
            if (statusOf(glyphAt(i)) == CSpell::Unchecked)
                mark(i, i + 1, CSpell::Correct);
        }
    }
    if (changed)
        ++m_spellChanges;
}

} // namespace Lettrix
