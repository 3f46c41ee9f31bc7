/*
 * Keeps each command id as a property on its QAction, so lookups, update passes and choices all
 * read it from the action itself. Resource text goes from LoadMenu through LoadMenuText to a
 * parser that builds straight into a new menu, which is destroyed again if a line fails. Positions
 * and counts leave out the hidden recent-files marker. UpdateCommands wraps one action at a time
 * in a temporary CCmdUI for the target to set, and TrackPopupMenu runs that pass over the whole
 * tree before showing it.
 */
#include "platform/ui/Menu.h"

#include "platform/common/OCLanguage.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/OrvexACC.h"
#include "platform/ui/Wnd.h"
#include "platform/uicore/CmdTarget.h"
#include "platform/uicore/CmdUI.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <functional>
#include <vector>

namespace {

constexpr const char* kMenuCommandProperty = "mivoraCommandId";
constexpr const char* kMenuRecentProperty = "mivoraRecentFiles";

// An update pass's item on a menu: what the handler asks goes straight to the item's action.
class MenuItemCmdUI : public CCmdUI {
public:
    // Keeps a reference, so it must not outlive the action; UpdateCommands makes one on the stack
    // for each command.
    explicit MenuItemCmdUI(QAction& action) : m_action(action) {}

    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        m_action.setEnabled(on != FALSE);
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        // An action that is not checkable does not report itself as checked, so it is made
        // checkable first. SetCheck(0) leaves it checkable too, only unchecked.
        m_action.setCheckable(true);
        m_action.setChecked(check != 0);
    }
    void SetText(const QString& text) override
    {
        CCmdUI::SetText(text);
        m_action.setText(text);
    }
    void SetVisible(bool visible) override
    {
        CCmdUI::SetVisible(visible);
        m_action.setVisible(visible);
    }

    QAction& Action() const { return m_action; }

private:
    QAction& m_action;
};

// Shows the key that runs the command beside its text (after a tab, as menus show keys), as the shortcut
// library has it now: a key the current context gives another command is not shown for this one. The key is shown
// only: the library runs it, so the action gets no shortcut of its own.
void ShowMenuCommandKey(QAction& action, UINT id)
{
    const std::vector<OrvexACC::KeyStroke> keys = OrvexACC::GetActiveKeys(int(id));
    // Cuts off the key an earlier pass added: "Open<tab>Ctrl+O" goes back to "Open" before the
    // present key is put on, so keys never pile up.
    const QString text = action.text().section(QLatin1Char('\t'), 0, 0);
    // When several keys run the command, the first one is shown.
    const QString key = keys.empty() ? QString() : OrvexACC::ToKeySequence(keys.front()).toString(QKeySequence::NativeText);
    action.setText(key.isEmpty() ? text : text + QLatin1Char('\t') + key);
}

QAction* NewMenuCommand(QMenu& menu, UINT id, const QString& text)
{
    QAction* action = menu.addAction(text);
    CMenu::SetCommandId(*action, id);
    return action;
}

// Parses one resource into root; false at the first malformed line.
bool ParseMenuResource(const QString& text, QMenu& root)
{
    // The menus still open, the innermost last. "menu" pushes and "end" pops, but "end" is refused
    // at the root, so the stack is never empty and back() stays valid.
    std::vector<QMenu*> open{&root};
    bool sawRecent = false;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.endsWith(QLatin1Char('\r')) ? rawLine.chopped(1) : rawLine;
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // Trimming also drops a tab at the end, so an item line with an id but no text has two
        // fields instead of three and is refused.
        const QStringList fields = line.trimmed().split(QLatin1Char('\t'));
        const QString& kind = fields.front();
        QMenu& current = *open.back();
        if (kind == QLatin1String("menu") && fields.size() == 2 && !fields[1].isEmpty()) {
            QMenu* sub = current.addMenu(OCLanguage::UiText(fields[1]));
            open.push_back(sub);
        } else if (kind == QLatin1String("item") && fields.size() == 3 && !fields[2].isEmpty()) {
            bool ok = false;
            const uint id = fields[1].toUInt(&ok);
            // 0 is what an action without a command reads as, so no item may use it. 65535 passes,
            // 65536 fails.
            if (!ok || id == 0 || id > 0xFFFF)
                return false;
            NewMenuCommand(current, id, OCLanguage::UiText(fields[2]));
        } else if (kind == QLatin1String("separator") && fields.size() == 1) {
            current.addSeparator();
        } else if (kind == QLatin1String("recent") && fields.size() == 1 && !sawRecent) {
            sawRecent = true;
            QAction* marker = current.addSeparator();
            // The marker is a separator that stays hidden; it only holds the place in front of
            // which the recent entries are inserted.
            marker->setVisible(false);
            marker->setProperty(kMenuRecentProperty, true);
        } else if (kind == QLatin1String("end") && fields.size() == 1 && open.size() > 1) {
            open.pop_back();
        } else {
            return false;
        }
    }
    // A "menu" without its "end" leaves more than the root on the stack and makes the whole
    // resource malformed.
    return open.size() == 1;
}

// Searches depth first in menu order: an item is tested before the contents of its own sub-menu,
// and the first match wins.
QAction* FindMenuAction(const QMenu& menu, const std::function<bool(const QAction*)>& match)
{
    for (QAction* action : menu.actions()) {
        if (match(action))
            return action;
        if (QMenu* sub = action->menu())
            if (QAction* found = FindMenuAction(*sub, match))
                return found;
    }
    return nullptr;
}

}  // namespace

CMenu::CMenu() = default;

// m_owned stays false, so destroying such a wrapper leaves the QMenu alone.
CMenu::CMenu(QMenu* borrowed) : m_menu(borrowed) {}

CMenu::~CMenu()
{
    DestroyMenu();
}

BOOL CMenu::CreateMenu()
{
    if (m_menu)
        return FALSE;
    m_menu = new QMenu;
    m_owned = true;
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    return CreateMenu();
}

QString CMenu::ResourcePath(UINT resId)
{
    // LoadMenu(128) reads ":/mivora/menus/128.menu".
    return QStringLiteral(":/mivora/menus/%1.menu").arg(resId);
}

BOOL CMenu::LoadMenu(UINT resId)
{
    QFile file(ResourcePath(resId));
    if (!file.open(QIODevice::ReadOnly))
        return FALSE;
    return LoadMenuText(QString::fromUtf8(file.readAll()));
}

BOOL CMenu::LoadMenuText(const QString& text)
{
    if (m_menu || !CreateMenu())
        return FALSE;
    if (!ParseMenuResource(text, *m_menu)) {
        // The parser may have added items before the bad line. Destroying the menu drops them and
        // leaves this object empty, ready for another load.
        DestroyMenu();
        return FALSE;
    }
    return TRUE;
}

BOOL CMenu::DestroyMenu()
{
    // Wrappers handed out by GetSubMenu end here; callers must not keep them past this call.
    m_subMenus.clear();
    if (!m_menu)
        return FALSE;
    // A borrowed menu, or one handed to another CMenu by AppendMenu, is only let go. If Qt has
    // already deleted the menu, m_menu reads null and the call has returned above.
    if (m_owned)
        delete m_menu.data();
    m_menu = nullptr;
    m_owned = false;
    return TRUE;
}

BOOL CMenu::Attach(QMenu* menu)
{
    // A parent would be a second owner. What DetachSubMenu returns has no parent and so can be
    // attached.
    if (m_menu || !OC_VERIFY(menu && !menu->parent()))
        return FALSE;
    m_menu = menu;
    m_owned = true;
    return TRUE;
}

int CMenu::GetMenuItemCount() const
{
    if (!m_menu)
        return -1;
    int count = 0;
    for (const QAction* action : m_menu->actions())
        count += IsRecentFilesMarker(action) ? 0 : 1;
    return count;
}

namespace {

// The item at pos, counting past the recent-files marker, which is no item of its own.
QAction* MenuItemAtPosition(const QMenu* menu, int pos)
{
    if (!menu || pos < 0)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (CMenu::IsRecentFilesMarker(action))
            continue;
        // pos counts down on real items only: in A, marker, B, position 1 is B.
        if (pos-- == 0)
            return action;
    }
    return nullptr;
}

}  // namespace

UINT CMenu::GetMenuItemID(int pos) const
{
    const QAction* action = MenuItemAtPosition(m_menu, pos);
    if (!action || action->menu())
        return UINT(-1);
    if (action->isSeparator())
        return 0;
    return CommandIdOf(action);
}

CMenu* CMenu::GetSubMenu(int pos) const
{
    const QAction* action = MenuItemAtPosition(m_menu, pos);
    QMenu* sub = action ? action->menu() : nullptr;
    if (!sub)
        return nullptr;
    // Keyed by the QMenu, so asking again gives the same wrapper, and it stays right when
    // positions shift. It lasts until the sub-menu is deleted or detached, or this menu is
    // destroyed.
    auto& wrapper = m_subMenus[sub];
    if (!wrapper)
        wrapper.reset(new CMenu(sub));
    return wrapper.get();
}

QString CMenu::GetMenuString(UINT idOrPos, UINT flags) const
{
    const QAction* action = (flags & MF_BYPOSITION) ? MenuItemAtPosition(m_menu, int(idOrPos)) : findCommand(idOrPos);
    return action ? action->text() : QString();
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const QString& text)
{
    if (!m_menu)
        return FALSE;
    QAction* action = nullptr;
    if (flags & MF_SEPARATOR) {
        action = m_menu->addSeparator();
    } else if (flags & MF_POPUP) {
        auto* sub = reinterpret_cast<CMenu*>(id);
        if (!OC_VERIFY(sub && sub->m_menu && sub != this))
            return FALSE;
        // The sub-menu's menu now lives as long as this one.
        sub->m_menu->setParent(m_menu, sub->m_menu->windowFlags());
        sub->m_menu->setTitle(text);
        // sub still points at its menu and can go on editing it, but its destructor no longer
        // deletes it.
        sub->m_owned = false;
        action = m_menu->addMenu(sub->m_menu);
    } else {
        action = NewMenuCommand(*m_menu, UINT(id), text);
    }
    action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
    if (flags & MF_CHECKED) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT idOrPos, UINT flags)
{
    // By command id only commands are found; a sub-menu can be removed by position alone.
    QAction* action = (flags & MF_BYPOSITION) ? MenuItemAtPosition(m_menu, int(idOrPos)) : findCommand(idOrPos);
    if (!action)
        return FALSE;
    if (QMenu* sub = action->menu()) {
        // The wrapper goes before the QMenu it borrows, so no entry stays behind under a dead key.
        m_subMenus.erase(sub);
        if (sub->parent() == m_menu)
            delete sub;   // its menu action goes with it
        else
            m_menu->removeAction(action);
        return TRUE;
    }
    delete action;
    return TRUE;
}

QMenu* CMenu::DetachSubMenu(int pos)
{
    QAction* action = MenuItemAtPosition(m_menu, pos);
    QMenu* sub = action ? action->menu() : nullptr;
    if (!sub)
        return nullptr;
    m_subMenus.erase(sub);
    m_menu->removeAction(action);
    // setParent without flags would clear the window type; passing them again keeps the menu a
    // popup.
    sub->setParent(nullptr, sub->windowFlags());
    return sub;
}

UINT CMenu::CheckMenuItem(UINT id, UINT check)
{
    QAction* action = findCommand(id);
    if (!action)
        return UINT(-1);
    // Read before the change below, since the caller gets the old state.
    const UINT previous = action->isChecked() ? MF_CHECKED : MF_UNCHECKED;
    action->setCheckable(true);
    action->setChecked(check & MF_CHECKED);
    return previous;
}

UINT CMenu::EnableMenuItem(UINT id, UINT enable)
{
    QAction* action = findCommand(id);
    if (!action)
        return UINT(-1);
    // MF_ENABLED is 0, so a result of 0 means the item was enabled, while a missing item gives
    // UINT(-1).
    const UINT previous = action->isEnabled() ? MF_ENABLED : MF_GRAYED;
    action->setEnabled(!(enable & (MF_GRAYED | MF_DISABLED)));
    return previous;
}

UINT CMenu::CommandIdOf(const QAction* action)
{
    // An action without the property gives an invalid QVariant, which converts to 0.
    return action ? action->property(kMenuCommandProperty).toUInt() : 0;
}

void CMenu::SetCommandId(QAction& action, UINT id)
{
    action.setProperty(kMenuCommandProperty, QVariant::fromValue(id));
}

bool CMenu::IsRecentFilesMarker(const QAction* action)
{
    return action && action->property(kMenuRecentProperty).toBool();
}

QAction* CMenu::FindRecentFilesMarker() const
{
    return m_menu ? FindMenuAction(*m_menu, [](const QAction* a) { return IsRecentFilesMarker(a); }) : nullptr;
}

QAction* CMenu::findCommand(UINT id) const
{
    // Separators read as id 0, so a search for 0 would match the first of them instead of finding
    // nothing.
    if (!m_menu || id == 0)
        return nullptr;
    return FindMenuAction(*m_menu, [id](const QAction* a) { return !a->menu() && CommandIdOf(a) == id; });
}

void CMenu::UpdateCommands(QMenu& menu, CCmdTarget& target)
{
    for (QAction* action : menu.actions()) {
        if (action->menu() || action->isSeparator())
            continue;
        MenuItemCmdUI state(*action);
        state.m_nID = CommandIdOf(action);
        state.DoUpdate(&target, TRUE);
        // Comes after the handler, because SetText replaces the whole text and would wipe out the
        // key.
        ShowMenuCommandKey(*action, state.m_nID);
    }
}

QAction* CMenu::ActionOf(CCmdUI* ui)
{
    // The cast fails for a CCmdUI of another kind and for null, and both give null.
    auto* item = dynamic_cast<MenuItemCmdUI*>(ui);
    return item ? &item->Action() : nullptr;
}

QMenu* CMenu::MenuOf(const QAction& action)
{
    // An action can sit in several widgets at once, such as a menu and a menu bar; the cast passes
    // over those that are not a QMenu.
    for (QObject* owner : action.associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner))
            return menu;
    }
    return nullptr;
}

QAction* CMenu::FindCommand(const QMenu& menu, UINT id)
{
    for (QAction* action : menu.actions()) {
        if (const QMenu* sub = action->menu()) {
            if (QAction* found = FindCommand(*sub, id))
                return found;
        } else if (CommandIdOf(action) == id) {
            return action;
        }
    }
    return nullptr;
}

UINT CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner)
{
    if (!m_menu || !OC_VERIFY(owner))
        return 0;
    // The owner's update handlers run over the menu before it shows, as for a menu of the menu bar.
    UpdateCommands(*m_menu, *owner);
    // UpdateCommands skips sub-menus, so they get their own pass here; findChildren goes down
    // through nested ones as well.
    for (QAction* action : m_menu->findChildren<QAction*>())
        if (QMenu* sub = action->menu())
            UpdateCommands(*sub, *owner);
    // Blocks until the menu closes; null means it was dismissed without a choice.
    const QAction* chosen = m_menu->exec(QPoint(x, y));
    const UINT id = chosen && !chosen->menu() ? CommandIdOf(chosen) : 0;
    if (flags & TPM_RETURNCMD)
        return id;
    if (id != 0)
        owner->SendMessage(WM_COMMAND, WPARAM(id), 0);
    // Without TPM_RETURNCMD the result is only yes or no: choosing command 500 returns 1.
    return id != 0 ? TRUE : FALSE;
}
