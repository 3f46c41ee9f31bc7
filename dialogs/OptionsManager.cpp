#include "dialogs/OptionsManager.h"

namespace {

UINT s_lastOptionsPage = OptionsManager::kSnappingPage;

} // namespace

OptionsManager::OptionsManager(CVantilView* view, QWidget* parent, UINT page)
    : OCBaseDialog(resolvePage(page), parent), m_view(view)
{
}

UINT OptionsManager::GetLastPage()
{
    return s_lastOptionsPage;
}

UINT OptionsManager::resolvePage(UINT page)
{
    return page != 0 ? page : s_lastOptionsPage;
}

int OptionsManager::DoModal()
{
    const int result = OCBaseDialog::DoModal();
    s_lastOptionsPage = GetStartPage();
    return result;
}
