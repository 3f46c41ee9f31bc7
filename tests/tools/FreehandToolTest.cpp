// The pencil on an offscreen view: strokes fitted with the smoothness, closed where they end at their start,
// straight where Shift is held, continuing or set into the selected curve, fitted again when the smoothness
// changes (in place of their own undo step, and never after another edit), and the pen's pressure along them.
#include "SelectToolFixture.h"

#include "platform/gdi/LineStyle.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/ui/KeyState.h"
#include "platform/uicore/CmdUI.h"
#include "document/ObjectDefaults.h"
#include "document/Preferences.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "tools/FreehandFit.h"
#include "tools/PaintbrushMt.h"
#include "tools/PencilMt.h"
#include "view/PressureResponse.h"
#include "view/SnappingManager.h"
#include "view/ui/TabletHandler.h"

#include <QPointingDevice>
#include <QTabletEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace selecttool_test {

namespace {

// Drives the pencil through synthetic mouse events and reads results back from the document.
// Strokes go to whichever tool is current, so after Use switches to the brush the same helpers
// draw with the brush, while tool still points at the pencil.
struct PencilView : ToolView {
    PencilView()
    {
        // With snapping on, a stroke's ends could be pulled away from the pixels sent, and the
        // tests compare them to within 2 pixels.
        view->GetSnappingManager()->SetOn(false);
        // The cast gives null when the current tool is not a pencil, which is why the smoothness
        // is set under a check and tests can assert on tool.
        tool = dynamic_cast<CPencilMt*>(Use("CPencilMt"));
        if (tool)
            tool->SetSmoothnessPreference(25);
    }
    // The key state is static and outlives the view. A test that fails and returns between
    // pressing and releasing Shift would otherwise leave it down for the tests that follow.
    ~PencilView() { KeyState::Reset(); }
    // Goes by the selection, not by the layer's contents: it gives null when nothing or more than
    // one object is selected, and still works with several objects in the document. It therefore
    // finds a new stroke only while the tool selects what it creates.
    CPtr<CPolyCurveDo> Only() const
    {
        const CSelection* selection = doc.GetSelection();
        return selection->GetCount() == 1 ? selection->GetObjects().front().Cast<CPolyCurveDo>() : nullptr;
    }
    // Returns the first curve by value, so a caller can keep it and compare it with the object's
    // curve after a later edit.
    O2DCurve CurveOf(const CPtr<CPolyCurveDo>& object) const { return object->GetPolyCurve()->GetAt(0); }
    // Index 0 is the newest undo step. An empty stack gives an empty string, so a comparison with
    // a step name fails cleanly instead of dereferencing null.
    QString LastStep() const
    {
        const OCCmd* last = doc.GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    }
    // Presses at the first point, moves through the others and releases at the last.
    void Stroke(const std::vector<QPoint>& path, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        // The path must hold at least one point, since front and back are taken unchecked. The
        // modifiers travel with the events only; a test that needs Shift held must also set
        // KeyState itself.
        Mouse(QEvent::MouseMove, path.front(), keys);
        dragging = true;
        Mouse(QEvent::MouseButtonPress, path.front(), keys);
        for (size_t i = 1; i < path.size(); ++i)
            Mouse(QEvent::MouseMove, path[i], keys);
        Mouse(QEvent::MouseButtonRelease, path.back(), keys);
        dragging = false;
    }

    CPencilMt* tool = nullptr;
};

// A wave from (x, y) to the right over length pixels, one point every step pixels.
std::vector<QPoint> Wave(int x, int y, int length, int amplitude, int step = 3)
{
    // One period is 2 * pi * 15, about 94 pixels. Wave(150, 250, 300, 40) gives 101 points ending
    // at (450, 287), as 40 * sin(20) rounds to 37. An amplitude of 0 gives a straight line, and
    // step must be positive for the loop to end.
    std::vector<QPoint> path;
    for (int i = 0; i <= length; i += step)
        path.emplace_back(x + i, y + int(std::lround(amplitude * std::sin(i / 15.0))));
    return path;
}

// A circle of points about the centre, back to where it began.
std::vector<QPoint> Circle(const QPoint& centre, int radius)
{
    std::vector<QPoint> path;
    // 37 points, 10 degrees apart. Rounding makes the point at 360 degrees equal to the one at 0,
    // for example (380, 300) both times for centre (300, 300) and radius 80, so the stroke ends
    // exactly where it began.
    for (int a = 0; a <= 360; a += 10)
        path.emplace_back(centre + QPoint(int(std::lround(radius * std::cos(a * M_PI / 180))),
                                          int(std::lround(radius * std::sin(a * M_PI / 180)))));
    return path;
}

} // namespace

TEST(FreehandFit, SmoothnessSetsTheFittingTolerance)
{
    struct Case {
        int smoothness;
        int error;
        double pixels;
    };
    // The rows lie on two straight lines: 90 units of error per step up to 25, then 470 per step.
    // For 60 that is 2250 + 35 * 470 = 18700. The pixel value is the error divided by 750, so
    // 18700 gives 24.9333.
    const Case cases[] = {{0, 0, 0.0}, {10, 900, 1.2}, {25, 2250, 3.0}, {60, 18700, 24.9333}, {100, 37500, 50.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smoothness);
        EXPECT_EQ(SmoothnessToFitError(c.smoothness), c.error);
        EXPECT_NEAR(SmoothnessToPixels(c.smoothness), c.pixels, 1e-3);
    }
}

TEST(FreehandFit, AStrokeJoinsEitherEndOfACurve)
{
    O2DCurve target;
    target.StartCurve(CPoint(0, 0));
    target.AddLine(CPoint(1000, 0));
    target.EndCurve();
    O2DCurve fromEnd;
    fromEnd.StartCurve(CPoint(1000, 0));
    fromEnd.AddLine(CPoint(1000, 500));
    fromEnd.EndCurve();
    // Each join changes its first argument in place, so both halves of the test work on a copy and
    // target stays as the common start.
    O2DCurve atEnd = target;
    JoinAtCurveEnd(atEnd, fromEnd);
    // Two curves of two points give three, not four: the shared point (1000, 0) is kept once.
    ASSERT_EQ(atEnd.GetPointCount(), 3);
    EXPECT_EQ(atEnd.GetLastPoint(), CPoint(1000, 500));
    EXPECT_FALSE(atEnd.IsClosed());

    O2DCurve fromStart;
    fromStart.StartCurve(CPoint(0, 0));
    fromStart.AddLine(CPoint(-300, 200));
    fromStart.EndCurve();
    O2DCurve atStart = target;
    // The stroke was drawn away from the curve's start, so it has to be turned round before it can
    // lead into the curve. The result runs (-300, 200), (0, 0), (1000, 0), and the target keeps
    // its direction and its last point.
    JoinAtCurveStart(atStart, fromStart);
    ASSERT_EQ(atStart.GetPointCount(), 3);
    EXPECT_EQ(atStart.GetFirstPoint(), CPoint(-300, 200));
    EXPECT_EQ(atStart.GetPoint(1), CPoint(0, 0));
    EXPECT_EQ(atStart.GetLastPoint(), CPoint(1000, 0));
}

TEST(FreehandFit, PressureFollowsTheStrokeAndLongStrokesLeaveOutTheirEnds)
{
    // Lays count samples evenly along the x axis from 0 to length, with the pressure computed from
    // the distance travelled.
    const auto line = [](double length, int count, auto pressureAt) {
        std::vector<StrokePressure> samples;
        for (int i = 0; i < count; ++i) {
            const double d = length * i / (count - 1);
            samples.push_back({O2DDblPoint(d, 0.0), pressureAt(d)});
        }
        return samples;
    };
    // A short stroke pressing harder along its length.
    O2DDblCurve rising;
    // 41 samples, 100 units apart. Dividing by the scale of 1024 turns the raw pressure into 0 to
    // 1. The whole stroke is shorter than the 5000 units left out at each end of a long one, so
    // its first and last samples must still count.
    ASSERT_TRUE(BuildPressureCurve(line(4000, 41, [](double d) { return int(d / 4000 * 1024); }), 1024, rising));
    EXPECT_NEAR(rising.GetPoint(0).y, 0.0, 0.05);
    EXPECT_NEAR(rising.GetPoint(rising.GetPointCount() - 1).y, 1.0, 0.05);

    // A long one whose pen landed and lifted with no pressure: the first and last 5000 units do not count.
    O2DDblCurve trimmed;
    // 301 samples, 100 units apart, with 512 of 1024, or 0.5, between 5000 and 25000. If the zero
    // pressure at either end were taken in, some point would fall below the 0.48 that the loop
    // allows.
    ASSERT_TRUE(BuildPressureCurve(
        line(30000, 301, [](double d) { return d < 5000 || d > 25000 ? 0 : 512; }), 1024, trimmed));
    for (int i = 0; i < trimmed.GetPointCount(); ++i)
        EXPECT_NEAR(trimmed.GetPoint(i).y, 0.5, 0.02) << i;

    // Nothing from one sample or without a pressure scale.
    O2DDblCurve none;
    EXPECT_FALSE(BuildPressureCurve(line(1000, 1, [](double) { return 512; }), 1024, none));
    EXPECT_FALSE(BuildPressureCurve(line(1000, 5, [](double) { return 512; }), 0, none));
}

TEST(FreehandTool, AStrokeBecomesOneFittedCurveAndAClickNothing)
{
    PencilView t;
    ASSERT_NE(t.tool, nullptr);
    // A press and release on one spot, then a jitter of at most 2 pixels along an axis: both count
    // as clicks, and neither may leave an object or an undo step behind.
    t.Stroke({QPoint(200, 200), QPoint(200, 200)});
    t.Stroke({QPoint(200, 200), QPoint(201, 202), QPoint(202, 201)});
    EXPECT_EQ(t.ObjectCount(), 0);
    EXPECT_EQ(t.Steps(), 0);

    const std::vector<QPoint> wave = Wave(150, 250, 300, 40);
    t.Stroke(wave);
    ASSERT_EQ(t.ObjectCount(), 1);
    EXPECT_EQ(t.Steps(), 1);
    EXPECT_EQ(t.LastStep(), QStringLiteral("Create Line"));
    const auto line = t.Only();
    ASSERT_TRUE(line);
    const O2DCurve curve = t.CurveOf(line);
    EXPECT_FALSE(curve.IsClosed());
    // The wave has 101 samples, so the fitted curve must have fewer than 50 nodes.
    EXPECT_LT(curve.GetOnCurveCount(), int(wave.size()) / 2) << "fitted, not a node per sample";
    const QPoint first = t.Client(curve.GetFirstPoint());
    const QPoint last = t.Client(curve.GetLastPoint());
    EXPECT_LE((first - wave.front()).manhattanLength(), 2);
    EXPECT_LE((last - wave.back()).manhattanLength(), 2);
    // The new line at once becomes the curve that the next stroke can continue, which the tests on
    // appending and closing build on.
    EXPECT_EQ(t.tool->GetExtendTarget(), line);
    EXPECT_EQ(t.tool->GetLastPressureCurve(), nullptr) << "the mouse has no pressure";
}

TEST(FreehandTool, AStrokeEndingAtItsStartIsClosed)
{
    PencilView t;
    t.Stroke(Circle(QPoint(300, 300), 80));
    const auto shape = t.Only();
    ASSERT_TRUE(shape);
    EXPECT_TRUE(t.CurveOf(shape).IsClosed());
}

TEST(FreehandTool, ShiftDrawsAStraightStretchToWhereItIsReleased)
{
    PencilView t;
    // The stroke is sent event by event here because Shift goes down in the middle of it, which
    // Stroke cannot do.
    std::vector<QPoint> path = Wave(150, 250, 150, 30);
    const QPoint corner = path.back();
    t.Mouse(QEvent::MouseMove, path.front());
    t.dragging = true;
    t.Mouse(QEvent::MouseButtonPress, path.front());
    for (size_t i = 1; i < path.size(); ++i)
        t.Mouse(QEvent::MouseMove, path[i]);
    // While Shift is held an excursion far below leaves nothing in the stroke.
    KeyState::SetDown(VK_SHIFT, true);
    // Shift is given both in KeyState and in the event's modifiers, so the tool sees the same
    // thing whichever of the two it reads.
    t.Mouse(QEvent::MouseMove, corner + QPoint(40, 200), Qt::ShiftModifier);
    const QPoint end = corner + QPoint(200, 0);
    t.Mouse(QEvent::MouseMove, end, Qt::ShiftModifier);
    t.Mouse(QEvent::MouseButtonRelease, end, Qt::ShiftModifier);
    t.dragging = false;
    KeyState::SetDown(VK_SHIFT, false);
    const auto line = t.Only();
    ASSERT_TRUE(line);
    const O2DCurve curve = t.CurveOf(line);
    EXPECT_LE((t.Client(curve.GetLastPoint()) - end).manhattanLength(), 2);
    const CRect box = curve.GetBBox();
    // The wave reaches at most y = 280 and corner is at y = 234, so the limit is 294, while the
    // excursion went to 434. Taking the larger of the two mapped edges makes the check independent
    // of which way paper y runs on the screen.
    EXPECT_LT(std::max(t.Client(CPoint(box.left, box.bottom)).y(), t.Client(CPoint(box.left, box.top)).y()), corner.y() + 60) << "the excursion was drawn";
    // The last stretch is one straight segment.
    const int before = curve.GetPrevOnCurvePoint(curve.GetPointCount() - 1);
    // A curved segment would have control points between its two nodes. The previous node sitting
    // directly before the last point shows that there are none.
    EXPECT_EQ(before, curve.GetPointCount() - 2);
}

TEST(FreehandTool, EachOverlayPassMovesTheNewSamplesIntoTheStrokeButShiftKeepsOnlyTheLatestWaiting)
{
    PencilView t;
    ASSERT_TRUE(t.tool);
    const QPoint start(150, 250);
    // AddSample takes paper coordinates, whereas the mouse helper takes client pixels.
    auto tile = [&t](const QPoint& p) { return t.view->ClientToPaper(CPoint(p.x(), p.y())); };
    t.Mouse(QEvent::MouseMove, start);
    t.dragging = true;
    t.Mouse(QEvent::MouseButtonPress, start);
    // Moves what the press captured into the stroke first, so that the counts below can be given
    // relative to atStart.
    t.tool->StepSampleQueues();
    const size_t atStart = t.tool->GetStrokeSampleCount();
    ASSERT_GE(atStart, 1u);
    t.tool->AddSample(tile(start + QPoint(10, 0)));
    t.tool->AddSample(tile(start + QPoint(20, 0)));
    EXPECT_EQ(t.tool->GetNewSampleCount(), 2u);
    EXPECT_EQ(t.tool->GetStrokeSampleCount(), atStart) << "samples wait for the overlay's pass";
    t.tool->StepSampleQueues();
    EXPECT_EQ(t.tool->GetNewSampleCount(), 0u);
    EXPECT_EQ(t.tool->GetStrokeSampleCount(), atStart + 2);
    EXPECT_EQ(t.tool->GetSamplesToDrawCount(), 3u) << "the last sample drawn, then the new ones";
    t.tool->StepSampleQueues();
    // With nothing new to move, only the last drawn sample remains, as the point from which the
    // next piece of the stroke is drawn.
    EXPECT_EQ(t.tool->GetSamplesToDrawCount(), 1u);

    KeyState::SetDown(VK_SHIFT, true);
    for (const int dx : {60, 90, 120})
        t.Mouse(QEvent::MouseMove, start + QPoint(dx, 40), Qt::ShiftModifier);
    // Three moves arrived under Shift, at 60, 90 and 120. Each replaced the one before, and the
    // pass leaves the survivor waiting because the end of the straight stretch is not settled yet.
    t.tool->StepSampleQueues();
    EXPECT_EQ(t.tool->GetStrokeSampleCount(), atStart + 2) << "nothing joins the stroke while Shift is held";
    EXPECT_EQ(t.tool->GetNewSampleCount(), 1u) << "only the latest capture waits";
    KeyState::SetDown(VK_SHIFT, false);
    t.Mouse(QEvent::MouseMove, start + QPoint(130, 40));
    t.tool->StepSampleQueues();
    // Letting go of Shift settles it: the waiting point at 120 joins as the end of the stretch,
    // followed by the new one at 130, hence two more samples.
    EXPECT_EQ(t.tool->GetStrokeSampleCount(), atStart + 4) << "the straight stretch's end, then the new sample";
    EXPECT_EQ(t.tool->GetNewSampleCount(), 0u);
    t.Mouse(QEvent::MouseButtonRelease, start + QPoint(130, 40));
    t.dragging = false;
    ASSERT_TRUE(t.Only());
}

TEST(FreehandTool, StrokesFromTheEndsOfTheSelectedCurveContinueItAndClose)
{
    PencilView t;
    // Amplitude 0 gives a level line of 150 pixels. It stays selected after it is drawn, and that
    // makes it the curve the next strokes extend.
    t.Stroke(Wave(150, 250, 150, 0));
    const auto line = t.Only();
    ASSERT_TRUE(line);
    const int nodes = t.CurveOf(line).GetOnCurveCount();
    // From the last node down.
    const QPoint end = t.Client(t.CurveOf(line).GetLastPoint());
    std::vector<QPoint> down;
    for (int i = 0; i <= 120; i += 4)
        down.push_back(end + QPoint(0, i));
    t.Stroke(down);
    // The stroke is added to the existing object, so line stays valid and CurveOf(line) shows the
    // longer curve.
    EXPECT_EQ(t.ObjectCount(), 1);
    EXPECT_EQ(t.LastStep(), QStringLiteral("Append Line"));
    EXPECT_GT(t.CurveOf(line).GetOnCurveCount(), nodes);
    EXPECT_LE((t.Client(t.CurveOf(line).GetLastPoint()) - down.back()).manhattanLength(), 2);
    // From the first node round to the last: the curve closes.
    const QPoint start = t.Client(t.CurveOf(line).GetFirstPoint());
    const QPoint finish = t.Client(t.CurveOf(line).GetLastPoint());
    std::vector<QPoint> across;
    // Runs from the first node to the last with a sideways bulge of up to 60 pixels. Both ends
    // meet ends of the curve, so the stroke must close it and not just lengthen it.
    for (int i = 0; i <= 20; ++i) {
        const double f = i / 20.0;
        across.push_back(QPoint(int(start.x() + (finish.x() - start.x()) * f),
                                int(start.y() + (finish.y() - start.y()) * f + 60 * std::sin(f * M_PI))));
    }
    t.Stroke(across);
    EXPECT_EQ(t.ObjectCount(), 1);
    EXPECT_TRUE(t.CurveOf(line).IsClosed());
    // Create, append and close are one step each, so the single undo below takes back only the
    // closing.
    EXPECT_EQ(t.Steps(), 3);
    t.doc.GetCmdStack()->Undo();
    EXPECT_FALSE(t.CurveOf(line).IsClosed());
}

TEST(FreehandTool, AStrokeWithBothEndsOnTheSelectedCurveIsSetIntoIt)
{
    PencilView t;
    O2DCurve straight;
    straight.StartCurve(CPoint(72000, 216000));
    straight.AddLine(CPoint(432000, 216000));
    straight.EndCurve();
    auto object = MakePtr<CPolyCurveDo>(straight);
    t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(object));
    t.Selection().AddObjectOnSpread(CPtr<CBaseDo>(object), 0);
    // The line was put into the layer and selected directly, not drawn, so the tool is told to
    // look at the selection again before the stroke begins.
    t.tool->UpdateExtendTarget();
    // Both points lie inside the line, away from its ends at 72000 and 432000. A stroke touching
    // an end would be a case of continuing the curve instead.
    const QPoint a = t.Client(CPoint(144000, 216000));
    const QPoint b = t.Client(CPoint(360000, 216000));
    std::vector<QPoint> bump;
    for (int i = 0; i <= 30; ++i) {
        const double f = i / 30.0;
        bump.push_back(QPoint(int(a.x() + (b.x() - a.x()) * f), int(a.y() - 80 * std::sin(f * M_PI))));
    }
    t.Stroke(bump);
    EXPECT_EQ(t.ObjectCount(), 1);
    EXPECT_EQ(t.LastStep(), QStringLiteral("Insert Line"));
    const O2DCurve curve = object->GetPolyCurve()->GetAt(0);
    // Only the part between the two touching points is replaced; the ends of the line must not
    // move.
    EXPECT_EQ(curve.GetFirstPoint(), CPoint(72000, 216000));
    EXPECT_EQ(curve.GetLastPoint(), CPoint(432000, 216000));
    EXPECT_LT(curve.GetBBox().top, 216000 - 20000) << "the bump is in the line";
}

TEST(FreehandTool, ANewSmoothnessFitsTheLastStrokeAgainInItsOwnStep)
{
    PencilView t;
    // Smoothness 0 means a fitting error of 0, so the first fit follows the samples closely and
    // has many nodes to lose.
    t.tool->SetSmoothnessPreference(0);
    t.Stroke(Wave(150, 250, 300, 40, 2));
    ASSERT_EQ(t.Steps(), 1);
    const auto fine = t.Only();
    ASSERT_TRUE(fine);
    const int fineNodes = t.CurveOf(fine).GetOnCurveCount();

    // Smoothness 100 allows a deviation of 50 pixels, more than the wave's amplitude of 40, so the
    // new fit needs clearly fewer nodes.
    t.tool->SetSmoothness(100);
    EXPECT_EQ(t.Steps(), 1) << "no step of its own";
    EXPECT_EQ(t.ObjectCount(), 1);
    // The object is fetched again because fitting anew may put another object in place of the
    // first.
    const auto coarse = t.Only();
    ASSERT_TRUE(coarse);
    EXPECT_LT(t.CurveOf(coarse).GetOnCurveCount(), fineNodes);
    EXPECT_EQ(t.tool->GetSmoothness(), 100);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.ObjectCount(), 0) << "one undo takes the whole stroke back";
}

TEST(FreehandTool, NoFittingAgainAfterAnotherEdit)
{
    PencilView t;
    t.tool->SetSmoothnessPreference(0);
    t.Stroke(Wave(150, 250, 300, 40, 2));
    const auto line = t.Only();
    ASSERT_TRUE(line);
    const O2DCurve drawn = t.CurveOf(line);
    t.AddBox(CRect(36000, 36000, 72000, 72000), false);
    // Tells the command stack that the document changed without a command. From then on the last
    // stroke's step is no longer the latest edit, and fitting it again in place would reach back
    // past the newer one.
    t.doc.GetCmdStack()->OnExternalEdit();
    t.tool->SetSmoothness(100);
    EXPECT_EQ(t.CurveOf(line), drawn);
    EXPECT_FALSE(t.tool->CanRefitLastStroke());
    // Undone strokes are not fitted again either.
    t.Stroke(Wave(150, 400, 200, 30, 2));
    t.doc.GetCmdStack()->Undo();
    // Counted after the undo: a refit now would bring the undone stroke back or add a step, and
    // either would change this number.
    const int steps = t.Steps();
    t.tool->SetSmoothness(50);
    EXPECT_EQ(t.Steps(), steps);
}

TEST(FreehandTool, TabletPressureIsFittedAlongTheStroke)
{
    // Declared before the view, so it is destroyed after it and stays available for as long as the
    // view exists.
    TabletHandler tablet;
    tablet.AttachTablet();
    PencilView t;
    const QPointingDevice pen(QStringLiteral("test pen"), 7003, QInputDevice::DeviceType::Stylus,
                              QPointingDevice::PointerType::Pen,
                              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    const std::vector<QPoint> path = Wave(150, 250, 240, 20);
    const auto send = [&](QEvent::Type type, const QPoint& at, double pressure) {
        const QPointF global = t.Viewport()->mapToGlobal(QPointF(at));
        QTabletEvent event(type, &pen, QPointF(at), global, pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                           Qt::LeftButton, type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
        QApplication::sendEvent(t.Viewport(), &event);
    };
    t.Mouse(QEvent::MouseMove, path.front());
    send(QEvent::TabletPress, path.front(), 0.1);
    t.dragging = true;
    t.Mouse(QEvent::MouseButtonPress, path.front());
    for (size_t i = 1; i < path.size(); ++i) {
        // The pressure rises evenly from 0.1 at the first point to 0.9 at the last. Each position
        // is sent as a tablet event and then as a mouse event: the first brings the pressure, the
        // second moves the tool.
        send(QEvent::TabletMove, path[i], 0.1 + 0.8 * double(i) / double(path.size() - 1));
        t.Mouse(QEvent::MouseMove, path[i]);
    }
    send(QEvent::TabletRelease, path.back(), 0.0);
    t.Mouse(QEvent::MouseButtonRelease, path.back());
    t.dragging = false;
    ASSERT_EQ(t.ObjectCount(), 1);
    const O2DDblCurve* pressure = t.tool->GetLastPressureCurve();
    ASSERT_NE(pressure, nullptr);
    EXPECT_NEAR(pressure->GetPoint(0).y, 0.1, 0.08);
    // The release reported pressure 0, yet the curve must still end near 0.9: lifting the pen is
    // not part of the pressure along the line.
    EXPECT_NEAR(pressure->GetPoint(pressure->GetPointCount() - 1).y, 0.9, 0.08);
    EXPECT_FALSE(tablet.IsCapturing());
    // The line carries it: thin where the pen pressed lightly, wide where it pressed hard.
    const CLineStyle* style = t.Only()->GetLineStyle();
    ASSERT_TRUE(style && style->HasValidPressureProfile());
    EXPECT_LT(style->GetPressureProfile()->GetWidthFactor(0.0), style->GetPressureProfile()->GetWidthFactor(1.0));
    // The profile must be the very curve the tool fitted, not a second fit of the same samples.
    EXPECT_TRUE(style->GetPressureProfile()->GetProfile() == *pressure);
}

// The pen's response curve maps every sample's pressure; a pen without one keeps its raw pressure.
TEST(FreehandTool, TabletSamplesFollowThePensResponseCurve)
{
    TabletHandler tablet;
    tablet.AttachTablet();
    PencilView t;
    const QPointingDevice pen(QStringLiteral("test pen"), 7004, QInputDevice::DeviceType::Stylus,
                              QPointingDevice::PointerType::Pen,
                              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    O2DDblCurve raised;
    raised.StartCurve({0.0, 0.2});
    raised.AddLine({1.0, 1.0});
    struct Case { const char* name; bool curve; double pressure; int sampled; };
    // The raised curve maps p to 0.2 + 0.8 * p, and the result is scaled to 1024 and rounded. 0.5
    // gives 0.6 * 1024 = 614.4, so 614; 0 gives 204.8, so 205. Without a curve 0.5 stays 512.
    const Case kCases[] = {{"no curve", false, 0.5, 512}, {"raised", true, 0.5, 614}, {"raised, none", true, 0.0, 205}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const QPointF at(200, 200);
        QTabletEvent press(QEvent::TabletPress, &pen, at, t.Viewport()->mapToGlobal(at), c.pressure, 0, 0, 0, 0, 0,
                           Qt::NoModifier, Qt::LeftButton, Qt::LeftButton);
        // The curve is stored under the pen's own cursor id, taken from the event, and must be in
        // place before the press is sent, since the sample is mapped with it. Null leaves the pen
        // without a curve.
        tablet.GetResponseCurves().SetCurve(std::uint32_t(TabletHandler::CursorOf(press)), c.curve ? &raised : nullptr);
        QApplication::sendEvent(t.Viewport(), &press);
        ASSERT_TRUE(tablet.BeginCapture());
        const std::vector<PenSample> samples = tablet.TakeSamples();
        tablet.EndCapture();
        ASSERT_FALSE(samples.empty());
        EXPECT_EQ(samples.front().pressure, c.sampled);
        // Lifts the pen so that the next case begins with a fresh press.
        QTabletEvent release(QEvent::TabletRelease, &pen, at, t.Viewport()->mapToGlobal(at), 0.0, 0, 0, 0, 0, 0,
                             Qt::NoModifier, Qt::LeftButton, Qt::NoButton);
        QApplication::sendEvent(t.Viewport(), &release);
    }
}

TEST(PaintbrushTool, NewLinesTakeTheDefaultBrushStrokeAndItsOwnSmoothness)
{
    PencilView t;
    CObjectDefaults* defaults = t.doc.GetObjectDefaults();
    ASSERT_NE(defaults, nullptr);
    defaults->SetLineStyleStroke(CLineStyleSolid(20000.0), CLineStyle::MaskWidth);
    defaults->SetStrokeFlow(0.5);
    auto* brush = dynamic_cast<CPaintbrushMt*>(t.Use("CPaintbrushMt"));
    ASSERT_NE(brush, nullptr);
    // Only() reads the selection, so the brush has to select its new lines here. The previous
    // setting is kept and put back at the end because it outlives this test.
    const bool selectsNewLines = brush->GetSelectOnCreate();
    brush->SetSelectOnCreate(true);
    CPreferences* preferences = CPreferences::Instance();
    // The two preferences get different values, so a brush that read the pencil's would answer 25
    // and not 60.
    preferences->SetFreehandSmoothness(25);
    preferences->SetPaintbrushSmoothness(60);
    EXPECT_EQ(brush->GetSmoothness(), 60);
    EXPECT_GT(brush->GetStrokeHalfWidth(), t.tool->GetStrokeHalfWidth()) << "shown at the brush's width";

    t.Stroke(Wave(150, 250, 300, 40));
    const auto line = t.Only();
    ASSERT_TRUE(line);
    EXPECT_EQ(t.LastStep(), QStringLiteral("Create Line"));
    const auto* stroke = dynamic_cast<const CLineStyleStroke*>(line->GetLineStyle());
    ASSERT_NE(stroke, nullptr) << "painted with the brush stroke";
    EXPECT_EQ(stroke->GetWidth(), 20000.0);
    EXPECT_EQ(stroke->GetFlow(), 0.5);

    // Its smoothness is its own: a change fits the brush line again in place, and leaves the pencil's alone.
    const int steps = t.Steps();
    const O2DCurve before = t.CurveOf(line);
    // One call both stores the preference and fits the line again. The fitting error drops from
    // 18700 to 0, so the new curve must have more nodes.
    brush->SetSmoothness(0);
    EXPECT_EQ(preferences->GetPaintbrushSmoothness(), 0);
    EXPECT_EQ(preferences->GetFreehandSmoothness(), 25);
    EXPECT_EQ(t.Steps(), steps);
    const auto refitted = t.Only();
    ASSERT_TRUE(refitted);
    EXPECT_GT(t.CurveOf(refitted).GetOnCurveCount(), before.GetOnCurveCount());
    // The refitted line must still carry the brush stroke and not fall back to a plain line style.
    EXPECT_NE(dynamic_cast<const CLineStyleStroke*>(refitted->GetLineStyle()), nullptr);
    preferences->SetPaintbrushSmoothness(60);
    brush->SetSelectOnCreate(selectsNewLines);
}

// "Select-on-Create" on the bar of each drawing tool is a check button of its own preference: the pencil's
// ("Tool Select On Create", on at first) and the brush's ("Brush Tool Select On Create", off at first). With it
// off a new line is made but not selected.
TEST(PaintbrushTool, SelectOnCreateIsEachToolsOwnSwitchAndLeavesANewLineUnselectedWhenOff)
{
    PencilView t;
    // Asks for the button's state the way a toolbar does, through a command update sent to the
    // view. With no check state requested it returns -1, which matches neither 0 nor 1 and so
    // fails the comparison.
    const auto checked = [&] {
        CCmdUI ui;
        ui.m_nID = CBaseMt::kSelectOnCreateCommand;
        ui.DoUpdate(t.view.get(), FALSE);
        EXPECT_EQ(ui.GetRequestedEnable(), std::optional<bool>(true));
        return ui.GetRequestedCheck().value_or(-1);
    };
    // Sends the command to the view, as pressing the button would. The current tool decides whose
    // preference is switched.
    const auto toggle = [&] { t.view->OnCmdMsg(CBaseMt::kSelectOnCreateCommand, CN_COMMAND, nullptr, nullptr); };
    // Both preferences outlive the view, so they are set to known values here and again at the
    // end.
    CBaseMt::WritePreferenceFlag(QStringLiteral("Tool Select On Create"), true);
    CBaseMt::WritePreferenceFlag(QStringLiteral("Brush Tool Select On Create"), false);

    auto* brush = dynamic_cast<CPaintbrushMt*>(t.Use("CPaintbrushMt"));
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(checked(), 0) << "the brush leaves its lines unselected at first";
    t.Stroke(Wave(150, 170, 300, 20));
    // The line and its undo step exist even though nothing gets selected, so the object count is
    // used here; Only() would give null.
    EXPECT_EQ(t.ObjectCount(), 1);
    EXPECT_EQ(t.Steps(), 1);
    EXPECT_TRUE(t.doc.GetSelection()->IsEmpty());

    toggle();
    EXPECT_EQ(checked(), 1);
    // Here and below, the second argument is the opposite of the expected value, so merely getting
    // it back would fail the check.
    EXPECT_TRUE(CBaseMt::ReadPreferenceFlag(QStringLiteral("Brush Tool Select On Create"), false));
    t.Stroke(Wave(150, 250, 300, 20));
    EXPECT_EQ(t.ObjectCount(), 2);
    EXPECT_TRUE(t.Only()) << "now the new brush line is selected";

    ASSERT_NE(t.Use("CPencilMt"), nullptr);
    EXPECT_EQ(checked(), 1);
    toggle();
    EXPECT_EQ(checked(), 0);
    EXPECT_FALSE(CBaseMt::ReadPreferenceFlag(QStringLiteral("Tool Select On Create"), true));
    EXPECT_TRUE(CBaseMt::ReadPreferenceFlag(QStringLiteral("Brush Tool Select On Create"), false))
        << "the pencil's switch is its own";
    // Starts 80 pixels below the brush line that was selected, so it makes a third object instead
    // of continuing that one. Afterwards the earlier selection is gone as well.
    t.Stroke(Wave(150, 330, 300, 20));
    EXPECT_EQ(t.ObjectCount(), 3);
    EXPECT_TRUE(t.doc.GetSelection()->IsEmpty());

    CBaseMt::WritePreferenceFlag(QStringLiteral("Tool Select On Create"), true);
    CBaseMt::WritePreferenceFlag(QStringLiteral("Brush Tool Select On Create"), false);
}

} // namespace selecttool_test
