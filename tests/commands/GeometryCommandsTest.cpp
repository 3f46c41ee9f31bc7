// The geometry commands on small projects: resize anchors and the aspect rule, shear kinds, align and
// distribute, the notifications around a transform, stacking order, booleans, conversion to curves, curve edits
// and object replacement.
#include "CommandTestSupport.h"

#include "commands/CmdRunForward.h"
#include "commands/CmdAlign.h"
#include "commands/CmdConvertToCurves.h"
#include "document/Preferences.h"
#include "commands/CmdCurveConvertToLines.h"
#include "commands/CmdDepth.h"
#include "commands/CmdEditObject.h"
#include "commands/CmdFlip.h"
#include "commands/CmdJoin.h"
#include "commands/CmdReplaceObject.h"
#include "commands/CmdReverseCurve.h"
#include "commands/CmdRotate.h"
#include "commands/CmdScale.h"
#include "commands/CmdShear.h"
#include "commands/CmdTransform.h"
#include "commands/CmdTranslate.h"
#include "commands/CurveNodeCommand.h"
#include "commands/TextWrapCommand.h"
#include "document/VantilCmdStack.h"
#include "document/VnDocModel.h"
#include "objects/AnimationRun.h"
#include "objects/FrameTextDo.h"
#include "objects/WrapOutline.h"
#include "platform/gdi/TweenOptions.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/geom/O2DShapeMan.h"
#include "view/CurveJoin.h"

#include <cmath>
#include <functional>

using namespace CommandTest;

namespace {

// The box is built as a rectangle inside a curve object and belongs to no layer, so tests can use
// it as a group child or a replacement; GeometryTest::Box is the variant that also places it.
CPtr<CBaseDo> GeoBox(int left, int top, int width = 1000, int height = 1000)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(left, top, left + width, top + height));
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
}

// A curve object that must keep its proportions, as calendars do.
class ProportionalBox : public CPolyCurveDo {
public:
    using CPolyCurveDo::CPolyCurveDo;
    // This makes CCmdScale drop separate horizontal and vertical factors for the whole selection,
    // even when the other selected objects could be stretched.
    bool KeepsAspectRatio() const override { return true; }
};

// The curves' own box as placed on the page (no line width).
CRect CurveBox(const CPtr<CBaseDo>& object)
{
    // An object of another type gives an empty rectangle, so a comparison with real coordinates
    // fails instead of dereferencing null.
    const auto* curves = dynamic_cast<const CPolyCurveDo*>(object.get());
    return curves ? curves->GetTransformedCurves()->GetBBox() : CRect();
}

// Shoelace sum: the sign tells the direction in which the contour runs. For (0,0), (1000,0),
// (1000,1000), (0,1000) the four terms are 0, 1000000, 1000000 and 0, and half their sum is
// 1000000. An empty contour gives 0 because the loop never runs.
double ContourArea(const O2DArrayPoint& points)
{
    double twice = 0;
    for (int i = 0; i < points.GetSize(); ++i) {
        const CPoint& a = points[i];
        // The modulo joins the last point back to the first; without it the closing edge would be
        // missing from the sum.
        const CPoint& b = points[(i + 1) % points.GetSize()];
        // Each product is taken in double because two coordinates above about 46000 multiply past
        // the range of a 32-bit integer.
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    return twice / 2;
}

// Signed sum of the contours' areas: holes, oriented against their outer contour, count negative.
double RegionArea(const O2DPolyPolygon& polygons)
{
    double area = 0;
    for (int i = 0; i < polygons.GetPolyCount(); ++i)
        area += ContourArea(polygons.GetPolyAt(i));
    // The absolute value is taken after the sum, not per contour. Done per contour it would add
    // the holes instead of subtracting them; done here it merely makes the result independent of
    // which way the outer contours run.
    return std::abs(area);
}

// The object must be a CPolyCurveDo, as the cast is not checked. Its placed curves are flattened
// to polygons first, so the figure for a curved outline is an approximation and callers compare
// with a tolerance.
double CurveArea(const CPtr<CBaseDo>& object)
{
    const auto* curves = dynamic_cast<const CPolyCurveDo*>(object.get());
    O2DPolyPolygon flat;
    curves->GetTransformedCurves()->ExpandAdaptive(flat, 1);
    return RegionArea(flat);
}

// Moves the reference point of every selection told of an edit back to its bounds' centre, as a view does when
// it refreshes the handles.
class RecentringListener : public IDocListener {
public:
    // The payload is cast rather than assumed to be a selection, so an edit notice carrying
    // something else is ignored, as are the other codes.
    int OnDocUpdate(CVantilDoc*, int code, OCObject* payload) override
    {
        if (code == Broadcast::ObjectsEdited) {
            if (auto* selection = dynamic_cast<CSelection*>(payload))
                selection->ResetReferencePoint();
        }
        return 0;
    }
};

// Each test gets its own document with one spread. Tests put boxes straight onto its layer, run
// commands through Submit, and compare geometry or Order() before and after Undo and Redo.
class GeometryTest : public DocFixture {
protected:
    // The base set-up runs first because the lines after it use the document. The command stack
    // gets its size before any command is submitted, since the tests depend on their steps being
    // there to undo.
    void SetUp() override
    {
        DocFixture::SetUp();
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        spread = AddSpread();
        layer = spread->GetLayer(0);
    }
    // The box goes straight onto the layer, not through a command, so it leaves no undo step and
    // Undo() in a test reaches the command under test. Boxes stack in order of creation, the first
    // at index 0, the bottom.
    CPtr<CBaseDo> Box(int left, int top, int width = 1000, int height = 1000)
    {
        CPtr<CBaseDo> box = GeoBox(left, top, width, height);
        layer->AddObject(box);
        return box;
    }
    // Replaces the document's selection with the given objects in the given order, then runs the
    // command on it. The order matters to some commands: aligning takes the last object as its
    // reference. The selection changes made here also reach listeners, so notification tests have
    // to filter them out.
    bool Submit(const CPtr<OCCmd>& command, const std::vector<CPtr<CBaseDo>>& objects)
    {
        doc.GetSelection()->RemoveAll();
        for (const CPtr<CBaseDo>& object : objects)
            doc.GetSelection()->Add(object);
        return doc.DoCommand(command);
    }
    bool Undo() { return doc.GetCmdStack()->Undo(); }
    bool Redo() { return doc.GetCmdStack()->Redo(); }
    // The raw pointers serve as identities, bottom object first. Comparing two such lists shows
    // both the order and whether the very same objects came back after an undo.
    std::vector<CBaseDo*> Order() const
    {
        std::vector<CBaseDo*> order;
        for (const CPtr<CBaseDo>& object : layer->GetObjects())
            order.push_back(object.get());
        return order;
    }

    // The spread and the layer at index 0 that Box() fills and Order() reads; a test working on
    // another spread has to address its layers itself.
    CPtr<CSpread> spread;
    CPtr<CLayer> layer;
};

// ---- Resize, shear, flip, rotate ----

TEST_F(GeometryTest, ResizeKeepsItsAnchorInPlace)
{
    // The fixed field is the point that must not move. Anchors 0, 1 and 3 share the bottom right
    // corner, 4, 6 and 7 the top left, and 8 is the centre.
    struct Case {
        int anchor;
        CPoint fixed;
    };
    // The frame is (1000, 0) - (2000, 1000).
    const Case cases[] = {{0, {2000, 1000}}, {1, {2000, 1000}}, {3, {2000, 1000}}, {2, {1000, 1000}},
                          {4, {1000, 0}},    {6, {1000, 0}},    {7, {1000, 0}},    {5, {2000, 0}},
                          {8, {1500, 500}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchor);
        const CPtr<CBaseDo> box = Box(1000, 0);
        // Unequal factors, 2 across and 3 down, make a mix-up of the two axes show in the result.
        ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdScale>(O2DLtScale(2, 3), c.anchor)), {box}));
        const CRect after = CurveBox(box);
        // Each edge e moves to f + s * (e - f), with f the fixed coordinate. For anchor 0 the left
        // edge is 2000 + 2 * (1000 - 2000) = 0 and the top is 1000 + 3 * (0 - 1000) = -2000, while
        // right and bottom stay. For anchor 8 the box becomes (500, -1000) - (2500, 2000).
        EXPECT_EQ(after, CRect(c.fixed.x + 2 * (1000 - c.fixed.x), c.fixed.y + 3 * (0 - c.fixed.y),
                               c.fixed.x + 2 * (2000 - c.fixed.x), c.fixed.y + 3 * (1000 - c.fixed.y)));
        ASSERT_TRUE(Undo());
        EXPECT_EQ(CurveBox(box), CRect(1000, 0, 2000, 1000));
        // Each case starts with a fresh box, so an error left by one anchor cannot carry over to
        // the next.
        layer->RemoveObject(box);
    }
}

TEST_F(GeometryTest, ResizeOutOfRangeAnchorIsReportedAndUsesBottomRight)
{
    // The recorder has to exist before the command runs, because it counts the reports made during
    // its lifetime.
    VerifyRecorder verify;
    const CPtr<CBaseDo> box = Box(1000, 0);
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdScale>(O2DLtScale(2, 2), 9)), {box}));
    EXPECT_GE(verify.Count(), 1);
    // Doubling about (2000, 1000) puts the left edge at 2000 - 2 * 1000 = 0 and the top at 1000 -
    // 2 * 1000 = -1000. The command still succeeds; the bad anchor is reported and replaced, not
    // refused.
    EXPECT_EQ(CurveBox(box), CRect(0, -1000, 2000, 1000));
}

TEST_F(GeometryTest, ResizeOfAProportionalObjectIsUniformAboutTheFrameCentre)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 1000, 1000));
    const CPtr<CBaseDo> calendar(MakePtr<ProportionalBox>(curves));
    layer->AddObject(calendar);
    // The plain box widens the selection's frame to (0, 0) - (3000, 1000), which puts its centre
    // at (1500, 500), away from the centre of either object.
    const CPtr<CBaseDo> other = Box(2000, 0);

    // The expected pair is the factor further from 1, used for both axes. (2, 1) gives 2; (1,
    // 0.25) gives 0.25, being 0.75 away; (0.5, 1.5) is a tie at 0.5 and gives 1.5. In the last
    // case the factors differ by just 0.00005 and both are kept as given.
    struct Case {
        double sx, sy;
        double expectedX, expectedY;
    };
    // On a tie the vertical factor wins.
    const Case cases[] = {{2.0, 1.0, 2.0, 2.0}, {1.0, 0.25, 0.25, 0.25}, {0.5, 1.5, 1.5, 1.5},
                          {1.00005, 1.0, 1.00005, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sx);
        // Anchor 4 asks for the top left corner to stay put; with a proportional object in the
        // selection the centre has to win over it. The test keeps its own pointer to the command
        // so it can read the computed matrix afterwards.
        const CPtr<CCmdScale> scale = MakePtr<CCmdScale>(O2DLtScale(c.sx, c.sy), 4);
        ASSERT_TRUE(Submit(CPtr<OCCmd>(scale.get()), {calendar, other}));
        const O2DLtGeneral& t = scale->GetComputedTransform();
        EXPECT_DOUBLE_EQ(t.GetM11(), c.expectedX);
        EXPECT_DOUBLE_EQ(t.GetM22(), c.expectedY);
        // The nearly equal pair is left out, as it is not made uniform and so makes no promise
        // about the centre.
        if (c.expectedX == c.expectedY) {
            // About the frame's centre (1500, 500).
            CPoint centre(1500, 500);
            // ApplyTo changes the point in place. A scaling about the centre must map that point
            // to itself, which checks the offsets of the matrix as well as its factors.
            t.ApplyTo(centre);
            EXPECT_EQ(centre, CPoint(1500, 500));
        }
        ASSERT_TRUE(Undo());
    }
    // Four resizes and four undos later the box must be exact, with no rounding drift left behind.
    EXPECT_EQ(CurveBox(calendar), CRect(0, 0, 1000, 1000));
}

TEST_F(GeometryTest, ShearKindsSlantAboutTheirAnchor)
{
    // The matrix maps x to m11*x + m12*y + m13 and y to m21*x + m22*y + m23. Kind 0 gives x + y -
    // 1000, so the bottom edge stays; kind 3 gives x + y, so the top stays; kind 4 gives x + y -
    // 500, so mid-height stays. Kinds 1, 2 and 5 do the same for y with the right edge, the left
    // edge and mid-width.
    struct Case {
        int kind;
        double m12, m13, m21, m23;
    };
    // Factor 1 on the frame (0, 0) - (1000, 1000).
    const Case cases[] = {{0, 1, -1000, 0, 0}, {1, 0, 0, 1, -1000}, {2, 0, 0, 1, 0},
                          {3, 1, 0, 0, 0},     {4, 1, -500, 0, 0},  {5, 0, 0, 1, -500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const CPtr<CBaseDo> box = Box(0, 0);
        const CPtr<CCmdShear> shear = MakePtr<CCmdShear>(CCmdShear::Factor{1.0}, c.kind);
        ASSERT_TRUE(Submit(CPtr<OCCmd>(shear.get()), {box}));
        const O2DLtGeneral& t = shear->GetComputedTransform();
        EXPECT_DOUBLE_EQ(t.GetM12(), c.m12);
        EXPECT_DOUBLE_EQ(t.GetM13(), c.m13);
        EXPECT_DOUBLE_EQ(t.GetM21(), c.m21);
        EXPECT_DOUBLE_EQ(t.GetM23(), c.m23);
        // The object records the factor as its horizontal shear for the vertical kinds 1, 2 and 5
        // as well, so the same value is expected throughout the table.
        EXPECT_DOUBLE_EQ(box->GetShearX(), 1.0);
        ASSERT_TRUE(Undo());
        EXPECT_DOUBLE_EQ(box->GetShearX(), 0.0);
        EXPECT_EQ(CurveBox(box), CRect(0, 0, 1000, 1000));
        layer->RemoveObject(box);
    }
}

TEST_F(GeometryTest, ShearByAngleStoresItsTangent)
{
    // Angles are in hundredths of a degree: 4500 is 45 degrees, whose tangent is 1, and -3000 is
    // -30 degrees, whose tangent is about -0.577. The sign must survive the conversion. The
    // tolerance allows for floating-point error in the tangent.
    EXPECT_NEAR(CCmdShear(OCAngle(4500), 0).GetFactor(), 1.0, 1e-12);
    EXPECT_NEAR(CCmdShear(OCAngle(-3000), 0).GetFactor(), std::tan(-30.0 * M_PI / 180.0), 1e-12);
}

TEST_F(GeometryTest, ShearOfAnUnknownKindIsReportedAndChangesNothing)
{
    VerifyRecorder verify;
    const CPtr<CBaseDo> box = Box(0, 0);
    // Kind 6 is the first one past the valid range of 0 to 5. The command still counts as done, so
    // the result is judged by the report and the unchanged box, not by a refusal.
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdShear>(CCmdShear::Factor{1.0}, 6)), {box}));
    EXPECT_GE(verify.Count(), 1);
    EXPECT_EQ(CurveBox(box), CRect(0, 0, 1000, 1000));
    EXPECT_DOUBLE_EQ(box->GetShearX(), 0.0);
}

TEST_F(GeometryTest, FlipUndoneAndRedoneReturnsTheObjectsExactly)
{
    // The two boxes differ in size and position, and their common frame is (0, 0) - (3000, 1200).
    // A flip about each box's own centre would leave them where they are, so this layout shows
    // that the frame is the mirror.
    const CPtr<CBaseDo> a = Box(0, 0, 1000, 300);
    const CPtr<CBaseDo> b = Box(2500, 700, 500, 500);
    for (int vertical : {0, 1}) {
        SCOPED_TRACE(vertical);
        ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdFlip>(vertical)), {a, b}));
        // Horizontally x becomes 3000 - x, so 0 to 1000 lands on 2000 to 3000. Vertically y
        // becomes 1200 - y, so 0 to 300 lands on 900 to 1200.
        const CRect flippedA = CurveBox(a);
        if (vertical)
            EXPECT_EQ(flippedA, CRect(0, 900, 1000, 1200));
        else
            EXPECT_EQ(flippedA, CRect(2000, 0, 3000, 300));
        ASSERT_TRUE(Undo());
        EXPECT_EQ(CurveBox(a), CRect(0, 0, 1000, 300));
        EXPECT_EQ(CurveBox(b), CRect(2500, 700, 3000, 1200));
        ASSERT_TRUE(Redo());
        // The redo is compared with the first result, so it must repeat the flip about the
        // original frame.
        EXPECT_EQ(CurveBox(a), flippedA);
        // The second undo puts both boxes back, because the vertical pass expects the same
        // starting frame.
        ASSERT_TRUE(Undo());
    }
}

TEST_F(GeometryTest, RotatePivotKindsAndTheirOutOfRangeDefault)
{
    struct Case {
        int kind;
        CPoint pivot;
    };
    // On the frame (0, 0) - (1000, 500) kind 1 is the centre, 2 to 5 are the corners, and 6 to 9
    // are the middles of the top, left, right and bottom edges. Unequal sides keep the x and y
    // halves apart: 500 and 250.
    const Case cases[] = {{1, {500, 250}},  {2, {0, 0}},      {3, {1000, 0}},   {4, {0, 500}}, {5, {1000, 500}},
                          {6, {500, 0}},    {7, {0, 250}},    {8, {1000, 250}}, {9, {500, 500}}};
    const CPtr<CBaseDo> box = Box(0, 0, 1000, 500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const CPtr<CCmdRotate> rotate = MakePtr<CCmdRotate>(OCAngle(9000), c.kind);
        ASSERT_TRUE(Submit(CPtr<OCCmd>(rotate.get()), {box}));
        EXPECT_EQ(rotate->GetPivot(), c.pivot);
        // A quarter turn is stored as 9000 hundredths of a degree, and the object's angle is the
        // same for each pivot; what the pivot changes is the position.
        EXPECT_EQ(box->GetRotationAngle(), 9000);
        ASSERT_TRUE(Undo());
        EXPECT_EQ(CurveBox(box), CRect(0, 0, 1000, 500));
        EXPECT_EQ(box->GetRotationAngle(), 0);
    }
    // Created after the valid kinds have run, so the count covers the bad kind alone.
    VerifyRecorder verify;
    const CPtr<CCmdRotate> bad = MakePtr<CCmdRotate>(OCAngle(9000), 12);
    ASSERT_TRUE(Submit(CPtr<OCCmd>(bad.get()), {box}));
    EXPECT_GE(verify.Count(), 1);
    // Unlike a bad resize anchor, which falls back to a corner, a bad pivot kind turns the object
    // about the fixed point (-1, -1).
    EXPECT_EQ(bad->GetPivot(), CPoint(-1, -1));
}

// Makes doc a key-frame animation of frames frames and gives it one selected box on the first, carried forward
// across the others by a run.
CPtr<CBaseDo> KeyedAcrossFrames(CVantilDoc& animation, int frames)
{
    // The stack is sized here because this document does not come from the fixture. The new frames
    // are inserted before they are given their document, layers and current layer, so each is
    // complete by the time an object is added.
    animation.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
    animation.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    for (int s = 0; s < frames; ++s) {
        CPtr<CSpread> frame = MakePtr<CSpread>();
        animation.InsertSpread(s, frame);
        frame->SetDocument(&animation);
        frame->AttachLayers();
        frame->SetCurrentLayer(0, false);
    }
    const CPtr<CBaseDo> key = GeoBox(0, 0);
    animation.GetSpread(0)->GetLayer(0)->AddObject(key);
    // The run command works on a selection, so the key object must be selected before it is
    // called.
    animation.GetSelection()->Add(key);
    // The command is called directly instead of through DoCommand, so building the run leaves no
    // undo step. A test that calls Undo once afterwards takes back its own command and keeps the
    // run.
    CCmdRunForward run(-1);
    run.BaseDo(Target(animation.GetSelection()));
    return key;
}

// A keyframed object whose run rotates along its path turns by its normal angle on every frame of the run.
TEST(GeometryKeyframes, RotationAlongTheRunSetsTheNormalAngleOfEveryCopy)
{
    // The same rotation is tried with both settings, since the option decides where the angle is
    // stored: in the normal angle of the copies or in the rotation of the key object.
    for (bool alongPath : {true, false}) {
        SCOPED_TRACE(alongPath);
        CVantilDoc animation;
        const CPtr<CBaseDo> key = KeyedAcrossFrames(animation, 3);
        // The options are written through this pointer a few lines on, so the test stops here if
        // no run was made.
        ASSERT_TRUE(key->GetAnimationRun());
        OrvexGDI::CTweenOptions options;
        options.SetRotateOnPath(alongPath);
        key->GetAnimationRun()->SetRunTweenOptions(options);
        // The selection is rebuilt to hold just the key object, so the command reaches the other
        // frames through the run and not because their copies are selected.
        animation.GetSelection()->RemoveAll();
        animation.GetSelection()->Add(key);

        ASSERT_TRUE(animation.DoCommand(CPtr<OCCmd>(MakePtr<CCmdRotate>(OCAngle(9000), 1))));
        for (int s = 0; s < 3; ++s) {
            // Each frame holds one object at index 0: the key object on the first and its copies
            // on the others.
            const CPtr<CBaseDo> copy = animation.GetSpread(s)->GetLayer(0)->GetObject(0);
            EXPECT_EQ(copy->GetNormalAngle(), alongPath ? 9000 : 0) << s;
        }
        // The two angles exclude each other. Along the path the turn goes to the normal angle and
        // the rotation stays 0; otherwise the key object rotates by 9000 and the normal angles
        // stay 0.
        EXPECT_EQ(key->GetRotationAngle(), alongPath ? 0 : 9000);
        // One undo must reset the whole run, not just the key object on the first frame.
        ASSERT_TRUE(animation.GetCmdStack()->Undo());
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(animation.GetSpread(s)->GetLayer(0)->GetObject(0)->GetNormalAngle(), 0) << s;
        EXPECT_EQ(key->GetRotationAngle(), 0);
    }
}

TEST_F(GeometryTest, RepeatedRotationTurnsAboutTheReferencePoint)
{
    const CCmdRotate original(OCAngle(4500), 5);
    const CPtr<OCCmd> copy = original.Clone();
    // A clone, which is what a repeat uses, drops the pivot kind 5 and takes kind 0, the reference
    // point. The cast to a reference throws if the clone has another type, so the check cannot
    // pass by accident.
    EXPECT_EQ(dynamic_cast<const CCmdRotate&>(*copy).GetPivotKind(), 0);
}

TEST_F(GeometryTest, TransformsRefuseEmptySelectionsAndLockedObjects)
{
    const CPtr<CBaseDo> box = Box(0, 0);
    CSelection empty(&doc);
    // The same command objects are asked about several selections in turn. They are never
    // executed, so the answer must depend on the target handed in and not on state kept in the
    // command.
    const CPtr<OCCmd> commands[] = {
        CPtr<OCCmd>(MakePtr<CCmdTransform>(O2DLtGeneral(1, 0, 5, 0, 1, 0))),
        CPtr<OCCmd>(MakePtr<CCmdTranslate>(O2DLtTranslate(5, 0))),
        CPtr<OCCmd>(MakePtr<CCmdScale>(O2DLtScale(2, 2), 0)),
        CPtr<OCCmd>(MakePtr<CCmdAlign>(1, 0, 0, 0, false, false)),
        CPtr<OCCmd>(MakePtr<CCmdFlip>(0)),
    };
    for (const CPtr<OCCmd>& command : commands) {
        EXPECT_FALSE(command->CanBaseDo(Target(&empty)));
        auto locked = Select({box});
        box->SetFlag(CBaseDo::kFlagLockedPosition, true);
        // The expected answer comes from the selection's own view of the lock, so commands and
        // selection must agree on what counts as locked.
        EXPECT_EQ(command->CanBaseDo(Target(locked.get())), !locked->HasLockedObject());
        // Clearing the flag on the same selection must make the command available again, so a lock
        // is read at the time of asking. It also leaves the box unlocked for the next command.
        box->SetFlag(CBaseDo::kFlagLockedPosition, false);
        EXPECT_TRUE(command->CanBaseDo(Target(locked.get())));
    }
}

// ---- Notifications ----

TEST_F(GeometryTest, TransformNotifiesTransformOnlyAtFirstAndEditOnUndoAndRedo)
{
    const CPtr<CBaseDo> a = Box(0, 0);
    const CPtr<CBaseDo> b = Box(3000, 0);
    struct Case {
        int fullEdit;
        const char* first;
    };
    // With full edit off the first execution sends 31 before the closing 7; with it on it sends 6,
    // the same code that undo and redo send in both cases.
    const Case cases[] = {{0, "31 7"}, {1, "6 7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullEdit);
        const CPtr<CCmdTransform> move = MakePtr<CCmdTransform>(O2DLtGeneral(1, 0, 100, 0, 1, 0));
        move->SetFullEdit(c.fullEdit);
        // The log is cleared before each step, so each comparison sees one step's notifications.
        listener.heard.clear();
        ASSERT_TRUE(Submit(CPtr<OCCmd>(move.get()), {a, b}));
        // These codes are left out of the comparison. Submit changes the selection itself, and
        // grouping and redraws would add entries that say nothing about which kind of edit was
        // announced.
        const std::vector<int> others = {Broadcast::GroupOpened, Broadcast::GroupClosed, Broadcast::Redraw,
                                         Broadcast::SelectionChanging, Broadcast::SelectionChanged};
        EXPECT_EQ(listener.Codes(others), c.first);
        listener.heard.clear();
        ASSERT_TRUE(Undo());
        EXPECT_EQ(listener.Codes(others), "6 7");
        listener.heard.clear();
        ASSERT_TRUE(Redo());
        EXPECT_EQ(listener.Codes(others), "6 7");
    }
}

TEST_F(GeometryTest, ReferencePointSurvivesTheAfterEditNotification)
{
    RecentringListener recentre;
    // Registered as a view, the listener moves reference points during the after-edit notice,
    // which is the disturbance the command has to withstand.
    doc.AddView(&recentre);
    const CPtr<CBaseDo> a = Box(0, 0);
    const CPtr<CBaseDo> b = Box(3000, 0);
    // Submit would do for the selection, but the reference point has to be set after the objects
    // are added and before the command runs, so the steps are written out here.
    doc.GetSelection()->RemoveAll();
    doc.GetSelection()->Add(a);
    doc.GetSelection()->Add(b);
    doc.GetSelection()->SetReferencePoint(CPoint(100, 200));
    const CPtr<CCmdTransform> move = MakePtr<CCmdTransform>(O2DLtGeneral(1, 0, 1000, 0, 1, 50));
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(move.get())));
    ASSERT_TRUE(move->GetPrivateSelection());
    // The point travels with the move: (100, 200) + (1000, 50) = (1100, 250). Had the listener's
    // reset stood, it would be the centre of the moved bounds, near (3000, 550).
    EXPECT_EQ(move->GetPrivateSelection()->GetReferencePoint(), CPoint(1100, 250));
    // The document outlives this local listener, so it must be taken off the list before the
    // function returns.
    doc.RemoveView(&recentre);
}

// ---- Align and distribute ----

TEST_F(GeometryTest, AlignLinesEdgesUpOnTheLastSelectedObject)
{
    // The edge function reads the one coordinate that a kind should line up. The lambdas in the
    // table capture nothing, which lets them convert to this plain function pointer.
    struct Case {
        int horizontal, vertical;
        int (*edge)(const CRect&);
        int expected;
    };
    // In this table horizontal kinds are odd and vertical kinds even, with 0 for no change on that
    // axis. The expected values come from the last selected box, (7000, 200) - (7500, 700): for
    // example its centre line is (7000 + 7500) / 2 = 7250.
    const Case cases[] = {
        {1, 0, [](const CRect& r) { return int(r.left); }, 7000},
        {3, 0, [](const CRect& r) { return int(r.right); }, 7500},
        {5, 0, [](const CRect& r) { return int((r.left + r.right) / 2); }, 7250},
        {0, 2, [](const CRect& r) { return int(r.top); }, 200},
        {0, 4, [](const CRect& r) { return int(r.bottom); }, 700},
        {0, 6, [](const CRect& r) { return int((r.top + r.bottom) / 2); }, 450},
    };
    const CPtr<CBaseDo> a = Box(0, 0, 1000, 1000);
    const CPtr<CBaseDo> b = Box(3000, 500, 1000, 2000);
    const CPtr<CBaseDo> c = Box(7000, 200, 500, 500);
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.horizontal << "/" << k.vertical);
        ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdAlign>(k.horizontal, k.vertical, 0, 0, false, false)), {a, b, c}));
        // The reference box is checked too, as it must stay where it is while the others come to
        // it.
        for (const CPtr<CBaseDo>& object : {a, b, c})
            EXPECT_EQ(k.edge(CurveBox(object)), k.expected);
        ASSERT_TRUE(Undo());
        EXPECT_EQ(CurveBox(a), CRect(0, 0, 1000, 1000));
        EXPECT_EQ(CurveBox(b), CRect(3000, 500, 4000, 2500));
    }
}

TEST_F(GeometryTest, DistributeKeepsTheOuterEdgesAndEqualisesTheGaps)
{
    // Selected out of order: distributing works from the leftmost (or topmost) object.
    const CPtr<CBaseDo> c = Box(9000, 9000, 500, 500);
    // Across, the extent 0 to 9500 less the widths 1000, 1000 and 500 leaves 7000, so each of the
    // two gaps is 3500 and b moves to 4500. Down, the heights 1000, 700 and 500 leave 7300, so the
    // gaps are 3650 and b moves to 4650.
    const CPtr<CBaseDo> a = Box(0, 0, 1000, 1000);
    const CPtr<CBaseDo> b = Box(1500, 3000, 1000, 700);
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdAlign>(9, 0, 0, 0, false, false)), {c, a, b}));
    CRect ra = CurveBox(a), rb = CurveBox(b), rc = CurveBox(c);
    EXPECT_EQ(ra.left, 0);
    EXPECT_EQ(rc.right, 9500);
    // The gaps may differ by one unit because positions are whole numbers and a remainder cannot
    // always be shared out evenly.
    EXPECT_NEAR(rb.left - ra.right, rc.left - rb.right, 1);
    EXPECT_EQ(rb.top, 3000) << "a horizontal distribution leaves the heights";
    // The horizontal result is taken back so that the vertical pass starts from the original
    // places; otherwise b's left edge would not be 1500 at the end.
    ASSERT_TRUE(Undo());

    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdAlign>(0, 10, 0, 0, false, false)), {c, b, a}));
    ra = CurveBox(a), rb = CurveBox(b), rc = CurveBox(c);
    EXPECT_EQ(ra.top, 0);
    EXPECT_EQ(rc.bottom, 9500);
    EXPECT_NEAR(rb.top - ra.bottom, rc.top - rb.bottom, 1);
    EXPECT_EQ(rb.left, 1500);
}

TEST_F(GeometryTest, SpacingByAGivenAmountAdvancesFromEachObject)
{
    const CPtr<CBaseDo> a = Box(0, 0, 1000, 1000);
    const CPtr<CBaseDo> b = Box(5000, 0, 1000, 1000);
    const CPtr<CBaseDo> c = Box(2000, 0, 1000, 1000);
    // Kind 8 sets a fixed gap, here 250, and works in order of position, not of selection. After
    // a, ending at 1000, comes c at 1250, ending at 2250, and then b at 2500.
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdAlign>(8, 0, 250, 0, false, false)), {a, b, c}));
    EXPECT_EQ(CurveBox(a).left, 0);
    EXPECT_EQ(CurveBox(c).left, 1250);
    EXPECT_EQ(CurveBox(b).left, 2500);
}

TEST(GeometryPageMode, DistributingOnThePageLeavesEqualGapsAtBothEnds)
{
    CVantilDoc doc;
    doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(100000, 100000));
    model.SetPageCount(1);
    doc.InitFromDocModel(model, false);
    // The page size is read back instead of assumed, so the boxes and the expectations follow
    // whatever rectangle the model yields for the page.
    const CRect page = doc.GetSpread(0)->GetPageRect(0);
    ASSERT_GT(page.Width(), 0);
    std::vector<CPtr<CBaseDo>> boxes;
    // The widths are 1000, 2000 and 3000. On a page of width W the free space W - 6000 is split
    // into four equal gaps: two between the boxes and one at each end.
    for (int i = 0; i < 3; ++i) {
        boxes.push_back(GeoBox(page.left + 1000 * i, page.top + 500, 1000 + 1000 * i, 1000));
        doc.AddObject(boxes.back(), 0);
        doc.GetSelection()->Add(boxes.back());
    }
    // The first flag makes the page the frame. Without it the outermost boxes would keep their
    // outer edges, as in the distribution test above.
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdAlign>(9, 0, 0, 0, true, false))));
    const long long before = CurveBox(boxes[0]).left - page.left;
    const long long between = CurveBox(boxes[1]).left - CurveBox(boxes[0]).right;
    const long long after = page.right - CurveBox(boxes[2]).right;
    EXPECT_GT(before, 0);
    // The tolerances cover whole-number rounding, which can add up from one box to the next; the
    // far end gets a slightly wider margin than the first inner gap.
    EXPECT_NEAR(before, between, 3);
    EXPECT_NEAR(before, after, 4);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(CurveBox(boxes[2]).left, page.left + 2000);
}

TEST_F(GeometryTest, AlignKindsOutOfRangeAreReportedAndMoveNothing)
{
    VerifyRecorder verify;
    const CPtr<CBaseDo> a = Box(0, 0);
    const CPtr<CBaseDo> b = Box(3000, 700);
    // Kind 2 is valid as a vertical kind but not as a horizontal one, and 99 is valid for neither.
    // The two arguments are checked separately, which is why exactly two reports are expected.
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdAlign>(2, 99, 0, 0, false, false)), {a, b}));
    EXPECT_EQ(verify.Count(), 2);
    EXPECT_EQ(CurveBox(a), CRect(0, 0, 1000, 1000));
    EXPECT_EQ(CurveBox(b), CRect(3000, 700, 4000, 1700));
}

// ---- Moves and the auto-key step ----

TEST_F(GeometryTest, OnlyAPureMoveCountsAsMoveOnly)
{
    // The table holds a plain move, the identity, a move with scaling, a shear and a quarter turn.
    // The identity does not count as a move, since it shifts nothing, and an offset combined with
    // another change does not count either.
    struct Case {
        O2DLtGeneral transform;
        bool moveOnly;
    };
    const Case cases[] = {{O2DLtGeneral(1, 0, 10, 0, 1, 0), true},  {O2DLtGeneral(), false},
                          {O2DLtGeneral(2, 0, 10, 0, 1, 0), false}, {O2DLtGeneral(1, 0.5, 0, 0, 1, 0), false},
                          {O2DLtGeneral(0, 1, 0, -1, 0, 0), false}};
    for (const Case& c : cases)
        EXPECT_EQ(CCmdTransform(c.transform).IsMoveOnly(), c.moveOnly);
}

// A keyframed object on the first of two frames, its copy on the second; auto-key on.
TEST_F(GeometryTest, AMoveOfAKeyframedObjectUpdatesItsRunButAResizeDoesNot)
{
    struct Case {
        const char* name;
        O2DLtGeneral transform;
        int copyLeft;
    };
    const Case cases[] = {{"move", O2DLtGeneral(1, 0, 700, 0, 1, 0), 700}, {"resize", O2DLtGeneral(2, 0, 0, 0, 2, 0), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CVantilDoc animation;
        const CPtr<CBaseDo> key = KeyedAcrossFrames(animation, 2);
        // The second frame must already hold its copy, because the check further down reads object
        // 0 there.
        ASSERT_EQ(animation.GetSpread(1)->GetLayer(0)->GetObjectCount(), 1);
        // Auto-key is switched on after the run has been built, so the transform is the first
        // command to run with it on.
        animation.SetAutoKeyOn(true);
        animation.GetSelection()->RemoveAll();
        animation.GetSelection()->Add(key);
        ASSERT_TRUE(animation.DoCommand(CPtr<OCCmd>(MakePtr<CCmdTransform>(c.transform))));
        // An update replaces the last frame's copy with one placed like the key object.
        EXPECT_EQ(CurveBox(animation.GetSpread(1)->GetLayer(0)->GetObject(0)).left, c.copyLeft);
    }
}

// ---- Stacking order ----

TEST_F(GeometryTest, ForwardOnePassesExactlyOneOverlappingObject)
{
    // From the bottom the stack is a, apart, over, top. Both over and top overlap a, while apart
    // does not.
    const CPtr<CBaseDo> a = Box(0, 0);
    const CPtr<CBaseDo> apart = Box(5000, 0);
    const CPtr<CBaseDo> over = Box(500, 500);
    const CPtr<CBaseDo> top = Box(0, 0);
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdDepth>(CCmdDepth::ForwardOne)), {a}));
    // Forward One skips apart, which does not overlap, passes over and stops below top. Had it
    // moved by a plain index, a would sit just above apart with no visible change.
    EXPECT_EQ(Order(), (std::vector<CBaseDo*>{apart.get(), over.get(), a.get(), top.get()}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Order(), (std::vector<CBaseDo*>{a.get(), apart.get(), over.get(), top.get()}));

    // Back One mirrors this: the nearest object below top is over, which overlaps it, so top moves
    // down by one place.
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdDepth>(CCmdDepth::BackOne)), {top}));
    EXPECT_EQ(Order(), (std::vector<CBaseDo*>{a.get(), apart.get(), top.get(), over.get()}));
}

TEST_F(GeometryTest, ForwardOneWithNothingOverlappingGoesToTheTop)
{
    const CPtr<CBaseDo> a = Box(0, 0);
    const CPtr<CBaseDo> b = Box(5000, 0);
    const CPtr<CBaseDo> c = Box(9000, 0);
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdDepth>(CCmdDepth::ForwardOne)), {a}));
    // With no overlapping object to pass, the search runs to the end of the list, and a lands
    // above both of the others.
    EXPECT_EQ(Order(), (std::vector<CBaseDo*>{b.get(), c.get(), a.get()}));
}

TEST_F(GeometryTest, BringToFrontOfTwoAndUndoRestoresBothIndexes)
{
    std::vector<CPtr<CBaseDo>> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(Box(2000 * i, 0));
    const std::vector<CBaseDo*> before = Order();
    // The objects are passed upper one first. The result still has five[1] below five[3], so their
    // stacking order is kept and not the order of selection.
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdDepth>(CCmdDepth::BringToFront)), {five[3], five[1]}));
    EXPECT_EQ(Order(), (std::vector<CBaseDo*>{five[0].get(), five[2].get(), five[4].get(), five[1].get(),
                                              five[3].get()}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Order(), before);
    // Each goes to the bottom in stacking order, so the upper one ends lowest.
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdDepth>(CCmdDepth::SendToBack)), {five[4], five[2]}));
    EXPECT_EQ(Order(), (std::vector<CBaseDo*>{five[4].get(), five[2].get(), five[0].get(), five[1].get(),
                                              five[3].get()}));
    ASSERT_TRUE(Undo());
    // Both objects must return to their own index. Since the two moves shift each other's
    // positions, this also shows that they are taken back in a fitting order.
    EXPECT_EQ(Order(), before);
}

TEST_F(GeometryTest, MoveToAPositionPastTheEndGoesToTheTop)
{
    // A braced list is evaluated left to right, so the boxes join the layer in this order and the
    // vector index equals the stacking index.
    const std::vector<CPtr<CBaseDo>> four = {Box(0, 0), Box(2000, 0), Box(4000, 0), Box(6000, 0)};
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdDepth>(99)), {four[1]}));
    EXPECT_EQ(Order().back(), four[1].get());
    // Index 0 on the undo side is the step just done. A move to a position goes by this general
    // name.
    EXPECT_EQ(doc.GetCmdStack()->GetUndo(0)->GetDescription(255), QStringLiteral("Change Depth"));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Order()[1], four[1].get());
}

// A depth step joins the one before only for the same absolute move of the same objects (a slider dragged
// along); whatever joined, undo gives back the order from before both, and redo the order after both.
TEST_F(GeometryTest, DepthStepsJoinOnlyForTheSameMoveOfTheSameObjects)
{
    // The commands are stored as factories because each submission needs a new command object. The
    // steps field is the number of undo steps expected after both submissions: 1 if they joined, 2
    // if not.
    struct Case {
        const char* name;
        std::function<CPtr<OCCmd>()> first, second;
        int steps;
        // The default box is second from the bottom, which has room to move both ways. Back One
        // twice uses the top box so that there are enough boxes below it for two moves.
        int moved = 1;   // which of the four boxes, bottom first
    };
    // The inner lambda copies its argument, because it is called long after the outer one has
    // returned.
    const auto kind = [](CCmdDepth::Kind k) { return [k] { return CPtr<OCCmd>(MakePtr<CCmdDepth>(k)); }; };
    const auto position = [](int p) { return [p] { return CPtr<OCCmd>(MakePtr<CCmdDepth>(p)); }; };
    const Case cases[] = {
        {"slider, slider", position(3), position(2), 1},
        {"slider, bring to front", position(1), kind(CCmdDepth::BringToFront), 2},
        {"send to back, slider", kind(CCmdDepth::SendToBack), position(2), 2},
        {"forward one twice", kind(CCmdDepth::ForwardOne), kind(CCmdDepth::ForwardOne), 2},
        {"back one twice", kind(CCmdDepth::BackOne), kind(CCmdDepth::BackOne), 2, 3},
    };
    // The boxes start at 0, 500, 700 and 900 and are 1000 wide, so each overlaps the others.
    // Forward One and Back One therefore pass a single box per step instead of running to the end.
    const std::vector<CPtr<CBaseDo>> four = {Box(0, 0), Box(500, 0), Box(700, 0), Box(900, 0)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPtr<CBaseDo> moved = four[size_t(c.moved)];
        const std::vector<CBaseDo*> before = Order();
        const int steps = doc.GetCmdStack()->UndoSize();
        ASSERT_TRUE(Submit(c.first(), {moved}));
        ASSERT_TRUE(Submit(c.second(), {moved}));
        const std::vector<CBaseDo*> after = Order();
        // If the two moves had cancelled out, the undo check would pass without proving anything,
        // so the test insists on a change.
        ASSERT_NE(after, before);
        EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps + c.steps);
        for (int i = 0; i < c.steps; ++i)
            ASSERT_TRUE(Undo());
        EXPECT_EQ(Order(), before);
        for (int i = 0; i < c.steps; ++i)
            ASSERT_TRUE(Redo());
        EXPECT_EQ(Order(), after);
        // Restores the order for the next case, which picks its box by the original stacking
        // index.
        for (int i = 0; i < c.steps; ++i)
            ASSERT_TRUE(Undo());
    }
}

TEST_F(GeometryTest, StackingInsideAGroupStaysInTheGroup)
{
    const CPtr<CGroupDo> group = MakeGroup({GeoBox(0, 0), GeoBox(5000, 0), GeoBox(9000, 0)});
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    const CPtr<CBaseDo> first = group->GetChild(0);
    // The object's parent is the group, so front means the last child of the group. The layer must
    // still hold one object, since taking the child out of the group would raise that count.
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdDepth>(CCmdDepth::BringToFront)), {first}));
    EXPECT_EQ(group->GetChild(2), first);
    EXPECT_EQ(layer->GetObjectCount(), 1);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(group->GetChild(0), first);
}

TEST_F(GeometryTest, CanChangeSelectionDepthTable)
{
    const std::vector<CPtr<CBaseDo>> three = {Box(0, 0), Box(2000, 0), Box(4000, 0)};
    // The group is added last and is thus the top object of the layer, which the table relies on
    // for its "top to front" case.
    const CPtr<CGroupDo> group = MakeGroup({GeoBox(0, 3000), GeoBox(2000, 3000)});
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    struct Case {
        const char* name;
        std::vector<CPtr<CBaseDo>> objects;
        int kind;
        bool expected;
    };
    // The change is refused where it could not alter the order, as for the bottom object sent back
    // or a selection holding the whole list. It is also refused when the objects have different
    // parents, since they share no stacking order, and when nothing is selected.
    const Case cases[] = {
        {"bottom to back", {three[0]}, CCmdDepth::SendToBack, false},
        {"bottom back one", {three[0]}, CCmdDepth::BackOne, false},
        {"bottom forward one", {three[0]}, CCmdDepth::ForwardOne, true},
        {"top to front", {CPtr<CBaseDo>(group.get())}, CCmdDepth::BringToFront, false},
        {"middle to front", {three[1]}, CCmdDepth::BringToFront, true},
        {"every object of the list", {three[0], three[1], three[2], CPtr<CBaseDo>(group.get())},
         CCmdDepth::ToPosition, false},
        {"different parents", {three[1], group->GetChild(1)}, CCmdDepth::SendToBack, false},
        {"none", {}, CCmdDepth::ForwardOne, false},
        {"position", {three[2]}, CCmdDepth::ToPosition, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto selection = Select(c.objects);
        EXPECT_EQ(CanChangeSelectionDepth(c.kind, *selection), c.expected);
    }
}

// Each Forward One stays a step of its own: joined, redo would move the object only once.
TEST_F(GeometryTest, TwoForwardOneStepsOnTheSameObjectsStayTwoSteps)
{
    // These boxes do not overlap, so the first step already takes four[0] to the top and the
    // second has nothing left to pass. It must still be recorded as a step of its own.
    const std::vector<CPtr<CBaseDo>> four = {Box(0, 0), Box(2000, 0), Box(4000, 0), Box(6000, 0)};
    const std::vector<CBaseDo*> before = Order();
    const int steps = doc.GetCmdStack()->UndoSize();
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdDepth>(CCmdDepth::ForwardOne)), {four[0]}));
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdDepth>(CCmdDepth::ForwardOne)), {four[0]}));
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps + 2);
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Order(), before);
}

TEST_F(GeometryTest, OnlyBackOneAndForwardOneRepeat)
{
    const std::vector<CPtr<CBaseDo>> three = {Box(0, 0), Box(2000, 0), Box(4000, 0)};
    const auto middle = Select({three[1]});
    for (int kind : {0, 1, 2, 3}) {
        SCOPED_TRACE(kind);
        // The cast picks the constructor for a kind; a plain int, as below the loop, means a
        // position. Kinds 2 and 3 are relative and can be repeated, while 0 and 1 are not
        // repeatable.
        EXPECT_EQ(CCmdDepth(static_cast<CCmdDepth::Kind>(kind)).CanRepeat(Target(middle.get())), kind >= 2);
    }
    EXPECT_FALSE(CCmdDepth(1).CanRepeat(Target(middle.get())));
}

// ---- Booleans ----

TEST_F(GeometryTest, JoinAreasMatchTheClipperOnTheSamePolygons)
{
    struct Case {
        int operation;
        int clipperOp;
        double area;
    };
    // Two squares of 1000000 share a 500 by 500 corner of 250000. Add gives 2000000 - 250000 =
    // 1750000, Subtract 1000000 - 250000 = 750000 and Intersect 250000. The clipper numbers its
    // operations differently, so both numbers are listed.
    const Case cases[] = {{CurveJoin::Add, 3, 1750000}, {CurveJoin::Subtract, 0, 750000},
                          {CurveJoin::Intersect, 1, 250000}};
    const CPtr<CBaseDo> a = GeoBox(0, 0);
    const CPtr<CBaseDo> b = GeoBox(500, 500);
    O2DPolyPolygon pa;
    O2DPolyPolygon pb;
    // The inputs are flattened with the same setting that CurveArea uses for the result, so a
    // difference in area comes from the boolean and not from the flattening.
    dynamic_cast<CPolyCurveDo&>(*a).GetTransformedCurves()->ExpandAdaptive(pa, 1);
    dynamic_cast<CPolyCurveDo&>(*b).GetTransformedCurves()->ExpandAdaptive(pb, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // The object given here is the first operand and the added one the second, matching the
        // order pa, pb passed to the clipper.
        CurveJoin join(a, c.operation);
        join.AddObject(b);
        ASSERT_TRUE(join.Compute());
        O2DPolyPolygon clipped;
        ASSERT_TRUE(O2DShapeMan::GpcPolygonClip(pa, pb, clipped, c.clipperOp));
        EXPECT_NEAR(CurveArea(CPtr<CBaseDo>(join.GetResult().get())), RegionArea(clipped), 1.0);
        // Checking the clipper against the worked-out area as well keeps the test from passing
        // when both methods are wrong in the same way.
        EXPECT_NEAR(RegionArea(clipped), c.area, 1.0);
    }
}

TEST_F(GeometryTest, SubtractReplacesBothShapesAtTheLowerIndexAndUndoRestoresThem)
{
    const CPtr<CBaseDo> a = Box(0, 0);
    const CPtr<CBaseDo> apart = Box(8000, 0);
    const CPtr<CBaseDo> b = Box(500, 500);
    const std::vector<CBaseDo*> before = Order();
    const CPtr<CCmdJoin> join = MakePtr<CCmdJoin>(CCmdJoin::Subtract);
    // The shapes are selected in reverse stacking order, so the result's place at index 0 has to
    // come from the stack and not from the selection.
    ASSERT_TRUE(Submit(CPtr<OCCmd>(join.get()), {b, a}));
    ASSERT_TRUE(join->HasResult());
    // Two shapes leave and one result comes in: 3 - 2 + 1 = 2.
    ASSERT_EQ(layer->GetObjectCount(), 2);
    const CPtr<CBaseDo> result = layer->GetObject(0);
    EXPECT_EQ(layer->GetObject(1), apart);
    EXPECT_NEAR(CurveArea(result), 750000, 1.0);
    EXPECT_EQ(doc.GetCmdStack()->GetUndo(0)->GetDescription(255), QStringLiteral("Subtract"));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Order(), before);
    ASSERT_TRUE(Redo());
    // The pointer comparison shows that redo puts back the result computed the first time and does
    // not build another.
    EXPECT_EQ(layer->GetObject(0), result);
    EXPECT_EQ(layer->GetObjectCount(), 2);
}

TEST_F(GeometryTest, JoinOfOneObjectOrOfShapesThatMissDoesNothing)
{
    const CPtr<CBaseDo> a = Box(0, 0);
    const CPtr<CBaseDo> far = Box(5000, 0);
    const std::vector<CBaseDo*> before = Order();
    const CPtr<CCmdJoin> alone = MakePtr<CCmdJoin>(CCmdJoin::Add);
    // The return value is not checked here, as the test is about the outcome: no result and an
    // untouched layer.
    Submit(CPtr<OCCmd>(alone.get()), {a});
    EXPECT_FALSE(alone->HasResult());
    const CPtr<CCmdJoin> apart = MakePtr<CCmdJoin>(CCmdJoin::Intersect);
    Submit(CPtr<OCCmd>(apart.get()), {a, far});
    EXPECT_FALSE(apart->HasResult());
    EXPECT_EQ(Order(), before);
}

// ---- Conversion to curves ----

TEST_F(GeometryTest, AGroupConvertsToItsChildrensCurvesInItsPlace)
{
    const CPtr<CBaseDo> below = Box(0, 5000);
    const CPtr<CGroupDo> group = MakeGroup({GeoBox(0, 0), GeoBox(2000, 0), GeoBox(4000, 0)});
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    const CPtr<CBaseDo> above = Box(9000, 5000);
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdConvertToCurves>()), {CPtr<CBaseDo>(group.get())}));
    // The group's single place is taken by its three children, so the count is below + 3 + above =
    // 5, and above moves from index 2 to index 4.
    ASSERT_EQ(layer->GetObjectCount(), 5);
    EXPECT_EQ(layer->GetObject(0), below);
    EXPECT_EQ(layer->GetObject(4), above);
    std::vector<CBaseDo*> curves;
    for (int i = 1; i <= 3; ++i) {
        // The left edges 0, 2000 and 4000 show that the children keep their order inside the
        // former group's range.
        EXPECT_EQ(CurveBox(layer->GetObject(i)).left, 2000 * (i - 1));
        curves.push_back(layer->GetObject(i).get());
    }
    // The group is no longer on the layer, so the selection has to move on to the new curves.
    ASSERT_EQ(doc.GetSelection()->GetCount(), 3);
    EXPECT_EQ(doc.GetSelection()->GetChild(0).get(), curves[0]);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(Order(), (std::vector<CBaseDo*>{below.get(), group.get(), above.get()}));
    // Redo must bring back the same curve objects, as the pointers are compared.
    ASSERT_TRUE(Redo());
    EXPECT_EQ((std::vector<CBaseDo*>{layer->GetObject(1).get(), layer->GetObject(2).get(), layer->GetObject(3).get()}),
              curves);
}

TEST_F(GeometryTest, AShapeInsideAGroupConvertsInPlaceInsideTheGroup)
{
    const CPtr<CGroupDo> group = MakeGroup({GeoBox(0, 0), GeoBox(2000, 0), GeoBox(4000, 0)});
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    const CPtr<CBaseDo> middle = group->GetChild(1);
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdConvertToCurves>()), {middle}));
    ASSERT_EQ(group->GetCount(), 3);
    // The child is a different object at the same index and place, so the group keeps its count
    // and its stacking.
    EXPECT_NE(group->GetChild(1), middle);
    EXPECT_EQ(CurveBox(group->GetChild(1)).left, 2000);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(group->GetChild(1), middle);
}

TEST_F(GeometryTest, ConvertedObjectsKeepTheirLayersAndLockedSelectionsAreLeftAlone)
{
    const CPtr<CSpread> two = AddSpread(1);
    const CPtr<CBaseDo> lower = GeoBox(0, 0);
    const CPtr<CBaseDo> upper = GeoBox(2000, 0);
    two->GetLayer(0)->AddObject(lower);
    two->GetLayer(1)->AddObject(upper);
    // The objects are passed upper layer first; each result must still land on the layer its
    // source came from.
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdConvertToCurves>()), {upper, lower}));
    ASSERT_EQ(two->GetLayer(0)->GetObjectCount(), 1);
    ASSERT_EQ(two->GetLayer(1)->GetObjectCount(), 1);
    EXPECT_NE(two->GetLayer(0)->GetObject(0), lower);
    EXPECT_EQ(CurveBox(two->GetLayer(1)->GetObject(0)).left, 2000);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(two->GetLayer(0)->GetObject(0), lower);
    EXPECT_EQ(two->GetLayer(1)->GetObject(0), upper);

    // This box is on the fixture's own layer, which is the one Order() reads; the two-layer spread
    // above is not part of that check.
    const CPtr<CBaseDo> locked = Box(0, 0);
    locked->SetFlag(CBaseDo::kFlagLockedPosition, true);
    const std::vector<CBaseDo*> before = Order();
    Submit(CPtr<OCCmd>(MakePtr<CCmdConvertToCurves>()), {locked});
    EXPECT_EQ(Order(), before);
}

TEST_F(GeometryTest, ADepthKindOutOfRangeIsReportedAndMovesNothing)
{
    const std::vector<CPtr<CBaseDo>> three = {Box(0, 0), Box(2000, 0), Box(4000, 0)};
    const std::vector<CBaseDo*> before = Order();
    VerifyRecorder verify;
    const CPtr<CCmdDepth> depth = MakePtr<CCmdDepth>(static_cast<CCmdDepth::Kind>(7));
    // Asking for the description already meets the bad kind and gives an empty text. Running the
    // command meets it again, hence at least two reports in total.
    EXPECT_TRUE(depth->GetDescription(255).isEmpty());
    Submit(CPtr<OCCmd>(depth.get()), {three[1]});
    EXPECT_GE(verify.Count(), 2);
    EXPECT_EQ(Order(), before);
}

TEST_F(GeometryTest, CleanCurvesIsAskedForAfterAFirstConversionOnlyWhileItsPreferenceIsOn)
{
    CPreferences* preferences = CPreferences::Instance();
    // The preferences object is shared by the whole process, so the old value is kept and put back
    // at the end for the tests that follow.
    const bool wasOn = preferences->GetCleanCurves();
    int requests = 0;
    // The handler is static and outlives this test, but it captures a local counter by reference.
    // It must be replaced by an empty one before the function ends.
    CCmdConvertToCurves::SetCleanCurvesRequest([&requests] { ++requests; });
    preferences->SetCleanCurves(true);
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdConvertToCurves>()), {Box(0, 0)}));
    EXPECT_EQ(requests, 1);
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(requests, 1) << "a redo brings back curves already cleaned";
    preferences->SetCleanCurves(false);
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdConvertToCurves>()), {Box(4000, 0)}));
    // The second conversion runs with the preference off, so the counter stays at 1 even though
    // the handler is still installed.
    EXPECT_EQ(requests, 1);
    CCmdConvertToCurves::SetCleanCurvesRequest({});
    preferences->SetCleanCurves(wasOn);
}

TEST_F(GeometryTest, ConvertToCurvesIsQuietAndEndsWithARedraw)
{
    const CPtr<CBaseDo> box = Box(0, 0);
    listener.heard.clear();
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdConvertToCurves>()), {box}));
    EXPECT_FALSE(listener.HasCode(Broadcast::ObjectsEditing));
    EXPECT_FALSE(listener.HasCode(Broadcast::ObjectsEdited));
    // Removal and selection change, insertion and selection change, then the quiet frame's redraw.
    const std::string codes = listener.Codes({Broadcast::GroupOpened, Broadcast::GroupClosed});
    // Just the start of the list is compared, so later broadcasts are free to change. The redraw
    // must carry the undo mark as its hint.
    const std::string expected = "4 1 3 2 30/" + std::to_string(CViewRedrawHint::kUndoMark);
    EXPECT_TRUE(codes.starts_with(expected)) << codes;
}

// ---- Curve edits ----

CPtr<CBaseDo> Circle(int cx, int cy, int r)
{
    // The full sweep is 36000 hundredths of a degree, or 360 degrees. The curve is then marked
    // closed explicitly, and the object is returned without a layer, so the caller has to add it.
    O2DCurve circle;
    circle.AppendEllipse(r, r, 0, 36000, cx, cy, true);
    circle.SetIsClosed(true);
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(circle));
}

// Returns a reference into the object, not a copy. A caller that needs the earlier state has to
// copy it before running a command. The cast throws for an object that is not a curve object.
const O2DCurve& FirstCurve(const CPtr<CBaseDo>& object)
{
    return dynamic_cast<CPolyCurveDo&>(*object).GetCurvesInCurveSpace().GetAt(0);
}

TEST_F(GeometryTest, ReverseCurveTouchesOnlyCurvesAndUndoReversesAgain)
{
    const CPtr<CBaseDo> box = Box(0, 0, 1000, 500);
    const CPtr<CGroupDo> group = MakeGroup({GeoBox(5000, 0)});
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    // Both are copies on purpose: as references they would change together with the objects and
    // the comparisons below would prove nothing.
    const O2DCurve before = FirstCurve(box);
    const O2DCurve groupBefore = FirstCurve(group->GetChild(0));
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdReverseCurve>()), {box, CPtr<CBaseDo>(group.get())}));
    O2DCurve reversed = before;
    reversed.Reverse();
    EXPECT_TRUE(FirstCurve(box) == reversed);
    // The group is selected together with the box, but the curves inside it are not reached.
    EXPECT_TRUE(FirstCurve(group->GetChild(0)) == groupBefore);
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(FirstCurve(box) == before);
    // A selection holding nothing but a group has no curve to reverse, so the command refuses it,
    // whereas the mixed selection above was accepted.
    EXPECT_FALSE(CCmdReverseCurve().CanBaseDo(Target(Select({CPtr<CBaseDo>(group.get())}).get())));
}

TEST_F(GeometryTest, MakeStraightFlattensACircleWithinTheFlatnessAndUndoGivesItBack)
{
    const CPtr<CBaseDo> circle = Circle(50000, 50000, 20000);
    layer->AddObject(circle);
    const O2DCurve before = FirstCurve(circle);
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdCurveConvertToLines>()), {circle}));
    // This one is a reference and shows the curve as it is after the command, so it is read before
    // the undo.
    const O2DCurve& straight = FirstCurve(circle);
    EXPECT_TRUE(straight.IsClosed());
    EXPECT_GT(straight.GetPointCount(), 8);
    for (int i = 0; i < straight.GetPointCount(); ++i) {
        // The mask removes other flag bits, so the comparison sees only the kind of point. Each
        // remaining point must be a node, with no curve handles left between nodes.
        EXPECT_EQ(straight.GetType(i) & O2DCurve::kKindMask, O2DCurve::kNode);
        const CPoint& p = straight.GetPoint(i);
        // Each point may be off the true circle by up to 2000, a tenth of the radius.
        EXPECT_NEAR(std::hypot(p.x - 50000.0, p.y - 50000.0), 20000.0, 2000.0);
    }
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(FirstCurve(circle) == before);
}

TEST_F(GeometryTest, SettingXOnNodesOfTwoCurvesKeepsTheirYAndUndoRestoresEach)
{
    const CPtr<CBaseDo> a = Box(0, 0, 1000, 500);
    const CPtr<CBaseDo> b = Box(3000, 2000, 1000, 500);
    CSelection selection(&doc);
    selection.Add(a);
    selection.Add(b);
    // Each entry names the object in the selection, the curve in that object and the point on that
    // curve. {1, 0, 1} is therefore the second point of b's first curve.
    selection.GetNodeSelection() = {{0, 0, 0}, {0, 0, 2}, {1, 0, 1}};
    const CPtr<CurveNodeCommand> edit = MakePtr<CurveNodeCommand>(selection);
    // Without a new X or Y the command would have nothing to do, so it refuses. A null target is
    // acceptable here because the command was built from the selection.
    EXPECT_FALSE(edit->CanBaseDo(nullptr)) << "no coordinate set yet";
    edit->SetNewX(7000);
    // The selection is passed explicitly, since this test never fills the document's own
    // selection.
    ASSERT_TRUE(doc.DoCommand(CPtr<OCCmd>(edit.get()), &selection));
    EXPECT_EQ(FirstCurve(a).GetPoint(0), CPoint(7000, 0));
    // This point was at (1000, 500), so X is replaced and Y is kept. The two selected points of a
    // end up on one vertical line.
    EXPECT_EQ(FirstCurve(a).GetPoint(2), CPoint(7000, 500));
    EXPECT_EQ(FirstCurve(b).GetPoint(1), CPoint(7000, 2000));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(CurveBox(a), CRect(0, 0, 1000, 500));
    EXPECT_EQ(CurveBox(b), CRect(3000, 2000, 4000, 2500));
}

// ---- Replacement ----

TEST_F(GeometryTest, EditObjectKeepsTheObjectAndExchangesItsState)
{
    const CPtr<CBaseDo> target = Box(0, 0);
    // The clone is changed off the layer and serves as the new state. The object on the layer
    // takes that state over, so pointers held elsewhere stay valid.
    const CPtr<CBaseDo> changed = target->Clone();
    changed->Transform(O2DLtTranslate(4000, 0));
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdEditObject>(changed, target, QStringLiteral("Invert"))), {target}));
    EXPECT_EQ(layer->GetObject(0), target);
    EXPECT_EQ(CurveBox(target).left, 4000);
    // The clone belongs to no layer, so this makes sure the exchange did not carry that over to
    // the target.
    EXPECT_EQ(target->GetLayer(), layer);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(layer->GetObject(0), target);
    EXPECT_EQ(CurveBox(target).left, 0);
    ASSERT_TRUE(Redo());
    EXPECT_EQ(CurveBox(target).left, 4000);
}

TEST_F(GeometryTest, ReplaceObjectTakesTheStackingIndexAndUndoPutsTheOldOneBack)
{
    const CPtr<CBaseDo> a = Box(0, 0);
    const CPtr<CBaseDo> old = Box(2000, 0);
    const CPtr<CBaseDo> b = Box(4000, 0);
    // The replacement is smaller than the old box and on no layer yet; it must land at index 1,
    // between a and b.
    const CPtr<CBaseDo> frame = GeoBox(2000, 0, 300, 300);
    ASSERT_TRUE(Submit(CPtr<OCCmd>(MakePtr<CCmdReplaceObject>(frame, old, QStringLiteral("Frame"))), {old}));
    EXPECT_EQ(Order(), (std::vector<CBaseDo*>{a.get(), frame.get(), b.get()}));
    EXPECT_EQ(frame->GetLayer(), layer);
    EXPECT_EQ(doc.GetSelection()->GetObjects(), (CSelection::ObjectList{frame})) << "the new object is selected";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Order(), (std::vector<CBaseDo*>{a.get(), old.get(), b.get()}));
    // After the undo the replacement has to be detached again, or it would claim a layer that no
    // longer lists it.
    EXPECT_FALSE(frame->GetLayer());
    EXPECT_EQ(doc.GetSelection()->GetObjects(), (CSelection::ObjectList{old})) << "no selection of a removed object";
    ASSERT_TRUE(Redo());
    EXPECT_EQ(doc.GetSelection()->GetObjects(), (CSelection::ObjectList{frame}));
}

// ---- Text wrap ----

// A frame text flows around a wrap shape as soon as an edit brings the two together, and again when the edit is
// undone or redone.
TEST_F(GeometryTest, AFrameTextFlowsAroundAWrapShapeAfterEachEditItsUndoAndRedo)
{
    auto frame = MakePtr<CFrameTextDo>(0);
    frame->FitShapeToRect(CRect(0, 0, 100000, 100000), O2DLtGeneral());
    layer->AddObject(frame);
    WrapOutline around;
    // The outline gets wrap style 2, the style that the first case gives its shape directly, so
    // both cases should end in the same situation.
    around.Set(CRect(), 2, 0);
    struct Case {
        const char* what;
        int left;
        int style;
        std::function<CPtr<OCCmd>()> command;
    };
    // The first shape starts at 300000, outside the frame that ends at 100000, and moves by
    // -280000 to 20000. The second is inside from the start but has style 0, so it causes no wrap
    // until the command sets one.
    const Case cases[] = {
        {"a wrap shape moved onto the frame", 300000, 2,
         [] { return CPtr<OCCmd>(MakePtr<CCmdTranslate>(O2DLtTranslate(-280000, 0))); }},
        {"a shape on the frame given a wrap style", 20000, 0,
         [&around] { return CPtr<OCCmd>(MakePtr<TextWrapCommand>(around)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CPtr<CBaseDo> shape = Box(c.left, 20000, 20000, 20000);
        shape->SetWrapOutline(CRect(), c.style, 0);
        // The count starts at 0 in the second case too: the first shape is still on the layer, but
        // the undo has moved it back outside the frame.
        ASSERT_EQ(frame->GetWrapShapeCount(), 0);
        ASSERT_TRUE(Submit(c.command(), {shape}));
        EXPECT_EQ(frame->GetWrapShapeCount(), 1);
        ASSERT_TRUE(Undo());
        EXPECT_EQ(frame->GetWrapShapeCount(), 0);
        // The text must notice the shape again on redo, not just after the first execution, so
        // each direction has its own check.
        ASSERT_TRUE(Redo());
        EXPECT_EQ(frame->GetWrapShapeCount(), 1);
        // This takes the shape out of play before the next case, which would otherwise count two
        // wrap shapes.
        ASSERT_TRUE(Undo());
    }
}

} // namespace
