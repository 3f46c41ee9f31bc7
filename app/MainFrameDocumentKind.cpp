// The main window's menu commands that belong to one kind of project: animation commands show only for
// animations, page and web-export commands only for ordinary projects.
#include "app/MainFrame.h"

#include "document/VantilDoc.h"
#include "platform/ui/Menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

constexpr UINT kOrdinaryKindCommands[] = {1621, 1985, 1555, 2235, 32771, 1318, 1860, 1862, 1864};
constexpr UINT kKeyframeKindCommands[] = {
    2512, 2309, 2422, 2545, 2478, 2547, 2546, 2549, 2526, 32405, 2449, 2513, 2410, 2486, 2444, 2400, 2401, 2390,
    2392, 2432, 2433, 2434, 2435, 2398, 2399, 2417, 2416, 2408, 2425, 2426, 2521, 2409, 2412, 2482, 2519, 2479, 2477,
    32406, 2404, 2440, 2441, 2442};
constexpr UINT kFrameKindCommands[] = {2616, 1192, 33227, 33228, 33229};
constexpr UINT kOrdinaryOrFrameKindCommands[] = {33289, 33004};
constexpr UINT kEveryKindCommands[] = {2197, 2854, 2196};

template <size_t N>
bool listsCommand(const UINT (&ids)[N], UINT id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// Whether the command shows for the kind; commands of no kind are left as they are.
std::optional<bool> visibleForKind(UINT id, int kind)
{
    if (listsCommand(kOrdinaryKindCommands, id))
        return kind == 0;
    if (listsCommand(kKeyframeKindCommands, id))
        return kind == 1;
    if (listsCommand(kFrameKindCommands, id))
        return kind == 2;
    if (listsCommand(kOrdinaryOrFrameKindCommands, id))
        return kind == 0 || kind == 2;
    if (listsCommand(kEveryKindCommands, id))
        return true;
    return std::nullopt;
}

// The visibility all entries of the menu share (separators aside); none when they differ or there are none.
std::optional<bool> sharedVisibility(const QMenu& menu)
{
    std::optional<bool> shared;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        if (shared && *shared != action->isVisible())
            return std::nullopt;
        shared = action->isVisible();
    }
    return shared;
}

// Applies the kinds to the menu's commands; true when any command of a kind was found. A sub-menu in which a
// command was found hides when all its entries are hidden and shows again only when all are shown.
bool showForKind(QMenu& menu, int kind)
{
    bool matched = false;
    for (QAction* action : menu.actions()) {
        if (QMenu* sub = action->menu()) {
            if (!showForKind(*sub, kind))
                continue;
            matched = true;
            if (const std::optional<bool> shared = sharedVisibility(*sub))
                action->setVisible(*shared);
            continue;
        }
        if (const std::optional<bool> visible = visibleForKind(CMenu::CommandIdOf(action), kind)) {
            action->setVisible(*visible);
            matched = true;
        }
    }
    return matched;
}

} // namespace

int CMainFrame::GetActiveDocumentKind()
{
    CFrameWnd* frame = GetActiveFrame();
    const auto* document = frame ? dynamic_cast<const CVantilDoc*>(frame->GetActiveDocument()) : nullptr;
    return document ? document->GetAnimationKind() : 0;
}

void CMainFrame::ShowMenuItemsForDocumentKind(int kind)
{
    QMainWindow* window = GetMainWindow();
    if (!window)
        return;
    for (QAction* top : window->menuBar()->actions()) {
        QMenu* menu = top->menu();
        if (!menu || !showForKind(*menu, kind))
            continue;
        // A menu of one kind's commands alone (Animation) leaves the bar with them.
        if (const std::optional<bool> shared = sharedVisibility(*menu))
            top->setVisible(*shared);
    }
    m_menuDocumentKind = kind;
}
