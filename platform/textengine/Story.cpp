/*
 * Keeps a text as a list of paragraphs, each holding its own glyphs, and derives from them each
 * paragraph's index and start position and the total count. Edits that can add or remove a
 * paragraph end gather the surviving and the new glyphs, each with the paragraph attributes it
 * came from, and pass them to rebuild, which cuts them into fresh paragraphs. Text without a
 * paragraph end is put into its paragraph directly, and attribute changes just swap shared sets.
 * Changes to the glyph lists end in renumberFrom, since lookups by position rely on the starts it
 * writes.
 */
#include "platform/textengine/Story.h"

#include "platform/kernel/Verify.h"
#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphString.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/StyleSheet.h"

#include <algorithm>

namespace Lettrix {

CStory::CStory(CRoot* root) : m_root(root) { resetToEmpty(); }

// Paragraphs and layouts are reference counted and may outlive the story, so their plain back
// pointers are cleared before the members go.
CStory::~CStory()
{
    for (const auto& para : m_paras)
        para->m_story = nullptr;
    for (const auto& layout : m_layouts)
        layout->DetachStory();
}

void CStory::Append(CLayout* layout)
{
    if (!OC_VERIFY(layout) || std::find(m_layouts.begin(), m_layouts.end(), layout) != m_layouts.end())
        return;
    // A layout is in one story at a time. It leaves the other story before AttachStory, because
    // Remove detaches it and would undo the new link if it ran afterwards.
    if (layout->GetStory() && layout->GetStory() != this)
        layout->GetStory()->Remove(layout);
    m_layouts.emplace_back(layout);
    layout->AttachStory(this);
}

void CStory::Remove(CLayout* layout)
{
    const auto it = std::find(m_layouts.begin(), m_layouts.end(), layout);
    if (it == m_layouts.end())
        return;
    const CPtr<CLayout> keep = *it;   // the layout may outlive its membership
    m_layouts.erase(it);
    keep->DetachStory();
}

CLayout* CStory::GetFirstLayout() const { return m_layouts.empty() ? nullptr : m_layouts.front().get(); }

CStory& CStory::operator=(const CStory& other)
{
    // The whole list is replaced, story end included, so rebuild finds an end among the new glyphs
    // as it requires. Layouts and the temporary flag are not carried over.
    if (this != &other)
        ReplaceParagraphs(0, GetParagraphCount(), other.CopyParagraphs(0, other.GetParagraphCount()));
    return *this;
}

void CStory::RemoveFromRoot()
{
    if (m_root)
        m_root->Remove(this);
}

const CStyleSheet& CStory::GetStyleSheet() const { return m_root ? m_root->GetStyleSheet() : DetachedStyleSheet(); }

CPtr<CStory> CStory::Clone(bool deep) const
{
    auto copy = MakePtr<CStory>();
    *copy = *this;
    // Set separately because the assignment above copies text and attributes only.
    copy->m_temporary = m_temporary;
    // A deep copy has copies of the layouts and their columns too (not their frames).
    if (deep)
        for (const auto& layout : m_layouts)
            copy->Append(layout->Clone(true).get());
    return copy;
}

void CStory::resetToEmpty()
{
    const CStyleSheet& sheet = GetStyleSheet();
    CGlyph end(CGlyph::StoryEnd, 0);
    end.SetAtts(sheet.GetDefaultGlyphAtts());
    m_paras.clear();
    m_paras.push_back(MakePtr<CParagraph>(this, std::vector<CGlyph>{end}, sheet.GetDefaultParaAtts()));
    renumberFrom(0);
}

// Recomputes index and start from paragraph first onward, taking the start from the paragraph
// before it, so everything ahead of first must already be right. With sizes 3, 4 and 1 the starts
// become 0, 3 and 7 and m_count 8. It also counts the change, so callers need not.
void CStory::renumberFrom(int first)
{
    int start = first > 0 ? m_paras[first - 1]->m_start + m_paras[first - 1]->size() : 0;
    for (int i = first; i < GetParagraphCount(); ++i) {
        m_paras[i]->m_index = i;
        m_paras[i]->m_start = start;
        start += m_paras[i]->size();
    }
    m_count = start;
    ++m_changes;
}

const CGlyph& CStory::GetGlyph(int index) const
{
    // An index out of range gives the first or last glyph. The story end keeps m_count at 1 or
    // more, so the clamp has a valid range. The reference points into the paragraph's own vector
    // and does not survive an edit of it.
    index = std::clamp(index, 0, m_count - 1);
    const CParagraph* para = m_paras[GetParagraphIndexAt(index)].get();
    return para->m_glyphs[index - para->m_start];
}

CParagraph* CStory::GetParagraph(int n) const
{
    if (!OC_VERIFY(n >= 0 && n < GetParagraphCount()))
        return nullptr;
    return m_paras[n].get();
}

int CStory::GetParagraphIndexAt(int index) const
{
    index = std::clamp(index, 0, m_count - 1);
    // Finds the first paragraph starting after index and steps back one. With starts 0, 3 and 7,
    // index 3 finds paragraph 2 and gives 1. This needs strictly rising starts, which hold because
    // every paragraph has at least its end glyph.
    const auto it = std::upper_bound(m_paras.begin(), m_paras.end(), index,
                                     [](int i, const CPtr<CParagraph>& p) { return i < p->m_start; });
    return static_cast<int>(it - m_paras.begin()) - 1;
}

void CStory::SetText(const CGlyphString& text)
{
    // Both sets are held by counted pointers before rebuild drops the paragraphs they are read
    // from.
    const CPtr<CGlyphAtts> glyphAtts = GetGlyph(0).GetAtts();
    const CPtr<CParaAtts> paraAtts = m_paras.front()->m_atts;
    std::vector<SourcedGlyph> glyphs;
    glyphs.reserve(text.size() + 1);
    for (const CGlyph& g : text.Glyphs()) {
        // Story ends in the given text are dropped and exactly one is added after the loop, so the
        // text cannot be cut short in the middle.
        if (g.GetKind() == CGlyph::StoryEnd)
            continue;
        CGlyph glyph = g;
        glyph.SetAtts(glyphAtts);
        glyphs.push_back({glyph, paraAtts.get()});
    }
    CGlyph end(CGlyph::StoryEnd, 0);
    end.SetAtts(glyphAtts);
    glyphs.push_back({end, paraAtts.get()});
    rebuild(0, GetParagraphCount(), glyphs);
}

void CStory::SetText(const QString& text) { SetText(CGlyphString(text)); }

QString CStory::GetText() const { return GetText(GetAll()); }

QString CStory::GetText(const CLogRange& range) const
{
    QString text;
    const int end = std::min(range.gend().GetIndex(), m_count);
    for (int i = std::max(range.gbegin().GetIndex(), 0); i < end; ++i) {
        // Glyphs without a character add nothing, so offsets in the string need not match glyph
        // positions.
        if (const char32_t ch = GetGlyph(i).GetTextChar())
            AppendCodePoint(text, ch);
    }
    return text;
}

// Works in place when no paragraph end comes in, otherwise by rebuilding the one paragraph hit.
// Inserting "X¶Y" at 2 into "abcd¶" gathers "abX¶Ycd¶", which becomes "abX¶" and "Ycd¶", and
// returns 5, the position of "c". Rejected glyphs are left out of the returned index.
int CStory::Insert(int index, const std::vector<CGlyph>& glyphs, const std::vector<CPtr<CParaAtts>>& paraAtts)
{
    index = std::clamp(index, 0, GetClientGlyphCount());
    const int p = GetParagraphIndexAt(index);
    CParagraph* para = m_paras[p].get();
    const int offset = index - para->m_start;
    const bool endsNoParagraph = std::none_of(glyphs.begin(), glyphs.end(), [](const CGlyph& g) { return g.IsParagraphEnd(); });
    if (endsNoParagraph) {
        // Text within one paragraph goes into it in place: rebuilding the paragraph would copy every glyph of it
        // twice for each typed character.
        std::vector<CGlyph> valid;
        valid.reserve(glyphs.size());
        for (const CGlyph& glyph : glyphs) {
            if (OC_VERIFY(glyph.GetKind() != CGlyph::StoryEnd && glyph.GetAtts()))
                valid.push_back(glyph);
        }
        // A paragraph whose first glyphs come in takes the attributes given for it, as a rebuilt one would.
        if (offset == 0 && !valid.empty() && !paraAtts.empty() && paraAtts.front())
            para->m_atts = paraAtts.front();
        para->m_glyphs.insert(para->m_glyphs.begin() + offset, std::make_move_iterator(valid.begin()),
                              std::make_move_iterator(valid.end()));
        // The paragraph itself keeps its start, but the ones after it shift by the inserted
        // length.
        renumberFrom(p);
        return index + int(valid.size());
    }
    std::vector<SourcedGlyph> out;
    out.reserve(para->m_glyphs.size() + glyphs.size());
    for (int i = 0; i < offset; ++i)
        out.push_back({para->m_glyphs[i], para->m_atts.get()});
    int inserted = 0;
    bool atParagraphStart = offset == 0;
    int paraNumber = 0;
    for (const CGlyph& glyph : glyphs) {
        if (!OC_VERIFY(glyph.GetKind() != CGlyph::StoryEnd && glyph.GetAtts()))
            continue;
        CParaAtts* source = para->m_atts.get();
        // paraAtts is indexed by the inserted paragraph, counted from 0, and is consulted just for
        // a glyph that opens one. When the insertion begins inside a paragraph, entry 0 is
        // therefore passed over and the first new paragraph takes entry 1.
        if (atParagraphStart && paraNumber < static_cast<int>(paraAtts.size()) && paraAtts[paraNumber])
            source = paraAtts[paraNumber].get();
        out.push_back({glyph, source});
        ++inserted;
        atParagraphStart = glyph.IsParagraphEnd();
        if (glyph.IsParagraphEnd())
            ++paraNumber;
    }
    for (int i = offset; i < para->size(); ++i) {
        // The rest of the paragraph follows the text; when new paragraphs came in, the tail is a paragraph of
        // its own that keeps the split paragraph's attributes.
        out.push_back({para->m_glyphs[i], para->m_atts.get()});
    }
    rebuild(p, 1, out);
    return index + inserted;
}

void CStory::Delete(int begin, int end)
{
    begin = std::clamp(begin, 0, GetClientGlyphCount());
    // Limiting end to the client count keeps the story end out of the deletion.
    end = std::clamp(end, begin, GetClientGlyphCount());
    if (begin == end)
        return;
    const int first = GetParagraphIndexAt(begin);
    const int last = GetParagraphIndexAt(end);   // the glyph at end stays, so its paragraph is rebuilt too
    // Collects what stays of the touched paragraphs. Deleting [2, 3) from "ab¶cd¶" removes the
    // first end, leaving "abcd¶" with the first paragraph's attributes. Deleting [0, 3) leaves
    // "cd¶" with the second's, as its first glyph came from there.
    std::vector<SourcedGlyph> out;
    for (int p = first; p <= last; ++p) {
        const CParagraph* para = m_paras[p].get();
        for (int i = 0; i < para->size(); ++i) {
            const int index = para->m_start + i;
            if (index < begin || index >= end)
                out.push_back({para->m_glyphs[i], para->m_atts.get()});
        }
    }
    rebuild(first, last - first + 1, out);
}

void CStory::ApplyGlyphDelta(int begin, int end, const CGlyphAttsDelta& delta)
{
    begin = std::clamp(begin, 0, m_count);
    // Clamped to m_count, not the client count, so the story end can be formatted too, which
    // matters for an empty story.
    end = std::clamp(end, begin, m_count);
    for (int index = begin; index < end;) {
        CParagraph* para = m_paras[GetParagraphIndexAt(index)].get();
        const int stop = std::min(end, para->m_start + para->size());
        // Neighbouring glyphs usually share a set, so one lookup serves a run of them.
        CPtr<CGlyphAtts> from;
        CPtr<CGlyphAtts> to;
        for (; index < stop; ++index) {
            CGlyph& glyph = para->m_glyphs[index - para->m_start];
            // Sets are compared by address. Holding from as a counted pointer keeps the old set
            // alive after its glyphs let go of it, so its address cannot be reused by another set
            // during the run.
            if (glyph.GetAtts() != from) {
                from = glyph.GetAtts();
                to = from->ApplyToCopy(delta);
            }
            glyph.SetAtts(to);
        }
    }
    ++m_changes;
}

void CStory::SetGlyphAtts(int index, CPtr<CGlyphAtts> atts)
{
    if (!OC_VERIFY(atts && index >= 0 && index < m_count))
        return;
    CParagraph* para = m_paras[GetParagraphIndexAt(index)].get();
    para->m_glyphs[index - para->m_start].SetAtts(std::move(atts));
    ++m_changes;
}

void CStory::ApplyParaDelta(int first, int last, const CParaAttsDelta& delta)
{
    first = std::max(first, 0);
    last = std::min(last, GetParagraphCount() - 1);
    // Each paragraph is given the resulting set in place of its own. Sets are shared with other
    // paragraphs and with snapshots, which must not see the change.
    for (int p = first; p <= last; ++p)
        m_paras[p]->m_atts = m_paras[p]->m_atts->ApplyToCopy(delta);
    ++m_changes;
}

void CStory::SetParaAtts(int paragraph, CPtr<CParaAtts> atts)
{
    if (OC_VERIFY(atts && paragraph >= 0 && paragraph < GetParagraphCount()))
        m_paras[paragraph]->m_atts = std::move(atts);
    ++m_changes;
}

std::vector<CStory::ParaContent> CStory::CopyParagraphs(int first, int count) const
{
    std::vector<ParaContent> out;
    first = std::clamp(first, 0, GetParagraphCount());
    count = std::clamp(count, 0, GetParagraphCount() - first);
    out.reserve(count);
    // Glyphs are copied, while attribute sets are shared by pointer.
    for (int p = first; p < first + count; ++p)
        out.push_back({m_paras[p]->m_glyphs, m_paras[p]->m_atts});
    return out;
}

void CStory::ReplaceParagraphs(int first, int count, const std::vector<ParaContent>& contents)
{
    // The contents are joined into one sequence and cut again at paragraph ends, so their number
    // may differ from count. Each content must end with its paragraph end, or the next one would
    // run on into it.
    std::vector<SourcedGlyph> glyphs;
    for (const ParaContent& content : contents) {
        for (const CGlyph& glyph : content.glyphs)
            glyphs.push_back({glyph, content.atts.get()});
    }
    first = std::clamp(first, 0, GetParagraphCount());
    count = std::clamp(count, 0, GetParagraphCount() - first);
    rebuild(first, count, glyphs);
}

void CStory::rebuild(int first, int count, const std::vector<SourcedGlyph>& glyphs)
{
    std::vector<CPtr<CParagraph>> made;
    std::vector<CGlyph> current;
    CParaAtts* source = nullptr;
    bool sawStoryEnd = false;
    for (const SourcedGlyph& g : glyphs) {
        if (sawStoryEnd) {
            OC_VERIFY(!"glyphs after the story end");
            break;
        }
        // The first glyph of a paragraph decides its attributes; the sources of the later ones are
        // ignored.
        if (current.empty())
            source = g.source;
        current.push_back(g.glyph);
        if (g.glyph.IsParagraphEnd()) {
            sawStoryEnd = g.glyph.GetKind() == CGlyph::StoryEnd;
            // The new paragraph takes its counted reference to the attributes here, before the old
            // paragraphs, perhaps their last owners, are erased.
            made.push_back(MakePtr<CParagraph>(this, std::move(current), CPtr<CParaAtts>(source)));
            // A moved-from vector has no specified content, so it is emptied explicitly before
            // reuse.
            current.clear();
        }
    }
    // The replaced paragraphs ended with the story end exactly when the new ones must.
    const bool replacesEnd = first + count == GetParagraphCount();
    // Nothing in the story has been touched up to here, so a refused sequence, such as one with no
    // end glyph at its close, leaves it as it was.
    if (!OC_VERIFY(current.empty() && sawStoryEnd == replacesEnd && !(replacesEnd && made.empty())))
        return;
    // Someone may still hold a replaced paragraph, so it is cut loose from the story before it
    // leaves the list.
    for (int p = first; p < first + count; ++p)
        m_paras[p]->m_story = nullptr;
    m_paras.erase(m_paras.begin() + first, m_paras.begin() + first + count);
    m_paras.insert(m_paras.begin() + first, made.begin(), made.end());
    renumberFrom(first);
}

} // namespace Lettrix
