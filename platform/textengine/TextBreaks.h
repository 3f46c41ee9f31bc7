#pragma once
// Text boundaries of a story by ICU's rules, within one paragraph (a paragraph end is always a boundary).
namespace Lettrix {

class CLogRange;
class CStory;

// The next and previous grapheme boundary from index (a base with its marks, an emoji sequence, a Hangul
// syllable are one step); clamped to the client glyphs.
int NextGraphemeBoundary(const CStory& story, int index);
int PreviousGraphemeBoundary(const CStory& story, int index);
// The word at index: its letters, or the run of spaces or the punctuation mark there; the glyph before index
// counts when index ends a word.
CLogRange WordRangeAt(const CStory& story, int index);

} // namespace Lettrix
