#pragma once
// CCheckListBox: a list box of a dialog (a QListWidget of its template) whose entries carry a check box and
// data. Indexes count from 0; -1 is "none".
#include <QPointer>
#include <QWidget>
#include <QString>

#include <cstdint>
#include <functional>

class QListWidget;

class CCheckListBox {
public:
    CCheckListBox() = default;
    ~CCheckListBox();
    CCheckListBox(const CCheckListBox&) = delete;
    CCheckListBox& operator=(const CCheckListBox&) = delete;

    // Takes over the template's list; false for a null widget.
    bool Attach(QListWidget* list);
    QListWidget* GetWidget() const;

    void ResetContent();
    // The index of the new last entry, unchecked; -1 without a list.
    int AddString(const QString& text);
    int InsertString(int index, const QString& text);
    void DeleteString(int index);
    int GetCount() const;
    QString GetText(int index) const;
    void SetItemData(int index, std::intptr_t data);
    std::intptr_t GetItemData(int index) const;
    // 0 unchecked, 1 checked.
    void SetCheck(int index, int check);
    int GetCheck(int index) const;
    int GetCurSel() const;
    void SetCurSel(int index);
    // The user ticked or cleared an entry (not SetCheck).
    void OnCheckChanged(std::function<void(int, bool)> handler) { m_checkChanged = std::move(handler); }

private:
    QPointer<QWidget> m_listWidget;   // the QListWidget
    std::function<void(int, bool)> m_checkChanged;
    bool m_settingCheck = false;
};
