// The studio tabs shown from View > Studio Tabs in the real main window: the asset tabs together leave the window
// its height and its status bar, and the Pages tab shows its strip of thumbnails.
#include "MainJobGestures.h"
#include "MainJobPaneDrags.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "app/VantilStatusBar.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/MivoPagePane.h"
#include "panes/MivoSpreadViewControl.h"
#include "panes/DockPaneButton.h"
#include "panes/LayoutPane.h"
#include "document/VantilCmdStack.h"
#include "panes/SpreadCacheInfo.h"
#include "panes/TransformPane.h"
#include "platform/ui/OUIUnitSlidingSpinningEdit.h"
#include "platform/ui/OUIUnitSpinningEdit.h"
#include "view/ui/VantilView.h"
#include "panes/VNDockPane.h"
#include "platform/ui/XTPCommandBars.h"
#include "platform/common/OCScriptedResponder.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QDockWidget>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class StudioTabsSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<MivoApplication>();
        ASSERT_TRUE(app->InitInstance());
        app->CloseAllDocuments(FALSE);
        person = std::make_unique<mainjob::Gestures>(*app->GetMainFrame());
        ASSERT_TRUE(person->ShowAndChooseFileNew());
        const std::vector<CVantilDoc*> projects = app->GetDocTemplate()->GetDocuments();
        ASSERT_EQ(projects.size(), 1U);
        project = projects.front();
        farm = app->GetMainFrame()->GetDockFarm();
        ASSERT_NE(farm, nullptr);
        // The arrangement a new user has, whatever an earlier session left: asset tabs hidden, Pages minimised.
        farm->ResetLayout();
        mainjob::Gestures::Settle();
    }
    void TearDown() override
    {
        OCScopedResponder leaving({IDNO, IDNO, IDNO});
        if (app && app->IsStarted())
            app->ExitInstance();
    }

    std::unique_ptr<MivoApplication> app;
    std::unique_ptr<mainjob::Gestures> person;
    CVantilDoc* project = nullptr;
    ApplicationDockFarm* farm = nullptr;
};

} // namespace

TEST_F(StudioTabsSession, AllSevenAssetTabsLeaveTheWindowItsHeightAndItsStatusBar)
{
    QMainWindow* window = person->Window();
    const int height = std::min(800, QGuiApplication::primaryScreen()->availableGeometry().height());
    window->resize(1200, height);
    mainjob::Gestures::Settle();
    for (const char* item :
         {"Photos", "Embellishments", "Backgrounds", "Frames", "Layouts", "Materials", "Letters"})
        ASSERT_TRUE(person->ChooseMenu({"View", "Studio Tabs", item})) << item;
    for (const int id : {24, 25, 26, 27, 28, 29, 30}) {
        const VNDockPane* pane = farm->FindPane(id);
        ASSERT_NE(pane, nullptr);
        EXPECT_TRUE(pane->IsVisible()) << id;
    }
    // One tab group, not seven docks stacked down the side.
    const QDockWidget* backgrounds = farm->GetDockWidget(farm->FindPane(26));
    ASSERT_NE(backgrounds, nullptr);
    EXPECT_EQ(window->tabifiedDockWidgets(const_cast<QDockWidget*>(backgrounds)).size(), 6);
    EXPECT_LE(window->minimumSizeHint().height(), height);
    EXPECT_LE(window->minimumHeight(), height);
    EXPECT_EQ(window->height(), height);
    QWidget* status = app->GetMainFrame()->GetStatusBar()->GetWidget();
    ASSERT_TRUE(status->isVisible());
    const QRect inWindow(status->mapTo(window, QPoint(0, 0)), status->size());
    EXPECT_TRUE(window->rect().contains(inWindow)) << inWindow.y() << " in " << window->height();
}

TEST_F(StudioTabsSession, ThePagesTabShowsOneThumbnailPerPage)
{
    project->GetDocModel()->SetCanAddPages(true);
    auto* pages = farm->GetPaneAs<MivoPagePane>(MivoPagePane::kPaneId);
    ASSERT_NE(pages, nullptr);
    pages->OnInsertPage();
    pages->OnInsertPage();
    mainjob::Gestures::Settle();
    ASSERT_EQ(project->GetSpreadCount(), 3);
    ASSERT_TRUE(farm->IsMinimize(pages->GetShed()->GetField().GetId()));
    ASSERT_TRUE(person->ChooseMenu({"View", "Studio Tabs", "Pages Tab"}));
    ASSERT_TRUE(pages->IsVisible());
    MivoSpreadViewControl* strip = pages->GetStrip();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->GetItemCount(false), 3 + 1);   // and the add-page item
    for (int i = 0; i < 3; ++i) {
        const QRect cell = strip->GetItemRect(i, false);
        EXPECT_FALSE(cell.isEmpty()) << i;
        EXPECT_TRUE(strip->rect().contains(cell)) << i << ": " << cell.y() << "+" << cell.height() << " in "
                                                  << strip->height();
    }
}

// A layout dragged from the Layouts tab onto the Pages tab's strip lands on a page of its own, which the view then
// shows; one undo takes page and layout away.
TEST_F(StudioTabsSession, ALayoutDraggedOntoThePageStripGetsANewPageThatTheViewShows)
{
    project->GetDocModel()->SetCanAddPages(true);
    ASSERT_TRUE(person->DrawRectangle(person->OnPage(0.2, 0.2), person->OnPage(0.5, 0.5)));
    auto* layouts = mainjob::ShowStudioTab<LayoutPane>(*person, *farm, LayoutPane::kPaneId, "Layouts");
    ASSERT_NE(layouts, nullptr);
    auto* pages = farm->GetPaneAs<MivoPagePane>(MivoPagePane::kPaneId);
    ASSERT_NE(pages, nullptr);
    ASSERT_TRUE(person->ChooseMenu({"View", "Studio Tabs", "Pages Tab"}));
    ASSERT_TRUE(pages->OnAddAsLayout());
    mainjob::Gestures::Settle();
    ASSERT_EQ(layouts->GetCellCount(), 1);
    MivoSpreadViewControl* strip = pages->GetStrip();
    ASSERT_TRUE(strip && strip->isVisible());
    const int spreads = project->GetSpreadCount();
    const int steps = project->GetCmdStack()->UndoSize();
    // The drop as the tab's grid hands it on when the pointer is let go over the strip: the strip of a minimised
    // tab opens in a pop-up that the offscreen platform's widgetAt does not look into.
    const QPoint onStrip = strip->mapToGlobal(strip->GetItemRect(0, false).center());
    ASSERT_TRUE(layouts->DropOnWindow(0, strip, onStrip));
    mainjob::Gestures::Settle();
    ASSERT_EQ(project->GetSpreadCount(), spreads + 1);
    EXPECT_EQ(project->GetCmdStack()->UndoSize(), steps + 1);
    ASSERT_NE(person->View(), nullptr);
    EXPECT_EQ(person->View()->GetCurrentSpreadIndex(), spreads) << "the view shows the layout's new page";
    project->GetCmdStack()->Undo();
    mainjob::Gestures::Settle();
    EXPECT_EQ(project->GetSpreadCount(), spreads);
}

namespace {

// The status bar's page pane as the person reads it.
QString PagePaneText(CMainFrame& frame)
{
    mainjob::Gestures::Settle();
    CVantilStatusBar* bar = frame.GetStatusBar();
    return bar ? bar->GetPaneText(bar->CommandToIndex(CVantilStatusBar::kPageNumberId)) : QString();
}

// The Pages tab shown from View > Studio Tabs, with the project made five pages long.
MivoPagePane* ShowFivePages(mainjob::Gestures& person, ApplicationDockFarm& farm, CVantilDoc& project)
{
    project.GetDocModel()->SetCanAddPages(true);
    auto* pages = farm.GetPaneAs<MivoPagePane>(MivoPagePane::kPaneId);
    if (!pages)
        return nullptr;
    while (project.GetSpreadCount() < 5)
        pages->OnInsertPage();
    mainjob::Gestures::Settle();
    if (!person.ChooseMenu({"View", "Studio Tabs", "Pages Tab"}) || !pages->GetStrip() || !pages->GetStrip()->isVisible())
        return nullptr;
    return pages;
}

} // namespace

// File > Open on a file that is no project: the error box is answered, and the Pages tab still shows the open
// project's pages, each with its thumbnail.
TEST_F(StudioTabsSession, ThePagesTabKeepsItsPagesAfterAnErrorBox)
{
    MivoPagePane* pages = ShowFivePages(*person, *farm, *project);
    ASSERT_NE(pages, nullptr);
    MivoSpreadViewControl* strip = pages->GetStrip();
    ASSERT_EQ(strip->GetItemCount(false), 5 + 1);
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.mivo"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is no project");
    }
    QString text;
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(broken), mainjob::Gestures::ReadMessageBox(&text)},
                                     &answered);
    ASSERT_TRUE(person->ChooseMenu({"File", "Open..."}));
    ASSERT_EQ(answered, 2) << text.toStdString();
    ASSERT_EQ(app->GetDocTemplate()->GetDocuments().size(), 1U);
    mainjob::Gestures::Settle();
    EXPECT_EQ(strip->GetDocument(), project);
    ASSERT_EQ(strip->GetItemCount(false), 5 + 1);
    for (int i = 0; i < 5; ++i) {
        const CSpreadCacheInfo* item = strip->GetSpreadItem(i, false);
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->GetSpread(), project->GetSpread(i)) << i;
    }
    // And its buttons still act on it.
    EXPECT_TRUE(pages->GetButton(MivoPagePane::kInsertPageButton)->isEnabled());
}

// A page moved with the Pages tab's Move Next button and the move undone with Ctrl+Z: the moved page stays in
// view and the status bar names its place each time.
TEST_F(StudioTabsSession, TheStatusBarFollowsAPageMoveAndItsUndo)
{
    MivoPagePane* pages = ShowFivePages(*person, *farm, *project);
    ASSERT_NE(pages, nullptr);
    MivoSpreadViewControl* strip = pages->GetStrip();
    mainjob::ClickWidget(strip, strip->GetItemRect(2, false).center());
    mainjob::Gestures::Settle();
    ASSERT_EQ(person->View()->GetCurrentSpreadIndex(), 2);
    const CPtr<CSpread> moved = project->GetSpread(2);
    EXPECT_EQ(PagePaneText(*app->GetMainFrame()), QStringLiteral("Page 3 of 5"));

    DockPaneButton* next = pages->GetButton(MivoPagePane::kMoveNextButton);
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->isEnabled());
    mainjob::ClickWidget(next);
    mainjob::Gestures::Settle();
    ASSERT_EQ(project->GetSpread(3), moved);
    EXPECT_EQ(person->View()->GetCurrentSpread(), moved);
    EXPECT_EQ(PagePaneText(*app->GetMainFrame()), QStringLiteral("Page 4 of 5"));

    person->PressKeyInView(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(project->GetSpread(2), moved);
    EXPECT_EQ(person->View()->GetCurrentSpread(), moved) << "the moved page went back and the view with it";
    EXPECT_EQ(PagePaneText(*app->GetMainFrame()), QStringLiteral("Page 3 of 5"));
    EXPECT_EQ(strip->GetCurSel(), 2);

    person->PressKeyInView(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(project->GetSpread(3), moved);
    EXPECT_EQ(PagePaneText(*app->GetMainFrame()), QStringLiteral("Page 4 of 5"));
}

// With the last project closed there is nothing to act on: the Pages tab's buttons and the Transform tab's
// fields are greyed until a project is open again, and so is the Text Tool's bar a person last used.
TEST_F(StudioTabsSession, WithNoProjectOpenThePagesAndTransformControlsAreGreyed)
{
    MivoPagePane* pages = ShowFivePages(*person, *farm, *project);
    ASSERT_NE(pages, nullptr);
    ASSERT_TRUE(person->ChooseMenu({"View", "Studio Tabs", "Transform"}));
    auto* transform = farm->GetPaneAs<TransformPane>(TransformPane::kPaneId);
    ASSERT_NE(transform, nullptr);
    ASSERT_TRUE(person->DrawRectangle(person->OnPage(0.2, 0.2), person->OnPage(0.4, 0.4)));
    mainjob::Gestures::Settle();
    ASSERT_TRUE(transform->GetField(TransformPane::kFieldX)->IsWindowEnabled());
    ASSERT_TRUE(pages->GetButton(MivoPagePane::kInsertPageButton)->isEnabled());
    // The Text Tool's bar, as a person last left it.
    ASSERT_TRUE(person->ClickToolbarButton(mainjob::kTextToolButton));
    person->ClickOnPage(person->OnPage(0.6, 0.6));
    CXTPToolBar* context = app->GetMainFrame()->GetContextToolBar();
    ASSERT_NE(context, nullptr);
    int enabledBefore = 0;
    for (int i = 0; i < context->GetControls()->GetCount(); ++i)
        if (const CXTPControl* control = context->GetControls()->GetAt(i); control && control->GetEnabled())
            ++enabledBefore;
    ASSERT_GT(enabledBefore, 0);

    {
        OCScopedResponder closing({IDNO});
        ASSERT_TRUE(person->ChooseMenu({"File", "Close"}));
    }
    ASSERT_TRUE(app->GetDocTemplate()->GetDocuments().empty());
    mainjob::Gestures::Settle();
    for (const UINT command : {MivoPagePane::kInsertPageButton, MivoPagePane::kCopyPageButton,
                               MivoPagePane::kDeletePageButton, MivoPagePane::kMoveNextButton})
        if (DockPaneButton* button = pages->GetButton(command))
            EXPECT_FALSE(button->isEnabled()) << command;
    for (const int field : {TransformPane::kFieldX, TransformPane::kFieldY, TransformPane::kFieldW,
                            TransformPane::kFieldH, TransformPane::kFieldShear})
        EXPECT_FALSE(transform->GetField(field)->IsWindowEnabled()) << field;
    EXPECT_FALSE(transform->GetAngleField()->IsWindowEnabled());
    for (int i = 0; i < context->GetControls()->GetCount(); ++i)
        if (const CXTPControl* control = context->GetControls()->GetAt(i); control && control->GetID() > 0)
            EXPECT_FALSE(control->GetEnabled()) << "the text bar's " << control->GetID();
    // The status bar's page buttons and view buttons have no project to act on either.
    CVantilStatusBar* status = app->GetMainFrame()->GetStatusBar();
    for (int i = 0; i < status->GetCount(); ++i)
        if (status->GetItemID(i) != 0)
            EXPECT_FALSE(status->IsPaneEnabled(i)) << "the status bar's " << status->GetItemID(i);
    const QWidget* textTool = person->ToolbarButton(mainjob::kTextToolButton);
    ASSERT_NE(textTool, nullptr);
    EXPECT_FALSE(textTool->isEnabled());

    // A new project with a rectangle selected: the select tool's bar with its page and place-and-size controls.
    ASSERT_TRUE(person->ChooseMenu({"File", "New"}));
    mainjob::Gestures::Settle();
    EXPECT_TRUE(pages->GetButton(MivoPagePane::kInsertPageButton)->isEnabled());
    ASSERT_TRUE(person->DrawRectangle(person->OnPage(0.2, 0.2), person->OnPage(0.4, 0.4)));
    ASSERT_TRUE(person->ChooseMenu({"Tools", "Tool Select", "Pointer"}));
    ASSERT_EQ(app->GetDocTemplate()->GetDocuments().front()->GetSelection()->GetCount(), 1);
    enabledBefore = 0;
    for (int i = 0; i < context->GetControls()->GetCount(); ++i)
        if (const CXTPControl* control = context->GetControls()->GetAt(i); control && control->GetEnabled())
            ++enabledBefore;
    ASSERT_GT(enabledBefore, 0);
    // The bar's labels ("Opacity:" and the like) are drawn as text, greyed only when the field they name is.
    int labels = 0;
    for (int i = 0; i + 1 < context->GetControls()->GetCount(); ++i)
        if (const CXTPControl* label = context->GetControls()->GetAt(i); label && label->GetType() == xtpControlLabel)
            if (const CXTPControl* field = context->GetControls()->GetAt(i + 1); field && field->GetEnabled()) {
                ++labels;
                EXPECT_TRUE(label->GetEnabled()) << "the label " << label->GetID();
            }
    EXPECT_GT(labels, 0);
    {
        OCScopedResponder closing({IDNO});
        ASSERT_TRUE(person->ChooseMenu({"File", "Close"}));
    }
    ASSERT_TRUE(app->GetDocTemplate()->GetDocuments().empty());
    mainjob::Gestures::Settle();
    for (int i = 0; i < context->GetControls()->GetCount(); ++i)
        if (const CXTPControl* control = context->GetControls()->GetAt(i); control && control->GetID() > 0)
            EXPECT_FALSE(control->GetEnabled()) << "the select tool's bar's " << control->GetID();
    for (const int field : {TransformPane::kFieldX, TransformPane::kFieldW})
        EXPECT_FALSE(transform->GetField(field)->IsWindowEnabled()) << field;
}

namespace {

// Whether the person sees the Pages tab (the Storyboard tab in a key-frame animation): shown, on an open side.
bool SeesPagesTab(ApplicationDockFarm& farm)
{
    mainjob::Gestures::Settle();
    const VNDockPane* pages = farm.FindPane(MivoPagePane::kPaneId);
    return pages && pages->IsVisible() && pages->GetShed() && !farm.IsMinimize(pages->GetShed()->GetField().GetId());
}

} // namespace

// The studio keeps one arrangement for key-frame animations and one for other projects: the Storyboard tab opened
// in a project just converted to an animation stays out of a new ordinary project and is back when the animation
// is opened again.
TEST_F(StudioTabsSession, TheStoryboardTabOpenedInAnAnimationStaysWithAnimations)
{
    ASSERT_FALSE(SeesPagesTab(*farm));
    ASSERT_TRUE(person->DrawRectangle(person->OnPage(0.1, 0.1), person->OnPage(0.3, 0.3)));
    {
        OCScopedResponder answers({IDNO});
        ASSERT_TRUE(person->ChooseMenu({"File", "Convert to Animation"}));
    }
    ASSERT_TRUE(project->IsKeyframeAnimation());
    // An arrangement kept for animations by an earlier session may show the tab already.
    if (!SeesPagesTab(*farm))
        ASSERT_TRUE(person->ChooseMenu({"View", "Studio Tabs", "Storyboard Tab"}));
    ASSERT_TRUE(SeesPagesTab(*farm));
    QTemporaryDir dir;
    const QString animation = dir.filePath(QStringLiteral("story.mivo"));
    ASSERT_TRUE(project->OnSaveDocument(animation));

    ASSERT_TRUE(person->ChooseMenu({"File", "New"}));
    ASSERT_EQ(app->GetDocTemplate()->GetDocuments().size(), 2U);
    EXPECT_FALSE(SeesPagesTab(*farm)) << "an ordinary project keeps its own arrangement";
    EXPECT_FALSE(person->MenuItemChecked({"View", "Studio Tabs", "Pages Tab"}));

    {
        OCScopedResponder closing({IDNO, IDNO});
        app->CloseAllDocuments(FALSE);
    }
    mainjob::Gestures::Settle();
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(animation)}, &answered);
    ASSERT_TRUE(person->ChooseMenu({"File", "Open..."}));
    ASSERT_EQ(answered, 1);
    ASSERT_EQ(app->GetDocTemplate()->GetDocuments().size(), 1U);
    ASSERT_TRUE(app->GetDocTemplate()->GetDocuments().front()->IsKeyframeAnimation());
    EXPECT_TRUE(SeesPagesTab(*farm)) << "the animation's arrangement has its Storyboard tab";
    EXPECT_TRUE(person->MenuItemChecked({"View", "Studio Tabs", "Storyboard Tab"}));

    ASSERT_TRUE(person->ChooseMenu({"File", "New"}));
    EXPECT_FALSE(SeesPagesTab(*farm));
}
