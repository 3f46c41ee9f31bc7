// A stencil in the real main window: clicking it makes the stencil select tool current, whose context bar's Lift
// Stencil clips the shape painted over it into a picture frame and takes the stencil away as one "Lift Stencil"
// step, which Ctrl+Z takes back. From View > Studio Tabs > Stencils a stored stencil is dragged onto the page as
// one "Insert Scrap Item" step, and a selected shape dropped from the page onto the tab is kept in its category's
// file, or on the tab's entry "My Bravane" in the project's own pack, whose Remove button takes it away again.
#include "MainJobGestures.h"
#include "MainJobProject.h"

#include "app/CommandBarRows.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "assets/AssetRetainedContentTables.h"
#include "assets/AssetsChangedHint.h"
#include "assets/DocumentAssetPack.h"
#include "decor/stencil/StencilCollection.h"
#include "decor/stencil/StencilDrawObject.h"
#include "decor/stencil/StencilSet.h"
#include "document/Layer.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/StencilPane.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCConfigurableCollectionNode.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/DockFarm.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "exchange/ImportMan.h"
#include "platform/common/OCCmd.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/XTPCommandBars.h"
#include "view/ui/VantilView.h"
#include "MainJobDirectEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QDropEvent>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

constexpr int kLiftStencilButton = 2218;

} // namespace

TEST(MainJob, AStencilIsLiftedFromItsContextBarAsOneStep)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    const CRect page = project.GetSpread(0)->GetPagesRect();
    const CRect area(page.left + page.Width() / 5, page.top + page.Height() / 5, page.left + page.Width() / 2,
                     page.top + page.Height() / 2);
    auto stencil = MakePtr<StencilDrawObject>(mainjob::RectangleShape(area));
    stencil->BuildAppearance();
    mainjob::EditDirectly(project, [&] { project.AddObject(CPtr<CBaseDo>(stencil), 0); });
    // Painted over the stencil's lower right part, so that its upper left corner stays free to click.
    const CRect paint(area.CenterPoint().x, area.CenterPoint().y, area.right + area.Width() / 4,
                      area.bottom + area.Height() / 4);
    const CPtr<CBaseDo> painted = mainjob::RectangleShape(paint);
    mainjob::EditDirectly(project, [&] { project.AddObject(painted, 0); });
    mainjob::Gestures::Settle();

    person.ClickOnPage(person.OnSpread(CPoint(area.left + area.Width() / 8, area.top + area.Height() / 8)));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    ASSERT_EQ(project.GetSelection()->GetChild(0).get(), stencil.get());
    mainjob::Gestures::Settle();
    EXPECT_EQ(person.View()->GetMouseTool()->GetToolClassName(), QStringLiteral("StencilSelectMouseTool"));

    const int steps = project.GetCmdStack()->UndoSize();
    QWidget* lift = mainjob::ContextBarButton(frame, kLiftStencilButton);
    ASSERT_NE(lift, nullptr);
    mainjob::ClickWidget(lift);
    mainjob::Gestures::Settle();
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    const OCCmd* step = project.GetCmdStack()->GetUndo(0);
    EXPECT_EQ(step ? step->GetDescription(255) : QString(), QStringLiteral("Lift Stencil"));
    const CPtr<CLayer> layer = project.GetSpread(0)->GetCurrentLayer();
    ASSERT_EQ(layer->GetObjectCount(), 1);
    EXPECT_TRUE(layer->GetObject(0).Cast<CPortholeDo>()) << "the painted shape, clipped by the stencil";

    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    mainjob::Gestures::Settle();
    ASSERT_EQ(layer->GetObjectCount(), 2);
    EXPECT_EQ(layer->GetObject(0).get(), stencil.get());
    EXPECT_EQ(layer->GetObject(1).get(), painted.get());
}

// A punch clicked on the page shows its scissor edge on the context bar: a number typed into Amplitude is kept as
// the whole number toward zero, one below the field's range (3 to 100) as its least, and Ctrl+Z gives the old
// height back.
TEST(MainJob, APunchsAmplitudeTypedOnItsContextBarIsKeptWholeWithinTheFieldsRange)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    const CRect page = project->GetSpread(0)->GetPagesRect();
    const CRect area(page.left + page.Width() / 5, page.top + page.Height() / 5, page.left + page.Width() / 2,
                     page.top + page.Height() / 2);
    auto punch = MakePtr<StencilDrawObject>(mainjob::RectangleShape(area));
    punch->SetType(StencilDrawObject::KindPunch);
    punch->BuildAppearance();
    mainjob::EditDirectly(*project, [&] { project->AddObject(CPtr<CBaseDo>(punch), 0); });
    mainjob::Gestures::Settle();
    person.ClickOnPage(person.OnSpread(area.CenterPoint()));
    ASSERT_EQ(project->GetSelection()->GetCount(), 1);
    mainjob::Gestures::Settle();
    ASSERT_EQ(person.View()->GetMouseTool()->GetToolClassName(), QStringLiteral("StencilSelectMouseTool"));

    const int before = punch->GetScissorAmplitude();
    for (const auto& [typed, kept] : {std::pair{QStringLiteral("12.7"), 12}, std::pair{QStringLiteral("-3.9"), 3}}) {
        SCOPED_TRACE(typed.toStdString());
        QWidget* field = mainjob::ContextBarWidget(frame, 33471);
        ASSERT_NE(field, nullptr);
        QLineEdit* edit = qobject_cast<QLineEdit*>(field);
        if (!edit)
            edit = field->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        QApplication::setActiveWindow(person.Window());
        mainjob::ClickWidget(edit);
        edit->setFocus(Qt::MouseFocusReason);
        mainjob::PressKey(edit, Qt::Key_A, Qt::ControlModifier);
        mainjob::TypeText(edit, typed);
        mainjob::PressKey(edit, Qt::Key_Return);
        mainjob::Gestures::Settle();
        EXPECT_EQ(punch->GetScissorAmplitude(), kept);
    }
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(punch->GetScissorAmplitude(), 12);
    person.PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(punch->GetScissorAmplitude(), before);
}

namespace {

// The stencils its file holds now.
int StencilJobStoredCount(const QString& path)
{
    StencilCollection read;
    read.SetFilePath(path);
    return read.Load() ? read.GetCount() : -1;
}

} // namespace

TEST(MainJob, AStencilIsDraggedFromItsTabOntoThePageAndAShapeKeptFromThePage)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();

    // The user's stencils: a category "Hearts" with one stencil, chosen last time.
    StencilSet& set = StencilSet::GetInstance();
    set.Unload();
    ASSERT_TRUE(set.Load(QStringLiteral("directories")));
    bool exists = false;
    OCConfigurableCollectionNode* hearts = set.AddCollection(nullptr, QStringLiteral("Hearts"), exists);
    ASSERT_NE(hearts, nullptr);
    auto* stored = dynamic_cast<StencilCollection*>(hearts->GetCollection().get());
    ASSERT_NE(stored, nullptr);
    auto shape = MakePtr<StencilDrawObject>(mainjob::RectangleShape(CRect(0, 0, 72000, 72000)));
    shape->PrepareNewStencil();
    stored->Add(Stencil(CPtr<CBaseDo>(shape)));
    ASSERT_TRUE(stored->Save());
    const QString file = hearts->GetPath();
    OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)
        ->Set(QStringLiteral("UI"), QStringLiteral("LastStencilCollection"), QStringLiteral("Hearts"));
    CAssetsChangedHint changed(AssetType::Stencil, false, false, false);
    project.BroadcastHint(34, &changed);

    // View > Studio Tabs > Stencils shows the tab (hidden first when it is shown) in front of its shed.
    ApplicationDockFarm* farm = frame.GetDockFarm();
    ASSERT_NE(farm, nullptr);
    auto* pane = farm->GetPaneAs<StencilPane>(StencilPane::kStencilsPaneId);
    ASSERT_NE(pane, nullptr);
    // Hidden first when the person sees it; a tab kept behind another is brought forward by one choice.
    if (person.MenuItemChecked({"View", "Studio Tabs", "Stencils"})) {
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Stencils"}));
    }
    ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Stencils"}));
    ASSERT_TRUE(pane->IsVisible());
    if (OUI::Dock::Shed* shed = pane->GetShed())
        shed->BringPaneToFront(pane);
    mainjob::Gestures::Settle();
    ASSERT_EQ(pane->GetCategoryList()->currentText(), QStringLiteral("Hearts"));
    ASSERT_EQ(pane->GetCellCount(), 1);

    // Held at the picture and let go over the middle of the page.
    OrvexUiGdi::CGridCategoryCtrl* grid = pane->GetGrid();
    const QRect cell = grid->GetRowRect(grid->GetFirstCell());
    ASSERT_FALSE(cell.isEmpty());
    CVantilView* view = person.View();
    ASSERT_NE(view, nullptr);
    const CPtr<CLayer> layer = project.GetSpread(0)->GetCurrentLayer();
    const int objects = layer->GetObjectCount();
    const int steps = project.GetCmdStack()->UndoSize();
    const QPoint grabbed = cell.center();
    const QPoint target = grid->mapFromGlobal(view->GetViewport()->mapToGlobal(person.OnPage(0.5, 0.5)));
    mainjob::SendMouse(grid, QEvent::MouseButtonPress, grabbed, Qt::LeftButton, Qt::LeftButton);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i)
        mainjob::SendMouse(grid, QEvent::MouseMove, grabbed + (target - grabbed) * i / kSteps, Qt::NoButton,
                           Qt::LeftButton);
    mainjob::SendMouse(grid, QEvent::MouseButtonRelease, target, Qt::LeftButton, Qt::NoButton);
    mainjob::Gestures::Settle();
    EXPECT_FALSE(pane->IsDragging());
    ASSERT_EQ(layer->GetObjectCount(), objects + 1);
    EXPECT_EQ(project.GetCmdStack()->UndoSize(), steps + 1);
    const OCCmd* step = project.GetCmdStack()->GetUndo(0);
    EXPECT_EQ(step ? step->GetDescription(255) : QString(), QStringLiteral("Insert Scrap Item"));
    const auto* placed = dynamic_cast<StencilDrawObject*>(layer->GetObject(objects).get());
    ASSERT_NE(placed, nullptr);
    EXPECT_FALSE(placed->IsPunch());

    // A shape on the page, selected, then pressed again and dragged out of the view onto the tab.
    const CRect page = project.GetSpread(0)->GetPagesRect();
    const CRect area(page.left + page.Width() / 10, page.top + page.Height() / 10, page.left + page.Width() / 4,
                     page.top + page.Height() / 4);
    mainjob::EditDirectly(project, [&] { project.AddObject(mainjob::RectangleShape(area), 0); });
    mainjob::Gestures::Settle();
    const QPoint onShape = person.OnSpread(area.CenterPoint());
    person.ClickOnPage(onShape);
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    // The view's drag of its selection (the tools' tests follow it out of the view) arrives over the tab: the
    // view's import manager says it is the page's own objects.
    QWidget* paneWindow = pane->GetWidget();
    const QPoint over = paneWindow->rect().center();
    CImportMan* importer = view->GetImportMan();
    ASSERT_NE(importer, nullptr);
    importer->SetInternalDragMode(1);
    QMimeData dragged;
    const Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(over, allowed, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(paneWindow, &enter);
    QDropEvent drop(QPointF(over), allowed, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(paneWindow, &drop);
    importer->SetInternalDragMode(0);
    mainjob::Gestures::Settle();
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction) << "the shape is copied, never moved off the page";
    EXPECT_EQ(StencilJobStoredCount(file), 2);
    EXPECT_EQ(pane->GetCellCount(), 2);
    EXPECT_EQ(layer->GetObjectCount(), objects + 2) << "the kept shape stays on the page";
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
    StencilSet::GetInstance().Unload();
}

TEST(MainJob, TheStencilsTabsProjectEntryKeepsAShapeInTheProjectsPackAndRemovesIt)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    CMainFrame& frame = *app.GetMainFrame();
    mainjob::Gestures person(frame);
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    const std::vector<CVantilDoc*> projects = app.GetDocTemplate()->GetDocuments();
    ASSERT_EQ(projects.size(), 1u);
    CVantilDoc& project = *projects.front();
    DocumentAssetPack* pack = GetDocumentAssetPack(project);
    ASSERT_NE(pack, nullptr);
    const AssetStencilTable& stencils = *pack->GetStencilTable(false);
    ASSERT_EQ(stencils.GetCount(), 0u);

    // A category chosen last time, so that the person picks "My Bravane" in the list.
    StencilSet& set = StencilSet::GetInstance();
    set.Unload();
    ASSERT_TRUE(set.Load(QStringLiteral("directories")));
    bool exists = false;
    ASSERT_NE(set.AddCollection(nullptr, QStringLiteral("Leaves"), exists), nullptr);
    OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)
        ->Set(QStringLiteral("UI"), QStringLiteral("LastStencilCollection"), QStringLiteral("Leaves"));
    CAssetsChangedHint changed(AssetType::Stencil, false, false, false);
    project.BroadcastHint(34, &changed);

    ApplicationDockFarm* farm = frame.GetDockFarm();
    ASSERT_NE(farm, nullptr);
    auto* pane = farm->GetPaneAs<StencilPane>(StencilPane::kStencilsPaneId);
    ASSERT_NE(pane, nullptr);
    // The item is checked while the tab is seen; choosing it otherwise shows the tab or brings it to the front.
    if (!person.MenuItemChecked({"View", "Studio Tabs", "Stencils"})) {
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Stencils"}));
    }
    ASSERT_TRUE(pane->IsVisible());
    if (OUI::Dock::Shed* shed = pane->GetShed())
        shed->BringPaneToFront(pane);
    mainjob::Gestures::Settle();
    QComboBox* list = pane->GetCategoryList();
    ASSERT_EQ(list->currentText(), QStringLiteral("Leaves"));
    list->setFocus();
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(list, &home);
    mainjob::Gestures::Settle();
    ASSERT_EQ(list->currentText(), QStringLiteral("My Bravane"));
    EXPECT_EQ(pane->GetCellCount(), 0);

    // A shape selected on the page and dragged onto the tab becomes a stencil of the project's pack.
    const CRect page = project.GetSpread(0)->GetPagesRect();
    const CRect area(page.left + page.Width() / 10, page.top + page.Height() / 10, page.left + page.Width() / 4,
                     page.top + page.Height() / 4);
    mainjob::EditDirectly(project, [&] { project.AddObject(mainjob::RectangleShape(area), 0); });
    mainjob::Gestures::Settle();
    person.ClickOnPage(person.OnSpread(area.CenterPoint()));
    ASSERT_EQ(project.GetSelection()->GetCount(), 1);
    QWidget* paneWindow = pane->GetWidget();
    const QPoint over = paneWindow->rect().center();
    CImportMan* importer = person.View()->GetImportMan();
    ASSERT_NE(importer, nullptr);
    importer->SetInternalDragMode(1);
    QMimeData dragged;
    const Qt::DropActions allowed = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(over, allowed, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(paneWindow, &enter);
    QDropEvent drop(QPointF(over), allowed, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(paneWindow, &drop);
    importer->SetInternalDragMode(0);
    mainjob::Gestures::Settle();
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_EQ(stencils.GetCount(), 1u);
    ASSERT_TRUE(stencils.GetAt(0)->GetStencil());
    ASSERT_EQ(pane->GetCellCount(), 1);
    EXPECT_TRUE(pack->IsModified());

    // The cell's Remove button shows while the pointer is over the cell; clicking it takes the stencil away.
    OrvexUiGdi::CGridCategoryCtrl* grid = pane->GetGrid();
    const OrvexUiGdi::CGridCategoryCell* cell = grid->GetFirstCell();
    ASSERT_NE(cell, nullptr);
    const auto buttons = grid->GetButtonRects(cell, grid->GetRowRect(cell));
    ASSERT_FALSE(buttons.empty());
    const QPoint remove = buttons.front().second.center();
    EXPECT_EQ(buttons.front().first.toolTip, QStringLiteral("Remove"));
    mainjob::ClickWidget(grid, remove);
    mainjob::Gestures::Settle();
    EXPECT_EQ(stencils.GetCount(), 0u);
    EXPECT_EQ(pane->GetCellCount(), 0);

    OCScopedResponder leaving({IDNO, IDNO, IDNO, IDNO});
    app.ExitInstance();
    StencilSet::GetInstance().Unload();
}
