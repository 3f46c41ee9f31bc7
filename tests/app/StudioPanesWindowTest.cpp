// The studio panes in the program's main window, worked with synthetic input: objects selected with keys in the
// view reach the panes through the dock farm, and each pane edit leaves exactly one undo step.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/MivoDockFarm.h"
#include "app/VNTemplate.h"
#include "commands/CmdDelete.h"
#include "commands/CmdObjectInsert.h"
#include "commands/CmdSetLineStyle.h"
#include "commands/CmdTranslate.h"
#include "controls/LayersCtrl.h"
#include "controls/LayersCtrlRows.h"
#include "controls/PressureProfileList.h"
#include "dialogs/PressureFunctionsWnd.h"
#include "dialogs/PressureProfileManagerDlg.h"
#include "dialogs/PressureStudioDlg.h"
#include "dialogs/PressureTestWnd.h"
#include "document/BroadcastCodes.h"
#include "document/DesignGuideLayer.h"
#include "document/Layer.h"
#include "document/ObjectDefaults.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "panes/AlignPane.h"
#include "panes/AlignPaneRules.h"
#include "panes/ArrangePane.h"
#include "panes/ColourPane.h"
#include "panes/ColourPaneRules.h"
#include "panes/DockPaneButton.h"
#include "panes/LayersPane.h"
#include "panes/BrushPane.h"
#include "controls/VantilDashEdit.h"
#include "panes/LinePane.h"
#include "panes/MivoPagePane.h"
#include "panes/NavigatorPane.h"
#include "panes/MivoSpreadViewControl.h"
#include "panes/PaneSupport.h"
#include "panes/PressurePane.h"
#include "panes/StencilPane.h"
#include "panes/TransformPane.h"
#include "platform/common/OCCmd.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/ui/PadEventSource.h"
#include "platform/ui/ColourRGBSliderCtrl.h"
#include "platform/geom/O2DLtTranslate.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/regression/Command.h"
#include "regression/ScriptDocHandle.h"
#include "regression/ScriptProxies.h"
#include "platform/ui/DockFarm.h"
#include "platform/ui/OUIUnitSlidingSpinningEdit.h"
#include "platform/ui/ProfileWnd.h"
#include "platform/ui/WinHelp.h"
#include "support/ContextMenuChoice.h"
#include "support/SolidPng.h"
#include "tools/BaseMt.h"
#include "view/PressureProfileTable.h"
#include "view/PressureResponse.h"
#include "view/TabletControlMaps.h"
#include "view/TabletHelper.h"
#include "view/TabletMapper.h"
#include "view/ui/VantilView.h"
#include "view/ui/ViewRenderer.h"
#include "MainJobDirectEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTemporaryDir>
#include <QComboBox>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionFrame>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// Works the studio panes inside the running application and checks what their edits do to the
// project. The fixture starts the program, finds its one project, view and dock farm, and hands
// the tests helpers to add boxes, select them with the keyboard and bring a pane forward. A
// typical test prepares objects, reads the undo count, works one control, lets the event loop run
// through Settle, and compares the count and the objects. Menus and modal dialogs are answered by
// hooks set before the action that opens them. Scripted undo, redo and suspended screen drawing
// are compared with the same steps done one at a time.
class StudioWindowSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<MivoApplication>();
        ASSERT_TRUE(app->InitInstance());
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        const std::vector<CVantilDoc*> projects = app->GetDocTemplate()->GetDocuments();
        // The tests rely on start-up having made a project without asking; the listener in
        // StartupScreenOffInTests.cpp sets the stored preference for that before a test begins.
        ASSERT_EQ(projects.size(), 1U);
        project = projects[0];
        view = dynamic_cast<CVantilView*>(project->GetView(0));
        ASSERT_NE(view, nullptr);
        farm = frame->GetDockFarm();
        ASSERT_NE(farm, nullptr);
        // Qt gives keyboard focus to a widget in the active window, so without this the setFocus
        // calls in the tests would not take effect.
        QApplication::setActiveWindow(frame->GetWidget());
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a failed assertion in SetUp, so the application may
        // not have started.
        if (app && app->IsStarted())
            app->ExitInstance();
    }

    // Puts a closed rectangle on the current layer of the first spread and returns the object
    // itself, so a test can read its bounds after later edits. Tests take their undo count after
    // this call, which keeps the preparation out of the comparison.
    CPtr<CBaseDo> AddBox(const CRect& rect)
    {
        O2DPolyCurve curves;
        curves.AddRect(rect);
        const CPtr<CBaseDo> box = MakePtr<CPolyCurveDo>(curves);
        mainjob::EditDirectly(*project, [&] { project->GetSpread(0)->GetCurrentLayer()->AddObject(box); });
        return box;
    }
    // Ctrl+A in the view: the selection reaches the panes through the farm.
    void SelectAllInView()
    {
        view->GetWidget()->setFocus();
        QWidget* target = view->GetWidget();
        mainjob::PressKey(target, Qt::Key_A, Qt::ControlModifier);
        mainjob::Gestures::Settle();
    }
    // Finds the pane by id and type, brings it to the front of its shed and lets the event loop
    // run. The last part matters because a pane's content may be made only when it first comes
    // forward. Returns null when the farm has no such pane, so callers check the result before
    // use.
    template <class Pane>
    Pane* ShowPane(int id)
    {
        Pane* pane = farm->GetPaneAs<Pane>(id);
        if (!pane)
            return nullptr;
        if (OUI::Dock::Shed* shed = pane->GetShed())
            shed->BringPaneToFront(pane);
        mainjob::Gestures::Settle();
        return pane;
    }
    // Tests compare two readings of this size. The difference counts new steps only while the
    // stack has room, since a full stack need not grow.
    int UndoSteps() const { return project->GetCmdStack()->UndoSize(); }

    std::unique_ptr<MivoApplication> app;
    // These plain pointers are taken in SetUp from the running application. Nothing here frees
    // them, and they are not for use after ExitInstance.
    CMainFrame* frame = nullptr;
    CVantilDoc* project = nullptr;
    CVantilView* view = nullptr;
    ApplicationDockFarm* farm = nullptr;
};

// The width a line edit has for its text: inside its frame, its text margins and its own margin on each side.
int TextRoom(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    // A field without a frame gets width 0, so the style takes nothing off for a border that is
    // not drawn.
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).marginsRemoved(edit.textMargins());
    constexpr int kLineEditMargin = 2;
    // QLineEdit leaves this margin on both sides in addition to what the style reports, so a
    // contents rectangle 60 pixels wide has 56 for text.
    return contents.width() - 2 * kLineEditMargin;
}

} // namespace

TEST_F(StudioWindowSession, AlignLeftOnTwoObjectsIsOneStep)
{
    const CPtr<CBaseDo> a = AddBox(CRect(10000, 10000, 20000, 20000));
    const CPtr<CBaseDo> b = AddBox(CRect(50000, 30000, 60000, 40000));
    auto* align = ShowPane<AlignPane>(MivoDockFarm::kAlignPane);
    ASSERT_NE(align, nullptr);
    ASSERT_TRUE(align->IsPaneShowing());
    SelectAllInView();
    ASSERT_EQ(project->GetSelection()->GetCount(), 2);
    // Read after the boxes and the selection are in place, so that the click alone accounts for
    // the difference.
    const int before = UndoSteps();
    ASSERT_TRUE(align->GetButton(kAlignLeft)->isEnabled());
    mainjob::ClickWidget(align->GetButton(kAlignLeft));
    mainjob::Gestures::Settle();
    EXPECT_EQ(UndoSteps(), before + 1);
    // Just the equality is checked. The edges start at 10000 and 50000, and the test does not say
    // which box has to move.
    EXPECT_EQ(a->GetBounds().left, b->GetBounds().left);
}

TEST_F(StudioWindowSession, AddLayerMakesLayerThreeInOneStep)
{
    const CPtr<CSpread> spread = project->GetSpread(0);
    // A second layer is put in directly, under the name the pane's own rule gives it. The layer
    // made by the click is then the third and should be called "Layer 3".
    mainjob::EditDirectly(*project,
                          [&] { spread->AddLayer(MakePtr<CLayer>(LayersPane::NextLayerName(*spread)), false); });
    auto* layers = ShowPane<LayersPane>(MivoDockFarm::kLayersPane);
    ASSERT_NE(layers, nullptr);
    const int before = UndoSteps();
    const int count = spread->GetLayerCount();
    mainjob::ClickWidget(layers->GetButton(LayersPane::kAddLayer));
    mainjob::Gestures::Settle();
    EXPECT_EQ(UndoSteps(), before + 1);
    ASSERT_EQ(spread->GetLayerCount(), count + 1);
    // The name is read through the current layer index, so this also checks that the new layer
    // became the current one.
    EXPECT_EQ(spread->GetLayer(spread->GetCurrentLayerIndex())->GetName(), QStringLiteral("Layer 3"));
}

// Steps a script takes back and gives again, several in one call, leave the layers tab and the view where the
// project is, as the person's own click does at once.
TEST_F(StudioWindowSession, AScriptsUndoAndRedoOfSeveralStepsLeaveTheLayersTabAndTheViewAsTheProjectIs)
{
    const CPtr<CBaseDo> box = AddBox(CRect(10000, 10000, 20000, 20000));
    auto* layers = ShowPane<LayersPane>(MivoDockFarm::kLayersPane);
    ASSERT_NE(layers, nullptr);
    CLayersCtrl* tree = layers->GetLayersCtrl();
    ASSERT_NE(tree, nullptr);
    const CPtr<CSpread> spread = project->GetSpread(0);
    const int count = spread->GetLayerCount();
    mainjob::ClickWidget(layers->GetButton(LayersPane::kAddLayer));
    mainjob::Gestures::Settle();
    ASSERT_EQ(spread->GetLayerCount(), count + 1);
    // Holding the layer keeps its address valid after undo takes it out of the spread.
    // FindLayerRow can then be asked for it both while it is gone and once it is back.
    const CPtr<CLayer> added = spread->GetCurrentLayer();
    EXPECT_NE(tree->FindLayerRow(added.get()), nullptr) << "the person's click shows its layer at once";
    EXPECT_TRUE(layers->GetButton(LayersPane::kDeleteLayer)->isEnabled());
    const CRect start = box->GetBounds();

    const CPtr<CScriptDocHandle> handle = MakePtr<CScriptDocHandle>(nullptr, project, 0);
    CScriptDocProxy script(handle);
    // The script's selection is made from the box's ID and handed to each DoCmd, so the moves do
    // not depend on what is selected in the view.
    const CScriptSelection selection = script.CreateSelectionWithObject(box->GetID());
    ASSERT_TRUE(selection.GetSelection() && selection.GetSelection()->GetCount() == 1);
    // Three moves of 7200 each shift the box by 21600 in all, and with the layer click they make
    // the four steps undone below.
    for (int i = 0; i < 3; ++i) {
        OrvexRegression::Command move(CPtr<OCCmd>(MakePtr<CCmdTranslate>(O2DLtTranslate(7200, 0))));
        ASSERT_TRUE(script.DoCmd(move, selection));
    }
    // Back past the moves and the new layer in one call, then forward again in another.
    ASSERT_TRUE(script.Undo(4));
    // Of the four steps taken back, three are moves and the fourth is the layer click, so the
    // count is again what it was before the click. No Settle comes first: the tab has to be right
    // as soon as the script's call returns.
    EXPECT_EQ(spread->GetLayerCount(), count);
    EXPECT_EQ(tree->FindLayerRow(added.get()), nullptr) << "the undone layer leaves the tab";
    EXPECT_EQ(box->GetBounds(), start);
    ASSERT_TRUE(script.Redo(4));
    ASSERT_EQ(spread->GetLayerCount(), count + 1);
    EXPECT_NE(tree->FindLayerRow(added.get()), nullptr) << "the redone layer is back in the tab";
    // All three moves are back: 3 x 7200 = 21600 to the right, with top and bottom as they were.
    EXPECT_EQ(box->GetBounds(), CRect(start.left + 21600, start.top, start.right + 21600, start.bottom));
    mainjob::Gestures::Settle();
    // The button is asked after the event loop has run, while the rows above had to be right
    // before it.
    EXPECT_TRUE(layers->GetButton(LayersPane::kDeleteLayer)->isEnabled());
    EXPECT_EQ(view->GetCurrentSpreadIndex(), 0);
}

namespace {

// What a person could see or what the project holds after steps are taken back or given again: every spread's
// layers and objects, the selection, the current look defaults, the layers tab's rows, the pages strip, the
// Delete Layer button and the view's zoom, scroll and spread.
struct ShownState {
    // One line for each layer with its objects' IDs and bounds, and after each spread's layers a
    // line naming its current layer.
    QStringList project;
    QStringList selection;
    // Clones, not pointers into the project, so that a snapshot keeps its values while later steps
    // change the defaults. A null entry records that there was no fill.
    std::vector<std::unique_ptr<OrvexGDI::CFill>> defaults;
    // Besides the rows of the tree this holds its scroll position and whether the pane's buttons
    // are enabled.
    QStringList layerRows;
    QString pages;
    // Zoom, the paper's rectangle in the view's client area and the spread index. Scrolling shows
    // up as a change of that rectangle.
    QString view;
};

// Compares the fills by value. The clones in two snapshots are separate objects, so comparing
// their pointers would report a difference even for equal fills.
bool SameFills(const ShownState& a, const ShownState& b)
{
    // Without this check the loop could read past the end of the shorter list.
    if (a.defaults.size() != b.defaults.size())
        return false;
    for (size_t i = 0; i < a.defaults.size(); ++i) {
        // With two fills their values are compared. Otherwise the pointers are, which are equal
        // just when both are null, so a fill against no fill counts as a difference.
        const bool same = a.defaults[i] && b.defaults[i] ? *a.defaults[i] == *b.defaults[i] : a.defaults[i] == b.defaults[i];
        if (!same)
            return false;
    }
    return true;
}

// EXPECT is used throughout, so one run reports each part that differs and not just the first.
void ExpectSameShownState(const ShownState& single, const ShownState& gathered)
{
    EXPECT_EQ(single.project, gathered.project);
    EXPECT_EQ(single.selection, gathered.selection);
    EXPECT_TRUE(SameFills(single, gathered)) << "the look defaults differ";
    EXPECT_EQ(single.layerRows, gathered.layerRows);
    EXPECT_EQ(single.pages, gathered.pages);
    EXPECT_EQ(single.view, gathered.view);
}

} // namespace

// A script's Undo(n) and Redo(n) leave the project, its selection and defaults, the layers and pages panes and the
// view exactly as n single undos and redos do, for steps of several kinds.
TEST_F(StudioWindowSession, AScriptsUndoAndRedoOfManyStepsShowWhatSingleStepsShow)
{
    const CPtr<CBaseDo> box = AddBox(CRect(10000, 10000, 20000, 20000));
    auto* layers = ShowPane<LayersPane>(MivoDockFarm::kLayersPane);
    ASSERT_NE(layers, nullptr);
    auto* pages = ShowPane<MivoPagePane>(MivoPagePane::kPaneId);
    ASSERT_NE(pages, nullptr);
    // Showing the pages pane may have covered this one if they share a shed. The cases below click
    // its buttons, so it is brought forward again last.
    layers = ShowPane<LayersPane>(MivoDockFarm::kLayersPane);
    CLayersCtrl* tree = layers->GetLayersCtrl();
    ASSERT_NE(tree, nullptr);
    const CPtr<CScriptDocHandle> handle = MakePtr<CScriptDocHandle>(nullptr, project, 0);
    CScriptDocProxy script(handle);

    // Takes a snapshot without changing the project or letting the event loop run. The caller
    // decides with Settle whether it sees the state at once or after pending work is done.
    const auto shown = [&] {
        ShownState state;
        for (int s = 0; s < project->GetSpreadCount(); ++s) {
            const CPtr<CSpread> spread = project->GetSpread(s);
            for (int l = 0; l < spread->GetLayerCount(); ++l) {
                const CPtr<CLayer> layer = spread->GetLayer(l);
                // With one object of ID 7 a line reads "0/0 Layer 1: 7(10000,10000,20000,20000)".
                // The layer name is filled in last, so a per cent sign followed by a digit in it
                // cannot be taken for a place marker.
                QString line = QStringLiteral("%1/%2 %3:").arg(s).arg(l).arg(layer->GetName());
                for (const CPtr<CBaseDo>& object : layer->GetObjects()) {
                    const CRect r = object->GetBounds();
                    line += QStringLiteral(" %1(%2,%3,%4,%5)").arg(object->GetID()).arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
                }
                state.project << line;
            }
            state.project << QStringLiteral("current layer %1").arg(spread->GetCurrentLayerIndex());
        }
        for (const CPtr<CBaseDo>& object : project->GetSelection()->GetObjects())
            state.selection << QString::number(object->GetID());
        if (const CObjectDefaults* defaults = project->GetObjectDefaults()) {
            for (int kind = 0; kind < CObjectDefaults::kKindCount; ++kind) {
                // Each kind adds two entries, brush before pen, so kind k is found at 2k and 2k +
                // 1. The order must be the same in both snapshots for SameFills to compare like
                // with like.
                for (const OrvexGDI::CFill* fill : {defaults->GetBrushFill(kind), defaults->GetPenFill(kind)})
                    state.defaults.push_back(fill ? fill->Clone() : nullptr);
            }
        }
        tree->GetRoot().ForEachRow([&state](OrvexUiGdi::CGridCategoryCell& row) {
            // A row of another type gives null here and is recorded with an empty title and as not
            // open.
            auto* category = dynamic_cast<OrvexUiGdi::CGridCategoryInfo*>(&row);
            // Empty parts keep their separators, so the fields stay in place. An open, unselected
            // row "Layer 1" at depth 1 becomes "1  Layer 1 open", with two spaces after the depth.
            state.layerRows << QStringList{QString::number(row.GetDepth()), row.IsSelected() ? QStringLiteral("selected") : QString(),
                                           category ? category->GetTitle() : QString(),
                                           category && category->IsOpen() ? QStringLiteral("open") : QString()}
                                   .join(QLatin1Char(' '));
        });
        state.layerRows << QStringLiteral("scroll %1").arg(tree->GetScrollPos());
        for (int id : {LayersPane::kAddLayer, LayersPane::kAddMaskLayer, LayersPane::kDeleteLayer, LayersPane::kMoveUp,
                       LayersPane::kMoveDown, LayersPane::kMerge})
            state.layerRows << QStringLiteral("button %1 %2").arg(id).arg(layers->GetButton(id)->isEnabled());
        MivoSpreadViewControl* strip = pages->GetStrip();
        // Without a strip the text starts empty, and the button states are still added to it.
        state.pages = strip ? QStringLiteral("%1 items, %2 selected").arg(strip->GetItemCount(false)).arg(strip->GetCurSel()) : QString();
        for (UINT id : {MivoPagePane::kInsertPageButton, MivoPagePane::kDeletePageButton, MivoPagePane::kCopyPageButton,
                        MivoPagePane::kMovePreviousButton, MivoPagePane::kMoveNextButton})
            if (QWidget* button = pages->GetButton(id))
                state.pages += QStringLiteral(" button %1 %2").arg(id).arg(button->isEnabled());
        const CRect paper = view->GetPaperClientRect();
        state.view = QStringLiteral("zoom %1 paper %2,%3 %4x%5 spread %6")
                         .arg(view->GetZoom(100)).arg(paper.left).arg(paper.top).arg(paper.Width()).arg(paper.Height())
                         .arg(view->GetCurrentSpreadIndex());
        return state;
    };
    const auto selectBox = [&] {
        CSelection* selection = project->GetSelection();
        selection->RemoveAll();
        selection->AddObject(box, project->GetSpread(0).get());
        // The selection was changed directly, not through a command, so the hint that tells the
        // listeners is sent here by hand.
        project->BroadcastHint(Broadcast::SelectionChanged);
    };
    // A failed ASSERT inside these lambdas leaves the lambda, not the test. The check of the undo
    // count after c.steps() then stops the test.
    const auto insertBox = [&] {
        const CPtr<CSpread> spread = project->GetSpread(0);
        auto insert = MakePtr<CCmdObjectInsert>(project, spread.get(), spread->GetCurrentLayer(), nullptr, -1, 0,
                                                QStringLiteral("Insert"));
        // A new curve object is made on each call, so two inserts give two objects at the same
        // place.
        O2DPolyCurve curves;
        curves.AddRect(CRect(30000, 30000, 40000, 40000));
        insert->AddObject(MakePtr<CPolyCurveDo>(curves));
        ASSERT_TRUE(project->DoCommand(CPtr<OCCmd>(insert)));
    };
    // Selects the box afresh because the command is run without a selection of its own, and an
    // insert or a layer click before it may have changed the project's selection.
    const auto moveBox = [&] {
        selectBox();
        ASSERT_TRUE(project->DoCommand(CPtr<OCCmd>(MakePtr<CCmdTranslate>(O2DLtTranslate(7200, 0)))));
    };
    // Works on the current selection, so it has to follow moveBox, which leaves the box selected.
    const auto deleteSelection = [&] {
        ASSERT_TRUE(project->DoCommand(CPtr<OCCmd>(MakePtr<CCmdDelete>())));
    };
    const auto click = [&](QWidget* button) {
        ASSERT_TRUE(button && button->isEnabled());
        mainjob::ClickWidget(button);
        mainjob::Gestures::Settle();
    };
    struct Case {
        const char* name;
        std::function<void()> steps;
        // Must equal the number of undo steps that the function leaves. It sets the length of the
        // single-step loops and is the number passed to the script's Undo and Redo.
        int count;
    };
    // The cases share one project and each ends with its steps redone, so added objects, layers
    // and pages stay for the next case. A new case has to work on what the earlier ones leave and
    // must come before the delete.
    const std::vector<Case> cases = {
        {"inserts", [&] { insertBox(); insertBox(); }, 2},
        {"moves", [&] { moveBox(); moveBox(); moveBox(); }, 3},
        // A move between the clicks keeps the second from being taken for a double click.
        {"a layer added", [&] { click(layers->GetButton(LayersPane::kAddLayer)); moveBox(); }, 2},
        {"a layer removed", [&] {
             click(layers->GetButton(LayersPane::kAddLayer));
             moveBox();
             click(layers->GetButton(LayersPane::kDeleteLayer));
         }, 3},
        {"pages added", [&] {
             ASSERT_TRUE(SendViewCommand(view, 8081));
             mainjob::Gestures::Settle();
             ASSERT_TRUE(SendViewCommand(view, 8081));
             mainjob::Gestures::Settle();
         }, 2},
        // Last: the box stays deleted.
        {"a delete after a move", [&] { moveBox(); deleteSelection(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test program's undo depth is small: each case starts from an empty stack.
        project->ClearUndo();
        // Read after ClearUndo, so that the steps of this case are the ones counted.
        const int before = UndoSteps();
        c.steps();
        // The loops below step back and forward exactly this often. A wrong count would take them
        // past the case's own steps and make the comparison meaningless.
        ASSERT_EQ(UndoSteps(), before + c.count);
        mainjob::Gestures::Settle();
        // A redo need not show the page its step first showed: both ways start from a state a redo left.
        for (int i = 0; i < c.count; ++i)
            ASSERT_TRUE(project->GetCmdStack()->Undo());
        for (int i = 0; i < c.count; ++i)
            ASSERT_TRUE(project->GetCmdStack()->Redo());
        mainjob::Gestures::Settle();
        for (int i = 0; i < c.count; ++i)
            ASSERT_TRUE(project->GetCmdStack()->Undo());
        mainjob::Gestures::Settle();
        // The reference for the undone state. The steps were taken back one at a time and the
        // event loop has run, as it has before the last snapshot in expectAsSingleSteps.
        const ShownState singleUndone = shown();
        for (int i = 0; i < c.count; ++i)
            ASSERT_TRUE(project->GetCmdStack()->Redo());
        mainjob::Gestures::Settle();
        // The reference for the redone state. It also leaves the project where the script's Undo
        // has to start, with the whole case done.
        const ShownState singleRedone = shown();

        // The panes show the steps' result at once, before the event loop runs; the rest once it has run.
        const auto expectAsSingleSteps = [&](const ShownState& single) {
            // Taken before Settle on purpose: layer rows and pages must already be right here.
            // Selection, defaults and view are compared in the second snapshot.
            const ShownState atOnce = shown();
            EXPECT_EQ(single.layerRows, atOnce.layerRows) << "at once";
            EXPECT_EQ(single.pages, atOnce.pages) << "at once";
            mainjob::Gestures::Settle();
            ExpectSameShownState(single, shown());
        };
        ASSERT_TRUE(script.Undo(unsigned(c.count)));
        {
            // The inner block ends this trace before the redo, so a failure message names just the
            // one direction it belongs to.
            SCOPED_TRACE("script undo");
            expectAsSingleSteps(singleUndone);
        }
        ASSERT_TRUE(script.Redo(unsigned(c.count)));
        // From here the project stands undone, as it did before the single redos, so the result
        // can be compared with singleRedone.
        SCOPED_TRACE("script redo");
        expectAsSingleSteps(singleRedone);
    }
}

// The miniature follows a script's many steps once, after the last, where each single step refreshes it.
TEST_F(StudioWindowSession, TheNavigatorCatchesUpOnceAfterAScriptsManySteps)
{
    const CPtr<CBaseDo> box = AddBox(CRect(10000, 10000, 20000, 20000));
    auto* navigator = ShowPane<NavigatorPane>(MivoDockFarm::kNavigatorPane);
    ASSERT_NE(navigator, nullptr);
    const CPtr<CScriptDocHandle> handle = MakePtr<CScriptDocHandle>(nullptr, project, 0);
    CScriptDocProxy script(handle);
    const CScriptSelection selection = script.CreateSelectionWithObject(box->GetID());
    // Four moves are made so that one can be undone singly as a yardstick and the other three by
    // the script in one call.
    for (int i = 0; i < 4; ++i) {
        OrvexRegression::Command move(CPtr<OCCmd>(MakePtr<CCmdTranslate>(O2DLtTranslate(7200, 0))));
        ASSERT_TRUE(script.DoCmd(move, selection));
    }
    int before = navigator->GetRebuildCount();
    ASSERT_TRUE(project->GetCmdStack()->Undo());
    const int single = navigator->GetRebuildCount() - before;
    // The bound below tells something only if a single step costs several rebuilds.
    ASSERT_GT(single, 1);
    before = navigator->GetRebuildCount();
    ASSERT_TRUE(script.Undo(3));
    const int gathered = navigator->GetRebuildCount() - before;
    EXPECT_GT(gathered, 0) << "the miniature shows where the steps left the project";
    // If the script refreshed after each of its three steps, it would need about three times the
    // single count. With 2 rebuilds for one step that would be 6, where at most 2 are allowed.
    EXPECT_LE(gathered, single);
    // One single undo and three scripted ones take back all four moves, so the box is again where
    // AddBox put it.
    EXPECT_EQ(box->GetBounds(), CRect(10000, 10000, 20000, 20000));
}

TEST_F(StudioWindowSession, WidthTwoHundredWithTheCentreAnchorIsOneResizeStep)
{
    const CPtr<CBaseDo> box = AddBox(CRect(10000, 10000, 10100, 10100));
    auto* transform = ShowPane<TransformPane>(MivoDockFarm::kTransformPane);
    ASSERT_NE(transform, nullptr);
    SelectAllInView();
    // Sets the centre as the fixed point, which is what the last check of the test depends on.
    transform->SetAnchorIndex(8);
    OUIUnitSpinningEdit* w = transform->GetField(TransformPane::kFieldW);
    ASSERT_TRUE(w->IsWindowEnabled());
    // With internal units at a factor of 1 the typed digits are document units, so "200" can be
    // compared with the bounds directly.
    ASSERT_TRUE(w->SetDisplayUnit({OCUnit::kInternal, 1.0}));
    const int before = UndoSteps();
    w->GetEdit()->setFocus();
    // The old value is selected so that typing replaces it; otherwise the digits would be added to
    // it.
    w->GetEdit()->selectAll();
    mainjob::TypeText(w->GetEdit(), QStringLiteral("200"));
    mainjob::PressKey(w->GetEdit(), Qt::Key_Return);
    mainjob::Gestures::Settle();
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_EQ(project->GetCmdStack()->GetUndo()->GetDescription(100), QStringLiteral("Resize"));
    EXPECT_NEAR(box->GetBounds().Width(), 200, 2);
    // The box ran from 10000 to 10100, so its centre is 10050. Widened to 200 about that point it
    // runs from about 9950 to 10150; a fixed left edge would have put the centre at 10100.
    EXPECT_NEAR(box->GetBounds().CenterPoint().x, 10050, 2);
}

// Lengths read whole in the Transform pane, from their first digit, in every unit a project may use: a box
// 171.45 mm wide whose left edge lies 123.45 mm before the ruler's zero.
TEST_F(StudioWindowSession, TheTransformPaneShowsWholeLengthsInEveryUnit)
{
    constexpr int kMillimetre = 72000 * 100 / 2540;   // document units, rounded down
    // kMillimetre comes to 2834. Multiplying by it before dividing by 100 keeps the hundredths:
    // the left edge is -12345 x 2834 / 100 = -349857 and the width 17145 x 2834 / 100 = 485889,
    // which puts the right edge at 136032.
    AddBox(CRect(-12345 * kMillimetre / 100, 10000, -12345 * kMillimetre / 100 + 17145 * kMillimetre / 100, 30000));
    auto* transform = ShowPane<TransformPane>(MivoDockFarm::kTransformPane);
    ASSERT_NE(transform, nullptr);
    SelectAllInView();
    // The sign check at the end needs an anchor that lies left of zero. The box's right edge is at
    // 136032, so an anchor there would give a positive X.
    transform->SetAnchorIndex(4);
    struct Case {
        const char* name;
        int unit;
    };
    const Case cases[] = {{"mm", OCUnit::kMillimetres}, {"cm", OCUnit::kCentimetres}, {"in", OCUnit::kInches},
                          {"pt", OCUnit::kPoints}, {"px", OCUnit::kPixels}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int id : {TransformPane::kFieldX, TransformPane::kFieldY, TransformPane::kFieldW,
                             TransformPane::kFieldH})
            ASSERT_TRUE(transform->GetField(id)->SetDisplayUnit({c.unit, 1.0}));
        // The texts are written anew after all four fields have their unit, so each reading below
        // is in the unit of this case.
        transform->RefreshReadout();
        for (const int id : {TransformPane::kFieldX, TransformPane::kFieldY, TransformPane::kFieldW,
                             TransformPane::kFieldH}) {
            const QLineEdit& edit = *transform->GetField(id)->GetEdit();
            SCOPED_TRACE(edit.text().toStdString());
            // The case's name is also the unit suffix the field has to show, so it cannot be
            // changed freely.
            EXPECT_TRUE(edit.text().endsWith(QLatin1String(c.name)));
            EXPECT_LE(edit.fontMetrics().horizontalAdvance(edit.text()), TextRoom(edit)) << "the value reads whole";
            // QLineEdit scrolls to keep its cursor in sight. With the cursor at 0 the text is
            // shown from its beginning.
            EXPECT_EQ(edit.cursorPosition(), 0) << "from its start";
        }
        const QString x = transform->GetField(TransformPane::kFieldX)->GetEdit()->text();
        // The minus sign stands first, so it would be the first character lost from a field that
        // showed the end of its text.
        EXPECT_TRUE(x.startsWith(QLatin1Char('-'))) << x.toStdString();
    }
}

// The lock beside W and H, clicked, joins them for a photo: a width typed then scales the height by the same
// factor in one "Resize" step; clicked again, the two are free once more.
TEST_F(StudioWindowSession, TheTransformPanesLockKeepsAPhotosProportionsWhenItsWidthIsTyped)
{
    QTemporaryDir dir;
    // Width and height differ, 300 to 200, so a height wrongly set to the width could not pass for
    // a scaled one.
    const QString path = SaveSolidPng(dir.filePath(QStringLiteral("wide.png")), 300, 200, qRgb(40, 160, 90));
    ASSERT_FALSE(path.isEmpty());
    mainjob::Gestures person(*frame);
    int answered = 0;
    // The file choice is prepared before the menu item is chosen, because the dialog is answered
    // while ChooseMenu is still running.
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(path)}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Insert", "Photo from File"}));
    // Shows that the file dialog really opened. Without it a menu item that did nothing would be
    // noticed only later, as a missing photo.
    ASSERT_EQ(answered, 1);
    person.ClickOnPage(person.OnPage(0.2, 0.2));
    const CPtr<CBaseDo> photo = mainjob::OnlyObjectOf<CBaseDo>(*project);
    ASSERT_TRUE(photo);
    auto* transform = ShowPane<TransformPane>(MivoDockFarm::kTransformPane);
    ASSERT_NE(transform, nullptr);
    SelectAllInView();
    // The lock has to start open, since each click turns it over: the first click should join the
    // fields and the second free them.
    ASSERT_FALSE(transform->GetAspectLock());
    OUIUnitSpinningEdit* w = transform->GetField(TransformPane::kFieldW);
    ASSERT_TRUE(w->SetDisplayUnit({OCUnit::kInternal, 1.0}));
    // Replaces the whole text of the W field and commits it with Return. The number is in document
    // units because of the display unit set above.
    const auto typeWidth = [&](int width) {
        w->GetEdit()->setFocus();
        w->GetEdit()->selectAll();
        mainjob::TypeText(w->GetEdit(), QString::number(width));
        mainjob::PressKey(w->GetEdit(), Qt::Key_Return);
        mainjob::Gestures::Settle();
    };

    const CPoint lock = TransformPane::GetLockArea().CenterPoint();
    // The lock is hit by its position in the pane's own coordinates, so the click goes to the
    // pane's widget and not to a button.
    mainjob::ClickWidget(transform->GetWidget(), QPoint(lock.x, lock.y));
    ASSERT_TRUE(transform->GetAspectLock()) << "a click on the lock joins W and H";
    const CRect before = photo->GetBounds();
    const int steps = UndoSteps();
    // Doubling gives a result that is far outside the tolerance of 4 if the height fails to
    // follow.
    typeWidth(before.Width() * 2);
    EXPECT_EQ(UndoSteps(), steps + 1);
    EXPECT_EQ(project->GetCmdStack()->GetUndo()->GetDescription(100), QStringLiteral("Resize"));
    EXPECT_NEAR(photo->GetBounds().Width(), before.Width() * 2, 4);
    EXPECT_NEAR(photo->GetBounds().Height(), before.Height() * 2, 4) << "the height follows the width";

    mainjob::ClickWidget(transform->GetWidget(), QPoint(lock.x, lock.y));
    ASSERT_FALSE(transform->GetAspectLock()) << "a second click lets them go";
    const CRect doubled = photo->GetBounds();
    typeWidth(before.Width());
    EXPECT_NEAR(photo->GetBounds().Width(), before.Width(), 4);
    // The width is back at its first value while the height keeps its doubled one. A lock still in
    // force would have halved the height too.
    EXPECT_NEAR(photo->GetBounds().Height(), doubled.Height(), 4) << "the height stays";
}

TEST_F(StudioWindowSession, AnAngleSliderDragIsOneRotateStep)
{
    const CPtr<CBaseDo> box = AddBox(CRect(10000, 10000, 30000, 20000));
    auto* transform = ShowPane<TransformPane>(MivoDockFarm::kTransformPane);
    ASSERT_NE(transform, nullptr);
    SelectAllInView();
    OUIUnitSlidingSpinningEdit* angle = transform->GetAngleField();
    // The slider is shown before it is fetched, and the check below makes sure that there is one
    // to drag.
    angle->ShowSlider();
    QSlider* slider = angle->GetSliderControl();
    ASSERT_NE(slider, nullptr);
    const int before = UndoSteps();
    // The thumb held down, moved through 30 to 60 degrees, let go.
    slider->setSliderDown(true);
    // Two positions are set while the thumb is down, so a pane that made a command for each
    // movement would be caught by the next check.
    slider->setSliderPosition(30);
    slider->setSliderPosition(60);
    EXPECT_EQ(UndoSteps(), before);
    // Angles are in hundredths of a degree, so 60 degrees read 6000. The box is already turned
    // during the drag although no step has been made yet.
    EXPECT_EQ(box->GetRotationAngle(), 6000);
    slider->setSliderDown(false);
    mainjob::Gestures::Settle();
    // Letting go makes the one step, and the angle stays what the drag had shown.
    EXPECT_EQ(UndoSteps(), before + 1);
    EXPECT_EQ(project->GetCmdStack()->GetUndo()->GetDescription(100), QStringLiteral("Rotate"));
    EXPECT_EQ(box->GetRotationAngle(), 6000);
}

TEST_F(StudioWindowSession, ArrangeNinetyRightIsOneStepOf27000)
{
    const CPtr<CBaseDo> box = AddBox(CRect(10000, 10000, 30000, 20000));
    auto* arrange = ShowPane<ArrangePane>(MivoDockFarm::kArrangePane);
    ASSERT_NE(arrange, nullptr);
    SelectAllInView();
    ASSERT_TRUE(arrange->GetButton(ArrangePane::kRotate)->isEnabled());
    const int before = UndoSteps();
    arrange->ChooseRotation(2761);
    mainjob::Gestures::Settle();
    EXPECT_EQ(UndoSteps(), before + 1);
    // A quarter turn to the right is kept as its counterpart in the other direction: 360 - 90 =
    // 270 degrees, or 27000 in hundredths.
    EXPECT_EQ(box->GetRotationAngle(), 27000);
}

TEST_F(StudioWindowSession, WhileAScriptDrivesTheProgramTheTransformPaneCatchesUpOnceTheLoopRuns)
{
    AddBox(CRect(10000, 10000, 20000, 20000));
    auto* transform = ShowPane<TransformPane>(MivoDockFarm::kTransformPane);
    ASSERT_NE(transform, nullptr);
    SelectAllInView();
    QLineEdit* x = transform->GetField(TransformPane::kFieldX)->GetEdit();
    const QString before = x->text();
    // Suspended drawing stands for a script at work. The flag is static, so it goes on applying
    // until it is switched back below.
    CViewRenderer::SetScreenDrawingSuspended(true);
    for (int i = 0; i < 3; ++i)
        project->DoCommand(CPtr<OCCmd>(MakePtr<CCmdTranslate>(O2DLtTranslate(7200, 0))), project->GetSelection());
    // No event loop has run since the first move, so the old text shows that the pane did not
    // refresh within DoCommand.
    EXPECT_EQ(x->text(), before) << "no scripted step refreshes the pane";
    // The loop is run while drawing is still suspended, which shows that the pane catches up by
    // itself and not because drawing was resumed.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // Put back before the test ends, since the static flag would carry over to later tests. The
    // check above is an EXPECT, so its failure does not skip this line.
    CViewRenderer::SetScreenDrawingSuspended(false);
    EXPECT_NE(x->text(), before) << "the loop shows where the steps left the object";
}

TEST_F(StudioWindowSession, WhileAScriptDrivesTheProgramTheLinePaneCatchesUpOnceTheLoopRuns)
{
    AddBox(CRect(10000, 10000, 20000, 20000));
    auto* lines = ShowPane<LinePane>(LinePane::kPaneId);
    ASSERT_NE(lines, nullptr);
    SelectAllInView();
    const QString before = lines->GetWeightCombo()->currentText();
    CViewRenderer::SetScreenDrawingSuspended(true);
    // Two weights are applied one after the other, with just the width masked in, so the other
    // properties of the line stay as they are.
    for (const double weight : {3000.0, 6000.0})
        project->DoCommand(CPtr<OCCmd>(MakePtr<CCmdSetLineStyle>(OrvexGDI::CLineStyleSolid(weight),
                                                                 OrvexGDI::CLineStyle::MaskWidth)),
                           project->GetSelection());
    // The combo still shows the text read before both commands, as nothing has let the event loop
    // run.
    EXPECT_EQ(lines->GetWeightCombo()->currentText(), before) << "no scripted step refreshes the pane";
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    CViewRenderer::SetScreenDrawingSuspended(false);
    EXPECT_NE(lines->GetWeightCombo()->currentText(), before) << "the loop shows the last weight";
}

TEST_F(StudioWindowSession, ThePunchesTabIsMadeWhenFirstBroughtToTheFrontWithTheProject)
{
    // FindPane is used in place of ShowPane, which would bring the tab forward and so make the
    // content whose absence is checked next.
    VNDockPane* behind = farm->FindPane(StencilPane::kPunchesPaneId);
    ASSERT_NE(behind, nullptr);
    ASSERT_FALSE(behind->IsContentMade()) << "the Punches tab starts behind the Colour tab";
    behind->GetShed()->BringPaneToFront(behind);
    mainjob::Gestures::Settle();
    ASSERT_TRUE(behind->IsContentMade());
    const auto* categories = behind->GetWidget()->findChild<QComboBox*>();
    ASSERT_NE(categories, nullptr);
    EXPECT_TRUE(categories->isVisible());
    // A pane filled this late must still have been given the project, although the project was
    // there before its content.
    EXPECT_EQ(behind->GetDocument(), project);
}

TEST_F(StudioWindowSession, SelectInLayersTabThenLockALayerFromTheTreesMenu)
{
    const CPtr<CBaseDo> box = AddBox(CRect(10000, 10000, 30000, 20000));
    auto* layers = ShowPane<LayersPane>(MivoDockFarm::kLayersPane);
    ASSERT_NE(layers, nullptr);
    SelectAllInView();
    CLayersCtrl* tree = layers->GetLayersCtrl();
    // "Select In Layers Tab" from the view's object menu: the box's row is chosen in the tree.
    frame->SendMessage(WM_COMMAND, WPARAM(2618), 0);
    // The row is looked up after the command, when the tree has had its chance to show the object.
    OrvexUiGdi::CGridCategoryCell* boxRow = tree->FindObjectRow(box.get());
    ASSERT_NE(boxRow, nullptr);
    EXPECT_TRUE(boxRow->IsSelected());

    // A right click on the box's layer, then Locked in its menu: one step locks it.
    const CPtr<CLayer> layer = box->GetLayer();
    const QRect row = tree->GetRowRect(tree->FindLayerRow(layer.get()));
    // An empty rectangle would send the right click below to a meaningless place, so the test
    // stops here instead.
    ASSERT_FALSE(row.isEmpty());
    contextmenu_test::ChooseInNextPopup(2294);   // Locked
    // The menu choice has been arranged already, because the menu is answered while it is open
    // during the right press.
    const int before = UndoSteps();
    contextmenu_test::RightPress(*tree, QPointF(row.left() + 30, row.center().y()));
    mainjob::Gestures::Settle();
    EXPECT_TRUE(layer->HasFlag(CLayer::kLocked));
    EXPECT_EQ(UndoSteps(), before + 1);
}

// Divine Proportions made from its command: the Layers tab shows the guide's Overlay Layer row chosen.
TEST_F(StudioWindowSession, DivineProportionsChooseTheOverlayLayerInTheLayersTab)
{
    // Set explicitly because the preference belongs to a shared object and another test may have
    // left it on.
    CPreferences::Instance()->SetAutoSelectLayer(false);
    const CPtr<CBaseDo> box = AddBox(CRect(10000, 10000, 30000, 20000));
    auto* layers = ShowPane<LayersPane>(MivoDockFarm::kLayersPane);
    ASSERT_NE(layers, nullptr);
    SelectAllInView();
    CLayersCtrl* tree = layers->GetLayersCtrl();
    // The overlay layer has its row even before a guide is on it, which gives an unselected state
    // to compare with.
    OrvexUiGdi::CGridCategoryCell* overlayRow = tree->FindLayerRow(project->GetSpread(0)->GetDesignLayer().get());
    ASSERT_NE(overlayRow, nullptr);
    EXPECT_FALSE(overlayRow->IsSelected());

    frame->SendMessage(WM_COMMAND, WPARAM(1090), 0);   // Divine Proportions
    mainjob::Gestures::Settle();
    ASSERT_EQ(project->GetSpread(0)->GetDesignLayer()->GetObjects().size(), 1u);
    // The row is looked up again, since the command may have rebuilt the tree and left the old
    // pointer without its row.
    overlayRow = tree->FindLayerRow(project->GetSpread(0)->GetDesignLayer().get());
    ASSERT_NE(overlayRow, nullptr);
    EXPECT_TRUE(overlayRow->IsSelected());

}

// Rule of Thirds chosen again hides the selected guide: it leaves the selection, its handles and its Layers row
// at once, as any change of the selection would.
TEST_F(StudioWindowSession, HidingTheSelectedGuideFromItsCommandLetsGoOfItsRowAndHandles)
{
    // This test needs the preference on and puts it back off in its last line, since the setting
    // is shared by the whole program.
    CPreferences::Instance()->SetAutoSelectLayer(true);
    auto* layers = ShowPane<LayersPane>(MivoDockFarm::kLayersPane);
    ASSERT_NE(layers, nullptr);
    CLayersCtrl* tree = layers->GetLayersCtrl();
    frame->SendMessage(WM_COMMAND, WPARAM(1084), 0);   // Rule of Thirds
    mainjob::Gestures::Settle();
    ASSERT_EQ(project->GetSpread(0)->GetDesignLayer()->GetObjects().size(), 1u);
    // Held by its own pointer so that its flag and its row can still be asked for after the
    // command has hidden it.
    const CPtr<CBaseDo> guide = project->GetSpread(0)->GetDesignLayer()->GetObjects().front();
    ASSERT_TRUE(project->GetSelection()->Contains(guide.get()));
    OrvexUiGdi::CGridCategoryCell* guideRow = tree->FindObjectRow(guide.get());
    ASSERT_NE(guideRow, nullptr);
    ASSERT_TRUE(guideRow->IsSelected());

    frame->SendMessage(WM_COMMAND, WPARAM(1084), 0);
    mainjob::Gestures::Settle();
    // The same command sent a second time hides the guide, so the object still exists and carries
    // the hidden flag.
    ASSERT_TRUE(guide->HasFlag(CBaseDo::kFlagHidden));
    EXPECT_FALSE(project->GetSelection()->Contains(guide.get()));
    const auto* tool = dynamic_cast<const CBaseMt*>(view->GetMouseTool());
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->HasHandleFrame()) << "no handles left";
    guideRow = tree->FindObjectRow(guide.get());
    // Two outcomes are accepted, the row gone or the row there but not chosen, because the tab has
    // let go of the guide in both.
    EXPECT_TRUE(!guideRow || !guideRow->IsSelected()) << "the Layers tab lets go of the guide";
    CPreferences::Instance()->SetAutoSelectLayer(false);
}

TEST_F(StudioWindowSession, HelpInAShedsMenuOpensTheFrontPanesTopic)
{
    auto* layers = ShowPane<LayersPane>(MivoDockFarm::kLayersPane);
    ASSERT_NE(layers, nullptr);
    ASSERT_NE(layers->GetShed(), nullptr);
    std::vector<DWORD> topics;
    // Records the topics in place of opening help. The handler refers to the local list, so the
    // previous one has to be put back before this test returns.
    const OCHelpHandler previous = OCSetHelpHandler([&topics](DWORD data, UINT command) {
        if (command == HELP_CONTEXT)
            topics.push_back(data);
    });
    // The choice is arranged first, because TrackShedMenu on the next line opens the menu that it
    // answers.
    contextmenu_test::ChooseInNextPopup(1861);   // Help
    farm->TrackShedMenu(layers->GetShed(), layers->GetWidget()->mapToGlobal(QPoint(10, 10)));
    mainjob::Gestures::Settle();
    OCSetHelpHandler(previous);
    // The braces make a list with one topic in it, so both a missing and a repeated help request
    // fail here.
    EXPECT_EQ(topics, std::vector<DWORD>{DWORD(layers->GetHelpContext())});
}

TEST_F(StudioWindowSession, AColourTypedInTheColourPaneIsOneStepForBothObjects)
{
    const CPtr<CBaseDo> a = AddBox(CRect(10000, 10000, 20000, 20000));
    const CPtr<CBaseDo> b = AddBox(CRect(50000, 30000, 60000, 40000));
    auto* colours = ShowPane<ColourPane>(ColourPane::kPaneId);
    ASSERT_NE(colours, nullptr);
    SelectAllInView();
    ASSERT_EQ(project->GetSelection()->GetCount(), 2);
    // The RGB model is chosen first so that the current control is the one with the three sliders;
    // the cast below confirms it.
    colours->SetColourModel(kColourModelRGB);
    auto* rgb = dynamic_cast<OrvexUiGdi::ColourRGBSliderCtrl*>(colours->GetCurrentControl());
    ASSERT_NE(rgb, nullptr);
    const QList<QLineEdit*> fields = rgb->findChildren<QLineEdit*>();
    // The first of the three fields is taken for red, which the GetRValue check at the end
    // confirms.
    ASSERT_EQ(fields.size(), 3);
    const int before = UndoSteps();
    fields[0]->setFocus();
    fields[0]->selectAll();
    mainjob::TypeText(fields[0], QStringLiteral("12"));
    mainjob::PressKey(fields[0], Qt::Key_Return);
    mainjob::Gestures::Settle();
    EXPECT_EQ(UndoSteps(), before + 1);
    // Both objects are read, so a step that coloured just one of the selected boxes would fail.
    for (const CPtr<CBaseDo>& box : {a, b}) {
        const OrvexGDI::CFill* fill = box->GetBrushFill(false, false);
        ASSERT_NE(fill, nullptr);
        ASSERT_NE(fill->GetLastColour(), nullptr);
        EXPECT_EQ(GetRValue(fill->GetLastColour()->GetRGB()), 12);
    }
}

TEST_F(StudioWindowSession, TheColourPaneTransparencyDragIsOneStepAtTheEnd)
{
    const CPtr<CBaseDo> a = AddBox(CRect(10000, 10000, 20000, 20000));
    AddBox(CRect(50000, 30000, 60000, 40000));
    auto* colours = ShowPane<ColourPane>(ColourPane::kPaneId);
    ASSERT_NE(colours, nullptr);
    SelectAllInView();
    const int before = UndoSteps();
    QSlider* slider = colours->GetTransparencySlider();
    slider->setSliderDown(true);
    // Two values while the thumb is down: the event loop runs afterwards, and still no step may be
    // on the stack.
    slider->setValue(60);
    slider->setValue(120);
    mainjob::Gestures::Settle();
    EXPECT_EQ(UndoSteps(), before);
    slider->setSliderDown(false);
    mainjob::Gestures::Settle();
    EXPECT_EQ(UndoSteps(), before + 1);
    ASSERT_NE(a->GetBrushFill(false, false), nullptr);
    // The slider counts transparency and the fill keeps opacity, so 120 becomes 255 - 120 = 135.
    EXPECT_EQ(a->GetBrushFill(false, false)->GetAlpha(), 135);
}

// View > Studio Tabs > Line as a person chooses it: the tab comes up docked with its controls in place, not
// blank until it is floated.
TEST_F(StudioWindowSession, TheLineTabChosenFromTheMenuShowsItsControlsDocked)
{
    mainjob::Gestures person(*frame);
    // The window is given a size and shown, because a widget counts as visible only when its
    // window is, and the layout checks need real space.
    frame->GetWidget()->resize(1200, 900);
    frame->GetWidget()->show();
    mainjob::Gestures::Settle();
    auto* lines = dynamic_cast<LinePane*>(farm->FindPane(LinePane::kPaneId));
    ASSERT_NE(lines, nullptr);
    // A tab the person sees is hidden by its item, one kept behind another tab is brought forward: either way
    // the last choice leaves it shown in front.
    const QStringList item{QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Line")};
    // If the item is checked, this first choice hides the tab and the next one shows it. If not,
    // the single choice below does so.
    if (person.MenuItemChecked(item))
        ASSERT_TRUE(person.ChooseMenu(item));
    ASSERT_TRUE(person.ChooseMenu(item));
    EXPECT_TRUE(person.MenuItemChecked(item));
    if (OUI::Dock::Shed* shed = lines->GetShed())
        shed->BringPaneToFront(lines);
    mainjob::Gestures::Settle();
    ASSERT_TRUE(lines->IsContentMade());
    QWidget* pane = lines->GetWidget();
    ASSERT_TRUE(pane->isVisible());
    // A floated tab would be a window itself or lie in a window other than the main one, so both
    // are ruled out.
    EXPECT_FALSE(pane->isWindow() || pane->window() != frame->GetWidget()) << "the tab stays docked";
    for (QWidget* control : std::initializer_list<QWidget*>{lines->GetWeightSlider(), lines->GetWeightCombo(),
                                                            lines->GetEndCombo(true), lines->GetDashField()}) {
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(control->isVisible());
        EXPECT_FALSE(control->geometry().isEmpty());
        // A control's geometry is given in its parent's coordinates, so this comparison is meant
        // for direct children of the pane.
        EXPECT_TRUE(pane->rect().contains(control->geometry())) << "laid out inside the pane";
    }
    // Each label reads whole in the pane's own font, which the window's style sheet must not take back.
    for (const QLabel* label : pane->findChildren<QLabel*>()) {
        // Labels without text have no wording whose width could be measured.
        if (label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(label->font().pointSizeF(), pane->font().pointSizeF());
        // The label must be at least as wide as its text in its own font; one pixel less would cut
        // off the end.
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
}

// The Brushes tab brought to the front in the main window shows the person's own library first.
TEST_F(StudioWindowSession, TheBrushesTabOpensOnTheLibrarysGlobalCategory)
{
    auto* brushes = ShowPane<BrushPane>(BrushPane::kPaneId);
    ASSERT_NE(brushes, nullptr);
    ASSERT_TRUE(brushes->IsContentMade());
    EXPECT_EQ(brushes->GetCategoryBox()->currentText(), QStringLiteral("Global"));
    EXPECT_FALSE(brushes->GetWidget()->findChild<QPushButton*>(QStringLiteral("brushAddButton"))->isEnabled())
        << "Add... belongs to the project's own pack";
}

// A tab kept behind another is moved off screen rather than hidden, so a click on it in its tab row brings no show
// event: each one clicked must still show its controls, not a blank pane.
TEST_F(StudioWindowSession, EveryStudioTabClickedInItsTabRowShowsItsControls)
{
    frame->GetWidget()->resize(1200, 900);
    frame->GetWidget()->show();
    mainjob::Gestures::Settle();
    // Tab bars know their tabs by text alone. The dock's window title is that text, so it serves
    // as the key from a tab to its pane.
    std::map<QString, VNDockPane*> byTitle;
    for (const auto& [id, registered] : farm->GetRegisteredPanes())
        if (QDockWidget* dock = farm->GetDockWidget(registered))
            if (auto* pane = dynamic_cast<VNDockPane*>(registered))
                byTitle[dock->windowTitle()] = pane;
    int clicked = 0;
    // Looking at direct children alone finds the bars the main window makes for its stacked docks
    // and leaves out tab bars inside the panes.
    for (QTabBar* bar : frame->GetWidget()->findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
        if (!bar->isVisible())
            continue;
        for (int tab = 0; tab < bar->count(); ++tab) {
            const QString title = bar->tabText(tab);
            const auto found = byTitle.find(title);
            // A tab that belongs to none of the registered panes is passed over and not counted.
            if (found == byTitle.end())
                continue;
            SCOPED_TRACE(title.toStdString());
            mainjob::ClickWidget(bar, bar->tabRect(tab).center());
            mainjob::Gestures::Settle();
            ++clicked;
            EXPECT_TRUE(found->second->IsContentMade());
            EXPECT_FALSE(found->second->GetWidget()->findChildren<QWidget*>().isEmpty());
        }
    }
    // Without this count the test would pass even if the loops had found no tab to click.
    EXPECT_GT(clicked, 1) << "the studio keeps tabs behind one another";
}

// Every tab of the menu has its pane in this studio, Styles among them, so none is greyed.
TEST_F(StudioWindowSession, StudioTabsWithAPaneAreEnabled)
{
    mainjob::Gestures person(*frame);
    frame->GetWidget()->resize(1200, 900);
    frame->GetWidget()->show();
    mainjob::Gestures::Settle();
    // The three items are read from the menu itself, so a pane that exists but whose item is
    // greyed would fail.
    EXPECT_TRUE(person.MenuItemEnabled({QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Styles")}));
    EXPECT_TRUE(person.MenuItemEnabled({QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Layers")}));
    EXPECT_TRUE(person.MenuItemEnabled({QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Pressure")}));
}

// Select In Layers Tab with the Layers tab behind another tab of its shed brings it to the front.
TEST_F(StudioWindowSession, SelectInLayersTabBringsTheLayersTabForward)
{
    const CPtr<CBaseDo> box = AddBox(CRect(10000, 10000, 30000, 20000));
    auto* layers = dynamic_cast<LayersPane*>(farm->FindPane(MivoDockFarm::kLayersPane));
    ASSERT_NE(layers, nullptr);
    OUI::Dock::Shed* shed = layers->GetShed();
    ASSERT_NE(shed, nullptr);
    // The loop has no break, so the last visible neighbour of the Layers tab is taken. It must
    // exist, or there would be nothing to put in front.
    VNDockPane* other = nullptr;
    for (OUI::Dock::Pane* pane : shed->GetPanes())
        if (pane != layers && pane->IsVisible())
            other = dynamic_cast<VNDockPane*>(pane);
    ASSERT_NE(other, nullptr);
    shed->BringPaneToFront(other);
    mainjob::Gestures::Settle();
    // Confirms the starting point: if the Layers tab were already in front, the last part of the
    // test would prove nothing.
    ASSERT_NE(shed->GetFrontPane(), layers);
    SelectAllInView();

    frame->SendMessage(WM_COMMAND, WPARAM(2618), 0);
    mainjob::Gestures::Settle();
    EXPECT_EQ(shed->GetFrontPane(), layers);
    OrvexUiGdi::CGridCategoryCell* boxRow = layers->GetLayersCtrl()->FindObjectRow(box.get());
    ASSERT_NE(boxRow, nullptr);
    EXPECT_TRUE(boxRow->IsSelected());
}


// A workspace kept from an earlier session shows the Pressure tab behind the Navigator in their shed: the item is
// unchecked, choosing it brings the tab forward instead of hiding it, and choosing it again hides it.
TEST_F(StudioWindowSession, StudioTabsItemFollowsATabShownBehindAnother)
{
    mainjob::Gestures person(*frame);
    frame->GetWidget()->resize(1200, 900);
    frame->GetWidget()->show();
    mainjob::Gestures::Settle();
    VNDockPane* pressure = farm->FindPane(PressurePane::kPaneId);
    VNDockPane* navigator = farm->FindPane(MivoDockFarm::kNavigatorPane);
    ASSERT_NE(pressure, nullptr);
    ASSERT_NE(navigator, nullptr);
    OUI::Dock::Shed* shed = pressure->GetShed();
    ASSERT_NE(shed, nullptr);
    ASSERT_EQ(navigator->GetShed(), shed);
    // Both tabs are made visible whatever state the workspace came up in, so the test starts from
    // a known arrangement.
    pressure->SetVisible(true, true);
    navigator->SetVisible(true, true);
    shed->BringPaneToFront(navigator);
    // The shed's front pane and Qt's raised dock are two separate records, so both are set to the
    // Navigator.
    farm->GetDockWidget(navigator)->raise();
    mainjob::Gestures::Settle();
    const QStringList item{QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Pressure")};
    // The item tells what the person sees: the Pressure tab is visible as a tab, but it lies
    // behind the Navigator.
    EXPECT_FALSE(person.MenuItemChecked(item));

    ASSERT_TRUE(person.ChooseMenu(item));
    mainjob::Gestures::Settle();
    EXPECT_TRUE(pressure->IsVisible());
    // Asks for the front pane as shown, not just as recorded, because the tab has to have come
    // into view.
    EXPECT_EQ(shed->GetShownFrontPane(), pressure);
    EXPECT_TRUE(person.MenuItemChecked(item));

    ASSERT_TRUE(person.ChooseMenu(item));
    mainjob::Gestures::Settle();
    // Now that the tab is in front and checked, the same item hides it.
    EXPECT_FALSE(pressure->IsVisible());
    EXPECT_FALSE(person.MenuItemChecked(item));
}

// View > Studio Tabs > Pressure brings up the Pressure tab; a node dragged in its curve gives the selected box's
// line that profile as one undo step "Pressure Edit".
TEST_F(StudioWindowSession, ThePressureTabGivesTheSelectedLineItsCurveInOneStep)
{
    mainjob::Gestures person(*frame);
    frame->GetWidget()->resize(1200, 900);
    frame->GetWidget()->show();
    mainjob::Gestures::Settle();
    const CPtr<CBaseDo> box = AddBox(CRect(10000, 10000, 30000, 20000));
    const OrvexGDI::CLineStyleSolid line(1000.0);
    // The profile belongs to a line, so the box gets a plain one with all its properties set. It
    // has no profile yet, which the undo at the end relies on.
    box->SetLineStyle(&line, unsigned(OrvexGDI::CLineStyle::MaskAll));
    SelectAllInView();
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    // Hidden first when an earlier step left it in view, so that the item is what shows it.
    const QStringList item{QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Pressure")};
    if (person.MenuItemChecked(item))
        ASSERT_TRUE(person.ChooseMenu(item));
    ASSERT_TRUE(person.ChooseMenu(item));
    auto* pressure = dynamic_cast<PressurePane*>(farm->FindPane(PressurePane::kPaneId));
    ASSERT_NE(pressure, nullptr);
    if (OUI::Dock::Shed* shed = pressure->GetShed())
        shed->BringPaneToFront(pressure);
    mainjob::Gestures::Settle();
    ASSERT_TRUE(pressure->IsContentMade());
    OrvexUiGdi::CProfileWnd* editor = pressure->GetEditor();
    ASSERT_NE(editor, nullptr);
    // The drag below goes through the editor's window coordinates, so it has to be visible and
    // laid out with a real width first.
    ASSERT_TRUE(editor->isVisible());
    ASSERT_GT(editor->width(), 20);
    // The two percentage fields are named by their pictures, just left of each.
    for (const auto& [picture, field] : {std::pair{pressure->GetWidthPicture(), pressure->GetWidthField()},
                                         std::pair{pressure->GetOpacityPicture(), pressure->GetOpacityField()}}) {
        ASSERT_NE(picture, nullptr);
        EXPECT_FALSE(picture->pixmap().isNull());
        EXPECT_TRUE(picture->isVisible());
        // The picture ends where the field begins or before, and the next check makes their
        // heights overlap, so the two read as one row.
        EXPECT_LE(picture->geometry().right(), field->geometry().left());
        EXPECT_GE(picture->geometry().bottom(), field->geometry().top());
    }

    const int steps = project->GetCmdStack()->UndoSize();
    // ToWindow turns curve coordinates from 0 to 1 into pixels. The drag keeps x at the middle of
    // the line and raises the pressure from 0.5 to 0.7.
    const QPointF from = editor->ToWindow({0.5, 0.5});
    const QPointF to = editor->ToWindow({0.5, 0.7});
    mainjob::SendMouse(editor, QEvent::MouseButtonPress, from.toPoint(), Qt::LeftButton, Qt::LeftButton);
    // A move reports no button as its cause but the left one as held, which is how Qt describes a
    // drag.
    mainjob::SendMouse(editor, QEvent::MouseMove, to.toPoint(), Qt::NoButton, Qt::LeftButton);
    mainjob::SendMouse(editor, QEvent::MouseButtonRelease, to.toPoint(), Qt::LeftButton, Qt::NoButton);
    mainjob::Gestures::Settle();

    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    const OrvexGDI::CPressureProfile* profile = box->GetLineStyle()->GetPressureProfile();
    ASSERT_NE(profile, nullptr);
    // The positions were rounded to whole pixels, so the curve meets 0.7 within a tolerance and
    // not exactly.
    EXPECT_NEAR(profile->GetPressureAt(0.5), 0.7, 0.02);
    ASSERT_TRUE(project->GetCmdStack()->Undo());
    // The line had no profile before the drag, so undo has to take the profile away altogether and
    // not leave a flat one.
    EXPECT_EQ(box->GetLineStyle()->GetPressureProfile(), nullptr);
}

// The Pressure tab's menu: Add Pressure Profile stores the curve and gives it to both selected lines in one step;
// Manage Pressure Profiles... deletes one, and after Cancel the combo is the table. Tools > Pressure Studio...:
// soft strokes with the pen at a fifth of its pressure, Accept and OK keep the calibrated curve for the pen.
TEST_F(StudioWindowSession, ThePressureTabsMenuAndThePressureStudioKeepWhatTheyMake)
{
    mainjob::Gestures person(*frame);
    frame->GetWidget()->resize(1200, 900);
    frame->GetWidget()->show();
    mainjob::Gestures::Settle();
    const OrvexGDI::CLineStyleSolid line(1000.0);
    const CPtr<CBaseDo> first = AddBox(CRect(10000, 10000, 30000, 20000));
    const CPtr<CBaseDo> second = AddBox(CRect(40000, 10000, 60000, 20000));
    for (const CPtr<CBaseDo>& box : {first, second})
        box->SetLineStyle(&line, unsigned(OrvexGDI::CLineStyle::MaskAll));
    SelectAllInView();
    ASSERT_EQ(project->GetSelection()->GetCount(), 2);
    auto* pressure = dynamic_cast<PressurePane*>(farm->FindPane(PressurePane::kPaneId));
    ASSERT_NE(pressure, nullptr);
    // The tab may still be in view from an earlier step; its item would then hide it. Unchecked, the item shows
    // the tab or brings it forward.
    const QStringList item{QStringLiteral("View"), QStringLiteral("Studio Tabs"), QStringLiteral("Pressure")};
    // An unchecked item shows the tab or brings it forward, so one choice is enough here; a
    // checked one is left alone.
    if (!person.MenuItemChecked(item)) {
        ASSERT_TRUE(person.ChooseMenu(item));
    }
    OUI::Dock::Shed* shed = pressure->GetShed();
    ASSERT_NE(shed, nullptr);
    shed->BringPaneToFront(pressure);
    mainjob::Gestures::Settle();
    ASSERT_TRUE(pressure->IsContentMade());

    PressureProfileTable& table = PressureProfileTable::Instance();
    // The count before the addition is also the index the new curve gets at the end of the table:
    // with 4 stored, the new one is number 4, counted from 0.
    const int stored = table.GetCount();
    const int steps = UndoSteps();
    contextmenu_test::ChooseInNextPopup(PressurePane::kAddProfile);
    farm->TrackShedMenu(shed, pressure->GetWidget()->mapToGlobal(QPoint(10, 10)));
    mainjob::Gestures::Settle();
    ASSERT_EQ(table.GetCount(), stored + 1);
    EXPECT_EQ(UndoSteps(), steps + 1);
    for (const CPtr<CBaseDo>& box : {first, second}) {
        const OrvexGDI::CPressureProfile* profile = box->GetLineStyle()->GetPressureProfile();
        ASSERT_NE(profile, nullptr);
        // Each line is compared with the stored curve itself, so it must carry the added profile
        // and not just some profile.
        EXPECT_EQ(profile->GetProfile(), *table.GetCurve(stored));
    }
    // Saved and reopened, both lines keep the profile.
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pressure.mivo"));
        ASSERT_TRUE(project->OnSaveDocument(path));
        // A second document reads the file, so the profiles found in it come from the disk and not
        // from the objects still in memory.
        CVantilDoc reopened;
        ASSERT_TRUE(reopened.OnOpenDocument(path));
        int profiled = 0;
        for (const CPtr<CBaseDo>& object : mainjob::FirstLayerObjects(reopened)) {
            const auto* style = object ? object->GetLineStyle() : nullptr;
            const OrvexGDI::CPressureProfile* profile = style ? style->GetPressureProfile() : nullptr;
            if (!profile)
                continue;
            ++profiled;
            EXPECT_EQ(profile->GetProfile(), *table.GetCurve(stored));
        }
        // The comparison inside the loop runs only for lines that have a profile. The count makes
        // sure that it ran for both.
        EXPECT_EQ(profiled, 2);
    }

    const CDialog::ModalHook previous = CDialog::SetModalHook([](CDialog& d) {
        // The cast to a reference throws if another dialog should appear, so a wrong dialog cannot
        // pass unnoticed.
        auto& manager = dynamic_cast<CPressureProfileManagerDlg&>(d);
        manager.GetList()->setCurrentRow(0);
        manager.DeleteSelected();
        // The dialog is left with Cancel, yet the deletion stands: the table must be one shorter
        // afterwards.
        d.OnCancel();
    });
    contextmenu_test::ChooseInNextPopup(PressurePane::kManageProfiles);
    farm->TrackShedMenu(shed, pressure->GetWidget()->mapToGlobal(QPoint(10, 10)));
    mainjob::Gestures::Settle();
    CDialog::SetModalHook(previous);
    ASSERT_EQ(table.GetCount(), stored);
    QComboBox* combo = pressure->GetProfileCombo();
    ASSERT_EQ(combo->count(), table.GetCount());
    // Each entry carries its table index as data. After a deletion the entries have to be numbered
    // anew, without a gap.
    for (int i = 0; i < combo->count(); ++i)
        EXPECT_EQ(combo->itemData(i).toInt(), i);

    // The Pressure Studio, with a pen.
    const QPointingDevice pen(QStringLiteral("Window Test Pen"), 7201, QInputDevice::DeviceType::Stylus,
                              QPointingDevice::PointerType::Pen,
                              QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    // Sends one tablet event to the pad. A press and a release name the tip as their button, a
    // move names none, and after a release nothing is held any more.
    const auto tablet = [&pen](QWidget& pad, QEvent::Type type, const QPointF& at, double force) {
        const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
        QTabletEvent event(type, &pen, at, pad.mapToGlobal(at), force, 0, 0, 0, 0, 0, Qt::NoModifier, button, held);
        QApplication::sendEvent(&pad, &event);
    };
    // A pad whose ids are a known model's (nine buttons, one ring of four modes) though its device reports eight
    // buttons and two rings: the tablet database's layout is the one recorded, and its Functions tab gives the
    // ring's second mode the next command.
    OUIPadLayout layout;
    // This number is the tablet index under which the state, the map and the dialog's Functions
    // page are asked for it below.
    layout.tablet = 0;
    layout.name = QStringLiteral("Window Test Pad");
    layout.vendorId = 0x056a;
    layout.productId = 0x0357;
    layout.buttons = 8;
    layout.rings = {{1, 71, {}}, {1, 71, {}}};
    // The source is a local object, so the application has to be detached from it before this test
    // returns.
    OUIScriptedPadSource pads({layout});
    app->AttachPads(&pads);
    const TabletInfo* recorded = app->GetTabletHelper().GetState().GetTablet(0);
    ASSERT_NE(recorded, nullptr);
    // Nine keys and not the eight reported: the known model's layout has taken the place of the
    // device's own figures.
    EXPECT_EQ(recorded->expressKeys.size(), 9u);
    ASSERT_EQ(recorded->touchRings.size(), 1u);
    EXPECT_EQ(recorded->touchRings[0].functions.size(), 4u);
    // Remembers what the first ring's second mode, index 1, does before the dialog changes it. The
    // expected new command is worked out from this at the end.
    const int ringBefore = [&] {
        TabletCommand command;
        app->GetTabletHelper().GetTabletMap().GetCommand(0, CTabletMapper::kTouchRing, 0, 1, command);
        return command.command;
    }();
    // Stays at -1 if the dialog does not open or a check inside the hook stops it early, which is
    // noticed after the menu choice.
    int cursor = -1;
    const CDialog::ModalHook before = CDialog::SetModalHook([&](CDialog& d) {
        auto& studio = dynamic_cast<CPressureStudioDlg&>(d);
        EXPECT_EQ(studio.GetDlgItemText(CPressureStudioDlg::kTabletName), QStringLiteral("Wacom Intuos Pro M"))
            << "before any pen, the pad's model names the tablet";
        QTabWidget* tabs = studio.GetTabs();
        ASSERT_EQ(tabs->count(), 2);
        tabs->setCurrentIndex(1);
        mainjob::Gestures::Settle();
        CPressureFunctionsWnd* functions = studio.GetFunctionsPage(0);
        ASSERT_NE(functions, nullptr);
        // Nine button lists, then the ring's four modes, and nothing for a second ring.
        EXPECT_NE(functions->GetList(CPressureFunctionsWnd::kFirstListId + 9 + 3), nullptr);
        // List ids run on from the first: the nine buttons take offsets 0 to 8 and the ring's
        // modes 9 to 12. Offset 13 would belong to a second ring, so it must be empty.
        EXPECT_EQ(functions->GetList(CPressureFunctionsWnd::kFirstListId + 9 + 4), nullptr);
        QComboBox* ringList = functions->GetList(CPressureFunctionsWnd::kFirstListId + 9 + 1);
        ASSERT_NE(ringList, nullptr);
        // The Down key moves a combo box to its next entry, as a person would do it, so the change
        // goes through the control's own signals.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(ringList, &down);
        mainjob::Gestures::Settle();
        tabs->setCurrentIndex(0);
        mainjob::Gestures::Settle();
        CPressureTestWnd* pad = studio.GetTestPad();
        ASSERT_NE(pad, nullptr);
        qobject_cast<QAbstractButton*>(studio.GetDlgItem(CPressureStudioDlg::kSoftStrokes))->click();
        // Two strokes on separate rows, each a press at 0.2 and ten moves from x = 30 to x = 120
        // at the same pressure.
        for (const int row : {30, 80}) {
            tablet(*pad, QEvent::TabletEnterProximity, QPointF(20, row), 0.0);
            tablet(*pad, QEvent::TabletPress, QPointF(20, row), 0.2);
            for (int x = 30; x <= 120; x += 10)
                tablet(*pad, QEvent::TabletMove, QPointF(x, row), 0.2);
            tablet(*pad, QEvent::TabletRelease, QPointF(120, row), 0.0);
        }
        // Read after the strokes and before OK ends the dialog, because the kept curve is looked
        // up by this pen number later.
        cursor = studio.GetCurrentCursor();
        // Accept comes before OK, so that the calibrated curve is there when OK keeps what the
        // dialog has made.
        qobject_cast<QAbstractButton*>(studio.GetDlgItem(CPressureStudioDlg::kAccept))->click();
        studio.OnOK();
    });
    ASSERT_TRUE(person.ChooseMenu({QStringLiteral("Tools"), QStringLiteral("Pressure Studio...")}));
    mainjob::Gestures::Settle();
    CDialog::SetModalHook(before);
    ASSERT_GE(cursor, 0);
    const O2DDblCurve* kept = app->GetResponseCurves().Find(std::uint32_t(cursor));
    ASSERT_NE(kept, nullptr);
    OrvexUiGdi::CProfileWnd reader;
    // The profile control is used here just to read the nodes of the stored curve; it is not
    // shown.
    reader.SetPressure(kept);
    // Three nodes are the two ends and the one between them, which is node 1 in the checks below.
    ASSERT_EQ(reader.GetNodeCount(), 3);
    EXPECT_NEAR(reader.GetNode(1).x, 0.3, 0.002);
    EXPECT_DOUBLE_EQ(reader.GetNode(1).y, 0.075);
    EXPECT_LT(EvaluateResponseCurve(*kept, 0.3), 0.1) << "a soft stroke now gives less";

    // OK stored the tablet map with the ring's new command, the next pair of the touch table.
    const TabletControlTouchMap touches;
    const TabletTouchRow* row = touches.Find(ringBefore);
    ASSERT_NE(row, nullptr);
    // The pointer difference gives the row's index, and one more is the next row: from row 2 the
    // expected command is the first of row 3. The row found must therefore not be the last.
    const int expected = touches.GetRows()[size_t(row - touches.GetRows().data()) + 1].firstCommand;
    // A fresh mapper loads the stored configuration, so the new command is read from what OK wrote
    // and not from the map in use.
    CTabletMapper storedMap;
    storedMap.LoadDefaultConfiguration();
    TabletCommand ring;
    ASSERT_TRUE(storedMap.GetCommand(0, CTabletMapper::kTouchRing, 0, 1, ring));
    EXPECT_EQ(ring.command, expected);
    // Detached while the scripted source still exists, so the application is not left with a
    // pointer to a local that is gone.
    app->AttachPads(nullptr);
}
