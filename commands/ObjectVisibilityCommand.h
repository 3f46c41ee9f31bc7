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
    // Takes the selection's objects as they are now.
    ObjectVisibilityCommand(bool show, const CSelection& selection);

    QString GetDescription(int maxLen) const override;
    // False when no object changes.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    void apply(bool forward);

    struct Entry {
        CPtr<CBaseDo> object;
        bool wasHidden;
    };
    bool m_show;
    CVantilDoc* m_document = nullptr;
    std::vector<Entry> m_entries;
};
