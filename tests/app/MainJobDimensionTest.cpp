// Dimension lines drawn in the real main window with the mouse only: Tools > Tool Select > Horizontal Dimension
// measures by clicks (press and release at the first point, a click at the second, a click where the text goes),
// which is one "Create Dimension" step that undo and redo take back and forth exactly; the context bar's
// precision applies to the selected line as a step of its own; the line is saved and comes back equal. An
// automatic line dragged along an edge places itself away from the measured object. The node tool drags a drawn
// line's text and measured points, one step each.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "connectors/ConnectorDo.h"
#include "connectors/DimensionLineDo.h"
#include "connectors/DimensionStyle.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "platform/common/OCCmd.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DOutline.h"
#include "platform/geom/O2DPolyPolygon.h"
#include "text/TextAtt.h"
#include "tools/BaseMt.h"
#include "tools/DimensionLineMt.h"

#include <QComboBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

QString TextOf(const CDimensionLineDo& line) { return line.GetTextAttsConst()->GetText(); }

struct LineState {
    CPoint first;
    CPoint second;
    CPoint text;
    QString shown;
};

LineState StateOf(const CDimensionLineDo& line)
{
    return {line.GetConnectionLocation(0), line.GetConnectionLocation(1), line.GetRouter()->GetTextPoint(),
            TextOf(line)};
}

bool operator==(const LineState& a, const LineState& b)
{
    return a.first == b.first && a.second == b.second && a.text == b.text && a.shown == b.shown;
}

} // namespace

TEST(MainJob, AHorizontalDimensionMeasuredByClicksIsOneStepAndComesBackFromItsFile)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    // The Dimension tool first, then its horizontal kind (a kind chosen from another tool only brings the
    // Dimension tool up as it was).
    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Tool Select", "Dimension"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Dimension"}));
    ASSERT_TRUE(person.View()->IsCurrentToolOfClass(QStringLiteral("CDistanceDimensionLineMt")));
    EXPECT_TRUE(person.MenuItemChecked({"Tools", "Tool Select", "Auto Dimension"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Horizontal Dimension"}));
    EXPECT_TRUE(person.MenuItemChecked({"Tools", "Tool Select", "Horizontal Dimension"}));
    const int stepsBefore = project.GetCmdStack()->UndoSize();

    const QPoint a = person.OnPage(0.2, 0.4);
    const QPoint b = person.OnPage(0.7, 0.5);
    const QPoint text = person.OnPage(0.45, 0.25);
    person.ClickInPlace(a);
    EXPECT_EQ(mainjob::OnlyObjectOf<CDimensionLineDo>(project), nullptr) << "the first click only starts the line";
    person.ClickInPlace(b);
    EXPECT_EQ(mainjob::OnlyObjectOf<CDimensionLineDo>(project), nullptr);
    person.ClickInPlace(text);

    const CPtr<CDimensionLineDo> line = mainjob::OnlyObjectOf<CDimensionLineDo>(project);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), stepsBefore + 1);
    EXPECT_EQ(project.GetCmdStack()->GetUndo(0)->GetDescription(100), QStringLiteral("Create Dimension"));
    ASSERT_EQ(line->GetRouter()->GetKind(), CDimensionRouter::kHorizontal);
    const LineState drawn = StateOf(*line);
    EXPECT_LT(drawn.first.x, drawn.second.x);
    EXPECT_NE(drawn.first.y, drawn.second.y);
    // It measures across only, and its text stands where the last click put it, above both points.
    EXPECT_DOUBLE_EQ(line->GetRouter()->GetMeasurement(), double(drawn.second.x - drawn.first.x));
    EXPECT_LT(drawn.text.y, drawn.first.y);
    EXPECT_FALSE(drawn.shown.isEmpty());
    EXPECT_EQ(line->GetRouteOutline().GetSize(), 3);

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mainjob::OnlyObjectOf<CDimensionLineDo>(project), nullptr);
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    const CPtr<CDimensionLineDo> redone = mainjob::OnlyObjectOf<CDimensionLineDo>(project);
    ASSERT_NE(redone, nullptr);
    EXPECT_TRUE(StateOf(*redone) == drawn);

    // The bar's precision reaches the selected line as one step; undo gives the old text back.
    project.GetSelection()->RemoveAll();
    project.GetSelection()->AddObjectOnSpread(CPtr<CBaseDo>(redone), 0);
    auto* tool = dynamic_cast<CDistanceDimensionLineMt*>(person.View()->GetMouseTool());
    ASSERT_NE(tool, nullptr);
    CDsBase precise;
    precise.SetPrecision(4);
    ASSERT_TRUE(tool->ApplyStyle(precise, CDsBase::kPrecision));
    EXPECT_EQ(redone->GetDimensionStyle().GetPrecision(), 4);
    EXPECT_NE(TextOf(*redone), drawn.shown);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(mainjob::OnlyObjectOf<CDimensionLineDo>(project)->GetDimensionStyle().GetPrecision(), 2);
    EXPECT_EQ(TextOf(*mainjob::OnlyObjectOf<CDimensionLineDo>(project)), drawn.shown);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("measured.mivo"));
    ASSERT_TRUE(project.OnSaveDocument(path));
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path));
    const CPtr<CDimensionLineDo> read = mainjob::OnlyObjectOf<CDimensionLineDo>(reopened);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(StateOf(*read) == drawn);
    EXPECT_EQ(read->GetRouter()->GetKind(), CDimensionRouter::kHorizontal);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// An automatic dimension dragged along a rectangle's top edge is done at the release, as one step, and stands
// 15000 units off the measured line on the side away from the rectangle.
TEST(MainJob, AnAutomaticDimensionStandsOffTheMeasuredEdgeAwayFromItsObject)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();

    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.6), person.OnPage(0.6, 0.8)));
    const CPtr<CLayer> layer = project.GetSpread(0)->GetCurrentLayer();
    ASSERT_EQ(layer->GetObjectCount(), 1);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Dimension"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Auto Dimension"}));
    // With nothing selected the bar's precision goes to the defaults the next line takes, as no step.
    project.GetSelection()->RemoveAll();
    auto* tool = dynamic_cast<CDistanceDimensionLineMt*>(person.View()->GetMouseTool());
    ASSERT_NE(tool, nullptr);
    CDsBase whole;
    whole.SetPrecision(0);
    const int stepsBefore = project.GetCmdStack()->UndoSize();
    ASSERT_TRUE(tool->ApplyStyle(whole, CDsBase::kPrecision));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), stepsBefore);
    person.DragOnPage(person.OnPage(0.25, 0.62), person.OnPage(0.55, 0.62));

    ASSERT_EQ(layer->GetObjectCount(), 2);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), stepsBefore + 1);
    EXPECT_EQ(project.GetCmdStack()->GetUndo(0)->GetDescription(100), QStringLiteral("Create Dimension"));
    CPtr<CDimensionLineDo> line;
    for (int i = 0; i < layer->GetObjectCount(); ++i) {
        if (auto found = layer->GetObject(i).Cast<CDimensionLineDo>())
            line = found;
    }
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetRouter()->GetKind(), CDimensionRouter::kAuto);
    EXPECT_EQ(line->GetDimensionStyle().GetPrecision(), 0);
    EXPECT_FALSE(TextOf(*line).contains(QLatin1Char('.'))) << TextOf(*line).toStdString();
    const CPoint a = line->GetConnectionLocation(0);
    const CPoint b = line->GetConnectionLocation(1);
    ASSERT_EQ(a.y, b.y);
    const CPoint text = line->GetRouter()->GetTextPoint();
    EXPECT_NEAR(text.y, a.y - 15000, 1) << "above the edge, away from the rectangle below it";

    // The line measured the rectangle: nudged with the pointer's arrow key, the rectangle takes the measured
    // points along, and undo brings both back.
    const CPtr<CBaseDo> box = layer->GetObject(0);
    ASSERT_TRUE(line->IsAttached(0));
    ASSERT_TRUE(line->IsAttached(1));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnPage(0.2, 0.7));   // the rectangle's left edge
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_EQ(project.GetSelection()->GetObjects().front(), box);
    const double top = box->GetTransform().GetM23();
    person.PressKeyInView(Qt::Key_Down);
    const int down = int(std::lround(box->GetTransform().GetM23() - top));
    ASSERT_GT(down, 0) << "the rectangle moved";
    EXPECT_EQ(line->GetConnectionLocation(0), CPoint(a.x, a.y + down));
    EXPECT_EQ(line->GetConnectionLocation(1), CPoint(b.x, b.y + down));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(line->GetConnectionLocation(0), a);
    EXPECT_EQ(line->GetConnectionLocation(1), b);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A drawn dimension line selected with the pointer and taken into its node tool with the node key: its text
// handle drags the text (and the line's offset with it) as one "Change Route" step, a measured point dragged onto
// a rectangle's corner attaches there as one "Change Connection" step, and undo and redo take each back exactly.
TEST(MainJob, ADimensionLinesTextAndMeasuredPointDragWithTheNodeToolOneStepEach)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();

    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.6, 0.6), person.OnPage(0.8, 0.8)));
    const CPtr<CLayer> layer = project.GetSpread(0)->GetCurrentLayer();
    ASSERT_EQ(layer->GetObjectCount(), 1);
    const CPtr<CBaseDo> box = layer->GetObject(0);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Dimension"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Horizontal Dimension"}));
    person.ClickInPlace(person.OnPage(0.2, 0.4));
    person.ClickInPlace(person.OnPage(0.45, 0.5));
    person.ClickInPlace(person.OnPage(0.3, 0.25));
    const CPtr<CDimensionLineDo> line = mainjob::OnlyObjectOf<CDimensionLineDo>(project);
    ASSERT_NE(line, nullptr);
    const LineState drawn = StateOf(*line);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnSpread(drawn.text));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_EQ(project.GetSelection()->GetObjects().front().get(), line.get());
    person.PressKeyInView(Qt::Key_Z);
    ASSERT_TRUE(person.View()->GetMouseTool());
    ASSERT_EQ(person.View()->GetMouseTool()->GetToolClassName(), QStringLiteral("CConnectorNodeMt"));

    // The text handle, 30000 units higher: the text and the dimension line follow, the measure stays.
    const int steps = project.GetCmdStack()->UndoSize();
    const CPoint raised(drawn.text.x, drawn.text.y - 30000);
    person.DragOnPage(person.OnSpread(drawn.text), person.OnSpread(raised));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Change Route"));
    const LineState lifted = StateOf(*line);
    EXPECT_EQ(lifted.first, drawn.first);
    EXPECT_EQ(lifted.second, drawn.second);
    EXPECT_EQ(lifted.shown, drawn.shown);
    const int slack = std::max(1000, 2 * 720000 / std::max(1, person.OnSpread(CPoint(720000, 0)).x() -
                                                                     person.OnSpread(CPoint(0, 0)).x()));
    EXPECT_LE(std::abs(lifted.text.y - raised.y), slack);
    O2DArrayPoint nodes;
    std::vector<int> indices;
    line->GetRouter()->GetNodes(nodes, &indices);
    ASSERT_EQ(nodes.GetSize(), 3);
    EXPECT_EQ(indices[1], -1) << "the middle handle is the text's";

    // The second measured point onto the rectangle's last frame point: attached there, measuring anew.
    O2DArrayPoint corners;
    std::vector<int> kinds;
    CollectConnectionPoints(*box, corners, kinds, true);
    ASSERT_GT(corners.GetSize(), 1);
    const int corner = corners.GetSize() - 1;
    person.DragOnPage(person.OnSpread(drawn.second), person.OnSpread(corners[corner]));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 2);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Change Connection"));
    EXPECT_EQ(line->GetEndObject(1), box);
    EXPECT_EQ(line->GetConnectionId(1), corner);
    EXPECT_EQ(line->GetConnectionLocation(1), corners[corner]);
    EXPECT_TRUE(line->IsAttached(1));
    EXPECT_NE(TextOf(*line), drawn.shown) << "it measures to the corner now";
    const LineState attached = StateOf(*line);

    // Undo frees the point where it was, then lowers the text; redo does both again.
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(StateOf(*line) == lifted);
    EXPECT_EQ(line->GetEndObject(1), nullptr);
    EXPECT_FALSE(box->HasConnector(line.get()));
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(StateOf(*line) == drawn);
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    person.PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(StateOf(*line) == attached);
    EXPECT_EQ(line->GetEndObject(1), box);
    EXPECT_TRUE(box->HasConnector(line.get()));

    // The free first point dragged into empty space moves there as a step of its own and stays free.
    const int before = project.GetCmdStack()->UndoSize();
    person.DragOnPage(person.OnSpread(attached.first), person.OnSpread(attached.first + CPoint(0, 40000)));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), before + 1);
    EXPECT_EQ(line->GetEndObject(0), nullptr);
    EXPECT_LE(std::abs(line->GetConnectionLocation(0).y - (attached.first.y + 40000)), slack);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// With the node tool on a drawn line, the bar's precision combo is one step that Ctrl+Z takes back; a click on
// the label puts the text controls on the bar in place of the style controls.
TEST(MainJob, ADimensionLinesStyleChosenOnTheNodeToolsBarIsOneStepAndItsLabelTakesTheTextControls)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Dimension"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Horizontal Dimension"}));
    person.ClickInPlace(person.OnPage(0.2, 0.4));
    person.ClickInPlace(person.OnPage(0.7, 0.5));
    person.ClickInPlace(person.OnPage(0.45, 0.25));
    const CPtr<CDimensionLineDo> line = mainjob::OnlyObjectOf<CDimensionLineDo>(project);
    ASSERT_NE(line, nullptr);
    const LineState drawn = StateOf(*line);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnSpread(drawn.text));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    person.PressKeyInView(Qt::Key_Z);
    ASSERT_EQ(person.View()->GetMouseTool()->GetToolClassName(), QStringLiteral("CConnectorNodeMt"));
    mainjob::Gestures::Settle();

    auto* precision = qobject_cast<QComboBox*>(mainjob::ContextBarWidget(*app.GetMainFrame(), 2036));
    ASSERT_NE(precision, nullptr) << "the node tool's bar holds the style controls of a dimension line";
    ASSERT_TRUE(precision->isEnabled());
    EXPECT_EQ(precision->currentIndex(), 2);
    const int steps = project.GetCmdStack()->UndoSize();
    precision->setCurrentIndex(4);
    emit precision->activated(4);
    mainjob::Gestures::Settle();
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(line->GetDimensionStyle().GetPrecision(), 4);
    EXPECT_NE(TextOf(*line), drawn.shown);

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps);
    EXPECT_EQ(line->GetDimensionStyle().GetPrecision(), 2);
    EXPECT_EQ(TextOf(*line), drawn.shown);
    mainjob::Gestures::Settle();
    EXPECT_EQ(precision->currentIndex(), 2) << "the combo shows the line's precision again";

    // The label's left end, clear of the text handle at its centre.
    O2DOutline box;
    line->GetRouter()->GetTextBoxOutline(box);
    const CRect label = box.GetBBox();
    person.ClickOnPage(person.OnSpread(CPoint(label.left + 2000, (label.top + label.bottom) / 2)));
    mainjob::Gestures::Settle();
    EXPECT_NE(mainjob::ContextBarWidget(*app.GetMainFrame(), 1576), nullptr) << "the font face";
    EXPECT_EQ(mainjob::ContextBarWidget(*app.GetMainFrame(), 2036), nullptr);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps);
    // The text controls reach the line's text: Bold is a step of its own.
    ASSERT_TRUE(mainjob::ClickContextBarButton(*app.GetMainFrame(), 32901));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

namespace {

int DimensionLineCount(CVantilDoc& project)
{
    const std::vector<CPtr<CBaseDo>> objects = mainjob::FirstLayerObjects(project);
    return int(std::count_if(objects.begin(), objects.end(), [](const CPtr<CBaseDo>& object) {
        return dynamic_cast<CDimensionLineDo*>(object.get()) != nullptr;
    }));
}

// A point of the label clear of the text handle at its centre, in spread coordinates.
CPoint LabelEnd(const CDimensionLineDo& line)
{
    O2DOutline box;
    line.GetRouter()->GetTextBoxOutline(box);
    const CRect label = box.GetBBox();
    return CPoint(label.left + 2000, (label.top + label.bottom) / 2);
}

// The spread's distance of two view pixels, at least 1000 units: how near a dropped point lands to the mouse.
int Slack(mainjob::Gestures& person)
{
    const int pixels = person.OnSpread(CPoint(720000, 0)).x() - person.OnSpread(CPoint(0, 0)).x();
    return std::max(1000, 2 * 720000 / std::max(1, pixels));
}

// A horizontal dimension line clicked from (0.2, 0.4) to (0.7, 0.5), its text at (0.45, 0.25) of the page.
CPtr<CDimensionLineDo> ClickHorizontalLine(mainjob::Gestures& person, CVantilDoc& project)
{
    if (!person.ChooseMenu({"Tools", "Tool Select", "Dimension"})
        || !person.ChooseMenu({"Tools", "Tool Select", "Horizontal Dimension"}))
        return nullptr;
    person.ClickInPlace(person.OnPage(0.2, 0.4));
    person.ClickInPlace(person.OnPage(0.7, 0.5));
    person.ClickInPlace(person.OnPage(0.45, 0.25));
    return mainjob::OnlyObjectOf<CDimensionLineDo>(project);
}

} // namespace

// With the node tool the line's handles show before any drag; over the label the prompt says what a press there
// does, and a drag from the label moves the text by as much as the mouse, one step, leaving the bar's style
// controls up. A drag that starts on one of the line's own strokes, away from its handles, moves nothing and
// records nothing.
TEST(MainJob, ADimensionLinesLabelDragsItsTextAndAPressOnItsStrokesRecordsNothing)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    const CPtr<CDimensionLineDo> line = ClickHorizontalLine(person, project);
    ASSERT_NE(line, nullptr);
    const LineState drawn = StateOf(*line);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    person.ClickOnPage(person.OnSpread(drawn.text));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    person.PressKeyInView(Qt::Key_Z);
    CVantilView& view = *person.View();
    ASSERT_EQ(view.GetMouseTool()->GetToolClassName(), QStringLiteral("CConnectorNodeMt"));
    person.HoverOnPage(person.OnPage(0.9, 0.9));
    EXPECT_TRUE(mainjob::HandleAt(view, person.OnSpread(drawn.first))) << "the first measured point's handle";
    EXPECT_TRUE(mainjob::HandleAt(view, person.OnSpread(drawn.text))) << "the text handle";

    person.HoverOnPage(person.OnSpread(drawn.text));
    const QString onHandle = mainjob::Prompt(app);
    EXPECT_TRUE(onHandle.contains(QStringLiteral("to move connector point"))) << onHandle.toStdString();
    const CPoint labelEnd = LabelEnd(*line);
    person.HoverOnPage(person.OnSpread(labelEnd));
    const QString onLabel = mainjob::Prompt(app);
    EXPECT_TRUE(onLabel.contains(QStringLiteral("to edit the label's text"))) << onLabel.toStdString();

    const int steps = project.GetCmdStack()->UndoSize();
    person.DragOnPage(person.OnSpread(labelEnd), person.OnSpread(labelEnd - CSize(0, 30000)));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Change Route"));
    const LineState lifted = StateOf(*line);
    const int slack = Slack(person);
    EXPECT_LE(std::abs(lifted.text.y - (drawn.text.y - 30000)), slack) << "the text moved as far as the mouse";
    EXPECT_LE(std::abs(lifted.text.x - drawn.text.x), slack) << "and not to where the label was pressed";
    EXPECT_EQ(lifted.first, drawn.first);
    EXPECT_EQ(lifted.second, drawn.second);
    EXPECT_NE(mainjob::ContextBarWidget(*app.GetMainFrame(), 2036), nullptr) << "a drag leaves the style controls";
    EXPECT_EQ(mainjob::ContextBarWidget(*app.GetMainFrame(), 1576), nullptr);
    EXPECT_EQ(project.GetSelection()->GetFrameRect(), line->GetFrameRect()) << "the selection follows the text";

    // The first extension line, halfway up, dragged aside: the line stays selected as it was, and no step.
    const O2DOutline strokes = line->GetRouteOutline();
    ASSERT_GT(strokes.GetSize(), 0);
    const O2DPolyPolygon& extension = strokes.GetAt(0);
    ASSERT_GE(extension.GetSize(), 2);
    const CPoint stroke((extension[0].x + extension[1].x) / 2, (extension[0].y + extension[1].y) / 2);
    person.DragOnPage(person.OnSpread(stroke), person.OnSpread(stroke + CSize(40000, 20000)));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1) << "nothing moved, nothing recorded";
    EXPECT_TRUE(StateOf(*line) == lifted);
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    EXPECT_EQ(project.GetSelection()->GetObjects().front().get(), line.get());

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(StateOf(*line) == drawn);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// The Dimension tool edits the line it has just drawn, as the node tool does: the text handle and a measured
// point drag, one step each, and no new line is begun by those presses. Over a rectangle's connection point the
// rectangle's points show where a new line would start; a press away from the selected line draws another.
TEST(MainJob, TheDimensionToolEditsTheSelectedLineAndStartsANewOneElsewhere)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();
    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.6, 0.6), person.OnPage(0.8, 0.8)));
    const CPtr<CBaseDo> box = mainjob::FirstLayer(project)->GetObject(0);
    const CPtr<CDimensionLineDo> line = ClickHorizontalLine(person, project);
    ASSERT_NE(line, nullptr);
    const LineState drawn = StateOf(*line);
    CVantilView& view = *person.View();
    ASSERT_TRUE(view.IsCurrentToolOfClass(QStringLiteral("CDistanceDimensionLineMt")));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_EQ(project.GetSelection()->GetObjects().front().get(), line.get()) << "the new line is selected";

    person.HoverOnPage(person.OnPage(0.1, 0.9));
    EXPECT_TRUE(mainjob::HandleAt(view, person.OnSpread(drawn.second))) << "the selected line's handles show";
    person.HoverOnPage(person.OnSpread(drawn.text));
    const QString onHandle = mainjob::Prompt(app);
    EXPECT_TRUE(onHandle.contains(QStringLiteral("to move connector point"))) << onHandle.toStdString();

    // The text handle dragged up: one "Change Route" step, still one line.
    const int steps = project.GetCmdStack()->UndoSize();
    const CPoint raised = drawn.text - CSize(0, 30000);
    person.DragOnPage(person.OnSpread(drawn.text), person.OnSpread(raised));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Change Route"));
    EXPECT_EQ(DimensionLineCount(project), 1);
    EXPECT_LE(std::abs(line->GetRouter()->GetTextPoint().y - raised.y), Slack(person));

    // The second measured point onto the rectangle's last frame point: attached, one "Change Connection" step.
    O2DArrayPoint corners;
    std::vector<int> kinds;
    CollectConnectionPoints(*box, corners, kinds, true);
    ASSERT_GT(corners.GetSize(), 2);
    const int corner = corners.GetSize() - 1;
    person.DragOnPage(person.OnSpread(drawn.second), person.OnSpread(corners[corner]));
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 2);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Change Connection"));
    EXPECT_EQ(DimensionLineCount(project), 1);
    EXPECT_EQ(line->GetEndObject(1), box);
    EXPECT_EQ(line->GetConnectionId(1), corner);

    // Over the rectangle's first frame point, away from the line: the rectangle's other points show.
    const QPoint other = person.OnSpread(corners[1]);
    EXPECT_EQ(mainjob::InkAround(view, other, 2), 0) << "before the hover, the frame point is bare";
    person.HoverOnPage(person.OnSpread(corners[2]));
    EXPECT_GT(mainjob::InkAround(view, other, 2), 0) << "the rectangle's points show under the mouse";
    const QString start = mainjob::Prompt(app);
    EXPECT_TRUE(start.contains(QStringLiteral("to start dimension"))) << start.toStdString();

    // Clicks away from the selected line draw a second one.
    person.ClickInPlace(person.OnPage(0.1, 0.7));
    person.ClickInPlace(person.OnPage(0.4, 0.75));
    person.ClickInPlace(person.OnPage(0.25, 0.6));
    EXPECT_EQ(DimensionLineCount(project), 2);
    EXPECT_EQ(mainjob::NewestStep(project), QStringLiteral("Create Dimension"));
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A kind chosen straight from the pointer makes the dimension tool current with that kind, and its bar offers
// that kind's units at once: the three angle units for the angular kind (its alignment disabled), the ruler
// units and fourteen lengths for a linear kind.
TEST(MainJob, TheDimensionToolsUnitsListFollowsTheKindChosenFromTheMenu)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilView& view = *person.View();

    struct Case {
        const char* item;
        int units;
        bool align;
    };
    const Case kCases[] = {{"Angular Dimension", 3, false}, {"Horizontal Dimension", 15, true},
                           {"Angular Dimension", 3, false}, {"Slanted Dimension", 15, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.item);
        ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", c.item}));
        ASSERT_TRUE(view.IsCurrentToolOfClass(QStringLiteral("CDistanceDimensionLineMt")));
        mainjob::Gestures::Settle();
        auto* units = qobject_cast<QComboBox*>(mainjob::ContextBarWidget(*app.GetMainFrame(), 2035));
        ASSERT_NE(units, nullptr);
        EXPECT_TRUE(units->isEnabled());
        EXPECT_EQ(units->count(), c.units);
        auto* align = qobject_cast<QComboBox*>(mainjob::ContextBarWidget(*app.GetMainFrame(), 2032));
        ASSERT_NE(align, nullptr);
        EXPECT_EQ(align->isEnabled(), c.align);
    }
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}

// A dimension line measuring a rectangle, copied and pasted with it: the pasted line measures the pasted
// rectangle, so that the pasted rectangle nudged on its own takes the pasted line's points along and leaves the
// original line where it was.
TEST(MainJob, APastedDimensionMeasuresThePastedRectangle)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc& project = *app.GetDocTemplate()->GetDocuments().front();

    ASSERT_TRUE(person.DrawRectangle(person.OnPage(0.2, 0.6), person.OnPage(0.6, 0.8)));
    const CPtr<CLayer> layer = project.GetSpread(0)->GetCurrentLayer();
    ASSERT_EQ(layer->GetObjectCount(), 1);
    const CPtr<CBaseDo> box = layer->GetObject(0);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Dimension"}));
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Auto Dimension"}));
    person.DragOnPage(person.OnPage(0.25, 0.62), person.OnPage(0.55, 0.62));
    ASSERT_EQ(layer->GetObjectCount(), 2);
    const CPtr<CDimensionLineDo> line = layer->GetObject(1).Cast<CDimensionLineDo>();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetEndObject(0), box);
    ASSERT_EQ(line->GetEndObject(1), box);
    const CPoint a = line->GetConnectionLocation(0);
    const CPoint b = line->GetConnectionLocation(1);

    ASSERT_TRUE(person.ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Select All"}));
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Copy"}));
    ASSERT_TRUE(person.ChooseMenu({"Edit", "Paste"}));
    ASSERT_EQ(layer->GetObjectCount(), 4);
    CPtr<CBaseDo> pastedBox;
    CPtr<CDimensionLineDo> pastedLine;
    for (int i = 2; i < 4; ++i) {
        if (const CPtr<CDimensionLineDo> found = layer->GetObject(i).Cast<CDimensionLineDo>())
            pastedLine = found;
        else
            pastedBox = layer->GetObject(i);
    }
    ASSERT_TRUE(pastedBox && pastedLine);
    EXPECT_EQ(pastedLine->GetEndObject(0), pastedBox) << "the pasted line measures the pasted rectangle";
    EXPECT_EQ(pastedLine->GetEndObject(1), pastedBox);
    EXPECT_TRUE(pastedLine->IsAttached(0));
    EXPECT_EQ(pastedLine->GetConnectionLocation(0), a) << "pasted where it was copied";
    EXPECT_EQ(pastedLine->GetConnectionLocation(1), b);

    // The pasted rectangle lies on top: a click on the left edge takes it alone, the down arrow nudges it.
    person.ClickOnPage(person.OnPage(0.5, 0.95));
    person.ClickOnPage(person.OnPage(0.2, 0.7));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_EQ(project.GetSelection()->GetObjects().front(), pastedBox);
    const double top = pastedBox->GetTransform().GetM23();
    person.PressKeyInView(Qt::Key_Down);
    const int down = int(std::lround(pastedBox->GetTransform().GetM23() - top));
    ASSERT_GT(down, 0) << "the pasted rectangle moved";
    EXPECT_EQ(pastedLine->GetConnectionLocation(0), CPoint(a.x, a.y + down));
    EXPECT_EQ(pastedLine->GetConnectionLocation(1), CPoint(b.x, b.y + down));
    EXPECT_EQ(line->GetConnectionLocation(0), a) << "the original line stays on the original rectangle";
    EXPECT_EQ(line->GetConnectionLocation(1), b);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
