// The mesh fill's sub-tool on its own (selection, the insertion marker, drags, node types, delete) and on an
// offscreen view through the fill tool, where every change of the mesh is one undo step.
#include "SelectToolFixture.h"

#include "controls/AttributeNotify.h"
#include "document/CommandRouting.h"
#include "objects/FilledDo.h"
#include "platform/common/OCCmd.h"
#include "platform/gdi/FillDiscreteMesh.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RGBColour.h"
#include "tools/FillTransMt.h"
#include "tools/MeshFillMt.h"
#include "view/SnappingManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace selecttool_test {

namespace {

// A 3 x 3 mesh fill over the square (0, 0) - (900, 900), so that mesh unit 1/3 is 300.
std::unique_ptr<OrvexGDI::CFillDiscreteMesh> MeshOn900()
{
    auto fill = std::make_unique<OrvexGDI::CFillDiscreteMesh>();
    fill->SetDefaultControls(CRect(0, 0, 900, 900));
    return fill;
}

const CFillBitmapMesh& NetOf(const CMeshFillMt& tool) { return tool.GetMeshFill()->GetMesh(); }

// A press and release at one point, as the owner runs them.
bool ClickAt(CMeshFillMt& tool, const O2DDblPoint& p)
{
    tool.HitTest(p, 10, 4);
    tool.Press(p, false, 10);
    return tool.Click(p, false, 10);
}

// A drag from a to b, as the owner runs it: the edit is made on the fill as it was at the press.
bool DragFromTo(CMeshFillMt& tool, const O2DDblPoint& a, const O2DDblPoint& b, double pointTolerance = 10)
{
    tool.HitTest(a, pointTolerance, 4);
    tool.Press(a, false, 10);
    const std::unique_ptr<CFill> before = tool.TakeCopy();
    tool.StartMoving();
    return tool.DragBy(*before, b - a);
}

} // namespace

TEST(MeshSubTool, AClickInACellSelectsItsCornersAndAClickOnTheMarkerAddsAPointThere)
{
    const auto fill = MeshOn900();
    CMeshFillMt tool(fill.get());
    EXPECT_FALSE(ClickAt(tool, {600, 150}));
    const std::vector<O2DMesh_NodeId> corners = {{0, 1}, {0, 2}, {1, 1}, {1, 2}};
    EXPECT_EQ(tool.GetSelectedNodes().size(), 4u);
    for (const O2DMesh_NodeId& id : corners)
        EXPECT_NE(std::find(tool.GetSelectedNodes().begin(), tool.GetSelectedNodes().end(), id),
                  tool.GetSelectedNodes().end());
    ASSERT_TRUE(tool.GetInsertion().exists);
    EXPECT_FALSE(tool.GetInsertion().onCurve);
    EXPECT_LT(tool.GetInsertionPoint().Distance({600, 150}), 1e-3);

    EXPECT_EQ(tool.HitTest({602, 151}, 10, 4), CMeshFillMt::kHitInsertion);
    EXPECT_TRUE(ClickAt(tool, {602, 151}));
    EXPECT_EQ(NetOf(tool).PointCount(), 16);
    ASSERT_EQ(tool.GetSelectedNodes().size(), 1u);
    EXPECT_LT(tool.PointOf(tool.GetSelectedNodes().front()).Distance({600, 150}), 1e-3);
    EXPECT_FALSE(tool.GetInsertion().exists);
}

TEST(MeshSubTool, AClickOnACurvePlacesTheMarkerThereAndDeleteTakesItsSplineAway)
{
    const auto fill = MeshOn900();
    CMeshFillMt tool(fill.get());
    EXPECT_EQ(tool.HitTest({150, 451}, 10, 4), CMeshFillMt::kHitCurve);
    ClickAt(tool, {150, 451});
    ASSERT_TRUE(tool.GetInsertion().exists);
    ASSERT_TRUE(tool.GetInsertion().onCurve);
    EXPECT_LT(tool.GetInsertionPoint().Distance({150, 450}), 1e-3);
    EXPECT_TRUE(tool.DeleteNodes());
    EXPECT_EQ(NetOf(tool).Rows(), 2);
    EXPECT_EQ(NetOf(tool).Cols(), 3);
}

TEST(MeshSubTool, DeleteTakesTheSelectedPointsSplinesButNeverTheCorners)
{
    auto fill = MeshOn900();
    fill->GetMesh().Reinit(4, 4);
    fill->GetMesh().SetDeleteMode(CFillBitmapMesh::DeleteRow);
    CMeshFillMt tool(fill.get());
    // A corner, a point on the top border (whose row cannot go) and an inner point.
    for (const O2DMesh_NodeId& id : std::vector<O2DMesh_NodeId>{{0, 0}, {0, 1}, {1, 2}})
        tool.SelectNode(id, false);
    EXPECT_TRUE(tool.DeleteNodes());
    EXPECT_EQ(NetOf(tool).Rows(), 3);
    EXPECT_EQ(NetOf(tool).Cols(), 4);
    EXPECT_TRUE(tool.GetSelectedNodes().empty());
    // Only points that cannot go: the command ends and changes nothing.
    tool.SelectNode({0, 0}, false);
    tool.SelectNode({0, 1}, false);
    EXPECT_FALSE(tool.DeleteNodes());
    EXPECT_EQ(NetOf(tool).PointCount(), 12);
}

TEST(MeshSubTool, AHandleDragMovesTheOppositeHandleAsThePointsTypeSays)
{
    struct Case {
        const char* name;
        int type;
        O2DDblPoint opposite;   // where the left handle of the middle point ends, mesh units
    };
    // The right handle of (1, 1) starts at (0.5 + 1/6, 0.5) and is dragged up by 0.1: (1/6, -0.1) from the point.
    const double third = 1.0 / 6.0;
    const double keep = third / std::hypot(third, 0.1);
    const Case cases[] = {
        {"symmetric", O2DMesh_Node::Symmetric, {0.5 - third, 0.6}},
        {"smooth", O2DMesh_Node::Smooth, {0.5 - third * keep, 0.5 + 0.1 * keep}},
        {"sharp", O2DMesh_Node::Sharp, {0.5 - third, 0.5}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto fill = MeshOn900();
        fill->GetMesh().Node({1, 1}).type = test.type;
        CMeshFillMt tool(fill.get());
        tool.SelectNode({1, 1}, false);
        const O2DDblPoint handle = tool.HandleOf({{1, 1}, Mesh_Right});
        ASSERT_EQ(tool.HitTest(handle, 10, 4), CMeshFillMt::kHitHandle);
        ASSERT_TRUE(DragFromTo(tool, handle, handle + O2DDblPoint(0, -90)));
        const O2DDblPoint opposite = *NetOf(tool).GetInterior({1, 1}, Mesh_Left);
        EXPECT_NEAR(opposite.x, test.opposite.x, 1e-9);
        EXPECT_NEAR(opposite.y, test.opposite.y, 1e-9);
    }
}

TEST(MeshSubTool, ACurveDragMovesTheGrippedPointWithThePointerAndStaysFiniteAtTheEnds)
{
    // Grips at the very ends of the curve, where an unguarded drag divides by almost nothing.
    for (const double t : {0.5, 0.3, 0.0005, 0.9995}) {
        SCOPED_TRACE(t);
        auto fill = MeshOn900();
        // Sharp ends, so that only the dragged curve changes.
        for (O2DMesh_Node& node : fill->GetMesh().Nodes())
            node.type = O2DMesh_Node::Sharp;
        CMeshFillMt tool(fill.get());
        const O2DDblPoint grip(t * 450, 0);
        ASSERT_EQ(tool.HitTest(grip, 0.1, 4), CMeshFillMt::kHitCurve);
        ASSERT_TRUE(DragFromTo(tool, grip, grip + O2DDblPoint(0, 90), 0.1));
        O2DMesh_Curve curve;
        ASSERT_TRUE(curve.Set(NetOf(tool), {0, 0}, Mesh_Right));
        for (const O2DDblPoint& p : curve.Points())
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.y) < 2);
        if (t >= CMeshFillMt::kCurveGripMin && t <= CMeshFillMt::kCurveGripMax) {
            const O2DDblPoint moved = tool.ToSpread(curve.Evaluate(t));
            EXPECT_NEAR(moved.x, grip.x, 1e-3);
            EXPECT_NEAR(moved.y, 90, 1e-3);
        }
        // The ends of the curve stay.
        EXPECT_EQ(curve.Points()[0], O2DDblPoint(0, 0));
        EXPECT_EQ(curve.Points()[3], O2DDblPoint(0.5, 0));
    }
}

TEST(MeshSubTool, SmoothAndSymmetricStraightenTheHandlesAndAnUnchangedTypeIsNoEdit)
{
    auto fill = MeshOn900();
    *fill->GetMesh().GetInterior({1, 1}, Mesh_Left) += O2DDblPoint(0, 0.1);
    for (O2DMesh_Node& node : fill->GetMesh().Nodes())
        node.type = O2DMesh_Node::Sharp;
    CMeshFillMt tool(fill.get());
    EXPECT_FALSE(tool.SetNodeType(O2DMesh_Node::Smooth));   // nothing selected
    tool.SelectNode({1, 1}, false);
    EXPECT_FALSE(tool.SetNodeType(O2DMesh_Node::Sharp));
    ASSERT_TRUE(tool.SetNodeType(O2DMesh_Node::Symmetric));
    const CFillBitmapMesh& net = NetOf(tool);
    const O2DDblPoint left = *net.GetInterior({1, 1}, Mesh_Left) - net.Node({1, 1}).pos;
    const O2DDblPoint right = *net.GetInterior({1, 1}, Mesh_Right) - net.Node({1, 1}).pos;
    EXPECT_NEAR(left.x, -right.x, 1e-12);
    EXPECT_NEAR(left.y, -right.y, 1e-12);
    EXPECT_TRUE(tool.AllSelectedNodesOfType(O2DMesh_Node::Symmetric));
}

TEST(MeshSubTool, AHiddenMeshCannotBeHit)
{
    const auto fill = MeshOn900();
    CMeshFillMt tool(fill.get());
    EXPECT_EQ(tool.HitTest({450, 450}, 10, 4), CMeshFillMt::kHitPoint);
    tool.SetMeshHidden(true);
    EXPECT_EQ(tool.HitTest({450, 450}, 10, 4), CMeshFillMt::kHitNone);
    EXPECT_EQ(tool.HitTest({150, 450}, 10, 4), CMeshFillMt::kHitNone);
    // Nor can a marquee reach its points.
    tool.SelectInRect({-10, -10}, {910, 910}, false);
    EXPECT_TRUE(tool.GetSelectedNodes().empty());
    tool.SetMeshHidden(false);
    tool.SelectInRect({-10, -10}, {910, 910}, false);
    EXPECT_EQ(tool.GetSelectedNodes().size(), 9u);
}

namespace {

// Three squares, the first with a mesh fill and alone selected, and the fill tool current.
struct MeshView : ToolView {
    MeshView()
    {
        view->GetSnappingManager()->SetOn(false);
        for (int i = 0; i < 3; ++i) {
            boxes.push_back(AddBox(CRect(72000 + i * 108000, 72000, 144000 + i * 108000, 144000)));
            const OrvexGDI::CFillSolid solid(RGB(0, 0, 200), QString());
            boxes.back().Cast<CFilledDo>()->SetBrushFill(&solid, false, false);
        }
        auto mesh = std::make_unique<OrvexGDI::CFillDiscreteMesh>();
        mesh->SetDefaultControls(boxes[0]->GetBounds());
        boxes[0].Cast<CFilledDo>()->SetBrushFill(mesh.get(), false, false);
        Selection().SelectOnly(boxes[0]);
        fillTool = dynamic_cast<CFillTransMt*>(Use("CFillMt"));
        fillTool->FollowSelection();
    }
    const CFillBitmapMesh& Net() const
    {
        return dynamic_cast<const OrvexGDI::CFillDiscreteMesh&>(*boxes[0].Cast<CFilledDo>()->GetBrushFill(false, true))
            .GetMesh();
    }
    QPoint MeshPoint(double x, double y) const { return Client(CPoint(72000 + int(x * 72000), 72000 + int(y * 72000))); }
    QString LastUndoText() const
    {
        const OCCmd* last = doc.GetCmdStack()->GetUndo(0);
        return last ? last->GetDescription(100) : QString();
    }

    std::vector<CPtr<CBaseDo>> boxes;
    CFillTransMt* fillTool = nullptr;
};

} // namespace

TEST(MeshFillTool, DraggingAMeshPointIsOneFillStepThatUndoes)
{
    MeshView t;
    ASSERT_NE(t.fillTool->GetMeshSubTool(), nullptr);
    t.Drag(t.MeshPoint(0.5, 0.5), t.MeshPoint(0.7, 0.6));
    ASSERT_EQ(t.Steps(), 1);
    EXPECT_EQ(t.LastUndoText(), QStringLiteral("Fill"));
    EXPECT_NEAR(t.Net().Node({1, 1}).pos.x, 0.7, 0.02);
    EXPECT_NEAR(t.Net().Node({1, 1}).pos.y, 0.6, 0.02);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Net().Node({1, 1}).pos, O2DDblPoint(0.5, 0.5));
}

TEST(MeshFillTool, AClickInACellThenOnItsMarkerAddsAPointAsOneStep)
{
    MeshView t;
    t.Drag(t.MeshPoint(0.25, 0.75), t.MeshPoint(0.25, 0.75));
    EXPECT_EQ(t.Steps(), 0);
    EXPECT_EQ(t.fillTool->GetMeshSubTool()->GetSelectedNodes().size(), 4u);
    t.Drag(t.MeshPoint(0.25, 0.75), t.MeshPoint(0.25, 0.75));
    ASSERT_EQ(t.Steps(), 1);
    EXPECT_EQ(t.Net().PointCount(), 16);
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Net().PointCount(), 9);
}

TEST(MeshFillTool, ColoursFromThePanesAndDropsChangeTheMeshAsOneStepEach)
{
    MeshView t;
    const OrvexGDI::CRGBColour red(RGB(255, 0, 0));
    // Dropped inside a cell: its four corners.
    const QPoint cell = t.MeshPoint(0.75, 0.25);
    const CPoint tile = t.view->ClientToPaper(CPoint(cell.x(), cell.y()));
    // A colour dragged over the mesh's rectangle shows it would be taken; beside it, that it would not.
    EXPECT_EQ(t.fillTool->GetColourDropCursor(tile), HCURSOR(275));
    const QPoint beside = t.MeshPoint(1.2, 0.5);
    EXPECT_EQ(t.fillTool->GetColourDropCursor(t.view->ClientToPaper(CPoint(beside.x(), beside.y()))), HCURSOR(434));
    ASSERT_TRUE(t.fillTool->DropColour(tile, &red));
    EXPECT_EQ(t.Steps(), 1);
    EXPECT_EQ(t.Net().GetColour({0, 1}), RGB(255, 0, 0));
    EXPECT_EQ(t.Net().GetColour({1, 2}), RGB(255, 0, 0));
    EXPECT_EQ(t.Net().GetColour({2, 2}), RGB(255, 255, 255));
    // Outside the mesh: nothing.
    const QPoint outside = t.MeshPoint(1.4, 0.5);
    EXPECT_FALSE(t.fillTool->DropColour(t.view->ClientToPaper(CPoint(outside.x(), outside.y())), &red));
    EXPECT_EQ(t.Steps(), 1);

    // A colour chosen in a pane goes to the selected points; an opacity to the mesh fill.
    t.fillTool->GetMeshSubTool()->SelectNode({2, 2}, false);
    const OrvexGDI::CRGBColour green(RGB(0, 255, 0));
    CFillNotifyColour colour;
    colour.colour = &green;
    SendCmdNotify(t.view.get(), kAttributeNotifyId, kFillNotifyApplyColour, colour.hdr);
    EXPECT_EQ(t.Steps(), 2);
    EXPECT_EQ(t.Net().GetColour({2, 2}), RGB(0, 255, 0));
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Net().GetColour({2, 2}), RGB(255, 255, 255));
}

TEST(MeshFillTool, AHoverMarkAndThePointerFollowTheMeshPartUnderThePointer)
{
    using Mark = CFillTransMt::MeshHoverMark;
    MeshView t;
    CMeshFillMt* mesh = t.fillTool->GetMeshSubTool();
    ASSERT_NE(mesh, nullptr);
    // The middle point selected, so that its handles can be hovered.
    mesh->SelectNode({1, 1}, false);
    const O2DDblPoint handle = mesh->HandleOf({{1, 1}, Mesh_Right});
    struct Case {
        const char* name;
        QPoint at;
        Mark mark;
        HCURSOR cursor;
    };
    const Case cases[] = {
        {"a point", t.MeshPoint(1.0, 0.0), Mark::Point, 238},
        {"a handle", t.Client(CPoint(int(handle.x), int(handle.y))), Mark::Handle, 238},
        {"a curve", t.MeshPoint(0.2, 0.5), Mark::Curve, 268},
        {"inside a cell", t.MeshPoint(0.2, 0.2), Mark::None, 274},
        {"beside the mesh", t.MeshPoint(1.3, 0.5), Mark::None, 274},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        t.fillTool->OnMouseMove(0, CPoint(c.at.x(), c.at.y()));
        EXPECT_EQ(t.fillTool->GetMeshHoverMark(), c.mark);
        HCURSOR cursor = 0;
        ASSERT_TRUE(t.fillTool->GetCursor(cursor));
        EXPECT_EQ(cursor, c.cursor);
    }
    // Hiding the mesh takes the mark away, and its parts are no longer marked.
    t.fillTool->OnMouseMove(0, CPoint(t.MeshPoint(1.0, 0.0).x(), t.MeshPoint(1.0, 0.0).y()));
    ASSERT_EQ(t.fillTool->GetMeshHoverMark(), Mark::Point);
    t.view->OnCmdMsg(CFillMt::kMeshHide, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(t.fillTool->GetMeshHoverMark(), Mark::None);
    t.fillTool->OnMouseMove(0, CPoint(t.MeshPoint(0.5, 0.5).x(), t.MeshPoint(0.5, 0.5).y()));
    EXPECT_EQ(t.fillTool->GetMeshHoverMark(), Mark::None);
}

TEST(MeshFillTool, TheTypeBoxMakesAMeshAndTheMeshEditsNeedOneObject)
{
    MeshView t;
    auto* fill = dynamic_cast<CFillMt*>(t.fillTool);
    t.Selection().SelectOnly(t.boxes[1]);
    t.fillTool->FollowSelection();
    ASSERT_TRUE(fill->ChooseType(10));
    EXPECT_EQ(t.Steps(), 1);
    const auto* mesh = dynamic_cast<const OrvexGDI::CFillDiscreteMesh*>(t.boxes[1].Cast<CFilledDo>()->GetBrushFill(false, true));
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetControls()[0], O2DDblPoint(t.boxes[1]->GetBounds().TopLeft()));
    EXPECT_NE(t.fillTool->GetMeshSubTool(), nullptr);
    // Two objects selected: no mesh to edit, and a drag on a mesh point changes no mesh.
    t.Selection().Add(t.boxes[0]);
    t.fillTool->FollowSelection();
    EXPECT_EQ(t.fillTool->GetMeshSubTool(), nullptr);
    EXPECT_FALSE(t.fillTool->EditMesh([](CMeshFillMt& m) { return m.ResetMesh(); }));
}

} // namespace selecttool_test
