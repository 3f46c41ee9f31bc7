// Tools > Join Curves and Tools > Fit Text to Curve through the view's routing: when each is offered, what it
// makes, and that it is one undo step.
#include "TargetTestSupport.h"

#include "commandtargets/EffectCt.h"
#include "objects/ArtTextDo.h"
#include "objects/CurveTextDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/geom/O2DCurve.h"

#include <functional>
#include <vector>

namespace {

using TargetTest::TargetView;

constexpr UINT kJoinCurvesCommand = 32834;
constexpr UINT kFitTextToCurveCommand = 2934;

// An open curve object through the points, a straight line between each two.
CPtr<CBaseDo> OpenLine(const std::vector<CPoint>& points, const std::vector<CPoint>& secondCurve = {})
{
    O2DPolyCurve curves;
    // The first list becomes curve 0 and the second, if given, curve 1 of the same object. An
    // empty list is skipped, since front() needs at least one point, so the default argument gives
    // an object with a single curve.
    for (const std::vector<CPoint>* part : {&points, &secondCurve}) {
        if (part->empty())
            continue;
        O2DCurve curve;
        curve.StartCurve(part->front());
        // Starts at 1 because StartCurve has already placed point 0; two points therefore give one
        // segment.
        for (size_t i = 1; i < part->size(); ++i)
            curve.AddLine((*part)[i]);
        curves.Add(curve);
    }
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
}

// Lists the points in index order, so comparing two lists checks direction as well as position.
// The list holds nodes alone only while the segments are straight: a curved segment adds points of
// its own to the count.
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
        // A plain function pointer, which the lambdas convert to because they capture nothing. The
        // objects are thus made inside the loop, new for each case, and not when the table is
        // built.
        std::vector<CPtr<CBaseDo>> (*make)();
        bool enabled;
    };
    // Each refused case departs from the first in one respect: the number of curves, a closed one,
    // or a text in place of a curve.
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
        // The expected nodes run from the far end of the first curve to the far end of the second,
        // so a curve turned the wrong way fails even when the right ends met.
        std::vector<CPoint> joined;
    };
    // The nearest of the four pairs of ends decides. In "starts far apart" the two starts are 2000
    // apart, while the next nearest pair, start to finish, is 3000 apart. Where ends merge, the
    // node keeps the first curve's position: (1000, 0) stays and (1100, 0) disappears.
    const Case kCases[] = {
        // End to end, 100 units apart (within the join distance): the second is turned round and the ends merge.
        {"ends close together", {{0, 0}, {1000, 0}}, {{5000, 0}, {1100, 0}}, {{0, 0}, {1000, 0}, {5000, 0}}},
        // Start to start, far apart: the first is turned round and a straight segment bridges the gap.
        {"starts far apart", {{1000, 0}, {0, 500}}, {{3000, 0}, {4000, 0}},
         {{0, 500}, {1000, 0}, {3000, 0}, {4000, 0}}},
        // The first's start meets the second's finish: both turn round.
        {"start to finish", {{3000, 0}, {4000, 0}}, {{0, 0}, {2000, 0}}, {{4000, 0}, {3000, 0}, {2000, 0}, {0, 0}}},
        // The first's finish meets the second's start: neither turns.
        {"finish to start", {{0, 0}, {1000, 0}}, {{3000, 0}, {4000, 0}}, {{0, 0}, {1000, 0}, {3000, 0}, {4000, 0}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TargetView t;
        const CPtr<CBaseDo> first = t.Add(OpenLine(c.first));
        // The extra curve lies far from the other ends, so it never supplies the nearest pair. It
        // has to come through the join as a separate curve, after the joined one at index 0.
        const CPtr<CBaseDo> second = t.Add(OpenLine(c.second, {{9000, 9000}, {9500, 9000}}));
        t.Select({first, second});
        // Taken after the setup and before the command, so the comparison after the undo covers
        // the command alone. The step count below is relative for the same reason.
        const QByteArray before = t.Tree();
        const int steps = t.UndoSize();
        ASSERT_TRUE(t.Run(kJoinCurvesCommand));

        // Both sources must be gone and one object left in their place. This is an assertion
        // because the next line reads object 0.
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

TEST(CurveJoinCommands, ANegativeJoinErrorReadsAsTheDefault)
{
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_NE(settings, nullptr);
    // The setting is shared beyond this test, so its value is read first and written back below.
    // If none was stored, the fallback of 250 is what gets written back.
    const int stored = settings->GetInt(QStringLiteral("Curve Settings"), QStringLiteral("Join Error"), 250);
    ASSERT_TRUE(settings->Set(QStringLiteral("Curve Settings"), QStringLiteral("Join Error"), -5));
    O2DCurve first;
    first.StartCurve(CPoint(0, 0));
    first.AddLine(CPoint(1000, 0));
    O2DCurve second;
    second.StartCurve(CPoint(1100, 0));
    second.AddLine(CPoint(2000, 0));
    // The first curve is extended in place and then holds the result. Taken literally, a limit of
    // -5 would let no ends merge and leave four nodes; with the default, the ends at 1000 and 1100
    // become one node at 1000.
    CEffectCt::AppendCurve(first, second, false);
    // Put back before the result is checked, so the setting is restored whether or not the
    // comparison holds.
    settings->Set(QStringLiteral("Curve Settings"), QStringLiteral("Join Error"), stored);
    EXPECT_EQ(NodesOf(first), (std::vector<CPoint>{{0, 0}, {1000, 0}, {2000, 0}})) << "ends 100 apart merge";
}

// Reverse Curve, Rotate Characters, Rescale Curve and Rescale Text on one curved text: offered only for it, one
// step each, undone exactly.
TEST(CurveJoinCommands, CurvedTextSwitchesAreOneStepEach)
{
    struct Case {
        UINT id;
        const char* title;
        std::function<bool(const CCurveTextDo&)> changed;   // null: the tree shows the change
    };
    const Case kCases[] = {
        {CEffectCt::kReverseCurve, "Reverse Curve", [](const CCurveTextDo& c) { return c.IsReversed(); }},
        {CEffectCt::kRotateCharacters, "Rotate Characters", nullptr},
        {CEffectCt::kRescaleCurve, "Rescale Curve", nullptr},
        {CEffectCt::kRescaleText, "Rescale Curve", nullptr},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.title);
        TargetView t;
        EXPECT_FALSE(t.Update(c.id).enabled) << "nothing selected";
        const CPtr<CBaseDo> text = ArtText(QStringLiteral("Along the way"));
        const DrawObjectList sources{text, OpenLine({{0, 0}, {100000, 20000}, {200000, 0}})};
        const CPtr<CCurveTextDo> curved = CCurveTextDo::CreateFromSelection(sources, dynamic_cast<CFilledDo*>(text.get()));
        ASSERT_NE(curved, nullptr);
        // The curved text is built from objects that were never added to the document, so its
        // resources are mapped to this document's text root before it goes in.
        curved->RemapResources(t.doc.GetTextRoot());
        curved->SetFirstCurve(0);
        curved->SetCurrentTextCurve(0);
        curved->SetStartOffset(0.0, 0);
        // The pointer to the curved text is kept after adding, because the check below reads the
        // switch from this same object: the command has to change it in place.
        t.Select({t.Add(CPtr<CBaseDo>(curved.get()))});
        ASSERT_TRUE(t.Update(c.id).enabled);
        const QByteArray before = t.Tree();
        const int steps = t.UndoSize();
        ASSERT_TRUE(t.Run(c.id));
        EXPECT_EQ(t.UndoSize(), steps + 1);
        EXPECT_EQ(t.UndoTitle(), QString::fromUtf8(c.title));
        if (c.changed)
            EXPECT_TRUE(c.changed(*curved));
        // For the cases without a check of their own, this is the only proof that the command did
        // anything.
        EXPECT_NE(t.Tree(), before);
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(t.Tree(), before);
    }
}

TEST(CurveJoinCommands, FitTextToCurveRunsTheTextAlongTheCurveAsOneStep)
{
    TargetView t;
    // Unlike in the test above, the text and the line are both in the document, since the command
    // itself must find them in the selection and replace them.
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

    // One object remains of the two: the curved text stands in for both the text and the line.
    ASSERT_EQ(t.Spread()->GetObjectCount(), 1);
    const auto curved = t.Layer(t.Spread()->GetCurrentLayerIndex())->GetObject(0).Cast<CCurveTextDo>();
    ASSERT_NE(curved, nullptr);
    EXPECT_EQ(t.UndoSize(), steps + 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Curve Text"));
    // On the curved text alone the command offers to take the text off its path.
    t.Select({CPtr<CBaseDo>(curved.get())});
    // The same command id changes its label with the selection. The ampersand marks the shortcut
    // letter and is part of the text compared.
    const TargetTest::UpdateState state = t.Update(kFitTextToCurveCommand);
    EXPECT_TRUE(state.enabled);
    EXPECT_EQ(state.text, QStringLiteral("Remove Te&xt From Curve"));
    // Only the state was queried since the fit, which records nothing, so a single undo takes back
    // the fit itself.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(t.Tree(), before);
}

namespace {

// Objects an effect cannot take leave the selection when some others can; when none can, the selection stays
// and the message for one or several objects is shown.
TEST(EffectSelectionFilter, KeepsWhatPassesOrExplainsWhyNothingDoes)
{
    struct Case {
        const char* name;
        // One flag for each object, in the order they are added and selected.
        std::vector<bool> passes;
        bool answer;
        int left;
        QString message;
    };
    const QString one = QStringLiteral("one");
    const QString many = QStringLiteral("many");
    // The selection shrinks only when something passes: with flags false, true, false one object
    // is left, but with two failures both stay. An empty selection also answers false, yet without
    // a message, as there is no object to explain.
    const std::vector<Case> cases{
        {"all pass", {true, true, true}, true, 3, {}},
        {"first and last fail", {false, true, false}, true, 1, {}},
        {"lone object fails", {false}, false, 1, one},
        {"several fail", {false, false}, false, 2, many},
        {"nothing selected", {}, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetView t;
        std::vector<CPtr<CBaseDo>> objects;
        std::vector<CBaseDo*> passing;
        for (size_t i = 0; i < c.passes.size(); ++i) {
            objects.push_back(t.Add(TargetTest::Square(int(i) * 2000)));
            if (c.passes[i])
                passing.push_back(objects.back().get());
        }
        t.Select(objects);
        // Objects are told apart by address, not by any property, so identical squares can pass or
        // fail as the case demands. The raw pointers stay valid because the objects list holds its
        // references throughout.
        const auto test = [&](const CBaseDo& object) {
            return std::find(passing.begin(), passing.end(), &object) != passing.end();
        };
        EXPECT_EQ(CEffectCt::FilterSelection(t.doc.GetSelection(), test, one, many), c.answer);
        EXPECT_EQ(t.doc.GetSelection()->GetCount(), c.left);
        // When the answer is false the selection still holds the failing objects, so the test is
        // applied only when the answer is true.
        for (const CPtr<CBaseDo>& kept : t.doc.GetSelection()->GetObjects())
            EXPECT_TRUE(c.answer ? test(*kept) : true);
        // The whole list of messages is compared, so a second message, or one shown although some
        // objects passed, fails as well.
        EXPECT_EQ(t.asked, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

} // namespace
