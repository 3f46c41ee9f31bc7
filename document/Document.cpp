/*
 * Supplies the fallback bodies for documents that do not override an operation. Each one reports
 * first and then hands back a fixed answer, without reading or changing any state of the document.
 * Callers must therefore be ready for null from the pointer getters.
 */
#include "document/Document.h"

#include "platform/kernel/Verify.h"

OCProgress* Document::GetProgress() const
{
    OC_NOT_IMPLEMENTED();
    return nullptr;
}

QString Document::GetTitle() const
{
    OC_NOT_IMPLEMENTED();
    return {};
}

bool Document::IsModified() const
{
    OC_NOT_IMPLEMENTED();
    return false;
}

void Document::SetModifiedFlag(bool) { OC_NOT_IMPLEMENTED(); }

// The answer is -1 rather than 0, so a caller can tell a missing count from a document with no
// spreads.
int Document::GetSpreadCount() const
{
    OC_NOT_IMPLEMENTED();
    return -1;
}

int Document::GetNumPages() const
{
    OC_NOT_IMPLEMENTED();
    return -1;
}

int Document::GetCurrentPage() const
{
    OC_NOT_IMPLEMENTED();
    return -1;
}

// Both outputs are set even here, so a caller that passes uninitialised variables still gets
// defined values, and a factor of 1.0 leaves a multiplied length unchanged.
void Document::GetDisplayUnit(int& unit, double& factor) const
{
    OC_NOT_IMPLEMENTED();
    unit = 5;
    factor = 1.0;
}

CVnDocModel* Document::GetDocModel() const
{
    OC_NOT_IMPLEMENTED();
    return nullptr;
}

CVnDocPrintInfo* Document::GetPrintInfo() const
{
    OC_NOT_IMPLEMENTED();
    return nullptr;
}

Lettrix::CRoot* Document::GetTextRoot() const
{
    OC_NOT_IMPLEMENTED();
    return nullptr;
}

CColourManagement* Document::GetColourManager() const
{
    OC_NOT_IMPLEMENTED();
    return nullptr;
}

CResourceManager* Document::GetResourceManager() const
{
    OC_NOT_IMPLEMENTED();
    return nullptr;
}

void Document::PrepareText() { OC_NOT_IMPLEMENTED(); }

DocumentSummary* Document::GetSummaryInfo()
{
    OC_NOT_IMPLEMENTED();
    return nullptr;
}

bool Document::Contains(const CPtr<CBaseDo>&) const
{
    OC_NOT_IMPLEMENTED();
    return false;
}

void Document::DrawScope(OrvexGDI::RenderTargetContext*) { OC_NOT_IMPLEMENTED(); }
void Document::RenderScopeContent(OrvexGDI::RenderTargetContext*) { OC_NOT_IMPLEMENTED(); }
void Document::DrawScopeContent(OrvexGDI::CRenderContextStack*) { OC_NOT_IMPLEMENTED(); }
