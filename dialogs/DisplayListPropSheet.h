#pragma once
// CDisplayListPropSheet: the chain editor: the Options and Elements pages over one chain, with OK and Cancel.
// OK leaves both pages' results in the chain; Cancel leaves the chain as it was.
#include "platform/ui/PropertySheet.h"
#include "platform/win/WinTypes.h"

#include <memory>

class CDisplayList;
class CDisplayListDlg;
class CDisplayListEditPlayDlg;
class QWidget;

class CDisplayListPropSheet : public OCBasePropertySheet {
public:
    // "Edit Chain"
    static constexpr UINT kEditChainCaption = 13;

    // The chain is the caller's and must outlive the sheet.
    CDisplayListPropSheet(CDisplayList& chain, UINT captionId, QWidget* parent, int firstPage = 0);
    ~CDisplayListPropSheet() override;

    CDisplayListDlg& GetOptionsPage() { return *m_options; }
    CDisplayListEditPlayDlg& GetElementsPage() { return *m_elements; }

private:
    std::unique_ptr<CDisplayListDlg> m_options;
    std::unique_ptr<CDisplayListEditPlayDlg> m_elements;
};
