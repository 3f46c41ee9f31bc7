#pragma once
// CCmdDeletePage: removes a run of pages, kept in an undo event that the command holds and flips on undo and
// redo.
#include "platform/common/OCCmd.h"
#include "platform/kernel/Ptr.h"

class CVantilDoc;

class CCmdDeletePage : public OCCmd {
public:
    CCmdDeletePage(CVantilDoc* document, int firstPage, int count);

    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override;
    bool IsSelectOnly() const override;
    bool CanBaseDo(IOCCmdTarget* target) const override;
    bool CanUndo() const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    bool CanMerge(const OCCmd* next) const override;
    bool CanClone() const override;
    // False, with nothing removed, for a first page outside the document, a count below 1 or a project of one
    // page: the last page always stays.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;
    CPtr<OCCmd> Clone() const override;

private:
    CVantilDoc* m_document;   // not owned
    CPtr<OCCmd> m_putBack;    // the removed pages, once done
    int m_firstPage;
    int m_count;
};
