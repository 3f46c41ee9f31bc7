#pragma once
// IVantilDocument: what the rest of the program and the print and render libraries reach of a document without
// knowing its class. Operations a document does not provide report "Not implemented" (see Document).
#include <QString>

class CColourManagement;
class CResourceManager;
class CVnDocModel;
class CVnDocPrintInfo;
class DocumentSummary;
class OCProgress;
namespace Lettrix {
class CRoot;
}

class IVantilDocument {
public:
    virtual ~IVantilDocument() = default;

    // The progress reporter of a running load, or null.
    virtual OCProgress* GetProgress() const = 0;
    virtual QString GetTitle() const = 0;
    virtual bool IsModified() const = 0;
    virtual void SetModifiedFlag(bool modified = true) = 0;
    virtual int GetSpreadCount() const = 0;
    virtual int GetNumPages() const = 0;
    // The first page of the spread the active view shows; -1 when there is none.
    virtual int GetCurrentPage() const = 0;
    // The unit (an OCUnit type) and factor distances are shown in.
    virtual void GetDisplayUnit(int& unit, double& factor) const = 0;
    virtual CVnDocModel* GetDocModel() const = 0;
    virtual CVnDocPrintInfo* GetPrintInfo() const = 0;
    virtual Lettrix::CRoot* GetTextRoot() const = 0;
    virtual CColourManagement* GetColourManager() const = 0;
    virtual CResourceManager* GetResourceManager() const = 0;
    // Lays the text out again and brings the summary up to date, before printing or export.
    virtual void PrepareText() = 0;
    virtual DocumentSummary* GetSummaryInfo() = 0;
};
