// Connectors in the real main window with the mouse and keyboard only: two rectangles drawn, the right-angle
// connector tool from Tools > Tool Select joins them with one drag as one undo step; moving one rectangle with
// the pointer takes the connector's end with it; the router is switched from Arrange > Connectors; each step
// goes back with Ctrl+Z and forward again with Ctrl+Y. With the node tool an end is dragged to a third rectangle,
// a bend is dragged aside and deleted, and an automatic connector's channel segment is dragged along its gap.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "connectors/ConnectorDo.h"
#include "document/Layer.h"
#include "document/ProjectArchive.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/ContainerDo.h"
#include "platform/common/OCClassPropertyNode.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCPropertyXml.h"
#include "platform/common/OCXmlErrorInfo.h"
#include "tools/BaseMt.h"
#include "tools/ConnectorNodeMt.h"
#include "view/ui/VantilView.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

CPoint ConnectionPoint(const CPtr<CBaseDo>& object, int index)
{
    O2DArrayPoint points;
    std::vector<int> kinds;
    CollectConnectionPoints(*object, points, kinds, false);
    return index < points.GetSize() ? points[index] : CPoint();
}

std::vector<CPoint> Points(const O2DArrayPoint& points)
{
    std::vector<CPoint> out;
    for (int i = 0; i < points.GetSize(); ++i)
        out.push_back(points[i]);
    return out;
}

// The side midpoint (1 to 4) of the object at the point, or 0.
int SideAt(const CPtr<CBaseDo>& object, const CPoint& point)
{
    for (int side = 1; side <= 4; ++side) {
        if (ConnectionPoint(object, side) == point)
            return side;
    }
    return 0;
}

// The project's spreads as its own property writer writes them. The object defaults written before them are left
// out: they follow the selection, which undo and redo change as well.
QByteArray ConnectorProjectTree(CVantilDoc& project)
{
    const CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    project.GetProperties(session->GetFork(ProjectArchive::kDocumentFork, true));
    const auto* root = dynamic_cast<const OCClassPropertyNode*>(session->GetRoot());
    QByteArray xml;
    OCXmlErrorInfo error;
    if (!root || !OCPropertyXml::Write(*root, xml, error))
        ADD_FAILURE() << "the property tree could not be written: " << error.message.toStdString();
    const qsizetype spreads = xml.indexOf("<Spreads>");
    EXPECT_GE(spreads, 0) << "the tree holds the spreads";
    return spreads < 0 ? xml : xml.mid(spreads);
}

// Whether the level or plumb leg from a to b runs along or through the box, beyond the end it starts or ends at.
bool LegMeets(const CPoint& a, const CPoint& b, const CRect& box)
{
    for (int i = 1; i < 16; ++i) {
        const CPoint p(a.x + int((qint64(b.x) - a.x) * i / 16), a.y + int((qint64(b.y) - a.y) * i / 16));
        if (p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom)
            return true;
    }
    return false;
}

CRect BoxOf(const CPtr<CBaseDo>& object)
{
    const CPoint top = ConnectionPoint(object, 1);
    const CPoint bottom = ConnectionPoint(object, 2);
    const CPoint right = ConnectionPoint(object, 3);
    const CPoint left = ConnectionPoint(object, 4);
    return CRect(left.x, top.y, right.x, bottom.y);
}

// Whether the connector's path stays off both boxes but at its two ends.
bool ClearOf(const CConnectorDo& connector, const CRect& first, const CRect& second)
{
    O2DArrayPoint nodes;
    connector.GetNodes(nodes, nullptr);
    for (int i = 0; i + 1 < nodes.GetSize(); ++i) {
        if (LegMeets(nodes[i], nodes[i + 1], first) || LegMeets(nodes[i], nodes[i + 1], second))
            return false;
    }
    return true;
}

// Three rectangles drawn with Tools > Tool Select > Rectangle: a at the top left, b below a's right and starting
// at bLeft of the page's width, c below a; then the right-angle connector tool is made current (the first kind
// command makes the tool current, the second gives it its kind). Null rectangles when they were not all made.
struct Rectangles {
    CPtr<CBaseDo> a;
    CPtr<CBaseDo> b;
    CPtr<CBaseDo> c;
};

Rectangles DrawRectanglesToConnect(mainjob::Gestures& person, CVantilDoc& project, double bLeft)
{
    if (!person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}))
        return {};
    person.DragOnPage(person.OnPage(0.1, 0.2), person.OnPage(0.3, 0.4));
    person.DragOnPage(person.OnPage(bLeft, 0.5), person.OnPage(bLeft + 0.2, 0.7));
    person.DragOnPage(person.OnPage(0.1, 0.7), person.OnPage(0.25, 0.85));
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    if (!layer || layer->GetObjectCount() != 3)
        return {};
    for (int kind = 0; kind < 2; ++kind)
        if (!person.ChooseMenu({"Tools", "Tool Select", "Right Angle Connector"}))
            return {};
    return {layer->GetObject(0), layer->GetObject(1), layer->GetObject(2)};
}

} // namespace

TEST(MainJob, TwoRectanglesJoinedByAConnectorThatFollowsThemThroughUndo)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.2), person.OnPage(0.3, 0.4)));
    person.DragOnPage(person.OnPage(0.6, 0.5), person.OnPage(0.8, 0.7));
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->GetObjectCount(), 2);
    const CPtr<CBaseDo> a = layer->GetObject(0);
    const CPtr<CBaseDo> b = layer->GetObject(1);
    const int stepsBefore = project.GetCmdStack()->UndoSize();

    // From a's right side midpoint into b: the end takes b's automatic point, the side nearest a. The kind
    // commands set the kind of the connector tool once it is current: the first makes it current.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Right Angle Connector"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Right Angle Connector"}));
    person.DragOnPage(person.OnSpread(ConnectionPoint(a, 3)), person.OnSpread(ConnectionPoint(b, 0)));
    const CPtr<CConnectorDo> connector = mainjob::OnlyObjectOf<CConnectorDo>(project);
    ASSERT_TRUE(connector) << "one drag makes a connector";
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), stepsBefore + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Create Connector"));
    EXPECT_EQ(connector->GetRouterKind(), CConnectorRouter::DogLeg);
    EXPECT_EQ(connector->GetEndObject(0), a);
    EXPECT_EQ(connector->GetConnectionId(0), 3);
    EXPECT_EQ(connector->GetEndObject(1), b);
    EXPECT_EQ(connector->GetConnectionId(1), 0);
    EXPECT_EQ(connector->GetLocation(0), ConnectionPoint(a, 3));
    const int side = SideAt(b, connector->GetLocation(1));
    ASSERT_GT(side, 0) << "the end lies on a side midpoint of b";
    const CPoint joined = connector->GetLocation(1);

    // With the pointer b moves down; the connector's end goes with it, and the move is one step back.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    // The rectangles have no fill: a click on b's bottom edge selects it, and the down arrow nudges it.
    const CPoint centre = ConnectionPoint(b, 0);
    person.ClickOnPage(person.OnSpread(ConnectionPoint(b, 2)));
    person.PressKeyInView(Qt::Key_Down);
    EXPECT_GT(ConnectionPoint(b, 0).y, centre.y) << "b moved";
    EXPECT_NE(connector->GetLocation(1), joined);
    EXPECT_GT(SideAt(b, connector->GetLocation(1)), 0) << "the end went with b";
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ConnectionPoint(b, side), joined);
    EXPECT_EQ(connector->GetLocation(1), joined) << "the undone move takes the end back";

    // Arrange > Connectors > Direct on the selected connector: one step, undone to the right angle again.
    O2DArrayPoint midpoints;
    connector->GetRouter()->GetSegmentMidPoints(midpoints);
    ASSERT_EQ(midpoints.GetSize(), 2);
    // The second leg comes down into b, away from either rectangle's outline.
    person.ClickOnPage(person.OnSpread(midpoints[1]));
    CSelection* selection = project.GetSelection();
    ASSERT_TRUE(selection);
    ASSERT_EQ(selection->GetCount(), 1);
    ASSERT_EQ(selection->GetObjects().front().get(), connector.get()) << "a click on its line selects it";
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Connectors", "Direct"}));
    EXPECT_EQ(connector->GetRouterKind(), CConnectorRouter::Straight);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Change Router"));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(connector->GetRouterKind(), CConnectorRouter::DogLeg);

    // Undoing the creation takes the connector away; redoing puts it back on both rectangles.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(mainjob::OnlyObjectOf<CConnectorDo>(project));
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(mainjob::OnlyObjectOf<CConnectorDo>(project), connector);
    EXPECT_TRUE(a->HasConnector(connector.get()));
    EXPECT_TRUE(b->HasConnector(connector.get()));
}

TEST(MainJob, AConnectorEndDraggedToAThirdRectangleAndABendDeletedThroughUndo)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.1, 0.1), person.OnPage(0.25, 0.25));
    person.DragOnPage(person.OnPage(0.6, 0.5), person.OnPage(0.8, 0.7));
    person.DragOnPage(person.OnPage(0.1, 0.7), person.OnPage(0.25, 0.85));
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    ASSERT_EQ(layer->GetObjectCount(), 3);
    const CPtr<CBaseDo> a = layer->GetObject(0);
    const CPtr<CBaseDo> b = layer->GetObject(1);
    const CPtr<CBaseDo> c = layer->GetObject(2);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Right Angle Connector"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Right Angle Connector"}));
    person.DragOnPage(person.OnSpread(ConnectionPoint(a, 3)), person.OnSpread(ConnectionPoint(b, 0)));
    const CPtr<CConnectorDo> connector = mainjob::OnlyObjectOf<CConnectorDo>(project);
    ASSERT_TRUE(connector);
    ASSERT_EQ(connector->GetEndObject(1), b);
    const CPoint atB = connector->GetLocation(1);

    // The pointer selects the connector by its line, the node key brings up its node tool.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    O2DArrayPoint midpoints;
    connector->GetRouter()->GetSegmentMidPoints(midpoints);
    ASSERT_EQ(midpoints.GetSize(), 2);
    person.ClickOnPage(person.OnSpread(midpoints[1]));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_EQ(project.GetSelection()->GetObjects().front().get(), connector.get());
    person.PressKeyInView(Qt::Key_Z);
    ASSERT_TRUE(person.View()->GetMouseTool());
    ASSERT_EQ(person.View()->GetMouseTool()->GetToolClassName(), QStringLiteral("CConnectorNodeMt"));

    // The end node dragged onto c's centre: one step, the end on c and off b; undone and redone exactly.
    const int steps = project.GetCmdStack()->UndoSize();
    const QByteArray onB = ConnectorProjectTree(project);
    person.DragOnPage(person.OnSpread(atB), person.OnSpread(ConnectionPoint(c, 0)));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Change Connection"));
    EXPECT_EQ(connector->GetEndObject(1), c);
    EXPECT_EQ(connector->GetConnectionId(1), 0);
    EXPECT_GT(SideAt(c, connector->GetLocation(1)), 0) << "an automatic end takes c's nearest side";
    EXPECT_FALSE(b->HasConnector(connector.get()));
    EXPECT_TRUE(c->HasConnector(connector.get()));
    const CPoint atC = connector->GetLocation(1);
    const QByteArray onC = ConnectorProjectTree(project);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ConnectorProjectTree(project).toStdString(), onB.toStdString()) << "after undo";
    EXPECT_EQ(connector->GetEndObject(1), b);
    EXPECT_EQ(connector->GetLocation(1), atB);
    EXPECT_TRUE(b->HasConnector(connector.get()));
    EXPECT_FALSE(c->HasConnector(connector.get()));
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ConnectorProjectTree(project).toStdString(), onC.toStdString()) << "after redo";
    EXPECT_EQ(connector->GetEndObject(1), c);
    EXPECT_EQ(connector->GetLocation(1), atC);

    // Dropping the end on the point it already holds (c's automatic point) records nothing.
    person.DragOnPage(person.OnSpread(atC), person.OnSpread(ConnectionPoint(c, 0)));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(connector->GetEndObject(1), c);

    // The bend dragged aside: one "Change Route" step, the connector now custom with the bend where dropped.
    O2DArrayPoint nodes;
    connector->GetNodes(nodes, nullptr);
    ASSERT_EQ(nodes.GetSize(), 3);
    const CPoint bend = nodes[1];
    const CPoint dropped = bend + CPoint(-30000, 20000);
    const QByteArray routed = ConnectorProjectTree(project);
    person.DragOnPage(person.OnSpread(bend), person.OnSpread(dropped));
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Change Route"));
    EXPECT_EQ(connector->GetRouterKind(), CConnectorRouter::Manual);
    O2DArrayPoint moved;
    connector->GetNodes(moved, nullptr);
    ASSERT_EQ(moved.GetSize(), 3);
    EXPECT_LE(std::abs(moved[1].x - dropped.x), 2000) << "the bend lands where it was dropped";
    EXPECT_LE(std::abs(moved[1].y - dropped.y), 2000);

    // Delete on the bend last pressed removes it as one step; undo brings it back.
    const QByteArray bent = ConnectorProjectTree(project);
    person.PressKeyInView(Qt::Key_Delete);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Change Route"));
    O2DArrayPoint straight;
    connector->GetNodes(straight, nullptr);
    EXPECT_EQ(straight.GetSize(), 2);
    EXPECT_EQ(mainjob::OnlyObjectOf<CConnectorDo>(project), connector) << "Delete on a bend deletes no object";
    const QByteArray unbent = ConnectorProjectTree(project);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ConnectorProjectTree(project).toStdString(), bent.toStdString()) << "the delete undone";
    O2DArrayPoint back;
    connector->GetNodes(back, nullptr);
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_EQ(back[1], moved[1]);
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ConnectorProjectTree(project).toStdString(), unbent.toStdString()) << "the delete redone";
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(connector->GetRouterKind(), CConnectorRouter::DogLeg) << "undoing the bend drag gives the router back";
    EXPECT_EQ(ConnectorProjectTree(project).toStdString(), routed.toStdString()) << "the bend drag undone";
}

TEST(MainJob, AConnectionPointAddedMovedAndDeletedAsOneStepEach)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.2, 0.2), person.OnPage(0.5, 0.5));
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    ASSERT_EQ(layer->GetObjectCount(), 1);
    const CPtr<CBaseDo> box = layer->GetObject(0);
    ASSERT_EQ(project.GetSelection()->GetCount(), 1) << "a new rectangle is selected";
    O2DArrayPoint natural;
    std::vector<int> kinds;
    const int first = CollectConnectionPoints(*box, natural, kinds, false);

    // A click inside the rectangle adds a point there: one step, saved with the object.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Connection Point"}));
    const int steps = project.GetCmdStack()->UndoSize();
    const CPoint corner = ConnectionPoint(box, 1);   // the top side's midpoint
    const CPoint inside(corner.x - 40000, corner.y + 30000);
    person.ClickOnPage(person.OnSpread(inside));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Add Connection Point"));
    ASSERT_EQ(box->GetUserConnections().GetSize(), 1);
    const CPoint added = ConnectionPoint(box, first);
    // Where a click lands is known to a pixel or two of the view, whatever its zoom.
    const int pixelsPerTenInches = person.OnSpread(CPoint(720000, 0)).x() - person.OnSpread(CPoint(0, 0)).x();
    const int slack = std::max(1000, 2 * 720000 / std::max(1, pixelsPerTenInches));
    EXPECT_LE(std::abs(added.x - inside.x), slack) << "the point lands where clicked";
    EXPECT_LE(std::abs(added.y - inside.y), slack);

    // Dragged from the point: it moves, one step.
    const CPoint target(added.x + 20000, added.y + 10000);
    person.DragOnPage(person.OnSpread(added), person.OnSpread(target));
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Move Connection Point"));
    EXPECT_LE(std::abs(ConnectionPoint(box, first).x - target.x), slack);
    EXPECT_LE(std::abs(ConnectionPoint(box, first).y - target.y), slack);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ConnectionPoint(box, first), added);

    // Delete removes the selected point, not the rectangle.
    person.PressKeyInView(Qt::Key_Delete);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Delete Connection Point"));
    EXPECT_EQ(box->GetUserConnections().GetSize(), 0);
    EXPECT_EQ(layer->GetObjectCount(), 1);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->GetUserConnections().GetSize(), 1);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->GetUserConnections().GetSize(), 0) << "the addition undone";
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps);
}

TEST(MainJob, AnAutomaticConnectorsChannelSegmentDraggedAlongItsGapAsOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    // a's right side faces b's left side across a gap: the route runs through the channel between them.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.1, 0.1), person.OnPage(0.3, 0.3));
    person.DragOnPage(person.OnPage(0.7, 0.6), person.OnPage(0.9, 0.8));
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    ASSERT_EQ(layer->GetObjectCount(), 2);
    const CPtr<CBaseDo> a = layer->GetObject(0);
    const CPtr<CBaseDo> b = layer->GetObject(1);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Auto Connector"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Auto Connector"}));
    person.DragOnPage(person.OnSpread(ConnectionPoint(a, 3)), person.OnSpread(ConnectionPoint(b, 4)));
    const CPtr<CConnectorDo> connector = mainjob::OnlyObjectOf<CConnectorDo>(project);
    ASSERT_TRUE(connector);
    ASSERT_EQ(connector->GetRouterKind(), CConnectorRouter::Graph);

    // Exactly the channel segment, between the two legs, has a handle.
    const std::vector<bool> draggable = CConnectorNodeMt::DraggableSegments(*connector);
    const auto handle = std::find(draggable.begin(), draggable.end(), true);
    ASSERT_NE(handle, draggable.end()) << "the channel segment can be dragged";
    EXPECT_EQ(std::count(draggable.begin(), draggable.end(), true), 1);
    const int segment = int(handle - draggable.begin());
    O2DArrayPoint nodes;
    connector->GetNodes(nodes, nullptr);
    ASSERT_EQ(nodes[segment].x, nodes[segment + 1].x) << "the channel runs up and down between the two";
    const int channelX = nodes[segment].x;
    O2DArrayPoint midpoints;
    connector->GetRouter()->GetSegmentMidPoints(midpoints);
    const CPoint middle = midpoints[segment];

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    // Selecting a rectangle re-routes its connectors; a route that comes out the same changes nothing.
    project.SetModifiedFlag(false);
    person.ClickOnPage(person.OnSpread(ConnectionPoint(a, 2)));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_EQ(project.GetSelection()->GetObjects().front(), a);
    EXPECT_FALSE(project.IsModified()) << "selecting is no change";
    person.ClickOnPage(person.OnSpread(middle));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_EQ(project.GetSelection()->GetObjects().front().get(), connector.get());
    person.PressKeyInView(Qt::Key_Z);
    CBaseMt* tool = dynamic_cast<CBaseMt*>(person.View()->GetMouseTool());
    ASSERT_TRUE(tool);
    ASSERT_EQ(tool->GetToolClassName(), QStringLiteral("CConnectorNodeMt"));
    person.HoverOnPage(person.OnSpread(middle));
    EXPECT_EQ(tool->GetStatusLine(), QStringLiteral("|Click && drag| to move connector handle."));
    person.HoverOnPage(person.OnSpread(nodes[0]));
    EXPECT_EQ(tool->GetStatusLine(), QStringLiteral("|Click && drag| to move connector point."));

    // Dragged towards b: one "Change Route" step; the connector stays automatic, its channel line moved.
    const int steps = project.GetCmdStack()->UndoSize();
    const CPoint dropped(middle.x + 40000, middle.y + 30000);
    person.DragOnPage(person.OnSpread(middle), person.OnSpread(dropped));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Change Route"));
    EXPECT_EQ(connector->GetRouterKind(), CConnectorRouter::Graph);
    EXPECT_TRUE(connector->HasOffsetPrecedence(true));
    const auto channelNow = [&connector, segment] {
        O2DArrayPoint now;
        connector->GetNodes(now, nullptr);
        return segment + 1 < now.GetSize() && now[segment].x == now[segment + 1].x ? now[segment].x : -1;
    };
    const int movedX = channelNow();
    EXPECT_GT(movedX, channelX + 20000) << "the channel line follows the drag across, not along";
    EXPECT_LT(movedX, channelX + 60000);

    // Undo puts the line back in the middle of the gap; redo moves it again.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(connector->HasOffsetPrecedence(true));
    EXPECT_EQ(channelNow(), channelX);
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(connector->HasOffsetPrecedence(true));
    EXPECT_EQ(channelNow(), movedX);

    // A nudge of a pixel is too small for a drag: the line goes back where it stood, no step is made and the
    // project stays unmodified. (Two pixels can reach the four-pixel bound once the drag's bounds are rounded out
    // to whole pixels, depending on where the page lies on the pixel grid.)
    project.SetModifiedFlag(false);
    O2DArrayPoint handlesNow;
    connector->GetRouter()->GetSegmentMidPoints(handlesNow);
    ASSERT_GT(handlesNow.GetSize(), segment);
    const QPoint handleAt = person.OnSpread(handlesNow[segment]);
    person.DragOnPage(handleAt, handleAt + QPoint(1, 0));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(channelNow(), movedX);
    EXPECT_FALSE(project.IsModified()) << "a cancelled drag changes nothing";
}

TEST(MainJob, AConnectorStartedOnAnOutlineGivesTheObjectAConnectionPointInTheSameStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.1, 0.2), person.OnPage(0.4, 0.4));
    person.DragOnPage(person.OnPage(0.6, 0.5), person.OnPage(0.8, 0.7));
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    ASSERT_EQ(layer->GetObjectCount(), 2);
    const CPtr<CBaseDo> a = layer->GetObject(0);
    const CPtr<CBaseDo> b = layer->GetObject(1);
    O2DArrayPoint natural;
    std::vector<int> kinds;
    const int firstUser = CollectConnectionPoints(*a, natural, kinds, false);
    ASSERT_EQ(natural.GetSize(), firstUser) << "no user points yet";

    // From a quarter along a's top edge, away from its connection points, into b.
    const CPoint top = ConnectionPoint(a, 1);
    const CPoint onEdge((ConnectionPoint(a, 4).x + top.x) / 2, top.y);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Direct Connector"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Direct Connector"}));
    const int steps = project.GetCmdStack()->UndoSize();
    person.DragOnPage(person.OnSpread(onEdge), person.OnSpread(ConnectionPoint(b, 0)));
    const CPtr<CConnectorDo> connector = mainjob::OnlyObjectOf<CConnectorDo>(project);
    ASSERT_TRUE(connector);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1) << "the point and the connector are one step";
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Create Connector"));
    ASSERT_EQ(a->GetUserConnections().GetSize(), 1);
    EXPECT_EQ(connector->GetEndObject(0), a);
    EXPECT_EQ(connector->GetConnectionId(0), firstUser);
    const CPoint point = ConnectionPoint(a, firstUser);
    EXPECT_EQ(point.y, top.y) << "the point lies on the edge";
    const int pixelsPerTenInches = person.OnSpread(CPoint(720000, 0)).x() - person.OnSpread(CPoint(0, 0)).x();
    const int slack = std::max(1000, 2 * 720000 / std::max(1, pixelsPerTenInches));
    EXPECT_LE(std::abs(point.x - onEdge.x), slack);
    EXPECT_EQ(connector->GetLocation(0), point);

    // Undo takes both away; redo brings both back, the end on the point.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(mainjob::OnlyObjectOf<CConnectorDo>(project));
    EXPECT_EQ(a->GetUserConnections().GetSize(), 0);
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_EQ(mainjob::OnlyObjectOf<CConnectorDo>(project), connector);
    EXPECT_EQ(a->GetUserConnections().GetSize(), 1);
    EXPECT_EQ(connector->GetConnectionId(0), firstUser);
    EXPECT_EQ(ConnectionPoint(a, firstUser), point);
}

TEST(MainJob, TwoAutomaticConnectorsFromOnePointShareTheirTrunk)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    // b and c lie down and to the right of a, c farther: alone each connector would turn down in the middle
    // of its own gap.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.1, 0.1), person.OnPage(0.25, 0.25));
    person.DragOnPage(person.OnPage(0.45, 0.4), person.OnPage(0.55, 0.5));
    person.DragOnPage(person.OnPage(0.75, 0.6), person.OnPage(0.85, 0.7));
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    ASSERT_EQ(layer->GetObjectCount(), 3);
    const CPtr<CBaseDo> a = layer->GetObject(0);
    const CPtr<CBaseDo> b = layer->GetObject(1);
    const CPtr<CBaseDo> c = layer->GetObject(2);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Auto Connector"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Auto Connector"}));
    person.DragOnPage(person.OnSpread(ConnectionPoint(a, 3)), person.OnSpread(ConnectionPoint(b, 4)));
    person.DragOnPage(person.OnSpread(ConnectionPoint(a, 3)), person.OnSpread(ConnectionPoint(c, 4)));
    ASSERT_EQ(layer->GetObjectCount(), 5);
    CConnectorDo* first = AsConnectorDo(layer->GetObject(3).get());
    CConnectorDo* second = AsConnectorDo(layer->GetObject(4).get());
    ASSERT_TRUE(first && second);
    ASSERT_EQ(second->GetEndObject(1), c);

    const auto downAt = [](const CConnectorDo& connector) {
        O2DArrayPoint nodes;
        connector.GetNodes(nodes, nullptr);
        for (int i = 1; i < nodes.GetSize(); ++i) {
            if (nodes[i - 1].x == nodes[i].x && nodes[i - 1].y != nodes[i].y)
                return nodes[i].x;
        }
        return -1;
    };
    ASSERT_GT(downAt(*first), ConnectionPoint(a, 3).x);
    EXPECT_EQ(downAt(*second), downAt(*first)) << "the branches turn down on one line";
    EXPECT_LT(downAt(*second), (ConnectionPoint(a, 3).x + ConnectionPoint(c, 4).x) / 2);
    // The trunk is drawn once: the connector on top draws its whole path, the one below only its own arm.
    const std::optional<CConnectorDo::BranchPath> whole = second->GetBranchPath();
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->points[0], ConnectionPoint(a, 3));
    EXPECT_EQ(whole->points[whole->points.GetSize() - 1], ConnectionPoint(c, 4));
    const std::optional<CConnectorDo::BranchPath> arm = first->GetBranchPath();
    ASSERT_TRUE(arm);
    EXPECT_NE(arm->points[0], ConnectionPoint(a, 3));
    EXPECT_EQ(arm->points[arm->points.GetSize() - 1], ConnectionPoint(b, 4));

    // Undoing the second connector leaves the first alone, drawn whole again from its own route.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(layer->GetObjectCount(), 4);
    EXPECT_EQ(first->GetBranchGroup(), nullptr);
}

// A connector started on a group takes the group as its end; with Shift held at the press it takes the rectangle
// inside. With Ctrl held at the release, an end dropped inside a rectangle away from its points gets a point of
// its own where the mouse is, in the same step.
TEST(MainJob, ShiftStartsAConnectorInsideAGroupAndCtrlEndsItWhereTheMouseIs)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.1, 0.2), person.OnPage(0.3, 0.4));
    person.DragOnPage(person.OnPage(0.1, 0.5), person.OnPage(0.3, 0.7));
    person.DragOnPage(person.OnPage(0.6, 0.3), person.OnPage(0.9, 0.6));
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    ASSERT_EQ(layer->GetObjectCount(), 3);
    const CPtr<CBaseDo> upper = layer->GetObject(0);
    const CPtr<CBaseDo> lower = layer->GetObject(1);
    const CPtr<CBaseDo> target = layer->GetObject(2);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    project.GetSelection()->RemoveAll();
    project.GetSelection()->AddObjectOnSpread(upper, 0);
    project.GetSelection()->AddObjectOnSpread(lower, 0);
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Group"}));
    ASSERT_EQ(layer->GetObjectCount(), 2);
    const CPtr<CBaseDo> group = upper->GetParent();
    ASSERT_TRUE(group);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Direct Connector"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Direct Connector"}));
    // The group's own right side midpoint starts a connector on the group; the upper rectangle's right side
    // midpoint starts one on the rectangle only with Shift, which reaches inside the group.
    person.DragOnPage(person.OnSpread(ConnectionPoint(group, 3)), person.OnSpread(ConnectionPoint(target, 4)));
    CPtr<CConnectorDo> connector = mainjob::OnlyObjectOf<CConnectorDo>(project);
    ASSERT_TRUE(connector);
    EXPECT_EQ(connector->GetEndObject(0), group) << "a start takes the group whole";
    EXPECT_EQ(connector->GetConnectionId(0), 3);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_FALSE(mainjob::OnlyObjectOf<CConnectorDo>(project));

    const CPoint side = ConnectionPoint(upper, 3);
    person.DragOnPage(person.OnSpread(side), person.OnSpread(ConnectionPoint(target, 4)));
    connector = mainjob::OnlyObjectOf<CConnectorDo>(project);
    ASSERT_TRUE(connector);
    EXPECT_NE(connector->GetEndObject(0), upper) << "without Shift the rectangle inside is no start";
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);

    person.DragOnPage(person.OnSpread(side), person.OnSpread(ConnectionPoint(target, 4)), Qt::ShiftModifier);
    connector = mainjob::OnlyObjectOf<CConnectorDo>(project);
    ASSERT_TRUE(connector);
    EXPECT_EQ(connector->GetEndObject(0), upper) << "Shift reaches the rectangle inside";
    EXPECT_EQ(connector->GetConnectionId(0), 3);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);

    // Ctrl at the release, inside the target away from its points: a new point there, one step with the
    // connector; undo takes both away.
    O2DArrayPoint natural;
    std::vector<int> kinds;
    const int firstUser = CollectConnectionPoints(*target, natural, kinds, false);
    const CPoint inside((ConnectionPoint(target, 0).x + ConnectionPoint(target, 3).x) / 2,
                        (ConnectionPoint(target, 0).y + ConnectionPoint(target, 2).y) / 2);
    const int steps = project.GetCmdStack()->UndoSize();
    person.DragOnPage(person.OnSpread(side), person.OnSpread(inside), Qt::ControlModifier);
    connector = mainjob::OnlyObjectOf<CConnectorDo>(project);
    ASSERT_TRUE(connector);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(connector->GetEndObject(1), target);
    EXPECT_EQ(connector->GetConnectionId(1), firstUser);
    ASSERT_EQ(target->GetUserConnections().GetSize(), 1);
    const int slack = std::max(1000, 2 * 720000 / std::max(1, person.OnSpread(CPoint(720000, 0)).x() -
                                                                     person.OnSpread(CPoint(0, 0)).x()));
    EXPECT_LE(std::abs(ConnectionPoint(target, firstUser).x - inside.x), slack);
    EXPECT_LE(std::abs(ConnectionPoint(target, firstUser).y - inside.y), slack);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(mainjob::OnlyObjectOf<CConnectorDo>(project));
    EXPECT_EQ(target->GetUserConnections().GetSize(), 0);
}

// An undo replayed without a group of its own (as a script brackets several replays) re-routes the automatic
// connector it moves back; back at the saved state, the project is not left marked modified by that re-route.
TEST(MainJob, AnUndoReplayedWithoutItsOwnGroupLeavesTheSavedProjectUnmodified)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.1, 0.1), person.OnPage(0.25, 0.25));
    person.DragOnPage(person.OnPage(0.6, 0.5), person.OnPage(0.75, 0.65));
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    ASSERT_EQ(layer->GetObjectCount(), 2);
    const CPtr<CBaseDo> a = layer->GetObject(0);
    const CPtr<CBaseDo> b = layer->GetObject(1);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Auto Connector"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Auto Connector"}));
    person.DragOnPage(person.OnSpread(ConnectionPoint(a, 3)), person.OnSpread(ConnectionPoint(b, 4)));
    const CPtr<CConnectorDo> connector = mainjob::OnlyObjectOf<CConnectorDo>(project);
    ASSERT_TRUE(connector);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(project.OnSaveDocument(dir.filePath(QStringLiteral("joined.mivo"))));
    ASSERT_FALSE(project.IsModified());

    // b nudged down: the route changes with it, as one step.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    project.GetSelection()->RemoveAll();
    project.GetSelection()->AddObjectOnSpread(b, 0);
    O2DArrayPoint saved;
    connector->GetNodes(saved, nullptr);
    person.PressKeyInView(Qt::Key_Down);
    O2DArrayPoint moved;
    connector->GetNodes(moved, nullptr);
    ASSERT_NE(Points(moved), Points(saved)) << "the route followed b";
    ASSERT_TRUE(project.IsModified());

    {
        const OCCmdStack::ReplayWithoutOwnGroup noGroup(*project.GetCmdStack());
        ASSERT_TRUE(project.GetCmdStack()->Undo());
    }
    O2DArrayPoint back;
    connector->GetNodes(back, nullptr);
    EXPECT_EQ(Points(back), Points(saved));
    EXPECT_FALSE(project.IsModified()) << "the project stands as saved";
}

// A connector started on an outline adds its point in its own step; deleting a point below the connector's
// point renumbers the connector's end in the same step. Undo gives back the project as it was, redo as it became.
TEST(MainJob, APointAddedByAConnectorAndAPointDeletedBeneathItsEndGoBackWholeThroughUndo)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rectangle"}));
    person.DragOnPage(person.OnPage(0.6, 0.5), person.OnPage(0.8, 0.7));
    person.DragOnPage(person.OnPage(0.1, 0.2), person.OnPage(0.4, 0.4));
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    ASSERT_EQ(layer->GetObjectCount(), 2);
    const CPtr<CBaseDo> b = layer->GetObject(0);
    const CPtr<CBaseDo> a = layer->GetObject(1);
    O2DArrayPoint natural;
    std::vector<int> kinds;
    const int firstUser = CollectConnectionPoints(*a, natural, kinds, false);

    // A point of a's own, inside it, first.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Connection Point"}));
    const CPoint top = ConnectionPoint(a, 1);
    const CPoint inside(top.x + 30000, top.y + 30000);
    person.ClickOnPage(person.OnSpread(inside));
    ASSERT_EQ(a->GetUserConnections().GetSize(), 1);
    const CPoint own = ConnectionPoint(a, firstUser);

    // The connector from a quarter along a's top edge into b: its point comes after a's own.
    const CPoint onEdge((ConnectionPoint(a, 4).x + top.x) / 2, top.y);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Direct Connector"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Direct Connector"}));
    int steps = project.GetCmdStack()->UndoSize();
    const QByteArray unjoined = ConnectorProjectTree(project);
    person.DragOnPage(person.OnSpread(onEdge), person.OnSpread(ConnectionPoint(b, 0)));
    const CPtr<CConnectorDo> connector = mainjob::OnlyObjectOf<CConnectorDo>(project);
    ASSERT_TRUE(connector);
    ASSERT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Create Connector"));
    ASSERT_EQ(connector->GetEndObject(0), a);
    ASSERT_EQ(connector->GetConnectionId(0), firstUser + 1);
    const QByteArray joined = ConnectorProjectTree(project);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ConnectorProjectTree(project).toStdString(), unjoined.toStdString()) << "after undo";
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ConnectorProjectTree(project).toStdString(), joined.toStdString()) << "after redo";

    // a selected by its left side, far from the connector; its own point pressed and deleted.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    CPoint left = ConnectionPoint(a, 1);
    for (int side = 2; side <= 4; ++side) {
        if (ConnectionPoint(a, side).x < left.x)
            left = ConnectionPoint(a, side);
    }
    person.ClickOnPage(person.OnSpread(left));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_EQ(project.GetSelection()->GetObjects().front(), a);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Connection Point"}));
    person.ClickOnPage(person.OnSpread(own));
    steps = project.GetCmdStack()->UndoSize();
    const QByteArray kept = ConnectorProjectTree(project);
    person.PressKeyInView(Qt::Key_Delete);
    ASSERT_EQ(project.GetCmdStack()->UndoSize(), steps + 1) << "the point and the renumbered end are one step";
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Delete Connection Point"));
    EXPECT_EQ(a->GetUserConnections().GetSize(), 1);
    EXPECT_EQ(connector->GetConnectionId(0), firstUser) << "the end keeps to its point under its new number";
    const QByteArray deleted = ConnectorProjectTree(project);
    ASSERT_NE(deleted, kept);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ConnectorProjectTree(project).toStdString(), kept.toStdString()) << "after undo";
    EXPECT_EQ(connector->GetConnectionId(0), firstUser + 1);
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ConnectorProjectTree(project).toStdString(), deleted.toStdString()) << "after redo";
}

// The connector tool shows where a press would start: the points of the rectangle under the mouse, and the prompt
// names what it does. While the drag runs the target's points show and the prompt says what the release joins.
// The right-angle connector leaves a's right side across and comes down into b's top, off both outlines, and
// keeps clear of them when b is moved in under a. With the node tool the connector's handles show before any
// drag; an end moved to another rectangle is one step, and the selection's frame follows the new path.
TEST(MainJob, AConnectorToolShowsItsPointsAndARightAngleKeepsOffItsRectangles)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();

    const Rectangles drawn = DrawRectanglesToConnect(person, project, 0.35);
    ASSERT_TRUE(drawn.a && drawn.b && drawn.c);
    const CPtr<CBaseDo>& a = drawn.a;
    const CPtr<CBaseDo>& b = drawn.b;
    const CPtr<CBaseDo>& c = drawn.c;
    CVantilView& view = *person.View();

    // The tool's bar offers the dimension and connection-point tools and the line colour, not the page's controls.
    for (const int command : {1315, 1372, 1371, 1199, 1747})
        EXPECT_NE(mainjob::ContextBarControl(*app.GetMainFrame(), command), nullptr) << command;
    EXPECT_EQ(mainjob::ContextBarControl(*app.GetMainFrame(), 57605), nullptr) << "no Page Setup";

    // Over a's right side midpoint: a's other points show and the prompt offers to start there.
    const QPoint aTop = person.OnSpread(ConnectionPoint(a, 1));
    person.HoverOnPage(person.OnPage(0.45, 0.1));
    EXPECT_EQ(mainjob::InkAround(view, aTop), 0) << "away from a, none of its points shows";
    const QString away = mainjob::Prompt(app);
    EXPECT_TRUE(away.contains(QStringLiteral("to start connection"))) << away.toStdString();
    person.HoverOnPage(person.OnSpread(ConnectionPoint(a, 3)));
    EXPECT_GT(mainjob::InkAround(view, aTop), 0) << "a's top midpoint shows while the mouse is on its right one";
    const QString onPoint = mainjob::Prompt(app);
    EXPECT_TRUE(onPoint.contains(QStringLiteral("to start connection"))) << onPoint.toStdString();

    // Pressed there and held over b: b's points show, and the prompt names the drag's ends.
    QWidget* viewport = view.GetViewport();
    const QPoint from = person.OnSpread(ConnectionPoint(a, 3));
    const QPoint to = person.OnSpread(ConnectionPoint(b, 0));
    mainjob::SendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    for (int i = 1; i <= 6; ++i)
        mainjob::SendMouse(viewport, QEvent::MouseMove, from + (to - from) * i / 6, Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
    const QPoint bBottom = person.OnSpread(ConnectionPoint(b, 2));
    EXPECT_GT(mainjob::InkAround(view, bBottom), 0) << "b's bottom midpoint shows while the end is over b";
    const QString dragging = mainjob::Prompt(app);
    EXPECT_TRUE(dragging.contains(QStringLiteral("End drag to connect"))) << dragging.toStdString();
    mainjob::SendMouse(viewport, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    mainjob::Gestures::Settle();
    const CPtr<CConnectorDo> connector = mainjob::OnlyObjectOf<CConnectorDo>(project);
    ASSERT_TRUE(connector);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Create Connector"));

    // Across from a's right side, then down into b's top: neither leg lies on an outline or inside a box.
    EXPECT_EQ(connector->GetLocation(0), ConnectionPoint(a, 3));
    EXPECT_EQ(connector->GetLocation(1), ConnectionPoint(b, 1)) << "the end takes b's top, which a bend reaches";
    EXPECT_TRUE(ClearOf(*connector, BoxOf(a), BoxOf(b)));

    // The node tool shows the connector's ends and bend before any drag.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    O2DArrayPoint midpoints;
    connector->GetRouter()->GetSegmentMidPoints(midpoints);
    ASSERT_EQ(midpoints.GetSize(), 2);
    person.ClickOnPage(person.OnSpread(midpoints[1]));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_EQ(project.GetSelection()->GetObjects().front().get(), connector.get());
    person.PressKeyInView(Qt::Key_Z);
    ASSERT_EQ(view.GetMouseTool()->GetToolClassName(), QStringLiteral("CConnectorNodeMt"));
    O2DArrayPoint nodes;
    connector->GetNodes(nodes, nullptr);
    ASSERT_EQ(nodes.GetSize(), 3);
    person.HoverOnPage(person.OnPage(0.45, 0.1));
    EXPECT_TRUE(mainjob::HandleAt(view, person.OnSpread(nodes[1]))) << "the bend's handle shows";
    EXPECT_TRUE(mainjob::HandleAt(view, person.OnSpread(nodes[2]))) << "the end's handle shows";

    // The end dragged onto c: one step, and the selection's frame is the connector's new one.
    const int steps = project.GetCmdStack()->UndoSize();
    person.DragOnPage(person.OnSpread(nodes[2]), person.OnSpread(ConnectionPoint(c, 0)));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(connector->GetEndObject(1), c);
    EXPECT_EQ(project.GetSelection()->GetFrameRect(), connector->GetFrameRect()) << "the selection follows the end";
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(connector->GetEndObject(1), b);
    EXPECT_EQ(project.GetSelection()->GetFrameRect(), connector->GetFrameRect()) << "and follows it back";

    // b nudged left until it reaches under a's right side: the end moves round so that the path stays clear.
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnSpread(ConnectionPoint(b, 2)));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    for (int i = 0; i < 200 && ConnectionPoint(b, 4).x >= ConnectionPoint(a, 3).x; ++i)
        person.PressKeyInView(Qt::Key_Left);
    ASSERT_LT(ConnectionPoint(b, 4).x, ConnectionPoint(a, 3).x) << "b reaches under a";
    EXPECT_TRUE(ClearOf(*connector, BoxOf(a), BoxOf(b)));
}


// The connector tool mends the connectors it meets without a change of tool: over a connector alone a click
// selects it and its bend drags as with the node tool; over its end, where the end's rectangle lies too, a press
// would start a new connector and the prompt offers Ctrl, with which the end drags onto another rectangle.
TEST(MainJob, TheConnectorToolEditsTheConnectorUnderTheMouse)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();

    const Rectangles drawn = DrawRectanglesToConnect(person, project, 0.55);
    ASSERT_TRUE(drawn.a && drawn.b && drawn.c);
    const CPtr<CBaseDo>& a = drawn.a;
    const CPtr<CBaseDo>& b = drawn.b;
    const CPtr<CBaseDo>& c = drawn.c;
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    CVantilView& view = *person.View();
    person.DragOnPage(person.OnSpread(ConnectionPoint(a, 3)), person.OnSpread(ConnectionPoint(b, 0)));
    const CPtr<CConnectorDo> connector = mainjob::OnlyObjectOf<CConnectorDo>(project);
    ASSERT_TRUE(connector);
    ASSERT_EQ(connector->GetEndObject(1), b);
    const auto toolName = [&] { return view.GetMouseTool()->GetToolClassName(); };
    ASSERT_EQ(toolName(), QStringLiteral("CConnectorMt"));

    // Nothing selected: over the connector's line, away from the rectangles, a click selects it and draws nothing.
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Select All"}));
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Invert Selection"}));
    ASSERT_TRUE(project.GetSelection()->IsEmpty());
    O2DArrayPoint nodes;
    connector->GetNodes(nodes, nullptr);
    ASSERT_EQ(nodes.GetSize(), 3);
    const CPoint onLine((nodes[0].x + nodes[1].x) / 2, (nodes[0].y + nodes[1].y) / 2);
    const int steps = project.GetCmdStack()->UndoSize();
    person.HoverOnPage(person.OnSpread(onLine));
    const QString overLine = mainjob::Prompt(app);
    EXPECT_TRUE(overLine.contains(QStringLiteral("to select connector"))) << overLine.toStdString();
    person.ClickOnPage(person.OnSpread(onLine));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    EXPECT_EQ(project.GetSelection()->GetObjects().front().get(), connector.get());
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps) << "the click made no connector";
    EXPECT_EQ(layer->GetObjectCount(), 4);

    // Its bend shows and drags aside as one "Change Route" step; the tool stays.
    person.HoverOnPage(person.OnPage(0.45, 0.1));
    EXPECT_TRUE(mainjob::HandleAt(view, person.OnSpread(nodes[1]))) << "the bend's handle shows";
    person.HoverOnPage(person.OnSpread(nodes[1]));
    const QString overBend = mainjob::Prompt(app);
    EXPECT_TRUE(overBend.contains(QStringLiteral("to move connector"))) << overBend.toStdString();
    const CPoint dropped = nodes[1] + CPoint(-20000, -20000);
    person.DragOnPage(person.OnSpread(nodes[1]), person.OnSpread(dropped));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Change Route"));
    EXPECT_EQ(connector->GetRouterKind(), CConnectorRouter::Manual);
    EXPECT_EQ(layer->GetObjectCount(), 4) << "the drag made no new connector";
    EXPECT_EQ(toolName(), QStringLiteral("CConnectorMt"));

    // Over its end on b, b lies under the mouse too: a press there would start a connector, and Ctrl is offered.
    const QPoint end = person.OnSpread(connector->GetLocation(1));
    person.HoverOnPage(end);
    const QString overEnd = mainjob::Prompt(app);
    EXPECT_TRUE(overEnd.contains(QStringLiteral("to start connection"))) << overEnd.toStdString();
    EXPECT_TRUE(overEnd.contains(QStringLiteral("Hold Ctrl for connector"))) << overEnd.toStdString();

    // With Ctrl the end drags onto c: one "Change Connection" step, undone exactly.
    const QByteArray onB = ConnectorProjectTree(project);
    person.DragOnPage(end, person.OnSpread(ConnectionPoint(c, 0)), Qt::ControlModifier);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 2);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Change Connection"));
    EXPECT_EQ(connector->GetEndObject(1), c);
    EXPECT_EQ(layer->GetObjectCount(), 4);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ConnectorProjectTree(project).toStdString(), onB.toStdString());
    EXPECT_EQ(connector->GetEndObject(1), b);

    // Away from every connector the tool still draws a new one.
    person.DragOnPage(person.OnSpread(ConnectionPoint(c, 3)), person.OnSpread(ConnectionPoint(b, 0)));
    EXPECT_EQ(layer->GetObjectCount(), 5);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Create Connector"));
}

// Two rectangles joined by a connector, grouped with it, copied and pasted: inside the pasted group the connector
// joins the pasted rectangles, so that a pasted rectangle moved on its own takes the pasted connector's end along
// and leaves the original connector alone. The pasted objects answer to animation ids of their own.
TEST(MainJob, AConnectorPastedInsideAGroupJoinsThePastedRectangles)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();

    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.1, 0.2), person.OnPage(0.3, 0.4)));
    person.DragOnPage(person.OnPage(0.6, 0.5), person.OnPage(0.8, 0.7));
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->GetObjectCount(), 2);
    const CPtr<CBaseDo> a = layer->GetObject(0);
    const CPtr<CBaseDo> b = layer->GetObject(1);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Right Angle Connector"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Right Angle Connector"}));
    person.DragOnPage(person.OnSpread(ConnectionPoint(a, 3)), person.OnSpread(ConnectionPoint(b, 0)));
    const CPtr<CConnectorDo> connector = mainjob::OnlyObjectOf<CConnectorDo>(project);
    ASSERT_TRUE(connector);
    ASSERT_EQ(connector->GetEndObject(1), b);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Select All"}));
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Group"}));
    ASSERT_EQ(layer->GetObjectCount(), 1);
    const CPtr<CBaseDo> group = layer->GetObject(0);
    ASSERT_EQ(connector->GetParent(), group);
    ASSERT_EQ(connector->GetEndObject(1), b) << "grouping keeps the connector on b";
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Copy"}));
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Paste"}));
    ASSERT_EQ(layer->GetObjectCount(), 2);
    const CPtr<CBaseDo> pastedGroup = layer->GetObject(1);
    const CPtr<CContainerDo> pasted = pastedGroup->AsContainer();
    ASSERT_TRUE(pasted);
    ASSERT_EQ(pasted->GetObjects().size(), 3u);
    CPtr<CConnectorDo> pastedConnector;
    std::vector<CPtr<CBaseDo>> pastedRectangles;
    for (const CPtr<CBaseDo>& child : pasted->GetObjects()) {
        if (CConnectorDo* found = AsConnectorDo(child.get()))
            pastedConnector = CPtr<CConnectorDo>(found);
        else
            pastedRectangles.push_back(child);
    }
    ASSERT_TRUE(pastedConnector);
    ASSERT_EQ(pastedRectangles.size(), 2u);
    // Pasted where they were copied: each copy lies on its original.
    if (pastedRectangles[0]->GetBounds() == b->GetBounds())
        std::swap(pastedRectangles[0], pastedRectangles[1]);
    const CPtr<CBaseDo> pastedA = pastedRectangles[0];
    const CPtr<CBaseDo> pastedB = pastedRectangles[1];
    ASSERT_EQ(pastedA->GetBounds(), a->GetBounds());
    ASSERT_EQ(pastedB->GetBounds(), b->GetBounds());
    EXPECT_EQ(pastedConnector->GetEndObject(0), pastedA) << "the pasted connector joins the copies";
    EXPECT_EQ(pastedConnector->GetEndObject(1), pastedB);
    for (const CPtr<CBaseDo>& copy : {pastedGroup, pastedA, pastedB, CPtr<CBaseDo>(pastedConnector)})
        for (const CPtr<CBaseDo>& original : {group, a, b, CPtr<CBaseDo>(connector)})
            EXPECT_NE(copy->GetAnimationID(), original->GetAnimationID()) << "no two objects share an animation";

    // The paste lies on the original and is selected: ungrouped, a click on b's bottom edge takes the pasted b,
    // the topmost there, and the down arrow nudges it. The pasted connector's end goes with it; the original's
    // stays on b.
    const CPoint originalEnd = connector->GetLocation(1);
    const CPoint pastedEnd = pastedConnector->GetLocation(1);
    ASSERT_EQ(pastedEnd, originalEnd) << "pasted where it was copied";
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_EQ(project.GetSelection()->GetObjects().front(), pastedGroup) << "the paste is selected";
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Ungroup"}));
    ASSERT_EQ(pastedB->GetParent(), nullptr);
    EXPECT_EQ(pastedConnector->GetEndObject(1), pastedB) << "ungrouping keeps the pasted connector on the pasted b";
    person.ClickOnPage(person.OnPage(0.5, 0.9));
    person.ClickOnPage(person.OnSpread(ConnectionPoint(pastedB, 2)));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_EQ(project.GetSelection()->GetObjects().front(), pastedB);
    const CPoint centre = ConnectionPoint(pastedB, 0);
    person.PressKeyInView(Qt::Key_Down);
    ASSERT_GT(ConnectionPoint(pastedB, 0).y, centre.y) << "the pasted b moved";
    EXPECT_NE(pastedConnector->GetLocation(1), pastedEnd) << "the pasted connector follows the pasted b";
    EXPECT_GT(SideAt(pastedB, pastedConnector->GetLocation(1)), 0);
    EXPECT_EQ(connector->GetLocation(1), originalEnd) << "the original connector stays on b";
    EXPECT_EQ(ConnectionPoint(b, 0), centre);
}

// Two rectangles and the connector between them turned a quarter with Ctrl held on the rotate tool's corner: the
// turned copies are objects of their own, and the copied connector joins the copied rectangles, not the
// originals, which stay where they were with their own connector.
TEST(MainJob, ACtrlTurnCopiesAConnectorJoinedToTheCopiedRectangles)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();

    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.35, 0.4)));
    person.DragOnPage(person.OnPage(0.55, 0.5), person.OnPage(0.7, 0.6));
    const CPtr<CLayer> layer = mainjob::FirstLayer(project);
    ASSERT_EQ(layer->GetObjectCount(), 2);
    const CPtr<CBaseDo> a = layer->GetObject(0);
    const CPtr<CBaseDo> b = layer->GetObject(1);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Direct Connector"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Direct Connector"}));
    person.DragOnPage(person.OnSpread(ConnectionPoint(a, 3)), person.OnSpread(ConnectionPoint(b, 4)));
    const CPtr<CConnectorDo> connector = mainjob::OnlyObjectOf<CConnectorDo>(project);
    ASSERT_TRUE(connector);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Select All"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Rotate"}));
    CSelection* selection = project.GetSelection();
    ASSERT_EQ(selection->GetCount(), 3);
    selection->UpdateBounds();
    const CRect bounds = selection->GetBounds();
    const QPoint centre = person.OnSpread(bounds.CenterPoint());
    const QPoint corner = person.OnSpread(CPoint(bounds.right, bounds.top));
    const QPoint offset = corner - centre;
    const int steps = project.GetCmdStack()->UndoSize();
    person.DragOnPage(corner, centre + QPoint(-offset.y(), offset.x()), Qt::ControlModifier);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1) << "the copies and their turn are one step";
    ASSERT_EQ(layer->GetObjectCount(), 6);
    EXPECT_EQ(a->GetRotationAngle(), 0) << "the originals stay as they were";
    CPtr<CConnectorDo> copied;
    std::vector<CPtr<CBaseDo>> copies;
    for (int i = 3; i < 6; ++i) {
        if (CConnectorDo* found = AsConnectorDo(layer->GetObject(i).get()))
            copied = CPtr<CConnectorDo>(found);
        else
            copies.push_back(layer->GetObject(i));
    }
    ASSERT_TRUE(copied);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_TRUE(copied->GetEndObject(0) == copies[0] || copied->GetEndObject(0) == copies[1])
        << "the copied connector starts on a copy";
    EXPECT_TRUE(copied->GetEndObject(1) == copies[0] || copied->GetEndObject(1) == copies[1])
        << "and ends on a copy";
    EXPECT_EQ(connector->GetEndObject(0), a);
    EXPECT_EQ(connector->GetEndObject(1), b);
    for (int i = 0; i < 6; ++i) {
        for (int j = i + 1; j < 6; ++j) {
            EXPECT_NE(layer->GetObject(i)->GetID(), layer->GetObject(j)->GetID());
            EXPECT_NE(layer->GetObject(i)->GetAnimationID(), layer->GetObject(j)->GetAnimationID());
        }
    }
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(layer->GetObjectCount(), 3) << "undo takes the copies away";
    EXPECT_TRUE(a->HasConnector(connector.get()));
}

// Arrange > Connectors > Obstacle on an envelope: automatic connectors meet the envelope as one shape, so its own
// flag goes off and on, each one step, and undo gives it back.
TEST(MainJob, AnEnvelopeIsMadeNoObstacleAndOneAgainFromTheConnectorsMenu)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.3), person.OnPage(0.6, 0.5)));
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Apply Envelope"}));
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(project);
    ASSERT_EQ(objects.size(), 1u);
    const CPtr<CBaseDo> envelope = objects.front();
    ASSERT_EQ(project.GetSelection()->GetObjects(), objects);
    ASSERT_TRUE(envelope->IsObstructing());

    ASSERT_TRUE(person.MenuItemEnabled({"Arrange", "Connectors", "Obstacle"}));
    EXPECT_TRUE(person.MenuItemChecked({"Arrange", "Connectors", "Obstacle"}));
    const int steps = project.GetCmdStack()->UndoSize();
    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Connectors", "Obstacle"}));
    EXPECT_FALSE(envelope->IsObstructing());
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Change Obstructability"));
    EXPECT_FALSE(person.MenuItemChecked({"Arrange", "Connectors", "Obstacle"}));

    ASSERT_TRUE(person.ChooseMenu({"Arrange", "Connectors", "Obstacle"}));
    EXPECT_TRUE(envelope->IsObstructing());
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(envelope->IsObstructing());
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(envelope->IsObstructing());
}
