#pragma once
// CStory: the logical text of one text object, glyphs in paragraphs. Every paragraph ends with an end glyph;
// the last one's is the story end, which no edit removes, so a story always has a paragraph to type into.
// Positions count glyphs from the start; the story end is at GetClientGlyphCount().
//
// Attributes: every glyph holds a shared CGlyphAtts, every paragraph a shared CParaAtts. When an edit splits or
// joins paragraphs, each resulting paragraph takes the attributes of the paragraph its first glyph came from:
// text typed into a paragraph keeps its formatting, and a paragraph joined to the one before takes that one's.
//
// Callers hold the root's lock around every call on a story in a root; a story in no root is single-threaded.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/textengine/Glyph.h"
#include "platform/textengine/LogPos.h"

#include <vector>

namespace Lettrix {

class CGlyphAtts;
class CGlyphAttsDelta;
class CGlyphString;
class CLayout;
class CParaAtts;
class CParaAttsDelta;
class CParagraph;
class CRoot;
class CStyleSheet;

class CStory : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
    OC_DECLARE_DYNCREATE()
public:
    // One empty paragraph with the style sheet's defaults; a root given is the story's root (not yet a member).
    explicit CStory(CRoot* root = nullptr);
    ~CStory() override;
    CStory(const CStory&) = delete;
    // Replaces text and attributes by copies of other's; root membership stays.
    CStory& operator=(const CStory& other);

    // Root
    CRoot* GetRoot() const { return m_root; }
    void RemoveFromRoot();
    // The root's style sheet, or the detached one.
    const CStyleSheet& GetStyleSheet() const;
    // Temporary stories are never written, counted or checked.
    void SetIsTemporary(bool temporary) { m_temporary = temporary; }
    bool IsTemporary() const { return m_temporary; }
    // A copy with the same text and attributes, in no root.
    CPtr<CStory> Clone(bool deep) const;

    // Spelling: whether its root checks it (checking on, a hook set, the story not temporary), and the check of
    // its unchecked words now. SetSpellStatus gives the glyphs [begin, end) the status, leaving ignored ones (3)
    // alone when keepIgnored; MarkForRecheck makes all but ignored glyphs unchecked.
    bool IsSpellCheckEnabled() const;
    void SpellCheck();
    void SetSpellStatus(int begin, int end, int status, bool keepIgnored = true);
    void MarkForRecheck(int begin, int end) { SetSpellStatus(begin, end, 0, true); }

    // Layouts: the story owns them (each links back to the story without owning it). Append ignores a member.
    void Append(CLayout* layout);
    void Remove(CLayout* layout);
    CLayout* GetFirstLayout() const;
    CLayout* GetLayout(int i) const { return i >= 0 && i < GetLayoutCount() ? m_layouts[std::size_t(i)].get() : nullptr; }
    int GetLayoutCount() const { return static_cast<int>(m_layouts.size()); }
    // Counts every change of text or attributes, so that a layout knows whether what it composed is current.
    // Spell marks are not counted there (they move no glyph; drawing reads them from the story): they have
    // their own count.
    std::uint64_t GetChangeCount() const { return m_changes; }
    std::uint64_t GetSpellChangeCount() const { return m_spellChanges; }

    // Glyphs: the client glyphs (the story end left out), positions and the whole client text.
    int GetClientGlyphCount() const { return m_count - 1; }
    bool IsClientEmpty() const { return GetClientGlyphCount() == 0; }
    const CGlyph& GetGlyph(int index) const;
    CLogPos gpos(int index) const { return CLogPos(this, index); }
    CLogRange GetAll() const { return CLogRange(gpos(0), gpos(GetClientGlyphCount())); }

    // Paragraphs
    int GetParagraphCount() const { return static_cast<int>(m_paras.size()); }
    CParagraph* GetParagraph(int n) const;
    CParagraph* GetFirstParagraph() const { return GetParagraph(0); }
    CParagraph* GetLastParagraph() const { return GetParagraph(GetParagraphCount() - 1); }
    // The index of the paragraph holding glyph index.
    int GetParagraphIndexAt(int index) const;

    // Text: SetText keeps the attributes of the first glyph and the first paragraph for everything.
    void SetText(const CGlyphString& text);
    void SetText(const QString& text);
    // Paragraph ends 10, line breaks 11, tabs 9; the story end gives nothing.
    QString GetText() const;
    QString GetText(const CLogRange& range) const;

    // Edits (the commands' building blocks). Indices are clamped to the client glyphs.
    // Inserts glyphs (each with its attribute set) before index; paragraph ends split the paragraph. paraAtts
    // gives the attributes of paragraphs that start with an inserted glyph (null: the paragraph's own).
    // Returns the index after the inserted glyphs.
    int Insert(int index, const std::vector<CGlyph>& glyphs, const std::vector<CPtr<CParaAtts>>& paraAtts = {});
    // Removes [begin, end); paragraphs whose ends go join the following one.
    void Delete(int begin, int end);
    // Sets the attribute set of each glyph in [begin, end) to delta applied to it.
    void ApplyGlyphDelta(int begin, int end, const CGlyphAttsDelta& delta);
    void SetGlyphAtts(int index, CPtr<CGlyphAtts> atts);
    // Applies delta to the paragraphs first..last.
    void ApplyParaDelta(int first, int last, const CParaAttsDelta& delta);
    void SetParaAtts(int paragraph, CPtr<CParaAtts> atts);

    // Snapshots for undo: copies of paragraphs [first, first + count), and their replacement.
    struct ParaContent {
        std::vector<CGlyph> glyphs;
        CPtr<CParaAtts> atts;
    };
    std::vector<ParaContent> CopyParagraphs(int first, int count) const;
    void ReplaceParagraphs(int first, int count, const std::vector<ParaContent>& contents);

    // Persistence: paragraphs with their runs of text, attributes as deltas against the style sheet's defaults
    // (the session's root's when it has one as context). Reading refuses (false, story unchanged) damaged
    // or oversized text; unknown kinds are kept, out-of-range values clamped, attribute objects of classes
    // that are not attributes dropped.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    // The most glyphs a story read from a file or the clipboard may hold.
    static constexpr int kMaxReadGlyphs = 4'000'000;

private:
    friend class CRoot;
    struct SourcedGlyph {
        CGlyph glyph;
        CParaAtts* source;
    };
    // Replaces paragraphs [first, first + count) by the glyphs, split at their paragraph ends.
    void rebuild(int first, int count, const std::vector<SourcedGlyph>& glyphs);
    void renumberFrom(int first);
    void resetToEmpty();

    CRoot* m_root;
    bool m_temporary = false;
    std::vector<CPtr<CParagraph>> m_paras;
    int m_count = 0;   // all glyphs, the story end included
    std::uint64_t m_changes = 0;
    std::uint64_t m_spellChanges = 0;
    std::vector<CPtr<CLayout>> m_layouts;
};

} // namespace Lettrix
