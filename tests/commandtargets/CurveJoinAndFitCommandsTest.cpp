// Tools > Join Curves and Tools > Fit Text to Curve through the view's routing: when each is offered, what it
// makes, and that it is one undo step.
#include "TargetTestSupport.h"

#include "objects/ArtTextDo.h"
#include "objects/CurveTextDo.h"
#include "platform/geom/O2DCurve.h"

#include <vector>

namespace {

using TargetTest::TargetView;

constexpr UINT kJoinCurvesCommand = 32834;
constexpr UINT kFitTextToCurveCommand = 2934;

// An open curve object through the points, a straight line between each two.
CPtr<CBaseDo> OpenLine(const std::vector<CPoint>& points, const std::vector<CPoint>& secondCurve = {})
{
    O2DPolyCurve curves;
    for (const std::vector<CPoint>* part : {&points, &secondCurve}) {
        if (part->empty())
            continue;
        O2DCurve curve;
        curve.StartCurve(part->front());
        for (size_t i = 1; i < part->size(); ++i)
            curve.AddLine((*part)[i]);
        curves.Add(curve);
    }
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
}

std::vector<CPoint> NodesOf(const O2DCurve& curve)
{
    std::vector<CPoint> nodes;
    for (int i = 0; i < curve.GetPointCount(); ++i)
        nodes.push_back(curve.GetPoint(i));
    return nodes;
}

CPtr<CBaseDo> ArtText(const QString& text)
{
    auto art = MakePtr<CArtTextDo>();
    art->SetText(text);
    return CPtr<CBaseDo>(art.get());
}

} // namespace

TEST(CurveJoinCommands, JoinCurvesIsOfferedForTwoOpenCurvesOnly)
{
    struct Case {
        const char* what;
        std::vector<CPtr<CBaseDo>> (*make)();
        bool enabled;
    };
    const Case kCases[] = {
        {"two open curves",
         [] { return std::vector{OpenLine({{0, 0}, {1000, 0}}), OpenLine({{2000, 0}, {3000, 0}})}; }, true},
        {"one open curve", [] { return std::vector{OpenLine({{0, 0}, {1000, 0}})}; }, false},
        {"an open and a closed curve",
         [] { return std::vector{OpenLine({{0, 0}, {1000, 0}}), TargetTest::Square(2000)}; }, false},
        {"three open curves",
         [] {
             return std::vector{OpenLine({{0, 0}, {1000, 0}}), OpenLine({{2000, 0}, {3000, 0}}),
                                OpenLine({{4000, 0}, {5000, 0}})};
         },
         false},
        {"a text and an open curve",
         [] { return std::vector{ArtText(QStringLiteral("A")), OpenLine({{2000, 0}, {3000, 0}})}; }, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TargetView t;
        std::vector<CPtr<CBaseDo>> objects = c.make();
        for (const CPtr<CBaseDo>& object : objects)
            t.Add(object);
        t.Select(objects);
        EXPECT_EQ(t.Update(kJoinCurvesCommand).enabled, c.enabled);
    }
}

TEST(CurveJoinCommands, TheNearestEndsMeetAndCloseOnesBecomeOneNode)
{
    struct Case {
        const char* what;
        std::vector<CPoint> first;
        std::vector<CPoint> second;
        std::vector<CPoint> joined;
    };
    const Case kCases[] = {
        // End to end, 100 units apart (within the join distance): the second is turned round and the ends merge.
        {"ends close together", {{0, 0}, {1000, 0}}, {{5000, 0}, {1100, 0}}, {{0, 0}, {1000, 0}, {5000, 0}}},
        // Start to start, far apart: the first is turned round and a straight segment bridges the gap.
        {"starts far apart", {{1000, 0}, {0, 500}}, {{3000, 0}, {4000, 0}},
         {{0, 500}, {1000, 0}, {3000, 0}, {4000, 0}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TargetView t;
        const CPtr<CBaseDo> first = t.Add(OpenLine(c.first));
        const CPtr<CBaseDo> second = t.Add(OpenLine(c.second, {{9000, 9000}, {9500, 9000}}));
        t.Select({first, second});
        const QByteArray before = t.Tree();
        const int steps = t.UndoSize();
        ASSERT_TRUE(t.Run(kJoinCurvesCommand));

        ASSERT_EQ(t.Spread()->GetObjectCount(), 1);
        const auto joined = t.Layer(t.Spread()->GetCurrentLayerIndex())->GetObject(0).Cast<CPolyCurveDo>();
        ASSERT_NE(joined, nullptr);
        const CPtr<O2DPolyCurve> curves = joined->GetPolyCurve();
        ASSERT_EQ(curves->GetSize(), 2) << "the second object's other curve is kept";
        EXPECT_EQ(NodesOf(curves->GetAt(0)), c.joined);
        EXPECT_EQ(t.doc.GetSelection()->GetCount(), 1);
        EXPECT_EQ(t.UndoSize(), steps + 1);
        EXPECT_EQ(t.UndoTitle(), QStringLiteral("Join Curves"));
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(t.Tree(), before);
    }
}

TEST(CurveJoinCommands, FitTextToCurveRunsTheTextAlongTheCurveAsOneStep)
{
    TargetView t;
    const CPtr<CBaseDo> text = t.Add(ArtText(QStringLiteral("Along")));
    const CPtr<CBaseDo> line = t.Add(OpenLine({{0, 0}, {200000, 0}}));
    EXPECT_FALSE(t.Update(kFitTextToCurveCommand).enabled) << "nothing selected";
    t.Select({text});
    EXPECT_FALSE(t.Update(kFitTextToCurveCommand).enabled) << "a text alone";
    t.Select({text, line});
    ASSERT_TRUE(t.Update(kFitTextToCurveCommand).enabled);
    const QByteArray before = t.Tree();
    const int steps = t.UndoSize();
    ASSERT_TRUE(t.Run(kFitTextToCurveCommand));

    ASSERT_EQ(t.Spread()->GetObjectCount(), 1);
    const auto curved = t.Layer(t.Spread()->GetCurrentLayerIndex())->GetObject(0).Cast<CCurveTextDo>();
    ASSERT_NE(curved, nullptr);
    EXPECT_EQ(t.UndoSize(), steps + 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Curve Text"));
    // On the curved text alone the command offers to take the text off its path.
    t.Select({CPtr<CBaseDo>(curved.get())});
    const TargetTest::UpdateState state = t.Update(kFitTextToCurveCommand);
    EXPECT_TRUE(state.enabled);
    EXPECT_EQ(state.text, QStringLiteral("Remove Te&xt From Curve"));
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Tree(), before);
}
