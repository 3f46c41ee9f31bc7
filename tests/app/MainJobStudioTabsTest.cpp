// The studio tabs shown from View > Studio Tabs in the real main window: the asset tabs together leave the window
// its height and its status bar, and the Pages tab shows its strip of thumbnails.
#include "MainJobGestures.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "app/VantilStatusBar.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/MivoPagePane.h"
#include "panes/MivoSpreadViewControl.h"
#include "panes/VNDockPane.h"
#include "platform/common/OCScriptedResponder.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QDockWidget>
#include <QScreen>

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
