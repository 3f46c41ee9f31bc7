#pragma once
// OUIMenuBar: a main window's menu bar built from a menu resource. Before a menu opens, an update pass asks the
// command target's update handlers for each of its commands (a command no target on the route handles shows
// disabled); choosing a command sends its id to the target through OnCmdMsg. The entries of a recent-file list
// take the place the resource marks with "recent", and follow the list each time their menu opens; a recent-file
// menu set on the bar chooses which of them show there.
#include "platform/common/RecentFileList.h"
#include "platform/win/WinTypes.h"

#include <QObject>

#include <memory>
#include <vector>

class CCmdTarget;
class CMenu;
class CWnd;
class QAction;
class QMainWindow;
class QMenu;

// What stands in the place of the recent files: the entries to show there each time the menu opens.
class IRecentFileMenu {
public:
    virtual ~IRecentFileMenu() = default;
    virtual std::vector<CRecentFileList::MenuEntry> GetRecentMenuEntries() const = 0;
};

class OUIMenuBar : public QObject {
public:
    // Replaces window's menu bar by menu resource resId, commands going to target. The result belongs to the
    // window; null (the window untouched) when the resource is missing or malformed. target and recent must
    // outlive the window's menus.
    static OUIMenuBar* Install(QMainWindow& window, CCmdTarget& target, UINT resId,
                               const CRecentFileList* recent = nullptr);
    // The same with a menu already loaded (null or empty: null, the window untouched).
    static OUIMenuBar* Install(QMainWindow& window, CCmdTarget& target, std::unique_ptr<CMenu> menu,
                               const CRecentFileList* recent = nullptr);
    // The same for a window of ours whose widget is a QMainWindow; the window is the command target, and the
    // application's recent-file menu (when it has one) chooses the recent entries.
    static OUIMenuBar* Install(CWnd& window, UINT resId, const CRecentFileList* recent = nullptr);

    ~OUIMenuBar() override;

    // The loaded menu: its sub-menus are the menu bar's menus.
    CMenu& GetMenu() const { return *m_menu; }
    // Runs the update pass over the commands of menu (not its sub-menus).
    void UpdateMenu(QMenu& menu) const;
    // Replaces the recent-file entries by the list's present ones, or those menu gives.
    void UpdateRecentFiles();
    // menu (not owned; null: the list's entries) gives the recent entries from now on; it must outlive the bar.
    void SetRecentFileMenu(const IRecentFileMenu* menu);

private:
    OUIMenuBar(QMainWindow& window, CCmdTarget& target, std::unique_ptr<CMenu> menu, const CRecentFileList* recent);
    void watchMenu(QMenu& menu);
    void routeCommand(QAction& action);

    CCmdTarget& m_target;
    std::unique_ptr<CMenu> m_menu;
    const CRecentFileList* m_recent = nullptr;
    const IRecentFileMenu* m_recentMenu = nullptr;
};
