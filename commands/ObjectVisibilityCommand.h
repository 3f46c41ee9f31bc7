#pragma once
// ObjectVisibilityCommand: shows or hides the objects of a selection (their hidden bit), as one undo step.
#include "commands/SingleEditCmd.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CSelection;
class CVantilDoc;

class ObjectVisibilityCommand : public CSingleEditCmd {
public:
    // Takes the selection's objects as they are now. byUser: the objects are also marked as shown or hidden by
    // their user (a guide so hidden stays hidden whatever a drawing pass does), and undo gives that mark back.
    ObjectVisibilityCommand(bool show, const CSelection& selection, bool byUser = false);

    QString GetDescription(int maxLen) const override;
    // False when no object changes.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    void apply(bool forward);
    void dropHiddenFromSelection();

    struct Entry {
        CPtr<CBaseDo> object;
        bool wasHidden;
        bool wasHiddenByUser;
    };
    bool m_show;
    bool m_byUser;
    CVantilDoc* m_document = nullptr;
    std::vector<Entry> m_entries;
};
