#pragma once
// Document: the abstract layer under CVantilDoc. It fixes the bases every document has (the node scope and the
// document interface) and gives every interface operation a default that reports "Not implemented" and answers
// a neutral value, so that a caller of an operation a document leaves out is told without crashing.
#include "document/IVantilDocument.h"
#include "objects/NodeScope.h"

class Document : public CNodeScope, public IVantilDocument {
public:
    Document() = default;
    ~Document() override = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // ---- IVantilDocument: false, -1, 0 or null ----
    OCProgress* GetProgress() const override;
    QString GetTitle() const override;
    bool IsModified() const override;
    void SetModifiedFlag(bool modified = true) override;
    int GetSpreadCount() const override;
    int GetNumPages() const override;
    int GetCurrentPage() const override;
    // (unit 5, factor 1.0)
    void GetDisplayUnit(int& unit, double& factor) const override;
    CVnDocModel* GetDocModel() const override;
    CVnDocPrintInfo* GetPrintInfo() const override;
    Lettrix::CRoot* GetTextRoot() const override;
    CColourManagement* GetColourManager() const override;
    CResourceManager* GetResourceManager() const override;
    void PrepareText() override;
    DocumentSummary* GetSummaryInfo() override;

    // ---- CNodeScope: a document is drawn spread by spread, not as one scope ----
    bool Contains(const CPtr<CBaseDo>& object) const override;
    void DrawScope(OrvexGDI::RenderTargetContext* context) override;
    void RenderScopeContent(OrvexGDI::RenderTargetContext* context) override;
    void DrawScopeContent(OrvexGDI::CRenderContextStack* stack) override;
};
