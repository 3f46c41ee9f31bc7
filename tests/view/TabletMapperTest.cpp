// The tablet map: commands stored four levels deep, the defaults a new tablet gets, and the map through its
// stored form, first entry of a key kept and entries without a key dropped.
#include "platform/common/OCClassPropertySession.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "view/TabletMapper.h"

#include <gtest/gtest.h>

namespace {

// A command sits under tablet, control kind, control and function, in that order. Each failing
// lookup below changes just one of those keys, so a level that was ignored would show up as a
// false hit.
TEST(TabletMapper, ACommandIsFoundOnlyUnderAllFourOfItsKeys)
{
    CTabletMapper map;
    EXPECT_FALSE(map.HasTablet(0));
    map.SetCommand(0, CTabletMapper::kTouchRing, 1, 2, {33650, TabletCommand::TouchRing});
    TabletCommand found;
    ASSERT_TRUE(map.GetCommand(0, CTabletMapper::kTouchRing, 1, 2, found));
    EXPECT_EQ(found, (TabletCommand{33650, TabletCommand::TouchRing}));
    // The output still holds 33650 from the hit above, so the check after this line shows that a
    // failed lookup resets it.
    EXPECT_FALSE(map.GetCommand(0, CTabletMapper::kTouchRing, 1, 3, found));
    EXPECT_EQ(found, (TabletCommand{0, 0})) << "a miss leaves no command";
    EXPECT_FALSE(map.GetCommand(1, CTabletMapper::kTouchRing, 1, 2, found));
    EXPECT_TRUE(map.HasTablet(0));
}

TEST(TabletMapper, OnlyANewTabletGetsTheDefaults)
{
    CTabletMapper map;
    // One assignment is enough to make tablet 0 known. SetDefaultMap(0) then adds nothing, not
    // even for controls left unmapped: express key 3 stays missing on tablet 0 while tablet 1 gets
    // 1749 for it.
    map.SetCommand(0, CTabletMapper::kExpressKeys, 0, 0, {57643, TabletCommand::ExpressKey});
    map.SetDefaultMap(0);
    map.SetDefaultMap(1);
    TabletCommand found;
    ASSERT_TRUE(map.GetCommand(0, CTabletMapper::kExpressKeys, 0, 0, found));
    EXPECT_EQ(found.command, 57643) << "the user's own assignment stays";
    EXPECT_FALSE(map.GetCommand(0, CTabletMapper::kExpressKeys, 3, 0, found));
    ASSERT_TRUE(map.GetCommand(1, CTabletMapper::kExpressKeys, 3, 0, found));
    EXPECT_EQ(found, (TabletCommand{1749, TabletCommand::ExpressKey}));
    ASSERT_TRUE(map.GetCommand(1, CTabletMapper::kTouchStrip, 1, 2, found));
    EXPECT_EQ(found, (TabletCommand{33650, TabletCommand::TouchStrip}));
}

TEST(TabletMapper, TheStoredMapReadsBackWithTheFirstEntryOfAKey)
{
    CTabletMapper written;
    written.SetDefaultMap(0);
    // Tablet 2 gets one entry and tablet 1 none, so the stored map has a gap that reading must not
    // fill. The driver's default is stored like any other command and has to come back as an
    // entry, not as a miss.
    written.SetCommand(2, CTabletMapper::kExpressKeys, 5, 0, {TabletCommand::kDriverDefault, TabletCommand::ExpressKey});
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("document", true);
    ASSERT_TRUE(written.GetProperties(node));
    // A later entry for tablet 0 and one without a key: neither is read.
    IClassProperty* tablets = node->GetChild("TabletMap");
    ASSERT_NE(tablets, nullptr);
    // This item repeats key 0 with an empty inner map. If a later entry replaced the first, tablet
    // 0 would lose its defaults and the lookups of 1313 and 33559 would fail.
    IClassProperty* again = tablets->PutChild(IClassProperty::ITEM_TAG);
    again->PutChild(IClassProperty::FIRST_TAG)->PutValue(IClassProperty::VALUE_TAG, CVariant(quint32(0)));
    again->PutChild(IClassProperty::SECOND_TAG);
    tablets->PutChild(IClassProperty::ITEM_TAG)->PutChild(IClassProperty::SECOND_TAG);

    CTabletMapper read;
    ASSERT_TRUE(read.SetProperties(node));
    TabletCommand found;
    ASSERT_TRUE(read.GetCommand(0, CTabletMapper::kExpressKeys, 7, 0, found));
    EXPECT_EQ(found, (TabletCommand{1313, TabletCommand::ExpressKey}));
    ASSERT_TRUE(read.GetCommand(0, CTabletMapper::kTouchRing, 0, 3, found));
    EXPECT_EQ(found, (TabletCommand{33559, TabletCommand::TouchRing}));
    ASSERT_TRUE(read.GetCommand(2, CTabletMapper::kExpressKeys, 5, 0, found));
    EXPECT_EQ(found.command, TabletCommand::kDriverDefault);
    EXPECT_FALSE(read.HasTablet(1));
}

} // namespace
