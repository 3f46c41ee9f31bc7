#pragma once
// Logical positions in a story: the index of a glyph counted from the story's start (the story end included),
// so a position stays meaningful while paragraphs split and merge around it.
#include <compare>

namespace Lettrix {

class CGlyph;
class CParagraph;
class CParaAtts;
class CStory;

class CLogPos {
public:
    CLogPos() = default;
    // A position of story, clamped to [0, the story end].
    CLogPos(const CStory* story, int index);

    CStory* GetStory() const { return m_story; }
    int GetIndex() const { return m_index; }
    bool IsValid() const { return m_story != nullptr; }

    // Move by one glyph, never before the start or past the story end.
    CLogPos& operator++();
    CLogPos& operator--();
    friend bool operator==(const CLogPos& a, const CLogPos& b) { return a.m_story == b.m_story && a.m_index == b.m_index; }
    friend std::strong_ordering operator<=>(const CLogPos& a, const CLogPos& b) { return a.m_index <=> b.m_index; }

    // The glyph at the position and its paragraph; the offset of the glyph in that paragraph.
    const CGlyph& GetGlyph() const;
    CParagraph* GetParagraph() const;
    int GetOffset() const;
    const CParaAtts* GetParaAtts() const;
    // In the story's last paragraph.
    bool IsLastParagraph() const;

private:
    CStory* m_story = nullptr;
    int m_index = 0;
};

// [gbegin, gend) of one story.
class CLogRange {
public:
    CLogRange() = default;
    // The two ends, swapped when given the wrong way round.
    CLogRange(const CLogPos& begin, const CLogPos& end);

    const CLogPos& gbegin() const { return m_begin; }
    const CLogPos& gend() const { return m_end; }
    int size() const { return m_end.GetIndex() - m_begin.GetIndex(); }
    bool empty() const { return size() <= 0; }
    bool Contains(const CLogPos& pos) const { return m_begin <= pos && pos < m_end; }

    friend bool operator==(const CLogRange&, const CLogRange&) = default;

private:
    CLogPos m_begin;
    CLogPos m_end;
};

} // namespace Lettrix
