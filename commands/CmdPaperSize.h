#pragma once
// CCmdPaperSize: changes the sheet size of the page model; the pages' guides keep their places on the pages.
#include "platform/common/OCCmd.h"
#include "platform/common/OCPaperSize.h"

class CVantilDoc;

class CCmdPaperSize : public OCCmd {
public:
    CCmdPaperSize(CVantilDoc* document, const OCPaperSize& paper);

    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override;
    bool IsSelectOnly() const override;
    bool CanUndo() const override;
    bool CanMerge(const OCCmd* next) const override;
    bool CanClone() const override;
    // Remembers the sheet the model has now, then applies the new one.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;
    CPtr<OCCmd> Clone() const override;

private:
    void apply(const OCPaperSize& paper);

    CVantilDoc* m_document;   // not owned
    OCPaperSize m_newPaper;
    OCPaperSize m_oldPaper;
};
