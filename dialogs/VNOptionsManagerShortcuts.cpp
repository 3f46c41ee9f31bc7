/*
 * Reads the pan preference into m_spacebarPan when the page is made and writes it back in OnOK,
 * after the base class's own OnOK.
 */
#include "dialogs/VNOptionsManagerShortcuts.h"

#include "document/Preferences.h"

CVNOptionsManagerShortcuts::CVNOptionsManagerShortcuts(QWidget* parent) : OUIOptionsManagerShortcuts(parent)
{
    m_spacebarPan = CPreferences::Instance()->GetSpacebarUsedForPan();
}

void CVNOptionsManagerShortcuts::OnOK()
{
    OUIOptionsManagerShortcuts::OnOK();
    CPreferences::Instance()->SetSpacebarUsedForPan(m_spacebarPan);
}
