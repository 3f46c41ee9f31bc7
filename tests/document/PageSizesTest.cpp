/*
 * Checks how the lists of page sizes and animation sizes are stored, loaded and ordered, and how a
 * size is found by its dimensions. The tests that load or save work on fresh settings and compare
 * the names in list order, so a change of sorting shows up as well as a lost entry.
 */
#include "support/ConfigurableTestSupport.h"

#include "document/AnimationSizes.h"
#include "document/PageSizes.h"

#include <QStringList>

namespace {

QStringList Names(const CPageSizes& sizes)
{
    QStringList names;
    for (const CPageSize& size : sizes.GetSizes())
        names << size.GetName();
    return names;
}

using PageSizesTest = FreshSettings;

} // namespace

TEST_F(PageSizesTest, FirstStartGivesTheDefaultsSortedAndStoresThemInDefaultOrder)
{
    CPageSizes sizes;
    EXPECT_FALSE(sizes.LoadDefaultConfiguration());
    EXPECT_EQ(Names(sizes), (QStringList{"A3", "A4", "A5", "B5", "Ledger", "Legal", "Letter", "Tabloid"}));
    EXPECT_FALSE(StoredBytes(QStringLiteral("Custom Pages"), QStringLiteral("Page Sizes")).isEmpty());

    CPageSizes stored;
    // Reading through the proxy goes round LoadDefaultConfiguration and its sorting, so this shows
    // the order in which the list was really stored.
    CConfigurableSerializableProxy proxy(&stored);
    ASSERT_TRUE(ReadRegistryConfigurable(&User(), QStringLiteral("Custom Pages"), QStringLiteral("Page Sizes"), &proxy));
    EXPECT_EQ(Names(stored), (QStringList{"Letter", "Legal", "Tabloid", "Ledger", "A3", "A4", "A5", "B5"}));
}

TEST_F(PageSizesTest, SavedListsLoadBackAndABrokenValueIsLeftAlone)
{
    CPageSizes sizes;
    // Given out of order, so that the sorting on load can be seen.
    sizes.GetSizes() = {CPageSize(QStringLiteral("zine"), CSize(5500, 8500), 0),
                        CPageSize(QStringLiteral("Card"), CSize(5000, 7000), 1)};
    ASSERT_TRUE(sizes.SaveDefaultConfiguration());
    CPageSizes loaded;
    EXPECT_TRUE(loaded.LoadDefaultConfiguration());
    EXPECT_EQ(Names(loaded), (QStringList{"Card", "zine"}));
    EXPECT_EQ(loaded.GetSizes()[1].GetSize(), CSize(5500, 8500));

    // Unlike a missing value, an unreadable one is not replaced: the eight defaults are used in
    // memory and the stored bytes stay.
    User().Set(QStringLiteral("Custom Pages"), QStringLiteral("Page Sizes"), QByteArray("garbage"));
    CPageSizes fallback;
    EXPECT_FALSE(fallback.LoadDefaultConfiguration());
    EXPECT_EQ(fallback.GetSizes().size(), 8u);
    EXPECT_EQ(StoredBytes(QStringLiteral("Custom Pages"), QStringLiteral("Page Sizes")), QByteArray("garbage"));
}

TEST(PageSizesFind, MatchesWithinFiveUnitsInEitherOrientation)
{
    CPageSizes sizes;
    sizes.GetSizes() = {CPageSize(QStringLiteral("Letter"), CSize(8500, 11000), 1)};
    struct Case { int w; int h; int expected; };
    // A difference of 5 still matches, as with 8495 by 11005, and a difference of 6 on one side is
    // enough to fail.
    const Case kCases[] = {
        {8500, 11000, 0}, {11000, 8500, 0}, {8495, 11005, 0}, {8494, 11000, -1}, {8500, 11006, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        EXPECT_EQ(sizes.FindSize(c.w, c.h), c.expected);
    }
}

TEST_F(PageSizesTest, AnimationSizesKeepTheirStoredOrder)
{
    CAnimationSizes sizes;
    // Stored as b, a; a sorted load would turn them round.
    sizes.GetSizes() = {CPageSize(QStringLiteral("b"), CSize(1, 1), 1), CPageSize(QStringLiteral("a"), CSize(2, 2), 1)};
    ASSERT_TRUE(sizes.SaveDefaultConfiguration());
    CAnimationSizes loaded;
    EXPECT_TRUE(loaded.LoadDefaultConfiguration());
    EXPECT_EQ(Names(loaded), (QStringList{"b", "a"}));
}
