// The Unicode subset table and a font's character set as the symbol grid uses it: lookups, the cleaning of
// ranges a font reports, the mapping between grid positions and characters, and sets built from a code page.
#include "text/FontCharSet.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

// Builds small character sets from literal ranges and checks lookups both ways, cleaning, the
// cached count and sets made from a code page, next to the table of Unicode subsets. Positions run
// through the ranges as one sequence, so a character's index is the number of characters in the
// ranges before it plus its offset in its own. SetOf sizes the set first and then fills it by
// index without cleaning it; tests that want clean ranges call CleanRanges themselves.
CFontCharSet SetOf(std::initializer_list<std::pair<int, int>> ranges)
{
    CFontCharSet set(int(ranges.size()));
    int i = 0;
    for (const auto& [first, last] : ranges)
        set.SetRange(i++, char16_t(first), char16_t(last));
    return set;
}

} // namespace

TEST(UnicodeSubsets, TheTableFindsTheRowOfACharacterAndNamesIt)
{
    EXPECT_EQ(GetUnicodeSubsetCount(), 84);
    struct Case {
        char32_t ch;
        int row;
    };
    // Rows do not follow character order: 0x3140 is in row 65 and the higher 0x31A5 in row 64, so
    // a search must not assume sorted rows. Characters in no row give -1.
    const Case kCases[] = {{0x41, 0},     {0x80, -1},    {0xA0, 1},     {0x3140, 65},  {0x31A5, 64},
                           {0x20AC, 41},  {0xFFFD, 83},  {0xFFFE, -1},  {0x10000, -1}, {0x2190, 45}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.ch));
        EXPECT_EQ(FindUnicodeSubset(c.ch), c.row);
    }
    EXPECT_EQ(GetUnicodeSubsetName(-1), QStringLiteral("All characters"));
    EXPECT_EQ(GetUnicodeSubsetName(45), QStringLiteral("Arrows"));
    EXPECT_EQ(GetUnicodeSubsetFirstChar(-1), 0);
    EXPECT_EQ(GetUnicodeSubsetFirstChar(41), 0x20A0);
    // Rows end at 83; index 84 gives an empty name, while -1 stands for the whole set.
    EXPECT_EQ(GetUnicodeSubsetName(84), QString());
}

TEST(FontCharSet, CleaningDropsControlsAndTheNonCharacters)
{
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, int>> in;
        std::vector<CFontCharSet::Range> out;
    };
    // Cleaning can add ranges as well as drop them: the whole plane splits in two around 127 to
    // 159 and also loses 0 to 31, 0xFFFE and 0xFFFF. Of {0, 31} and {9, 40} only 32 to 40 is left.
    const Case kCases[] = {
        {"whole plane", {{0, 0xFFFF}}, {{32, 126}, {160, 0xFFFD}}},
        {"inside the C1 controls", {{128, 150}}, {}},
        {"starting in the C1 controls", {{150, 200}}, {{160, 200}}},
        {"ending in the C1 controls", {{100, 140}}, {{100, 126}}},
        {"C0 controls", {{0, 31}, {9, 40}}, {{32, 40}}},
        {"kept as it is", {{0x2190, 0x21FF}}, {{0x2190, 0x21FF}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CFontCharSet set = SetOf(c.in);
        set.CleanRanges();
        EXPECT_EQ(set.GetRanges(), c.out);
    }
}

TEST(FontCharSet, PositionsCountsAndSubsets)
{
    const CFontCharSet set = SetOf({{32, 126}, {160, 255}});
    // 95 characters from 32 to 126 and 96 from 160 to 255 make 191, so position 95 is the first of
    // the second range.
    EXPECT_EQ(set.GetCount(), 191);
    EXPECT_EQ(set.CharAt(0), 32);
    EXPECT_EQ(set.CharAt(95), 0xA0);
    EXPECT_EQ(set.CharAt(190), 0xFF);
    EXPECT_EQ(set.CharAt(191), 0) << "past the last range";
    EXPECT_EQ(set.IndexOf(0x41), 0x41 - 32);
    // IndexOf does not tell whether a character is present; for that, compare CharAt of the result
    // with the character, as the code page test does.
    EXPECT_EQ(set.IndexOf(0x85), 95) << "a missing character maps to the next one there";
    EXPECT_EQ(set.IndexOf(0x100), 190) << "above every range: the last position";
    EXPECT_EQ(set.CountInSubset(0), 95);
    EXPECT_EQ(set.CountInSubset(1), 96);
    EXPECT_EQ(set.CountInSubset(2), 0);
    EXPECT_EQ(set.CountInSubset(-1), 191);
    EXPECT_EQ(set.CountInSubset(84), 0);
    for (int i = 0; i < set.GetCount(); ++i)
        ASSERT_EQ(set.IndexOf(set.CharAt(i)), i);
}

TEST(FontCharSet, SkippedRangesAndTheEmptySet)
{
    const CFontCharSet empty;
    // An empty set counts -1 and not 0, so code that adds up or divides by the count has to handle
    // it.
    EXPECT_EQ(empty.GetCount(), -1);
    EXPECT_EQ(empty.CharAt(0), 0);
    EXPECT_EQ(empty.IndexOf(0x41), -1);
    EXPECT_EQ(empty.CountInSubset(0), 0);

    // A range starting at U+FFFF is left out of positions (but counted in the total, as it stands).
    const CFontCharSet set = SetOf({{0x41, 0x43}, {0xFFFF, 0xFFFF}, {0x61, 0x62}});
    // 0x41 to 0x43 take positions 0 to 2 and the skipped range takes none, so 0x61 is at 3 and
    // 0x62 at 4.
    EXPECT_EQ(set.CharAt(3), 0x61);
    EXPECT_EQ(set.IndexOf(0x62), 4);

    // Changing the ranges forgets the cached count.
    CFontCharSet changing = SetOf({{0x41, 0x5A}});
    // This first call fills the cache, so the 2 expected below proves that SetRange drops it.
    EXPECT_EQ(changing.GetCount(), 26);
    changing.SetRange(0, 0x41, 0x42);
    EXPECT_EQ(changing.GetCount(), 2);
    changing.SetRangeCount(0);
    EXPECT_EQ(changing.GetCount(), -1);
}

TEST(FontCharSet, ACodePageGivesItsCharactersInRuns)
{
    CFontCharSet western;
    western.BuildFromCodePage(1252);
    western.CleanRanges();
    EXPECT_EQ(western.GetRanges().front(), (CFontCharSet::Range {32, 126}));
    EXPECT_NE(western.IndexOf(0x20AC), western.GetCount() - 1) << "the euro sign of byte 0x80 is there";
    EXPECT_EQ(western.CharAt(western.IndexOf(0x20AC)), 0x20AC);
    EXPECT_EQ(western.CharAt(western.IndexOf(0xE9)), 0xE9);

    CFontCharSet symbol;
    symbol.BuildFromCodePage(42);
    symbol.CleanRanges();
    ASSERT_EQ(symbol.GetRanges().size(), 1u);
    EXPECT_EQ(symbol.GetRanges().front(), (CFontCharSet::Range {0xF000, 0xF0FF}));

    CFontCharSet unknown;
    // An unknown code page leaves the set as empty as a new one.
    unknown.BuildFromCodePage(12345);
    EXPECT_EQ(unknown.GetCount(), -1);
}
