// The controls of the gradient editors: the stops model (which stop may go, which stays current, what each
// change tells its receivers), the tint field's text both ways, and the stop bar driven by the mouse.
#include "controls/GradientStopsModel.h"
#include "controls/GradientStopsWnd.h"
#include "controls/TintEditSpinCtrl.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/OUISpinButtonBuddy.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each stop gets its own red, 40 times its index, so a test can follow a stop by colour after its
// index changes. Positions run from 0 to 10000.
ColourIntPairs StopsAt(const std::vector<int>& positions)
{
    ColourIntPairs stops;
    for (size_t i = 0; i < positions.size(); ++i)
        stops.Add(OrvexGDI::CRGBColour(RGB(int(i) * 40, 0, 0)), positions[i]);
    return stops;
}

// Codes and sources grow together, so entries at the same index belong to one notification.
struct CodeRecorder : GradientNotificationReceiver {
    void Notify(int code, int source) override
    {
        codes.push_back(code);
        sources.push_back(source);
    }
    std::vector<int> codes;
    std::vector<int> sources;
};

// Follows Qt's rules for mouse events: a move names no button of its own, and held lists the
// buttons down after the event, so a release passes none. The event goes straight to the widget,
// even for a point outside it, as a grabbed mouse would deliver it.
void SendStopBarMouse(QWidget& widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(GradientStopsModel, OnlyAStopThatLeavesBothEndsCoveredMayGo)
{
    struct Case {
        std::vector<int> positions;
        int current;
        bool removable;
    };
    // What remains must still have a stop at 0 and one at 10000. With {0, 0, 10000} the second 0
    // takes over from the first, while {0, 5000, 10000} without its first stop would begin at
    // 5000.
    const Case kCases[] = {
        {{0, 10000}, 0, false},
        {{0, 10000}, 1, false},
        {{0, 5000, 10000}, 1, true},
        {{0, 5000, 10000}, 0, false},
        {{0, 0, 10000}, 0, true},
        {{0, 10000, 10000}, 2, true},
        {{0, 5000, 10000}, 2, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.current);
        ColourIntPairs stops = StopsAt(c.positions);
        GradientStopsModel model(stops);
        model.SelectStop(0, c.current);
        EXPECT_EQ(model.CanRemoveCurrentStop(), c.removable);
    }
}

TEST(GradientStopsModel, EachChangeTellsItsCodesInOrderWithItsSource)
{
    struct Case {
        const char* what;
        void (*change)(GradientStopsModel&);
        std::vector<int> codes;
    };
    // Code 4 comes last in each row that changes the gradient, and selecting alone does without
    // it. Codes 0 and 1 come where a stop is selected, added or removed.
    const Case kCases[] = {
        {"select", [](GradientStopsModel& m) { m.SelectStop(7, 2); }, {0, 1}},
        {"add", [](GradientStopsModel& m) { m.AddStopAt(7, 2500); }, {0, 1, 4}},
        {"move", [](GradientStopsModel& m) { m.MoveCurrentStop(7, 9000); }, {2, 3, 4}},
        {"remove", [](GradientStopsModel& m) { m.RemoveCurrentStop(7); }, {0, 1, 4}},
        {"colour", [](GradientStopsModel& m) { m.SetCurrentStopColour(7, OrvexGDI::CRGBColour(RGB(1, 2, 3))); }, {6, 4}},
        {"tint", [](GradientStopsModel& m) { m.SetCurrentStopTint(7, 30); }, {6, 4}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ColourIntPairs stops = StopsAt({0, 5000, 10000});
        GradientStopsModel model(stops);
        // Selected before the receivers are added, so the codes of this call are not recorded.
        model.SelectStop(0, 1);
        CodeRecorder first, second;
        model.AddReceiver(&first);
        model.AddReceiver(&second);
        c.change(model);
        EXPECT_EQ(first.codes, c.codes);
        EXPECT_EQ(second.codes, c.codes);
        // The caller's source, 7 in each row, comes with every code of the change, so a receiver
        // can recognise a change it made itself.
        EXPECT_EQ(first.sources, std::vector<int>(c.codes.size(), 7));
    }
}

TEST(GradientStopsModel, AMovedStopStaysCurrentAndARemovedOneLeavesItsNeighbourCurrent)
{
    ColourIntPairs stops = StopsAt({0, 3000, 6000, 10000});
    GradientStopsModel model(stops);
    model.SelectStop(0, 1);
    const COLORREF moved = model.GetStop(1).GetColour().GetRGB();
    // The stops stay sorted by position: from 3000 to 8000 the stop passes the one at 6000, so its
    // index goes from 1 to 2 and the current index must follow.
    model.MoveCurrentStop(0, 8000);
    EXPECT_EQ(model.GetCurrentStop(), 2);
    EXPECT_EQ(model.GetStop(2).GetColour().GetRGB(), moved);
    EXPECT_EQ(model.GetStop(2).GetPos(), 8000);
    EXPECT_EQ(model.GetStop(1).GetPos(), 6000);

    // Moved to 0, the stop makes the first one removable; removing the first makes the new first current.
    model.MoveCurrentStop(0, 0);
    // Two stops now share position 0, so either can go and the gradient still starts at 0.
    model.SelectStop(0, 0);
    ASSERT_TRUE(model.CanRemoveCurrentStop());
    model.RemoveCurrentStop(0);
    EXPECT_EQ(model.GetCurrentStop(), 0);
    EXPECT_EQ(model.GetStopCount(), 3);

    // A stop added between two takes the colour the gradient has there and becomes current.
    ColourIntPairs pair = StopsAt({0, 10000});
    // A colour with two unequal channels shows that each is blended by itself: half-way from black
    // to (200, 100, 0) is (100, 50, 0).
    pair.SetColour(1, OrvexGDI::CRGBColour(RGB(200, 100, 0)));
    GradientStopsModel blend(pair);
    blend.AddStopAt(0, 5000);
    EXPECT_EQ(blend.GetCurrentStop(), 1);
    EXPECT_EQ(blend.GetStop(1).GetColour().GetRGB(), RGB(100, 50, 0));
}

TEST(TintEditSpinCtrl, TintsShowAndReadBackAsTheFieldWritesThem)
{
    struct Shown {
        int tint;
        const char* text;
    };
    // The text shows 100 less the size of the tint, with the tint's sign: 20 gives +80% and -20
    // gives -80%. At either end the number is 0, so only the sign tells 100 from -100.
    const Shown kShown[] = {{0, "original"}, {20, "+80%"}, {100, "+0%"}, {-20, "-80%"}, {-100, "-0%"}};
    for (const Shown& s : kShown) {
        SCOPED_TRACE(s.tint);
        EXPECT_EQ(CTintEditSpinCtrl::TintToText(s.tint), QString::fromLatin1(s.text));
        EXPECT_EQ(CTintEditSpinCtrl::TextToTint(QString::fromLatin1(s.text)), s.tint);
    }
    struct Typed {
        const char* text;
        int tint;
    };
    // The percent sign, the plus and leading spaces may be missing or present: "  7" is 100 - 7 =
    // 93. Text that is no number, or a number above 100, reads as 0, no tint.
    const Typed kTyped[] = {{"+80%", 20}, {"-80", -20}, {"0", 100}, {"-0", -100}, {"abc", 0}, {"150", 0}, {"  7", 93}};
    for (const Typed& t : kTyped) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(CTintEditSpinCtrl::TextToTint(QString::fromLatin1(t.text)), t.tint);
    }
}

TEST(TintEditSpinCtrl, SpinningStopsAtTheEndsAndLeavingTheFieldCommits)
{
    QWidget page;
    auto* edit = new QLineEdit(&page);
    CTintEditSpinCtrl field;
    ASSERT_TRUE(field.Attach(edit));
    // The test attaches no spin button itself, so the field must have one after Attach.
    ASSERT_NE(field.GetSpin(), nullptr);
    std::vector<int> told;
    field.SetNotifyHandler([&told](int code) { told.push_back(code); });

    field.SetTint(100);
    field.OnSpin(OUISpinButtonBuddy::kLineUp);
    EXPECT_EQ(field.GetTint(), 100);
    field.SetTint(-100);
    field.OnSpin(OUISpinButtonBuddy::kLineDown);
    EXPECT_EQ(field.GetTint(), -100);
    field.SetTint(0);
    field.OnSpin(OUISpinButtonBuddy::kLineUp);
    // One step up from 0 makes the tint 1, which the field writes as 100 - 1.
    EXPECT_EQ(edit->text(), QStringLiteral("+99%"));
    EXPECT_EQ(told, (std::vector<int>{0x0F00, 0x0F00, 0x0F00}));

    told.clear();
    edit->setText(QStringLiteral("+80%"));
    // Called directly, so the test needs no shown window and no real focus. Only this step brings
    // 0x0F01; spinning up to here reported 0x0F00 alone.
    field.OnFocusLost();
    EXPECT_EQ(field.GetTint(), 20);
    EXPECT_EQ(told, (std::vector<int>{0x0F00, 0x0F01}));
}

TEST(GradientStopsWnd, AStopDraggedOffTheBarGoesAndComesBackWhereThePointerReturns)
{
    ColourIntPairs stops = StopsAt({0, 5000, 10000});
    GradientStopsModel model(stops);
    CGradientStopsWnd bar(model, false);
    bar.resize(213, 60);
    // Taken before the drag starts, while index 1 is still the middle stop.
    const QPoint middle = bar.MarkerRect(1).center();
    const COLORREF colour = model.GetStop(1).GetColour().GetRGB();

    SendStopBarMouse(bar, QEvent::MouseButtonPress, middle, Qt::LeftButton);
    ASSERT_TRUE(bar.IsDragging());
    SendStopBarMouse(bar, QEvent::MouseMove, QPoint(middle.x(), -40), Qt::LeftButton);
    // The stop leaves the model as soon as the pointer is off the bar, but the drag goes on and
    // keeps its colour for a return.
    EXPECT_EQ(model.GetStopCount(), 2);
    const QPoint back(bar.PositionToX(2500) + 6, middle.y());
    SendStopBarMouse(bar, QEvent::MouseMove, back, Qt::LeftButton);
    ASSERT_EQ(model.GetStopCount(), 3);
    EXPECT_EQ(model.GetStop(model.GetCurrentStop()).GetColour().GetRGB(), colour);
    // Compared with what the bar reads at this x, not with 2500, because the pointer was set a few
    // pixels further on.
    EXPECT_EQ(model.GetStop(model.GetCurrentStop()).GetPos(), bar.XToPosition(back.x()));
    SendStopBarMouse(bar, QEvent::MouseMove, QPoint(back.x(), -40), Qt::LeftButton);
    // Released off the bar, the stop stays away: this ends the drag, so no later move can bring it
    // back.
    SendStopBarMouse(bar, QEvent::MouseButtonRelease, QPoint(back.x(), -40), Qt::NoButton);
    EXPECT_EQ(model.GetStopCount(), 2);
    EXPECT_FALSE(bar.IsDragging());
}

TEST(GradientStopsWnd, ClicksPickAddAndSelectByWhereTheyLand)
{
    ColourIntPairs stops = StopsAt({0, 10000});
    // A strong red at the far end gives the stop added in the middle a colour clearly unlike stop
    // 0, so the last check cannot pass before the ramp is clicked.
    stops.SetColour(1, OrvexGDI::CRGBColour(RGB(200, 0, 0)));
    GradientStopsModel model(stops);
    CGradientStopsWnd bar(model, false);
    bar.resize(213, 60);
    EXPECT_EQ(bar.XToPosition(0), 0);
    // 500 lies beyond the bar's width of 213, so the position is held at the end of the gradient.
    EXPECT_EQ(bar.XToPosition(500), 10000);

    // A click on an end stop's marker only selects it; under the ramp between the stops a click adds one.
    const int stripY = bar.height() - 4;
    SendStopBarMouse(bar, QEvent::MouseButtonPress, QPoint(bar.width() - 3, stripY), Qt::LeftButton);
    SendStopBarMouse(bar, QEvent::MouseButtonRelease, QPoint(bar.width() - 3, stripY), Qt::NoButton);
    EXPECT_EQ(model.GetStopCount(), 2);
    // The same strip near the bottom as the click before; only the distance from a marker makes
    // this one add a stop.
    const QPoint adding(bar.PositionToX(5000) + 6, stripY);
    SendStopBarMouse(bar, QEvent::MouseButtonPress, adding, Qt::LeftButton);
    SendStopBarMouse(bar, QEvent::MouseButtonRelease, adding, Qt::NoButton);
    ASSERT_EQ(model.GetStopCount(), 3);
    EXPECT_EQ(model.GetCurrentStop(), 1);

    // A click on the ramp's left end gives the current stop the gradient's colour at 0.
    const QPoint rampLeft(bar.RampRect().left(), bar.RampRect().center().y());
    SendStopBarMouse(bar, QEvent::MouseButtonPress, rampLeft, Qt::LeftButton);
    EXPECT_EQ(model.GetStop(model.GetCurrentStop()).GetColour().GetRGB(), model.GetStop(0).GetColour().GetRGB());
}
