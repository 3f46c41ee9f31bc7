#pragma once
// CCmdUndoEvent: an older undo event (CUndoEvent) on the command stack. The event's change is already done when
// it is wrapped; each undo and each redo applies the event held and keeps the opposite it returns, so the
// command flips between the two states for as long as it lives.
#include "commands/CmdGhostInterface.h"
#include "platform/common/OCCmd.h"

#include <QString>

#include <memory>

class CUndoEvent;
class CVantilDoc;

class CCmdUndoEvent : public OCCmd, public CCmdGhostInterface {
public:
    // Takes the event. The document is the one the step is recorded in (null: the event's own); the ghosts of
    // its current selection become ordinary objects now and ghosts again on undo.
    CCmdUndoEvent(std::unique_ptr<CUndoEvent> event, const QString& description, CVantilDoc* document = nullptr);
    ~CCmdUndoEvent() override;

    // ---- OCCmd ----
    // The stored text whatever the limit.
    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override;
    bool IsSelectOnly() const override;
    bool CanUndo() const override;
    bool CanMerge(const OCCmd* next) const override;
    bool CanClone() const override;
    bool Undo() override;
    bool Redo() override;
    // Neither is supported: a failed check.
    bool Merge(OCCmd* next) override;
    CPtr<OCCmd> Clone() const override;

    // The event for the next step; the command keeps it.
    CUndoEvent* GetEvent() const { return m_event.get(); }

private:
    bool applyEvent();

    std::unique_ptr<CUndoEvent> m_event;
    QString m_description;
    CVantilDoc* m_document;   // not owned
};
