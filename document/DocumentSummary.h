#pragma once
// DocumentSummary: what the program knows about a project file without opening it: the file's summary fields,
// its thumbnail, and private copies of its page model and print settings (the start-up wizard lists projects
// with these).
#include "platform/common/OCFFSummaryInfo.h"
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"

#include <memory>

class CVnDocModel;
class CVnDocPrintInfo;

namespace OrvexGDI {
class CBitmap;
}

class DocumentSummary : public OCObject, public virtual IPropHandler, public OCFFSummaryInfo {
    OC_DECLARE_DYNCREATE()
public:
    DocumentSummary();
    ~DocumentSummary() override;
    DocumentSummary(const DocumentSummary&) = delete;
    DocumentSummary& operator=(const DocumentSummary&) = delete;

    // Thumbnail; null when the file has none.
    CPtr<OrvexGDI::CBitmap> GetThumbnail() const { return m_thumbnail; }
    void SetThumbnail(const CPtr<OrvexGDI::CBitmap>& thumbnail) { m_thumbnail = thumbnail; }

    // Page model and print settings: each setter drops the copy held and keeps a copy of the given one, or none.
    const CVnDocModel* GetDocModel() const { return m_docModel.get(); }
    void SetDocModel(const CVnDocModel* model);
    const CVnDocPrintInfo* GetPrintInfo() const { return m_printInfo.get(); }
    void SetPrintInfo(const CVnDocPrintInfo* printInfo);

    // IPropHandler: the summary fields only; the copies above are neither written nor read.
    bool GetProperties(IClassProperty* node) override { return OCFFSummaryInfo::GetProperties(node); }
    bool SetProperties(IClassProperty* node) override { return OCFFSummaryInfo::SetProperties(node); }

private:
    CPtr<OrvexGDI::CBitmap> m_thumbnail;
    std::unique_ptr<CVnDocModel> m_docModel;
    std::unique_ptr<CVnDocPrintInfo> m_printInfo;
};
