// Tools > Detach Line as New Object: when it is offered, what the lines become and that it is one undo step.
#include "TargetTestSupport.h"

#include "document/DisplayList.h"
#include "objects/FilledDo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleChain.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblCurve.h"

#include <functional>
#include <memory>

namespace {

using TargetTest::CheckUpdateCase;
using TargetTest::Square;
using TargetTest::TargetView;
using TargetTest::UpdateCase;

// The same id goes to Update, which asks whether the command is enabled, and to Run, which carries
// it out.
constexpr UINT kLineAsObject = 1310;

// Changes the given object in place and hands it back, so a call can be nested inside Add. Line
// and fill get different colours on purpose: the fill is blue (0, 0, 250), the line is red unless
// the caller says otherwise. A test can then tell from a colour alone whether a result was filled
// from the line or from the source's own fill.
CPtr<CBaseDo> Lined(const CPtr<CBaseDo>& object, const CLineStyle& line, COLORREF colour = RGB(200, 0, 0))
{
    object->ApplyLineStyle(&line);
    const OrvexGDI::CFillSolid pen(colour, QString());
    object->SetPenFill(&pen);
    const OrvexGDI::CFillSolid brush(RGB(0, 0, 250), QString());
    object->SetBrushFill(&brush, false, false);
    return object;
}

// A straight path with two free ends, which a closed square can't offer: a start arrow needs an
// end to sit on, and the number of dashes follows directly from the length of 20000.
CPtr<CBaseDo> OpenPath(const CLineStyle& line)
{
    O2DCurve curve;
    curve.StartCurve(CPoint(0, 0));
    curve.AddLine(CPoint(20000, 0));
    return Lined(CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curve)), line);
}

// With the default startEnd of 0 the line adds no end piece, which is why a lined square counts as
// one ring below. Passing a LineEnd value gives the start a shape that is converted separately.
OrvexGDI::CLineStyleSolid Solid(double width, int startEnd = 0)
{
    OrvexGDI::CLineStyleSolid solid(width);
    solid.SetStartLineEnd(startEnd);
    return solid;
}

// The width is 1000 and a spacing of 100 comes to one line width, so the pattern repeats every
// 2000 units. On the 20000-long path of OpenPath that makes 20000 / 2000 = 10 dashes, the count
// the conversion test expects.
OrvexGDI::CLineStyleDashed Dashed()
{
    OrvexGDI::CLineStyleDashed dashed(1000);
    dashed.SetSegmentSpacing({100, 100});   // 1000-unit dashes and gaps
    return dashed;
}

// An object with no brush fill, or with one that isn't solid, gives COLORREF(-1). That has its top
// byte set, which RGB() leaves at zero, so it never equals a colour the tests compare against.
COLORREF BrushColour(const CPtr<CBaseDo>& object)
{
    const auto* fill = dynamic_cast<const OrvexGDI::CFillSolid*>(object->GetBrushFill(false, false));
    return fill ? fill->GetColour().GetRGB() : COLORREF(-1);
}

// A missing style and a style that says it is none both count as having no line, so callers
// needn't care which of the two a command leaves behind.
bool HasLine(const CPtr<CBaseDo>& object)
{
    const CLineStyle* line = object->GetLineStyle();
    return line && !line->IsNone();
}

TEST(LineAsObject, OfferedWhenTheFirstFilledObjectHasAPlainLine)
{
    // Each case builds its own selection in a lambda and ends with the expected enabled state. The
    // cases cover an empty selection, the plain line kinds, the kinds that are refused and a line
    // that sits one level down in a group.
    const UpdateCase kCases[] = {
        {"nothing selected", kLineAsObject, [](TargetView&) {}, false},
        {"solid line", kLineAsObject, [](TargetView& t) { t.Select({t.Add(Lined(Square(0), Solid(400)))}); }, true},
        {"dashed line", kLineAsObject, [](TargetView& t) { t.Select({t.Add(Lined(Square(0), Dashed()))}); }, true},
        {"nib line", kLineAsObject,
         [](TargetView& t) { t.Select({t.Add(Lined(Square(0), OrvexGDI::CLineStyleCalligraphic(800)))}); }, true},
        {"no line", kLineAsObject, [](TargetView& t) { t.Select({t.Add(Lined(Square(0), *CLineStyle::GetNull()))}); }, false},
        {"brush stroke first", kLineAsObject,
         [](TargetView& t) {
             // The order matters here: the second square has a plain solid line that would be
             // accepted alone, yet the command stays off because the brush stroke is selected
             // first.
             t.Select({t.Add(Lined(Square(0), OrvexGDI::CLineStyleStroke(400))), t.Add(Lined(Square(3000), Solid(400)))});
         },
         false},
        {"pressure line", kLineAsObject,
         [](TargetView& t) {
             // The profile runs from (0, 0) to (1, 1). The line is still a solid style of width
             // 400, so this case shows that a pressure profile alone is enough to turn the command
             // off.
             O2DDblCurve curve;
             curve.StartCurve({0.0, 0.0});
             curve.AddLine({1.0, 1.0});
             const OrvexGDI::CPressureProfile rising(curve, "Rising");
             OrvexGDI::CLineStyleSolid line(400);
             line.SetPressureProfile(&rising);
             t.Select({t.Add(Lined(Square(0), line))});
         },
         false},
        {"line inside a group", kLineAsObject,
         [](TargetView& t) {
             // The group itself is given no line; the first child has one. The expected result is
             // true, so the search has to go into the group's children.
             std::vector<CPtr<CBaseDo>> children{Lined(Square(0), Solid(400)), Square(3000)};
             t.Select({t.Add(CPtr<CBaseDo>(MakePtr<CGroupDo>(children, CContainerDo::TypePlain)))});
         },
         true},
    };
    for (const UpdateCase& c : kCases)
        CheckUpdateCase(c);
}

TEST(LineAsObject, LinesBecomeFilledObjectsInOneStep)
{
    struct Case {
        const char* what;
        // Receives the view because the objects must be added to its spread first. The returned
        // objects are what the test selects, and later inspects as the sources.
        std::function<std::vector<CPtr<CBaseDo>>(TargetView&)> objects;
        int pieces;   // 1: a single object, not a group
    };
    const Case kCases[] = {
        {"one square: one ring, no group", [](TargetView& t) { return std::vector{t.Add(Lined(Square(0), Solid(400)))}; }, 1},
        {"two squares: a group of two rings",
         [](TargetView& t) {
             // The second line is green while the first keeps the default red, so a mix-up of the
             // two rings' colours shows when pieces[1] is checked.
             return std::vector{t.Add(Lined(Square(0), Solid(400))), t.Add(Lined(Square(3000), Solid(400), RGB(0, 200, 0)))};
         },
         2},
        {"an arrow at the start is an object of its own",
         [](TargetView& t) { return std::vector{t.Add(OpenPath(Solid(400, LineEnd::Arrow)))}; }, 2},
        {"one object per dash", [](TargetView& t) { return std::vector{t.Add(OpenPath(Dashed()))}; }, 10},
        {"a group's squares",
         [](TargetView& t) {
             // The lines sit on the children, not on the group, and the one selected object must
             // still yield two pieces.
             std::vector<CPtr<CBaseDo>> children{Lined(Square(0), Solid(400)), Lined(Square(3000), Solid(600))};
             return std::vector{t.Add(CPtr<CBaseDo>(MakePtr<CGroupDo>(children, CContainerDo::TypePlain)))};
         },
         2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TargetView t;
        const std::vector<CPtr<CBaseDo>> sources = c.objects(t);
        t.Select(sources);
        // The count and the tree are taken after the sources are added and before the command
        // runs, so the later comparisons measure the command alone.
        const int before = t.Spread()->GetObjectCount();
        const QByteArray tree = t.Tree();
        ASSERT_TRUE(t.Update(kLineAsObject).enabled);
        ASSERT_TRUE(t.Run(kLineAsObject));

        EXPECT_EQ(t.UndoSize(), 1);
        EXPECT_EQ(t.UndoTitle(), QStringLiteral("Line as new item"));
        // However many pieces there are, the spread gains one object: the ten dashes arrive inside
        // a single group, and a lone ring arrives as itself.
        ASSERT_EQ(t.Spread()->GetObjectCount(), before + 1);
        ASSERT_EQ(t.doc.GetSelection()->GetCount(), 1);
        const CPtr<CBaseDo> result = t.doc.GetSelection()->GetObjects().front();
        std::vector<CPtr<CBaseDo>> pieces;
        // The group is opened only when several pieces are expected. If a single-piece case
        // wrongly came back as a group, the group itself would be taken as the piece and the cast
        // to CPolyCurveDo below would fail.
        if (const CPtr<CContainerDo> group = result->AsContainer(); group && c.pieces > 1) {
            for (int i = 0; i < group->GetCount(); ++i)
                pieces.push_back(group->GetChild(i));
        } else {
            pieces.push_back(result);
        }
        ASSERT_EQ(int(pieces.size()), c.pieces);
        EXPECT_EQ(result.Cast<CPolyCurveDo>() != nullptr, c.pieces == 1) << "a single piece is not grouped";
        for (const CPtr<CBaseDo>& piece : pieces) {
            EXPECT_FALSE(HasLine(piece));
            EXPECT_NE(BrushColour(piece), RGB(0, 0, 250)) << "filled with the line's colour";
        }
        // Two pieces also come from the arrow and from the group case, but those have one source
        // each. Asking for two sources as well limits this check to the pair of squares with
        // different line colours.
        if (c.pieces == 2 && sources.size() == 2)
            EXPECT_EQ(BrushColour(pieces[1]), RGB(0, 200, 0)) << "each ring takes its own square's line colour";
        // The sources stay on the page and lose their lines. A group source is skipped for the
        // fill check, since Lined gave the blue fill to its children and not to the group.
        for (const CPtr<CBaseDo>& source : sources) {
            EXPECT_FALSE(HasLine(source));
            if (!source->AsContainer())
                EXPECT_EQ(BrushColour(source), RGB(0, 0, 250)) << "the fill stays";
        }

        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(t.Tree().toStdString(), tree.toStdString());
    }
}

TEST(LineAsObject, ARingCoversTheLineNotTheMiddle)
{
    TargetView t;
    // A line of width 1000 is centred on the edge of a square from 0 to 10000, so it reaches 500
    // to either side: the ring's frame runs from -500 to 10500. The point (0, 5000) lies in the
    // middle of the left band.
    const CPtr<CBaseDo> square = t.Add(Lined(Square(0, 0, 10000), Solid(1000)));
    t.Select({square});
    ASSERT_TRUE(t.Run(kLineAsObject));
    const CPtr<CBaseDo> ring = t.doc.GetSelection()->GetObjects().front();
    const CRect bounds = ring->GetFrameRect();
    EXPECT_NEAR(bounds.left, -500, 2);
    EXPECT_NEAR(bounds.right, 10500, 2);
    EXPECT_TRUE(ring->HitTest(CPoint(0, 5000)));
    EXPECT_FALSE(ring->HitTest(CPoint(5000, 5000))) << "the square's middle is a hole";
}

// A chain line of small squares, 400 across and 600 apart; its elements are filled green without a line.
OrvexGDI::CLineStyleChain SquaresChain()
{
    CDisplayList squares;
    squares.SetSpacing(600.0);
    // Lined fills the element blue, so the green fill has to be set after it. Green then marks a
    // piece as a chain element, apart from the line colours and the source fill.
    const CPtr<CBaseDo> element = Lined(Square(0, 0, 400), *CLineStyle::GetNull(), RGB(0, 0, 0));
    const OrvexGDI::CFillSolid green(RGB(0, 160, 0), QString());
    element->SetBrushFill(&green, false, false);
    squares.AppendObject(element);
    OrvexGDI::CLineStyleChain chain;
    chain.SetWidth(400.0);
    chain.SetChain(&squares);
    return chain;
}

// Lines whose styles lay their own pieces are converted when a plain line comes first in the selection.
TEST(LineAsObject, ChainAndBrushLinesFollowAPlainOne)
{
    struct Case {
        const char* what;
        std::function<CPtr<CBaseDo>()> second;
        bool secondDeleted;        // a chain-lined object goes: its elements stand in its place
        bool piecesAreElements;    // the second object's pieces are green squares, not line-coloured bands
    };
    const Case kCases[] = {
        {"a chain line", [] { return Lined(Square(3000, 0, 10000), SquaresChain(), RGB(0, 0, 200)); }, true, true},
        {"a brush stroke",
         [] { return Lined(Square(3000, 0, 10000), OrvexGDI::CLineStyleStroke(600), RGB(0, 0, 200)); }, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        TargetView t;
        const CPtr<CBaseDo> plain = t.Add(Lined(Square(0), Solid(400)));
        const CPtr<CBaseDo> second = t.Add(c.second());
        t.Select({plain, second});
        const QByteArray tree = t.Tree();
        const int before = t.Spread()->GetObjectCount();
        ASSERT_TRUE(t.Update(kLineAsObject).enabled);
        ASSERT_TRUE(t.Run(kLineAsObject));

        EXPECT_EQ(t.UndoSize(), 1);
        // Two objects stand on the spread before the command. The brush stroke case ends with
        // three, the new group included; the chain case ends with two, because the chain-lined
        // square is removed.
        EXPECT_EQ(t.Spread()->GetObjectCount(), before + 1 - (c.secondDeleted ? 1 : 0));
        ASSERT_EQ(t.doc.GetSelection()->GetCount(), 1);
        const CPtr<CContainerDo> group = t.doc.GetSelection()->GetObjects().front()->AsContainer();
        ASSERT_NE(group, nullptr);
        ASSERT_GE(group->GetCount(), 2);
        EXPECT_EQ(BrushColour(group->GetChild(0)), RGB(200, 0, 0)) << "the plain line's ring comes first";
        const CRect square(3000, 0, 13000, 10000);
        for (int i = 1; i < group->GetCount(); ++i) {
            SCOPED_TRACE(i);
            const CPtr<CBaseDo> piece = group->GetChild(i);
            EXPECT_FALSE(HasLine(piece));
            EXPECT_EQ(BrushColour(piece), c.piecesAreElements ? RGB(0, 160, 0) : RGB(0, 0, 200));
            CRect reach = square;
            // The margin of 700 leaves room for half of the stroke's 600 width and for elements of
            // 400 at the edge. The square starts at 3000, so a piece left near the origin, where
            // the chain's list holds its element, falls outside the limit of 2300.
            reach.InflateRect(700, 700);
            // On the page: an element's own frame stays where the chain's list holds it.
            const CRect bounds = piece->GetRenderBounds();
            EXPECT_TRUE(reach.left <= bounds.left && bounds.right <= reach.right && reach.top <= bounds.top
                        && bounds.bottom <= reach.bottom)
                << "laid along the square's edge, not at " << bounds.left << "," << bounds.top << " " << bounds.right << ","
                << bounds.bottom;
            if (c.piecesAreElements) {
                EXPECT_NEAR(bounds.Width(), 400, 2);
                EXPECT_NEAR(bounds.Height(), 400, 2);
            } else {
                // The second square covers 3000 to 13000 across and 0 to 10000 down. Its centre is
                // (8000, 5000), and (3000, 5000) lies on its left edge.
                EXPECT_FALSE(piece->HitTest(CPoint(8000, 5000))) << "the stroke's band leaves the middle open";
                EXPECT_TRUE(piece->HitTest(CPoint(3000, 5000)));
            }
        }
        // The outline is 40000 long. Even if the spacing of 600 were added to the 400 of each
        // element, 40000 / 1000 would give 40, so 30 leaves room for how the corners are laid out.
        if (c.piecesAreElements)
            EXPECT_GE(group->GetCount(), 1 + 30) << "elements all round the square";
        EXPECT_EQ(!t.Spread()->ContainsObject(second), c.secondDeleted);
        if (!c.secondDeleted) {
            EXPECT_FALSE(HasLine(second));
            EXPECT_EQ(BrushColour(second), RGB(0, 0, 250)) << "the fill stays";
        }

        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(t.Tree().toStdString(), tree.toStdString()) << "undo gives back the lines and the chain-lined object";
        // Redo has to repeat the removal of the chain-lined square as well as the insertion of the
        // group, so the count must match the one after the first run.
        ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
        EXPECT_EQ(t.Spread()->GetObjectCount(), before + 1 - (c.secondDeleted ? 1 : 0));
    }
}

TEST(LineAsObject, AChainLineFirstLeavesTheCommandOff)
{
    TargetView t;
    // The plain line in second place doesn't help: the first object's line decides, just as with a
    // brush stroke in first place.
    t.Select({t.Add(Lined(Square(0, 0, 10000), SquaresChain())), t.Add(Lined(Square(20000), Solid(400)))});
    EXPECT_FALSE(t.Update(kLineAsObject).enabled);
}

} // namespace
