/*
 * Puts the top-level actions of a loaded CMenu on a QMainWindow's menu bar and holds that CMenu
 * for as long as the bar object lives. The Install overloads end in the one taking a loaded menu,
 * which fills the bar, connects the whole menu tree and then adds the recent entries. From then
 * on, an opening menu refreshes its recent entries if it holds the marker and then runs the update
 * pass, and a triggered action sends its id to the target.
 */
#include "platform/ui/MenuBar.h"

#include "platform/common/RecentFileList.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/uicore/CmdTarget.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

constexpr const char* kMenuBarRecentEntryProperty = "mivoraRecentEntry";

}  // namespace

OUIMenuBar::OUIMenuBar(QMainWindow& window, CCmdTarget& target, std::unique_ptr<CMenu> menu,
                       const CRecentFileList* recent)
    : QObject(&window), m_target(target), m_menu(std::move(menu)), m_recent(recent)
{
}

// Defined here because the header only forward-declares CMenu, and unique_ptr needs the full type
// to delete it.
OUIMenuBar::~OUIMenuBar() = default;

OUIMenuBar* OUIMenuBar::Install(QMainWindow& window, CCmdTarget& target, UINT resId, const CRecentFileList* recent)
{
    auto menu = std::make_unique<CMenu>();
    if (!menu->LoadMenu(resId))
        return nullptr;
    return Install(window, target, std::move(menu), recent);
}

OUIMenuBar* OUIMenuBar::Install(QMainWindow& window, CCmdTarget& target, std::unique_ptr<CMenu> menu,
                                const CRecentFileList* recent)
{
    if (!menu || !menu->GetQMenu())
        return nullptr;
    // Taken before menu is moved from below; the QMenu itself stays where it is.
    QMenu& root = *menu->GetQMenu();
    auto* bar = new OUIMenuBar(window, target, std::move(menu), recent);
    QMenuBar* menuBar = window.menuBar();
    menuBar->clear();
    for (QAction* action : root.actions())
        menuBar->addAction(action);
    // Must come before UpdateRecentFiles, which connects its own entries. The other way round they
    // would be connected twice, and one choice would send its command twice.
    bar->watchMenu(root);
    bar->UpdateRecentFiles();
    return bar;
}

OUIMenuBar* OUIMenuBar::Install(CWnd& window, UINT resId, const CRecentFileList* recent)
{
    auto* mainWindow = qobject_cast<QMainWindow*>(window.GetWidget());
    if (!OC_VERIFY(mainWindow))
        return nullptr;
    OUIMenuBar* bar = Install(*mainWindow, window, resId, recent);
    if (const CWinApp* app = AfxGetApp(); bar && app && app->m_pRecentFileMenu)
        bar->SetRecentFileMenu(app->m_pRecentFileMenu);
    return bar;
}

void OUIMenuBar::SetRecentFileMenu(const IRecentFileMenu* menu)
{
    m_recentMenu = menu;
    UpdateRecentFiles();
}

void OUIMenuBar::watchMenu(QMenu& menu)
{
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu] {
        // The recent entries first, so that the pass sees the present ones.
        if (QAction* marker = m_menu->FindRecentFilesMarker(); marker && menu.actions().contains(marker))
            UpdateRecentFiles();
        UpdateMenu(menu);
    });
    for (QAction* action : menu.actions()) {
        // Separators and the recent-files marker carry id 0 and get no connection.
        if (QMenu* sub = action->menu())
            watchMenu(*sub);
        else if (CMenu::CommandIdOf(action) != 0)
            routeCommand(*action);
    }
}

void OUIMenuBar::routeCommand(QAction& action)
{
    // The id is read when the action fires, not when it is connected, so a later SetCommandId
    // takes effect.
    connect(&action, &QAction::triggered, this, [this, &action] {
        m_target.OnCmdMsg(CMenu::CommandIdOf(&action), CN_COMMAND, nullptr, nullptr);
    });
}

void OUIMenuBar::UpdateMenu(QMenu& menu) const
{
    CMenu::UpdateCommands(menu, m_target);
}

void OUIMenuBar::UpdateRecentFiles()
{
    QAction* marker = m_menu->FindRecentFilesMarker();
    if (!marker)
        return;
    QMenu* menu = CMenu::MenuOf(*marker);
    if (!OC_VERIFY(menu))
        return;
    // actions() returns a copy of the list, so deleting does not disturb the loop. Only entries
    // tagged by an earlier call go; the resource's own commands stay.
    for (QAction* action : menu->actions())
        if (action->property(kMenuBarRecentEntryProperty).toBool())
            delete action;
    // Checked after the old entries are gone, so with neither source the place is left empty.
    if (!m_recent && !m_recentMenu)
        return;
    const std::vector<CRecentFileList::MenuEntry> entries =
        m_recentMenu ? m_recentMenu->GetRecentMenuEntries() : m_recent->GetMenuEntries();
    for (const CRecentFileList::MenuEntry& entry : entries) {
        auto* action = new QAction(entry.text, menu);
        action->setProperty(kMenuBarRecentEntryProperty, true);
        CMenu::SetCommandId(*action, entry.commandId);
        // Inserting each one just before the marker keeps the order: A, then B gives A, B, marker.
        menu->insertAction(marker, action);
        routeCommand(*action);
    }
}
