// The composition guides: the lines their tools build from a page, the curve sets, colours, scaling and reset of
// the divine-proportion guide, the rule-of-thirds and export-overlay guides, and what each keeps in a file.
#include "BaseDoTestObjects.h"

#include "document/Layer.h"
#include "objects/DivineDo.h"
#include "objects/ExportOverlayDo.h"
#include "objects/GroupDo.h"
#include "objects/GuideLines.h"
#include "objects/ThirdsDo.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyle.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DLtRotate.h"
#include "platform/geom/O2DLtScale.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using GuideSegment = std::pair<CPoint, CPoint>;

// Collects the end points of each sub-path, starting at index from. The thirds tests pass 1 to
// skip the page rectangle at index 0, which leaves the four dividing lines. A start at or past the
// end gives an empty list.
std::vector<GuideSegment> GuideSegments(const O2DPolyCurve& lines, int from)
{
    std::vector<GuideSegment> out;
    for (int i = from; i < lines.GetSize(); ++i)
        out.emplace_back(lines.GetAt(i).GetFirstPoint(), lines.GetAt(i).GetLastPoint());
    return out;
}

// Runs the builder that the construction test checks and passes its three curve sets on to a new
// guide.
CPtr<CDivineDo> MakeDivineGuide(const CRect& page)
{
    const DivineCurves curves = BuildDivineCurves(page);
    return MakePtr<CDivineDo>(curves.spiral, curves.rectangles, curves.tangents);
}

// A null fill or one that isn't solid gives 0xFFFFFFFF. RGB leaves the top byte zero, so this
// value can't equal an expected colour and the comparison fails instead of crashing.
COLORREF GuideSolidColour(const OrvexGDI::CFill* fill)
{
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(fill);
    return solid ? solid->GetColour().GetRGB() : 0xFFFFFFFFu;
}

TEST(CompositionGuidesTest, ThirdsLinesDivideThePageAtItsThirds)
{
    const O2DPolyCurve lines = BuildThirdsCurve(CRect(0, 0, 30000, 20000));
    ASSERT_EQ(lines.GetSize(), 5);
    EXPECT_EQ(lines.GetAt(0).GetBBox(), CRect(0, 0, 30000, 20000));
    // A third of 20000 is cut down to 6666, and the second line is measured from the far edge:
    // 20000 - 6666 = 13334. The outer strips are therefore equal, and the middle one takes the
    // remainder.
    const std::vector<GuideSegment> expected{{CPoint(10000, 0), CPoint(10000, 20000)},
                                        {CPoint(20000, 0), CPoint(20000, 20000)},
                                        {CPoint(0, 6666), CPoint(30000, 6666)},
                                        {CPoint(0, 13334), CPoint(30000, 13334)}};
    EXPECT_EQ(GuideSegments(lines, 1), expected);
}

TEST(CompositionGuidesTest, TheDivineConstructionStandsUprightOnPortraitPagesAndTurnsOnLandscapeOnes)
{
    // Portrait: a golden rectangle 1854 wide, centred, with three turns of four arcs each.
    const DivineCurves portrait = BuildDivineCurves(CRect(0, 0, 2000, 3000));
    // The width is 3000 / 1.618, or 1854. The 146 units left over on the 2000-unit page are split
    // into margins of 73, so the right edge is at 1927.
    EXPECT_EQ(portrait.rectangles.GetBBox(), CRect(73, 0, 1927, 3000));
    EXPECT_EQ(portrait.rectangles.GetSize(), 4 + 12) << "the frame's edges and one divider per arc";
    EXPECT_EQ(portrait.tangents.GetSize(), 3);
    // One start point, then two control points and an end point for each of the twelve arcs.
    // Points 3, 6, 9 and so on are therefore arc ends, and the point after each is the next arc's
    // first control point.
    ASSERT_EQ(portrait.spiral.GetPointCount(), 1 + 12 * 3);
    EXPECT_EQ(portrait.spiral.GetFirstPoint(), CPoint(1927, 3000));
    EXPECT_EQ(portrait.spiral.GetPoint(1), CPoint(1927 - 1000, 3000)) << "the first arm is a third of the height";
    // The first cut takes a square of the rectangle's width off the bottom.
    EXPECT_EQ(portrait.spiral.GetPoint(3), CPoint(73, 3000 - 1854));
    // Arms shrink by phi, rounded: 1000, 618, 382; the third hands on a truncated 236.
    EXPECT_EQ(portrait.spiral.GetPoint(4), CPoint(73, 3000 - 1854 - 618));
    // The first cut leaves 3000 - 1854 = 1146 units of height, so the next square is 1146 wide.
    // The second arc ends at the top edge at x = 73 + 1146, and the third arm reaches 382 further,
    // to 1601.
    EXPECT_EQ(portrait.spiral.GetPoint(7), CPoint(73 + 1146 + 382, 0)) << "after the left cut of 1146";

    // Landscape 3000 x 2000: the upright construction (1236 wide) turned a quarter and scaled by 1.5.
    const DivineCurves landscape = BuildDivineCurves(CRect(0, 0, 3000, 2000));
    const CRect box = landscape.rectangles.GetBBox();
    // The turned and scaled construction is compared within 2 units, as its coordinates can be off
    // by rounding. It fills the page's width of 3000, and its height is 1236 * 1.5 = 1854.
    EXPECT_NEAR(box.Width(), 3000, 2);
    EXPECT_NEAR(box.Height(), 1854, 2);
    EXPECT_NEAR(box.CenterPoint().x, 1500, 2);
    EXPECT_NEAR(box.CenterPoint().y, 1000, 2);
}

TEST(CompositionGuidesTest, TheLastShownCurveSetCannotBeHidden)
{
    CPtr<CDivineDo> guide = MakeDivineGuide(CRect(0, 0, 20000, 30000));
    O2DPolyPolyCurve all;
    guide->GetCurves(all);
    EXPECT_EQ(all.GetSize(), 3);
    // ToggleCurve returns whether the set is shown after the call, so false means here that the
    // spiral has just been hidden.
    EXPECT_FALSE(guide->ToggleCurve(CDivineDo::kSpiral));
    EXPECT_FALSE(guide->ToggleCurve(CDivineDo::kRectangles));
    EXPECT_FALSE(guide->ToggleCurve(CDivineDo::kTangents)) << "refused";
    // A refused call returns false although the set stays visible, so the return value alone can't
    // tell a refusal from a successful hide. IsCurveShown gives the real state.
    EXPECT_TRUE(guide->IsCurveShown(CDivineDo::kTangents));
    O2DPolyPolyCurve left;
    guide->GetCurves(left);
    // Hidden sets are left out of the list, so an index into it is not a curve set number: the
    // tangents now stand at 0.
    ASSERT_EQ(left.GetSize(), 1);
    EXPECT_EQ(left.GetAt(0).GetSize(), 3) << "the tangents";
    EXPECT_TRUE(guide->ToggleCurve(CDivineDo::kSpiral));
    // An index outside the three sets is answered with false.
    EXPECT_FALSE(guide->ToggleCurve(7));
}

TEST(CompositionGuidesTest, ScalingMovesIntoTheBoxAndResetBringsTheGuideBackWithItsIdentifiers)
{
    CPtr<CDivineDo> guide = MakeDivineGuide(CRect(0, 0, 20000, 30000));
    // The two identifiers differ, so the checks at the end would also notice if they were swapped.
    guide->SetID(41);
    guide->SetAnimationID(42);
    const CRect made = guide->GetCurveSet(CDivineDo::kRectangles).GetBBox();
    ASSERT_EQ(guide->GetUntransformedBox(), made);
    const OrvexGDI::CFillSolid grey(RGB(90, 90, 90), QString(), 40);
    // Changes a colour and an alpha away from the defaults, so that Reset has something to undo.
    guide->SetPenFill(CDivineDo::kTangents, &grey);

    guide->Transform(O2DLtGeneral(CPoint(5000, 5000), O2DLtScale(2.0)));
    guide->Transform(O2DLtGeneral(O2DLtTranslate(3000, -700)));
    // The doubled size has to appear in the untransformed box, because the guide moves the scale
    // into its curves and keeps only the shift in its transform. GetScale remembers the factor
    // that was taken out.
    EXPECT_EQ(guide->GetUntransformedBox().Width(), made.Width() * 2);
    EXPECT_EQ(guide->GetUntransformedBox().Height(), made.Height() * 2);
    EXPECT_TRUE(guide->GetTransform().IsTranslation()) << "the scale is taken out of the transform";
    EXPECT_DOUBLE_EQ(guide->GetScale().GetScaleX(), 2.0);

    // A copy (a duplicate, a step's snapshot) goes back to the size the guide was made at too.
    const CPtr<CDivineDo> copy = guide->Clone().Cast<CDivineDo>();
    ASSERT_TRUE(copy);
    // Resets the copy before the original, so it can only rely on what Clone gave it and not on a
    // guide that has already gone back.
    copy->Reset();
    guide->Reset();
    for (const CDivineDo* reset : {guide.get(), copy.get()}) {
        const CRect back = reset->GetCurveSet(CDivineDo::kRectangles).GetBBox();
        // One unit of tolerance on each edge leaves room for rounding in the integer coordinates.
        EXPECT_NEAR(back.left, made.left, 1);
        EXPECT_NEAR(back.top, made.top, 1);
        EXPECT_NEAR(back.right, made.right, 1);
        EXPECT_NEAR(back.bottom, made.bottom, 1);
    }
    EXPECT_TRUE(guide->GetTransform().IsIdentity());
    EXPECT_DOUBLE_EQ(guide->GetScale().GetScaleX(), 1.0);
    EXPECT_EQ(GuideSolidColour(guide->GetPenFill(CDivineDo::kTangents)), RGB(255, 0, 0)) << "default colours";
    EXPECT_EQ(guide->GetPenFill(CDivineDo::kTangents)->GetAlpha(), 192);
    EXPECT_EQ(guide->GetID(), 41u) << "a guide that stays keeps its identifiers";
    EXPECT_EQ(guide->GetAnimationID(), 42u);
}

// A turned and scaled guide is framed square to itself: its upright box placed by its local transform lands
// on the corners of its golden rectangle as they now stand.
TEST(CompositionGuidesTest, ATurnedGuideIsFramedByItsUprightBoxAndItsTurn)
{
    CPtr<CDivineDo> guide = MakeDivineGuide(CRect(0, 0, 20000, 30000));
    const CRect made = guide->GetUntransformedBox();
    EXPECT_EQ(guide->GetFrameRect(), made);
    EXPECT_TRUE(guide->GetLocalTransform().IsIdentity());

    // Builds the expected placement apart from the guide, out of the same three steps. The order
    // must match the Transform calls below, since a turn and a scale about different points give
    // another result when swapped.
    O2DLtGeneral placed(CPoint(4000, 9000), O2DLtRotate(3000));
    placed += O2DLtGeneral(CPoint(1000, 1000), O2DLtScale(1.5));
    placed += O2DLtGeneral(O2DLtTranslate(-2500, 800));
    guide->Transform(O2DLtGeneral(CPoint(4000, 9000), O2DLtRotate(3000)));
    guide->Transform(O2DLtGeneral(CPoint(1000, 1000), O2DLtScale(1.5)));
    guide->Transform(O2DLtGeneral(O2DLtTranslate(-2500, 800)));

    const CRect frame = guide->GetFrameRect();
    // The frame takes up the scale of 1.5 but not the turn, which stays in the local transform.
    // Applying that transform to the frame must not scale it a second time.
    EXPECT_NEAR(frame.Width(), made.Width() * 1.5, 2);
    EXPECT_NEAR(frame.Height(), made.Height() * 1.5, 2);
    const CPoint madeCorners[] = {made.TopLeft(), CPoint(made.right, made.top), made.BottomRight(),
                                  CPoint(made.left, made.bottom)};
    const CPoint frameCorners[] = {frame.TopLeft(), CPoint(frame.right, frame.top), frame.BottomRight(),
                                   CPoint(frame.left, frame.bottom)};
    // Both arrays list the corners from the top left clockwise in the upright box, so equal
    // indices belong together. Comparing all four also catches a frame of the right size that is
    // turned or mirrored wrongly.
    for (int i = 0; i < 4; ++i) {
        O2DDblPoint expected(madeCorners[i]);
        placed.ApplyTo(expected);
        O2DDblPoint framed(frameCorners[i]);
        guide->GetLocalTransform().ApplyTo(framed);
        EXPECT_NEAR(framed.x, expected.x, 3) << "corner " << i;
        EXPECT_NEAR(framed.y, expected.y, 3) << "corner " << i;
    }
}

TEST(CompositionGuidesTest, TheSpiralCentreFollowsTheGuide)
{
    CPtr<CDivineDo> guide = MakeDivineGuide(CRect(0, 0, 2000, 3000));
    const CRect box = guide->GetUntransformedBox();
    // Where the diagonal crosses the line to the right edge at height / phi squared: u = h / (h + d).
    const double h = box.Height();
    // For the 3000-unit height, d is 1145.9 cut down to 1145, so u = 3000 / 4145, about 0.7238. On
    // the box from 73 to 1927 that puts the centre at about (1415, 829). Leaving out the
    // truncation would shift the ratio slightly.
    const double u = h / (h + std::trunc(h / 2.618033988749895));
    const CPoint expected(static_cast<int>(std::lround(box.left + u * box.Width())),
                          static_cast<int>(std::lround(box.bottom - u * h)));
    EXPECT_EQ(guide->GetRotationCenter(), expected);
    guide->Transform(O2DLtGeneral(O2DLtTranslate(5000, 7000)));
    // A pure shift must carry the centre along exactly, so no tolerance is given here.
    EXPECT_EQ(guide->GetRotationCenter(), expected + CSize(5000, 7000));
}

TEST(CompositionGuidesTest, SetsColoursAndHiddenFlagsSurviveACopyAndAFile)
{
    CPtr<CDivineDo> guide = MakeDivineGuide(CRect(0, 0, 20000, 30000));
    guide->ToggleCurve(CDivineDo::kRectangles);
    const OrvexGDI::CFillSolid teal(RGB(0, 128, 128), QString(), 192);
    guide->SetPenFill(CDivineDo::kSpiral, &teal);
    // Only the alpha of this black fill is meant to be taken. The loop below checks both halves of
    // that: the tangents have alpha 77 and the spiral is still teal.
    guide->SetPenFillsAlpha(OrvexGDI::CFillSolid(RGB(0, 0, 0), QString(), 77));
    guide->SetEmphasis(true);

    const CPtr<CDivineDo> copy = guide->Clone().Cast<CDivineDo>();
    ASSERT_TRUE(copy);
    PropertyTree tree;
    tree.SetResetsMissing(true);
    ASSERT_TRUE(guide->GetProperties(tree.Root()));
    // Starts from a guide built without curves, so the boxes compared below can only have come
    // from the tree.
    CPtr<CDivineDo> read = MakePtr<CDivineDo>();
    ASSERT_TRUE(read->SetProperties(tree.Root()));
    EXPECT_EQ(tree.LoadErrorCount(), 0);

    // The clone and the guide read from the tree go through the same checks, and the trace names
    // the one that failed.
    for (CDivineDo* other : {copy.get(), read.get()}) {
        SCOPED_TRACE(other == copy.get() ? "copy" : "file");
        EXPECT_TRUE(other->IsCurveShown(CDivineDo::kSpiral));
        EXPECT_FALSE(other->IsCurveShown(CDivineDo::kRectangles));
        EXPECT_EQ(GuideSolidColour(other->GetFirstPenFill()), RGB(0, 128, 128));
        EXPECT_EQ(other->GetPenFill(CDivineDo::kTangents)->GetAlpha(), 77);
        EXPECT_EQ(other->GetUntransformedBox(), guide->GetUntransformedBox());
        EXPECT_EQ(other->GetCurveSet(CDivineDo::kSpiral).GetBBox(), guide->GetCurveSet(CDivineDo::kSpiral).GetBBox());
    }
    // Emphasis is asked of the clone only; the checks shared with the file do not include it.
    EXPECT_TRUE(copy->HasEmphasis());

    // Flags of any length: the first three count; flags hiding every set leave the spiral shown.
    for (const auto& [stored, spiralShown, rectanglesShown, tangentsShown] :
         {std::tuple{"1,1", true, true, true}, std::tuple{"1,0,0,1,1", true, false, false},
          std::tuple{"", true, true, true}, std::tuple{"0,0,0", true, false, false},
          std::tuple{"0,1", false, true, true}}) {
        SCOPED_TRACE(stored);
        // Replaces just the flags in the tree saved above, so the curves and colours stay valid
        // for each case. With "0,1" the spiral is hidden, the rectangles are shown, and the
        // tangents count as shown because their flag is absent. With "1,0,0,1,1" the last two
        // entries are ignored.
        tree.Root()->PutValue("ShowCurve", CVariant(stored));
        // A new guide for each case keeps the flags of the previous one from carrying over.
        CPtr<CDivineDo> again = MakePtr<CDivineDo>();
        ASSERT_TRUE(again->SetProperties(tree.Root()));
        EXPECT_EQ(again->IsCurveShown(CDivineDo::kSpiral), spiralShown);
        EXPECT_EQ(again->IsCurveShown(CDivineDo::kRectangles), rectanglesShown);
        EXPECT_EQ(again->IsCurveShown(CDivineDo::kTangents), tangentsShown);
    }
}

TEST(CompositionGuidesTest, TheThirdsGuideResetsToTheToolsLinesInBlueAndCopiesKeepItsLines)
{
    const O2DPolyCurve lines = BuildThirdsCurve(CRect(0, 0, 30000, 20000));
    CPtr<CThirdsDo> guide = MakePtr<CThirdsDo>(lines);
    EXPECT_EQ(GuideSolidColour(guide->GetPenFill()), RGB(0, 0, 255));
    EXPECT_DOUBLE_EQ(guide->GetLineStyle()->GetWidth(), 1000.0);
    O2DPolyPolyCurve curves;
    guide->GetCurves(curves);
    // The page rectangle is one of the five, next to the two upright and two level lines.
    EXPECT_EQ(curves.GetSize(), 5) << "one poly-curve per line";

    const OrvexGDI::CFillSolid red(RGB(255, 0, 0), QString());
    guide->SetPenFill(&red);
    guide->Transform(O2DLtGeneral(CPoint(0, 0), O2DLtScale(0.5)));
    guide->Transform(O2DLtGeneral(O2DLtTranslate(4000, 9000)));
    guide->SetEmphasis(true);
    // Cloned before the reset, so the copy keeps the red pen and the moved lines for the saving
    // check further down.
    const CPtr<CThirdsDo> copy = guide->Clone().Cast<CThirdsDo>();
    ASSERT_TRUE(copy && copy->GetCurve());
    // Halving about the origin gives 15000 by 10000, and the shift then puts the corners at (4000,
    // 9000) and (19000, 19000).
    EXPECT_EQ(copy->GetCurve()->GetBBox(), CRect(4000, 9000, 19000, 19000));
    EXPECT_TRUE(copy->HasEmphasis());

    guide->Reset();
    EXPECT_EQ(guide->GetCurve()->GetBBox(), CRect(0, 0, 30000, 20000));
    // The lines must return exactly, without the tolerance that the divine guide's reset is given.
    EXPECT_EQ(GuideSegments(*guide->GetCurve(), 1), GuideSegments(lines, 1));
    EXPECT_EQ(GuideSolidColour(guide->GetPenFill()), RGB(0, 0, 255));
    EXPECT_DOUBLE_EQ(guide->GetLineStyle()->GetWidth(), 1000.0);
    EXPECT_TRUE(guide->GetTransform().IsIdentity());

    PropertyTree tree;
    // Saves the copy and not the guide, which is back at its defaults by now. Red can therefore
    // only come from the tree, as a new guide's pen is blue.
    ASSERT_TRUE(copy->GetProperties(tree.Root()));
    CPtr<CThirdsDo> read = MakePtr<CThirdsDo>();
    ASSERT_TRUE(read->SetProperties(tree.Root()));
    ASSERT_TRUE(read->GetCurve());
    EXPECT_EQ(read->GetCurve()->GetBBox(), copy->GetCurve()->GetBBox());
    EXPECT_EQ(GuideSolidColour(read->GetPenFill()), RGB(255, 0, 0));
}

TEST(CompositionGuidesTest, TheExportOverlayReachesBeyondItsMarksIsNeverPickedAndReadsItsDefaultFlags)
{
    O2DPolyCurve rect;
    rect.AddRect(CRect(100000, 100000, 300000, 200000));
    CPtr<CExportOverlayDo> overlay = MakePtr<CExportOverlayDo>(rect);
    // 25 pixels come to 18750 units, or 750 to the pixel, so 100000 becomes 81250 and 300000
    // becomes 318750. Code that repaints the overlay needs this larger area, because the marks lie
    // outside the rectangle.
    EXPECT_EQ(overlay->GetRenderBounds(), CRect(81250, 81250, 318750, 218750)) << "25 pixels at 96 dpi around";
    // The point lies well inside the rectangle, so the miss is not a matter of distance.
    EXPECT_FALSE(overlay->HitTest(CPoint(150000, 150000)));
    EXPECT_TRUE(overlay->DrawsBorder() && overlay->DrawsCropMarks() && !overlay->DrawsThirds());

    overlay->SetDrawThirds(true);
    overlay->SetDrawBorder(false);
    overlay->SetMarkerColour(RGB(255, 0, 0));
    overlay->SetID(7);
    // Moves the overlay after its flags are set, so the clone has to carry both the flags and the
    // new place, and Reset has a shift to undo.
    overlay->Transform(O2DLtGeneral(O2DLtTranslate(1000, 0)));
    const CPtr<CExportOverlayDo> copy = overlay->Clone().Cast<CExportOverlayDo>();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->DrawsThirds());
    EXPECT_FALSE(copy->DrawsBorder());
    EXPECT_EQ(copy->GetMarkerColour(), CExportOverlayDo::kMarkerColour) << "the marker colour is not copied";
    EXPECT_EQ(copy->GetRectRenderBounds().left, overlay->GetRectRenderBounds().left);

    overlay->Reset();
    EXPECT_EQ(overlay->GetGeometricBounds(), CRect(100000, 100000, 300000, 200000));
    EXPECT_EQ(overlay->GetID(), 7u) << "a reset overlay stays in the document with its identifier";

    // A file without the flags reads border and crop marks on, grid off.
    PropertyTree tree;
    tree.SetResetsMissing(true);
    // Written from the copy, because the overlay has just been reset and the copy still has the
    // grid on and the border off.
    ASSERT_TRUE(copy->GetProperties(tree.Root()));
    PropertyTree bare;
    bare.SetResetsMissing(true);
    CPtr<CExportOverlayDo> read = MakePtr<CExportOverlayDo>();
    // Turned on before reading, so finding it off afterwards shows that an absent flag is set to
    // its default and not left alone.
    read->SetDrawThirds(true);
    ASSERT_TRUE(read->SetProperties(bare.Root()));
    EXPECT_TRUE(read->DrawsBorder() && read->DrawsCropMarks() && !read->DrawsThirds());
    CPtr<CExportOverlayDo> full = MakePtr<CExportOverlayDo>();
    ASSERT_TRUE(full->SetProperties(tree.Root()));
    EXPECT_TRUE(full->DrawsThirds());
    EXPECT_FALSE(full->DrawsBorder());
    EXPECT_EQ(full->GetRectRenderBounds(), copy->GetRectRenderBounds());
}

TEST(CompositionGuidesTest, TheVeilOfAMaskedOverlayFollowsTheFeedbackTransform)
{
    // 4000 units a pixel: the rectangle spans pixels 25..75 across and 25..50 down.
    const CRect world(0, 0, 400000, 300000);
    O2DPolyCurve rect;
    rect.AddRect(CRect(100000, 100000, 300000, 200000));
    CPtr<CExportOverlayDo> overlay = MakePtr<CExportOverlayDo>(rect);
    // Keeps the crop marks out of the bitmap, so the alpha at the sampled points comes from the
    // veil.
    overlay->SetDrawCropMarks(false);
    overlay->SetMasked(true);
    // Draws the overlay into a new bitmap and returns the alpha at a point given in world units.
    // The world starts at 0, so dividing by 4000 gives the pixel: (150000, 150000) is pixel (37,
    // 37). Without a bitmap it returns -1, which fails both the checks for 0 and those for more
    // than 0.
    const auto alphaAt = [&](const CPoint& at) {
        OrvexGDI::CBitmapRC rc;
        EXPECT_TRUE(rc.Create(CSize(100, 75), 32, world));
        overlay->Draw(&rc);
        const CPtr<OrvexGDI::CLtBitmap> bitmap = rc.DetachLtBitmap();
        return bitmap ? int(bitmap->GetPixelARGB(at.x / 4000, at.y / 4000) >> 24) : -1;
    };
    const CPoint inside(150000, 150000), beyondRight(350000, 150000), outside(50000, 250000);
    EXPECT_EQ(alphaAt(inside), 0) << "the export area stays clear";
    EXPECT_GT(alphaAt(beyondRight), 0);
    EXPECT_GT(alphaAt(outside), 0);

    // A drag that takes the rectangle 100000 units right moves the clear area with it.
    EXPECT_TRUE(overlay->SetFeedbackTransform(O2DLtGeneral(O2DLtTranslate(100000, 0))));
    // The return value tells whether the transform changed, so setting the same one twice gives
    // false the second time.
    EXPECT_FALSE(overlay->SetFeedbackTransform(O2DLtGeneral(O2DLtTranslate(100000, 0))));
    EXPECT_GT(alphaAt(inside), 0) << "where the rectangle was is veiled";
    // The shifted rectangle runs from 200000 to 400000, which takes in the point at 350000 and
    // leaves out the one at 150000.
    EXPECT_EQ(alphaAt(beyondRight), 0) << "where it goes is clear";
    EXPECT_GT(alphaAt(outside), 0);
    EXPECT_EQ(overlay->GetGeometricBounds(), CRect(100000, 100000, 300000, 200000)) << "the overlay itself stays";

    // An identity transform ends the preview and brings the clear area back to the overlay's own
    // rectangle.
    EXPECT_TRUE(overlay->SetFeedbackTransform(O2DLtGeneral()));
    EXPECT_EQ(alphaAt(inside), 0);
}

TEST(CompositionGuidesTest, AnExportOverlayOnItsLayerOffersExportAreaAndOneInsideAnotherObjectDoesNot)
{
    O2DPolyCurve rect;
    rect.AddRect(CRect(0, 0, 1000, 1000));
    CPtr<CExportOverlayDo> overlay = MakePtr<CExportOverlayDo>(rect);
    constexpr int kExportArea = 33442;
    std::vector<int> commands;
    overlay->GetContextCommands(commands);
    // This first check runs while the overlay has no parent object, the state in which the command
    // is offered.
    EXPECT_EQ(std::count(commands.begin(), commands.end(), kExportArea), 1);

    const CPtr<CLayer> layer = MakePtr<CLayer>(QStringLiteral("Layer"));
    CPtr<CGroupDo> group = MakePtr<CGroupDo>();
    layer->AddObject(CPtr<CBaseDo>(group.get()));
    // Puts the overlay into a group that is itself on the layer, so what differs from the first
    // check is the parent object.
    group->InsertChildAt(CPtr<CBaseDo>(overlay.get()), 0);
    ASSERT_TRUE(overlay->HasParent());
    // Emptied first, so the entry found by the first call can't be counted again.
    commands.clear();
    overlay->GetContextCommands(commands);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), kExportArea), 0);
}

TEST(CompositionGuidesTest, GuideLinesKeepTheirScreenWidthAtEveryZoom)
{
    struct Case {
        double pixelsPerUnit;
        bool emphasis;
        double width;
    };
    // The width is one pixel turned into units, 1 / pixelsPerUnit, and emphasis doubles it. At
    // 0.01 pixels to the unit that is 100 units, or 200 with emphasis. A scale of zero can't be
    // divided by and gives a width of 1.
    const Case cases[] = {{0.01, false, 100.0}, {0.01, true, 200.0}, {0.001, false, 1000.0}, {0.0, false, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pixelsPerUnit);
        EXPECT_DOUBLE_EQ(CCompositionGuideDo::GuideLineWidth(O2DLtGeneral(O2DLtScale(c.pixelsPerUnit)), c.emphasis),
                         c.width);
    }
    // Made without any lines, as these answers belong to the kind of object and not to its curve.
    CPtr<CThirdsDo> guide = MakePtr<CThirdsDo>();
    EXPECT_TRUE(guide->IsGuideOverlay() && guide->IsOverlayObject() && guide->IsDesignGuide());
    EXPECT_FALSE(guide->HasSnapPoints());
    EXPECT_FALSE(guide->SupportsLayerEffects());
    EXPECT_TRUE(guide->SetEmphasis(true));
    // SetEmphasis reports a change, not the state: the guide is still emphasised, but nothing
    // changed, so the answer is false.
    EXPECT_FALSE(guide->SetEmphasis(true));
    EXPECT_TRUE(MakePtr<CDivineDo>()->KeepsAspectRatio());
}

} // namespace
