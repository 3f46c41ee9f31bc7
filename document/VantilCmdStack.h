#pragma once
// CVantilCmdStack: the undo stack of one document. It turns the stack's group boundaries into the document's
// notifications: 38 when the outermost group opens, 30 with "stop rendering" before the first edit of a group,
// 39 when the outermost group closes and then 30 with a redraw when the group edited anything.
#include "platform/common/OCCmdStack.h"

class CVantilDoc;

class CVantilCmdStack : public OCCmdStack {
public:
    // Room for 1000 steps; the document lowers the limit to the undo-levels preference.
    static constexpr int kCapacity = 1000;

    explicit CVantilCmdStack(CVantilDoc* document);
    ~CVantilCmdStack() override;

    // ---- Virtual operations, in the stack's slot order ----
    void Open(const QString& description = QString()) override;
    void Add(const CPtr<OCCmd>& cmd) override;
    void Close() override;
    bool Repeat(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;
    // Closes a group; the outermost close redraws everything when fullRedraw is set, else the selection's area.
    virtual void Close(bool fullRedraw);

    // Performs a command in the open group and keeps it only when its do step succeeded.
    bool AddDo(const CPtr<OCCmd>& cmd, IOCCmdTarget* target) override;
    // Call in an open group right before a command's do step: stops rendering before the group's first edit
    // and drops a temporary step the command is going to replace, so that the do step starts from the state
    // the stored step will undo to.
    void PrepareDo(const OCCmd& cmd);

    // An edit was added (or undone, redone) since the views were last told to redraw.
    bool IsEditPending() const { return m_editPending; }

private:
    void noteEdit(bool isEdit);
    void broadcast(int code);
    void broadcastRedraw(int flags);

    bool m_editPending = false;
    CVantilDoc* m_document;   // not owned
};
