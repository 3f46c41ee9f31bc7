/*
 * Checks the mesh net, a grid of nodes joined by curves with handles, and the patches that form
 * its cells. Inserting or deleting splines renumbers nodes and splits or joins curves, so shape is
 * compared through sampled points rather than by index. BentNet supplies the curved net,
 * CurveSamples records its shape and OnSomeCurve looks a point up in the changed net. Node ids are
 * {row, column}, while positions are x, y within the unit square.
 */
#include "platform/geom/O2DMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// A 3 x 3 net whose handles are pulled off the straight lines, so that the curves and cells are curved.
O2DMesh_Net BentNet()
{
    // GetInterior returns a pointer that is dereferenced without a check, so each direction used
    // here must lead to a neighbour within the grid.
    O2DMesh_Net net;
    *net.GetInterior({0, 0}, Mesh_Right) += O2DDblPoint(0.05, 0.1);
    *net.GetInterior({1, 1}, Mesh_Down) += O2DDblPoint(0.1, -0.03);
    *net.GetInterior({1, 1}, Mesh_Left) += O2DDblPoint(-0.02, 0.08);
    *net.GetInterior({2, 1}, Mesh_Up) += O2DDblPoint(0.07, 0.0);
    net.Node({1, 1}).pos = {0.45, 0.55};
    return net;
}

// Points along every curve of the net.
std::vector<O2DDblPoint> CurveSamples(const O2DMesh_Net& net)
{
    std::vector<O2DDblPoint> samples;
    for (int r = 0; r < net.Rows(); ++r) {
        for (int c = 0; c < net.Cols(); ++c) {
            // Right and down reach every curve once; left and up would give the same curves from
            // their other ends.
            for (const int direction : {int(Mesh_Right), int(Mesh_Down)}) {
                O2DMesh_Curve curve;
                // Set fails where there is no neighbour, to the right of the last column and below
                // the last row. A 3 x 3 net therefore has 12 curves and yields 12 * 17 = 204
                // samples.
                if (!curve.Set(net, {r, c}, direction))
                    continue;
                for (int i = 0; i <= 16; ++i)
                    samples.push_back(curve.Evaluate(i / 16.0));
            }
        }
    }
    return samples;
}

// Searches all curves, because after an insertion a sample may lie on a curve with other ids than
// the one it came from.
bool OnSomeCurve(const O2DMesh_Net& net, const O2DDblPoint& p)
{
    for (int r = 0; r < net.Rows(); ++r) {
        for (int c = 0; c < net.Cols(); ++c) {
            for (const int direction : {int(Mesh_Right), int(Mesh_Down)}) {
                O2DMesh_Curve curve;
                double t = 0;
                if (curve.Set(net, {r, c}, direction) && curve.IsPointOnCurve2(p, t, 1e-7))
                    return true;
            }
        }
    }
    return false;
}

// Make fails for nodes of the last row and column, which start no cell, so a net of R x C nodes
// counts (R - 1) * (C - 1).
int CellCount(const O2DMesh_Net& net)
{
    int cells = 0;
    O2DMesh_Patch patch;
    for (int r = 0; r < net.Rows(); ++r) {
        for (int c = 0; c < net.Cols(); ++c)
            cells += O2DMesh_Patch::Make(net, {r, c}, patch) ? 1 : 0;
    }
    return cells;
}

} // namespace

// Only the four corners are vital; {1, 0} is on the border and is not. A step off the grid gives
// an invalid id rather than wrapping into the next row.
TEST(MeshNet, FreshNetIsThreeByThreeWithFourVitalCornersAndFourCells)
{
    const O2DMesh_Net net;
    EXPECT_EQ(net.PointCount(), 9);
    int vital = 0;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            vital += net.IsVital({r, c}) ? 1 : 0;
    }
    EXPECT_EQ(vital, 4);
    EXPECT_TRUE(net.IsVital({2, 0}));
    EXPECT_FALSE(net.IsVital({1, 0}));
    EXPECT_EQ(CellCount(net), 4);
    EXPECT_EQ(net.Node({2, 2}).pos, O2DDblPoint(1, 1));
    EXPECT_FALSE(net.GetJunction({0, 2}, Mesh_Right).IsValid());
    EXPECT_EQ(net.GetJunction({1, 1}, Mesh_Up), (O2DMesh_NodeId{0, 1}));
    EXPECT_TRUE(net.IsValid());
}

TEST(MeshNet, InsertingSplinesKeepsEveryCurvesShape)
{
    struct Case {
        std::string name;
        std::function<O2DMesh_NodeId(O2DMesh_Net&)> insert;
        O2DMesh_NodeId expected;
    };
    // The expected id is that of the new node after renumbering. Going left from {1, 2} puts the
    // new column between 1 and 2, so it takes index 2 and the old last column becomes 3.
    const std::vector<Case> cases = {
        {"across, from the left", [](O2DMesh_Net& n) { return n.InsertSpline({0, 0}, Mesh_Right, 0.3); }, {0, 1}},
        {"across, from the right", [](O2DMesh_Net& n) { return n.InsertSpline({1, 2}, Mesh_Left, 0.25); }, {1, 2}},
        {"down", [](O2DMesh_Net& n) { return n.InsertSpline({1, 1}, Mesh_Down, 0.6); }, {2, 1}},
        {"inside a cell", [](O2DMesh_Net& n) { return n.InsertSplines({0, 0}, 0.4, 0.7); }, {1, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        O2DMesh_Net net = BentNet();
        const std::vector<O2DDblPoint> before = CurveSamples(net);
        const O2DMesh_NodeId added = test.insert(net);
        EXPECT_EQ(added, test.expected);
        EXPECT_TRUE(net.IsValid());
        // The check runs one way only, since the net gains curves that the old samples do not
        // cover.
        for (const O2DDblPoint& p : before)
            EXPECT_TRUE(OnSomeCurve(net, p)) << p.x << "," << p.y;
    }
}

TEST(MeshNet, InsertedPointLiesOnTheCurveAndTakesTheBlendedColour)
{
    O2DMesh_Net net = BentNet();
    net.Node({0, 0}).value = {0, 0, 0, 255};
    net.Node({0, 1}).value = {200, 100, 0, 255};
    O2DMesh_Curve curve;
    ASSERT_TRUE(curve.Set(net, {0, 0}, Mesh_Right));
    // Taken before the insertion, which splits this curve in two.
    const O2DDblPoint expected = curve.Evaluate(0.25);
    const O2DMesh_NodeId added = net.InsertSpline({0, 0}, Mesh_Right, 0.25);
    EXPECT_NEAR(net.Node(added).pos.x, expected.x, 1e-12);
    EXPECT_NEAR(net.Node(added).pos.y, expected.y, 1e-12);
    // Colour is blended linearly by the curve parameter: a quarter of the way from 0 to 200 is 50,
    // and from 0 to 100 is 25.
    EXPECT_DOUBLE_EQ(net.Node(added).value[0], 50);
    EXPECT_DOUBLE_EQ(net.Node(added).value[1], 25);
}

TEST(MeshNet, DeletingNeverTakesTheBorder)
{
    for (const int mode : {int(O2DMesh_Net::DeleteBoth), int(O2DMesh_Net::DeleteRow), int(O2DMesh_Net::DeleteColumn)}) {
        SCOPED_TRACE(mode);
        O2DMesh_Net net;
        net.Reinit(5, 5);
        // Through every point in turn, as often as something goes.
        for (int pass = 0; pass < 25; ++pass) {
            // Rows() and Cols() are read again at every step, because deletions shrink the net
            // while the loops run.
            for (int r = 0; r < net.Rows(); ++r) {
                for (int c = 0; c < net.Cols(); ++c)
                    net.DeleteSplines({r, c}, mode);
            }
        }
        EXPECT_TRUE(net.IsValid());
        // Only the two border rows or columns remain in a direction that is being deleted; the
        // other direction keeps its 5.
        EXPECT_EQ(net.Rows(), mode == O2DMesh_Net::DeleteColumn ? 5 : 2);
        EXPECT_EQ(net.Cols(), mode == O2DMesh_Net::DeleteRow ? 5 : 2);
        EXPECT_EQ(net.Node({0, 0}).pos, O2DDblPoint(0, 0));
        EXPECT_EQ(net.Node({net.Rows() - 1, net.Cols() - 1}).pos, O2DDblPoint(1, 1));
        EXPECT_FALSE(net.DeleteSplines({0, 0}, O2DMesh_Net::DeleteBoth));
    }
    O2DMesh_Net net;
    // The direction selects the spline through the node: right means its row and down its column.
    // {0, 0} is on two border splines, while {1, 0} is on the left border but its row is an inner
    // one and may go.
    EXPECT_FALSE(net.DeleteSpline({0, 0}, Mesh_Right));
    EXPECT_FALSE(net.DeleteSpline({0, 0}, Mesh_Down));
    EXPECT_TRUE(net.DeleteSpline({1, 0}, Mesh_Right));
    EXPECT_EQ(net.Rows(), 2);
}

TEST(MeshNet, DeletingAnInsertedSplineGivesTheCurveBack)
{
    O2DMesh_Net net = BentNet();
    O2DMesh_Curve before;
    before.Set(net, {0, 0}, Mesh_Right);
    const O2DMesh_NodeId added = net.InsertSpline({0, 0}, Mesh_Right, 0.5);
    // Deleting has to replace two curves by a single one, so the old shape comes back only
    // approximately, hence the tolerance of 0.02 below.
    ASSERT_TRUE(net.DeleteSplines(added, O2DMesh_Net::DeleteColumn));
    O2DMesh_Curve after;
    after.Set(net, {0, 0}, Mesh_Right);
    for (int i = 0; i <= 8; ++i)
        EXPECT_LT(before.Evaluate(i / 8.0).Distance(after.Evaluate(i / 8.0)), 0.02);
}

TEST(MeshPatch, PointInPatchInvertsEvaluate)
{
    const O2DMesh_Net net = BentNet();
    O2DMesh_Patch patch;
    ASSERT_TRUE(O2DMesh_Patch::Make(net, {0, 0}, patch));
    for (const double u : {0.0, 0.1, 0.35, 0.5, 0.8, 1.0}) {
        for (const double v : {0.0, 0.2, 0.5, 0.75, 1.0}) {
            // Starting at -1, outside the parameter range, shows that the call really wrote both
            // values.
            double foundU = -1, foundV = -1;
            ASSERT_TRUE(patch.IsPointInPatch1(patch.Evaluate(u, v), foundU, foundV, 1e-6)) << u << "," << v;
            EXPECT_NEAR(foundU, u, 1e-6);
            EXPECT_NEAR(foundV, v, 1e-6);
        }
    }
    double u = 0, v = 0;
    // (0.9, 0.9) belongs to the opposite cell. The next point is 0.0005 left of the straight left
    // border, within the tolerance of 0.001, and so still counts as inside.
    EXPECT_FALSE(patch.IsPointInPatch1({0.9, 0.9}, u, v, 1e-3));
    EXPECT_TRUE(patch.IsPointInPatch1({-0.0005, 0.2}, u, v, 1e-3));
}

TEST(MeshNet, RawMeshesThatCannotBeDrawnAreRefused)
{
    const O2DMesh_Net good;
    struct Case {
        std::string name;
        int rows;
        int cols;
        std::function<void(std::vector<O2DMesh_Node>&, std::vector<O2DDblPoint>&)> spoil;
    };
    // One row of nine keeps the node count of the good net, so the number of nodes alone does not
    // explain that refusal. The handle of 1e300 is finite, so handles need a bound on their size
    // as well as a test for NaN.
    const std::vector<Case> cases = {
        {"one row", 1, 9, nullptr},
        {"sixty-five columns", 3, 65, nullptr},
        {"a point outside the square", 3, 3, [](auto& nodes, auto&) { nodes[4].pos = {1.5, 0.5}; }},
        {"a NaN point", 3, 3, [](auto& nodes, auto&) { nodes[4].pos.x = std::nan(""); }},
        {"a NaN colour", 3, 3, [](auto& nodes, auto&) { nodes[0].value[3] = std::nan(""); }},
        {"a huge handle", 3, 3, [](auto&, auto& h) { h[0] = {1e300, 0}; }},
        {"a handle missing", 3, 3, [](auto&, auto& h) { h.pop_back(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<O2DMesh_Node> nodes = good.Nodes();
        std::vector<O2DDblPoint> h = good.HorizontalControls();
        // The first two cases have no spoil function, and calling an empty std::function would
        // throw.
        if (test.spoil)
            test.spoil(nodes, h);
        O2DMesh_Net net;
        // Marks the net, so that the check after the refused SetRaw shows it was left untouched.
        net.Node({1, 1}).pos = {0.3, 0.3};
        EXPECT_FALSE(net.SetRaw(test.rows, test.cols, nodes, h, good.VerticalControls()));
        EXPECT_EQ(net.Node({1, 1}).pos, O2DDblPoint(0.3, 0.3));
    }
    O2DMesh_Net net;
    // The same arrays unspoiled are accepted, which ties the refusals above to the changes made in
    // each case.
    EXPECT_TRUE(net.SetRaw(3, 3, good.Nodes(), good.HorizontalControls(), good.VerticalControls()));
}
