// The composition guides: the lines they draw in their rectangle, and what they answer as guides.
#include "objects/DivineDo.h"
#include "objects/GuideLines.h"
#include "objects/ThirdsDo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyPolyCurve.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Segment = std::pair<CPoint, CPoint>;

// The lines after the outline, each as its two end points.
std::vector<Segment> InnerLines(const O2DPolyCurve& lines)
{
    std::vector<Segment> out;
    for (int i = 1; i < lines.GetSize(); ++i) {
        const O2DCurve& line = lines.GetAt(i);
        EXPECT_EQ(line.GetPointCount(), 2);
        out.emplace_back(line.GetFirstPoint(), line.GetLastPoint());
    }
    return out;
}

TEST(CompositionGuidesTest, ThirdsLinesDivideTheRectangleAtItsThirdsWhicheverWayItIsStored)
{
    const std::vector<Segment> expected{
        {CPoint(300, 0), CPoint(300, 600)}, {CPoint(0, 200), CPoint(900, 200)},
        {CPoint(600, 0), CPoint(600, 600)}, {CPoint(0, 400), CPoint(900, 400)}};
    for (const CRect& box : {CRect(0, 0, 900, 600), CRect(900, 600, 0, 0)}) {
        const O2DPolyCurve lines = BuildThirdsLines(box);
        ASSERT_EQ(lines.GetSize(), 5);
        EXPECT_FALSE(lines.GetAt(0).IsClosed()) << "an outline that is closed would be filled";
        EXPECT_EQ(lines.GetAt(0).GetBBox(), CRect(0, 0, 900, 600));
        EXPECT_EQ(InnerLines(lines), expected);
    }
}

TEST(CompositionGuidesTest, GoldenRectanglesCutSquaresFromAlternateEndsOfTheLongerSide)
{
    // 16180 by 10000 is close to golden: the first cuts leave squares on the left, top, right and bottom.
    const O2DPolyCurve lines = BuildGoldenRectangleLines(CRect(0, 0, 16180, 10000), 720);
    const std::vector<Segment> cuts = InnerLines(lines);
    ASSERT_GE(cuts.size(), 4u);
    EXPECT_EQ(cuts[0], Segment(CPoint(10000, 0), CPoint(10000, 10000))) << "square 10000 on the left";
    EXPECT_EQ(cuts[1], Segment(CPoint(10000, 6180), CPoint(16180, 6180))) << "square 6180 on top";
    EXPECT_EQ(cuts[2], Segment(CPoint(12360, 6180), CPoint(12360, 10000))) << "square 3820 on the right";
    EXPECT_EQ(cuts[3], Segment(CPoint(10000, 7640), CPoint(12360, 7640))) << "square 2360 at the bottom";
    EXPECT_LE(cuts.size(), static_cast<size_t>(kMaxGoldenCuts));
    // Cutting stops before what is left gets thinner than the smallest side.
    const size_t coarse = InnerLines(BuildGoldenRectangleLines(CRect(0, 0, 16180, 10000), 3000)).size();
    EXPECT_EQ(coarse, 3u);
}

TEST(CompositionGuidesTest, ARectangleWithoutAreaGivesNoLines)
{
    for (const CRect& box : {CRect(), CRect(0, 0, 500, 0), CRect(10, 10, 10, 400)}) {
        EXPECT_EQ(BuildThirdsLines(box).GetSize(), 0);
        EXPECT_EQ(BuildGoldenRectangleLines(box, 1).GetSize(), 0);
    }
    EXPECT_EQ(BuildGoldenRectangleLines(CRect(0, 0, 400, 400), 1).GetSize(), 1) << "a square: its outline only";
}

TEST(CompositionGuidesTest, AGuideDrawsItsLinesWhereItWasMoved)
{
    CPtr<CThirdsDo> guide = MakePtr<CThirdsDo>();
    guide->FitShapeToRect(CRect(0, 0, 900, 600), O2DLtGeneral());
    guide->Transform(O2DLtGeneral(CRect(1000, 2000, 1900, 2600), CRect(0, 0, 900, 600)));
    O2DPolyPolyCurve curves;
    guide->GetCurves(curves);
    ASSERT_EQ(curves.GetSize(), 1);
    const O2DPolyCurve& lines = curves.GetAt(0);
    ASSERT_EQ(lines.GetSize(), 5);
    EXPECT_EQ(lines.GetAt(0).GetBBox(), CRect(1000, 2000, 1900, 2600));
    EXPECT_EQ(lines.GetAt(1).GetFirstPoint(), CPoint(1300, 2000));
}

template <class Guide>
void ExpectGuideAnswers(bool keepsAspect)
{
    const std::unique_ptr<OCObject> made = OCObjectFactory::Create(Guide().GetRuntimeClassName());
    ASSERT_NE(dynamic_cast<Guide*>(made.get()), nullptr) << "made by its class name";
    CPtr<Guide> guide = MakePtr<Guide>();
    EXPECT_TRUE(guide->IsGuideOverlay());
    EXPECT_TRUE(guide->IsOverlayObject());
    EXPECT_EQ(guide->KeepsAspectRatio(), keepsAspect);
    EXPECT_FALSE(guide->IsShapeClosed());
    // The selected look changes once per change of state.
    EXPECT_TRUE(guide->SetOverlaySelected(true));
    EXPECT_TRUE(guide->IsOverlaySelected());
    EXPECT_FALSE(guide->SetOverlaySelected(true));
    EXPECT_TRUE(guide->SetOverlaySelected(false));
    EXPECT_FALSE(guide->IsOverlaySelected());
    EXPECT_FALSE(guide->IsToolActive());
}

TEST(CompositionGuidesTest, GuidesAnswerAsGuidesAndOnlyTheDivineOneKeepsItsProportions)
{
    ExpectGuideAnswers<CDivineDo>(true);
    ExpectGuideAnswers<CThirdsDo>(false);
}

} // namespace
