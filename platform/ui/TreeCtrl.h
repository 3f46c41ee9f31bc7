#pragma once
// CTreeCtrl: a tree view of a dialog (a QTreeWidget of its template) with MFC's item calls. Items are handles
// into the widget; each may carry data and, with check boxes on, a check state that the user toggles with a
// click or the space bar. Selection changes are offered first to a handler that may refuse them.
#include "platform/win/WinTypes.h"

#include <QPointer>
#include <QWidget>
#include <QString>

#include <cstdint>
#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

using HTREEITEM = QTreeWidgetItem*;
inline HTREEITEM const TVI_ROOT = nullptr;

class CTreeCtrl {
public:
    CTreeCtrl() = default;
    ~CTreeCtrl();
    CTreeCtrl(const CTreeCtrl&) = delete;
    CTreeCtrl& operator=(const CTreeCtrl&) = delete;

    // Takes over the template's tree; false for a null widget.
    bool Attach(QTreeWidget* tree);
    QTreeWidget* GetWidget() const;

    // Items
    // A new last child of parent (TVI_ROOT: a root item); null without a tree.
    HTREEITEM InsertItem(const QString& text, HTREEITEM parent = TVI_ROOT);
    void DeleteAllItems();
    QString GetItemText(HTREEITEM item) const;
    void SetItemData(HTREEITEM item, std::intptr_t data);
    std::intptr_t GetItemData(HTREEITEM item) const;
    HTREEITEM GetParentItem(HTREEITEM item) const;
    // The first child of item (of the root for TVI_ROOT), and the sibling after item; null when none.
    HTREEITEM GetChildItem(HTREEITEM item) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
    void Expand(HTREEITEM item, bool expand = true);
    bool IsExpanded(HTREEITEM item) const;

    // Selection. SelectItem goes through the changing handler like a click; false when it refused.
    bool SelectItem(HTREEITEM item);
    HTREEITEM GetSelectedItem() const;
    // (old, new): true refuses the change. Then the changed handler hears (old, new).
    using SelChanging = std::function<bool(HTREEITEM, HTREEITEM)>;
    using SelChanged = std::function<void(HTREEITEM, HTREEITEM)>;
    void OnSelChanging(SelChanging handler) { m_changing = std::move(handler); }
    void OnSelChanged(SelChanged handler) { m_changed = std::move(handler); }

    // Check boxes (state images): off until switched on; items inserted afterwards get one, unchecked.
    void SetCheckBoxes(bool on);
    bool HasCheckBoxes() const { return m_checkBoxes; }
    void SetCheck(HTREEITEM item, bool check);
    bool GetCheck(HTREEITEM item) const;
    // The user ticked or cleared an item (not SetCheck).
    void OnCheckChanged(std::function<void(HTREEITEM, bool)> handler) { m_checkChanged = std::move(handler); }

private:
    void currentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void itemChanged(QTreeWidgetItem* item);

    QPointer<QWidget> m_treeWidget;   // the QTreeWidget
    SelChanging m_changing;
    SelChanged m_changed;
    std::function<void(HTREEITEM, bool)> m_checkChanged;
    bool m_checkBoxes = false;
    bool m_settingCheck = false;
    bool m_reverting = false;
};
