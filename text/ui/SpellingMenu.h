#pragma once
// The interface half of spelling: the "PopupMenu_Spelling" menu the checker asks for, with its suggestions as
// commands 2498 to 2507 in place of "No alternatives found".
#include <QStringList>

class QMenu;

// The menu manager's copy of "PopupMenu_Spelling" with the suggestions (at most ten) put in; null when the menu
// is not registered.
QMenu* BuildSpellingPopup(const QStringList& suggestions);
// Makes the spell checkers build their popups with BuildSpellingPopup.
void InstallSpellingMenu();
