#pragma once
// CCmdDuplicateSelection: replaces the document's selection by copies of its objects, added to the current layer of
// a spread; the originals stay where they are and the copies keep the selection's rotation centre, so that a
// transform submitted next acts on them as it would have on the originals. Undo takes the copies out again.
#include "platform/common/OCCmd.h"
#include "platform/kernel/Ptr.h"

#include <QString>

class CCmdUndoEvent;
class CVantilDoc;

class CCmdDuplicateSelection : public OCCmd {
public:
    CCmdDuplicateSelection(CVantilDoc* document, int spreadIndex, const QString& description);
    ~CCmdDuplicateSelection() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override;
    bool IsSelectOnly() const override;
    bool CanMerge(const OCCmd* next) const override;
    bool CanClone() const override;
    // Copies the selection; false (nothing kept) when there is nothing to copy.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    CVantilDoc* m_document;   // not owned
    int m_spread;
    QString m_description;
    // The addition of the copies, which undo and redo flip.
    CPtr<CCmdUndoEvent> m_added;
};
