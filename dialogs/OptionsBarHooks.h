#pragma once
// What the Toolbars and Customize pages of the Options dialog reach of the main window; the main frame installs
// these as it builds its bars and takes them away as it goes. Without them the pages have no bars to show.
#include "platform/win/WinTypes.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class CXTPCommandBars;

struct OptionsBarHooks {
    // The main window's command bars.
    std::function<CXTPCommandBars*()> commandBars;
    // "WorkspaceToolBarVisibility" changed: the Documents bar shows or hides as it now says.
    std::function<void()> documentsBarChanged;
    // The menu resource of the main window's menu bar (0: none).
    UINT mainMenu = 0;
    // Each defined tool bar's caption with its commands in order (0 marks a group's start).
    std::function<std::vector<std::pair<QString, std::vector<int>>>()> toolbarCommands;
    // The entries of the popup a tool bar's button of that command opens, in order; none for a plain button,
    // and none for Undo and Redo, whose popups list steps rather than commands.
    std::function<std::optional<std::vector<int>>(int id)> popupEntries;
};

void SetOptionsBarHooks(OptionsBarHooks hooks);
const OptionsBarHooks& GetOptionsBarHooks();
// The main window's command bars, or null.
CXTPCommandBars* GetOptionsCommandBars();
