// Every menu item and tool-bar button a person can click in the real main window acts: after the update pass a
// person's opening of the menu runs, an item that shows enabled has a handler somewhere on the command route.
// An update handler that enables a command nothing runs is a dead end a person clicks into.
#include "MainJobGestures.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OUIMenuMgr.h"
#include "platform/ui/XTPCommandBars.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <set>

namespace {

struct CrawlJob {
    CrawlJob() : person(Start(app)) { app.CloseAllDocuments(FALSE); }
    ~CrawlJob()
    {
        OCScopedResponder leaving({IDNO, IDNO, IDNO});
        app.ExitInstance();
    }
    static CMainFrame& Start(MivoApplication& app)
    {
        EXPECT_TRUE(app.InitInstance());
        return *app.GetMainFrame();
    }
    CrawlJob(const CrawlJob&) = delete;
    CrawlJob& operator=(const CrawlJob&) = delete;

    bool Handled(UINT id) const
    {
        AFX_CMDHANDLERINFO info;
        return app.GetMainFrame()->OnCmdMsg(id, CN_COMMAND, nullptr, &info) != FALSE;
    }

    // The menu brought up to date as its opening does (update: the pass a menu runs as it opens), then its enabled
    // items without a handler, named by their path; its sub-menus the same.
    void CrawlMenu(QMenu& menu, const QString& path, const std::function<void(QMenu&)>& update,
                   std::set<QString>& deadEnds) const
    {
        update(menu);
        for (QAction* action : menu.actions()) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QString name = path + QStringLiteral(" > ") + action->text().section(QLatin1Char('\t'), 0, 0);
            if (QMenu* sub = action->menu()) {
                CrawlMenu(*sub, name, update, deadEnds);
                continue;
            }
            const UINT id = CMenu::CommandIdOf(action);
            enabledSeen += action->isEnabled() && id != 0 ? 1 : 0;
            if (action->isEnabled() && id != 0 && !Handled(id))
                deadEnds.insert(name + QStringLiteral(" (%1)").arg(id));
        }
    }

    std::set<QString> MenuDeadEnds() const
    {
        std::set<QString> deadEnds;
        QMenuBar* bar = person.Window()->menuBar();
        for (QAction* title : bar->actions())
            if (title->isVisible() && title->menu())
                CrawlMenu(*title->menu(), title->text(), [](QMenu& menu) { Q_EMIT menu.aboutToShow(); }, deadEnds);
        return deadEnds;
    }

    // The context menu the view shows over the selection (name), updated through the main window, which owns it.
    std::set<QString> PopupDeadEnds(const QString& name) const
    {
        std::set<QString> deadEnds;
        OUIPopupMenu* popup = OUIMenuMgr::Instance()->GetDefaultMenuWithGarbageCollect(name);
        if (!popup || !popup->GetQMenu())
            return {name + QStringLiteral(" is missing")};
        CCmdTarget& owner = *app.GetMainFrame();
        CrawlMenu(*popup->GetQMenu(), name, [&owner](QMenu& menu) { CMenu::UpdateCommands(menu, owner); }, deadEnds);
        return deadEnds;
    }

    // The buttons of the shown tool bars after the bars' update pass.
    std::set<QString> BarDeadEnds() const
    {
        std::set<QString> deadEnds;
        CXTPCommandBars* bars = app.GetMainFrame()->GetCommandBars();
        bars->UpdateCommandBars(app.GetMainFrame());
        for (int b = 0; b < bars->GetCount(); ++b) {
            CXTPToolBar* toolBar = bars->GetAt(b);
            if (!toolBar || !toolBar->IsVisible())
                continue;
            CXTPControls* controls = toolBar->GetControls();
            for (int c = 0; c < controls->GetCount(); ++c) {
                const CXTPControl* control = controls->GetAt(c);
                const XTPControlType type = control->GetType();
                if (type != xtpControlButton && type != xtpControlCheckBox)
                    continue;
                const int id = control->GetExecuteID() != 0 ? control->GetExecuteID() : control->GetID();
                if (control->IsVisible() && control->GetEnabled() && id > 0 && !Handled(UINT(id)))
                    deadEnds.insert(control->GetCaption() + QStringLiteral(" (%1)").arg(id));
            }
        }
        return deadEnds;
    }

    MivoApplication app;
    mainjob::Gestures person;
    // Enabled menu items the crawl looked at, so that a crawl that reached no menu cannot pass.
    mutable int enabledSeen = 0;
};

QString Listed(const std::set<QString>& names)
{
    QStringList list(names.begin(), names.end());
    return list.join(QStringLiteral("\n"));
}

} // namespace

TEST(MainJob, EveryEnabledMenuItemAndBarButtonActsWithAndWithoutAProject)
{
    CrawlJob job;
    job.person.Window()->resize(1200, 900);
    job.person.Window()->show();
    mainjob::Gestures::Settle();
    // The probe itself: an id no command has is found without a handler.
    EXPECT_FALSE(job.Handled(64999));
    EXPECT_TRUE(job.MenuDeadEnds().empty()) << "with no project:\n" << Listed(job.MenuDeadEnds()).toStdString();
    EXPECT_TRUE(job.BarDeadEnds().empty()) << "with no project:\n" << Listed(job.BarDeadEnds()).toStdString();

    ASSERT_TRUE(job.person.ShowAndChooseFileNew());
    ASSERT_EQ(job.app.GetDocTemplate()->GetDocuments().size(), 1u);
    ASSERT_TRUE(job.person.DrawRectangle(job.person.OnPage(0.2, 0.3), job.person.OnPage(0.6, 0.5)));
    job.enabledSeen = 0;
    EXPECT_TRUE(job.MenuDeadEnds().empty()) << "with a shape selected:\n" << Listed(job.MenuDeadEnds()).toStdString();
    EXPECT_TRUE(job.BarDeadEnds().empty()) << "with a shape selected:\n" << Listed(job.BarDeadEnds()).toStdString();
    const QString shapeMenu = QStringLiteral("PopupMenu_Object");
    EXPECT_TRUE(job.PopupDeadEnds(shapeMenu).empty()) << Listed(job.PopupDeadEnds(shapeMenu)).toStdString();
    EXPECT_GT(job.enabledSeen, 100);

    CSelection* selection = job.app.GetDocTemplate()->GetDocuments().front()->GetSelection();
    selection->RemoveAll();
    selection->MarkChanged();
    mainjob::Gestures::Settle();
    const QString pageMenu = QStringLiteral("PopupMenu_Page");
    EXPECT_TRUE(job.PopupDeadEnds(pageMenu).empty()) << Listed(job.PopupDeadEnds(pageMenu)).toStdString();
}
