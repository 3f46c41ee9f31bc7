/*
 * Answers printing's questions by asking the preferences object at the moment of each call, so a
 * changed preference counts from the next question on.
 */
#include "exchange/PreferencesAppAttributes.h"

#include "document/Preferences.h"

void CPreferencesAppAttributes::Install()
{
    // The object holds no state of its own, so installing a new one before each print loses
    // nothing.
    OrvexPrint::AppAttributes::Set(MakePtr<CPreferencesAppAttributes>());
}

bool CPreferencesAppAttributes::IsPrintDialogExpanded() const
{
    return CPreferences::Instance()->GetIsPrintDialogExpanded();
}

// The preferences already switch tiled drawing off on a machine with one processor.
bool CPreferencesAppAttributes::IsTiledRendering() const
{
    return CPreferences::Instance()->GetTiledRenderer();
}

int CPreferencesAppAttributes::GetPrintDialogPage() const
{
    return CPreferences::Instance()->GetPrintDialogCurrent();
}

void CPreferencesAppAttributes::SetPrintDialogExpanded(bool expanded)
{
    CPreferences::Instance()->SetIsPrintDialogExpanded(expanded);
}

void CPreferencesAppAttributes::SetPrintDialogPage(int page)
{
    CPreferences::Instance()->SetPrintDialogCurrent(page);
}
