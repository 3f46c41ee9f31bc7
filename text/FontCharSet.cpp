/*
 * Keeps a font's characters as inclusive 16-bit ranges and answers position, character and count
 * lookups by walking the ranges from front to back. The ranges come from a code page, converted
 * byte by byte through ICU, or from SetRange. The walks take the ranges to be ascending:
 * BuildFromCodePage sorts to get this, while SetRange leaves it to the caller. The count is cached
 * in m_total, and whatever changes the ranges sets it back to -1. The subset table stands apart
 * from any font and meets the ranges in CountInSubset.
 */
#include "text/FontCharSet.h"

#include <unicode/ucnv.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

struct UnicodeSubset {
    int bit;   // the subset's bit in a font signature's Unicode-range bits
    char16_t first;
    char16_t last;
    const char* name;
};

// Rows 64 and 65 are not in code-point order; no two rows overlap, so lookups need no order.
constexpr std::array<UnicodeSubset, 84> kSubsets = {{
    {0, 0x0020, 0x007E, "Basic Latin"},
    {1, 0x00A0, 0x00FF, "Latin-1 Supplement"},
    {2, 0x0100, 0x017F, "Latin Extended-A"},
    {3, 0x0180, 0x024F, "Latin Extended-B"},
    {4, 0x0250, 0x02AF, "IPA Extensions"},
    {5, 0x02B0, 0x02FF, "Spacing Modifier Letters"},
    {6, 0x0300, 0x036F, "Combining Diacritical Marks"},
    {7, 0x0370, 0x03FF, "Basic Greek"},
    {9, 0x0400, 0x04FF, "Cyrillic"},
    {10, 0x0530, 0x058F, "Armenian"},
    {11, 0x0590, 0x05FF, "Basic Hebrew"},
    {13, 0x0600, 0x06FF, "Basic Arabic"},
    {71, 0x0700, 0x074F, "Syriac"},
    {72, 0x0780, 0x07BF, "Thaana"},
    {15, 0x0900, 0x097F, "Devanagari"},
    {16, 0x0980, 0x09FF, "Bengali"},
    {17, 0x0A00, 0x0A7F, "Gurmukhi"},
    {18, 0x0A80, 0x0AFF, "Gujarati"},
    {19, 0x0B00, 0x0B7F, "Oriya"},
    {20, 0x0B80, 0x0BFF, "Tamil"},
    {21, 0x0C00, 0x0C7F, "Telugu"},
    {22, 0x0C80, 0x0CFF, "Kannada"},
    {23, 0x0D00, 0x0D7F, "Malayalam"},
    {73, 0x0D80, 0x0DFF, "Sinhala"},
    {24, 0x0E00, 0x0E7F, "Thai"},
    {25, 0x0E80, 0x0EFF, "Lao"},
    {70, 0x0F00, 0x0FCF, "Tibetan"},
    {74, 0x1000, 0x109F, "Myanmar"},
    {26, 0x10A0, 0x10FF, "Basic Georgian"},
    {28, 0x1100, 0x11FF, "Hangul Jamo"},
    {75, 0x1200, 0x12BF, "Ethiopic"},
    {76, 0x13A0, 0x13FF, "Cherokee"},
    {77, 0x1400, 0x14DF, "Canadian Aboriginal Syllabics"},
    {78, 0x1680, 0x169F, "Ogham"},
    {79, 0x16A0, 0x16FF, "Runic"},
    {80, 0x1780, 0x17FF, "Khmer"},
    {81, 0x1800, 0x18AF, "Mongolian"},
    {29, 0x1E00, 0x1EFF, "Latin Extended Additional"},
    {30, 0x1F00, 0x1FFF, "Greek Extended"},
    {31, 0x2000, 0x206F, "General Punctuation"},
    {32, 0x2070, 0x209F, "Subscripts and Superscripts"},
    {33, 0x20A0, 0x20CF, "Currency Symbols"},
    {34, 0x20D0, 0x20FF, "Combining Diacritical Marks for Symbols"},
    {35, 0x2100, 0x214F, "Letter-like Symbols"},
    {36, 0x2150, 0x218F, "Number Forms"},
    {37, 0x2190, 0x21FF, "Arrows"},
    {38, 0x2200, 0x22FF, "Mathematical Operators"},
    {39, 0x2300, 0x23FF, "Miscellaneous Technical"},
    {40, 0x2400, 0x243F, "Control Pictures"},
    {41, 0x2440, 0x245F, "Optical Character Recognition"},
    {42, 0x2460, 0x24FF, "Enclosed Alphanumerics"},
    {43, 0x2500, 0x257F, "Box Drawing"},
    {44, 0x2580, 0x259F, "Block Elements"},
    {45, 0x25A0, 0x25FF, "Geometric Shapes"},
    {46, 0x2600, 0x26FF, "Miscellaneous Symbols"},
    {47, 0x2700, 0x27BF, "Dingbats"},
    {82, 0x2800, 0x28FF, "Braille"},
    {59, 0x2E80, 0x2EFF, "CJK Radicals Supplement"},
    {59, 0x2F00, 0x2FDF, "Kangxi Radicals"},
    {59, 0x2FF0, 0x2FFF, "Ideographic Description"},
    {48, 0x3000, 0x303F, "CJK Symbols and Punctuation"},
    {49, 0x3040, 0x309F, "Hiragana"},
    {50, 0x30A0, 0x30FF, "Katakana"},
    {51, 0x3100, 0x312F, "Bopomofo"},
    {51, 0x31A0, 0x31BF, "Extended Bopomofo"},
    {52, 0x3130, 0x318F, "Hangul Compatibility Jamo"},
    {53, 0x3190, 0x319F, "CJK Miscellaneous"},
    {54, 0x3200, 0x32FF, "Enclosed CJK Letters and Months"},
    {55, 0x3300, 0x33FF, "CJK Compatibility"},
    {59, 0x3400, 0x4DBF, "CJK Unified Ideograph Extension A"},
    {59, 0x4E00, 0x9FFF, "CJK Unified Ideographs"},
    {83, 0xA000, 0xA48C, "Yi, Yi Radicals"},
    {56, 0xAC00, 0xD7A3, "Hangul"},
    {57, 0xD800, 0xDFFF, "Surrogates"},
    {60, 0xE000, 0xF8FF, "Private Use Area"},
    {61, 0xF900, 0xFAFF, "CJK Compatibility Ideographs"},
    {62, 0xFB00, 0xFB4F, "Alphabetic Presentation Forms"},
    {63, 0xFB50, 0xFDFF, "Arabic Presentation Forms-A"},
    {64, 0xFE20, 0xFE2F, "Combining Half Marks"},
    {65, 0xFE30, 0xFE4F, "CJK Compatibility Forms"},
    {66, 0xFE50, 0xFE6F, "Small Form Variants"},
    {67, 0xFE70, 0xFEFE, "Arabic Presentation Forms-B"},
    {68, 0xFF00, 0xFFEF, "Halfwidth and Fullwidth Forms"},
    {69, 0xFFF0, 0xFFFD, "Specials"},
}};

constexpr char16_t kSkippedFirst = 0xFFFF;
constexpr int kSymbolCodePage = 42;

// Gives a pointer into the static table, so nobody frees it. Null stands for -1 and for rows past
// the end, and each caller turns that into its own empty answer.
const UnicodeSubset* SubsetAt(int row)
{
    if (row < 0 || row >= int(kSubsets.size()))
        return nullptr;
    return &kSubsets[row];
}

// Lets unique_ptr close the ICU converter on every way out of CodePageCharacters.
struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// Tries the names ICU may know the page by, in order: for 1252 "windows-1252", then "cp1252", then
// "ibm-1252". The first that opens wins; null when none does.
std::unique_ptr<UConverter, ConverterCloser> OpenCodePage(int codePage)
{
    const QByteArray names[] = {"windows-" + QByteArray::number(codePage), "cp" + QByteArray::number(codePage),
                                "ibm-" + QByteArray::number(codePage)};
    for (const QByteArray& name : names) {
        // Must be fresh for each name: ICU functions do nothing when handed a status that already
        // holds a failure.
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(name.constData(), &status);
        if (U_SUCCESS(status) && converter)
            return std::unique_ptr<UConverter, ConverterCloser>(converter);
    }
    return nullptr;
}

// The characters the code page gives the bytes 0..255, bytes it leaves undefined left out.
std::vector<char16_t> CodePageCharacters(int codePage)
{
    std::vector<char16_t> chars;
    if (codePage == kSymbolCodePage) {
        // No converter is needed here; the result is the single run U+F000 to U+F0FF, already
        // ascending.
        for (int b = 0; b < 256; ++b)
            chars.push_back(char16_t(0xF000 + b));
        return chars;
    }
    const auto converter = OpenCodePage(codePage);
    // A page ICU cannot open gives no characters, which leaves the set without ranges.
    if (!converter)
        return chars;
    for (int b = 0; b < 256; ++b) {
        const char byte = char(b);
        UChar out[4] = {};
        UErrorCode status = U_ZERO_ERROR;
        // With the stop callback an undefined byte is reported as an error. ICU's default would
        // substitute U+FFFD, and that would then be listed as one of the page's characters.
        ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        ucnv_reset(converter.get());
        // Each byte is converted alone. Only a result of exactly one UTF-16 unit is kept, since a
        // range holds 16-bit code points.
        const int n = ucnv_toUChars(converter.get(), out, 4, &byte, 1, &status);
        // A lead byte of a double-byte page converts to nothing on its own.
        if (U_SUCCESS(status) && n == 1)
            chars.push_back(char16_t(out[0]));
    }
    return chars;
}

} // namespace

int GetUnicodeSubsetCount()
{
    return int(kSubsets.size());
}

QString GetUnicodeSubsetName(int row)
{
    // Tested before the table lookup, which would treat -1 like any other row outside the table
    // and give an empty name.
    if (row == -1)
        return QStringLiteral("All characters");
    const UnicodeSubset* subset = SubsetAt(row);
    return subset ? QString::fromLatin1(subset->name) : QString();
}

char16_t GetUnicodeSubsetFirstChar(int row)
{
    const UnicodeSubset* subset = SubsetAt(row);
    return subset ? subset->first : 0;
}

char16_t GetUnicodeSubsetLastChar(int row)
{
    const UnicodeSubset* subset = SubsetAt(row);
    return subset ? subset->last : 0;
}

// Takes 32 bits so that a code point above U+FFFF is compared whole: U+20041 gives -1 instead of
// being cut to U+0041 and found in Basic Latin.
int FindUnicodeSubset(char32_t ch)
{
    for (int row = 0; row < int(kSubsets.size()); ++row)
        if (ch >= kSubsets[row].first && ch <= kSubsets[row].last)
            return row;
    return -1;
}

// A negative count becomes 0; converted to the vector's unsigned size it would be enormous.
CFontCharSet::CFontCharSet(int rangeCount) : m_ranges(std::max(0, rangeCount)) {}

void CFontCharSet::SetRangeCount(int count)
{
    m_ranges.resize(std::max(0, count));
    m_total = -1;
}

// An index outside the current ranges is ignored, so SetRangeCount has to come first. Neither the
// order of the ranges nor first <= last is checked here.
void CFontCharSet::SetRange(int i, char16_t first, char16_t last)
{
    if (i < 0 || i >= int(m_ranges.size()))
        return;
    m_ranges[i] = {first, last};
    m_total = -1;
}

void CFontCharSet::BuildFromCodePage(int codePage)
{
    m_ranges.clear();
    m_total = -1;
    std::vector<char16_t> chars = CodePageCharacters(codePage);
    // The merge below looks only at the last range, so the characters must arrive in ascending
    // order. Sorted 41 42 42 44 (hex) gives 41..42, 42..42 and 44..44: the repeated 42 is not one
    // above the last end and opens a range of its own.
    std::sort(chars.begin(), chars.end());
    for (const char16_t ch : chars) {
        if (!m_ranges.empty() && int(ch) == int(m_ranges.back().last) + 1)
            m_ranges.back().last = ch;
        else
            m_ranges.push_back({ch, ch});
    }
}

// Turns each range into none, one or two. 0..255 starts at 32 after the first test and is then
// split into 32..126 and 160..255; 100..140 is cut to 100..126.
void CFontCharSet::CleanRanges()
{
    std::vector<Range> cleaned;
    // In ascending ranges that do not overlap, at most one can span 127..159 and be split, hence
    // the one extra place.
    cleaned.reserve(m_ranges.size() + 1);
    for (Range range : m_ranges) {
        if (range.first < 32)
            range.first = 32;
        if (range.last >= 0xFFFE)
            range.last = 0xFFFD;
        if (range.first < 127 && range.last >= 160) {
            cleaned.push_back({range.first, 126});
            cleaned.push_back({160, range.last});
            continue;
        }
        // A range wholly inside 127..159, such as 130..150, becomes 160..126 through this test and
        // the next, and the final test drops it as reversed. 0..10, which became 32..10 above,
        // goes the same way.
        if (range.first >= 127 && range.first <= 159)
            range.first = 160;
        if (range.last >= 127 && range.last <= 159)
            range.last = 126;
        if (range.last >= range.first)
            cleaned.push_back(range);
    }
    m_ranges = std::move(cleaned);
    m_total = -1;
}

// Const, yet fills the mutable cache. An empty set returns -1 without caching, the same value that
// marks the cache as stale.
int CFontCharSet::computeCount() const
{
    if (m_ranges.empty())
        return -1;
    int total = 0;
    for (const Range& range : m_ranges)
        total += int(range.last) - int(range.first) + 1;
    m_total = total;
    return total;
}

int CFontCharSet::GetCount() const
{
    return m_total >= 0 ? m_total : computeCount();
}

// Subtracts the sizes of the ranges before the position. With 20..7E and A0..FF (hex) the first
// range holds 95 characters, so position 94 is 7E and position 95 is A0.
char16_t CFontCharSet::CharAt(int position) const
{
    GetCount();
    if (position < 0)
        return 0;
    int before = 0;
    for (const Range& range : m_ranges) {
        if (range.first == kSkippedFirst)
            continue;
        const int size = int(range.last) - int(range.first) + 1;
        if (position < before + size)
            return char16_t(int(range.first) + position - before);
        before += size;
    }
    return 0;
}

int CFontCharSet::IndexOf(char32_t ch) const
{
    int before = 0;
    for (const Range& range : m_ranges) {
        if (range.first == kSkippedFirst)
            continue;
        // The first range ending at or after ch decides. With 20..7E and A0..FF (hex), 41 gives
        // 33; 80 falls in the gap and gives 95, the position of A0; 2000 passes both ranges and
        // gives 95 + 96 - 1 = 190.
        if (char32_t(range.last) >= ch)
            return ch < range.first ? before : before + int(ch - range.first);
        before += int(range.last) - int(range.first) + 1;
    }
    return before - 1;
}

int CFontCharSet::CountInSubset(int row) const
{
    if (row < 0)
        return GetCount();
    const UnicodeSubset* subset = SubsetAt(row);
    if (!subset)
        return 0;
    int count = 0;
    for (const Range& range : m_ranges) {
        if (range.first == kSkippedFirst)
            continue;
        // Stopping here relies on ascending ranges; a later range that started lower would be
        // missed.
        if (range.first > subset->last)
            break;
        const int from = std::max<int>(range.first, subset->first);
        const int to = std::min<int>(range.last, subset->last);
        // A range that ends before the subset begins has to < from and adds nothing. 20..FF (hex)
        // against Basic Latin is clipped to 20..7E and adds 95.
        if (to >= from)
            count += to - from + 1;
    }
    return count;
}
