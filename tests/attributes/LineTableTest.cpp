// The older line table: its presets, and loading from a registry section.
#include "AttributeTestSupport.h"

#include "attributes/LineTable.h"
#include "platform/kernel/Verify.h"

namespace {

using AttributeTest::FreshUserSettings;

// Checks that a line table ends up with its 132 presets whether it is reset directly or loaded
// from a settings section that is empty, was written by an earlier load, or is unreadable. The
// load tests share the settings fixture and read the stored bytes back to see what a load wrote or
// left alone. The last test pins the property calls as failed checks without effect.
const QString kLineTableSection = QStringLiteral("Line Presets");

using LineTableTest = FreshUserSettings;

struct Entry { int start, pattern, end; };

// The ASSERT leaves only this helper, so later ExpectEntry calls in the same test still run; the
// trace names the failing index.
void ExpectEntry(const CLineTable& table, int index, Entry e)
{
    SCOPED_TRACE(index);
    const CLineTableEntry* entry = table.GetEntry(index);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->GetStart(), e.start);
    EXPECT_EQ(entry->GetPattern(), e.pattern);
    EXPECT_EQ(entry->GetEnd(), e.end);
}

TEST(LineTableDefaults, Has132PresetsInOrder)
{
    CLineTable table;
    table.ResetToDefaults();
    ASSERT_EQ(table.GetCount(), 132);
    // The indices fit six plain patterns, then 21 entries per pattern: seven with a start, seven
    // with an end, seven with both. Pattern 1 so begins at 6 + 21 = 27, and 6 + 6 * 21 = 132.
    ExpectEntry(table, 0, {0, 0, 0});
    ExpectEntry(table, 5, {0, 5, 0});
    ExpectEntry(table, 6, {1, 0, 0});
    ExpectEntry(table, 13, {0, 0, 1});
    ExpectEntry(table, 26, {7, 0, 7});
    ExpectEntry(table, 27, {1, 1, 0});
    ExpectEntry(table, 131, {7, 5, 7});
    EXPECT_FALSE(table.GetEntry(132));
}

TEST_F(LineTableTest, WithoutAStoredValueTheDefaultsAreLoadedAndStored)
{
    CLineTable table;
    // False means that nothing was read from the store, not that the table is empty.
    EXPECT_FALSE(table.LoadConfiguration(kLineTableSection));
    EXPECT_EQ(table.GetCount(), 132);
    EXPECT_FALSE(Stored(kLineTableSection, QStringLiteral("Lines")).isEmpty());
}

TEST_F(LineTableTest, LaterLoadsStillGiveThePresets)
{
    // What is stored holds no entries: a later start must not come up empty, nor keep presets twice.
    CLineTable first;
    first.LoadConfiguration(kLineTableSection);
    const QByteArray stored = Stored(kLineTableSection, QStringLiteral("Lines"));
    CLineTable second;
    second.LoadConfiguration(kLineTableSection);
    EXPECT_EQ(second.GetCount(), 132);
    second.LoadConfiguration(kLineTableSection);
    EXPECT_EQ(second.GetCount(), 132);
    EXPECT_EQ(Stored(kLineTableSection, QStringLiteral("Lines")), stored);
}

TEST_F(LineTableTest, UnreadableValueIsKept)
{
    // The explicit length is needed because the second byte is zero and would end a plain C
    // string.
    ASSERT_TRUE(User().Set(kLineTableSection, QStringLiteral("Lines"), QByteArray("\x01\x00\xff garbage", 12)));
    CLineTable table;
    EXPECT_FALSE(table.LoadConfiguration(kLineTableSection));
    EXPECT_EQ(table.GetCount(), 132);
    EXPECT_EQ(Stored(kLineTableSection, QStringLiteral("Lines")), QByteArray("\x01\x00\xff garbage", 12));
}

TEST(LineTableDefaults, PropertyFormIsAFailedCheckThatChangesNothing)
{
    CLineTable table;
    table.ResetToDefaults();
    CLineTableEntry entry(3, 2, 0);
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("test", true);
    // Compared as a difference, so earlier failures do not matter; the four calls add one each and
    // still return true.
    const long failures = OCAssertFailureCount();
    EXPECT_TRUE(table.GetProperties(node));
    EXPECT_TRUE(table.SetProperties(node));
    EXPECT_TRUE(entry.GetProperties(node));
    EXPECT_TRUE(entry.SetProperties(node));
    EXPECT_EQ(OCAssertFailureCount(), failures + 4);
    EXPECT_EQ(table.GetCount(), 132);
    EXPECT_EQ(entry.GetPattern(), 2);
}

} // namespace
