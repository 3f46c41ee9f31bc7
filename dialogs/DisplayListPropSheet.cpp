/*
 * Puts two dialog pages into one sheet; both get the same chain by reference, and the sheet owns
 * them.
 */
#include "dialogs/DisplayListPropSheet.h"

#include "dialogs/DisplayListDlg.h"
#include "dialogs/DisplayListEditPlayDlg.h"
#include "platform/common/OCResString.h"

CDisplayListPropSheet::CDisplayListPropSheet(CDisplayList& chain, UINT captionId, QWidget* parent, int firstPage)
    : OCBasePropertySheet(LoadResString(captionId), parent, firstPage),
      m_options(std::make_unique<CDisplayListDlg>(chain)),
      m_elements(std::make_unique<CDisplayListEditPlayDlg>(chain))
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
    AddPage(m_options.get());
    AddPage(m_elements.get());
}

CDisplayListPropSheet::~CDisplayListPropSheet()
{
    // The window goes first, while both pages still exist; the members are destroyed only after
    // this body.
    if (GetSafeHwnd())
        DestroyWindow();
}
