/*
 * Holds private copies of a page model and print settings, so the summary does not depend on the
 * caller's objects afterwards.
 */
#include "document/DocumentSummary.h"

#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/Bitmap.h"

OC_IMPLEMENT_DYNCREATE(DocumentSummary, "DocumentSummary")

DocumentSummary::DocumentSummary() = default;
DocumentSummary::~DocumentSummary() = default;

void DocumentSummary::SetDocModel(const CVnDocModel* model)
{
    m_docModel.reset();
    if (!model)
        return;
    std::unique_ptr<ICloneable> copy(model->Clone());
    if (auto* cloned = dynamic_cast<CVnDocModel*>(copy.get())) {
        // Ownership moves only after the cast succeeds; otherwise the clone is deleted with copy
        // and no model is held.
        copy.release();
        m_docModel.reset(cloned);
    }
}

void DocumentSummary::SetPrintInfo(const CVnDocPrintInfo* printInfo)
{
    m_printInfo.reset();
    if (printInfo)
        m_printInfo = std::make_unique<CVnDocPrintInfo>(*printInfo);
}
