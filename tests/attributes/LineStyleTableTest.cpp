// The program's line-style presets: the built-in table, and the registry form with stored data that is missing,
// unreadable or of another kind.
#include "AttributeTestSupport.h"

#include "attributes/AppLineStyleTable.h"
#include "attributes/ColourTableVn.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleSolid.h"

namespace {

using AttributeTest::FreshUserSettings;

// These must match the place where the table stores itself; the tests put data there and read it
// back directly.
const QString kSection = QStringLiteral("LineStyles");
const QString kValue = QStringLiteral("LineStyleTable");

using LineStyleTableTest = FreshUserSettings;

TEST_F(LineStyleTableTest, WithoutAStoredTableTheDefaultsAreMadeAndStored)
{
    const CAppLineStyleTable table;
    // Index 0 is no line, 1 to 6 are the plain patterns, 7 to 10 the double lines and 11 the
    // calligraphic line. That makes 12, and the other 216, at 12 to 227, have line ends.
    ASSERT_EQ(table.GetCount(), 228);
    EXPECT_TRUE(table.GetStyle(0)->IsNone());
    // The six plain patterns: solid, then five dashed ones 200 wide.
    EXPECT_TRUE(dynamic_cast<const CLineStyleSolid*>(table.GetStyle(1)));
    const auto* dashed = dynamic_cast<const OrvexGDI::CLineStyleDashed*>(table.GetStyle(4));
    ASSERT_TRUE(dashed);
    EXPECT_EQ(dashed->GetSegmentSpacing(), (std::vector<double>{240, 240, 480, 240}));
    EXPECT_EQ(dashed->GetWidth(), 200.0);
    // Four double lines 500 wide, then the calligraphic line.
    for (int kind = 1; kind <= 4; ++kind) {
        // The kind is also the offset: kind 1 is at index 7 and kind 4 at index 10.
        EXPECT_EQ(table.GetStyle(6 + kind)->GetDoubleLine(), kind);
        EXPECT_EQ(table.GetStyle(6 + kind)->GetWidth(), 500.0);
    }
    EXPECT_TRUE(dynamic_cast<const OrvexGDI::CLineStyleCalligraphic*>(table.GetStyle(11)));
    EXPECT_EQ(table.GetStyle(11)->GetWidth(), 350.0);
    // Then the styles with ends.
    const CLineStyle* first = table.GetStyle(12);
    EXPECT_TRUE(dynamic_cast<const CLineStyleSolid*>(first));
    EXPECT_EQ(first->GetStartLineEnd(), LineEnd::Arrow);
    EXPECT_EQ(first->GetFinishLineEnd(), LineEnd::None);
    EXPECT_EQ(table.GetStyle(13)->GetFinishLineEnd(), 21);
    EXPECT_EQ(table.GetStyle(18)->GetStartLineEnd(), LineEnd::None);
    EXPECT_EQ(table.GetStyle(18)->GetFinishLineEnd(), LineEnd::Arrow);
    const CLineStyle* last = table.GetStyle(227);
    const auto* lastDashed = dynamic_cast<const OrvexGDI::CLineStyleDashed*>(last);
    ASSERT_TRUE(lastDashed);
    EXPECT_EQ(lastDashed->GetSegmentSpacing(), (std::vector<double>{240, 240}));
    EXPECT_EQ(last->GetStartLineEnd(), 24);
    EXPECT_EQ(last->GetFinishLineEnd(), LineEnd::BarbedArrow);
    for (int i = 0; i < table.GetCount(); ++i)
        ASSERT_TRUE(table.GetStyle(i)->IsInternalEnds()) << i;
    // Constructing the table is enough to store the defaults; no save was called.
    EXPECT_FALSE(Stored(kSection, kValue).isEmpty());
}

TEST_F(LineStyleTableTest, StoredTableReadsBackEqual)
{
    // The first table finds nothing stored and writes its defaults, and the second then has to
    // read them.
    const CAppLineStyleTable first;
    const QByteArray stored = Stored(kSection, kValue);
    const CAppLineStyleTable second;
    ASSERT_EQ(second.GetCount(), first.GetCount());
    for (int i = 0; i < first.GetCount(); ++i)
        ASSERT_TRUE(*second.GetStyle(i) == *first.GetStyle(i)) << i;
    EXPECT_EQ(Stored(kSection, kValue), stored) << "a good read writes nothing";
}

TEST_F(LineStyleTableTest, UnusableStoredDataGivesTheDefaultsAndIsKept)
{
    CColourTableVn colours;
    colours.ResetToDefaults();
    QByteArray otherKind;
    {
        OCCompressionArchive archive;
        ASSERT_TRUE(archive.NewArchive(&otherKind));
        ASSERT_TRUE(WriteConfigurableArchive(&archive, &colours));
    }
    // The setting is still empty here, so making a table stores a complete one, whose bytes are
    // then cut in half for the second case.
    QByteArray good;
    { const CAppLineStyleTable table; good = Stored(kSection, kValue); }
    const QByteArray kCases[] = {QByteArray("not an archive"), good.left(good.size() / 2), otherKind};
    for (const QByteArray& bad : kCases) {
        ASSERT_TRUE(User().Set(kSection, kValue, bad));
        const CAppLineStyleTable table;
        EXPECT_EQ(table.GetCount(), 228);
        // The table works with its defaults but leaves the unusable bytes where they are, unlike
        // the case with nothing stored.
        EXPECT_EQ(Stored(kSection, kValue), bad);
    }
}

TEST_F(LineStyleTableTest, SavingReplacesWhatWasStored)
{
    ASSERT_TRUE(User().Set(kSection, kValue, QByteArray("not an archive")));
    CAppLineStyleTable table;
    // An explicit save may replace unusable data, which construction on the line before leaves
    // alone.
    ASSERT_TRUE(table.SaveToRegistry());
    const CAppLineStyleTable again;
    EXPECT_EQ(again.GetCount(), 228);
    // The count alone would not prove the save, since a table falling back on its defaults also
    // has 228 entries.
    EXPECT_NE(Stored(kSection, kValue), QByteArray("not an archive"));
}

TEST_F(LineStyleTableTest, ItemsThatAreNoLineStylesLeaveEmptySlots)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("test", true);
    IClassProperty* list = node->PutChild("Styles");
    OrvexGDI::CLineStyleSolid solid(100);
    list->PutChild(IClassProperty::ITEM_TAG)->PutObject(&solid, solid.GetRuntimeClassName());
    CColourTableVn colours;
    // A colour table can be stored but is not a line style, so reading it gives a slot with no
    // style.
    list->PutChild(IClassProperty::ITEM_TAG)->PutObject(&colours, colours.GetRuntimeClassName());
    CAppLineStyleTable table;
    ASSERT_TRUE(table.SetProperties(node));
    // The table held its 228 defaults after construction, so a count of 2 shows that reading
    // replaces the entries and keeps a place for the bad item.
    ASSERT_EQ(table.GetCount(), 2);
    EXPECT_TRUE(table.GetStyle(0));
    EXPECT_FALSE(table.GetStyle(1));
    EXPECT_FALSE(table.SetProperties(session->GetFork("empty", true))) << "no list: nothing read";
}

} // namespace
