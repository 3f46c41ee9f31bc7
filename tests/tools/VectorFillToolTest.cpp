// The vector-fill tool: a click floods the empty page area under it, bounded by the objects on this spread only,
// as one "Vector Fill" step with the default fill and no line; a click off the pages adds nothing.
#include "ToolTestSupport.h"

#include "commandtargets/ToolCt.h"
#include "document/Layer.h"
#include "document/Spread.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "tools/MovieClipMt.h"
#include "tools/VectorFillMt.h"
#include "units/Units.h"
#include "view/VectorFillRegion.h"
#include "view/CurveJoin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The page is 720000 by 576000 units, 10 by 8 inches at 72000 units an inch. The product is about
// 4.1e11, far past a 32-bit int, so the areas here are computed in double.
constexpr double kPageArea = 720000.0 * 576000.0;

// The area a set of contours encloses under the even-odd rule (holes take their area away).
double RegionArea(const O2DPolyPolygon& region)
{
    // One depth comes back for each contour. An even depth encloses filled area and an odd one is
    // a hole in the contour round it.
    std::vector<int> directions, depths;
    region.GetDirectionsAndDepths(directions, depths);
    double total = 0;
    for (int i = 0; i < region.GetPolyCount(); ++i) {
        const O2DArrayPoint contour = region.GetPolyAt(i);
        // The cross products add up to twice the signed area. The sign depends on which way the
        // contour runs, so it is dropped below and the depth alone decides between adding and
        // subtracting.
        double twice = 0;
        for (int p = 0; p < contour.GetSize(); ++p) {
            const CPoint& a = contour.GetAt(p);
            // The modulo joins the last point to the first. If a contour already repeats its first
            // point at the end, that extra pair is two equal points and adds zero.
            const CPoint& b = contour.GetAt((p + 1) % contour.GetSize());
            twice += double(a.x) * b.y - double(b.x) * a.y;
        }
        // For a 200000 square with a 100000 hole this adds 4e10 at depth 0 and takes away 1e10 at
        // depth 1, leaving 3e10.
        total += (depths[std::size_t(i)] % 2 ? -1 : 1) * std::fabs(twice) / 2;
    }
    return total;
}

double ObjectArea(const CPtr<CBaseDo>& object)
{
    // An object that is not a poly curve, or whose region cannot be built, measures 0, so a wrong
    // kind of result fails the area checks instead of crashing them.
    auto* curves = dynamic_cast<CPolyCurveDo*>(object.get());
    const CPtr<O2DPolyCurve> placed = curves ? curves->GetTransformedCurves() : nullptr;
    O2DPolyPolygon flat, region;
    if (!placed || !CurveJoin::CurveRegion(*placed, flat, region))
        return 0;
    return RegionArea(region);
}

// A square ring: a 200000 square with a 100000 hole, its corner at (x, y).
CPtr<CBaseDo> Ring(int x, int y)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(x, y, x + 200000, y + 200000));
    // The hole is inset 50000 on each side, so for a ring at 100000 it runs from 150000 to 250000
    // and the click at 200000 lands in its middle.
    curves.AddRect(CRect(x + 50000, y + 50000, x + 150000, y + 150000));
    return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
}

} // namespace

TEST(VectorFillRegion, ThePieceUnderAPoint)
{
    struct Case {
        const char* name;
        std::function<void(projectview_test::ProjectView&)> arrange;
        CPoint click;
        double area;   // 0: nothing is made
    };
    // The same 1e10 serves both as the area the square takes from the page and as the area of the
    // ring's hole, since both are 100000 on a side.
    const double square = 100000.0 * 100000.0;
    const Case cases[] = {
        {"an empty page is filled whole", [](auto&) {}, CPoint(10000, 10000), kPageArea},
        {"a square is a hole in the fill",
         [](auto& p) { p.AddRectangle(CRect(100000, 100000, 200000, 200000)); }, CPoint(10000, 10000),
         kPageArea - square},
        {"a click on the square finds the area round it",
         [](auto& p) { p.AddRectangle(CRect(100000, 100000, 200000, 200000)); }, CPoint(150000, 150000),
         kPageArea - square},
        {"the hole of a ring is a piece of its own",
         [](auto& p) { p.doc.GetSpread(0)->GetCurrentLayer()->AddObject(Ring(100000, 100000)); },
         CPoint(200000, 200000), square},
        {"objects of another spread bound nothing here",
         [](auto& p) { p.AddRectangle(CRect(100000, 100000, 200000, 200000), 1); }, CPoint(10000, 10000),
         kPageArea},
        {"off the page nothing is made", [](auto&) {}, CPoint(-50000, 10000), 0},
        {"a page covered there gives nothing",
         [](auto& p) { p.AddRectangle(CRect(-1000, -1000, 721000, 577000)); }, CPoint(10000, 10000), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        projectview_test::ProjectView project(2);
        c.arrange(project);
        const CPtr<CBaseDo> fill = VectorFillRegion::BuildFillObject(*project.doc.GetSpread(0), c.click);
        // Zero marks the rows where no object may come back at all; an empty object would fail
        // here.
        if (c.area == 0) {
            EXPECT_EQ(fill, nullptr);
            continue;
        }
        ASSERT_NE(fill, nullptr);
        // The tolerance is relative, a millionth of the area: 10000 square units for the ring's
        // hole.
        EXPECT_NEAR(ObjectArea(fill), c.area, c.area * 1e-6);
    }
}

TEST(VectorFillTool, AClickAddsTheFilledAreaAsOneStepAndOffThePageNothing)
{
    tooltest::ToolView t;
    t.doc.GetCmdStack()->SetStackSize(20);
    const CPtr<CBaseDo> square = t.AddSquare(QStringLiteral("square"), 144000, 144000, 144000);
    // The square is selected so that the empty selection checked after the tool starts is a change
    // the tool made.
    t.Select({square});
    auto* tool = CToolCt::FromView(*t.view)->FindTool(QStringLiteral("CVectorFillMt"));
    ASSERT_NE(dynamic_cast<CVectorFillMt*>(tool), nullptr);
    // The tool is started by its command through the view's routing, so the next check also proves
    // that the command leads to the instance FindTool gave.
    t.view->OnCmdMsg(CVectorFillMt::kCommand, CN_COMMAND, nullptr, nullptr);
    ASSERT_EQ(t.view->GetMouseTool(), tool);
    EXPECT_TRUE(t.doc.GetSelection()->IsEmpty()) << "the tool starts with nothing selected";
    const CLayer& layer = *t.doc.GetSpread(0)->GetCurrentLayer();
    // Both counts are taken after the set-up, so the checks below measure only what the clicks
    // add.
    const std::size_t objects = layer.GetObjects().size();
    const int steps = t.UndoSteps();

    // The square covers 144000 to 288000 both ways, so this click is on open page and the square
    // becomes a hole in the fill.
    t.Click(t.At(600000, 500000));
    ASSERT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Vector Fill"));
    ASSERT_EQ(layer.GetObjects().size(), objects + 1);
    const CPtr<CBaseDo> fill = layer.GetObjects().back();
    EXPECT_NEAR(ObjectArea(fill), kPageArea - 144000.0 * 144000.0, kPageArea * 1e-6);
    EXPECT_FALSE(fill->HasLine()) << "no outline";

    t.Click(t.At(-100000, 100000));
    EXPECT_EQ(t.UndoSteps(), steps + 1);
    EXPECT_EQ(layer.GetObjects().size(), objects + 1);

    // One undo must take away the fill and leave the square.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(layer.GetObjects().size(), objects);
}

// With a movie chosen, the movie-clip tool asks for a drag; while the drag runs the status bar says which
// rectangle the clip would fill, measured from the rulers' zero, and how to cancel.
TEST(MovieClipTool, TheStatusBarReadsOutTheRectangleBeingDragged)
{
    tooltest::ToolView t;
    auto* tool = dynamic_cast<CMovieClipMt*>(CToolCt::FromView(*t.view)->FindTool(QStringLiteral("CMovieClipMt")));
    ASSERT_NE(tool, nullptr);
    // The movie is set before the tool becomes current, and a default-made file is enough, because
    // the test never gets as far as creating a clip.
    tool->SetMovieFile(CDocumentExternalFile(), 0);
    t.view->SetMouseTool(tool, false);
    const CRect drag(72000, 72000, 216000, 144000);
    t.Move(t.At(drag.left, drag.top));
    EXPECT_EQ(tool->GetStatusLine(), QStringLiteral("|Drag| to create a Movie Clip."));
    HCURSOR cursor = 0;
    ASSERT_TRUE(tool->GetCursor(cursor));
    EXPECT_EQ(cursor, HCURSOR(147));

    t.Down(t.At(drag.left, drag.top));
    // The button flag has to travel with the move for it to read as part of a drag. At 1500 units
    // a pixel the drag is 96 by 48 whole pixels.
    t.Move(t.At(drag.right, drag.bottom), MK_LBUTTON);
    ASSERT_TRUE(tool->IsDragging());
    CRect measured = drag;
    tool->GetRulerZeroTransform().ApplyToMaxRect(measured);
    // A transform that flips an axis would swap the rectangle's edges, so they are put in order
    // before being formatted.
    measured.NormalizeRect();
    QString wanted;
    FormatUnitString(wanted, u"Movie Clip: %r Press |Esc| to cancel",
                     {RECT{measured.left, measured.top, measured.right, measured.bottom}});
    EXPECT_EQ(tool->GetStatusLine(), wanted);
    // The drag is cancelled with the button still down and no release is sent, so nothing is added
    // to the page.
    tool->OnCancelMode();
    EXPECT_FALSE(tool->IsDragging());
}
