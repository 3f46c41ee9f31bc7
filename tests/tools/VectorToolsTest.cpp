// The brushing tools on an offscreen view: the add tool grows and joins shapes, the erase tool cuts the brushed
// area out of them, the clone tool copies it; each stroke is one undo step that saves and opens again.
#include "SelectToolFixture.h"

#include "document/Layer.h"
#include "commands/SoloModeManager.h"
#include "objects/GroupDo.h"
#include "platform/common/OCCmd.h"
#include "platform/gdi/FillSolid.h"
#include "document/Spread.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/OUIUnitCtrl.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/ui/XTPUnitEdit.h"
#include "tools/AugmentToolMt.h"
#include "tools/CloneToolMt.h"
#include "tools/EraseToolMt.h"
#include "tools/VectorNib.h"
#include "view/ui/TabletHandler.h"

#include <QPointingDevice>
#include <QToolBar>
#include <QTabletEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace selecttool_test {

namespace {

// A test picks a tool with Brush, sweeps it with Stroke in spread units, and then reads the
// layer's objects and the undo stack to see what the stroke did.
struct BrushView : ToolView {
    // Selection changes land in the document only through the active view.
    BrushView() { view->OnActivateView(TRUE, view.get(), nullptr); }
    // A failed ASSERT leaves its test at once, possibly with Ctrl still held down, so the keys are
    // released here before the next test starts.
    ~BrushView() { KeyState::Reset(); }
    CVectorManipulationToolMt* Brush(const char* className, int nibWidth = 14000)
    {
        // Gives null for a name that does not lead to a brushing tool, which is why the tests
        // assert on the result. The width is set on each call, so a width left from earlier use
        // does not matter.
        auto* tool = dynamic_cast<CVectorManipulationToolMt*>(Use(className));
        if (tool)
            tool->SetNibWidth(nibWidth);
        return tool;
    }
    // This is the layer's own list, not a copy, so it changes with each stroke and undo. Objects
    // are added at the end, and tests rely on the first one staying at index 0.
    const std::vector<CPtr<CBaseDo>>& Objects() const { return doc.GetSpread(0)->GetCurrentLayer()->GetObjects(); }
    int CurvesOf(const CPtr<CBaseDo>& object) const
    {
        const auto curve = object.Cast<CPolyCurveDo>();
        // As -1 can never equal an expected number of outlines, a frame or a group fails the check
        // plainly.
        return curve ? curve->GetPolyCurve()->GetSize() : -1;
    }
    QString LastStep() const
    {
        // Index 0 is the latest step. With nothing to undo the text is empty.
        const OCCmd* last = doc.GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    }
    // A stroke across the spread from one point to another.
    void Stroke(const CPoint& from, const CPoint& to, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        // The keys given here go only into the events. A test whose tool must also see a key as
        // held sets it in KeyState as well.
        Drag(Client(from), Client(to), keys);
    }
    bool Undo() { return doc.GetCmdStack()->Undo(); }
};

CPtr<CBaseDo> AddCircle(BrushView& t, const CPoint& centre, int radius, bool select)
{
    O2DCurve circle;
    circle.AppendEllipse(radius, radius, 0, 36000, centre.x, centre.y, true);
    circle.AddClose();
    CPtr<CBaseDo> object(MakePtr<CPolyCurveDo>(circle));
    // The circle goes straight onto the layer and not through a command, so it leaves the undo
    // stack empty and Steps() counts strokes alone.
    t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(object);
    if (select)
        t.doc.GetSelection()->AddObjectOnSpread(object, 0);
    return object;
}

} // namespace

TEST(EraseTool, AStrokeThroughABoxLeavesOneCurveOfTwoOutlinesAsOneStep)
{
    BrushView t;
    const CPtr<CBaseDo> box = t.AddBox(CRect(72000, 72000, 288000, 216000), false);
    ASSERT_TRUE(t.Brush("CEraseToolMt"));
    // The stroke starts above the box and ends below it, and the 14000 nib clears about 173000 to
    // 187000. That leaves a left and a right part as two outlines of one curve.
    t.Stroke(CPoint(180000, 40000), CPoint(180000, 250000));
    ASSERT_EQ(t.Steps(), 1);
    EXPECT_EQ(t.LastStep(), QStringLiteral("Vector Erase"));
    ASSERT_EQ(t.Objects().size(), 1u);
    // The erase puts a new object in the box's place and leaves the old one uncut, which is how
    // the undo below can bring back the very same object.
    EXPECT_NE(t.Objects()[0], box);
    EXPECT_EQ(t.CurvesOf(t.Objects()[0]), 2);
    // The pieces are what is selected.
    EXPECT_EQ(t.Selection().GetCount(), 1);

    ASSERT_TRUE(t.Undo());
    ASSERT_EQ(t.Objects().size(), 1u);
    EXPECT_EQ(t.Objects()[0], box);
}

// With a group isolated and nothing selected, a stroke erases from the group's members only, and their pieces
// stay in the group.
TEST(EraseTool, InSoloModeTheIsolatedGroupsMembersAreErasedAndKeepTheirPieces)
{
    BrushView t;
    // This box lies in the stroke's path, which runs on to 400000, so it would be cut if the
    // isolation were not respected.
    const CPtr<CBaseDo> outside = t.AddBox(CRect(300000, 72000, 380000, 216000), false);
    const auto box = [](const CRect& rect) {
        O2DPolyCurve curves;
        curves.AddRect(rect);
        return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
    };
    const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    group->Add(box(CRect(72000, 72000, 140000, 216000)));
    group->Add(box(CRect(160000, 72000, 240000, 216000)));
    t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(group.get()));
    t.Selection().SelectOnly(CPtr<CBaseDo>(group.get()));
    t.view->GetSoloMode()->EnterSolo(t.Selection(), true);
    ASSERT_TRUE(t.view->IsSoloModeActive());
    // Entering solo mode clears the selection. The stroke must therefore find its targets through
    // the isolated group.
    ASSERT_TRUE(t.Selection().IsEmpty());

    ASSERT_TRUE(t.Brush("CEraseToolMt"));
    t.Stroke(CPoint(40000, 144000), CPoint(400000, 144000));
    ASSERT_EQ(t.Steps(), 1);
    // Still the outside box and the group: no piece has moved out onto the layer.
    ASSERT_EQ(t.Objects().size(), 2u);
    EXPECT_EQ(t.Objects()[0], outside) << "the box outside the isolated group is left alone";
    EXPECT_EQ(t.CurvesOf(outside), 1);
    // Each member is replaced in its own place by one curve of two outlines, so the group still
    // counts two.
    ASSERT_EQ(group->GetCount(), 2);
    for (int i = 0; i < group->GetCount(); ++i)
        EXPECT_EQ(t.CurvesOf(group->GetChild(i)), 2) << "member " << i << " is cut in two within the group";
}

TEST(EraseTool, AStrokeInsideTheBoxButOffTheOutlineLeavesTheShapeAlone)
{
    BrushView t;
    // The circle's box meets the stroke at its corner; the outline does not.
    const CPtr<CBaseDo> circle = AddCircle(t, CPoint(216000, 216000), 144000, true);
    ASSERT_TRUE(t.Brush("CEraseToolMt", 8000));
    // The circle's box starts at 72000 both ways, so the stroke is inside it. Its nearest point,
    // (100000, 76000), is about 181800 from the centre, well over the radius of 144000 plus half
    // the nib, 4000.
    t.Stroke(CPoint(80000, 76000), CPoint(100000, 76000));
    EXPECT_EQ(t.Steps(), 0);
    ASSERT_EQ(t.Objects().size(), 1u);
    EXPECT_EQ(t.Objects()[0], circle);
}

TEST(EraseTool, APaintedStrokeTakenAwayWithCtrlSelectsAtThePointer)
{
    BrushView t;
    const CPtr<CBaseDo> box = t.AddBox(CRect(72000, 72000, 288000, 216000), false);
    const OrvexGDI::CFillSolid fill(RGB(200, 40, 40), QStringLiteral("brush"));
    // The stroke starts deep inside the outline, so the box is filled to give a click there
    // something to hit.
    box->SetBrushFill(&fill, false, false);
    ASSERT_TRUE(t.Brush("CEraseToolMt"));
    // Ctrl paints nothing: the stroke traces to nothing and acts as a click on the box.
    KeyState::SetDown(VK_CONTROL, true);
    t.Stroke(CPoint(150000, 150000), CPoint(170000, 150000), Qt::ControlModifier);
    KeyState::SetDown(VK_CONTROL, false);
    // Nothing may be erased, not even as an empty undo step, and the box must be the same object.
    EXPECT_EQ(t.Steps(), 0);
    EXPECT_EQ(t.Objects()[0], box);
    ASSERT_EQ(t.Selection().GetCount(), 1);
    EXPECT_EQ(t.Selection().GetObjects()[0], box);
}

TEST(EraseTool, AnErasedBoxSavesAndOpensAgainTheSame)
{
    BrushView t;
    t.AddBox(CRect(72000, 72000, 288000, 216000), false);
    ASSERT_TRUE(t.Brush("CEraseToolMt"));
    t.Stroke(CPoint(180000, 40000), CPoint(180000, 250000));
    ASSERT_EQ(t.Steps(), 1);
    // The outline is copied by value before saving, so the comparison is with the shape as it was
    // erased.
    const O2DPolyCurve erased = *t.Objects()[0].Cast<CPolyCurveDo>()->GetPolyCurve();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("erased.mivo"));
    ASSERT_TRUE(t.doc.OnSaveDocument(path));
    // A second document reads the file, so what is compared has come from disk and not from the
    // first document's memory.
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const auto& objects = reopened.GetSpread(0)->GetCurrentLayer()->GetObjects();
    ASSERT_EQ(objects.size(), 1u);
    const O2DPolyCurve opened = *objects[0].Cast<CPolyCurveDo>()->GetPolyCurve();
    // This has to stop the test if it fails, because the loop below uses the same index for both
    // curves.
    ASSERT_EQ(opened.GetSize(), erased.GetSize());
    for (int i = 0; i < erased.GetSize(); ++i)
        EXPECT_TRUE(opened.GetAt(i) == erased.GetAt(i));
}

TEST(AugmentTool, WithNothingSelectedAStrokeBecomesANewShape)
{
    BrushView t;
    ASSERT_TRUE(t.Brush("CAugmentToolMt"));
    t.Stroke(CPoint(100000, 100000), CPoint(300000, 120000));
    ASSERT_EQ(t.Steps(), 1);
    EXPECT_EQ(t.LastStep(), QStringLiteral("Freeform Paint"));
    ASSERT_EQ(t.Objects().size(), 1u);
    const CRect box = t.Objects()[0].Cast<CPolyCurveDo>()->GetPolyCurve()->GetBBox();
    // The stroke with the nib's half width around it, within the tracing's pixel.
    EXPECT_NEAR(box.left, 93000, 6000);
    EXPECT_NEAR(box.right, 307000, 6000);
}

// The pen's pressure sizes the nib along the stroke: a light stroke paints a thinner shape than a firm one.
TEST(AugmentTool, PenPressureSizesTheNib)
{
    TabletHandler tablet;
    tablet.AttachTablet();
    // The made-up pen declares the pressure capability, as a real one would, so that the pressure
    // in its events has a device to belong to.
    const QPointingDevice pen(QStringLiteral("test pen"), 7005, QInputDevice::DeviceType::Stylus,
                              QPointingDevice::PointerType::Pen,
                              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    struct Case { const char* name; double pressure; int height; };
    // The nib is 14000 units wide; the traced outline is within a pixel of the painted band.
    const Case kCases[] = {{"firm", 1.0, 14000}, {"light", 0.25, 3500}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new view for each row keeps the count at one object and the nib setting fresh.
        BrushView t;
        ASSERT_TRUE(t.Brush("CAugmentToolMt"));
        const auto send = [&](QEvent::Type type, const QPoint& at, double pressure) {
            const QPointF global = t.Viewport()->mapToGlobal(QPointF(at));
            // A release still names the left button as the one that changed, but reports no
            // buttons held afterwards.
            QTabletEvent event(type, &pen, QPointF(at), global, pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                               Qt::LeftButton, type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton);
            QApplication::sendEvent(t.Viewport(), &event);
        };
        const QPoint from = t.Client(CPoint(100000, 100000));
        const QPoint to = t.Client(CPoint(300000, 100000));
        t.Mouse(QEvent::MouseMove, from);
        // Each tablet event goes out just before its mouse event, so the new pressure is already
        // known when the tool handles that mouse position.
        send(QEvent::TabletPress, from, c.pressure);
        // The mouse events are sent one at a time here instead of through Drag, so the view's
        // dragging flag is switched on and off by hand round them.
        t.dragging = true;
        t.Mouse(QEvent::MouseButtonPress, from);
        for (int i = 1; i <= 10; ++i) {
            const QPoint at(from.x() + (to.x() - from.x()) * i / 10, from.y());
            send(QEvent::TabletMove, at, c.pressure);
            t.Mouse(QEvent::MouseMove, at);
        }
        send(QEvent::TabletRelease, to, c.pressure);
        t.Mouse(QEvent::MouseButtonRelease, to);
        t.dragging = false;
        // The release must end the pen's capture, or it would carry over into the next row, which
        // uses the same handler.
        EXPECT_FALSE(tablet.IsCapturing());
        ASSERT_EQ(t.Objects().size(), 1u);
        const CRect box = t.Objects()[0].Cast<CPolyCurveDo>()->GetPolyCurve()->GetBBox();
        EXPECT_NEAR(std::abs(box.Height()), c.height, 3000);
    }
}

TEST(AugmentTool, AStrokeAcrossTwoSelectedBoxesJoinsThemIntoOne)
{
    BrushView t;
    const CPtr<CBaseDo> left = t.AddBox(CRect(72000, 72000, 144000, 144000));
    const CPtr<CBaseDo> right = t.AddBox(CRect(216000, 72000, 288000, 144000));
    ASSERT_TRUE(t.Brush("CAugmentToolMt"));
    // The stroke starts inside the left box and ends inside the right one, bridging the gap from
    // 144000 to 216000. Its band is 101000 to 115000 down, within the boxes' height, so the joined
    // shape's box is just that of the two together.
    t.Stroke(CPoint(120000, 108000), CPoint(240000, 108000));
    ASSERT_EQ(t.Steps(), 1);
    ASSERT_EQ(t.Objects().size(), 1u);
    EXPECT_EQ(t.CurvesOf(t.Objects()[0]), 1);
    EXPECT_EQ(t.Objects()[0].Cast<CPolyCurveDo>()->GetPolyCurve()->GetBBox(), CRect(72000, 72000, 288000, 144000));
}

TEST(AugmentTool, AShapeTheStrokeMissesStaysWhenAFrameIsGrown)
{
    BrushView t;
    // A picture frame (shape only) and a box far from the stroke, both selected.
    auto frame = MakePtr<CPortholeDo>();
    O2DPolyCurve frameShape;
    frameShape.AddRect(CRect(72000, 72000, 144000, 144000));
    // The frame is given only its shape and no picture, which is enough for the stroke to grow it.
    frame->Add(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(frameShape)));
    t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(frame));
    t.doc.GetSelection()->AddObjectOnSpread(CPtr<CBaseDo>(frame), 0);
    const CPtr<CBaseDo> box = t.AddBox(CRect(100000, 150000, 400000, 400000));
    ASSERT_TRUE(t.Brush("CAugmentToolMt"));
    // The stroke leaves the frame by its right side at 144000. The band ends near 115000 down,
    // about 35000 above the box's top, so the box is selected but not reached.
    t.Stroke(CPoint(120000, 108000), CPoint(180000, 108000));
    ASSERT_EQ(t.Steps(), 1);
    const auto& objects = t.Objects();
    // The box is looked for by identity anywhere in the list, since growing the frame may change
    // the order.
    EXPECT_NE(std::find(objects.begin(), objects.end(), box), objects.end()) << "the box was lost";
    ASSERT_EQ(objects.size(), 2u);
}

TEST(CloneTool, BrushingOverABoxCopiesTheBrushedPartAndKeepsTheBox)
{
    BrushView t;
    const CPtr<CBaseDo> box = t.AddBox(CRect(72000, 72000, 288000, 216000));
    ASSERT_TRUE(t.Brush("CCloneToolMt"));
    // The stroke runs past the box on both sides, so the copy must be cut off at 72000 and 288000.
    t.Stroke(CPoint(40000, 144000), CPoint(320000, 144000));
    ASSERT_EQ(t.Steps(), 1);
    EXPECT_EQ(t.LastStep(), QStringLiteral("Vector Clone"));
    ASSERT_EQ(t.Objects().size(), 2u);
    EXPECT_EQ(t.Objects()[0], box);
    // The copy's outline lies along the box's sides, never past them, as high as the nib's band.
    O2DPolyPolygon outline;
    t.Objects()[1].Cast<CPolyCurveDo>()->GetPolyCurve()->ExpandAdaptive(outline, 1);
    const CRect copy = outline.GetBBox();
    // The sides come from the box and are exact. The height comes from the traced brush band, so
    // it is allowed to differ by up to 4500.
    EXPECT_EQ(copy.left, 72000);
    EXPECT_EQ(copy.right, 288000);
    EXPECT_NEAR(copy.Height(), 14000, 4500);
}

TEST(CloneTool, ARingBrushedWholeGivesOneShapeWithItsHoleAndAcrossItTwoPieces)
{
    struct Case {
        const char* what;
        int nib;
        CPoint from, to;
        std::vector<int> curves;   // per new object
    };
    // The wide nib reaches well past the hole, which runs from 144000 to 216000, so the copy is
    // one outline with its hole. The narrow one crosses the ring's left and right sides with the
    // hole between them, giving two separate pieces.
    const Case cases[] = {
        {"whole", 300000, CPoint(180000, 180000), CPoint(181500, 180000), {2}},
        {"across", 14000, CPoint(20000, 180000), CPoint(340000, 180000), {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BrushView t;
        O2DPolyCurve ring;
        ring.AddRect(CRect(72000, 72000, 288000, 288000));
        ring.AddRect(CRect(144000, 144000, 216000, 216000));
        CPtr<CBaseDo> object(MakePtr<CPolyCurveDo>(ring));
        t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(object);
        t.doc.GetSelection()->AddObjectOnSpread(object, 0);
        ASSERT_TRUE(t.Brush("CCloneToolMt", c.nib));
        t.Stroke(c.from, c.to);
        ASSERT_EQ(t.Steps(), 1);
        std::vector<int> curves;
        // Counting starts at 1 because object 0 is the ring itself, which a clone keeps.
        for (size_t i = 1; i < t.Objects().size(); ++i)
            curves.push_back(t.CurvesOf(t.Objects()[i]));
        EXPECT_EQ(curves, c.curves);
    }
}

// The add and erase tools' bars end with the Pressure Studio (the add tool's after its Select-on-Create); the
// clone tool's ends with the nib.
TEST(VectorNib, TheBrushingToolsBarsEndWithTheirOwnControls)
{
    struct Case {
        const char* tool;
        std::vector<int> last;
    };
    const Case kCases[] = {
        {"CAugmentToolMt", {CBaseMt::kSelectOnCreateCommand, 2854}},
        {"CEraseToolMt", {int(CVectorManipulationToolMt::kNibWidth), 2854}},
        {"CCloneToolMt", {int(CVectorManipulationToolMt::kNibWidthCaption), int(CVectorManipulationToolMt::kNibWidth)}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.tool);
        BrushView t;
        // The bar's content belongs to the tool, so it can be rebuilt on a plain toolbar without a
        // main window.
        CBaseMt* tool = t.Brush(c.tool);
        ASSERT_NE(tool, nullptr);
        QToolBar host;
        CXTPToolBar bar(&host);
        // The source is shared by all the tools and this function refers to the local bar, so it
        // is cleared right after the rebuild, before the bar goes away.
        CBaseMt::SetContextBarSource([&bar] { return &bar; });
        tool->RebuildContextBar();
        CBaseMt::SetContextBarSource(nullptr);
        std::vector<int> shown;
        for (int i = 0; i < bar.GetControls()->GetCount(); ++i)
            shown.push_back(bar.GetControls()->GetAt(i)->GetID());
        // Without this check a bar that is too short would make the iterator below start before
        // the first element.
        ASSERT_GE(shown.size(), c.last.size());
        EXPECT_EQ(std::vector<int>(shown.end() - std::ptrdiff_t(c.last.size()), shown.end()), c.last);
    }
}

// The nib width field shows the nib in points; its slider runs finely to 64 pt and then coarser to 1024 pt.
TEST(VectorNib, TheWidthFieldShowsTheNibAndItsSliderRunsFinelyThenCoarsely)
{
    BrushView t;
    ASSERT_NE(t.Brush("CEraseToolMt"), nullptr);
    CXTPUnitEdit::RegisterClass();
    CXTPUnitEdit field;
    // The field's ID is the command it asks the view about, which is how the update below finds
    // the nib width.
    field.SetID(int(CVectorManipulationToolMt::kNibWidth));
    int params[7] = {1, 1, 0, 1024, OCUnit::kPoints, 0, 0};
    field.Init(RECT{0, 0, 0, 0}, params);
    field.SetNotifyTarget(t.view.get());
    // Checked before the first update, so that the slider seen afterwards is known to come from
    // that update.
    ASSERT_FALSE(field.HasSlider());
    field.UpdateThrough(t.view.get(), TRUE);
    ASSERT_TRUE(field.HasSlider()) << "the first update gives the field its slider";
    OCUnit shown;
    ASSERT_TRUE(field.GetUnitCtrl()->GetValue(shown));
    // 14000 internal units are 14 points, at 1000 units a point.
    EXPECT_DOUBLE_EQ(shown.GetValue(OCUnit::kInternal), 14000.0);
    struct Case {
        int position;
        double width;
    };
    // Position 0 gives a tenth of a point and not zero. Up to 64 each step is one point. The next
    // 32 steps add 64 points and the last 32 add 896, so large widths stay in reach of a short
    // slider.
    const Case kCases[] = {{0, 100}, {1, 1000}, {14, 14000}, {63, 63000}, {64, 64000}, {96, 128000}, {128, 1024000}};
    EXPECT_EQ(field.GetSliderLastPosition(), 128);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.position);
        EXPECT_DOUBLE_EQ(field.GetSliderValueAt(c.position), c.width);
    }
}

TEST(VectorNib, BandsRunThroughTheCornersAcrossTheMotion)
{
    struct Case {
        const char* what;
        NibShape shape;
        O2DDblPoint to;
        double width;    // across the motion
    };
    // The 10 passed for the nib is half its size. A square moving diagonally sweeps its full
    // diagonal, 2 times 10 times the root of 2, about 28.28, while a diamond moving straight
    // sweeps corner to corner, 20.
    const Case cases[] = {
        {"square, diagonal", NibShape::Square, O2DDblPoint(100, 100), 2 * 10 * std::sqrt(2.0)},
        {"diamond, across", NibShape::Diamond, O2DDblPoint(100, 0), 20},
        {"diamond, down", NibShape::Diamond, O2DDblPoint(0, 100), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<O2DDblPoint> band = NibBand(c.shape, O2DDblPoint(0, 0), 10, c.to, 10);
        ASSERT_EQ(band.size(), 4u);
        // The band's first and last points lie across the motion from each other at the start.
        const double length = std::hypot(c.to.x, c.to.y);
        // Projects the line between the two starting points onto the normal of the motion. For a
        // motion of (100, 0) that leaves just the difference in y. The absolute value makes it
        // irrelevant which side comes first.
        const double across = std::abs((band[3].x - band[0].x) * -c.to.y + (band[3].y - band[0].y) * c.to.x) / length;
        EXPECT_NEAR(across, c.width, 1e-6);
    }
}

TEST(VectorNib, TheWidthIsKeptWithinItsRangeAndTheNibSettingsLastWithTheTool)
{
    BrushView t;
    auto* erase = t.Brush("CEraseToolMt");
    ASSERT_TRUE(erase);
    // A newly made tool is asked, because Brush has already set the width on the one in use.
    EXPECT_EQ(CEraseToolMt().GetNibWidth(), 14000);
    // A width out of range is moved to the nearest limit and not refused: 50 becomes 200, and
    // 5000000 becomes 1024000, the 1024 points where the slider ends.
    erase->SetNibWidth(50);
    EXPECT_EQ(erase->GetNibWidth(), 200);
    erase->SetNibWidth(5000000);
    EXPECT_EQ(erase->GetNibWidth(), 1024000);
    erase->SetNibShape(NibShape::Square);
    t.Use("CSelectMt");
    // Coming back to the tool must give the same instance, since the nib shape is kept in the tool
    // object. Use is called directly here, so nothing sets the nib again on the way.
    EXPECT_EQ(dynamic_cast<CEraseToolMt*>(t.Use("CEraseToolMt")), erase);
    EXPECT_EQ(erase->GetNibShape(), NibShape::Square);
}

} // namespace selecttool_test
