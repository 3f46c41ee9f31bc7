#pragma once
// ToolbarManager: the static description of the main window's bars from which the frame builds them: the menu
// bar, the tool bars with their buttons and control rows, the popup definitions (the commands a popup control
// shows), the status-bar panes, the captions the options list toolbar commands under and which bar docks beside
// which. It also answers where quick shapes sit in the shape popups.
#include "controls/ShapeFlyouts.h"
#include "platform/win/WinTypes.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct ControlRow;

struct PopupDef {
    UINT id = 0;   // also the string id of the popup's caption
    const UINT* commands = nullptr;
    int count = 0;
};

struct ToolbarDef {
    UINT barId = 0;
    QString caption;
    int position = 0;   // 0 top, 2 left
    bool visible = true;
    bool customisable = true;
    const int* buttons = nullptr;   // 0 marks a separator
    int buttonCount = 0;
    const ControlRow* rows = nullptr;
};

struct MenuBarDef {
    QString caption;
    UINT menuResource = 0;
    const ControlRow* rows = nullptr;
};

class ToolbarManager : public IShapeFlyouts {
public:
    ToolbarManager();
    virtual ~ToolbarManager();
    ToolbarManager(const ToolbarManager&) = delete;
    ToolbarManager& operator=(const ToolbarManager&) = delete;

    // Building
    void AddPopupDefs(const PopupDef* defs, int count);
    void AddToolbarDefs(const ToolbarDef* defs, int count);
    void AddToolbarCaption(UINT barId, UINT stringId) { m_captions.emplace_back(barId, stringId); }
    void SetDockBeside(UINT barId, UINT neighbourId) { m_dockBeside.insert(barId, neighbourId); }
    void SetStatusPaneIds(const UINT* ids, int count) { m_statusPanes.assign(ids, ids + count); }

    // Lookups: null or empty when there is none.
    const PopupDef* FindPopupDef(UINT popupId) const;
    const ToolbarDef* FindToolbarDef(UINT barId) const;
    // The first row of the command in the tool bars' tables, in definition order.
    const ControlRow* FindControlRow(int commandId) const;
    // In a menu only the menu bar's rows count; on a tool bar, FindControlRow.
    const ControlRow* FindRow(int commandId, bool inMenu) const;
    std::optional<UINT> GetDockBeside(UINT barId) const;
    // The position of the command's first entry in the popup.
    std::optional<int> FindCommandInPopup(UINT popupId, UINT commandId) const;

    const MenuBarDef* GetMenuBarDef() const { return m_menuBar.get(); }
    const std::vector<std::unique_ptr<ToolbarDef>>& GetToolbarDefs() const { return m_toolbars; }
    const std::vector<UINT>& GetStatusPaneIds() const { return m_statusPanes; }
    const std::vector<std::pair<UINT, UINT>>& GetToolbarCaptions() const { return m_captions; }

    // Quick shapes in popups
    // Where a shape type's tool (scissor) command sits in the popup.
    std::optional<int> FindShapeInFlyout(UINT popupId, int type, bool scissor) const;
    // The shape type of the popup's entry at index.
    std::optional<int> GetFlyoutShape(UINT popupId, int index) const override;
    int GetFlyoutEntryCount(UINT popupId) const override;
    void GetFlyoutShapeNames(UINT popupId, QStringList& names) const override;

protected:
    void setMenuBar(std::unique_ptr<MenuBarDef> def) { m_menuBar = std::move(def); }

private:
    QHash<UINT, UINT> m_dockBeside;
    std::vector<std::pair<UINT, UINT>> m_captions;
    std::unique_ptr<MenuBarDef> m_menuBar;
    std::vector<UINT> m_statusPanes;
    std::vector<std::unique_ptr<PopupDef>> m_popups;
    std::vector<std::unique_ptr<ToolbarDef>> m_toolbars;
};

// The program's bars: the Standard and Context tool bars, the decoupage shapes popup and the status panes.
class MivoToolbarManager : public ToolbarManager {
public:
    MivoToolbarManager();
    ~MivoToolbarManager() override;
};

// The main frame's toolbar manager; null while the main window is no main frame.
ToolbarManager* GetToolbarManager();
