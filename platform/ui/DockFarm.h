#pragma once
// OUI::Dock: the main window's docking layer on QMainWindow's dock widgets. Panes (DockPane.h) stand in sheds;
// a shed is a group of tabbed dock widgets whose raised tab is its front pane, or, as an accordion shed, one dock
// widget holding a tool box. Sheds stand in fields, each field on one side of the window: fixed field 0 and
// field 4099 on the right, fixed field 1 and field 4097 on the left, field 4100 at the bottom. A minimised field
// hides its sheds behind a strip of pane buttons; a button shows its pane as a flyout. A side minimises whole. The arrangement is read
// and written as a property tree.
#include "platform/ui/DockPane.h"
#include "platform/win/Size.h"

#include <QPoint>
#include <QPointer>
#include <QRect>

#include <map>
#include <memory>
#include <vector>

class CFrameWnd;
class CMenu;
class IClassProperty;
class QDockWidget;
class QIcon;
class QMainWindow;
class QToolBar;
class QToolBox;

namespace OUI::Dock {

class Farm;
class Field;

class Shed {
public:
    Shed(Field& field, CSize size, bool accordion);
    virtual ~Shed();

    // Appends pane (before `before` when given); a pane in another shed leaves it first.
    void AddPane(Pane* pane, Pane* before = nullptr, bool = true, bool = true);
    void RemovePane(Pane* pane);
    const std::vector<Pane*>& GetPanes() const { return m_panes; }
    bool Contains(const Pane* pane) const;
    Pane* GetFrontPane() const { return m_front; }
    void SetFrontPane(Pane* pane);
    void SetNullFrontPane() { m_front = nullptr; }
    void BringPaneToFront(Pane* pane);
    // The pane in front, or the first visible one.
    Pane* GetShownFrontPane() const;
    bool HasVisiblePane() const;

    bool IsAccordion() const { return m_accordion; }
    bool IsExpanded() const { return m_expanded; }
    void Expand();
    void Collapse();

    CSize GetSize() const { return m_size; }
    void SetSize(CSize size);
    // The size of the largest ideal pane, at least the shed's width.
    void InitBestSize();

    Field& GetField() const { return m_field; }
    // The dock widget that shows the shed now (its front pane's, or the accordion's), or null.
    QWidget* GetWindow() const;

private:
    friend class Farm;
    Field& m_field;
    std::vector<Pane*> m_panes;
    Pane* m_front = nullptr;
    CSize m_size;
    bool m_accordion;
    bool m_expanded = true;
    std::unique_ptr<QDockWidget> m_accordionDock;
    QPointer<QToolBox> m_toolBox;
};

class AccordionShed : public Shed {
public:
    AccordionShed(Field& field, CSize size) : Shed(field, size, true) {}
    void SelectPane(Pane* pane) { BringPaneToFront(pane); }
};

class Field {
public:
    Field(Farm& farm, int id);
    ~Field();
    int GetId() const { return m_id; }
    Qt::DockWidgetArea GetArea() const;
    bool IsMinimized() const { return m_minimized; }
    // The extent across the window side (width of a side field, height of the bottom one).
    int GetExtent() const { return m_extent; }
    void SetExtent(int extent);
    void SetFlag(bool flag) { m_flag = flag; }
    bool GetFlag() const { return m_flag; }

    // A new shed appended, or put before the first shed with a visible pane.
    Shed* AddShed(CSize size, bool accordion = false, bool beforeFirstVisible = false);
    const std::vector<std::unique_ptr<Shed>>& GetSheds() const { return m_sheds; }
    void RemoveEmptySheds();
    Farm& GetFarm() const { return m_farm; }

private:
    friend class Farm;
    Farm& m_farm;
    int m_id;
    bool m_minimized = false;
    bool m_flag = false;
    int m_extent = 245;
    std::vector<std::unique_ptr<Shed>> m_sheds;
    QPointer<QToolBar> m_strip;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void ReloadTheme() {}
    void SetShedTabControlButton(const QIcon& icon);
    const QIcon* GetShedTabControlButton() const { return m_tabButton.get(); }

private:
    std::unique_ptr<QIcon> m_tabButton;
};

class Farm {
public:
    static constexpr int kFixedFieldRight = 0;
    static constexpr int kFixedFieldLeft = 1;

    // frame must be a window on a QMainWindow; the flags are kept for callers.
    Farm(CFrameWnd* frame, int flag1, int flag2);
    virtual ~Farm();
    Farm(const Farm&) = delete;
    Farm& operator=(const Farm&) = delete;

    CFrameWnd* GetFrame() const { return m_frame; }
    QMainWindow* GetMainWindow() const;

    // Makes the fixed fields and the renderer.
    virtual void InitFields();
    Field* AddField(int id);
    Field* GetField(int id) const;
    std::vector<Field*> GetFields() const;
    void SetFieldSize(int size) { m_fieldSize = size; }
    int GetFieldSize() const { return m_fieldSize; }
    Renderer* GetRenderer() const { return m_renderer.get(); }

    // The farm shows pane from now on; its window must exist.
    void RegisterPane(Pane* pane);
    virtual Pane* PaneFromId(int id) const;
    const std::map<int, Pane*>& GetRegisteredPanes() const { return m_panes; }

    // Places every dock widget as the sheds and fields say.
    void UpdateLayout();
    // Detaches every pane and removes every shed and field but the fixed ones (emptied).
    void DestroyAll();
    // The whole arrangement into node / from node; SetProperties answers false, changing nothing, for a tree it
    // refuses (unknown or repeated pane ids, a field or shed that does not exist). Sizes are clamped and
    // floating places brought onto a screen.
    virtual bool GetProperties(IClassProperty* node);
    virtual bool SetProperties(IClassProperty* node);

    void Minimize(int fieldId, bool state, int);
    bool IsMinimize(int fieldId) const;
    void SetFlyoutStyle(int style) { m_flyoutStyle = style; }
    void SetAutoExpandFull(bool full) { m_autoExpandFull = full; }
    void SetIgnoreFixedSize(bool ignore) { m_ignoreFixedSize = ignore; }
    bool GetIgnoreFixedSize() const { return m_ignoreFixedSize; }

    Shed* GetActiveShed() const { return m_activeShed; }
    void SetActiveShed(Shed* shed) { m_activeShed = shed; }
    void SetAllShedNullFrontPane();

    // The panes' command-state refresh.
    virtual void OnIdle();
    // The popup menu of a shed, or null (the farm then shows none).
    virtual CMenu* GetShedMenu(Shed* shed);
    // Shows the shed's menu at a screen point.
    void TrackShedMenu(Shed* shed, const QPoint& screenPoint);

    // The dock widget that shows pane when it stands in a shed of its own kind; null before registration.
    QDockWidget* GetDockWidget(const Pane* pane) const;
    // The dock widget a pane's window stands in (its own, or an accordion's), or null.
    static QDockWidget* DockHolding(const QWidget* paneWindow);
    // The strip of pane buttons of a minimised field, or null.
    QToolBar* GetStrip(int fieldId) const;
    // Shows the pane's shed as a flyout from the minimised field's strip (again: hides it).
    void ToggleFlyout(Pane* pane);
    // Floats the pane (or docks it back) at the next layout.
    void SetPaneFloating(const Pane* pane, bool floating) { m_floating[pane].floating = floating; }
    bool IsPaneFloating(const Pane* pane) const
    {
        const auto found = m_floating.find(pane);
        return found != m_floating.end() && found->second.floating;
    }

    // Called by the panes.
    void OnPaneVisibilityChanged(Pane* pane);
    void ForgetPane(Pane* pane);

protected:
    virtual std::unique_ptr<Renderer> FactoryCreateRenderer();
    // Sets a pane's flags for a change of many panes that ends in one UpdateLayout.
    static void SetPaneVisibleWithoutLayout(Pane* pane, bool visible, bool remember);

private:
    class Events;
    struct Floating {
        bool floating = false;
        QRect geometry;
    };
    void removeEveryDock();
    void placeField(Field& field);
    void placeShed(Shed& shed, Qt::DockWidgetArea area, QDockWidget*& previous);
    void showStrip(Field& field);
    void addFlyoutButton(QToolBar& strip, Pane* pane);
    void hideFlyout();
    QRect flyoutRect(const Field& field, const QSize& size) const;
    void readWindow();
    Shed* shedOfDock(const QDockWidget* dock) const;
    Field* fieldForArea(Qt::DockWidgetArea area, Field* preferred) const;
    Field* firstFieldOfSide(Qt::DockWidgetArea area) const;
    QDockWidget* accordionDock(Shed& shed);
    void onDockClosed(QDockWidget* dock);
    void onTabActivated(QDockWidget* dock);

    CFrameWnd* m_frame;
    std::map<int, std::unique_ptr<Field>> m_fields;
    std::vector<int> m_fieldOrder;
    std::map<int, Pane*> m_panes;
    std::map<const Pane*, std::unique_ptr<QDockWidget>> m_docks;
    std::map<const Pane*, Floating> m_floating;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<Events> m_events;
    Shed* m_activeShed = nullptr;
    QPointer<QDockWidget> m_flyout;
    int m_fieldSize = 245;
    int m_flyoutStyle = 0;
    bool m_autoExpandFull = false;
    bool m_ignoreFixedSize = false;
    bool m_placing = false;
    bool m_tabSignal = false;
};

} // namespace OUI::Dock
