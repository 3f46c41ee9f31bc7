// The project tab row's menu in the real main window: a right click on a tab makes its project the active one,
// and Close All But This closes every other project.
#include "MainJobGestures.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/VantilDoc.h"
#include "platform/ui/Menu.h"
#include "support/ContextMenuChoice.h"

#include <QContextMenuEvent>
#include <QTabBar>

#include <gtest/gtest.h>

namespace {

constexpr UINT kCloseAllButThis = 3009;

// The tab row of the projects (the studio's docks have tab bars of the main window itself).
QTabBar* ProjectTabs(CMainFrame& frame)
{
    for (QTabBar* bar : frame.GetWidget()->findChildren<QTabBar*>()) {
        if (bar->parentWidget() != frame.GetWidget() && bar->count() > 0 && bar->tabData(0).isValid())
            return bar;
    }
    return nullptr;
}

std::vector<CVantilDoc*> Projects(MivoApplication& app) { return app.GetDocTemplate()->GetDocuments(); }

} // namespace

TEST(MainJob, CloseAllButThisFromTheTabRowKeepsOnlyTheProjectRightClicked)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(person.ChooseMenu({QStringLiteral("File"), QStringLiteral("New")}));
    ASSERT_EQ(Projects(app).size(), 3u);
    const CVantilDoc* first = Projects(app).front();

    QTabBar* tabs = ProjectTabs(*app.GetMainFrame());
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    int firstTab = -1;
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == first->GetTitle())
            firstTab = i;
    }
    ASSERT_GE(firstTab, 0);
    ASSERT_NE(tabs->currentIndex(), firstTab) << "the newest project is the active one";

    const QPoint at = tabs->tabRect(firstTab).center();
    contextmenu_test::ChooseInNextPopup(kCloseAllButThis);
    // As on X: the press picks the tab and raises the context-menu request.
    contextmenu_test::RightPress(*tabs, QPointF(at));
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, tabs->mapToGlobal(at));
    QApplication::sendEvent(tabs, &request);
    person.Settle();

    const std::vector<CVantilDoc*> left = Projects(app);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front(), first);
    EXPECT_EQ(tabs->count(), 1);
}
