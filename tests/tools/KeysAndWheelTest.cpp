// The tool's key table, the arrow-key nudge and the wheel, through an offscreen view.
#include "ToolTestSupport.h"

#include "document/Preferences.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using tooltest::ToolView;

constexpr int kKeysCopy = 57634;
constexpr int kKeysCut = 57635;
constexpr int kKeysPaste = 57637;
constexpr int kKeysClear = 57632;

// Restores a preference a test changes.
struct NudgeDistanceGuard {
    // The old distance is read here, so the guard has to exist before a test calls
    // SetNudgeDistance; made later, it would save and put back the test's own value.
    NudgeDistanceGuard() : saved(CPreferences::Instance()->GetNudgeDistance()) {}
    // Runs however the scope is left, a failed ASSERT's early return included, so a changed
    // distance does not reach the next case or test.
    ~NudgeDistanceGuard() { CPreferences::Instance()->SetNudgeDistance(saved); }
    int saved;
};

// Refreshes the object's cached geometry before reading the bounds, so a comparison after a nudge,
// undo or redo does not rest on an outdated rectangle.
CRect boundsOf(const CPtr<CBaseDo>& object)
{
    object->UpdateCachedGeometry();
    return object->GetBounds();
}

} // namespace

// Whether a key is handled and what it sends are checked apart, because they can differ: plain
// Insert is handled yet sends nothing. Each case has its own ToolView, so no commands carry over
// from the case before.
TEST(ToolKeys, TheKeyTableSendsItsCommandsAndLeavesRedoAlone)
{
    struct Case {
        const char* name;
        UINT key;
        UINT held;
        bool handled;
        std::vector<int> sent;
    };
    const Case cases[] = {
        {"ctrl+c copies", 'C', MK_CONTROL, true, {kKeysCopy}},
        {"ctrl+y is not the tool's (Redo)", 'Y', MK_CONTROL, false, {}},
        {"ctrl+x cuts", 'X', MK_CONTROL, true, {kKeysCut}},
        {"ctrl+v pastes", 'V', MK_CONTROL, true, {kKeysPaste}},
        {"plain v is for typing", 'V', 0, false, {}},
        {"ctrl+insert copies", VK_INSERT, MK_CONTROL, true, {kKeysCopy}},
        {"shift+insert pastes", VK_INSERT, MK_SHIFT, true, {kKeysPaste}},
        {"plain insert is handled and sends nothing", VK_INSERT, 0, true, {}},
        {"delete clears", VK_DELETE, 0, true, {kKeysClear}},
        {"shift+delete cuts", VK_DELETE, MK_SHIFT, true, {kKeysCut}},
        {"backspace clears", VK_BACK, 0, true, {kKeysClear}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolView t;
        t.Hold(c.held);
        EXPECT_EQ(t.KeyDown(c.key), c.handled);
        t.Hold(0);
        // Compares the whole list, so a command sent twice or an additional one fails as well as a
        // missing one.
        EXPECT_EQ(t.commands->commands, c.sent);
    }
}

TEST(ToolKeys, BracketsStepTheCurrentValueDownAndUp)
{
    ToolView t;
    EXPECT_TRUE(t.tool->OnChar('[', 1, 0));
    EXPECT_TRUE(t.tool->OnChar(']', 1, 0));
    EXPECT_FALSE(t.tool->OnChar('a', 1, 0));
    // The list is checked once, after all three characters, which also fixes the order: '[' gives
    // 33561, ']' gives 33562 and 'a' adds nothing.
    EXPECT_EQ(t.commands->commands, (std::vector<int>{33561, 33562}));
}

// One press and nine repeats at 750 each give 10 x 750 = 7500. The test sets no distance itself,
// so it counts on 750 being in force.
TEST(ToolKeys, HeldArrowRepeatsBecomeOneMoveStep)
{
    ToolView t;
    const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 72000, 72000);
    t.Select({a});
    const CRect before = boundsOf(a);
    t.KeyDown(VK_RIGHT);
    for (int i = 1; i < 10; ++i)
        t.KeyDown(VK_RIGHT, true);
    EXPECT_TRUE(t.tool->IsNudging());
    // Nothing is on the undo stack while the key is down; the step appears with the release below.
    EXPECT_EQ(t.UndoSteps(), 0);
    EXPECT_TRUE(t.tool->OnKeyUp(VK_RIGHT, 1, 0xC000));
    EXPECT_FALSE(t.tool->IsNudging());
    ASSERT_EQ(t.UndoSteps(), 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Move"));
    EXPECT_EQ(boundsOf(a), CRect(before.left + 7500, before.top, before.right + 7500, before.bottom));

    // One Undo has to take back all 7500, not just the last 750.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(boundsOf(a), before);
    ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
    EXPECT_EQ(boundsOf(a).left, before.left + 7500);
}

TEST(ToolKeys, NudgeStepsFollowCtrlShiftAndTheDistancePreference)
{
    struct Case {
        const char* name;
        int preference;
        UINT key;
        UINT held;
        CRect moved;   // how far each edge of the square's bounds moves
        const char* undo;
    };
    // Each moved value holds four edge offsets, not a rectangle. With 750, Ctrl+Down moves top and
    // bottom by 750 / 10 = 75, while Shift+Right moves the right edge alone, which is why its step
    // is named Size.
    const Case cases[] = {
        {"ctrl moves a tenth", 750, VK_DOWN, MK_CONTROL, CRect(0, 75, 0, 75), "Move"},
        {"shift grows the frame", 750, VK_RIGHT, MK_SHIFT, CRect(0, 0, 750, 0), "Size"},
        {"shift+left shrinks it", 750, VK_LEFT, MK_SHIFT, CRect(0, 0, -750, 0), "Size"},
        {"a negative distance falls back to 750", -5, VK_LEFT, 0, CRect(-750, 0, -750, 0), "Move"},
        {"a zero distance falls back to 750", 0, VK_UP, 0, CRect(0, -750, 0, -750), "Move"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared ahead of the view, so it is destroyed after it and the distance stays as set
        // for the view's whole life.
        NudgeDistanceGuard guard;
        CPreferences::Instance()->SetNudgeDistance(c.preference);
        ToolView t;
        const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 72000, 72000);
        t.Select({a});
        const CRect before = boundsOf(a);
        t.Hold(c.held);
        t.KeyDown(c.key);
        t.tool->OnKeyUp(c.key, 1, 0xC000);
        t.Hold(0);
        const CRect after = boundsOf(a);
        EXPECT_EQ(CRect(after.left - before.left, after.top - before.top, after.right - before.right,
                        after.bottom - before.bottom),
                  c.moved);
        EXPECT_EQ(t.LastUndoText(), QString::fromLatin1(c.undo));
        EXPECT_EQ(t.UndoSteps(), 1);
    }
}

TEST(ToolKeys, ANudgeOfNothingOrAReleaseWithoutAPressChangesNothing)
{
    ToolView t;
    const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 72000, 72000);
    // With nothing selected the arrow still counts as handled, but no nudge starts.
    EXPECT_TRUE(t.KeyDown(VK_RIGHT));
    EXPECT_TRUE(t.tool->OnKeyUp(VK_RIGHT, 1, 0xC000));
    EXPECT_FALSE(t.tool->IsNudging());
    t.Select({a});
    // Now an object is selected but no arrow went down since, so the release has no move to
    // record.
    EXPECT_TRUE(t.tool->OnKeyUp(VK_RIGHT, 1, 0xC000));
    EXPECT_EQ(t.UndoSteps(), 0);
}

TEST(ToolKeys, EscapeDuringANudgeDropsItWithoutAStep)
{
    ToolView t;
    const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 72000, 72000);
    t.Select({a});
    const CRect before = boundsOf(a);
    t.KeyDown(VK_RIGHT);
    t.KeyDown(VK_RIGHT, true);
    t.Escape();
    EXPECT_FALSE(t.tool->IsNudging());
    // The key is still physically down at Escape, so its release arrives afterwards and must not
    // record the dropped move.
    t.tool->OnKeyUp(VK_RIGHT, 1, 0xC000);
    EXPECT_EQ(t.UndoSteps(), 0);
    EXPECT_EQ(boundsOf(a), before);
    // The view's tool change that the nudge opened is closed again.
    EXPECT_EQ(t.view->GetToolChangeDepth(), 0);
}

TEST(ToolWheel, CtrlWheelStepsThroughTheZoomLevels)
{
    struct Case {
        int from;
        float notches;
        int to;
    };
    // A step goes to the next level in the wheel's direction rather than by a fixed amount: 130
    // lies between levels and goes up to 150, not 155.
    const Case cases[] = {
        {100, 1.0f, 125}, {130, 1.0f, 150}, {200, 1.0f, 250}, {100, -1.0f, 75}, {500, -1.0f, 400},
        // One step per event, whatever the amount.
        {100, 3.0f, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.notches);
        ToolView t;
        t.view->SetZoom(c.from, 100);
        // Stops here if the view did not take the starting zoom exactly, since the step would then
        // be measured from another value.
        ASSERT_EQ(t.view->GetZoom(100), c.from);
        t.Wheel(CPoint(400, 300), c.notches, MK_CONTROL);
        EXPECT_EQ(t.view->GetZoom(100), c.to);
    }
}

TEST(ToolWheel, CtrlWheelKeepsThePointUnderTheMouse)
{
    ToolView t;
    const CPoint mouse(250, 180);
    // The same client point is converted before and after the zoom, so the two agree only if the
    // view also scrolled to make up for the new scale.
    const CPoint before = t.view->ClientToPaper(mouse);
    t.Wheel(mouse, 1.0f, MK_CONTROL);
    const CPoint after = t.view->ClientToPaper(mouse);
    EXPECT_NEAR(after.x, before.x, 1500);
    EXPECT_NEAR(after.y, before.y, 1500);
}

TEST(ToolWheel, APlainWheelScrollsATenthOfThePageAndShiftScrollsAcross)
{
    ToolView t;
    // The paper point at the client area's top left corner serves as the measure of the scroll
    // position.
    const CPoint origin = t.view->ClientToPaper(CPoint(0, 0));
    const CSize client = t.view->GetClientSize();
    t.Wheel(CPoint(400, 300), 1.0f, 0);
    const CPoint up = t.view->ClientToPaper(CPoint(0, 0));
    EXPECT_EQ(up.x, origin.x);
    // A positive notch scrolls up, so the corner's y falls and the difference is taken as origin
    // minus up. The tenth is of the client area's height, converted to paper units.
    EXPECT_NEAR(origin.y - up.y, t.view->ClientToPaper(CSize(0, client.cy / 10)).cy, 1500);
    // Starts from where the first wheel left the view, so the checks below compare with up, not
    // origin. A negative notch with Shift moves right and x grows.
    t.Wheel(CPoint(400, 300), -1.0f, MK_SHIFT);
    const CPoint right = t.view->ClientToPaper(CPoint(0, 0));
    EXPECT_EQ(right.y, up.y);
    EXPECT_NEAR(right.x - up.x, t.view->ClientToPaper(CSize(client.cx / 10, 0)).cx, 1500);
}
