#pragma once
// CContextMenu: the process-wide table that tells, for a context, which command to run by default and which
// labelled command its menu offers. A context is the prompt-string id of the selection's kind (32962 nothing,
// 32963 several objects, 32967 an object kind with no id of its own) or a command id. The command targets fill
// it as they are made, first registration wins; double-clicking the selection and the Edit menu's object
// command run the default command of the selection's context.
#include "platform/win/WinTypes.h"

#include <QString>

#include <memory>
#include <vector>

class CVantilView;

struct CCmContext {
    int id = 0;
    bool textSet = false;
    UINT textCommand = 0;
    UINT defaultCommand = 0;
    QString text;
};

class CContextMenu {
public:
    static constexpr int kContextNone = 32962;
    static constexpr int kContextMultiple = 32963;
    static constexpr int kContextDefault = 32967;

    CContextMenu() = default;
    CContextMenu(const CContextMenu&) = delete;
    CContextMenu& operator=(const CContextMenu&) = delete;

    // The entry of the id, made (empty, at the end) when there is none.
    CCmContext& GetContext(int id);
    // The entry of the id, or null; makes none.
    const CCmContext* FindContext(int id) const;
    // Gives the context its labelled command, "&Properties" without a label, unless it has one already.
    void SetText(int id, UINT command, const QString* label = nullptr);
    // Gives the context its default command unless it has one already. The companion command that an object
    // kind's primary verb runs is the same entry.
    void SetDefaultCommand(int id, UINT command);
    void SetCompanion(int id, UINT command) { SetDefaultCommand(id, command); }
    bool HasDefaultCommand(int id) const;
    // Sends the context's default command through the main window's routing. False, with nothing made, when
    // the context is unknown; true otherwise.
    bool RunDefaultCommand(int id);
    // As RunDefaultCommand, with view the current view while the command runs (the active view otherwise).
    bool RunCompanion(int id, CVantilView* view);
    // Deletes the entries first .. first + count - 1; a range past the end is a failed check and cut there.
    void RemoveContexts(int first, int count);
    int GetSize() const { return int(m_contexts.size()); }

private:
    std::vector<std::unique_ptr<CCmContext>> m_contexts;
};

// The single table, made on first use.
CContextMenu& GetContextMenu();
