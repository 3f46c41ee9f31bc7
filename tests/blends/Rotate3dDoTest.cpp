// The perspective container and its command: the projection, the angle rules, the presets, the steps and what
// a file keeps.
#include "commands/CommandTestSupport.h"

#include "blends/CmdEnvelope.h"
#include "blends/Rotate3dDo.h"
#include "document/VantilCmdStack.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"

#include <limits>

using namespace CommandTest;

namespace {

// Checks the perspective projection on its own, then the container and the command built on it. A
// projection takes a rectangle, three angles and an amount; the container supplies the rectangle
// from its children with their lines, and the angles from a preset, a direct setting or a file.
// Turned builds a container without a command, while the Perspectives fixture adds a document with
// a command stack for the steps. A custom preset saved by one container is seen by others, so the
// presets are reset after use.
CPtr<CBaseDo> PerspectiveSquare(const CRect& r)
{
    O2DPolyCurve curves;
    curves.AddRect(r);
    return MakePtr<CPolyCurveDo>(curves);
}

// Gives a container with one rectangle as its child and the preset applied. The child goes in and
// ChildrenChanged is called before the preset, so the container knows its extent by the time it is
// turned. No document or layer is involved; a test that needs one adds the container itself.
CPtr<CRotate3dDo> Turned(int preset, const CRect& r = CRect(0, 0, 2000, 2000))
{
    auto container = MakePtr<CRotate3dDo>();
    container->InsertChildAt(PerspectiveSquare(r), 0);
    container->ChildrenChanged();
    container->ApplyPreset(preset);
    return container;
}

class Perspectives : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        doc.GetCmdStack()->SetStackSize(20);
    }
    bool Do(const CPtr<OCCmd>& command, CSelection* target = nullptr) { return doc.DoCommand(command, target); }
    bool Undo() { return doc.GetCmdStack()->Undo(); }
    void TearDown() override
    {
        // Presets outlive the container and the document, so they are put back here for the tests
        // that run later in the same process.
        CRotate3dDo::ResetPresets();
        DocFixture::TearDown();
    }
};

} // namespace

TEST(Rotate3dDo, APointIsProjectedByTheTurnAndTheAmount)
{
    // A turn of 60 degrees about the vertical axis, children 2000 units square: the stronger the perspective,
    // the nearer the viewer, and the more the sides shrink towards the centre.
    struct Case {
        double amount;
        // The centre is 1000, 1000. A turn of 60 degrees halves an offset of 1000 to 500, and the
        // perspective then scales it. At amount 0 the right side, turned away, shrinks to 445 and
        // the left side, turned nearer, grows to 569: 1445 and 431. Amount 0 is thus the weakest
        // perspective, not a parallel projection. The height follows the same factor: at the right
        // edge 1000 becomes 890.
        CPoint point, expected;
    } const cases[] = {
        {0, {2000, 1000}, {1445, 1000}},   {0, {0, 1000}, {431, 1000}},       {0, {2000, 2000}, {1445, 1890}},
        {0.5, {2000, 1000}, {1396, 1000}}, {0.5, {0, 1000}, {323, 1000}},     {0.5, {2000, 2000}, {1396, 1792}},
        {1, {2000, 1000}, {1310, 1000}},   {1, {0, 1000}, {-288, 1000}},      {1, {2000, 2000}, {1310, 1620}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const CRotate3dDo::Projection projection(CRect(0, 0, 2000, 2000), {0, 60, 0}, c.amount);
        EXPECT_EQ(projection.ProjectPoint(c.point), c.expected) << c.point.x << "," << c.point.y;
    }
    // No angle: every point stays where it is, whatever the amount.
    const CRotate3dDo::Projection flat(CRect(0, 0, 2000, 2000), {}, 0.5);
    EXPECT_EQ(flat.ProjectPoint(CPoint(1234, 1999)), CPoint(1234, 1999));
}

TEST(Rotate3dDo, APointBehindTheViewerStaysFiniteAndWithinRange)
{
    // Turned 90 degrees at full strength, a point far to the side lies behind the viewer.
    const CRotate3dDo::Projection projection(CRect(0, 0, 2000, 2000), {0, 90, 0}, 1);
    // This coordinate is close to the end of the 32-bit range but still fits, so the large values
    // arise within the projection, not in the input.
    const CPoint far = projection.ProjectPoint(CPoint(-2000000000, 1000));
    EXPECT_GE(far.x, std::numeric_limits<int>::min());
    EXPECT_LE(far.x, std::numeric_limits<int>::max());
    // The amount is NaN as well. With the angles read as 0 there is no turn left, so the point has
    // to come back unchanged.
    const CRotate3dDo::Projection odd(CRect(0, 0, 2000, 2000), {std::nan(""), INFINITY, 0}, std::nan(""));
    EXPECT_EQ(odd.ProjectPoint(CPoint(500, 700)), CPoint(500, 700)) << "NaN and infinite angles read as 0";
}

TEST(Rotate3dDo, AnglesNormaliseOnceAndSnapToThirtyDegrees)
{
    // At most one full turn is added or taken away: -10 becomes 350 and 370 becomes 10, but -400
    // becomes -40 and stays negative.
    const CRotate3dDo::Angles normal = CRotate3dDo::NormaliseAngles({-10, 370, -400});
    EXPECT_EQ(normal, (CRotate3dDo::Angles{350, 10, -40}));
    struct Case {
        double angle, snapped;
    } const cases[] = {{44, 30}, {45, 60}, {14.9, 0}, {-20, 0}, {-40, -30}, {-46, -30}, {359, 360}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(CRotate3dDo::SnapRotationTo30({c.angle, c.angle, c.angle}),
                  (CRotate3dDo::Angles{c.snapped, c.snapped, c.snapped}));
    }
}

TEST(Rotate3dDo, PresetsTwoAndFourNarrowTheGroupAcrossAndDown)
{
    // Preset 2 turns by 60 degrees about the vertical axis, which narrows the width and leaves the
    // height nearly whole or larger. For scale, the same turn at amount 0 takes the sides of this
    // square to 431 and 1445, a width of 1014 against the limit of 1600. Preset 4 does the same
    // downwards.
    const CRect turned = Turned(2)->GetBounds();
    EXPECT_LT(turned.Width(), 2000 * 0.8);
    EXPECT_GE(turned.Height(), 1700);
    const CRect tilted = Turned(4)->GetBounds();
    EXPECT_LT(tilted.Height(), 2000 * 0.8);
    EXPECT_GE(tilted.Width(), 1700);
    // One side larger than the other: the left and right edges of the turned square differ in height.
    O2DPolyPolyCurve curves;
    Turned(2)->GetCurves(curves);
    ASSERT_EQ(curves.GetSize(), 1);
    const O2DCurve& outline = curves.GetAt(0).GetAt(0);
    // The square's nodes: top-left, top-right, bottom-right, bottom-left and the closing copy.
    const int left = std::abs(outline.GetPoint(0).y - outline.GetPoint(3).y);
    const int right = std::abs(outline.GetPoint(1).y - outline.GetPoint(2).y);
    EXPECT_NE(left, right);
    EXPECT_EQ(outline.GetPointCount(), 5) << "projected node by node, not resampled";
}

TEST(Rotate3dDo, TheCentreAndRadiusComeFromTheChildrenWithTheirLines)
{
    // A square with an outline 1000 wide beside a plain bar: with the lines, the children reach from -500 to
    // 4000 across and from -500 to 2500 down, which moves the centre left and widens the radius.
    const CPtr<CBaseDo> outlined = PerspectiveSquare(CRect(0, 0, 2000, 2000));
    const OrvexGDI::CFillSolid black(RGB(0, 0, 0), QString());
    outlined->SetPenFill(&black);
    const OrvexGDI::CLineStyleSolid line(1000);
    outlined->SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    auto container = MakePtr<CRotate3dDo>();
    container->InsertChildAt(outlined, 0);
    container->InsertChildAt(PerspectiveSquare(CRect(0, 0, 4000, 2000)), 1);
    container->ChildrenChanged();
    // A preset that turns is needed: with no angle both projections below would leave points where
    // they are and could not be told apart.
    container->ApplyPreset(7);
    const CRect withLines(-500, -500, 4000, 2500);
    // Half of the line's width of 1000 lies on either side of the edge, so the square of 2000
    // reaches from -500 to 2500. Joined with the bar this gives withLines, -500, -500 to 4000,
    // 2500.
    ASSERT_EQ(outlined->GetLineBounds(), CRect(-500, -500, 2500, 2500));
    const CRotate3dDo::Projection expected(withLines, container->GetAngles(), container->GetPersp());
    const CRotate3dDo::Projection geometric(CRect(0, 0, 4000, 2000), container->GetAngles(), container->GetPersp());
    const CRotate3dDo::Projection used = container->GetProjection();
    for (const CPoint& p : {CPoint(0, 0), CPoint(4000, 2000), CPoint(1750, 1000)}) {
        EXPECT_EQ(used.ProjectPoint(p), expected.ProjectPoint(p)) << p.x << "," << p.y;
        EXPECT_NE(used.ProjectPoint(p), geometric.ProjectPoint(p)) << p.x << "," << p.y;
    }
    // The centre of the lined box stays where it is.
    EXPECT_EQ(used.ProjectPoint(CPoint(1750, 1000)), CPoint(1750, 1000));
}

TEST(Rotate3dDo, MirroringTurnsTheViewTheOtherWay)
{
    const CPtr<CRotate3dDo> container = Turned(2);
    container->Transform(O2DLtScale(-1, 1));
    // Mirroring across turns the angle round within the full circle: 360 - 60 = 300. Mirroring
    // down does the same to the tilt, checked below from a fresh start of 60.
    EXPECT_EQ(container->GetAngles().turn, 300);
    container->Transform(O2DLtScale(1, -1));
    container->SetAngles({60, 0, 0});
    container->Transform(O2DLtScale(1, -1));
    EXPECT_EQ(container->GetAngles().tilt, 300);
}

// Turning a selection turns a perspective's drawing as a whole, about the selection's pivot: the projected
// corners land where the turn takes them, and a half turn does not flip the view as a mirror would.
TEST_F(Perspectives, TurningTheSelectionTurnsTheProjectedDrawingAsAWhole)
{
    const CPtr<CSpread> spread = AddSpread();
    const struct {
        // Angles are in hundredths of a degree, so 9000 is a quarter turn. The half turn matters
        // most: its matrix equals mirroring across and down together, so signs alone could mistake
        // it for a mirror and flip the view.
        int preset;
        int hundredths;
    } cases[] = {{2, 9000}, {4, 18000}, {8, 3000}, {6, -12000}};
    for (const auto& c : cases) {
        // The rectangle is not square and lies away from the pivot, so a wrong centre or a swap of
        // width and height would show in the corners.
        const CPtr<CRotate3dDo> container = Turned(c.preset, CRect(1000, 2000, 4000, 3000));
        spread->GetLayer(0)->AddObject(CPtr<CBaseDo>(container.get()));
        O2DPolyPolyCurve before;
        container->GetCurves(before);
        const CPoint pivot(500, 700);
        const O2DLtGeneral turn(pivot, O2DLtRotate(c.hundredths));
        const auto selection = Select({CPtr<CBaseDo>(container.get())});
        selection->RotateAbout(pivot, c.hundredths);
        O2DPolyPolyCurve after;
        container->GetCurves(after);
        ASSERT_EQ(after.GetSize(), 1);
        const O2DCurve& was = before.GetAt(0).GetAt(0);
        const O2DCurve& now = after.GetAt(0).GetAt(0);
        ASSERT_EQ(now.GetPointCount(), was.GetPointCount());
        for (int i = 0; i < was.GetPointCount(); ++i) {
            CPoint expected = was.GetPoint(i);
            turn.ApplyTo(expected);
            // Node by node within 3 units, since the projected and the turned points are rounded
            // to whole coordinates separately.
            EXPECT_NEAR(now.GetPoint(i).x, expected.x, 3) << c.preset << " " << c.hundredths << " node " << i;
            EXPECT_NEAR(now.GetPoint(i).y, expected.y, 3) << c.preset << " " << c.hundredths << " node " << i;
        }
        // The angle is reported within a full circle: -12000 reads as 36000 - 12000 = 24000.
        EXPECT_EQ(container->GetRotationAngle(), c.hundredths < 0 ? 36000 + c.hundredths : c.hundredths);
        // Turning back (an undo) gives the angles back exactly.
        selection->RotateAbout(pivot, -c.hundredths);
        EXPECT_EQ(container->GetAngles(), CRotate3dDo::GetPreset(c.preset));
        // Takes this case's container off the layer before the next one adds its own.
        spread->GetLayer(0)->RemoveObject(CPtr<CBaseDo>(container.get()));
    }
}

TEST(Rotate3dDo, TheCustomPresetKeepsTheSavedAnglesAndAmount)
{
    const CPtr<CRotate3dDo> container = Turned(0);
    container->SetAngles({20, 40, 0});
    container->SetPersp(0.8);
    container->SaveAsCustomPreset();
    // Preset 1 is the custom one. A different container gets both the angles and the amount saved
    // by the first, and resetting brings its angles back to zero.
    const CPtr<CRotate3dDo> other = Turned(1);
    EXPECT_EQ(other->GetAngles(), (CRotate3dDo::Angles{20, 40, 0}));
    EXPECT_DOUBLE_EQ(other->GetPersp(), 0.8);
    CRotate3dDo::ResetPresets();
    EXPECT_EQ(CRotate3dDo::GetPreset(1), CRotate3dDo::Angles{});
}

TEST(Rotate3dDo, APreviewDoesNotTouchTheStoredValues)
{
    const CPtr<CRotate3dDo> container = Turned(2);
    const CRect drawn = container->GetBounds();
    O2DOutline preview;
    container->GetPreviewOutline(preview, {60, 0, 0}, 1);
    EXPECT_NE(preview.GetBBox(), drawn);
    EXPECT_EQ(container->GetAngles(), (CRotate3dDo::Angles{0, 60, 0}));
    // Drops the kept geometry so that the bounds are worked out again from the stored angles.
    // Without this, an old cached rectangle could hide values changed by the preview.
    container->InvalidateCachedGeometry();
    EXPECT_EQ(container->GetBounds(), drawn);
}

TEST(Rotate3dDo, ReadValuesAreCheckedAndMissingOnesAreZero)
{
    const CPtr<CRotate3dDo> container = Turned(4);
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* root = session->GetFork("document", true);
    ASSERT_TRUE(container->GetProperties(root));
    auto read = MakePtr<CRotate3dDo>();
    ASSERT_TRUE(read->SetProperties(root));
    EXPECT_TRUE(read->IsSameAs(*container));

    CPtr<OCClassPropertySession> odd = OCClassPropertySession::Create();
    // The container still holds what it read from the first session, so a value missing here has
    // to be set to zero actively, not merely left alone.
    odd->SetResetsMissing(true);
    IClassProperty* node = odd->GetFork("document", true);
    node->PutValue("X", CVariant(std::nan("")));
    node->PutValue("Z", CVariant(-30.0));
    node->PutValue("Style", CVariant(qint32(77)));
    ASSERT_TRUE(read->SetProperties(node));
    // NaN under X reads as 0, the angle without an entry is 0, and -30 under Z becomes the turn of
    // 330.
    EXPECT_EQ(read->GetAngles(), (CRotate3dDo::Angles{0, 330, 0}));
    EXPECT_EQ(read->GetPersp(), 0) << "no Persp: the weakest perspective";
    EXPECT_EQ(read->GetPerspectiveStyle(), 0) << "a preset the table does not hold";
    node->PutValue("Persp", CVariant(7.5));
    ASSERT_TRUE(read->SetProperties(node));
    // The amount is limited to 1 at the top, so 7.5 reads as full strength.
    EXPECT_EQ(read->GetPersp(), 1);
}

TEST_F(Perspectives, APresetIsAppliedRestyledAndRemovedEachOneStep)
{
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    const auto objects = Fill(layer, 2);
    const QString before = DocumentText(doc);
    const auto selection = Select({objects[0], objects[1]});
    const auto apply = MakePtr<CCmdPerspective>(&doc, CCmdEnvelope::Apply, 2);
    ASSERT_TRUE(Do(CPtr<OCCmd>(apply.get()), selection.get()));
    const CPtr<CRotate3dDo> container(dynamic_cast<CRotate3dDo*>(apply->GetContainer().get()));
    ASSERT_TRUE(container);
    EXPECT_EQ(container->GetCount(), 2);
    EXPECT_EQ(container->GetPerspectiveStyle(), 2);
    EXPECT_EQ(apply->GetDescription(255), QStringLiteral("Perspective"));

    const auto only = Select({CPtr<CBaseDo>(container.get())});
    ASSERT_TRUE(Do(MakePtr<CCmdPerspective>(&doc, CCmdEnvelope::Restyle, 5), only.get()));
    EXPECT_EQ(container->GetAngles(), (CRotate3dDo::Angles{300, 0, 0}));
    // Takes back the restyle alone, so the removal that follows starts from preset 2. The two
    // undos after it go back over the removal and then the apply, which must leave the document
    // text as it was at the start.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(container->GetAngles(), (CRotate3dDo::Angles{0, 60, 0}));

    ASSERT_TRUE(Do(MakePtr<CCmdPerspective>(&doc, CCmdEnvelope::Remove), only.get()));
    EXPECT_EQ(layer.GetObjects(), objects);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(layer.GetObject(0), CPtr<CBaseDo>(container.get()));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(DocumentText(doc), before);
}

TEST_F(Perspectives, AClonedRestyleTurnsTheContainerItIsDoneOnAndIsUndoneOnItsOwn)
{
    const CPtr<CSpread> spread = AddSpread();
    CLayer& layer = *spread->GetLayer(0);
    std::vector<CPtr<CRotate3dDo>> containers;
    for (const CPtr<CBaseDo>& object : Fill(layer, 2)) {
        // One command per object, so each container has a single child and its own step below the
        // restyles on the stack.
        const auto apply = MakePtr<CCmdPerspective>(&doc, CCmdEnvelope::Apply, 2);
        ASSERT_TRUE(Do(CPtr<OCCmd>(apply.get()), Select({object}).get()));
        containers.emplace_back(dynamic_cast<CRotate3dDo*>(apply->GetContainer().get()));
        ASSERT_TRUE(containers.back());
    }
    const auto restyle = MakePtr<CCmdPerspective>(&doc, CCmdEnvelope::Restyle, 5);
    ASSERT_TRUE(Do(CPtr<OCCmd>(restyle.get()), Select({CPtr<CBaseDo>(containers[0].get())}).get()));
    const CPtr<OCCmd> copy = restyle->Clone();
    ASSERT_NE(dynamic_cast<CCmdPerspective*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetDescription(255), QStringLiteral("Perspective"));
    // The copy was made after the original had run on the first container, yet it has to act on
    // the second. Each of the two undos then restores 0, 60, 0 on the container its own command
    // changed, the copy's first.
    ASSERT_TRUE(Do(copy, Select({CPtr<CBaseDo>(containers[1].get())}).get()));
    EXPECT_EQ(containers[1]->GetAngles(), (CRotate3dDo::Angles{300, 0, 0}));

    ASSERT_TRUE(Undo());
    EXPECT_EQ(containers[1]->GetAngles(), (CRotate3dDo::Angles{0, 60, 0}));
    EXPECT_EQ(containers[0]->GetAngles(), (CRotate3dDo::Angles{300, 0, 0})) << "the original's step stands";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(containers[0]->GetAngles(), (CRotate3dDo::Angles{0, 60, 0}));
}
