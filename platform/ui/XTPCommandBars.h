#pragma once
// The command bars of a frame: tool bars (QToolBar) and popup bars (QMenu) holding controls (each a QAction, or a
// QWidgetAction for controls that host a widget). A bar is filled with command ids; the frame decides which
// control each id gets by answering the create-control message (10334), and an unanswered id gets a plain
// button. The bars' places and the user's changes to their controls are saved together in the settings.
#include "platform/win/WinMessages.h"
#include "platform/win/WinTypes.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CCmdTarget;
class CCmdUI;
class CWnd;
class CXTPCommandBar;
class CXTPControl;
class CXTPControlPopup;
class CXTPCommandBars;
class CXTPImageManager;
class CXTPPopupBar;
class QAction;
class QImage;
class QMainWindow;
class QMenu;
class QMimeData;
class QPoint;
class QToolBar;
class QWidget;

// Control types; 0 leaves a control class its own.
enum XTPControlType : int {
    xtpControlError = 0,
    xtpControlButton = 1,
    xtpControlPopup = 2,
    xtpControlButtonPopup = 3,
    xtpControlSplitButtonPopup = 4,
    xtpControlComboBox = 5,
    xtpControlEdit = 6,
    xtpControlCustom = 7,
    xtpControlLabel = 8,
    xtpControlCheckBox = 9,
};

// Button styles; 0 leaves the control's own (its bar's).
enum XTPButtonStyle : int {
    xtpButtonAutomatic = 0,
    xtpButtonCaption = 1,
    xtpButtonIcon = 2,
    xtpButtonIconAndCaption = 3,
};

// Control flags the program sets; popups start with both.
constexpr DWORD xtpFlagUser1 = 0x1;
// A split button on a tool bar takes over the command and icon of the entry last picked from its popup.
constexpr DWORD xtpFlagAdoptLastPicked = 0x4;

// Frame messages.
constexpr UINT XTPWM_CREATECONTROL = 10334;   // lParam: XTPCreateControlRecord*; fill control to answer
constexpr UINT XTPWM_CONTROLCREATED = 10335;  // lParam: XTPCreateControlRecord* holding the placed control
constexpr UINT XTPWM_CREATEPOPUPBAR = 10337;  // lParam: XTPCreatePopupBarRecord*; fill bar and answer 1
constexpr UINT XTPWM_BARRESET = 10340;        // lParam: the CXTPToolBar* that was reset to its first controls
// In customise mode, a right click on a control of a bar: GetDragControl is that control, lParam the screen point
// (x in the low word, y in the high word).
constexpr UINT XTPWM_CUSTOMIZECONTEXT = 10354;

// Notifications a control sends its command target (WM_NOTIFY, idFrom = the control's id), with NMXTPCONTROL.
constexpr UINT CBN_XTP_EXECUTE = 100;        // the control was run
constexpr UINT XTP_LBN_SELCHANGE = 4099;     // the lines selected in a list control changed
constexpr UINT XTP_LBN_POPUP = 4100;         // the popup holding a list control is about to open
constexpr UINT XTP_SN_MOUSEMOVE = 4101;      // the pointer moved onto a static control
constexpr UINT XTP_FN_CONTROLEXECUTED = 101; // any control was run (the bars' own notice)

struct NMXTPCONTROL {
    NMHDR hdr{};
    CXTPControl* pControl = nullptr;
};

class CXTPControl {
public:
    CXTPControl();
    virtual ~CXTPControl();
    CXTPControl(const CXTPControl&) = delete;
    CXTPControl& operator=(const CXTPControl&) = delete;

    // Inspect and set
    int GetID() const { return m_id; }
    void SetID(int id);
    QString GetCaption() const;
    // The caption the program gives; it does not show over one the user gave.
    void SetCaption(const QString& caption);
    // The user's own caption (empty: none), kept with the bars' state.
    QString GetCustomCaption() const { return m_customCaption; }
    void SetCustomCaption(const QString& caption);
    XTPControlType GetType() const { return m_type; }
    virtual void SetType(XTPControlType type) { m_type = type; }
    XTPButtonStyle GetStyle() const { return m_style; }
    void SetStyle(XTPButtonStyle style);
    DWORD GetFlags() const { return m_flags; }
    void SetFlags(DWORD flags) { m_flags = flags; }
    bool GetBeginGroup() const { return m_beginGroup; }
    // A group begins with this control: a separator stands before it on its bar.
    void SetBeginGroup(bool beginGroup);
    bool GetEnabled() const;
    void SetEnabled(bool enabled);
    int GetChecked() const { return m_checked; }
    void SetChecked(int checked);
    bool IsVisible() const;
    void SetVisible(bool visible);
    // The bar the control is on; null before it is added.
    CXTPCommandBar* GetParent() const { return m_parent; }
    // The parameter block a row gave it (seven values; zeros without one).
    const int* GetParameters() const { return m_params; }
    // Initialises the control with its place and the row's parameter block (may be null).
    virtual void Init(const RECT& rect, const int* params);

    // The command the control sends when run and under which it is updated; 0: its own id.
    int GetExecuteID() const { return m_executeId; }
    void SetExecuteID(int id) { m_executeId = id; }
    // The command whose icon it shows; 0: its own id's.
    int GetIconID() const { return m_iconId; }
    void SetIconID(int id) { m_iconId = id; }
    // The user's own picture: an id among the image manager's custom icons (0: none), kept with the bars' state.
    // CXTPCommandBars::SetControlCustomIcon sets it and shows it.
    int GetCustomIconID() const { return m_customIconId; }
    QString GetTooltip() const;
    void SetTooltip(const QString& tooltip);
    // The status-line text.
    QString GetDescription() const { return m_description; }
    void SetDescription(const QString& description) { m_description = description; }

    // Updating: the control an update pass is about, or null when it is for a menu item or anything else.
    static CXTPControl* FromUI(CCmdUI* ui);
    // Runs the control's update through target's routing (under its own id); its state follows what the
    // handlers ask. TRUE when an update handler took it.
    BOOL UpdateThrough(CCmdTarget* target, BOOL disableIfNoHandler = TRUE);
    // While its update runs: a value the handler shows in the control comes from the program's state.
    bool IsUpdating() const { return m_updating; }
    // Sends the notification code with this control to target's routing, as a control on a bar does; the
    // result the handler wrote (0 when none did). Nothing is sent while the control's own update runs: what
    // an update handler puts into the control is never an edit to commit back; nor once the control was taken
    // off its bar (its field may still see a last focus change before it goes).
    LRESULT NotifyThrough(CCmdTarget* target, UINT code);
    // The site of the bars the control is on (where its commands and notices go); null off a bar.
    CWnd* GetSite() const;
    // NotifyThrough the site; 0 without one.
    LRESULT NotifySite(UINT code);

    // The action standing for the control on its bar.
    QAction* GetAction() const;
    // The class name the control was made under (the factory's name).
    const char* GetClassName() const { return m_className; }

protected:
    friend class CXTPControls;
    friend class CXTPControlFactory;
    friend class CXTPCommandBars;
    friend class CXTPControlPopup;
    // The action is made when the control first goes on a bar; controls hosting a widget make their own.
    virtual QAction* createAction(QWidget* bar);
    virtual void attachedTo(CXTPCommandBar& bar) { (void)bar; }
    // The button style changed (controls that host a widget show or hide their caption).
    virtual void styleChanged() {}
    // Taken off the bars: the control (and what its popup holds) no longer reaches them, which may go before it.
    virtual void detachedFromBars(CXTPCommandBars* bars);

    int m_id = 0;
    QString m_customCaption;
    QString m_programCaption;
    int m_executeId = 0;
    int m_iconId = 0;
    int m_customIconId = 0;
    QString m_description;
    XTPControlType m_type = xtpControlButton;
    XTPButtonStyle m_style = xtpButtonAutomatic;
    DWORD m_flags = 0;
    bool m_beginGroup = false;
    bool m_updating = false;
    bool m_removed = false;
    int m_checked = 0;
    int m_params[7] = {};
    RECT m_rect{};
    const char* m_className = "CXTPControlButton";
    CXTPCommandBar* m_parent = nullptr;
    std::unique_ptr<QAction> m_action;
    std::unique_ptr<QAction> m_separator;
};

class CXTPControlButton : public CXTPControl {};

class CXTPControlLabel : public CXTPControl {
public:
    CXTPControlLabel();

protected:
    QAction* createAction(QWidget* bar) override;
};

// A text on a bar that the program changes (the "Cancel" label under an undo list).
class CXTPControlStatic : public CXTPControlLabel {
public:
    CXTPControlStatic();
};

// A list of lines in a popup, from which several may be selected at once.
class CXTPControlListBox : public CXTPControl {
public:
    CXTPControlListBox();

    void ResetContent();
    void AddString(const QString& line);
    int GetCount() const { return int(m_lines.size()); }
    // Empty outside the list.
    QString GetText(int index) const;
    // Index -1: every line. Out-of-range indexes change nothing.
    void SetSel(int index, bool selected);
    bool GetSel(int index) const;
    int GetSelCount() const;
    // Lines shown at most before the list scrolls, and the list's width in pixels.
    void SetLinesRange(int minLines, int maxLines);
    void SetWidth(int width) { m_width = width; }

protected:
    // In a popup: the list asks its command's handler for its lines as the popup opens (XTP_LBN_POPUP); the
    // pointer over a line selects it and every line above it (XTP_LBN_SELCHANGE); a click runs the selection
    // (CBN_XTP_EXECUTE) and closes the popup.
    QAction* createAction(QWidget* bar) override;
    void attachedTo(CXTPCommandBar& bar) override;

private:
    void showLines();
    void selectThrough(int row);

    QStringList m_lines;
    std::vector<bool> m_selected;
    int m_minLines = 1;
    int m_maxLines = 12;
    int m_width = 140;
    bool m_popupConnected = false;
};

// A control that opens a popup bar: a plain popup, or (type 4) a split button whose main part runs its command.
class CXTPControlPopup : public CXTPControl {
public:
    CXTPControlPopup();
    ~CXTPControlPopup() override;
    void SetType(XTPControlType type) override;
    CXTPPopupBar* GetCommandBar() const { return m_popup.get(); }

protected:
    void attachedTo(CXTPCommandBar& bar) override;
    void detachedFromBars(CXTPCommandBars* bars) override;

    std::unique_ptr<CXTPPopupBar> m_popup;
    bool m_popupUpdateConnected = false;
    bool m_popupBarAsked = false;
};

// Makes controls by class name; a name nobody registered makes a plain button.
class CXTPControlFactory {
public:
    using Maker = std::function<std::unique_ptr<CXTPControl>()>;
    static void Register(const char* className, Maker maker);
    static bool IsRegistered(const QString& className);
    static std::unique_ptr<CXTPControl> Create(const char* className);
};

class CXTPControls {
public:
    explicit CXTPControls(CXTPCommandBar& bar) : m_bar(bar) {}
    ~CXTPControls();
    CXTPControls(const CXTPControls&) = delete;
    CXTPControls& operator=(const CXTPControls&) = delete;

    // Adds a control of that type for id before index before (-1: at the end), as the frame's create-control
    // answer makes it (or a plain button); the control added.
    CXTPControl* Add(XTPControlType type, int id, const QString& param = QString(), int before = -1,
                     bool temporary = false);
    // Adds a control made elsewhere.
    CXTPControl* Add(std::unique_ptr<CXTPControl> control, int before = -1);
    // Takes the control off the bar at once; it is deleted once the event loop is back, so that a field or
    // button whose own event removed it is still there when that event ends.
    void Remove(int index);
    void RemoveAll();
    CXTPControl* GetAt(int index) const;
    int GetCount() const { return int(m_controls.size()); }
    // The first control with id (and type, unless 0), or null.
    CXTPControl* FindControl(int id, XTPControlType type = xtpControlError) const;

private:
    friend class CXTPCommandBar;
    friend class CXTPPopupBar;
    void place(CXTPControl& control, int index);
    // The control off the bar and out of the list, alive.
    std::unique_ptr<CXTPControl> take(int index);
    // Every control off and deleted at once, for a bar that goes itself (its frame closes, or the user deletes
    // it): nothing of it is in an event of its own then.
    void deleteAll();

    CXTPCommandBar& m_bar;
    std::vector<std::unique_ptr<CXTPControl>> m_controls;
};

class CXTPCommandBar {
public:
    virtual ~CXTPCommandBar();
    CXTPCommandBar(const CXTPCommandBar&) = delete;
    CXTPCommandBar& operator=(const CXTPCommandBar&) = delete;

    UINT GetBarID() const { return m_barId; }
    void SetBarID(UINT id);
    QString GetTitle() const { return m_title; }
    void SetTitle(const QString& title);
    bool IsCustomizable() const { return m_customizable; }
    void EnableCustomization(bool enable) { m_customizable = enable; }
    bool IsVisible() const;
    void SetVisible(bool visible);
    // Whether controls on it are on a tool bar (not in a menu).
    virtual bool IsToolBar() const = 0;
    CXTPControls* GetControls() { return &m_controls; }
    // The widget the bar is: a QToolBar or a QMenu.
    QWidget* GetWidget() const { return m_widget; }
    // The frame's command bars, or null for a bar of none.
    CXTPCommandBars* GetCommandBars() const { return m_commandBars; }

protected:
    friend class CXTPCommandBars;
    friend class CXTPControlPopup;
    CXTPCommandBar(QWidget* widget, bool owned);

    UINT m_barId = 0;
    QString m_title;
    bool m_customizable = true;
    QPointer<QWidget> m_widget;
    bool m_owned;
    CXTPCommandBars* m_commandBars = nullptr;
    CXTPControls m_controls{*this};
};

class CXTPToolBar : public CXTPCommandBar {
public:
    // A new bar, or one over a tool bar that exists (which it then does not own).
    explicit CXTPToolBar(QToolBar* adopted = nullptr);
    ~CXTPToolBar() override;
    bool IsToolBar() const override { return true; }
    QToolBar* GetToolBar() const;

    // Built-in bars come with the program; the others the user made, and only those are renamed or deleted.
    bool IsBuiltIn() const { return m_builtIn; }
    void SetBuiltIn(bool builtIn) { m_builtIn = builtIn; }
    // Whether the user may hide the bar.
    bool IsCloseable() const { return m_closeable; }
    void SetCloseable(bool closeable) { m_closeable = closeable; }
    // Whether the bar is listed where the user shows, hides and renames bars (a bar whose showing the program
    // decides is not).
    bool IsShownInCustomize() const { return m_shownInCustomize; }
    void SetShownInCustomize(bool shown) { m_shownInCustomize = shown; }

    // Its present controls (commands, types, styles and groups) become the ones Reset gives back.
    void SetResetControls();
    // The controls of SetResetControls again, made afresh through the site, which then hears of the reset
    // (XTPWM_BARRESET). False, nothing changed, for a bar whose controls were never recorded.
    bool Reset();

private:
    struct ResetControl;
    std::vector<ResetControl> m_resetControls;
    bool m_hasResetControls = false;
    bool m_builtIn = true;
    bool m_closeable = true;
    bool m_shownInCustomize = true;
};

class CXTPPopupBar : public CXTPCommandBar {
public:
    CXTPPopupBar();
    ~CXTPPopupBar() override;
    bool IsToolBar() const override { return false; }
    QMenu* GetMenu() const;
    // The popup control that opens this bar; null for a bar of none.
    CXTPControlPopup* GetControlPopup() const { return m_controlPopup; }
    // A popup the user can tear off as a small window with this caption.
    void SetTearOffPopup(const QString& caption, UINT tearOffId, int width);
    UINT GetTearOffId() const { return m_tearOffId; }

protected:
    // A popup whose controls show as a grid of icon buttons, columns to a row, inside its menu.
    explicit CXTPPopupBar(int gridColumns);

private:
    friend class CXTPControlPopup;
    CXTPControlPopup* m_controlPopup = nullptr;
    QPointer<QMenu> m_menu;
    std::unique_ptr<QMenu> m_ownedMenu;
    UINT m_tearOffId = 0;
};

// A popup that lays its controls out as icon buttons in rows of a fixed number of columns.
class CXTPPopupToolBar : public CXTPPopupBar {
public:
    explicit CXTPPopupToolBar(int columns);
    int GetColumns() const { return m_columns; }
    // The width of the button grid in pixels.
    void SetWidth(int width);

private:
    int m_columns;
};

// The record of the create-popup-bar message: the frame fills bar to give a popup control its own bar.
struct XTPCreatePopupBarRecord {
    int id = 0;            // the popup control's command
    bool popup = true;     // a popup bar is wanted
    CXTPCommandBars* commandBars = nullptr;   // the bars asking; AdoptPopupBar before filling the new bar
    std::unique_ptr<CXTPPopupBar> bar;
};

// The record of the create-control message: the frame fills control to give the id a control of its own.
struct XTPCreateControlRecord {
    int id = 0;
    // The control placed on its bar (the created-control message only).
    CXTPControl* created = nullptr;
    CXTPCommandBar* bar = nullptr;
    bool onToolBar = true;
    XTPControlType type = xtpControlButton;
    XTPButtonStyle style = xtpButtonAutomatic;
    std::unique_ptr<CXTPControl> control;
};

class CXTPCommandBars {
public:
    // The bars of frame (its QMainWindow); the create-control message goes to site (usually the frame).
    CXTPCommandBars(QMainWindow* frame, CWnd* site);
    ~CXTPCommandBars();
    CXTPCommandBars(const CXTPCommandBars&) = delete;
    CXTPCommandBars& operator=(const CXTPCommandBars&) = delete;

    // Adds a tool bar at the top of the frame (or over an existing one, which is then placed as it is).
    CXTPToolBar* Add(const QString& caption, UINT barId, QToolBar* adopted = nullptr);
    // A bar the user made: customisable, not built in, under the first bar id from kFirstUserBarId that no
    // bar has (or under barId when no bar has that one).
    static constexpr UINT kFirstUserBarId = 60000;
    CXTPToolBar* AddUserToolBar(const QString& caption, UINT barId = 0);
    // Takes the bar off the frame and deletes it; false (nothing done) for a bar these bars do not hold.
    bool Remove(CXTPToolBar* bar);
    int GetCount() const { return int(m_bars.size()); }
    CXTPToolBar* GetAt(int index) const;
    // The bar's index among the bars, or -1.
    int IndexOf(const CXTPCommandBar* bar) const;
    CXTPToolBar* GetToolBar(UINT barId) const;
    // The first control with id (and type unless 0) on any bar, or null.
    CXTPControl* FindControl(XTPControlType type, int id) const;
    // Asks the site for id's control on bar; unanswered, the control of type that the toolkit makes itself (a
    // plain button for most).
    std::unique_ptr<CXTPControl> CreateControl(CXTPCommandBar& bar, int id, XTPControlType type);
    static std::unique_ptr<CXTPControl> CreateDefaultControl(XTPControlType type);
    // Asks the site for the bar of the popup control id; null when it leaves the popup its own empty bar.
    std::unique_ptr<CXTPPopupBar> CreatePopupBar(int id);
    // Makes a new popup bar one of these bars', so that controls added to it ask the site and run commands.
    void AdoptPopupBar(CXTPPopupBar& bar) { bar.m_commandBars = this; }

    // The bars' places and visibility with the controls of the customisable bars, under the settings key
    // (version macros expanded). Loading state that is damaged or of another version changes nothing and
    // answers false.
    void SaveCommandBars(const QString& key) const;
    bool LoadCommandBars(const QString& key);
    QByteArray SaveState() const;
    bool RestoreState(const QByteArray& state);

    // A control was clicked: its command (the execute id when it has one) goes to the site as WM_COMMAND
    // (code 0).
    void Execute(const CXTPControl& control);
    // Where the bars send their commands and notifications (usually the frame).
    CWnd* GetSite() const { return m_site; }
    // The idle update of the visible tool bars: each control with a command asks target's update handler
    // whether it is enabled, checked, titled or shown (no handler: disabled). Popup menus update as they open.
    void UpdateCommandBars(CCmdTarget* target);
    // One bar's controls through the site (a popup as it opens).
    void UpdateControls(CXTPCommandBar& bar);

    // Customise mode: the user rearranges the customisable tool bars. Clicks run nothing; a control dragged along
    // a bar or onto another moves there (with Ctrl held, a copy does), dragged off the bars it goes; a right click
    // makes it the drag control and asks the site for its menu (XTPWM_CUSTOMIZECONTEXT).
    void SetCustomizeMode(bool on);
    bool IsCustomizeMode() const { return m_customizeMode; }
    // The control the user last pressed or right-clicked in customise mode; null when none (or it went).
    CXTPControl* GetDragControl() const { return m_dragControl; }
    // Who shows the menu of a right-clicked control (the screen point) in place of the site; empty: the site.
    void SetCustomizeContextHandler(std::function<void(const QPoint&)> handler)
    {
        m_customizeContext = std::move(handler);
    }
    void SetDragControl(CXTPControl* control) { m_dragControl = control; }
    // What dragging does, for the user's drops and for the customise menus: a button for the command on bar
    // before index (-1 at the end), or null when bar is not customisable; taking a control off its bar (false
    // when its bar is not customisable).
    CXTPControl* InsertCustomControl(CXTPToolBar& bar, int id, int before = -1);
    // What a drag of the command carries, which a customisable bar in customise mode takes as a new button.
    static QMimeData* NewCommandDragData(int id);
    bool RemoveCustomControl(CXTPControl& control);

    // Menus of the user's own on the tool bars: a popup control without a command, captioned, whose popup holds
    // commands (0 in entries: a group begins there). In customise mode a command dragged over such a menu's
    // button opens the menu, and dropped in it becomes an entry; the menus are kept with the bars' state.
    static bool IsCustomMenu(const CXTPControl& control);
    // The commands of a popup's entries in order, 0 before each entry that begins a group.
    static std::vector<int> GetMenuEntries(const CXTPControlPopup& popup);
    // Adds such a menu to bar before index before (-1 at the end); null when bar is not customisable.
    CXTPControlPopup* InsertCustomMenu(CXTPToolBar& bar, const QString& caption, const std::vector<int>& entries,
                                       int before = -1);
    // Adds the command to a menu of the user's before entry before (-1 at the end); null for any other control.
    CXTPControl* InsertMenuEntry(CXTPControlPopup& menu, int id, int before = -1);
    // What a drag of such a menu carries; a customisable bar in customise mode takes it as a new menu.
    static QMimeData* NewMenuDragData(const QString& caption, const std::vector<int>& entries);

    // Tips on the tool bars' buttons, and the command's shortcut key in them (the first key that runs it in the
    // current shortcut context). Kept with the bars' state.
    void SetShowTooltips(bool show) { m_showTooltips = show; }
    bool GetShowTooltips() const { return m_showTooltips; }
    void SetShowShortcutsInTooltips(bool show) { m_showShortcutsInTips = show; }
    bool GetShowShortcutsInTooltips() const { return m_showShortcutsInTips; }
    // The tip a button of the command shows, as the two switches say; empty when tips are off.
    QString TooltipText(const CXTPControl& control) const;

    // The icons of the commands; ApplyIcons gives every control on the bars and their popups its command's icon.
    CXTPImageManager* GetImageManager() const { return m_images.get(); }
    void ApplyIcons();
    // Gives the control the image manager's custom icon id (0: its command's icon again) and shows it.
    void SetControlCustomIcon(CXTPControl& control, int customIconId);
    // The picture the control shows: its custom icon, else its command's; null when it has neither.
    QImage GetControlImage(const CXTPControl& control, int size = 16) const;
    // Takes back what the user changed on the control: its name, style and picture.
    void ResetControl(CXTPControl& control);

private:
    friend class XtpCustomizeFilter;
    friend class XtpTooltipFilter;
    friend class CXTPToolBar;
    CXTPToolBar* addBar(const QString& caption, UINT barId, QToolBar* adopted);
    // Lets the customisable bar's buttons be dragged and dropped on while customise mode is on.
    void armCustomizeWidgets(CXTPToolBar& bar);
    // The user's menu whose popup is menu, or null.
    CXTPControlPopup* customMenuOf(const QMenu* menu) const;

    QPointer<QMainWindow> m_frame;
    CWnd* m_site;
    bool m_customizeMode = false;
    CXTPControl* m_dragControl = nullptr;
    std::function<void(const QPoint&)> m_customizeContext;
    std::unique_ptr<QObject> m_customizeFilter;
    std::unique_ptr<QObject> m_tooltipFilter;
    bool m_showTooltips = true;
    bool m_showShortcutsInTips = true;
    std::vector<std::unique_ptr<CXTPToolBar>> m_bars;
    std::unique_ptr<CXTPImageManager> m_images;
};
