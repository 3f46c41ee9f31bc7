// The layers control over a real document and view, offscreen: the rows it lists, how they follow the
// document's edits (checked against a full rebuild), the clicks on a layer's icons, Ctrl-clicks, renaming,
// every drop position, the pane's commands with undo and redo, the saved expansion and its picture.
#include "controls/LayersCtrl.h"
#include "controls/LayersCtrlRows.h"

#include "commands/CmdMoveLayer.h"
#include "commands/CmdMoveObjects.h"
#include "commands/CmdRemoveLayer.h"
#include "commands/CommandTestSupport.h"
#include "document/BroadcastCodes.h"
#include "document/DesignGuideLayer.h"
#include "document/Page.h"
#include "document/Preferences.h"
#include "document/VantilCmdStack.h"
#include "objects/GroupDo.h"
#include "objects/ThirdsDo.h"
#include "platform/geom/O2DPolyCurve.h"
#include "objects/PreviewCacheInfo.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/ui/OCWaitForDblClk.h"
#include "platform/ui/OUIInPlaceEdit.h"
#include "support/GoldenPicture.h"
#include "view/SelectionDelete.h"
#include "view/ui/VantilView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryInfo;

namespace {

// Objects reach the rows text by name alone, so a test that compares rows needs distinct names
// here. x is passed on to MakeObject.
CPtr<CBaseDo> namedLayersObject(const QString& name, int x = 1000)
{
    CPtr<CBaseDo> object = CommandTest::MakeObject(x);
    object->SetNameWithType(name);
    return object;
}

// The rows as text, one line each: depth, kind, name, open state of categories.
QString layersRowsText(const CLayersCtrl& control)
{
    QString out;
    // ForEachRow also goes into closed categories: the first test finds G1 and G2 under a closed
    // group. The text therefore shows the whole tree, not just what is visible.
    control.GetRoot().ForEachRow([&out](CGridCategoryCell& row) {
        // Two spaces per level: a layer has depth 0 and no indent, A inside Top gets two spaces,
        // G1 inside G inside Top gets four.
        out += QString(row.GetDepth() * 2, QLatin1Char(' '));
        if (auto* layer = dynamic_cast<CGridLayerCategory*>(&row)) {
            const CLayer& l = *layer->GetObject();
            // The two special layers print as fixed tags instead of their names, so the expected
            // text does not depend on what those layers are called.
            out += QStringLiteral("layer ") +
                   (l.IsWebLayer() ? QStringLiteral("<web>")
                                   : l.IsDesignGuideLayer() ? QStringLiteral("<overlay>") : l.GetName());
        } else if (auto* container = dynamic_cast<CGridLayerContainerCategory*>(&row)) {
            out += QStringLiteral("group ") + container->GetObject()->GetPlainName(0);
        } else if (auto* object = dynamic_cast<CGridLayerObjectCell*>(&row)) {
            out += QStringLiteral("object ") + object->GetObject()->GetPlainName(0);
        }
        // The cast to CGridCategoryInfo relies on IsCategory() having answered true. Object cells
        // get no mark, which is why their lines end right after the name.
        if (row.IsCategory())
            out += static_cast<CGridCategoryInfo&>(row).IsOpen() ? QStringLiteral(" +") : QStringLiteral(" -");
        out += QLatin1Char('\n');
    });
    return out;
}

// sendEvent delivers the event directly, so the target's handler has finished when this returns
// and a test can check the result on its next line.
void sendLayersMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::KeyboardModifiers modifiers = {})
{
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    // Qt reports the buttons still down after the event. On a release the left button is already
    // up, so the set is empty; on a press or a move it is held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    // A move is not caused by a button, so it carries NoButton here while the held set still names
    // the left one. That makes it read as a drag.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, global, button, held, modifiers);
    QApplication::sendEvent(target, &event);
}

// Press and release land on the same point, with no move between them and no double-click event
// after them, so the control sees a plain single click.
void clickLayersRow(QWidget* target, QPoint at, Qt::KeyboardModifiers modifiers = {})
{
    sendLayersMouse(target, QEvent::MouseButtonPress, at, modifiers);
    sendLayersMouse(target, QEvent::MouseButtonRelease, at, modifiers);
}

// A page with two layers ("Bottom" and "Top", Top current) in a view, and the control over them:
// Top holds A and a group G of G1 and G2 (G in front); Bottom holds B.
class LayersCtrlFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A click on a selected name waits to learn whether a second click follows. The value set
        // here is that wait; it outlives the fixture, so TearDown puts 0 back.
        OCSetDblClkWaitForTesting(20);
        // The preferences are one shared instance, so the value is set before each test rather
        // than taken from whatever ran earlier. The guide test depends on it being off.
        CPreferences::Instance()->SetAutoSelectLayer(false);
        spread = MakePtr<CSpread>();
        spread->InsertPage(0, MakePtr<CPage>(CRect(0, 0, 720000, 576000)));
        doc.InsertSpread(0, spread);
        // The spread knows its document before its layers are attached, and GetLayer(0) and
        // GetLayer(1) are usable only after that. The second document in the switching test is
        // built in the same order.
        spread->SetDocument(&doc);
        spread->AttachLayers();
        // Many tests compare UndoSize() before and after an action, so the stack needs room to
        // grow by that step.
        doc.GetCmdStack()->SetStackSize(CVantilCmdStack::kCapacity);
        // Layer indexes count from the back: 0 is the bottom layer, 1 the one above it. The
        // control lists them the other way round.
        bottom = spread->GetLayer(0);
        top = spread->GetLayer(1);
        bottom->SetName(QStringLiteral("Bottom"));
        top->SetName(QStringLiteral("Top"));
        spread->SetCurrentLayer(1, false);
        a = namedLayersObject(QStringLiteral("A"));
        b = namedLayersObject(QStringLiteral("B"));
        g1 = namedLayersObject(QStringLiteral("G1"));
        g2 = namedLayersObject(QStringLiteral("G2"), 3000);
        top->AddObject(a);
        // Children are given from back to front, so G1 has index 0 and G2 index 1. The rows list
        // G2 first.
        group = CommandTest::MakeGroup({g1, g2});
        group->SetNameWithType(QStringLiteral("G"));
        top->AddObject(CPtr<CBaseDo>(group.get()));
        bottom->AddObject(b);
        view = std::make_unique<CVantilView>();
        // The cast picks the base class's AddView, which takes a view; the call on doc itself
        // further down registers a listener instead.
        static_cast<CDocument&>(doc).AddView(view.get());
        view->Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0);
        QApplication::processEvents();
        view->OnInitialUpdate();
        control = std::make_unique<CLayersCtrl>();
        // A fixed palette keeps the colours independent of the desktop theme, which matters for
        // the picture comparison.
        control->setPalette(QPalette(QColor(240, 240, 240)));
        control->resize(320, 300);
        control->show();
        control->SetDocument(&doc, view.get());
        // Registered last, after SetDocument has filled the rows, so the edits that build the
        // fixture do not pass through it. From here on the control hears of changes only through
        // this listener.
        listener = std::make_unique<ForwardingListener>(*control);
        doc.AddView(listener.get());
    }
    // Taken down in reverse: the listener stops forwarding before the control it refers to goes,
    // and the control goes before the view it was given. The view leaves the document after its
    // window is destroyed.
    void TearDown() override
    {
        doc.RemoveView(listener.get());
        control.reset();
        view->DestroyWindow();
        static_cast<CDocument&>(doc).RemoveView(view.get());
        CPreferences::Instance()->SetAutoSelectLayer(false);
        OCSetDblClkWaitForTesting(0);
    }

    // Forwards every update to the control, as the pane does.
    class ForwardingListener : public IDocListener {
    public:
        explicit ForwardingListener(CLayersCtrl& control) : m_control(control) {}
        // The control takes the same three values with the sender last instead of first. The
        // listener keeps nothing, so the control handles an update before this call returns.
        int OnDocUpdate(CVantilDoc* sender, int code, OCObject* payload) override
        {
            m_control.OnDocumentUpdate(code, payload, sender);
            return 0;
        }

    private:
        CLayersCtrl& m_control;
    };

    // The rows a fresh control lists for the document as it is now.
    QString rebuiltRowsText()
    {
        // This control has no listener and is filled in a single pass by SetDocument, so its rows
        // owe nothing to earlier updates. That makes it the reference for the control that
        // followed the edits one by one.
        CLayersCtrl fresh;
        fresh.resize(320, 300);
        fresh.SetDocument(&doc, view.get());
        return layersRowsText(fresh);
    }
    // The rows without the open marks, for comparing with a fresh control (which opens nothing).
    static QString withoutOpenMarks(QString text)
    {
        // The replacement works on the whole text, so an object or layer whose name contains a
        // space and a plus sign would be altered too. Names in these tests avoid that.
        return text.replace(QStringLiteral(" +"), QStringLiteral(" -"));
    }
    // Without fromRight the point lies 60 pixels in from the row's left edge, on its body. With
    // it, x counts back from the right edge: a row at left 0 and 300 wide with fromRight 10 gives
    // x 290. The row must be listed at the time of the call, since its rectangle is asked for
    // anew.
    QPoint rowPoint(const CGridCategoryCell* row, int fromRight = -1) const
    {
        const QRect rect = control->GetRowRect(row);
        const int x = fromRight < 0 ? rect.left() + 60 : rect.left() + rect.width() - fromRight;
        return QPoint(x, rect.center().y());
    }
    // Gives null once the object has no row, so the result should be fetched after an edit rather
    // than kept across it.
    CGridCategoryCell* rowOf(const CPtr<CBaseDo>& object) const { return control->FindObjectRow(object.get()); }
    void openAll() { control->SetOpen(&control->GetRoot(), true, true); }
    // Sets the selection directly, without mouse events, so the rules for clicks and Ctrl-clicks
    // play no part. The old selection is dropped first and the rows are then added one after
    // another.
    void selectRows(const std::vector<CGridCategoryCell*>& rows)
    {
        control->ClearSelection(CLayersCtrl::kClearSilently);
        for (CGridCategoryCell* row : rows)
            control->SetCurSel(row, false, true, false);
    }

    // Members are destroyed in reverse order, so the document, declared first, outlives the view,
    // the control and the listener even if TearDown has not released them.
    CVantilDoc doc;
    CPtr<CSpread> spread;
    CPtr<CLayer> bottom;
    CPtr<CLayer> top;
    CPtr<CBaseDo> a;
    CPtr<CBaseDo> b;
    CPtr<CBaseDo> g1;
    CPtr<CBaseDo> g2;
    CPtr<CGroupDo> group;
    std::unique_ptr<CVantilView> view;
    std::unique_ptr<CLayersCtrl> control;
    std::unique_ptr<ForwardingListener> listener;
};

} // namespace

TEST_F(LayersCtrlFixture, ListsLayersFromTheTopAndObjectsFromFrontToBack)
{
    // Both levels run from the highest index down: Top (1) before Bottom (0), and inside Top the
    // group (1) before A (0). The overlay layer stands above them all. Nothing has been opened
    // yet, hence the minus signs.
    EXPECT_EQ(layersRowsText(*control), QStringLiteral("layer <overlay> -\n"
                                                       "layer Top -\n"
                                                       "  group G -\n"
                                                       "    object G2\n"
                                                       "    object G1\n"
                                                       "  object A\n"
                                                       "layer Bottom -\n"
                                                       "  object B\n"));
    // Every row is indexed once.
    int rows = 0;
    // Counts eight rows here: three layers, the group, its two children, A and B. An entry left
    // behind or missing in the index would make the two numbers differ even when the text looks
    // right.
    control->GetRoot().ForEachRow([&rows](CGridCategoryCell&) { ++rows; });
    EXPECT_EQ(control->GetIndexedRowCount(), static_cast<size_t>(rows));
    // The current layer's row is selected.
    ASSERT_EQ(control->GetSelection().size(), 1u);
    EXPECT_EQ(control->GetSelection().front(), control->FindLayerRow(top.get()));
}

TEST_F(LayersCtrlFixture, EditsChangeTheRowsAsAFullRebuildWould)
{
    struct Case {
        const char* name;
        std::function<void()> edit;
    };
    // The cases share one document and run in this order, so each starts from the rows the one
    // before it left. Moving or inserting a case changes what the later ones, and above all undo
    // and redo, act on.
    const Case cases[] = {
        {"object added on top",
         [&] {
             // This edit is bracketed as a command, while the group insertion and the removals
             // below are made with no bracket, so the rows are compared after both kinds.
             doc.BeginCommand();
             top->AddObject(namedLayersObject(QStringLiteral("New")));
             doc.EndCommand();
         }},
        {"object inserted at the bottom of a layer",
         [&] {
             doc.BeginCommand();
             // Index 0 is the back of the layer, so the new row has to appear last under Bottom.
             bottom->InsertObject(namedLayersObject(QStringLiteral("Low")), 0, true);
             doc.EndCommand();
         }},
        {"group gains a child", [&] { group->InsertAt(namedLayersObject(QStringLiteral("G3")), 2, true); }},
        {"object removed", [&] { top->RemoveObject(a); }},
        {"group removed with its children", [&] { top->RemoveObject(CPtr<CBaseDo>(group.get())); }},
        {"layer moved to the top",
         [&] {
             auto move = MakePtr<CCmdMoveLayer>(top, 0);
             move->AddLayer(bottom);
             doc.DoCommand(move);
         }},
        {"layer removed",
         [&] {
             auto remove = MakePtr<CCmdRemoveLayer>(spread, &doc);
             remove->AddLayer(bottom);
             doc.DoCommand(remove);
         }},
        {"objects moved into the group",
         [&] {
             auto move = MakePtr<CCmdMoveObjects>(&doc);
             move->SetTargetContainer(CPtr<CBaseDo>(group.get()), 0);
             move->AddObject(b);
             doc.DoCommand(move);
         }},
        {"undo", [&] { doc.GetCmdStack()->Undo(); }},
        {"redo", [&] { doc.GetCmdStack()->Redo(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.edit();
        // Lets anything the edit has posted run before the rows are compared.
        QApplication::processEvents();
        // Only the followed control needs its open marks levelled, as the fresh one opens nothing.
        // Expansion is therefore not compared here; the tests on moving up and on switching
        // documents cover it.
        EXPECT_EQ(withoutOpenMarks(layersRowsText(*control)), rebuiltRowsText());
        int rows = 0;
        control->GetRoot().ForEachRow([&rows](CGridCategoryCell&) { ++rows; });
        EXPECT_EQ(control->GetIndexedRowCount(), static_cast<size_t>(rows));
    }
}

TEST_F(LayersCtrlFixture, DeletingABatchInTheMiddleOfALayerKeepsOrderIndexesRowsAndScrollBarThroughUndo)
{
    // Twenty objects between A and the group, inserted one after another.
    std::vector<CPtr<CBaseDo>> expected = {a};
    for (int i = 0; i < 20; ++i) {
        expected.push_back(namedLayersObject(QStringLiteral("M%1").arg(i)));
        // Index 1 + i places each new object right in front of the previous one and pushes the
        // group up by one, so it ends at 21.
        top->InsertObject(expected.back(), 1 + i, true);
    }
    expected.push_back(CPtr<CBaseDo>(group.get()));
    openAll();
    // Objects inserted outside a command send no hint: the bar is fitted to them here.
    control->RecalcScrollbar();
    auto* bar = control->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    const std::vector<CPtr<CBaseDo>> before = expected;
    // Checks one state in full: the layer's order, the index each object holds for itself, the
    // rows and the scroll bar. A failed ASSERT inside the lambda leaves just the lambda, so the
    // test goes on to its next step.
    auto check = [&](const std::vector<CPtr<CBaseDo>>& objects) {
        ASSERT_EQ(top->GetObjectCount(), static_cast<int>(objects.size()));
        for (int i = static_cast<int>(objects.size()) - 1; i >= 0; --i) {
            EXPECT_EQ(top->GetObject(i), objects[static_cast<size_t>(i)]) << i;
            // An object's own idea of its position must agree with its place in the layer. After a
            // removal in the middle, the objects in front of the gap have to be renumbered.
            EXPECT_EQ(objects[static_cast<size_t>(i)]->GetZOrder(), i) << i;
        }
        EXPECT_EQ(withoutOpenMarks(layersRowsText(*control)), rebuiltRowsText());
        // The bar was refitted after the last row changed: refitting again changes nothing.
        const int maximum = bar->maximum();
        control->RecalcScrollbar();
        EXPECT_EQ(bar->maximum(), maximum);
    };
    check(before);
    // Indexes 6 to 15, which are M5 to M14, as M0 sits at index 1. Ten objects go, and twelve
    // stay: A, M0 to M4, M15 to M19 and the group.
    const std::vector<CPtr<CBaseDo>> batch(expected.begin() + 6, expected.begin() + 16);
    doc.GetSelection()->ReplaceAll(batch, 0);
    // The deletion works from the document's selection, not from the rows selected in the control,
    // so the batch has to be selected there first.
    DeleteSelected(*doc.GetSelection());
    expected.erase(expected.begin() + 6, expected.begin() + 16);
    {
        SCOPED_TRACE("deleted");
        check(expected);
        // The scroll range is the height of the rows less the height of the control, and 0 when
        // everything fits. With rows 500 high in a control 300 high it would be 200.
        EXPECT_EQ(bar->maximum(), std::max(0, control->GetTotalHeight() - control->height()));
    }
    // A single Undo has to bring back all ten objects at their old indexes, so the deletion must
    // have been recorded as one step.
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    {
        SCOPED_TRACE("undone");
        check(before);
    }
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    {
        SCOPED_TRACE("redone");
        check(expected);
        EXPECT_EQ(bar->maximum(), std::max(0, control->GetTotalHeight() - control->height()));
    }
}

TEST_F(LayersCtrlFixture, RemovingAGroupForgetsItsChildrenRows)
{
    openAll();
    selectRows({rowOf(g1)});
    // G1 lies two levels below Top, inside the group, and still counts as 1 here. The count has to
    // follow selection at any depth, not just among direct children.
    ASSERT_EQ(control->FindLayerRow(top.get())->GetSelectedBelow(), 1);
    // Only the group is removed from the layer. Its children's rows and their share of the
    // selected count have to go with it, though no call mentions them.
    top->RemoveObject(CPtr<CBaseDo>(group.get()));
    // The layer no longer counts a selected row below it.
    EXPECT_EQ(control->FindLayerRow(top.get())->GetSelectedBelow(), 0);
    EXPECT_EQ(control->FindObjectRow(group.get()), nullptr);
    EXPECT_EQ(control->FindObjectRow(g1.get()), nullptr);
    EXPECT_EQ(control->FindObjectRow(g2.get()), nullptr);
}

TEST_F(LayersCtrlFixture, TheStateColumnsOfALayerAreUndoableSteps)
{
    struct Case {
        const char* name;
        int fromRight;
        std::function<bool()> state;
    };
    // The columns are 17 pixels apart, counted from the row's right edge: lock at 10, mask at 27,
    // visibility at 44. The state is a function because it is read three times: before the click,
    // after it and after the undo.
    const Case cases[] = {
        {"lock", 10, [&] { return top->HasFlag(CLayer::kLocked); }},
        {"mask", 27, [&] { return top->IsMask(); }},
        {"visible", 44, [&] { return top->IsVisible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool before = c.state();
        const int steps = doc.GetCmdStack()->UndoSize();
        // The row is looked up for each click instead of being held across the undo of the
        // previous case.
        clickLayersRow(control.get(), rowPoint(control->FindLayerRow(top.get()), c.fromRight));
        EXPECT_EQ(c.state(), !before);
        ASSERT_EQ(doc.GetCmdStack()->UndoSize(), steps + 1);
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_EQ(c.state(), before);
    }
    // Left of the icons a click changes nothing.
    const int steps = doc.GetCmdStack()->UndoSize();
    // 120 pixels from the right edge is well past the leftmost icon column, so the click may
    // select the row but must not record a step.
    clickLayersRow(control.get(), rowPoint(control->FindLayerRow(top.get()), 120));
    EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps);
}

TEST_F(LayersCtrlFixture, TheLockColumnOfAFrozenLayerUnfreezesIt)
{
    // Both states are set, and the one click on the lock column may take off just one of them: the
    // layer is no longer frozen but stays locked.
    top->SetFlag(CLayer::kLocked, true);
    top->Freeze();
    ASSERT_TRUE(top->GetFrozen());
    clickLayersRow(control.get(), rowPoint(control->FindLayerRow(top.get()), 10));
    EXPECT_FALSE(top->GetFrozen());
    EXPECT_TRUE(top->HasFlag(CLayer::kLocked));
}

TEST_F(LayersCtrlFixture, TheOverlayLayersVisibilityTogglesOnlyOnItsIconAndUndoes)
{
    const CPtr<CLayer> overlay(spread->GetDesignLayer().get());
    CGridCategoryCell* row = control->FindLayerRow(overlay.get());
    ASSERT_TRUE(row);
    const bool before = overlay->IsVisible();
    // Over the mask and lock columns, where no icon of this row is drawn: nothing.
    for (int fromRight : {10, 27}) {
        clickLayersRow(control.get(), rowPoint(row, fromRight));
        EXPECT_EQ(overlay->IsVisible(), before);
    }
    const int steps = doc.GetCmdStack()->UndoSize();
    clickLayersRow(control.get(), rowPoint(row, 44));
    EXPECT_EQ(overlay->IsVisible(), !before);
    ASSERT_EQ(doc.GetCmdStack()->UndoSize(), steps + 1);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(overlay->IsVisible(), before);
}

// Without Auto Select Layer, a guide selected after its tool asked the control once selects the guide's layer row.
TEST_F(LayersCtrlFixture, AGuideSelectedAfterItsToolAskedSelectsTheOverlayLayerRowOnce)
{
    O2DPolyCurve lines;
    // The guide needs some outline to be built from; a single rectangle is enough, since the test
    // looks at selection alone.
    lines.AddRect(CRect(0, 0, 72000, 72000));
    const CPtr<CBaseDo> guide(MakePtr<CThirdsDo>(lines));
    spread->GetDesignLayer()->AddObject(guide);
    CGridCategoryCell* overlayRow = control->FindLayerRow(spread->GetDesignLayer().get());
    ASSERT_TRUE(overlayRow);
    struct Case { const char* name; bool selectGuide; bool asked; bool overlayRowSelected; bool requestLeft; };
    // The request is used up only when it meets a guide. The last case selects an ordinary object
    // while a request is pending: no row is selected and the request is still there afterwards.
    const Case kCases[] = {
        {"guide, asked", true, true, true, false},
        {"guide, not asked", true, false, false, false},
        {"another object, asked", false, true, false, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Taking the request also clears it, so a case cannot inherit one from the case before.
        view->TakeLayersPaneUpdate();
        control->ClearSelection(CLayersCtrl::kClearSilently);
        if (c.asked)
            view->FlagLayersPaneUpdate();
        // The selection change is announced on both sides, before and after, and reaches the
        // control through the listener. The rows were cleared above, so a selected row can only
        // come from these hints.
        doc.BroadcastHint(Broadcast::SelectionChanging);
        doc.GetSelection()->SelectOnly(c.selectGuide ? guide : a);
        doc.BroadcastHint(Broadcast::SelectionChanged);
        const std::vector<CGridCategoryCell*> rows = control->GetSelection();
        EXPECT_EQ(rows.size() == 1 && rows.front() == overlayRow, c.overlayRowSelected);
        if (!c.overlayRowSelected)
            EXPECT_TRUE(rows.empty());
        EXPECT_EQ(view->TakeLayersPaneUpdate(), c.requestLeft);
    }
}

TEST_F(LayersCtrlFixture, CtrlClickingAnObjectOnAnotherLayerEmptiesBothSelections)
{
    // The refusal to mix layers is checked with this preference off, so it is set here rather than
    // assumed.
    CPreferences::Instance()->SetEditAllLayers(false);
    openAll();
    clickLayersRow(control.get(), rowPoint(rowOf(a)));
    // The document's selection is filled by hand so that there is something in it for the
    // Ctrl-click to empty.
    doc.GetSelection()->AddObject(a, spread.get());
    ASSERT_EQ(control->GetSelection().size(), 1u);
    clickLayersRow(control.get(), rowPoint(rowOf(b)), Qt::ControlModifier);
    EXPECT_TRUE(control->GetSelection().empty() || control->GetSelection().front() != rowOf(b));
    EXPECT_TRUE(doc.GetSelection()->IsEmpty());
    // On the same layer the Ctrl-click adds the row.
    control->ClearSelection();
    clickLayersRow(control.get(), rowPoint(rowOf(a)));
    // The group lies on Top like A, so here the Ctrl-click adds to the selection and both rows
    // stay selected.
    clickLayersRow(control.get(), rowPoint(rowOf(CPtr<CBaseDo>(group.get()))), Qt::ControlModifier);
    EXPECT_EQ(control->GetSelection().size(), 2u);
}

TEST_F(LayersCtrlFixture, CtrlKeepsARowWithSelectedRowsInsideIt)
{
    openAll();
    clickLayersRow(control.get(), rowPoint(rowOf(a)));
    CGridCategoryCell* topRow = control->FindLayerRow(top.get());
    ASSERT_FALSE(topRow->IsSelected());
    // A is selected inside Top, so Ctrl-clicking Top's own row must not select it as well: a row
    // and something inside it would then both be selected.
    clickLayersRow(control.get(), rowPoint(topRow), Qt::ControlModifier);
    EXPECT_FALSE(topRow->IsSelected());
}

TEST_F(LayersCtrlFixture, RenamingALayerIsOneUndoStepAndCancelCommitsNothing)
{
    CGridCategoryCell* row = control->FindLayerRow(top.get());
    struct Case {
        const char* name;
        int key;
        QString expected;
    };
    // Escape has to come first. Each round expects the editor to open on "Top", and the enter
    // round leaves the name changed until the Undo after the loop.
    const Case cases[] = {
        {"escape", Qt::Key_Escape, QStringLiteral("Top")},
        {"enter", Qt::Key_Return, QStringLiteral("Front")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The click opens the editor only on a row that is already the single selected one, so the
        // selection is made before the click.
        selectRows({row});
        const int steps = doc.GetCmdStack()->UndoSize();
        // A click on the name of the single selected row, with no second click, opens the editor.
        const QPoint name = control->FindLayerRow(top.get())->GetNameRect().center();
        clickLayersRow(control.get(), name);
        // The editor exists as soon as the click returns, so the wait for a possible second click
        // happens inside the handling of the click itself.
        OUIInPlaceEdit* edit = control->GetRenameEdit();
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->text(), QStringLiteral("Top"));
        edit->setText(QStringLiteral("Front"));
        QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(edit, &key);
        // The closing of the editor may finish through posted events; they run before the control
        // is asked whether it still has one.
        QApplication::processEvents();
        EXPECT_EQ(control->GetRenameEdit(), nullptr);
        EXPECT_EQ(top->GetName(), c.expected);
        // The escape case expects the old name and therefore no new step; the enter case expects
        // exactly one.
        EXPECT_EQ(doc.GetCmdStack()->UndoSize(), steps + (c.expected == QStringLiteral("Top") ? 0 : 1));
    }
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(top->GetName(), QStringLiteral("Top"));
}

TEST_F(LayersCtrlFixture, RenamingAnObjectRunsTheNameCommand)
{
    openAll();
    selectRows({rowOf(a)});
    control->StartRename();
    ASSERT_TRUE(control->GetRenameEdit());
    control->GetRenameEdit()->setText(QStringLiteral("Apple"));
    // Ends the editing from code and keeps the typed text, as the new name below shows. No key
    // event is involved.
    control->GetRenameEdit()->End(false);
    QApplication::processEvents();
    EXPECT_EQ(a->GetPlainName(0), QStringLiteral("Apple"));
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(a->GetPlainName(0), QStringLiteral("A"));
}

TEST_F(LayersCtrlFixture, EachDropPositionMovesWhereItShould)
{
    // Each case: the rows selected, where the drop lands, and the layer and index each moved thing ends at.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<QPoint()> at;
        std::function<bool()> expected;
    };
    // Three pixels above the row's bottom edge. For a row with top 20 and height 18 that is y 35,
    // which counts as dropping below the row.
    auto lowerHalf = [&](CGridCategoryCell* row) {
        const QRect r = control->GetRowRect(row);
        return QPoint(r.left() + 60, r.top() + r.height() - 3);
    };
    // Three pixels below the row's top edge, y 23 for the same row, which counts as dropping above
    // it. The gap is also the one under the row before, which is why that row's layer can be the
    // target.
    auto upperHalf = [&](CGridCategoryCell* row) {
        const QRect r = control->GetRowRect(row);
        return QPoint(r.left() + 60, r.top() + 3);
    };
    auto belowAll = [&] { return QPoint(60, control->GetTotalHeight() + 5); };
    // The text of the whole document before any drop. It serves as the expected result of the
    // cases that must do nothing, and as the state each case is undone to.
    const QString start = CommandTest::DocumentText(doc);
    const Case cases[] = {
        {"a layer on its own row: nothing",
         [&] { selectRows({control->FindLayerRow(top.get())}); },
         [&] { return lowerHalf(control->FindLayerRow(top.get())); },
         [&] { return CommandTest::DocumentText(doc) == start; }},
        {"two layers on one of them: nothing",
         [&] { selectRows({control->FindLayerRow(top.get()), control->FindLayerRow(bottom.get())}); },
         [&] { return upperHalf(control->FindLayerRow(bottom.get())); },
         [&] { return CommandTest::DocumentText(doc) == start; }},
        {"a layer below the last row goes to the bottom",
         [&] { selectRows({control->FindLayerRow(top.get())}); }, belowAll,
         [&] { return spread->GetLayer(0) == top; }},
        {"an object on the lower half of a layer row goes to its top",
         [&] { openAll(); selectRows({rowOf(b)}); },
         [&] { return lowerHalf(control->FindLayerRow(top.get())); },
         [&] { return b->GetLayer() == top && b->GetZOrder() == top->GetObjectCount() - 1; }},
        {"an object on the upper half of a layer row below an open layer goes to that layer's bottom",
         [&] { openAll(); selectRows({rowOf(b)}); },
         [&] { return upperHalf(control->FindLayerRow(bottom.get())); },
         [&] { return b->GetLayer() == top && !b->HasParent() && b->GetZOrder() == 0; }},
        {"an object on the upper half of a layer row below a closed layer goes to that layer's top",
         [&] {
             openAll();
             selectRows({rowOf(b)});
             // With Top closed, the gap above Bottom's row directly follows Top's own row, so B
             // goes in front of everything in Top. B's row is in Bottom and stays open to
             // dragging.
             control->SetOpen(control->FindLayerRow(top.get()), false);
         },
         [&] { return upperHalf(control->FindLayerRow(bottom.get())); },
         [&] { return b->GetLayer() == top && b->GetZOrder() == top->GetObjectCount() - 1; }},
        {"a group onto its own child: nothing",
         [&] { openAll(); selectRows({rowOf(CPtr<CBaseDo>(group.get()))}); },
         [&] { return lowerHalf(rowOf(g1)); },
         [&] { return CommandTest::DocumentText(doc) == start; }},
        {"the bottom object of the last layer below the last row: nothing",
         [&] { openAll(); selectRows({rowOf(b)}); }, belowAll,
         [&] { return CommandTest::DocumentText(doc) == start; }},
        {"an object on the lower half of an object row goes below it",
         [&] { openAll(); selectRows({rowOf(b)}); },
         [&] { return lowerHalf(rowOf(g1)); },
         [&] { return b->GetParent().get() == group.get() && b->GetZOrder() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        control->OnDragStart();
        // The point is worked out after the selection and opening are done, because opening or
        // closing a layer shifts the rows beneath it.
        control->OnDrop(c.at());
        EXPECT_TRUE(c.expected());
        // Undoes until the document reads as at the start. A case that changed nothing does not
        // enter the loop, and a failed Undo ends it, so the check after it reports a state that
        // cannot be restored.
        while (CommandTest::DocumentText(doc) != start && doc.GetCmdStack()->Undo()) {
        }
        ASSERT_EQ(CommandTest::DocumentText(doc), start);
        // Makes the rows anew for the next case. Row pointers must not be carried over this, which
        // is why the cases look their rows up inside functions.
        control->Rebuild();
    }
}

TEST_F(LayersCtrlFixture, PaneCommandsDoUndoAndRedo)
{
    struct Case {
        const char* name;
        std::function<void()> select;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"delete selection (innermost wins)",
         [&] { selectRows({control->FindLayerRow(top.get()), rowOf(a)}); }, [&] { control->DeleteSelection(); }},
        {"delete layers", [&] { selectRows({rowOf(a)}); }, [&] { control->DeleteSelectedLayers(); }},
        {"freeze", [&] { selectRows({control->FindLayerRow(top.get())}); }, [&] { control->FreezeSelection(true); }},
        {"merge",
         [&] { selectRows({control->FindLayerRow(top.get()), control->FindLayerRow(bottom.get())}); },
         [&] { control->MergeSelectedLayers(); }},
        {"hide layers", [&] { selectRows({control->FindLayerRow(top.get())}); },
         [&] { control->SetSelectedLayersFlag(CLayer::kVisible, false); }},
        {"show objects",
         [&] {
             // The object is hidden directly, without a command, so that showing it is a real
             // change. This is not on the undo stack and has to be taken back by hand at the end
             // of the round.
             a->SetFlag(CBaseDo::kFlagHidden, true);
             selectRows({rowOf(a)});
         },
         [&] { control->SetSelectedObjectsVisible(true); }},
        {"move up", [&] { selectRows({control->FindLayerRow(bottom.get())}); },
         [&] { control->MoveSelectedLayersUp(); }},
        {"move down", [&] { selectRows({control->FindLayerRow(top.get())}); },
         [&] { control->MoveSelectedLayersDown(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openAll();
        c.select();
        // Read after select(), because one case changes the document there. Undo has to return to
        // this text, not to the one before the selection.
        const QString before = CommandTest::DocumentText(doc);
        const int steps = doc.GetCmdStack()->UndoSize();
        c.run();
        const QString after = CommandTest::DocumentText(doc);
        EXPECT_NE(after, before);
        // Even a command that touches several layers, such as the merge, must be taken back by one
        // Undo.
        ASSERT_EQ(doc.GetCmdStack()->UndoSize(), steps + 1);
        EXPECT_EQ(withoutOpenMarks(layersRowsText(*control)), rebuiltRowsText());
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        EXPECT_EQ(CommandTest::DocumentText(doc), before);
        EXPECT_EQ(withoutOpenMarks(layersRowsText(*control)), rebuiltRowsText());
        ASSERT_TRUE(doc.GetCmdStack()->Redo());
        EXPECT_EQ(CommandTest::DocumentText(doc), after);
        // A second Undo after the Redo leaves the document as the next case expects to find it.
        ASSERT_TRUE(doc.GetCmdStack()->Undo());
        a->SetFlag(CBaseDo::kFlagHidden, false);
    }
}

TEST_F(LayersCtrlFixture, CommandsThatChangeNothingLeaveNoStep)
{
    struct Case {
        const char* name;
        std::function<void()> select;
        std::function<void()> run;
    };
    const CPtr<CLayer> empty = MakePtr<CLayer>(QStringLiteral("Empty"));
    const Case cases[] = {
        {"delete the overlay layer's row", [&] { selectRows({control->FindLayerRow(spread->GetDesignLayer().get())}); },
         [&] { control->DeleteSelection(); }},
        {"move the topmost layer up", [&] { selectRows({control->FindLayerRow(top.get())}); },
         [&] { control->MoveSelectedLayersUp(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.select();
        const QString before = CommandTest::DocumentText(doc);
        c.run();
        EXPECT_EQ(CommandTest::DocumentText(doc), before);
        // The three top rows, overlay, Top and Bottom, must all still be listed.
        EXPECT_EQ(control->GetRoot().GetCount(), 3);
    }
}

TEST_F(LayersCtrlFixture, MoveUpReopensTheLayersThatWereOpen)
{
    CGridLayerCategory* row = control->FindLayerRow(bottom.get());
    control->SetOpen(row, true);
    // The open layer itself is moved, so its row is taken out and put back elsewhere; the open
    // state has to survive that.
    selectRows({row});
    control->MoveSelectedLayersUp();
    ASSERT_EQ(spread->GetLayer(1), bottom);
    // The row is fetched again after the move, as the pointer from before it may no longer be the
    // row shown.
    ASSERT_TRUE(control->FindLayerRow(bottom.get()));
    EXPECT_TRUE(control->FindLayerRow(bottom.get())->IsOpen());
}

TEST_F(LayersCtrlFixture, SwitchingDocumentsKeepsEachOnesOpenRows)
{
    openAll();
    // This text keeps its open marks, since they are what has to come back after the switch.
    const QString open = layersRowsText(*control);
    CVantilDoc other;
    CPtr<CSpread> otherSpread = MakePtr<CSpread>();
    other.InsertSpread(0, otherSpread);
    otherSpread->SetDocument(&other);
    otherSpread->AttachLayers();
    control->SetDocument(&other, view.get());
    control->SetDocument(&doc, view.get());
    EXPECT_EQ(layersRowsText(*control), open);
    // A document being closed is forgotten: shown again, it starts closed.
    control->SetDocument(&other, view.get());
    // Sent straight to the control while it shows the other document, so the closing document has
    // to be recognised by the sender argument and not by being the current one.
    control->OnDocumentUpdate(Broadcast::DocumentClosing, nullptr, &doc);
    control->SetDocument(&doc, view.get());
    // Compared with the marks left in: a fresh control opens nothing, so equality means that no
    // row of the shown document is open.
    EXPECT_EQ(layersRowsText(*control), rebuiltRowsText());
    // The other document is local and is destroyed when this body ends, before TearDown releases
    // the control. The control lets go of its documents while both still exist.
    control->SetDocument(nullptr, nullptr);
}

TEST_F(LayersCtrlFixture, ReleasingTheScrollThumbEndsTheScrollAtOnce)
{
    // Low enough that even the three closed layer rows do not fit, so the bar has a range to
    // scroll through.
    control->resize(320, 60);
    QApplication::processEvents();
    auto* bar = control->findChild<QScrollBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_GT(bar->maximum(), 0) << "the rows must not fit";
    bar->setSliderDown(true);
    bar->setValue(bar->maximum());
    EXPECT_TRUE(control->IsScrolling()) << "the previews pause while the list moves";
    bar->setSliderDown(false);
    // Checked without running any events in between, so the scroll has to end inside the release
    // itself and not by a timer.
    EXPECT_FALSE(control->IsScrolling()) << "letting go repaints at once";

    // A scroll without the thumb (the wheel's) settles only after its pause.
    bar->setValue(0);
    EXPECT_TRUE(control->IsScrolling());
}

TEST_F(LayersCtrlFixture, TooltipsNameTheLayerIconColumns)
{
    struct Case {
        int fromRight;
        int fromTop;
        const char* text;
    };
    // The offsets are those of the icon columns, 17 pixels apart. At 90 the point is left of them
    // all, and at 17 pixels down it is below the icons though still over the lock column, so both
    // give no text.
    const Case cases[] = {{10, 4, "Locked"}, {27, 4, "Mask"},  {44, 4, "Visible"},
                          {61, 4, "Paper Texture"}, {90, 4, ""}, {10, 17, ""}};
    for (CGridCategoryCell* row : {static_cast<CGridCategoryCell*>(control->FindLayerRow(top.get())),
                                   static_cast<CGridCategoryCell*>(control->FindLayerRow(spread->GetDesignLayer().get()))}) {
        const QRect rect = control->GetRowRect(row);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            const QPoint at(rect.left() + rect.width() - c.fromRight, rect.top() + c.fromTop);
            // The overlay's row answers with the same texts as an ordinary layer, even over
            // columns where it draws no icon.
            EXPECT_EQ(control->OnToolHitTest(at), QString::fromUtf8(c.text));
        }
    }
    // Object rows have none.
    openAll();
    const QRect objectRow = control->GetRowRect(rowOf(a));
    EXPECT_EQ(control->OnToolHitTest(QPoint(objectRow.right() - 10, objectRow.top() + 4)), QString());
}

TEST(LayersCtrlDescription, CountsChildrenWithTheRightNoun)
{
    struct Case {
        int children;
        const char* ending;
    };
    const Case cases[] = {{1, ", 1 object)"}, {2, ", 2 objects)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        std::vector<CPtr<CBaseDo>> children;
        for (int i = 0; i < c.children; ++i)
            children.push_back(CommandTest::MakeObject());
        CPtr<CGroupDo> group = CommandTest::MakeGroup(children);
        const QString text = DescribeLayersCtrlObject(*group);
        EXPECT_TRUE(text.startsWith(QLatin1Char('('))) << text.toStdString();
        // Only the two ends of the text are fixed by the test; what stands between the bracket and
        // the count is left open.
        EXPECT_TRUE(text.endsWith(QLatin1String(c.ending))) << text.toStdString();
    }
    EXPECT_EQ(LayersCtrlCountText(1), QStringLiteral("1 object"));
}

TEST_F(LayersCtrlFixture, MatchesItsPicture)
{
    openAll();
    control->SetCurSel(rowOf(a), false, false, false);
    // The size sets the dimensions of the picture, so changing it means making a new golden image.
    control->resize(320, 200);
    // Thumbnails arrive from workers: let them land before the picture is taken.
    for (int i = 0; i < 20; ++i) {
        // Each grab paints the rows, which asks for their thumbnails; the events after it bring
        // finished ones back. Twenty rounds with a pause of 10 ms give the workers at least 200
        // ms.
        control->grab();
        QApplication::processEvents();
        CPreviewCacheInfo::WaitForRetiredWorkers(100);
        QThread::msleep(10);
        QApplication::processEvents();
    }
    // The grab's own pixel format depends on the platform, so it is converted to one fixed format
    // before comparing.
    const QImage picture = control->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::FromImage(picture);
    ASSERT_TRUE(bitmap);
    ExpectMatchesGolden(*bitmap, QStringLiteral("golden/controls/layers-control.png"), 8);
}

// A row's thumbnail is the entry's preview scaled to the row's box: the scaled copy is kept while the box keeps its
// size, made again for another size and after a new preview; an entry with no preview yet draws nothing.
TEST(LayersCtrlThumbnails, ARowsThumbnailIsScaledOncePerSizeAndAgainForANewPreview)
{
    CLayersCtrl control;
    const CPtr<CBaseDo> object = CommandTest::MakeObject(1000);
    // The preview is put into the entry by hand further down, so no document, row or worker takes
    // part in this test.
    CPreviewCacheInfo entry(object.get());
    QImage target(40, 40, QImage::Format_ARGB32);
    // Black differs from the red and blue previews, so an untouched pixel can be told from a drawn
    // one. The box covers pixels 2 to 17 both ways, and the points read, 5 and 10, lie inside it.
    target.fill(Qt::black);
    QPainter painter(&target);
    const QRect box(2, 2, 16, 16);
    control.DrawRowPreview(painter, &entry, box);
    EXPECT_EQ(target.pixelColor(5, 5), QColor(Qt::black)) << "nothing before the preview arrives";
    EXPECT_FALSE(entry.GetSecondBitmap());

    QImage red(64, 64, QImage::Format_RGB32);
    red.fill(Qt::red);
    entry.SetPreview(OrvexGDI::CLtBitmap::FromImage(red));
    control.DrawRowPreview(painter, &entry, box);
    // Holding this reference keeps the first copy alive, so the comparison after the next draw
    // cannot be fooled by a new bitmap made at the same address.
    const CPtr<OrvexGDI::CLtBitmap> scaled = entry.GetSecondBitmap();
    ASSERT_TRUE(scaled);
    EXPECT_EQ(QSize(scaled->GetWidth(), scaled->GetHeight()), box.size());
    control.DrawRowPreview(painter, &entry, box);
    EXPECT_EQ(entry.GetSecondBitmap(), scaled) << "kept while the box keeps its size";
    control.DrawRowPreview(painter, &entry, QRect(2, 2, 20, 12));
    ASSERT_TRUE(entry.GetSecondBitmap());
    EXPECT_EQ(QSize(entry.GetSecondBitmap()->GetWidth(), entry.GetSecondBitmap()->GetHeight()), QSize(20, 12));

    QImage blue(64, 64, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    entry.SetPreview(OrvexGDI::CLtBitmap::FromImage(blue));
    // The box is back at 16 by 16 while the last copy was 20 by 12 and red. The blue pixel shows
    // that nothing made from the old preview was drawn.
    control.DrawRowPreview(painter, &entry, box);
    painter.end();
    EXPECT_EQ(target.pixelColor(10, 10), QColor(Qt::blue)) << "a new preview is scaled again";
}
