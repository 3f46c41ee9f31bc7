/*
 * Loads a registered sub-menu anew for each request, keeps the copy in m_copies and drops it in
 * OnIdle when its menu is gone or not visible. A returned pointer is therefore borrowed: the
 * caller has to show the menu before the next idle call and must not keep the pointer beyond its
 * closing.
 */
#include "platform/ui/OUIMenuMgr.h"

#include <QAction>
#include <QCoreApplication>
#include <QFont>
#include <QMenu>

#include <algorithm>

OUIMenuMgr* OUIMenuMgr::Instance()
{
    static OUIMenuMgr manager;
    return &manager;
}

OUIMenuMgr::~OUIMenuMgr()
{
    // At process exit the application may be gone before the manager, and menus cannot be freed without it.
    if (!QCoreApplication::instance())
        for (auto& copy : m_copies)
            (void)copy.release();
}

void OUIMenuMgr::RegisterDefaultMenu(const QString& name, UINT resId, int subIndex)
{
    m_registered[name] = Registration{resId, subIndex};
}

OUIPopupMenu* OUIMenuMgr::GetDefaultMenuWithGarbageCollect(const QString& name)
{
    const auto found = m_registered.find(name);
    if (found == m_registered.end())
        return nullptr;
    CMenu whole;
    if (!whole.LoadMenu(found->second.resId))
        return nullptr;
    // The sub-menu is detached because whole goes out of scope on return, while the copy has to
    // live on.
    QMenu* sub = whole.DetachSubMenu(found->second.subIndex);
    if (!sub)
        return nullptr;
    auto copy = std::make_unique<OUIPopupMenu>();
    copy->Attach(sub);
    m_copies.push_back(std::move(copy));
    return m_copies.back().get();
}

OUIPopupMenu* OUIMenuMgr::FindCopy(const QObject* menu) const
{
    // A copy can hold a null menu, as OnIdle allows for, so a null argument could otherwise match
    // one.
    if (!menu)
        return nullptr;
    const auto found = std::find_if(m_copies.begin(), m_copies.end(), [menu](const std::unique_ptr<OUIPopupMenu>& copy) {
        return copy->GetQMenu() == menu;
    });
    return found == m_copies.end() ? nullptr : found->get();
}

BOOL OUIMenuMgr::OnIdle(LONG)
{
    std::erase_if(m_copies, [](const std::unique_ptr<OUIPopupMenu>& copy) {
        return !copy->GetQMenu() || !copy->GetQMenu()->isVisible();
    });
    return m_copies.empty() ? FALSE : TRUE;
}

BOOL OUIMenuMgr::SetItemBold(CMenu& menu, UINT id, bool bold)
{
    if (!menu.GetQMenu())
        return FALSE;
    for (QAction* action : menu.GetQMenu()->findChildren<QAction*>()) {
        // The search also reaches commands in sub-menus owned by this menu; entries that merely
        // open a sub-menu are passed over.
        if (action->menu() || CMenu::CommandIdOf(action) != id)
            continue;
        QFont font = action->font();
        font.setBold(bold);
        action->setFont(font);
        return TRUE;
    }
    return FALSE;
}
