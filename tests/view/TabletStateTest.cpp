// The tablets' control state as control packets change it (keys, rings and strips with their movement), the
// pressure scale of the samples, and the command a ring or strip movement runs through the map.
#include "view/TabletHelper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Raw values count from 1, with 0 meaning no finger, so the stored place is raw minus 1. Movement
// is old place minus new, hence negative when the place increases. From 70 to 1 the plain
// difference is 69; taking off the circumference of 71 gives -2, the shorter way.
TEST(TabletState, ARingMovesTheShorterWayRoundAndNotOnTheFirstTouch)
{
    struct Case {
        std::uint32_t fromRaw, toRaw;
        int movement;
        const char* what;
    };
    const Case cases[] = {
        {71, 2, -2, "70 to 1 crosses the wrap point; the circumference is maximum minus minimum"},
        {2, 71, 2, "1 to 70 back across it"},
        {11, 13, -2, "10 to 12: the place increased"},
        {13, 11, 2, "12 to 10: the place decreased"},
        {0, 13, 0, "the first touch after the finger was lifted"},
        {1, 13, 0, "a stored place of 0 never moves"},
        {13, 0, 0, "lifting the finger"},
    };
    for (const Case& c : cases) {
        CTabletHelper helper;
        helper.GetState().RecordTouchRing(0, 0, 0, true, 0, 71);
        // No row expects 99, so the movement check fails if the updates never write their output.
        int movement = 99;
        // The first packet only puts the finger at its starting place; its result is not checked
        // because a raw 0 there may change nothing.
        helper.UpdateTouchRing(0, 0, 0, c.fromRaw, movement);
        // A packet that repeats the place may report no change. The rows here all have two
        // different values, so each second packet has to return true, even where the movement is
        // 0.
        EXPECT_TRUE(helper.UpdateTouchRing(0, 0, 0, c.toRaw, movement) || c.fromRaw == c.toRaw) << c.what;
        EXPECT_EQ(movement, c.movement) << c.what;
        const TouchControlInfo& ring = helper.GetState().GetTablet(0)->touchRings[0];
        EXPECT_EQ(ring.touched, c.toRaw != 0) << c.what;
        // Raw 0 and raw 1 both give place 0, so only the touched flag tells a lifted finger from
        // one at the start of the ring.
        EXPECT_EQ(ring.position, c.toRaw ? int(c.toRaw) - 1 : 0) << c.what;
    }
}

// The fourth argument of an update is the mode, an index into the control's functions. The raw
// place is 0 in the first three updates, so the changes they report come from the mode alone.
TEST(TabletState, TheModeIsTheOnlyActiveFunctionAndUnknownControlsChangeNothing)
{
    CTabletState state;
    for (std::uint32_t f = 0; f < 3; ++f)
        state.RecordTouchStrip(1, 0, f, true, 0, 100);
    int movement = 7;
    EXPECT_TRUE(state.UpdateTouchStrip(1, 0, 2, 0, movement)) << "the mode went active";
    // This refers into the tablet's own record, so the loop further down sees the effect of the
    // later update without fetching the functions again.
    const auto& functions = state.GetTablet(1)->touchStrips[0].functions;
    EXPECT_FALSE(functions[0].active);
    EXPECT_TRUE(functions[2].active);
    EXPECT_FALSE(state.UpdateTouchStrip(1, 0, 2, 0, movement)) << "the same packet again";
    // Functions 0 to 2 exist, so mode 5 matches none. It still counts as a change, because
    // function 2 was active and now goes inactive.
    EXPECT_TRUE(state.UpdateTouchStrip(1, 0, 5, 0, movement)) << "a mode beyond the functions";
    for (const TouchFunctionInfo& f : functions)
        EXPECT_FALSE(f.active);

    EXPECT_FALSE(state.UpdateTouchStrip(1, 1, 0, 5, movement)) << "a strip set-up did not record";
    EXPECT_FALSE(state.UpdateTouchRing(1, 0, 0, 5, movement)) << "a ring set-up did not record";
    EXPECT_FALSE(state.UpdateTouchStrip(4, 0, 0, 5, movement)) << "a tablet set-up did not record";
    EXPECT_EQ(movement, 0);

    // Tablet 0 only fills the list: it exists, empty, with no pressure axis.
    ASSERT_NE(state.GetTablet(0), nullptr);
    // Recording tablet 1 makes the list reach index 1, which creates index 0 as filler. A maximum
    // of 0 marks such a filler, while a tablet recorded without an axis of its own reads 1.
    EXPECT_TRUE(state.GetTablet(0)->touchStrips.empty());
    EXPECT_EQ(state.GetTablet(0)->pressureMaximum, 0);
    EXPECT_EQ(state.GetTablet(1)->pressureMaximum, 1);
}

TEST(TabletState, OnlyAChangedKeyStateReportsAChange)
{
    CTabletState state;
    // The true given here is not the key's pressed state: the first press below still reports a
    // change.
    state.RecordExpressKey(0, 3, true);
    EXPECT_TRUE(state.SetExpressKeyState(0, 3, true));
    EXPECT_FALSE(state.SetExpressKeyState(0, 3, true));
    EXPECT_TRUE(state.SetExpressKeyState(0, 3, false));
    EXPECT_FALSE(state.SetExpressKeyState(0, 4, true)) << "a key set-up did not record";
    EXPECT_FALSE(state.SetExpressKeyState(1, 0, true));
}

TEST(TabletHelper, PressureTakesThePensOwnAxisAndIsHeldToIt)
{
    struct Case {
        double pressure, minimum, maximum;
        int expected;
    };
    // The result is (pressure - minimum) / (maximum - minimum) * 1024, held to 0..1024. For 1100
    // on 100..2100 that is 1000 / 2000 * 1024 = 512. Infinity gives 0 and not 1024, so values that
    // are not finite have to be caught before the limits are applied.
    const Case cases[] = {
        {0.5, 0, 1, 512},      {1.05, 0, 1, 1024},   {-5, 0, 1, 0},       {std::nan(""), 0, 1, 0},
        {INFINITY, 0, 1, 0},   {512, 0, 2048, 256},  {1100, 100, 2100, 512},
        {0.25, 0, 0, 256},     {0.25, 5, 5, 256},    // an axis of no length counts as 0..1
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTabletHelper::ScalePressure(c.pressure, c.minimum, c.maximum), c.expected)
            << c.pressure << " on " << c.minimum << ".." << c.maximum;

    CTabletHelper helper;
    // Equal starting values make the difference 0, so a call that left the range unset would fail
    // the first check.
    int minimum = -1, maximum = -1;
    helper.GetPressureRange(0, minimum, maximum);
    EXPECT_EQ(maximum - minimum, 1024) << "no tablet record";
    // The axis is set before the key is recorded, so the last check also shows that recording a
    // control keeps an existing axis.
    helper.GetState().EnsureTablet(1, 0, 8191);
    helper.GetState().RecordExpressKey(1, 0, true);
    helper.GetPressureRange(0, minimum, maximum);
    EXPECT_EQ(maximum - minimum, 1024) << "a record that only fills the list has no axis";
    helper.GetPressureRange(1, minimum, maximum);
    EXPECT_EQ(maximum, 8191) << "the pen's own tablet";
}

TEST(TabletHelper, ARingMovementRunsOneCommandOfItsMappedPair)
{
    CTabletHelper helper;
    helper.SetDefaultMap(0);
    // The default map gives ring 0's first function zoom (zoom in, zoom out).
    EXPECT_EQ(helper.GetTouchCommand(0, CTabletMapper::kTouchRing, 0, 0, -2), 32349);
    // The sign picks the command and the size does not matter: -2 runs the first of the pair once,
    // 3 the second once.
    EXPECT_EQ(helper.GetTouchCommand(0, CTabletMapper::kTouchRing, 0, 0, 3), 32356);
    EXPECT_EQ(helper.GetTouchCommand(0, CTabletMapper::kTouchRing, 0, 0, 0), -1) << "no movement";
    EXPECT_EQ(helper.GetTouchCommand(0, CTabletMapper::kTouchRing, 0, 9, 3), -1) << "nothing mapped";

    // A command from the second of a pair finds the same row; the driver's own function runs nothing.
    helper.MapControl(0, CTabletMapper::kTouchStrip, 1, 0, 33651);
    TabletCommand stored;
    // MapControl is given no type, so the stored one has to come from the kind of control.
    ASSERT_TRUE(helper.GetTabletMap().GetCommand(0, CTabletMapper::kTouchStrip, 1, 0, stored));
    EXPECT_EQ(stored.type, TabletCommand::TouchStrip);
    // The stored command only leads to the row; the direction then chooses within it. That is why
    // 33651 is stored but a movement of -1 runs 33650.
    EXPECT_EQ(helper.GetTouchCommand(0, CTabletMapper::kTouchStrip, 1, 0, -1), 33650);
    helper.MapControl(0, CTabletMapper::kTouchStrip, 1, 0, TabletCommand::kDriverDefault);
    EXPECT_EQ(helper.GetTouchCommand(0, CTabletMapper::kTouchStrip, 1, 0, -1), -1);
    helper.MapControl(0, CTabletMapper::kExpressKeys, 0, 0, 1362);
    ASSERT_TRUE(helper.GetTabletMap().GetCommand(0, CTabletMapper::kExpressKeys, 0, 0, stored));
    EXPECT_EQ(stored.type, TabletCommand::ExpressKey);
}

TEST(TabletHelper, AFunctionIsLabelledFromTheTableOfItsKind)
{
    CTabletHelper helper;
    helper.MapControl(0, CTabletMapper::kExpressKeys, 2, 0, 1749);
    helper.MapControl(0, CTabletMapper::kTouchRing, 0, 1, 33651);
    helper.MapControl(0, CTabletMapper::kTouchStrip, 0, 0, TabletCommand::kDriverDefault);
    // Mapping does not check the command against the table, so a command without a row is accepted
    // and only its label is missing.
    helper.MapControl(0, CTabletMapper::kExpressKeys, 3, 0, 12345);

    const TabletFunctionLabel key = helper.GetFunctionLabel(0, CTabletMapper::kExpressKeys, 2, 0);
    EXPECT_TRUE(key.takenOver);
    // The label is the id of a string, not the command: command 1749 is labelled by string 33596.
    EXPECT_EQ(key.label, 33596);
    EXPECT_STREQ(key.icon, "Tablet/Paintbrush.png");

    const TabletFunctionLabel ring = helper.GetFunctionLabel(0, CTabletMapper::kTouchRing, 0, 1);
    EXPECT_TRUE(ring.takenOver);
    EXPECT_EQ(ring.label, 33647) << "the second command of a pair finds its row";
    EXPECT_EQ(ring.icon, nullptr);

    const TabletFunctionLabel driver = helper.GetFunctionLabel(0, CTabletMapper::kTouchStrip, 0, 0);
    EXPECT_FALSE(driver.takenOver);
    EXPECT_TRUE(driver.driverDefault);
    EXPECT_EQ(driver.label, -1);

    const TabletFunctionLabel unknown = helper.GetFunctionLabel(0, CTabletMapper::kExpressKeys, 3, 0);
    EXPECT_TRUE(unknown.takenOver) << "a command is mapped, though no row labels it";
    EXPECT_EQ(unknown.label, -1);

    // A label of -1 has three causes, and the two flags tell them apart: a command without a row,
    // the driver's own function, or nothing mapped, where both are false.
    const TabletFunctionLabel none = helper.GetFunctionLabel(1, CTabletMapper::kExpressKeys, 0, 0);
    EXPECT_FALSE(none.takenOver);
    EXPECT_FALSE(none.driverDefault) << "nothing mapped is not the driver's function";
    EXPECT_EQ(none.label, -1);
}

} // namespace
