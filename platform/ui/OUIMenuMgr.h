#pragma once
// OUIMenuMgr: the program's context menus by name. A window registers which sub-menu of which menu resource a name
// stands for; each request gets a fresh copy to edit and show, which the manager frees at idle once it is closed.
#include "platform/ui/Menu.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class QAction;
class QObject;

// A copy handed out by the manager.
class OUIPopupMenu : public CMenu {};

class OUIMenuMgr {
public:
    static OUIMenuMgr* Instance();
    ~OUIMenuMgr();

    // name stands for sub-menu subIndex of menu resource resId; registering a name again replaces it.
    void RegisterDefaultMenu(const QString& name, UINT resId, int subIndex);
    // A fresh editable copy of the named menu, freed by the manager at an idle time after it closes; null when
    // the name is unknown or its resource cannot be read.
    OUIPopupMenu* GetDefaultMenuWithGarbageCollect(const QString& name);
    // The copy whose menu this is (a copy handed out as its QMenu); null for a menu the manager does not hold.
    OUIPopupMenu* FindCopy(const QObject* menu) const;
    // Frees the copies that are not showing. TRUE while some are left for a later call.
    BOOL OnIdle(LONG count);
    // Shows the item with command id in bold (the default choice) or not; FALSE when the menu has no such item.
    static BOOL SetItemBold(CMenu& menu, UINT id, bool bold);

    // How many copies the manager holds.
    int GetCopyCount() const { return static_cast<int>(m_copies.size()); }

private:
    struct Registration {
        UINT resId = 0;
        int subIndex = 0;
    };
    std::map<QString, Registration> m_registered;
    std::vector<std::unique_ptr<OUIPopupMenu>> m_copies;
};
