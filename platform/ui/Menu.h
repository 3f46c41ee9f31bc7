#pragma once
// CMenu: a menu of commands over a QMenu. Each command item is a QAction carrying its command id; a sub-menu is a
// QMenu of its own. Menu resource N is the text file resources/menus/N.menu, built into the program as
// ":/mivora/menus/N.menu"; its lines, fields separated by tabs ('#' starts a comment line):
//   menu<TAB>title      a sub-menu, up to its matching "end"
//   item<TAB>id<TAB>text  a command (id 1..65535)
//   separator
//   recent              where the recently used files go (at most one in a resource)
//   end
#include "platform/win/WinMessages.h"
#include "platform/win/WinTypes.h"

#include <QMenu>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>

class QAction;

// AppendMenu, CheckMenuItem and EnableMenuItem flags.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_BYPOSITION = 0x0400;
// TrackPopupMenu flags.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;

class CCmdTarget;
class CCmdUI;
class CWnd;

class CMenu {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Create: an empty menu that this object owns. FALSE when it already has one.
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // Fills a fresh menu from menu resource resId; FALSE (and no menu) when it is missing or malformed.
    BOOL LoadMenu(UINT resId);
    // The same from the text of a resource; FALSE (and no menu) when it is malformed.
    BOOL LoadMenuText(const QString& text);
    // Frees the menu and its sub-menus; FALSE when there was none.
    BOOL DestroyMenu();
    // Takes over menu (which must have no parent); FALSE when this object already has one.
    BOOL Attach(QMenu* menu);

    // Inspect
    QMenu* GetQMenu() const { return m_menu; }
    int GetMenuItemCount() const;
    // The command id at pos: 0 for a separator, UINT(-1) for a sub-menu or an item out of range.
    UINT GetMenuItemID(int pos) const;
    // The sub-menu at pos, or null; it belongs to this menu.
    CMenu* GetSubMenu(int pos) const;
    // The text of the item with command id (MF_BYCOMMAND) or at position (MF_BYPOSITION); "" when none.
    QString GetMenuString(UINT idOrPos, UINT flags) const;

    // Edit: AppendMenu adds a command (MF_STRING, id), a separator (MF_SEPARATOR) or a sub-menu (MF_POPUP; id is
    // the CMenu*, whose menu this one then owns). MF_GRAYED and MF_CHECKED set the new item's state.
    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const QString& text = QString());
    // Removes the item with command id (MF_BYCOMMAND) or at position (MF_BYPOSITION); a sub-menu goes with it.
    BOOL DeleteMenu(UINT idOrPos, UINT flags);
    // Takes the sub-menu at pos out of this menu, for the caller to own; null when pos holds none.
    QMenu* DetachSubMenu(int pos);
    // The previous state (MF_CHECKED or MF_UNCHECKED), or UINT(-1) when there is no such item.
    UINT CheckMenuItem(UINT id, UINT check);
    // The previous state (MF_ENABLED or MF_GRAYED), or UINT(-1) when there is no such item.
    UINT EnableMenuItem(UINT id, UINT enable);

    // Update pass: each command of menu (not of its sub-menus) is enabled, checked or retitled by target's update
    // handler of its id; a command that no target on the route handles is disabled. Each shows the key that runs
    // it in the current shortcut context after a tab.
    static void UpdateCommands(QMenu& menu, CCmdTarget& target);
    // The menu item an update pass of UpdateCommands is about, or null for a pass about anything else.
    static QAction* ActionOf(CCmdUI* ui);
    // The menu that holds the item, or null.
    static QMenu* MenuOf(const QAction& action);
    // The first item of menu or its sub-menus with the command id, or null.
    static QAction* FindCommand(const QMenu& menu, UINT id);
    // Shows the menu at screen point x, y after an update pass through owner and waits for a choice. With
    // TPM_RETURNCMD: the chosen command id, 0 for none. Else the choice goes to owner as WM_COMMAND, and the
    // result says whether there was one.
    UINT TrackPopupMenu(UINT flags, int x, int y, CWnd* owner);

    // The command id an action carries; 0 for one that carries none.
    static UINT CommandIdOf(const QAction* action);
    static void SetCommandId(QAction& action, UINT id);
    // The placeholder action marking where the recent files go, or null (searched through the sub-menus).
    QAction* FindRecentFilesMarker() const;
    static bool IsRecentFilesMarker(const QAction* action);

    // The resource path of menu resId.
    static QString ResourcePath(UINT resId);

private:
    explicit CMenu(QMenu* borrowed);
    QAction* findCommand(UINT id) const;

    QPointer<QMenu> m_menu;
    bool m_owned = false;
    // Wrappers handed out by GetSubMenu, one per sub-menu.
    mutable std::map<const QMenu*, std::unique_ptr<CMenu>> m_subMenus;
};
