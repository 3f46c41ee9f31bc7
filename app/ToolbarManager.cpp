/*
 * Holds the constant command tables behind the popups, copies their definitions into the manager
 * while it is constructed, and answers lookups by walking those definitions in the order they were
 * added. The base constructor supplies the common popups and the menu bar; the derived one then
 * adds its own popup, the tool bars and the status panes. The definitions point at tables they do
 * not own, so those must outlive the manager. Shape queries translate between shape type and
 * command id, then work on positions in a popup's table. Code that lists shapes reaches the
 * manager through a callback registered during static initialisation, which looks up the main
 * frame at each call.
 */
#include "app/ToolbarManager.h"

#include "app/CommandBarRows.h"
#include "app/MainFrame.h"
#include "app/VantilStatusBar.h"
#include "attributes/QuickShapeInfo.h"
#include "controls/QuickShapeCommands.h"
#include "platform/common/OCResString.h"
#include "platform/ui/WinApp.h"

#include <iterator>

namespace {

constexpr UINT kCropShapesPopup = 40016;
constexpr UINT kCurveTextPopup = 40020;
constexpr UINT kScissorShapesPopup = 40015;
constexpr UINT kQuickShapesPopup = 40011;
constexpr UINT kOpenTypePopup = 40019;
constexpr UINT kEnvelopePresetsPopup = 40017;
constexpr UINT kPerspectivePresetsPopup = 40018;
constexpr UINT kAutoTraceProfilesPopup = 40061;
constexpr UINT kDecoupageShapesPopup = 2319;
constexpr UINT kMenuCaption = 40000;
constexpr UINT kMainMenuResource = 1;
constexpr UINT kStandardToolsCaption = 3145;

// The order of entries is part of the meaning: lookups hand out array indices as popup positions,
// so inserting or moving an id shifts the ones after it.
const UINT kCropShapeCommands[] = {1415, 1377, 1378, 1379, 1380, 1382, 1383, 1384, 1385, 1386,
                                   1388, 1389, 1390, 1391, 1400, 1401, 2064, 1406, 1407, 2813};
const UINT kCurveTextCommands[] = {1465, 1466, 1467, 1468, 1469, 1470, 1471, 1472,
                                   1473, 1474, 1475, 1476, 1477, 1478, 1479, 1480};
const UINT kScissorShapeCommands[] = {2636, 2637, 2639, 2640, 2641, 2642, 2643, 2644, 2645, 2646, 2647, 2648, 2649,
                                      2650, 2651, 2652, 2661, 2662, 2663, 2664, 2665, 2666, 2667, 2668, 2812, 2818};
const UINT kQuickShapeCommands[] = {1415, 1377, 1378, 1379, 1380, 1382, 1383, 1384, 1385, 1386, 1388,
                                    1389, 1390, 1391, 1392, 1393, 1394, 1395, 1396, 1397, 1398, 1399,
                                    1400, 1401, 2064, 1403, 1404, 1405, 1406, 1407, 1408, 2811, 2813};
const UINT kEnvelopePresetCommands[] = {1440, 1441, 1442, 1443, 1444, 1445, 1446, 1447, 1448, 1449, 1450, 1451,
                                         1452, 1453, 1454, 1455, 1456, 1457, 1458, 1459, 1460, 1461, 1462, 1463};
const UINT kPerspectivePresetCommands[] = {1526, 1527, 1528, 1529, 1530, 1531, 1532, 1533};
// One entry a trace profile; those beyond the installed and the person's profiles hide themselves.
const UINT kAutoTraceProfileCommands[] = {35000, 35001, 35002, 35003, 35004, 35005, 35006, 35007,
                                          35008, 35009, 35010, 35011, 35012, 35013, 35014, 35015};
const UINT kOpenTypeCommands[] = {30003, 30006, 30001, 30002, 30004, 30005};
const UINT kDecoupageShapeCommands[] = {40033, 40034, 40035, 40036, 40037, 40038, 40039, 40040, 40041};

// N is deduced from the array, so the count follows the table when entries are added or removed.
// Only the pointer is stored, so pass arrays that live as long as the program, never a local one.
template <std::size_t N>
PopupDef popupOf(UINT id, const UINT (&commands)[N])
{
    return PopupDef{id, commands, int(N)};
}

} // namespace

ToolbarManager::ToolbarManager()
{
    const PopupDef popups[] = {
        popupOf(kCropShapesPopup, kCropShapeCommands),       popupOf(kCurveTextPopup, kCurveTextCommands),
        popupOf(kScissorShapesPopup, kScissorShapeCommands), popupOf(kQuickShapesPopup, kQuickShapeCommands),
        popupOf(kOpenTypePopup, kOpenTypeCommands),          popupOf(kEnvelopePresetsPopup, kEnvelopePresetCommands),
        popupOf(kPerspectivePresetsPopup, kPerspectivePresetCommands),
        popupOf(kAutoTraceProfilesPopup, kAutoTraceProfileCommands),
    };
    AddPopupDefs(popups, int(std::size(popups)));
    auto menu = std::make_unique<MenuBarDef>();
    menu->caption = LoadResString(kMenuCaption);
    menu->menuResource = kMainMenuResource;
    menu->rows = CommandBarRows::MenuBarRows();
    setMenuBar(std::move(menu));
}

ToolbarManager::~ToolbarManager() = default;

// A null defs adds nothing, whatever the count. Each definition is copied into its own heap
// object, so pointers handed out by FindPopupDef stay valid when the vector grows; the command
// array itself is not copied.
void ToolbarManager::AddPopupDefs(const PopupDef* defs, int count)
{
    for (int i = 0; defs && i < count; ++i)
        m_popups.push_back(std::make_unique<PopupDef>(defs[i]));
}

void ToolbarManager::AddToolbarDefs(const ToolbarDef* defs, int count)
{
    for (int i = 0; defs && i < count; ++i)
        m_toolbars.push_back(std::make_unique<ToolbarDef>(defs[i]));
}

// When two definitions share an id, the one added first is found and the later one is hidden.
const PopupDef* ToolbarManager::FindPopupDef(UINT popupId) const
{
    for (const auto& def : m_popups) {
        if (def->id == popupId)
            return def.get();
    }
    return nullptr;
}

const ToolbarDef* ToolbarManager::FindToolbarDef(UINT barId) const
{
    for (const auto& def : m_toolbars) {
        if (def->barId == barId)
            return def.get();
    }
    return nullptr;
}

// A command with rows in two bars gets the row of the bar added first; with the bars added below,
// Standard is searched before Context.
const ControlRow* ToolbarManager::FindControlRow(int commandId) const
{
    for (const auto& def : m_toolbars) {
        if (const ControlRow* row = CommandBarRows::FindInRows(def->rows, commandId))
            return row;
    }
    return nullptr;
}

const ControlRow* ToolbarManager::FindRow(int commandId, bool inMenu) const
{
    if (!inMenu)
        return FindControlRow(commandId);
    return m_menuBar ? CommandBarRows::FindInRows(m_menuBar->rows, commandId) : nullptr;
}

// An empty result means that no neighbour was recorded, which stays distinct from a recorded id of
// 0. Recording a bar again replaces its earlier neighbour.
std::optional<UINT> ToolbarManager::GetDockBeside(UINT barId) const
{
    const auto found = m_dockBeside.constFind(barId);
    if (found == m_dockBeside.constEnd())
        return std::nullopt;
    return *found;
}

// The same command can have different positions in different popups: 1400 is at index 14 in popup
// 40016 but at 22 in 40011. An unknown popup and an absent command both give an empty result.
std::optional<int> ToolbarManager::FindCommandInPopup(UINT popupId, UINT commandId) const
{
    const PopupDef* def = FindPopupDef(popupId);
    for (int i = 0; def && i < def->count; ++i) {
        if (def->commands[i] == commandId)
            return i;
    }
    return std::nullopt;
}

std::optional<int> ToolbarManager::FindShapeInFlyout(UINT popupId, int type, bool scissor) const
{
    const UINT command = scissor ? KnifeShapeCommandFromType(type) : QuickShapeCommandFromType(type);
    // Command 0 means the type has no command of the requested kind, so the popup is not searched.
    if (command == 0)
        return std::nullopt;
    return FindCommandInPopup(popupId, command);
}

std::optional<int> ToolbarManager::GetFlyoutShape(UINT popupId, int index) const
{
    const PopupDef* def = FindPopupDef(popupId);
    if (!def || index < 0 || index >= def->count)
        return std::nullopt;
    return QuickShapeTypeFromCommand(def->commands[index]);
}

// Returns -1 for an unknown popup, so callers can tell it from a known popup with 0 entries.
int ToolbarManager::GetFlyoutEntryCount(UINT popupId) const
{
    const PopupDef* def = FindPopupDef(popupId);
    return def ? def->count : -1;
}

// Names are appended, so what the list already holds stays. An entry without a shape type adds no
// name, so a name's place in the list matches its popup index only if no earlier entry was skipped
// and the list began empty.
void ToolbarManager::GetFlyoutShapeNames(UINT popupId, QStringList& names) const
{
    const PopupDef* def = FindPopupDef(popupId);
    for (int i = 0; def && i < def->count; ++i) {
        if (const std::optional<int> type = QuickShapeTypeFromCommand(def->commands[i]))
            names.append(CQuickShapeInfo::GetTypeName(*type));
    }
}

MivoToolbarManager::MivoToolbarManager()
{
    const PopupDef decoupage[] = {popupOf(kDecoupageShapesPopup, kDecoupageShapeCommands)};
    AddPopupDefs(decoupage, 1);
    int standardCount = 0;
    // This call fills standardCount, so it has to come before the bars table, which copies the
    // value.
    const int* standardButtons = CommandBarRows::StandardButtons(&standardCount);
    const ToolbarDef bars[] = {
        {CommandBarRows::kStandardBarId, LoadResString(CommandBarRows::kStandardCaption), 0, true, true,
         standardButtons, standardCount, CommandBarRows::StandardRows()},
        {CommandBarRows::kContextBarId, LoadResString(CommandBarRows::kContextCaption), 0, true, false, nullptr, 0,
         CommandBarRows::ContextRows()},
    };
    AddToolbarDefs(bars, int(std::size(bars)));
    AddToolbarCaption(CommandBarRows::kStandardBarId, kStandardToolsCaption);
    // The status bar keeps the panes' ids with the rest of its layout.
    int paneCount = 0;
    const UINT* panes = CVantilStatusBar::GetIndicators(&paneCount);
    SetStatusPaneIds(panes, paneCount);
}

MivoToolbarManager::~MivoToolbarManager() = default;

// The cast gives null both when there is no main window and when it is of another class, so
// callers must check the result.
ToolbarManager* GetToolbarManager()
{
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return frame ? frame->GetToolbarManager() : nullptr;
}

namespace {

// The dialogs and tools that list the shape popups' entries find them in the main frame's bars.
[[maybe_unused]] const bool g_toolbarShapeFlyoutsInstalled =
    (ShapeFlyouts::SetSource([]() -> const IShapeFlyouts* { return GetToolbarManager(); }), true);

} // namespace
