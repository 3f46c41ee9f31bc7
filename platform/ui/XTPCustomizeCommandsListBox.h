#pragma once
// CXTPCustomizeCommandsListBox: the list of commands a user drags onto the tool bars while they are customised.
// It takes over a list widget of a dialog: each entry shows a command's icon and name and holds its id; pressing
// an entry and moving the mouse drags the command (CXTPCommandBars::NewCommandDragData). An entry may stand for a
// menu instead, which is dragged whole (CXTPCommandBars::NewMenuDragData).
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class CXTPCommandBars;
class QListWidget;
class QMimeData;
class QObject;

class CXTPCustomizeCommandsListBox {
public:
    CXTPCustomizeCommandsListBox();
    ~CXTPCustomizeCommandsListBox();
    CXTPCustomizeCommandsListBox(const CXTPCustomizeCommandsListBox&) = delete;
    CXTPCustomizeCommandsListBox& operator=(const CXTPCustomizeCommandsListBox&) = delete;

    // Takes over the list; the bars give the entries' icons (may be null). False for a null list.
    bool Attach(QListWidget* list, CXTPCommandBars* bars);
    QListWidget* GetWidget() const;

    void ResetContent();
    void AddCommand(int id, const QString& caption);
    // An entry that drags a whole menu of the user's: its caption and commands (0 where a group begins).
    void AddMenu(const QString& caption, const std::vector<int>& entries);
    int GetCount() const;
    // The command of entry index, 0 outside the list and for a menu.
    int GetCommand(int index) const;
    // Whether entry index drags a menu.
    bool IsMenu(int index) const;
    // The entry's text.
    QString GetCaption(int index) const;
    // What a drag of entry index carries; null outside the list.
    QMimeData* NewDragData(int index) const;

private:
    QPointer<QListWidget> m_list;
    CXTPCommandBars* m_bars = nullptr;
    std::unique_ptr<QObject> m_dragStarter;
};
