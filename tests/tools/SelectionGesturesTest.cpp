// Click, marquee, lasso and Tab selection through the view's input: each gesture starts from a known selection
// and must leave exactly the expected one, without an undo step.
#include "ToolTestSupport.h"

#include "platform/ui/Wnd.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using tooltest::ToolView;

// Three squares in a row, an inch apart, and a stack of three on top of each other further down.
struct SelectionScene {
    // The order of creation matters. Tab and Shift-Tab go by the layer's order, in which "a" is
    // first and "top" last, and of the three squares at the same spot the one added last lies
    // uppermost.
    explicit SelectionScene(ToolView& t)
    {
        a = t.AddSquare(QStringLiteral("a"), 72000, 72000);
        b = t.AddSquare(QStringLiteral("b"), 216000, 72000);
        c = t.AddSquare(QStringLiteral("c"), 360000, 72000);
        bottom = t.AddSquare(QStringLiteral("bottom"), 72000, 288000);
        middle = t.AddSquare(QStringLiteral("middle"), 72000, 288000);
        top = t.AddSquare(QStringLiteral("top"), 72000, 288000);
    }
    CPtr<CBaseDo> a, b, c, bottom, middle, top;
};

// The starting selection is a function because the objects do not exist until a scene is built for
// the case. The names in after are compared as an ordered list, so {"a", "b"} is not the same as
// {"b", "a"}.
struct GestureCase {
    const char* name;
    std::function<std::vector<CPtr<CBaseDo>>(const SelectionScene&)> before;
    std::function<void(ToolView&)> gesture;
    QStringList after;
};

// Client points of the scene: the centres of the squares and a spot of empty canvas.
CPoint centreOf(const ToolView& t, int left, int top) { return t.At(left + 36000, top + 36000); }

} // namespace

TEST(SelectionGestures, EachGestureLeavesTheExpectedSelection)
{
    // The coordinates decide what is inside. The squares are 72000 wide, so a spans 72000 to
    // 144000 and b spans 216000 to 288000. A marquee from 36000 to 252000 holds a but cuts b,
    // which separates "wholly inside" from "touched". The Shift marquee reaches 324000 and holds
    // both: a was selected and drops out, b comes in.
    const GestureCase cases[] = {
        {"click selects the object under the mouse", [](const SelectionScene&) { return std::vector<CPtr<CBaseDo>>{}; },
         [](ToolView& t) { t.Click(centreOf(t, 216000, 72000)); }, {"b"}},
        {"click on empty canvas deselects", [](const SelectionScene& s) { return std::vector{s.a}; },
         [](ToolView& t) { t.Click(t.At(600000, 500000)); }, {}},
        {"shift-click on empty canvas keeps the selection", [](const SelectionScene& s) { return std::vector{s.a}; },
         [](ToolView& t) { t.Click(t.At(600000, 500000), MK_SHIFT); }, {"a"}},
        {"shift-click adds", [](const SelectionScene& s) { return std::vector{s.a}; },
         [](ToolView& t) { t.Click(centreOf(t, 216000, 72000), MK_SHIFT); }, {"a", "b"}},
        {"shift-click on a selected object removes it", [](const SelectionScene& s) { return std::vector{s.a, s.b}; },
         [](ToolView& t) { t.Click(centreOf(t, 216000, 72000), MK_SHIFT); }, {"a"}},
        {"marquee takes what lies wholly inside", [](const SelectionScene&) { return std::vector<CPtr<CBaseDo>>{}; },
         [](ToolView& t) { t.Drag(t.At(36000, 36000), t.At(252000, 180000)); }, {"a"}},
        {"marquee over nothing deselects", [](const SelectionScene& s) { return std::vector{s.a}; },
         [](ToolView& t) { t.Drag(t.At(500000, 400000), t.At(700000, 560000)); }, {}},
        {"ctrl marquee also takes what it touches", [](const SelectionScene&) { return std::vector<CPtr<CBaseDo>>{}; },
         [](ToolView& t) { t.Drag(t.At(36000, 36000), t.At(252000, 180000), MK_CONTROL); }, {"a", "b"}},
        {"ctrl and alt marquee takes only what lies inside",
         [](const SelectionScene&) { return std::vector<CPtr<CBaseDo>>{}; },
         [](ToolView& t) { t.Drag(t.At(36000, 36000), t.At(252000, 180000), MK_CONTROL, true); }, {"a"}},
        {"shift marquee toggles each object it takes", [](const SelectionScene& s) { return std::vector{s.a}; },
         [](ToolView& t) { t.Drag(t.At(36000, 36000), t.At(324000, 180000), MK_SHIFT); }, {"b"}},
        {"alt-click walks down from the top of a stack", [](const SelectionScene& s) { return std::vector{s.top}; },
         [](ToolView& t) { t.Click(centreOf(t, 72000, 288000), 0, true); }, {"middle"}},
        {"alt-click walks from the middle to the bottom", [](const SelectionScene& s) { return std::vector{s.middle}; },
         [](ToolView& t) { t.Click(centreOf(t, 72000, 288000), 0, true); }, {"bottom"}},
        {"alt-click on the bottom wraps round to the top", [](const SelectionScene& s) { return std::vector{s.bottom}; },
         [](ToolView& t) { t.Click(centreOf(t, 72000, 288000), 0, true); }, {"top"}},
        {"alt-click with two selected picks the topmost", [](const SelectionScene& s) { return std::vector{s.a, s.bottom}; },
         [](ToolView& t) { t.Click(centreOf(t, 72000, 288000), 0, true); }, {"top"}},
        {"lasso takes what lies inside it",
         [](const SelectionScene&) { return std::vector<CPtr<CBaseDo>>{}; },
         [](ToolView& t) {
             // Round a, cutting through b.
             t.Trace({t.At(36000, 36000), t.At(252000, 36000), t.At(252000, 180000), t.At(36000, 180000),
                      t.At(36000, 40000)},
                     0, true, 0);
         },
         {"a"}},
        {"ctrl lasso also takes what it crosses",
         [](const SelectionScene&) { return std::vector<CPtr<CBaseDo>>{}; },
         [](ToolView& t) {
             // The same outline as the plain lasso, so only the Ctrl key can account for b being
             // taken. Its right side at 252000 runs through b, and its last point stops just short
             // of the first.
             t.Trace({t.At(36000, 36000), t.At(252000, 36000), t.At(252000, 180000), t.At(36000, 180000),
                      t.At(36000, 40000)},
                     0, true, MK_CONTROL);
         },
         {"a", "b"}},
        {"a lasso of fewer than three points is a click",
         [](const SelectionScene&) { return std::vector<CPtr<CBaseDo>>{}; },
         [](ToolView& t) { t.Trace({centreOf(t, 360000, 72000), ToolView::Offset(centreOf(t, 360000, 72000), 1, 0)}, 0, true, 0); },
         {"c"}},
        {"tab with nothing selected takes the layer's first object",
         [](const SelectionScene&) { return std::vector<CPtr<CBaseDo>>{}; }, [](ToolView& t) { t.Key(VK_TAB); }, {"a"}},
        {"tab moves to the next object", [](const SelectionScene& s) { return std::vector{s.a}; },
         [](ToolView& t) { t.Key(VK_TAB); }, {"b"}},
        {"shift-tab with nothing selected takes the layer's last object",
         [](const SelectionScene&) { return std::vector<CPtr<CBaseDo>>{}; },
         [](ToolView& t) {
             // Key is given only the key code, so Shift is held down around it.
             t.Hold(MK_SHIFT);
             t.Key(VK_TAB);
             // Let go again so that the held key does not outlast the gesture.
             t.Hold(0);
         },
         {"top"}},
        {"shift-tab moves to the previous object", [](const SelectionScene& s) { return std::vector{s.b}; },
         [](ToolView& t) {
             t.Hold(MK_SHIFT);
             t.Key(VK_TAB);
             t.Hold(0);
         },
         {"a"}},
    };
    for (const GestureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own view and scene, so neither a selection nor a half-finished
        // gesture can reach the next one.
        ToolView t;
        const SelectionScene scene(t);
        t.Select(c.before(scene));
        c.gesture(t);
        EXPECT_EQ(t.Selected(), c.after);
        // Every gesture must have finished by now; a drag still running would mean that the tool
        // missed its end.
        EXPECT_FALSE(t.tool->IsDragging());
        // The count is absolute, so neither building the scene nor selecting may record a step.
        EXPECT_EQ(t.UndoSteps(), 0);
    }
}

TEST(SelectionGestures, AMarqueeSmallerThanFourPixelsIsAClickAtItsEnd)
{
    ToolView t;
    t.AddSquare(QStringLiteral("a"), 72000, 72000);
    // The press lies beyond the 6-pixel reach of the square, the release within it: a click there takes the
    // square, a 3-pixel marquee could not.
    const CPoint edge = t.At(72000, 108000);
    // Pressed 8 pixels left of the square's left edge and released 5 pixels left of it, which
    // makes a 3-pixel movement. Only the release point is within reach, so taking the square also
    // proves that the click counts at the end and not at the press.
    t.Drag(ToolView::Offset(edge, -8, 0), ToolView::Offset(edge, -5, 0));
    EXPECT_EQ(t.Selected(), QStringList{QStringLiteral("a")});

    // Four pixels and more is a marquee: nothing lies inside it.
    t.Select({});
    // This drag covers 7 by 7 pixels and is again released 5 pixels from the edge. A click there
    // would take the square, so an empty selection shows that it was treated as a marquee.
    t.Drag(ToolView::Offset(edge, -12, -2), ToolView::Offset(edge, -5, 5));
    EXPECT_TRUE(t.Selected().isEmpty());
}

TEST(SelectionGestures, EscapeDuringAMarqueeEndsItAndKeepsTheSelection)
{
    ToolView t;
    const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 72000, 72000);
    t.AddSquare(QStringLiteral("b"), 216000, 72000);
    t.Select({a});
    // A Shift marquee over b would add it; Escape ends it before it selects anything.
    const CPoint from = t.At(200000, 36000);
    // The held state and the flags passed with the mouse messages must agree, so Shift is given in
    // both ways until the release.
    t.Hold(MK_SHIFT);
    t.Move(from, MK_SHIFT);
    t.Down(from, MK_SHIFT);
    // The rectangle from (200000, 36000) to (400000, 200000) encloses b whole and leaves out a,
    // which ends at 144000. If the marquee were completed, the selection would become a and b.
    t.Move(t.At(400000, 200000), MK_SHIFT | MK_LBUTTON);
    ASSERT_TRUE(t.tool->IsDragging());
    EXPECT_EQ(t.tool->GetHitMode(), HitMode::Marquee);
    t.Escape();
    EXPECT_FALSE(t.tool->IsDragging());
    EXPECT_EQ(t.tool->GetHitMode(), HitMode::None);
    // The mouse must be free again as soon as Escape ends the marquee, not only when the button
    // comes up.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // The late release must find no marquee to finish, or it would select b after all.
    t.Up(t.At(400000, 200000), MK_SHIFT);
    t.Hold(0);
    EXPECT_EQ(t.Selected(), QStringList{QStringLiteral("a")});
    EXPECT_EQ(t.UndoSteps(), 0);
}

TEST(SelectionGestures, EscapeWithoutADragDeselectsThenReturnsToTheRememberedTool)
{
    ToolView t;
    const CPtr<CBaseDo> a = t.AddSquare(QStringLiteral("a"), 72000, 72000);
    t.Select({a});
    t.Escape();
    EXPECT_TRUE(t.Selected().isEmpty());
    // The first Escape is used up by deselecting, so no command may be sent yet.
    EXPECT_TRUE(t.commands->commands.empty());
    t.Escape();
    // With nothing left to deselect, the second Escape sends the command. Comparing the whole list
    // also proves that it was sent exactly once.
    EXPECT_EQ(t.commands->commands, std::vector<int>{32876});
}

