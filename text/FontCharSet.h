#pragma once
// The characters a font offers to the symbol picker. The fixed table of Unicode subsets ("Basic Latin",
// "Arrows", ...) with its lookups, and CFontCharSet: a font's characters as ascending ranges of 16-bit code
// points, which maps between a character and its position in the picker's grid.
#include <QString>

#include <vector>

// Subsets: rows 0..83 in the table's order; row -1 is "All characters".
int GetUnicodeSubsetCount();
QString GetUnicodeSubsetName(int row);
// The row's first and last code point; 0 for -1 or a row outside the table.
char16_t GetUnicodeSubsetFirstChar(int row);
char16_t GetUnicodeSubsetLastChar(int row);
// The first row whose range holds ch; -1 when none does.
int FindUnicodeSubset(char32_t ch);

class CFontCharSet {
public:
    // An inclusive range; one whose first is U+FFFF is skipped by the position lookups.
    struct Range {
        char16_t first = 0;
        char16_t last = 0;
        bool operator==(const Range&) const = default;
    };

    // Create: count zeroed ranges.
    explicit CFontCharSet(int rangeCount = 0);

    // Fill: resize (new ranges zeroed) and set one range; both forget the cached count.
    void SetRangeCount(int count);
    void SetRange(int i, char16_t first, char16_t last);
    // The 256 byte values of a code page converted to Unicode, sorted and merged into runs (a character the code
    // page repeats starts a new range). Code page 42 is the symbol page: byte b stands for U+F000 + b.
    void BuildFromCodePage(int codePage);
    // Drops what cannot be shown: controls (below 32, 127..159), U+FFFE and U+FFFF.
    void CleanRanges();

    // Inspect
    const std::vector<Range>& GetRanges() const { return m_ranges; }
    // The number of characters; -1 when there are no ranges.
    int GetCount() const;
    // The character at a grid position; 0 beyond the last range.
    char16_t CharAt(int position) const;
    // The grid position of ch; a character the font lacks gives the next one it has, one above all ranges the
    // last position (-1 for an empty set).
    int IndexOf(char32_t ch) const;
    // How many of the font's characters fall in a subset row; the whole count for a negative row, 0 past the
    // table.
    int CountInSubset(int row) const;

private:
    int computeCount() const;

    std::vector<Range> m_ranges;
    mutable int m_total = -1;
};
