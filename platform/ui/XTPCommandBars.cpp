/*
 * Keeps a frame's tool bars, popup menus and their controls in step with Qt actions, and turns a
 * triggered action into a command for the site window. A control added to a bar gets its QAction
 * from GetAction, is put on the bar's widget by place, and from then on runs through
 * CXTPCommandBars::Execute, which notifies the site and then sends WM_COMMAND. Update passes go
 * the other way: a CCmdUI wrapped around a control lets command handlers enable, check or retitle
 * it. In customise mode an event filter takes over the mouse and drag events of the customisable
 * bars and edits their control lists instead. SaveState and RestoreState write and read the layout
 * in one fixed field order, and the reader parses the whole state before it changes a bar.
 * Controls taken off by Remove are deleted later from the event loop, since their own widget may
 * be the one whose event is running.
 */
#include "platform/ui/XTPCommandBars.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCVersionString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/Menu.h"
#include "platform/ui/OrvexACC.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/XTPImageManager.h"
#include "platform/uicore/CmdTarget.h"
#include "platform/uicore/CmdUI.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QDataStream>
#include <QHash>
#include <QHelpEvent>
#include <QIODevice>
#include <QLabel>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWidgetAction>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace {

// Saved bar state: a mark, the format, QMainWindow's state, (from format 2) the two tip switches and the bars the
// user made (id and title), then the controls of each customisable bar (from format 2 with the user's captions).
constexpr quint32 kCommandBarsStateMark = 0x4D564342;
// Format 2 added the user's bars, button names and tip switches; format 3 the user's menus on the bars; format 4
// the buttons' own pictures.
constexpr qint32 kCommandBarsStateFormat = 4;
// The format constants gate single fields in RestoreState: a state of format 2 yields captions but
// leaves each control's entries empty and its picture number 0.
constexpr qint32 kCommandBarsMenusFormat = 3;
constexpr qint32 kCommandBarsUserBarsFormat = 2;
constexpr qint32 kCommandBarsFirstStateFormat = 1;
// The limits below bound counts read from outside, so that damaged bytes cannot ask for an
// enormous loop or list. This one also applies to menus that arrive as drag data.
constexpr qint32 kCommandBarsMaxMenuEntries = 10000;
constexpr qint32 kCommandBarsMaxUserBars = 1000;
constexpr qint32 kCommandBarsMaxCustomIcons = 10000;
// Passed to both saveState and restoreState of QMainWindow, which refuses a state written under
// another number. Raising it makes RestoreState reject the states saved before.
constexpr int kCommandBarsMainWindowVersion = 21;
const char* const kCommandBarsStateValue = "CommandBars";

// One control as read from a saved state. Type and style stay plain integers here and are clamped
// to their enumerations only when the control is made.
struct SavedBarControl {
    qint32 id = 0;
    qint32 type = 0;
    qint32 style = 0;
    bool beginGroup = false;
    QString caption;   // the user's (format 2); a menu of the user's keeps its own here
    QList<qint32> entries;   // a menu of the user's (format 3)
    qint32 customIcon = 0;   // the user's picture (format 4)
};

struct SavedUserBar {
    quint32 barId = 0;
    QString title;
};

// The controls read for one customisable bar, held back until the whole state has proved readable.
struct SavedBar {
    quint32 barId = 0;
    bool visible = true;
    std::vector<SavedBarControl> controls;
};

// The automatic style would come out as icon only here, so SetStyle deals with it before calling.
Qt::ToolButtonStyle toolButtonStyleOf(XTPButtonStyle style)
{
    switch (style) {
    case xtpButtonCaption:
        return Qt::ToolButtonTextOnly;
    case xtpButtonIconAndCaption:
        return Qt::ToolButtonTextBesideIcon;
    default:
        return Qt::ToolButtonIconOnly;
    }
}

// The registered control classes by name, shared by the whole process and reached from whichever
// thread calls the factory.
struct ControlMakers {
    std::mutex lock;
    std::map<QString, CXTPControlFactory::Maker> makers;   // guarded by lock
};

// The table is built on the first call, so a Register that runs during static initialisation finds
// it ready whatever the order of the source files.
ControlMakers& controlMakers()
{
    static ControlMakers makers;
    return makers;
}

// The button a tool bar shows for a control; null in a menu.
QToolButton* toolButtonOf(const CXTPControl& control)
{
    const CXTPCommandBar* bar = control.GetParent();
    // GetAction makes the action when there is none yet, so asking for the button may create it.
    if (!bar || !bar->IsToolBar() || !control.GetAction())
        return nullptr;
    auto* toolBar = qobject_cast<QToolBar*>(bar->GetWidget());
    // An action that brings its own widget, such as a label's, has no QToolButton on the bar; the
    // cast then gives null and the callers leave the style alone.
    return toolBar ? qobject_cast<QToolButton*>(toolBar->widgetForAction(control.GetAction())) : nullptr;
}

// An update pass about one bar control: what the handlers ask goes onto the control.
class XtpControlCmdUI : public CCmdUI {
public:
    // The command id is copied once at construction, and DoUpdate routes by it. The control is
    // borrowed and must outlive the pass.
    explicit XtpControlCmdUI(CXTPControl& control) : m_control(control) { m_nID = UINT(control.GetID()); }
    CXTPControl& Control() const { return m_control; }
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        m_control.SetEnabled(on != FALSE);
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        m_control.SetChecked(check);
    }
    // A bar control has no radio look of its own: on becomes check state 1, off becomes 0.
    void SetRadio(BOOL on) override
    {
        CCmdUI::SetRadio(on);
        m_control.SetChecked(on ? 1 : 0);
    }
    // Goes through SetCaption, so a caption the user gave the control stays on show while the
    // program's text is only remembered.
    void SetText(const QString& text) override
    {
        CCmdUI::SetText(text);
        m_control.SetCaption(text);
    }
    void SetVisible(bool visible) override
    {
        CCmdUI::SetVisible(visible);
        m_control.SetVisible(visible);
    }

private:
    CXTPControl& m_control;
};

// A control taken off its bar, kept until the event loop deletes it.
class XtpRemovedControl final : public QObject {
public:
    // Takes ownership, so that deleteLater on this object destroys the control along with it.
    explicit XtpRemovedControl(std::unique_ptr<CXTPControl> control) : m_control(std::move(control)) {}

private:
    std::unique_ptr<CXTPControl> m_control;
};

} // namespace

// ---- controls

CXTPControl::CXTPControl() = default;

CXTPControl::~CXTPControl() = default;

// Without an action the id is only stored; GetAction passes it on when the action is made.
void CXTPControl::SetID(int id)
{
    m_id = id;
    if (m_action)
        CMenu::SetCommandId(*m_action, UINT(id));
}

// The shown text lives in the action alone, and reading it does not create one: a control without
// an action has an empty caption.
QString CXTPControl::GetCaption() const { return m_action ? m_action->text() : QString(); }

// The program's text is remembered even while the user's is shown. If the user named the control
// "Mine" and the program sets "Undo Typing", the button keeps "Mine", and clearing the custom
// caption later shows "Undo Typing".
void CXTPControl::SetCaption(const QString& caption)
{
    m_programCaption = caption;
    if (m_customCaption.isEmpty())
        GetAction()->setText(caption);
}

// An empty caption gives the control back to the program's text.
void CXTPControl::SetCustomCaption(const QString& caption)
{
    // Only the first custom caption saves the shown text as the program's. On a second renaming
    // the shown text is already the user's and would overwrite it.
    if (m_customCaption.isEmpty())
        m_programCaption = GetCaption();
    m_customCaption = caption;
    GetAction()->setText(caption.isEmpty() ? m_programCaption : caption);
}

// The style is kept even when the control has no button yet; place calls this again once the
// control is on its bar.
void CXTPControl::SetStyle(XTPButtonStyle style)
{
    m_style = style;
    // Runs before the button is looked up, so it is told of the change in a menu or off the bar as
    // well.
    styleChanged();
    QToolButton* button = toolButtonOf(*this);
    if (!button)
        return;
    // The automatic style is the bar's.
    if (style != xtpButtonAutomatic)
        button->setToolButtonStyle(toolButtonStyleOf(style));
    else if (auto* toolBar = qobject_cast<QToolBar*>(m_parent->GetWidget()))
        button->setToolButtonStyle(toolBar->toolButtonStyle());
}

// The group line is a separator action owned by the control and placed directly before its own
// action. Without a bar only the flag is kept, and place applies it later. Calling this again with
// true moves the same separator rather than adding a second one.
void CXTPControl::SetBeginGroup(bool beginGroup)
{
    m_beginGroup = beginGroup;
    QWidget* bar = m_parent ? m_parent->GetWidget() : nullptr;
    if (!beginGroup || !bar) {
        // The separator has to leave the bar before it is destroyed, so this needs the parent
        // still set; take therefore calls it before clearing m_parent.
        if (m_separator && bar)
            bar->removeAction(m_separator.get());
        m_separator.reset();
        return;
    }
    if (!m_separator) {
        m_separator = std::make_unique<QAction>();
        m_separator->setSeparator(true);
    }
    // insertAction puts its second argument before its first: the separator lands in front of the
    // control.
    bar->insertAction(GetAction(), m_separator.get());
}

// A control without an action counts as enabled, and likewise as visible below, since that is how
// a new action starts.
bool CXTPControl::GetEnabled() const { return !m_action || m_action->isEnabled(); }

void CXTPControl::SetEnabled(bool enabled) { GetAction()->setEnabled(enabled); }

// m_checked keeps the value as given, for example 2, while the action knows only checked or not.
void CXTPControl::SetChecked(int checked)
{
    m_checked = checked;
    QAction* action = GetAction();
    // Apart from check boxes, a control is checkable only while it is checked; otherwise Qt would
    // check a plain button by itself on a click. It comes before setChecked because an action that
    // is not checkable does not show a check.
    action->setCheckable(checked != 0 || m_type == xtpControlCheckBox);
    action->setChecked(checked != 0);
}

bool CXTPControl::IsVisible() const { return !m_action || m_action->isVisible(); }

void CXTPControl::SetVisible(bool visible) { GetAction()->setVisible(visible); }

// Seven integers are read from params, so it must point to at least that many or be null, which
// sets them all to 0.
void CXTPControl::Init(const RECT& rect, const int* params)
{
    m_rect = rect;
    for (int i = 0; i < 7; ++i)
        m_params[i] = params ? params[i] : 0;
}

QString CXTPControl::GetTooltip() const { return m_action ? m_action->toolTip() : QString(); }

void CXTPControl::SetTooltip(const QString& tooltip) { GetAction()->setToolTip(tooltip); }

// Lets an update handler get at the control behind its CCmdUI. Null for an update pass about
// something else, such as a menu item or a dialog control, and for a null ui.
CXTPControl* CXTPControl::FromUI(CCmdUI* ui)
{
    auto* controlUi = dynamic_cast<XtpControlCmdUI*>(ui);
    return controlUi ? &controlUi->Control() : nullptr;
}

// Runs one update of this control through target's handlers. The result is DoUpdate's;
// UpdateBarControls uses it to find the labels nobody handled.
BOOL CXTPControl::UpdateThrough(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!OC_VERIFY(target))
        return FALSE;
    XtpControlCmdUI ui(*this);
    // While this is set NotifyThrough sends nothing, so a handler that changes the control does
    // not set off notifications as if the user had done it. The old value comes back on every way
    // out, which also keeps a nested pass correct.
    const QScopedValueRollback updating(m_updating, true);
    return ui.DoUpdate(target, disableIfNoHandler);
}

// Sends code about this control along target's command route and gives the handler's result. A
// control already taken off its bar, or one in the middle of an update pass, sends nothing and
// answers 0.
LRESULT CXTPControl::NotifyThrough(CCmdTarget* target, UINT code)
{
    if (m_removed || !OC_VERIFY(target) || m_updating)
        return 0;
    // The record lives on the stack for the length of the call, so a handler must not keep a
    // pointer to it.
    NMXTPCONTROL record;
    record.hdr.idFrom = UINT_PTR(m_id);
    record.hdr.code = code;
    record.pControl = this;
    // Stays 0 when no handler on the route writes a result; a caller cannot tell that from a
    // handler that answered 0.
    LRESULT result = 0;
    AFX_NOTIFY notify;
    notify.pResult = &result;
    notify.pNMHDR = &record.hdr;
    target->OnCmdMsg(UINT(m_id), NotifyCmdCode(code), &notify, nullptr);
    return result;
}

// The site is found through the parent bar each time, so it is null for a control off its bar or
// on a bar that belongs to no command bars.
CWnd* CXTPControl::GetSite() const
{
    CXTPCommandBars* bars = m_parent ? m_parent->GetCommandBars() : nullptr;
    return bars ? bars->GetSite() : nullptr;
}

LRESULT CXTPControl::NotifySite(UINT code)
{
    CWnd* site = GetSite();
    return site ? NotifyThrough(site, code) : 0;
}

// Makes the action on first use, which is why a const method casts its const away. Subclasses
// choose the kind of action through createAction; id and check box state are applied here for each
// of them.
QAction* CXTPControl::GetAction() const
{
    if (!m_action) {
        auto* self = const_cast<CXTPControl*>(this);
        // Made without a Qt parent, since m_action is its one owner; a parent would delete it a
        // second time.
        self->m_action.reset(self->createAction(nullptr));
        CMenu::SetCommandId(*m_action, UINT(m_id));
        if (m_type == xtpControlCheckBox)
            m_action->setCheckable(true);
    }
    return m_action.get();
}

QAction* CXTPControl::createAction(QWidget* bar) { return new QAction(bar); }

// Called by take while a control leaves its bar. The bars keep a plain pointer to the dragged
// control, which would otherwise outlive it.
void CXTPControl::detachedFromBars(CXTPCommandBars* bars)
{
    if (bars && bars->GetDragControl() == this)
        bars->SetDragControl(nullptr);
}

CXTPControlLabel::CXTPControlLabel()
{
    m_type = xtpControlLabel;
    m_className = "CXTPControlLabel";
}

// The label widget belongs to the QWidgetAction once it is the default widget, so it goes with the
// action.
QAction* CXTPControlLabel::createAction(QWidget* bar)
{
    auto* action = new QWidgetAction(bar);
    auto* label = new QLabel;
    // Copies the text on each change of the action, which is how SetCaption reaches the label. The
    // label is the connection's context, so the connection ends with it. It is made before a text
    // is set, so the first caption arrives as well.
    QObject::connect(action, &QAction::changed, label, [action, label] { label->setText(action->text()); });
    action->setDefaultWidget(label);
    return action;
}

CXTPControlStatic::CXTPControlStatic()
{
    m_className = "CXTPControlStatic";
}

CXTPControlListBox::CXTPControlListBox()
{
    m_type = xtpControlCustom;
    m_className = "CXTPControlListBox";
}

// m_lines and m_selected run in parallel, one flag per line, and must be cleared together.
void CXTPControlListBox::ResetContent()
{
    m_lines.clear();
    m_selected.clear();
}

// A new line starts unselected. Its flag is added in the same step because GetSel and SetSel check
// an index once and then use it on the flags.
void CXTPControlListBox::AddString(const QString& line)
{
    m_lines << line;
    m_selected.push_back(false);
}

QString CXTPControlListBox::GetText(int index) const
{
    return index >= 0 && index < GetCount() ? m_lines.at(index) : QString();
}

// Index -1 stands for all lines; another index out of range changes nothing.
void CXTPControlListBox::SetSel(int index, bool selected)
{
    if (index == -1) {
        std::fill(m_selected.begin(), m_selected.end(), selected);
        return;
    }
    if (index >= 0 && index < GetCount())
        m_selected[size_t(index)] = selected;
}

bool CXTPControlListBox::GetSel(int index) const
{
    return index >= 0 && index < GetCount() && m_selected[size_t(index)];
}

int CXTPControlListBox::GetSelCount() const
{
    return int(std::count(m_selected.begin(), m_selected.end(), true));
}

// The popup's bar exists from the start, so entries can be added before the control is on a bar.
// attachedTo may still put a bar from the site in its place.
CXTPControlPopup::CXTPControlPopup() : m_popup(std::make_unique<CXTPPopupBar>())
{
    m_popup->m_controlPopup = this;
    m_type = xtpControlPopup;
    m_className = "CXTPControlPopup";
    m_flags = xtpFlagUser1 | xtpFlagAdoptLastPicked;
}

// m_popup is destroyed before the base class's m_action, so the action lets go of the menu first.
CXTPControlPopup::~CXTPControlPopup()
{
    if (m_action)
        m_action->setMenu(nullptr);
}

// A split button runs its own command and opens the menu only from its arrow; for the other types
// the whole button opens the menu. Without a button only the type is kept, and place sets it again
// on the bar.
void CXTPControlPopup::SetType(XTPControlType type)
{
    m_type = type;
    if (QToolButton* button = toolButtonOf(*this))
        button->setPopupMode(type == xtpControlSplitButtonPopup ? QToolButton::MenuButtonPopup
                                                                : QToolButton::InstantPopup);
}

// Passes the detachment down to the entries, so that a dragged entry inside the popup is let go
// too.
void CXTPControlPopup::detachedFromBars(CXTPCommandBars* bars)
{
    CXTPControl::detachedFromBars(bars);
    CXTPControls& entries = *m_popup->GetControls();
    for (int i = 0; i < entries.GetCount(); ++i)
        entries.GetAt(i)->detachedFromBars(bars);
    // The menu's aboutToShow handler tests this pointer and does no update while it is null.
    m_popup->m_commandBars = nullptr;
}

// Runs from place after the action is on the bar: settles which popup bar is used, gives it the
// command bars and hooks its menu to the action.
void CXTPControlPopup::attachedTo(CXTPCommandBar& bar)
{
    // The frame may give the popup a bar of its own (a command list, a grid of buttons) the first time.
    if (CXTPCommandBars* bars = bar.GetCommandBars(); bars && !m_popupBarAsked) {
        // Set whatever the answer is, so the site is asked once in the control's life and a popup
        // bar already filled is not swapped out later.
        m_popupBarAsked = true;
        if (std::unique_ptr<CXTPPopupBar> given = bars->CreatePopupBar(GetID()); given) {
            // The assignment below deletes the old popup bar with its menu, so the action drops
            // that menu first.
            if (m_action)
                m_action->setMenu(nullptr);
            m_popup = std::move(given);
            m_popup->m_controlPopup = this;
            // The new popup brings another menu, which has no update connection yet.
            m_popupUpdateConnected = false;
        }
    }
    m_popup->m_commandBars = bar.GetCommandBars();
    QMenu* menu = m_popup->GetMenu();
    GetAction()->setMenu(menu);
    if (!menu || m_popupUpdateConnected)
        return;
    // A control can be attached more than once; without this flag each time would add a connection
    // and another update pass per opening.
    m_popupUpdateConnected = true;
    // What the popup offers is decided as it opens, like a menu's.
    CXTPPopupBar* popup = m_popup.get();
    // The menu is the connection's context and the popup bar owns the menu, so the captured popup
    // is not used after its end. The command bars are looked up at each opening, as they may have
    // been cleared meanwhile.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [popup] {
        if (CXTPCommandBars* bars = popup->GetCommandBars())
            bars->UpdateControls(*popup);
    });
}

// Registering a name again replaces the earlier maker.
void CXTPControlFactory::Register(const char* className, Maker maker)
{
    ControlMakers& makers = controlMakers();
    const std::lock_guard guard(makers.lock);
    makers.makers[QString::fromLatin1(className)] = std::move(maker);
}

bool CXTPControlFactory::IsRegistered(const QString& className)
{
    ControlMakers& makers = controlMakers();
    const std::lock_guard guard(makers.lock);
    return makers.makers.count(className) != 0;
}

// A registered maker comes first, then the built-in classes, then a plain button, so the result is
// never null. A maker that answers null falls through to the same choices.
std::unique_ptr<CXTPControl> CXTPControlFactory::Create(const char* className)
{
    const QString name = QString::fromLatin1(className ? className : "");
    std::unique_ptr<CXTPControl> control;
    // Copied out under the lock and called without it: the mutex is not recursive, so a maker that
    // itself used the factory would otherwise block for good.
    Maker maker;
    {
        ControlMakers& makers = controlMakers();
        const std::lock_guard guard(makers.lock);
        if (const auto found = makers.makers.find(name); found != makers.makers.end())
            maker = found->second;
    }
    if (maker && (control = maker()))
        control->m_className = className;   // a name from a static table
    else if (name == QLatin1String("CXTPControlPopup"))
        control = std::make_unique<CXTPControlPopup>();
    else if (name == QLatin1String("CXTPControlLabel"))
        control = std::make_unique<CXTPControlLabel>();
    // A class no one has built yet stands as a plain button until its maker is registered.
    if (!control)
        control = std::make_unique<CXTPControlButton>();
    return control;
}

// ---- control lists

CXTPControls::~CXTPControls() { deleteAll(); }

// Destroys the controls at once, unlike RemoveAll, which leaves them to the event loop. Used when
// the bar itself is going.
void CXTPControls::deleteAll()
{
    while (!m_controls.empty())
        take(GetCount() - 1);
}

// Makes a control of the type and puts it before the given index. The site can take part twice:
// CreateControl asks it to make the control, and XTPWM_CONTROLCREATED shows it the result once
// that is placed.
CXTPControl* CXTPControls::Add(XTPControlType type, int id, const QString& param, int before, bool temporary)
{
    (void)param;
    (void)temporary;
    std::unique_ptr<CXTPControl> control;
    if (CXTPCommandBars* bars = m_bar.GetCommandBars())
        control = bars->CreateControl(m_bar, id, type);
    else
        control = CXTPCommandBars::CreateDefaultControl(type);
    // Set before placing, so that the action gets its command id and attachedTo can ask the site
    // for a popup bar by that id.
    control->m_id = id;
    CXTPControl* added = Add(std::move(control), before);
    // Controls added while the program runs (a tool's context bar) show the command's icon as the first ones do.
    if (CXTPCommandBars* bars = m_bar.GetCommandBars(); bars && added) {
        // A command without an icon leaves the action's icon alone, so one set by the control's
        // maker survives.
        if (const QIcon icon = bars->GetImageManager()->GetIcon(UINT(id)); !icon.isNull())
            added->GetAction()->setIcon(icon);
    }
    // The site finishes what it made once the control is on its bar (and a popup has its bar).
    if (CXTPCommandBars* bars = m_bar.GetCommandBars(); bars && bars->GetSite()) {
        // Only lent for the call: record.created points at the control the list owns, and the
        // receiver must not delete it.
        XTPCreateControlRecord record;
        record.id = id;
        record.bar = &m_bar;
        record.onToolBar = m_bar.IsToolBar();
        record.type = type;
        record.created = added;
        bars->GetSite()->SendMessage(XTPWM_CONTROLCREATED, 0, reinterpret_cast<LPARAM>(&record));
    }
    return added;
}

// Takes ownership. With 3 controls on the bar, before 1 puts the new one at 1 and moves the old 1
// and 2 up, while -1 or 7 appends it at 3.
CXTPControl* CXTPControls::Add(std::unique_ptr<CXTPControl> control, int before)
{
    if (!OC_VERIFY(control))
        return nullptr;
    const int index = before < 0 || before > GetCount() ? GetCount() : before;
    CXTPControl* added = control.get();
    // Inserted before place runs, because place finds the following control at index + 1 of this
    // list.
    m_controls.insert(m_controls.begin() + index, std::move(control));
    place(*added, index);
    return added;
}

// Connects a control already at index of the list with the bar's widget. Type, style and group
// flag may have been set while there was no button to take them, so they are applied again here.
void CXTPControls::place(CXTPControl& control, int index)
{
    control.m_parent = &m_bar;
    QWidget* widget = m_bar.GetWidget();
    QAction* action = control.GetAction();
    CMenu::SetCommandId(*action, UINT(control.m_id));
    // Before the next control, and before the separator that begins its group.
    QAction* next = nullptr;
    if (index + 1 < GetCount()) {
        const CXTPControl& following = *m_controls[size_t(index) + 1];
        // Aiming at the following control's own action would put the new one between that control
        // and its group line.
        next = following.m_separator ? following.m_separator.get() : following.GetAction();
    }
    // A null next appends the action. This has to come before attachedTo and the calls below, as
    // the tool bar makes the button when it gets the action.
    widget->insertAction(next, action);
    control.attachedTo(m_bar);
    control.SetBeginGroup(control.m_beginGroup);
    // Split or plain popups and the button style only take on a tool bar's button.
    control.SetType(control.m_type);
    control.SetStyle(control.m_style);
    // The connection is made only here, so a popup must have its command bars before entries are
    // added to it; an entry placed without them would not run when picked. The control owns the
    // action, so the captured reference lasts as long as the connection.
    if (CXTPCommandBars* bars = m_bar.GetCommandBars())
        QObject::connect(action, &QAction::triggered, action, [bars, &control](bool) { bars->Execute(control); });
}

// Unhooks the control at index, which must be in range, and hands it to the caller. Its group line
// and drag state are undone while m_parent still leads to the bar.
std::unique_ptr<CXTPControl> CXTPControls::take(int index)
{
    std::unique_ptr<CXTPControl> control = std::move(m_controls[size_t(index)]);
    m_controls.erase(m_controls.begin() + index);
    // Also clears the group flag, so a caller that wants it later has to read it beforehand.
    control->SetBeginGroup(false);
    control->detachedFromBars(m_bar.GetCommandBars());
    // Off the bar the control's widget is hidden and its own again (a field hands its focus on).
    if (QWidget* widget = m_bar.GetWidget(); widget && control->m_action)
        widget->removeAction(control->m_action.get());
    control->m_parent = nullptr;
    // From now on NotifyThrough is silent: a field that loses its focus while waiting for deletion
    // no longer reports to the program.
    control->m_removed = true;
    return control;
}

void CXTPControls::Remove(int index)
{
    if (!OC_VERIFY(index >= 0 && index < GetCount()))
        return;
    std::unique_ptr<CXTPControl> control = take(index);
    // What takes a control off may be its own widget's event: Enter committed in a field whose bar the commit
    // rebuilds, or a button whose click does. The widget must outlive that event, so the control goes once
    // the event loop is back; without a loop there is no event to outlive.
    if (!QCoreApplication::instance())
        return;
    (new XtpRemovedControl(std::move(control)))->deleteLater();
}

// Uses Remove and not deleteAll, so rebuilding a bar from one of its own buttons leaves that
// button alive until its event is over.
void CXTPControls::RemoveAll()
{
    while (!m_controls.empty())
        Remove(GetCount() - 1);
}

CXTPControl* CXTPControls::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_controls[size_t(index)].get() : nullptr;
}

// The first match in bar order wins. xtpControlError stands for any type here, and entries inside
// popups are not searched.
CXTPControl* CXTPControls::FindControl(int id, XTPControlType type) const
{
    for (const auto& control : m_controls) {
        if (control->GetID() == id && (type == xtpControlError || control->GetType() == type))
            return control.get();
    }
    return nullptr;
}

// ---- bars

CXTPCommandBar::CXTPCommandBar(QWidget* widget, bool owned) : m_widget(widget), m_owned(owned) {}

// The controls go first, since taking them off still works on the widget. An adopted widget is
// left to whoever made it.
CXTPCommandBar::~CXTPCommandBar()
{
    m_controls.deleteAll();
    if (m_owned)
        delete m_widget.data();
}

void CXTPCommandBar::SetBarID(UINT id)
{
    // A bar without a name gets one from its id, for example 7 gives "Bar7". Once set, the name
    // stays even if the id changes.
    m_barId = id;
    // The frame's saved state finds tool bars by name; an adopted bar keeps the name it has.
    if (auto* toolBar = qobject_cast<QToolBar*>(m_widget.data()); toolBar && toolBar->objectName().isEmpty())
        toolBar->setObjectName(QStringLiteral("Bar%1").arg(id));
}

void CXTPCommandBar::SetTitle(const QString& title)
{
    m_title = title;
    if (m_widget)
        m_widget->setWindowTitle(title);
}

// Asks whether the bar itself was hidden, so a bar does not count as hidden merely because its
// frame is not on screen.
bool CXTPCommandBar::IsVisible() const { return m_widget && !m_widget->isHidden(); }

void CXTPCommandBar::SetVisible(bool visible)
{
    if (m_widget)
        m_widget->setVisible(visible);
}

// What Reset needs to make a control anew. The user's captions and pictures are not part of it, so
// a reset drops them.
struct CXTPToolBar::ResetControl {
    int id = 0;
    XTPControlType type = xtpControlButton;
    XTPButtonStyle style = xtpButtonAutomatic;
    bool beginGroup = false;
};

// Without an adopted bar it makes a QToolBar and owns it; an adopted one is only used.
CXTPToolBar::CXTPToolBar(QToolBar* adopted) : CXTPCommandBar(adopted ? adopted : new QToolBar, adopted == nullptr) {}

CXTPToolBar::~CXTPToolBar() = default;

// Takes the present controls as the state Reset goes back to; a second call replaces the first.
// What popups contain is not recorded.
void CXTPToolBar::SetResetControls()
{
    m_resetControls.clear();
    for (int i = 0; i < m_controls.GetCount(); ++i) {
        const CXTPControl* control = m_controls.GetAt(i);
        m_resetControls.push_back({control->GetID(), control->GetType(), control->GetStyle(), control->GetBeginGroup()});
    }
    m_hasResetControls = true;
}

// Builds the bar again from the recorded controls. False, with the bar untouched, when
// SetResetControls never ran; an empty record is valid and empties the bar.
bool CXTPToolBar::Reset()
{
    if (!m_hasResetControls)
        return false;
    m_controls.RemoveAll();
    for (const ResetControl& saved : m_resetControls) {
        // Goes the usual way through Add, so the site is asked to make its special controls again.
        CXTPControl* added = m_controls.Add(saved.type, saved.id);
        added->SetBeginGroup(saved.beginGroup);
        added->SetStyle(saved.style);
    }
    if (m_commandBars) {
        m_commandBars->ApplyIcons();
        // The rebuilt buttons are new widgets that the customise filter does not know yet.
        if (m_commandBars->IsCustomizeMode())
            m_commandBars->armCustomizeWidgets(*this);
        // Sent last, when controls, icons and filters are in place, so that the site sees the
        // finished bar.
        if (CWnd* site = m_commandBars->GetSite())
            site->SendMessage(XTPWM_BARRESET, 0, reinterpret_cast<LPARAM>(this));
    }
    return true;
}

QToolBar* CXTPToolBar::GetToolBar() const { return qobject_cast<QToolBar*>(m_widget.data()); }

CXTPPopupBar::CXTPPopupBar() : CXTPCommandBar(new QMenu, true)
{
    m_menu = qobject_cast<QMenu*>(m_widget.data());
}

// Shows the tips of a tool bar's buttons as the bars' switches say: the bar hands each button it gets to the
// filter, which answers the button's tip events.
class XtpTooltipFilter : public QObject {
public:
    explicit XtpTooltipFilter(CXTPCommandBars& bars) : m_bars(bars) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The bar creates its buttons as actions are added, and this event is how the filter
        // learns of them. Qt may send it before the child is fully constructed, so only
        // isWidgetType is asked here and the cast to QToolButton waits for the tip event.
        if (event->type() == QEvent::ChildAdded && qobject_cast<QToolBar*>(watched)) {
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child && child->isWidgetType())
                child->installEventFilter(this);
            return false;
        }
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* button = qobject_cast<QToolButton*>(watched);
        const CXTPControl* control = button ? controlOf(*button) : nullptr;
        if (!control)
            return false;
        const QString tip = m_bars.TooltipText(*control);
        // An empty tip still ends in true: the event is used up, and Qt does not show the action's
        // own tip instead.
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, button);
        return true;
    }

private:
    // Finds the control by its action, as a button knows nothing of the control. Null for a button
    // that belongs to none, whose tip is then left to Qt.
    const CXTPControl* controlOf(const QToolButton& button) const
    {
        const QAction* action = button.defaultAction();
        for (int b = 0; action && b < m_bars.GetCount(); ++b) {
            CXTPControls* controls = m_bars.GetAt(b)->GetControls();
            for (int i = 0; i < controls->GetCount(); ++i) {
                if (controls->GetAt(i)->GetAction() == action)
                    return controls->GetAt(i);
            }
        }
        return nullptr;
    }

    CXTPCommandBars& m_bars;
};

// ---- the frame's bars

CXTPCommandBars::CXTPCommandBars(QMainWindow* frame, CWnd* site)
    : m_frame(frame), m_site(site), m_images(std::make_unique<CXTPImageManager>())
{
}

CXTPCommandBars::~CXTPCommandBars() = default;

CXTPToolBar* CXTPCommandBars::Add(const QString& caption, UINT barId, QToolBar* adopted)
{
    return addBar(caption, barId, adopted);
}

// The bar learns of these command bars first and has its name and title before the frame gets it,
// since QMainWindow's saved state identifies bars by object name.
CXTPToolBar* CXTPCommandBars::addBar(const QString& caption, UINT barId, QToolBar* adopted)
{
    auto bar = std::make_unique<CXTPToolBar>(adopted);
    bar->m_commandBars = this;
    bar->SetBarID(barId);
    bar->SetTitle(caption);
    // An adopted bar stays where its frame already has it.
    if (!adopted && m_frame)
        m_frame->addToolBar(Qt::TopToolBarArea, bar->GetToolBar());
    // One filter serves the tool bars and is made with the first of them.
    if (!m_tooltipFilter)
        m_tooltipFilter = std::make_unique<XtpTooltipFilter>(*this);
    // Installed before controls are added through this class, because the filter gets the buttons
    // from the child events of adding them.
    if (QToolBar* toolBar = bar->GetToolBar())
        toolBar->installEventFilter(m_tooltipFilter.get());
    m_bars.push_back(std::move(bar));
    return m_bars.back().get();
}

// An id of 0 or one already taken is replaced by the first free one from kFirstUserBarId up, so
// the caller should read the id off the returned bar. With the first two taken, the new bar gets
// kFirstUserBarId + 2.
CXTPToolBar* CXTPCommandBars::AddUserToolBar(const QString& caption, UINT barId)
{
    if (barId == 0 || GetToolBar(barId)) {
        barId = kFirstUserBarId;
        while (GetToolBar(barId))
            ++barId;
    }
    CXTPToolBar* bar = addBar(caption, barId, nullptr);
    // Marks the bar as the user's: SaveState writes its id and title, and RestoreState may remove
    // it.
    bar->SetBuiltIn(false);
    if (m_customizeMode)
        armCustomizeWidgets(*bar);
    return bar;
}

// False for a bar that is not in the list, null included. After true the bar and its controls are
// destroyed at once, without the delay a single control gets.
bool CXTPCommandBars::Remove(CXTPToolBar* bar)
{
    const int index = IndexOf(bar);
    if (index < 0)
        return false;
    if (m_dragControl && m_dragControl->GetParent() == bar)
        m_dragControl = nullptr;
    if (m_frame && bar->GetToolBar() && bar->m_owned)
        m_frame->removeToolBar(bar->GetToolBar());
    m_bars.erase(m_bars.begin() + index);
    return true;
}

int CXTPCommandBars::IndexOf(const CXTPCommandBar* bar) const
{
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        if (m_bars[i].get() == bar)
            return int(i);
    }
    return -1;
}

// Gives the text a button's tip shows, or an empty one for no tip. A caption "&Save\tCtrl+S"
// without a tip of its own becomes "Save", and with an active key it becomes "Save (Ctrl+S)".
QString CXTPCommandBars::TooltipText(const CXTPControl& control) const
{
    if (!m_showTooltips)
        return {};
    QString tip = control.GetTooltip();
    if (tip.isEmpty())
        tip = control.GetCaption();
    // Cuts the shortcut text after the tab, as the key added below comes from the active key
    // table, and removes the mnemonic marks.
    tip = tip.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
    // A control that runs another command than its own id shows the key of the command it runs, by
    // the same choice as in Execute.
    const int id = control.GetExecuteID() > 0 ? control.GetExecuteID() : control.GetID();
    if (!m_showShortcutsInTips || id <= 0)
        return tip;
    // A command may have several keys; the first one is shown.
    const std::vector<OrvexACC::KeyStroke> keys = OrvexACC::GetActiveKeys(id);
    if (keys.empty())
        return tip;
    const QString key = OrvexACC::ToKeySequence(keys.front()).toString(QKeySequence::NativeText);
    return key.isEmpty() ? tip : QStringLiteral("%1 (%2)").arg(tip, key);
}

CXTPToolBar* CXTPCommandBars::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_bars[size_t(index)].get() : nullptr;
}

CXTPToolBar* CXTPCommandBars::GetToolBar(UINT barId) const
{
    for (const auto& bar : m_bars) {
        if (bar->GetBarID() == barId)
            return bar.get();
    }
    return nullptr;
}

CXTPControl* CXTPCommandBars::FindControl(XTPControlType type, int id) const
{
    for (const auto& bar : m_bars) {
        if (CXTPControl* control = bar->GetControls()->FindControl(id, type))
            return control;
    }
    return nullptr;
}

// Offers the making of the control to the site; if it leaves record.control empty, a default
// control of the type is made, so the result is not null.
std::unique_ptr<CXTPControl> CXTPCommandBars::CreateControl(CXTPCommandBar& bar, int id, XTPControlType type)
{
    XTPCreateControlRecord record;
    record.id = id;
    record.bar = &bar;
    record.onToolBar = bar.IsToolBar();
    record.type = type;
    if (m_site)
        m_site->SendMessage(XTPWM_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&record));
    if (record.control)
        return std::move(record.control);
    return CreateDefaultControl(type);
}

// Null tells the popup to keep the bar it has. The site has to answer nonzero for its bar to be
// used; with 0 a bar left in the record is not taken.
std::unique_ptr<CXTPPopupBar> CXTPCommandBars::CreatePopupBar(int id)
{
    XTPCreatePopupBarRecord record;
    record.id = id;
    record.commandBars = this;
    if (!m_site || !m_site->SendMessage(XTPWM_CREATEPOPUPBAR, 0, reinterpret_cast<LPARAM>(&record)))
        return nullptr;
    if (record.bar)
        record.bar->m_commandBars = this;
    return std::move(record.bar);
}

// Static, so that a list without command bars can use it too. A type with no class of its own gets
// a button that carries the type; xtpControlError leaves the type the class starts with.
std::unique_ptr<CXTPControl> CXTPCommandBars::CreateDefaultControl(XTPControlType type)
{
    std::unique_ptr<CXTPControl> control;
    if (type == xtpControlPopup || type == xtpControlSplitButtonPopup || type == xtpControlButtonPopup)
        control = std::make_unique<CXTPControlPopup>();
    else if (type == xtpControlLabel)
        control = std::make_unique<CXTPControlLabel>();
    else
        control = std::make_unique<CXTPControlButton>();
    if (type != xtpControlError)
        control->SetType(type);
    return control;
}

namespace {
// The user's picture of the control, else its command's icon.
QIcon controlIcon(const CXTPImageManager& images, const CXTPControl& control)
{
    // A number whose picture is gone falls back to the command's icon rather than to an empty
    // button.
    if (control.GetCustomIconID() > 0) {
        if (const QImage custom = images.GetCustomIcon(UINT(control.GetCustomIconID())); !custom.isNull())
            return QIcon(QPixmap::fromImage(custom));
    }
    return images.GetIcon(UINT(control.GetID()));
}

void ApplyBarIcons(const CXTPImageManager& images, CXTPCommandBar& bar)
{
    CXTPControls* controls = bar.GetControls();
    for (int i = 0; i < controls->GetCount(); ++i) {
        CXTPControl* control = controls->GetAt(i);
        // A control with neither picture nor command icon keeps the icon it has.
        if (const QIcon icon = controlIcon(images, *control); !icon.isNull())
            control->GetAction()->setIcon(icon);
        // Goes down into popups, so entries at any depth get their icons as well.
        if (auto* popup = dynamic_cast<CXTPControlPopup*>(control); popup && popup->GetCommandBar())
            ApplyBarIcons(images, *popup->GetCommandBar());
    }
}
} // namespace

void CXTPCommandBars::ApplyIcons()
{
    for (const auto& bar : m_bars)
        ApplyBarIcons(*m_images, *bar);
}

// A number of 0 or less means no picture of the user's. Unlike ApplyIcons this also sets an empty
// icon, or the old picture would stay on a command that has none.
void CXTPCommandBars::SetControlCustomIcon(CXTPControl& control, int customIconId)
{
    control.m_customIconId = std::max(customIconId, 0);
    control.GetAction()->setIcon(controlIcon(*m_images, control));
}

// The user's picture comes back in its own size; size only selects among the command's icons. A
// null image when there is neither.
QImage CXTPCommandBars::GetControlImage(const CXTPControl& control, int size) const
{
    if (control.GetCustomIconID() > 0) {
        if (QImage custom = m_images->GetCustomIcon(UINT(control.GetCustomIconID())); !custom.isNull())
            return custom;
    }
    const CXTPImageManagerIconSet* set = m_images->GetIconSet(UINT(control.GetID()));
    const CXTPImageManagerIcon* icon = set ? set->GetIcon(size) : nullptr;
    return icon ? icon->GetImage() : QImage();
}

void CXTPCommandBars::ResetControl(CXTPControl& control)
{
    control.SetCustomCaption(QString());
    control.SetStyle(xtpButtonAutomatic);
    SetControlCustomIcon(control, 0);
}

namespace {

// Updates one bar's controls through target. A command nobody handles is disabled, but labels are
// tried without that rule and noted for the second step.
void UpdateBarControls(CXTPCommandBar& bar, CCmdTarget& target)
{
    CXTPControls& controls = *bar.GetControls();
    std::vector<int> unhandledLabels;
    for (int i = 0; i < controls.GetCount(); ++i) {
        CXTPControl* control = controls.GetAt(i);
        // A step list and the line under it share their popup's command but show what the program writes.
        const bool content = dynamic_cast<CXTPControlStatic*>(control) || dynamic_cast<CXTPControlListBox*>(control);
        // An id of 0 or less is no command; a menu of the user's has id 0 and would be disabled
        // here for want of a handler.
        if (!control || control->GetID() <= 0 || content)
            continue;
        if (control->GetType() != xtpControlLabel)
            control->UpdateThrough(&target, TRUE);
        else if (!control->UpdateThrough(&target, FALSE))
            unhandledLabels.push_back(i);
    }
    // A label is no command: unless a handler says otherwise it looks as the field it names, the next control.
    for (const int label : unhandledLabels) {
        // This waits until the first loop is done, so it reads the field's state from this pass.
        // In a row of label, label, field both labels follow the field; a label with no other
        // control after it is enabled.
        const CXTPControl* named = nullptr;
        for (int i = label + 1; i < controls.GetCount() && !named; ++i)
            if (const CXTPControl* next = controls.GetAt(i); next && next->GetType() != xtpControlLabel)
                named = next;
        controls.GetAt(label)->SetEnabled(!named || named->GetEnabled());
    }
}

} // namespace

void CXTPCommandBars::UpdateControls(CXTPCommandBar& bar)
{
    if (m_site)
        UpdateBarControls(bar, *m_site);
}

// Hidden bars are passed over. Popup entries are not updated here but through UpdateControls as
// their menu opens.
void CXTPCommandBars::UpdateCommandBars(CCmdTarget* target)
{
    if (!target)
        return;
    for (const auto& bar : m_bars) {
        if (bar && bar->IsVisible())
            UpdateBarControls(*bar, *target);
    }
}

void CXTPCommandBars::Execute(const CXTPControl& control)
{
    // While the bars are being arranged their controls only move.
    if (m_customizeMode)
        return;
    // A menu of the user's, with id 0, sends no notification and, lacking an execute id, no
    // command.
    if (m_site && control.GetID() > 0) {
        // The command targets hear which control ran first, so that a split button can take over the entry
        // picked from its popup before that entry's command runs.
        NMXTPCONTROL record;
        record.hdr.idFrom = UINT_PTR(control.GetID());
        record.hdr.code = XTP_FN_CONTROLEXECUTED;
        // The const is dropped because a handler may change the control, for example its execute
        // id.
        record.pControl = const_cast<CXTPControl*>(&control);
        LRESULT result = 0;
        AFX_NOTIFY notify{&result, &record.hdr};
        m_site->OnCmdMsg(UINT(control.GetID()), NotifyCmdCode(XTP_FN_CONTROLEXECUTED), &notify, nullptr);
    }
    // Read after the notification on purpose: a handler may just have set another execute id, and
    // that command is the one to run.
    const int id = control.GetExecuteID() > 0 ? control.GetExecuteID() : control.GetID();
    if (m_site && id > 0)
        m_site->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), 0), 0);
}

// ---- customise mode

namespace {

// The first format carries a command id as decimal text, the second a user's menu as a caption and
// its entry ids. The drop code tells the two kinds apart by them.
const char* const kCustomizeDragFormat = "application/x-mivora-bar-control";
const char* const kCustomizeMenuDragFormat = "application/x-mivora-bar-menu";

bool isCustomizeDrag(const QMimeData& data)
{
    return data.hasFormat(QString::fromLatin1(kCustomizeDragFormat))
           || data.hasFormat(QString::fromLatin1(kCustomizeMenuDragFormat));
}

// A menu's caption and entries from its drag data; false for data that holds none or is damaged.
bool readMenuDragData(const QMimeData& data, QString& caption, std::vector<int>& entries)
{
    const QByteArray bytes = data.data(QString::fromLatin1(kCustomizeMenuDragFormat));
    if (bytes.isEmpty())
        return false;
    QDataStream in(bytes);
    // Must match the version in NewMenuDragData, since QDataStream's encoding depends on it.
    in.setVersion(QDataStream::Qt_6_0);
    QList<qint32> ids;
    in >> caption >> ids;
    // An id of 0 is allowed, as it marks the start of a group; negative ones are refused. The
    // entries are filled only on success, while caption may be changed already.
    if (in.status() != QDataStream::Ok || ids.size() > kCommandBarsMaxMenuEntries
        || std::any_of(ids.begin(), ids.end(), [](qint32 id) { return id < 0; }))
        return false;
    entries.assign(ids.begin(), ids.end());
    return true;
}

// What dragging a control off its place carries: a user's menu goes with its entries.
QMimeData* newControlDragData(const CXTPControl& control)
{
    if (CXTPCommandBars::IsCustomMenu(control)) {
        const auto& menu = static_cast<const CXTPControlPopup&>(control);
        return CXTPCommandBars::NewMenuDragData(control.GetCaption(), CXTPCommandBars::GetMenuEntries(menu));
    }
    return CXTPCommandBars::NewCommandDragData(control.GetID());
}

// The customisable tool bar whose widget (or a button on it) is w, and the control under the point p in it.
struct CustomizeHit {
    // A null bar means the widget is not on a customisable bar. A bar with a null control means
    // its bare part, and the index of -1 then makes a drop append.
    CXTPToolBar* bar = nullptr;
    CXTPControl* control = nullptr;
    int index = -1;
};

} // namespace

// Watches the customisable bars and their buttons while customise mode is on.
class XtpCustomizeFilter : public QObject {
public:
    explicit XtpCustomizeFilter(CXTPCommandBars& bars) : m_bars(bars) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !m_bars.IsCustomizeMode())
            return false;
        // Menus have their own handling, because their entries are found by point and not by a
        // button widget.
        if (auto* menu = qobject_cast<QMenu*>(widget))
            return menuEvent(*menu, *event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return pressed(widget, *static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return moved(widget, *static_cast<QMouseEvent*>(event));
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
            // Used up so that a button neither runs its command nor opens its menu while the bars
            // are being arranged.
            return true;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // Tested again on each move, so a drag is accepted only while it is over a
            // customisable bar and carries one of the two formats.
            const CustomizeHit under = hit(widget, drag->position());
            if (!isCustomizeDrag(*drag->mimeData()) || !under.bar)
                return false;
            drag->acceptProposedAction();
            // A command held over a menu of the user's opens it, so that it can be dropped in among its entries.
            if (under.control && CXTPCommandBars::IsCustomMenu(*under.control)
                && drag->mimeData()->hasFormat(QString::fromLatin1(kCustomizeDragFormat)))
                openMenu(static_cast<CXTPControlPopup&>(*under.control));
            return true;
        }
        case QEvent::Drop:
            return dropped(widget, *static_cast<QDropEvent*>(event));
        default:
            return false;
        }
    }

private:
    CustomizeHit hit(QWidget* widget, QPointF local) const
    {
        CustomizeHit result;
        // Events come either from the bar itself or from a button directly on it; in both cases
        // this ends at the bar.
        QWidget* barWidget = qobject_cast<QToolBar*>(widget) ? widget : widget->parentWidget();
        auto* toolBar = qobject_cast<QToolBar*>(barWidget);
        if (!toolBar)
            return result;
        for (int b = 0; b < m_bars.GetCount(); ++b) {
            CXTPToolBar* bar = m_bars.GetAt(b);
            if (bar->GetToolBar() != toolBar || !bar->IsCustomizable())
                continue;
            result.bar = bar;
            // A button stands for its control; on the bar itself, the button under the point does.
            CXTPControls* controls = bar->GetControls();
            // Stays null for an event from a button, which is matched by its widget below. Over
            // bare bar it is null too, and as a control's action is never null nothing matches.
            QAction* action = widget != toolBar ? nullptr : toolBar->actionAt(local.toPoint());
            for (int i = 0; i < controls->GetCount(); ++i) {
                QAction* mine = controls->GetAt(i)->GetAction();
                if (mine == action || (widget != toolBar && toolBar->widgetForAction(mine) == widget)) {
                    result.control = controls->GetAt(i);
                    result.index = i;
                }
            }
        }
        return result;
    }

    bool pressed(QWidget* widget, const QMouseEvent& event)
    {
        const CustomizeHit under = hit(widget, event.position());
        if (!under.bar)
            return false;
        // Set for the right button too, as the customise menu shown below works on this control. A
        // press on the bare bar clears it.
        m_bars.SetDragControl(under.control);
        m_pressPoint = event.globalPosition().toPoint();
        m_pressed = event.button() == Qt::LeftButton && under.control;
        if (event.button() == Qt::RightButton && under.control)
            showContextMenu(event.globalPosition().toPoint());
        return true;
    }

    // Starts the drag and stays here until the drop. True uses the move up; false leaves it to the
    // widget when no press began on a control.
    bool moved(QWidget* widget, const QMouseEvent& event)
    {
        CXTPControl* control = m_bars.GetDragControl();
        if (!m_pressed || !control || !(event.buttons() & Qt::LeftButton))
            return false;
        // Small moves during a click are no drag. With a start distance of 10, going from 100, 100
        // to 104, 103 counts 7 and waits.
        if ((event.globalPosition().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
            return true;
        // Cleared before exec, which runs its own event loop, so that a further move event there
        // cannot start a second drag.
        m_pressed = false;
        QMimeData* data = newControlDragData(*control);
        auto* drag = new QDrag(widget);
        drag->setMimeData(data);
        if (auto* toolBar = control->GetParent() ? qobject_cast<QToolBar*>(control->GetParent()->GetWidget()) : nullptr)
            if (QWidget* button = toolBar->widgetForAction(control->GetAction()))
                drag->setPixmap(button->grab());
        // Set by dropped or menuEvent while exec runs. Still false afterwards, it means that no
        // bar or menu here took the control.
        m_dropped = false;
        const Qt::DropAction done = drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
        // Dragged off the bars, a control goes; a move takes it from where it was. Its button is the widget this
        // event is for, so it goes once the event is over.
        CXTPControl* source = m_bars.GetDragControl();
        // The drag control was read again after exec, since the drop may have rebuilt a bar and
        // cleared it; the pointer from before could be stale.
        m_bars.SetDragControl(nullptr);
        // A move has already inserted a new control at its target, so the old one goes. A copy, or
        // a drop on itself, answers CopyAction with m_dropped set and leaves the source where it
        // is.
        if (source && (!m_dropped || done == Qt::MoveAction)) {
            QMetaObject::invokeMethod(this, [this, source] {
                // By the time the queued call runs the control may have gone some other way, so it
                // is looked up before it is used. The filter is the context of the call: when
                // customise mode ends first, the call is dropped.
                if (holds(source))
                    m_bars.RemoveCustomControl(*source);
            }, Qt::QueuedConnection);
        }
        return true;
    }

    // Takes a command or a user's menu onto a bar. The new control is inserted first and the
    // source removed later by pointer, so under.index needs no correction: with A B C, dropping C
    // on A gives C A B C and then C A B.
    bool dropped(QWidget* widget, QDropEvent& event)
    {
        const CustomizeHit under = hit(widget, event.position());
        const QByteArray id = event.mimeData()->data(QString::fromLatin1(kCustomizeDragFormat));
        QString caption;
        std::vector<int> entries;
        const bool menu = readMenuDragData(*event.mimeData(), caption, entries);
        if (!under.bar || (id.isEmpty() && !menu))
            return false;
        CXTPControl* source = m_bars.GetDragControl();
        if (source && source == under.control) {
            // Dropped on itself: nothing moves.
            event.setDropAction(Qt::CopyAction);
            event.accept();
            m_dropped = true;
            return true;
        }
        // With the Ctrl key held the source stays, as moved() then sees a copy.
        const bool copy = event.modifiers() & Qt::ControlModifier;
        if (menu)
            m_bars.InsertCustomMenu(*under.bar, caption, entries, under.index);
        else
            m_bars.InsertCustomControl(*under.bar, id.toInt(), under.index);
        event.setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
        event.accept();
        m_dropped = true;
        return true;
    }

    // Whether control is still on a bar or in a menu of the user's there.
    bool holds(const CXTPControl* control) const
    {
        // The pointer is only compared and not followed, as it may belong to a control already
        // deleted. One level of menus is enough, since a user's menu holds plain command entries.
        for (int b = 0; b < m_bars.GetCount(); ++b) {
            CXTPControls* controls = m_bars.GetAt(b)->GetControls();
            for (int i = 0; i < controls->GetCount(); ++i) {
                CXTPControl* onBar = controls->GetAt(i);
                if (onBar == control)
                    return true;
                if (!CXTPCommandBars::IsCustomMenu(*onBar))
                    continue;
                CXTPControls* entries = static_cast<CXTPControlPopup*>(onBar)->GetCommandBar()->GetControls();
                for (int e = 0; e < entries->GetCount(); ++e) {
                    if (entries->GetAt(e) == control)
                        return true;
                }
            }
        }
        return false;
    }

    // The entry of a menu of the user's under the point, or null.
    CXTPControl* menuEntryAt(QMenu& menu, QPoint local) const
    {
        // Null when the menu is not one of the user's or the point is on no entry, a separator
        // included.
        CXTPControlPopup* owner = m_bars.customMenuOf(&menu);
        QAction* under = owner ? menu.actionAt(local) : nullptr;
        CXTPControls* entries = owner ? owner->GetCommandBar()->GetControls() : nullptr;
        for (int i = 0; under && i < entries->GetCount(); ++i) {
            if (entries->GetAt(i)->GetAction() == under)
                return entries->GetAt(i);
        }
        return nullptr;
    }

    // In a menu of the user's an entry runs nothing: a right click gives its customise menu, and dragged off the
    // menu it goes.
    bool menuMouseEvent(QMenu& menu, QEvent& event)
    {
        // A menu of the program's is left to work as usual.
        if (!m_bars.customMenuOf(&menu))
            return false;
        auto& mouse = static_cast<QMouseEvent&>(event);
        if (event.type() == QEvent::MouseButtonPress) {
            CXTPControl* entry = menuEntryAt(menu, mouse.position().toPoint());
            m_bars.SetDragControl(entry);
            m_pressPoint = mouse.globalPosition().toPoint();
            m_pressed = mouse.button() == Qt::LeftButton && entry;
            if (mouse.button() == Qt::RightButton && entry)
                showContextMenu(mouse.globalPosition().toPoint());
            return true;
        }
        // A move with the left button down is used up even when no drag starts, so the menu does
        // not react to it.
        if (event.type() == QEvent::MouseMove)
            return moved(&menu, mouse) || (mouse.buttons() & Qt::LeftButton);
        // The release is what makes a QMenu run an entry, so it must not get through.
        return event.type() == QEvent::MouseButtonRelease || event.type() == QEvent::MouseButtonDblClick;
    }

    void showContextMenu(const QPoint& at) const
    {
        // A callback set on the bars takes precedence over the message. In the message the point
        // is packed in two 16-bit words: x = -5 travels as 65531, so the receiver has to read it
        // as signed.
        if (m_bars.m_customizeContext)
            m_bars.m_customizeContext(at);
        else if (m_bars.GetSite())
            m_bars.GetSite()->SendMessage(XTPWM_CUSTOMIZECONTEXT, 0, MAKELPARAM(WORD(at.x()), WORD(at.y())));
    }

    // A command dragged into a menu of the user's becomes its entry before the entry under the point.
    bool menuEvent(QMenu& menu, QEvent& event)
    {
        switch (event.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return menuMouseEvent(menu, event);
        default:
            break;
        }
        const bool drag = event.type() == QEvent::DragEnter || event.type() == QEvent::DragMove;
        if (!drag && event.type() != QEvent::Drop)
            return false;
        // Qt's drag enter and drag move events derive from QDropEvent, so one cast serves the
        // three kinds.
        auto& dropEvent = static_cast<QDropEvent&>(event);
        const QByteArray id = dropEvent.mimeData()->data(QString::fromLatin1(kCustomizeDragFormat));
        CXTPControlPopup* owner = m_bars.customMenuOf(&menu);
        // Data without a command id converts to 0 and is refused, which also keeps a user's menu
        // from being dropped into another one.
        if (!owner || id.toInt() <= 0)
            return false;
        if (drag) {
            static_cast<QDragMoveEvent&>(event).acceptProposedAction();
            return true;
        }
        // Stays -1, which appends, when the drop is on no entry.
        int before = -1;
        CXTPControl* under = menuEntryAt(menu, dropEvent.position().toPoint());
        CXTPControl* source = m_bars.GetDragControl();
        m_dropped = true;
        // Dropped on itself the entry stays: CopyAction together with m_dropped keeps moved() from
        // removing it.
        if (under && under == source) {
            dropEvent.setDropAction(Qt::CopyAction);
            dropEvent.accept();
            return true;
        }
        CXTPControls* entries = owner->GetCommandBar()->GetControls();
        for (int i = 0; under && i < entries->GetCount(); ++i) {
            if (entries->GetAt(i) == under)
                before = i;
        }
        // Inserted while the source is still there; moved() removes the source afterwards by
        // pointer. The new entry needs no filter of its own, as the menu as a whole is watched.
        m_bars.InsertMenuEntry(*owner, id.toInt(), before);
        // An entry dragged within its own menu moves; a command from elsewhere is copied in.
        const bool move = source && source->GetParent() == owner->GetCommandBar();
        dropEvent.setDropAction(move ? Qt::MoveAction : Qt::CopyAction);
        dropEvent.accept();
        m_dropped = true;
        return true;
    }

    // Opens the menu right below its button. Drag moves come repeatedly, so a menu already open is
    // left alone.
    static void openMenu(CXTPControlPopup& popup)
    {
        QMenu* menu = popup.GetCommandBar()->GetMenu();
        auto* toolBar = popup.GetParent() ? qobject_cast<QToolBar*>(popup.GetParent()->GetWidget()) : nullptr;
        QWidget* button = toolBar ? toolBar->widgetForAction(popup.GetAction()) : nullptr;
        if (menu && button && !menu->isVisible())
            menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    }

    CXTPCommandBars& m_bars;
    // In screen coordinates, so that the distance stays right whichever widget reports the move.
    QPoint m_pressPoint;
    bool m_pressed = false;
    bool m_dropped = false;
};

// Lets the filter watch the bar, its buttons and the user's menus on it. It has to run again after
// controls are added, since new buttons are new widgets; for those already watched Qt does not
// install the same filter twice.
void CXTPCommandBars::armCustomizeWidgets(CXTPToolBar& bar)
{
    QToolBar* toolBar = bar.GetToolBar();
    // Outside customise mode there is no filter, so a call then does nothing.
    if (!toolBar || !m_customizeFilter || !bar.IsCustomizable())
        return;
    toolBar->setAcceptDrops(true);
    toolBar->installEventFilter(m_customizeFilter.get());
    CXTPControls* controls = bar.GetControls();
    for (int i = 0; i < controls->GetCount(); ++i) {
        CXTPControl* control = controls->GetAt(i);
        if (QWidget* button = toolBar->widgetForAction(control->GetAction())) {
            button->setAcceptDrops(true);
            button->installEventFilter(m_customizeFilter.get());
        }
        // Menus the program made are not watched and cannot be changed by dragging.
        if (!IsCustomMenu(*control))
            continue;
        if (QMenu* menu = static_cast<CXTPControlPopup*>(control)->GetCommandBar()->GetMenu()) {
            menu->setAcceptDrops(true);
            menu->installEventFilter(m_customizeFilter.get());
        }
    }
}

// Null for a null menu and for one that is not a user's menu on a bar; the filter uses this to
// tell the two kinds of menu apart.
CXTPControlPopup* CXTPCommandBars::customMenuOf(const QMenu* menu) const
{
    for (const auto& bar : m_bars) {
        CXTPControls* controls = bar->GetControls();
        for (int i = 0; menu && i < controls->GetCount(); ++i) {
            CXTPControl* control = controls->GetAt(i);
            if (IsCustomMenu(*control) && static_cast<CXTPControlPopup*>(control)->GetCommandBar()->GetMenu() == menu)
                return static_cast<CXTPControlPopup*>(control);
        }
    }
    return nullptr;
}

void CXTPCommandBars::SetCustomizeMode(bool on)
{
    // Switching on twice would replace the filter while the buttons stay the same, so an unchanged
    // state ends here.
    if (on == m_customizeMode)
        return;
    m_customizeMode = on;
    m_dragControl = nullptr;
    if (!on) {
        // Deleting the filter takes it off every widget it watched.
        m_customizeFilter.reset();
        for (const auto& bar : m_bars) {
            if (QToolBar* toolBar = bar->GetToolBar())
                toolBar->setAcceptDrops(false);
        }
        return;
    }
    // Has to exist before the loop, as armCustomizeWidgets does nothing without it.
    m_customizeFilter = std::make_unique<XtpCustomizeFilter>(*this);
    for (const auto& bar : m_bars)
        armCustomizeWidgets(*bar);
}

// Puts a command on the bar as a button; the same command may stand there more than once. Null for
// a bar that cannot be customised or an id that is no command.
CXTPControl* CXTPCommandBars::InsertCustomControl(CXTPToolBar& bar, int id, int before)
{
    if (!bar.IsCustomizable() || id <= 0)
        return nullptr;
    CXTPControl* added = bar.GetControls()->Add(xtpControlButton, id, QString(), before);
    if (const QIcon icon = m_images->GetIcon(UINT(id)); added && !icon.isNull())
        added->GetAction()->setIcon(icon);
    // Gives the new button the filter, or it could not be dragged and a click would press it like
    // a normal button.
    if (m_customizeMode)
        armCustomizeWidgets(bar);
    return added;
}

// The caller owns the data until it hands it to a QDrag. Id 120 travels as the text "120", which
// the drop turns back with toInt.
QMimeData* CXTPCommandBars::NewCommandDragData(int id)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kCustomizeDragFormat), QByteArray::number(id));
    return data;
}

// Takes off a control of a customisable bar or an entry of a user's menu. Other controls are
// refused with false and stay.
bool CXTPCommandBars::RemoveCustomControl(CXTPControl& control)
{
    CXTPCommandBar* bar = control.GetParent();
    if (!bar)
        return false;
    // An entry of a menu of the user's goes as a button does.
    const auto* popup = bar->IsToolBar() ? nullptr : static_cast<const CXTPPopupBar*>(bar);
    // An entry of a popup the program made does not count, so those popups keep their contents.
    const bool userMenuEntry = popup && customMenuOf(popup->GetMenu()) != nullptr;
    if (!userMenuEntry && (!bar->IsToolBar() || !bar->IsCustomizable()))
        return false;
    if (m_dragControl == &control)
        m_dragControl = nullptr;
    CXTPControls* controls = bar->GetControls();
    for (int i = 0; i < controls->GetCount(); ++i) {
        if (controls->GetAt(i) == &control) {
            // The loop ends at once, since the positions behind i have shifted. The control is
            // deleted later, so the caller's reference holds until the event loop runs.
            controls->Remove(i);
            return true;
        }
    }
    return false;
}

// Id 0, the popup type and the popup class together mark a menu the user made. The casts to
// CXTPControlPopup elsewhere rely on this test.
bool CXTPCommandBars::IsCustomMenu(const CXTPControl& control)
{
    return control.GetID() == 0 && control.GetType() == xtpControlPopup
           && dynamic_cast<const CXTPControlPopup*>(&control) != nullptr;
}

// Gives the command ids in order with a 0 before an entry that begins a group. Entries 5, 7 and 9
// with a group at 7 give 5, 0, 7, 9; a group at the very first entry is left out.
std::vector<int> CXTPCommandBars::GetMenuEntries(const CXTPControlPopup& popup)
{
    std::vector<int> entries;
    CXTPControls* controls = popup.GetCommandBar()->GetControls();
    for (int i = 0; i < controls->GetCount(); ++i) {
        const CXTPControl* entry = controls->GetAt(i);
        if (entry->GetBeginGroup() && i > 0)
            entries.push_back(0);
        entries.push_back(entry->GetID());
    }
    return entries;
}

// Builds a menu from the list GetMenuEntries gives: 5, 0, 7, 9 becomes 5, a line, 7 and 9. Several
// zeros in a row count as one, and a zero at the start draws no line.
CXTPControlPopup* CXTPCommandBars::InsertCustomMenu(CXTPToolBar& bar, const QString& caption,
                                                   const std::vector<int>& entries, int before)
{
    if (!bar.IsCustomizable())
        return nullptr;
    // Handed over ready made, so the site is not asked to create it, and it keeps the id 0 by
    // which IsCustomMenu knows it.
    auto* menu = static_cast<CXTPControlPopup*>(bar.GetControls()->Add(std::make_unique<CXTPControlPopup>(), before));
    // A menu has no picture: its name shows.
    menu->SetCaption(caption);
    menu->SetStyle(xtpButtonCaption);
    bool beginGroup = false;
    for (const int id : entries) {
        if (id == 0) {
            beginGroup = true;
            continue;
        }
        if (CXTPControl* entry = InsertMenuEntry(*menu, id))
            entry->SetBeginGroup(beginGroup && menu->GetCommandBar()->GetControls()->GetCount() > 1);
        beginGroup = false;
    }
    // After the entries are in, the filter is put on the new button and on its menu, so both take
    // drops.
    if (m_customizeMode)
        armCustomizeWidgets(bar);
    return menu;
}

CXTPControl* CXTPCommandBars::InsertMenuEntry(CXTPControlPopup& menu, int id, int before)
{
    if (!IsCustomMenu(menu) || id <= 0)
        return nullptr;
    CXTPPopupBar* popup = menu.GetCommandBar();
    // Comes before Add, because placing an entry connects it to Execute only when the popup's bar
    // has its command bars.
    AdoptPopupBar(*popup);
    CXTPControl* added = popup->GetControls()->Add(xtpControlButton, id, QString(), before);
    if (!added)
        return nullptr;
    if (const QIcon icon = m_images->GetIcon(UINT(id)); !icon.isNull())
        added->GetAction()->setIcon(icon);
    return added;
}

// Caption first, then the ids, in the order readMenuDragData reads them. The caller owns the
// result until a QDrag takes it.
QMimeData* CXTPCommandBars::NewMenuDragData(const QString& caption, const std::vector<int>& entries)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << caption << QList<qint32>(entries.begin(), entries.end());
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kCustomizeMenuDragFormat), bytes);
    return data;
}

// The order of the fields here is the format: a change needs a new format number and a matching
// step in RestoreState.
QByteArray CXTPCommandBars::SaveState() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << kCommandBarsStateMark << kCommandBarsStateFormat;
    out << (m_frame ? m_frame->saveState(kCommandBarsMainWindowVersion) : QByteArray());
    out << m_showTooltips << m_showShortcutsInTips;
    // The count is written ahead of the records because the reader needs it first, so the bars are
    // gone through twice by the same test.
    qint32 userBars = 0;
    for (const auto& bar : m_bars)
        userBars += bar->IsBuiltIn() ? 0 : 1;
    out << userBars;
    for (const auto& bar : m_bars) {
        if (!bar->IsBuiltIn())
            out << quint32(bar->GetBarID()) << bar->GetTitle();
    }
    qint32 customisable = 0;
    for (const auto& bar : m_bars)
        customisable += bar->IsCustomizable() ? 1 : 0;
    out << customisable;
    for (const auto& bar : m_bars) {
        if (!bar->IsCustomizable())
            continue;
        CXTPControls* controls = bar->GetControls();
        out << quint32(bar->GetBarID()) << qint32(controls->GetCount());
        for (int i = 0; i < controls->GetCount(); ++i) {
            const CXTPControl* control = controls->GetAt(i);
            // A user's menu stores its own caption; for other controls only the user's caption is
            // stored, so that the program's text is not frozen into the state.
            const auto* menu = IsCustomMenu(*control) ? static_cast<const CXTPControlPopup*>(control) : nullptr;
            out << qint32(control->GetID()) << qint32(control->GetType()) << qint32(control->GetStyle())
                << control->GetBeginGroup() << (menu ? control->GetCaption() : control->GetCustomCaption());
            // Written even when empty, so that each control's record has the same fields.
            QList<qint32> entries;
            if (menu) {
                for (const int id : GetMenuEntries(*menu))
                    entries << qint32(id);
            }
            out << entries << qint32(control->GetCustomIconID());
        }
    }
    // The pictures the buttons use, as PNG.
    std::map<UINT, QByteArray> pictures;
    for (const auto& bar : m_bars) {
        CXTPControls* controls = bar->IsCustomizable() ? bar->GetControls() : nullptr;
        for (int i = 0; controls && i < controls->GetCount(); ++i) {
            const UINT id = UINT(std::max(controls->GetAt(i)->GetCustomIconID(), 0));
            const QImage picture = m_images->GetCustomIcon(id);
            // A picture used by several buttons is written once, under its number.
            if (picture.isNull() || pictures.count(id))
                continue;
            // The buffer writes straight into the map's entry, which a std::map does not move when
            // others are added.
            QBuffer buffer(&pictures[id]);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
        }
    }
    out << qint32(pictures.size());
    for (const auto& [id, png] : pictures)
        out << quint32(id) << png;
    return bytes;
}

// Reads the state completely, then applies it. Wrong marks, unknown formats, counts out of range
// and cut off data give false before a bar is touched.
bool CXTPCommandBars::RestoreState(const QByteArray& state)
{
    QDataStream in(state);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 mark = 0;
    qint32 format = 0;
    QByteArray windowState;
    in >> mark >> format >> windowState;
    if (in.status() != QDataStream::Ok || mark != kCommandBarsStateMark || format < kCommandBarsFirstStateFormat
        || format > kCommandBarsStateFormat)
        return false;
    // Start as the present switches, so a state of format 1, which has none, leaves them as they
    // are.
    bool showTooltips = m_showTooltips;
    bool showShortcuts = m_showShortcutsInTips;
    std::vector<SavedUserBar> userBars;
    if (format >= kCommandBarsUserBarsFormat) {
        qint32 userCount = 0;
        in >> showTooltips >> showShortcuts >> userCount;
        // Checked before the loop, so a bad count cannot drive it. A failed read inside the loop
        // is caught by the status test after barCount, as a QDataStream keeps its first error.
        if (in.status() != QDataStream::Ok || userCount < 0 || userCount > kCommandBarsMaxUserBars)
            return false;
        for (qint32 u = 0; u < userCount; ++u) {
            SavedUserBar user;
            in >> user.barId >> user.title;
            userBars.push_back(user);
        }
    }
    qint32 barCount = 0;
    in >> barCount;
    if (in.status() != QDataStream::Ok || barCount < 0 || barCount > 1000)
        return false;
    std::vector<SavedBar> bars;
    for (qint32 b = 0; b < barCount; ++b) {
        SavedBar bar;
        qint32 count = 0;
        in >> bar.barId >> count;
        if (in.status() != QDataStream::Ok || count < 0 || count > 10000)
            return false;
        for (qint32 c = 0; c < count; ++c) {
            SavedBarControl control;
            in >> control.id >> control.type >> control.style >> control.beginGroup;
            // These reads follow the order in which SaveState writes, each from the format that
            // brought the field. In a format 2 state the caption is read while entries stay empty
            // and customIcon stays 0.
            if (format >= kCommandBarsUserBarsFormat)
                in >> control.caption;
            if (format >= kCommandBarsMenusFormat)
                in >> control.entries;
            if (format >= kCommandBarsStateFormat)
                in >> control.customIcon;
            if (in.status() != QDataStream::Ok || control.entries.size() > kCommandBarsMaxMenuEntries
                || std::any_of(control.entries.begin(), control.entries.end(), [](qint32 id) { return id < 0; }))
                return false;
            bar.controls.push_back(control);
        }
        bars.push_back(std::move(bar));
    }
    std::map<UINT, QImage> pictures;
    if (format >= kCommandBarsStateFormat) {
        qint32 pictureCount = 0;
        in >> pictureCount;
        if (in.status() != QDataStream::Ok || pictureCount < 0 || pictureCount > kCommandBarsMaxCustomIcons)
            return false;
        for (qint32 p = 0; p < pictureCount; ++p) {
            quint32 id = 0;
            QByteArray png;
            in >> id >> png;
            // A picture that does not decode leaves its buttons with their commands' icons.
            if (QImage picture; id > 0 && picture.loadFromData(png, "PNG"))
                pictures[id] = picture;
        }
    }
    // Bytes left over mean that the data was not read as it was written, so the state is refused
    // as a whole.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    // The user's bars exist before QMainWindow places them; when it refuses its part (another version) the bars
    // made for it go again and nothing has changed.
    std::vector<CXTPToolBar*> made;
    for (const SavedUserBar& user : userBars) {
        // A bar that exists already is used again. Ids below kFirstUserBarId are not given to user
        // bars, even if the state names one. The made list records just the new bars, for the way
        // back below.
        if (!GetToolBar(user.barId) && user.barId >= kFirstUserBarId)
            made.push_back(AddUserToolBar(user.title, user.barId));
    }
    // Without a frame the window part is ignored and the rest still applies.
    if (m_frame && !m_frame->restoreState(windowState, kCommandBarsMainWindowVersion)) {
        for (CXTPToolBar* bar : made)
            Remove(bar);
        return false;
    }
    m_showTooltips = showTooltips;
    m_showShortcutsInTips = showShortcuts;
    for (const SavedUserBar& user : userBars) {
        // Covers user bars that were there before and so kept their old title; built-in bars keep
        // the program's.
        if (CXTPToolBar* bar = GetToolBar(user.barId); bar && !bar->IsBuiltIn())
            bar->SetTitle(user.title);
    }
    // User bars the state does not hold were made after it: they go.
    for (int b = GetCount() - 1; format >= kCommandBarsUserBarsFormat && b >= 0; --b) {
        const UINT id = m_bars[size_t(b)]->GetBarID();
        const bool saved = std::any_of(userBars.begin(), userBars.end(),
                                       [id](const SavedUserBar& user) { return user.barId == id; });
        // The loop runs from the end, because Remove closes the gap and shifts the bars behind it.
        // A format 1 state knows nothing of user bars, so none is removed for it.
        if (!m_bars[size_t(b)]->IsBuiltIn() && !saved)
            Remove(m_bars[size_t(b)].get());
    }
    if (format >= kCommandBarsStateFormat) {
        // The pictures are replaced before the controls are made, as SetControlCustomIcon below
        // looks them up.
        m_images->RemoveCustomIcons();
        for (const auto& [id, picture] : pictures)
            m_images->SetCustomIcon(id, picture);
    }
    for (const SavedBar& saved : bars) {
        CXTPToolBar* bar = GetToolBar(saved.barId);
        // A bar the program no longer has, or no longer lets the user change, is skipped, and the
        // rest of the state still applies.
        if (!bar || !bar->IsCustomizable())
            continue;
        CXTPControls* controls = bar->GetControls();
        controls->RemoveAll();
        for (const SavedBarControl& control : saved.controls) {
            // An unknown number is brought into the range of the enumeration: 999 becomes
            // xtpControlCheckBox and -1 becomes 0.
            const auto type = XTPControlType(std::clamp(int(control.type), 0, int(xtpControlCheckBox)));
            if (control.id == 0 && type == xtpControlPopup) {
                // A user's menu is built here and not through Add with a type, as it is marked by
                // its id of 0 and needs its entries.
                CXTPControl* menu = InsertCustomMenu(*bar, control.caption, {control.entries.begin(), control.entries.end()});
                if (menu)
                    menu->SetBeginGroup(control.beginGroup);
                continue;
            }
            CXTPControl* added = controls->Add(type, control.id);
            added->SetBeginGroup(control.beginGroup);
            added->SetStyle(XTPButtonStyle(std::clamp(int(control.style), 0, int(xtpButtonIconAndCaption))));
            if (!control.caption.isEmpty())
                added->SetCustomCaption(control.caption);
            // If the picture did not decode, the control stays with its command's icon and no
            // picture number.
            if (control.customIcon > 0 && pictures.count(UINT(control.customIcon)))
                SetControlCustomIcon(*added, control.customIcon);
        }
    }
    return true;
}

// Stores the state in the user's settings; without such a store nothing is saved and nothing is
// reported. LoadCommandBars expands the key the same way, so both must be given the same one.
void CXTPCommandBars::SaveCommandBars(const QString& key) const
{
    if (OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings))
        settings->Set(OCVersionString::Expand(key), QString::fromLatin1(kCommandBarsStateValue), SaveState());
}

// False when nothing is stored under the key or RestoreState refuses it, so the caller can keep
// the bars it built.
bool CXTPCommandBars::LoadCommandBars(const QString& key)
{
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    QByteArray state;
    if (!settings || !settings->Get(OCVersionString::Expand(key), QString::fromLatin1(kCommandBarsStateValue), state))
        return false;
    return RestoreState(state);
}
