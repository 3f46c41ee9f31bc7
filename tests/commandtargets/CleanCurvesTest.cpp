// Tools > Clean Curves through the view's routing: the tolerance a smoothness gives, which curves are refitted
// and which kept, and that a clean-up is one undo step (none when nothing came out simpler).
#include "TargetTestSupport.h"

#include "commandtargets/EffectCt.h"
#include "document/Preferences.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"

#include <vector>

namespace {

using TargetTest::TargetView;

constexpr UINT kCleanCurvesCommand = 32846;

// A straight run of nodes count - 1 segments long, 1000 units apart.
O2DCurve Row(int count)
{
    O2DCurve curve;
    curve.StartCurve(CPoint(0, 0));
    for (int i = 1; i < count; ++i)
        curve.AddLine(CPoint(i * 1000, 0));
    return curve;
}

CPtr<CBaseDo> CurveObject(const O2DCurve& curve)
{
    O2DPolyCurve curves;
    curves.Add(curve);
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
}

int PointsOf(const CPtr<CBaseDo>& object)
{
    const CPtr<O2DPolyCurve> curves = object.Cast<CPolyCurveDo>()->GetPolyCurve();
    return curves->GetAt(0).GetPointCount();
}

} // namespace

TEST(CleanCurves, TheToleranceGrowsWithTheSmoothness)
{
    // A 3000 x 4000 box: a diagonal of 5000 units.
    const O2DArrayPoint points{CPoint(0, 0), CPoint(3000, 4000), CPoint(1000, 1000)};
    struct Case {
        int smoothness;
        int tolerance;
    };
    const Case kCases[] = {{50, 50}, {100, 500}, {-300, 300}, {25, 25}, {0, 0}, {75, 275}, {1, 1}};
    for (const Case& c : kCases)
        EXPECT_EQ(CEffectCt::ToleranceFromSmoothness(points, c.smoothness), c.tolerance) << c.smoothness;
}

TEST(CleanCurves, ACurveIsReplacedOnlyByAFitWithFewerPoints)
{
    O2DCurve row = Row(7);
    ASSERT_TRUE(CEffectCt::CleanCurve(row, 50));
    EXPECT_LT(row.GetPointCount(), 7);
    EXPECT_EQ(row.GetFirstPoint(), CPoint(0, 0));
    EXPECT_EQ(row.GetLastPoint(), CPoint(6000, 0));

    O2DPolyCurve box;
    box.AddRect(CRect(0, 0, 5000, 3000));
    O2DCurve corners = box.GetAt(0);
    const O2DCurve before = corners;
    EXPECT_FALSE(CEffectCt::CleanCurve(corners, 50)) << "four corners fit no shorter";
    EXPECT_TRUE(corners == before);
}

TEST(CleanCurves, TheSelectionIsCleanedInOneStepThatUndoTakesBack)
{
    CPreferences* preferences = CPreferences::Instance();
    const int stored = preferences->GetCleanSmoothness();
    preferences->SetCleanSmoothness(50);
    TargetView t;
    EXPECT_FALSE(t.Update(kCleanCurvesCommand).enabled) << "nothing selected";
    const CPtr<CBaseDo> row = t.Add(CurveObject(Row(7)));
    const CPtr<CBaseDo> square = t.Add(TargetTest::Square(5000));
    t.Select({square});
    EXPECT_TRUE(t.Update(kCleanCurvesCommand).enabled);

    // Only a square: nothing comes out simpler, so nothing is recorded.
    int steps = t.UndoSize();
    ASSERT_TRUE(t.Run(kCleanCurvesCommand));
    EXPECT_EQ(t.UndoSize(), steps);

    t.Select({row, square});
    const QByteArray before = t.Tree();
    ASSERT_TRUE(t.Run(kCleanCurvesCommand));
    EXPECT_EQ(t.UndoSize(), steps + 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Clean Curves"));
    EXPECT_LT(PointsOf(row), 7);
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Tree(), before);
    EXPECT_EQ(PointsOf(row), 7);
    preferences->SetCleanSmoothness(stored);
}
