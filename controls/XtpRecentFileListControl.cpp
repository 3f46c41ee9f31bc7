/*
 * Picks the recent files to show in the menu by cutting the application's list down to the number
 * the preferences ask for.
 */
#include "controls/XtpRecentFileListControl.h"

#include "document/Preferences.h"
#include "platform/ui/WinApp.h"

#include <QDir>

#include <algorithm>

XtpRecentFileListControl::~XtpRecentFileListControl() = default;

std::vector<CRecentFileList::MenuEntry> XtpRecentFileListControl::OnCalcDynamicSize() const
{
    const CRecentFileList* list = GetRecentFileList();
    if (!list)
        return {};
    const CPreferences* preferences = CPreferences::Instance();
    // Without preferences the full kMostShown applies, and a negative setting becomes 0. With ten
    // entries and a setting of 4, the first four remain.
    const int wanted = std::clamp(preferences ? preferences->GetRecentFilesOnMenu() : kMostShown, 0, kMostShown);
    std::vector<CRecentFileList::MenuEntry> entries = list->GetMenuEntries(QDir::currentPath());
    if (entries.size() > static_cast<size_t>(wanted))
        entries.resize(static_cast<size_t>(wanted));
    return entries;
}

const CRecentFileList* XtpRecentFileListControl::GetRecentFileList() const
{
    const CWinApp* app = AfxGetApp();
    return app ? app->m_pRecentFileList : nullptr;
}
