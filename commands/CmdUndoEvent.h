#pragma once
// CCmdUndoEvent: an older undo event (CUndoEvent) on the command stack. Either the event's change is already done
// when it is wrapped, or the command makes it: its do step runs an edit that changes the document and returns
// the event. Each undo and each redo applies the event held and keeps the opposite it returns, so the command
// flips between the two states for as long as it lives.
#include "commands/CmdGhostInterface.h"
#include "platform/common/OCCmd.h"

#include <QString>

#include <functional>
#include <memory>

class CUndoEvent;
class CVantilDoc;

class CCmdUndoEvent : public OCCmd, public CCmdGhostInterface {
public:
    // Takes the event. The document is the one the step is recorded in (null: the event's own); the ghosts of
    // its current selection become ordinary objects now and ghosts again on undo.
    CCmdUndoEvent(std::unique_ptr<CUndoEvent> event, const QString& description, CVantilDoc* document = nullptr);
    // The edit is made by the do step: it changes the document and returns the event that takes the change back
    // (null: nothing changed, and the do step fails). The ghosts of the selection it starts from are handled.
    using Edit = std::function<std::unique_ptr<CUndoEvent>()>;
    CCmdUndoEvent(Edit edit, const QString& description, CVantilDoc* document);
    ~CCmdUndoEvent() override;

    // ---- OCCmd ----
    // The stored text whatever the limit.
    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override;
    bool IsSelectOnly() const override;
    bool CanUndo() const override;
    bool CanMerge(const OCCmd* next) const override;
    bool CanClone() const override;
    // Runs the edit once; a wrapped event's change is already done.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;
    // Neither is supported: a failed check.
    bool Merge(OCCmd* next) override;
    CPtr<OCCmd> Clone() const override;

    // The event for the next step; the command keeps it.
    CUndoEvent* GetEvent() const { return m_event.get(); }

private:
    bool applyEvent();
    void takeSelectionGhosts();

    Edit m_edit;   // until the do step has run it
    std::unique_ptr<CUndoEvent> m_event;
    QString m_description;
    CVantilDoc* m_document;   // not owned
};
