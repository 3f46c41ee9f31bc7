/*
 * Builds a status bar from pane records and the Qt widgets that show them. A Pane holds the
 * lasting state; rebuildPane makes a label or a tool button from it whenever its style or extended
 * settings change, then layoutPanes refills the row and puts the owner's controls over their
 * panes. On idle, UpdatePanes runs the owner's update handlers through a command object whose
 * setters write back into the panes. Input travels the other way, from the pane widgets to the
 * bar, which passes clicks on to its owner as commands.
 */
#include "platform/ui/OUIStatusBarEx.h"

#include "platform/kernel/Verify.h"
#include "platform/ui/StatusTextMarkup.h"
#include "platform/uicore/CmdUI.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QStatusBar>
#include <QToolButton>

#include <algorithm>

// m_panes owns the record, while widget belongs to its Qt parent m_row and control to the caller,
// so dropping a Pane deletes neither.
struct OUIStatusBarEx::Pane {
    UINT id = 0;
    UINT style = SBPS_NORMAL;
    int width = 0;
    QString text;
    PaneInfoEx ex;
    bool enabled = true;
    int check = 0;
    CWnd* control = nullptr;
    QWidget* widget = nullptr;   // a child of the bar's row
};

namespace {

// The room either side of a text pane's text.
constexpr int kTextPanePadding = 3;

// The update pass's view of one pane.
class StatusPaneCmdUI final : public CCmdUI {
public:
    explicit StatusPaneCmdUI(OUIStatusBarEx& bar) : m_bar(bar) {}

    // The overrides find their pane through m_nIndex, which UpdatePanes sets before each DoUpdate.
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        m_bar.EnablePane(int(m_nIndex), on != FALSE);
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        m_bar.SetPaneCheck(int(m_nIndex), check);
    }
    void SetText(const QString& text) override
    {
        CCmdUI::SetText(text);
        m_bar.SetPaneText(int(m_nIndex), text);
    }

private:
    OUIStatusBarEx& m_bar;
};

// The bar's widget: a status bar holding one row of pane widgets, which it watches for mouse moves and context
// menus on the bar's behalf.
class StatusBarWidget final : public QStatusBar {
public:
    StatusBarWidget(OUIStatusBarEx& bar, QWidget* parent) : QStatusBar(parent), m_bar(bar)
    {
        setSizeGripEnabled(false);
        setMouseTracking(true);
    }

    void Watch(QWidget* pane)
    {
        // Without tracking, Qt reports moves only while a button is down, and the filter would
        // miss plain hovering.
        pane->setMouseTracking(true);
        pane->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_bar.ForwardMouseMove(widget, mouse->position().toPoint(), mouse->modifiers() & Qt::ShiftModifier ? MK_SHIFT : 0);
        } else if (event->type() == QEvent::ContextMenu) {
            const auto* menu = static_cast<QContextMenuEvent*>(event);
            // The menu's point is relative to the pane widget, while HitTestPane wants the bar's
            // points. Returning true ends the event here; when OnPaneMenu declines, the widget
            // gets it as usual.
            const QPoint inBar = widget->mapTo(this, menu->pos());
            const int index = m_bar.HitTestPane(CPoint(inBar.x(), inBar.y()));
            if (index >= 0 && m_bar.OnPaneMenu(index, CPoint(menu->globalPos().x(), menu->globalPos().y()), false))
                return true;
        } else if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
            m_bar.RepositionControls();
        }
        return false;
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QStatusBar::resizeEvent(event);
        m_bar.RepositionControls();
    }

private:
    OUIStatusBarEx& m_bar;
};

} // namespace

BEGIN_MESSAGE_MAP(OUIStatusBarEx, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &OUIStatusBarEx::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

OUIStatusBarEx::OUIStatusBarEx() = default;

// Defined here because destroying the unique_ptrs needs the complete Pane, which the header only
// declares.
OUIStatusBarEx::~OUIStatusBarEx() = default;

QWidget* OUIStatusBarEx::CreateWidget(QWidget* parent)
{
    auto* bar = new StatusBarWidget(*this, parent);
    m_row = new QWidget(bar);
    auto* layout = new QHBoxLayout(m_row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    bar->addWidget(m_row, 1);
    return bar;
}

BOOL OUIStatusBarEx::Create(CWnd* parent, DWORD style, UINT id)
{
    auto* frameWidget = parent ? qobject_cast<QMainWindow*>(parent->GetWidget()) : nullptr;
    if (!CWnd::Create(nullptr, QString(), style | WS_CHILD, CRect(0, 0, 0, 0), parent, id))
        return FALSE;
    // Under a main window the bar becomes its status bar; with another parent it stays a plain
    // child. The cast relies on CreateWidget returning a QStatusBar.
    if (frameWidget)
        frameWidget->setStatusBar(static_cast<QStatusBar*>(GetWidget()));
    return TRUE;
}

BOOL OUIStatusBarEx::SetIndicators(const UINT* ids, int count)
{
    // Clearing the records would leave their widgets alive in the row, so those are deleted first.
    // Null ids or a count of 0 then yields an empty bar.
    for (const auto& pane : m_panes)
        delete pane->widget;
    m_panes.clear();
    for (int i = 0; i < count && ids; ++i) {
        auto pane = std::make_unique<Pane>();
        pane->id = ids[i];
        m_panes.push_back(std::move(pane));
    }
    for (int i = 0; i < GetCount(); ++i)
        rebuildPane(i);
    return TRUE;
}

UINT OUIStatusBarEx::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[size_t(index)]->id : 0;
}

int OUIStatusBarEx::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[size_t(i)]->id == id)
            return i;
    }
    return -1;
}

void OUIStatusBarEx::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    if (index < 0 || index >= GetCount()) {
        id = style = 0;
        width = 0;
        return;
    }
    const Pane& pane = *m_panes[size_t(index)];
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

void OUIStatusBarEx::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (!OC_VERIFY(index >= 0 && index < GetCount()))
        return;
    Pane& pane = *m_panes[size_t(index)];
    pane.id = id;
    pane.style = style;
    pane.width = width;
    rebuildPane(index);
}

void OUIStatusBarEx::showText(QLabel& label, const QString& text)
{
    // Only texts with marked words go through rich text, so that plain ones keep their exact look.
    if (!text.contains(QLatin1Char('|'))) {
        label.setTextFormat(Qt::PlainText);
        label.setText(StatusTextToPlainText(text));
        return;
    }
    label.setTextFormat(Qt::RichText);
    label.setText(StatusTextToRichText(text));
}

// A text pane of a set width widens to show the whole of a longer text (a translation can be longer than the
// English the width was chosen for). It keeps the widest it has been, so that the panes beside it stay put while
// its text changes from page to page.
void OUIStatusBarEx::fitTextPane(const Pane& pane)
{
    auto* label = qobject_cast<QLabel*>(pane.widget);
    if (!label || (pane.style & SBPS_STRETCH) || pane.width <= 0)
        return;
    // With a 90 pixel text, a frame width of 1 and no margin, needed is 90 + 2 * (1 + 0 + 3) = 98,
    // so a pane of width 80 grows to 98. A later text of 50 pixels leaves it at 98 through
    // label->width().
    const int needed = label->fontMetrics().horizontalAdvance(StatusTextToPlainText(pane.text))
                       + 2 * (label->frameWidth() + label->margin() + kTextPanePadding);
    label->setFixedWidth(std::max({pane.width, label->width(), needed}));
}

BOOL OUIStatusBarEx::SetPaneText(int index, const QString& text)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    Pane& pane = *m_panes[size_t(index)];
    // Update handlers may set the same text on every idle pass; an unchanged one costs no new
    // measuring or layout.
    if (pane.text == text)
        return TRUE;
    pane.text = text;
    // A button pane only keeps the text, for GetPaneText and for a later rebuild as a label.
    if (auto* label = qobject_cast<QLabel*>(pane.widget))
        showText(*label, text);
    fitTextPane(pane);
    return TRUE;
}

QString OUIStatusBarEx::GetPaneText(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[size_t(index)]->text : QString();
}

OUIStatusBarEx::PaneInfoEx OUIStatusBarEx::GetPaneInfoEx(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[size_t(index)]->ex : PaneInfoEx();
}

void OUIStatusBarEx::SetPaneInfoEx(int index, const PaneInfoEx& info)
{
    if (!OC_VERIFY(index >= 0 && index < GetCount()))
        return;
    m_panes[size_t(index)]->ex = info;
    rebuildPane(index);
}

bool OUIStatusBarEx::IsPaneEnabled(int index) const
{
    return index >= 0 && index < GetCount() && m_panes[size_t(index)]->enabled;
}

void OUIStatusBarEx::EnablePane(int index, bool enable)
{
    if (index < 0 || index >= GetCount())
        return;
    Pane& pane = *m_panes[size_t(index)];
    pane.enabled = enable;
    if (pane.widget)
        pane.widget->setEnabled(enable);
    if (pane.control)
        pane.control->EnableWindow(enable);
}

int OUIStatusBarEx::GetPaneCheck(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[size_t(index)]->check : 0;
}

void OUIStatusBarEx::SetPaneCheck(int index, int check)
{
    if (index < 0 || index >= GetCount())
        return;
    Pane& pane = *m_panes[size_t(index)];
    // A text pane keeps the value too, and rebuildPane applies it once the pane becomes a button.
    pane.check = check;
    if (auto* button = qobject_cast<QToolButton*>(pane.widget))
        button->setChecked(check != 0);
}

void OUIStatusBarEx::AddControl(int index, CWnd* control)
{
    if (!OC_VERIFY(index >= 0 && index < GetCount()))
        return;
    m_panes[size_t(index)]->control = control;
    RepositionControls();
}

CWnd* OUIStatusBarEx::GetPaneControl(int index) const
{
    return index >= 0 && index < GetCount() ? m_panes[size_t(index)]->control : nullptr;
}

void OUIStatusBarEx::RepositionControls()
{
    for (int i = 0; i < GetCount(); ++i) {
        CWnd* control = m_panes[size_t(i)]->control;
        if (!control || !control->GetSafeHwnd())
            continue;
        CRect rect;
        GetItemRect(i, &rect);
        QWidget* widget = control->GetWidget();
        // The control keeps its height and is centred: 16 high in a pane 22 high at top 2, it
        // lands at 2 + 3 = 5. The rectangle is in the bar's points, so the control must be a child
        // of the bar's widget; raise puts it above the row of panes.
        widget->setGeometry(rect.left, rect.top + (rect.Height() - widget->height()) / 2, rect.Width(), widget->height());
        widget->raise();
    }
}

// A bad index, or a pane without a widget, leaves an empty rectangle, which HitTestPane does not
// match. Right and bottom lie one past the last pixel.
void OUIStatusBarEx::GetItemRect(int index, RECT* rect) const
{
    if (!rect)
        return;
    *rect = CRect();
    QWidget* bar = GetWidget();
    if (!bar || index < 0 || index >= GetCount() || !m_panes[size_t(index)]->widget)
        return;
    const QWidget* pane = m_panes[size_t(index)]->widget;
    const QPoint topLeft = pane->mapTo(bar, QPoint(0, 0));
    *rect = CRect(topLeft.x(), topLeft.y(), topLeft.x() + pane->width(), topLeft.y() + pane->height());
}

// The 2 pixel spacing between panes belongs to none of them, so a point there gives -1.
int OUIStatusBarEx::HitTestPane(const CPoint& point) const
{
    for (int i = 0; i < GetCount(); ++i) {
        CRect rect;
        GetItemRect(i, &rect);
        if (rect.PtInRect(point))
            return i;
    }
    return -1;
}

void OUIStatusBarEx::SetMinHeight(int height)
{
    if (QWidget* bar = GetWidget())
        bar->setMinimumHeight(height);
}

void OUIStatusBarEx::UpdatePanes(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (!target)
        return;
    StatusPaneCmdUI ui(*this);
    for (int i = 0; i < GetCount(); ++i) {
        const UINT id = m_panes[size_t(i)]->id;
        // No command drives a pane of id 0; skipping it keeps a text set directly, such as the
        // prompt.
        if (id == 0)
            continue;
        ui.m_nID = id;
        ui.m_nIndex = UINT(i);
        ui.m_pOther = this;
        ui.DoUpdate(target, disableIfNoHandler);
    }
}

LRESULT OUIStatusBarEx::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM)
{
    // wParam carries the choice to disable panes without a handler. A hidden bar skips the pass,
    // so its panes can be out of date until the first idle after it is shown.
    if (QWidget* bar = GetWidget(); bar && bar->isVisible())
        UpdatePanes(GetOwner(), BOOL(wParam));
    return 0;
}

// A checkable button has already flipped itself when its click arrives, so the stored check is
// written back before the command goes out. The id travels in the low 16 bits of WM_COMMAND's
// wParam; a pane of id 0 sends nothing.
void OUIStatusBarEx::OnPaneClicked(int index)
{
    const UINT id = GetItemID(index);
    // The click is the command; the check mark stays what the update handlers say.
    SetPaneCheck(index, GetPaneCheck(index));
    if (CWnd* owner = GetOwner(); owner && id != 0)
        owner->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), 0);
}

bool OUIStatusBarEx::OnPaneMenu(int, const CPoint&, bool) { return false; }

void OUIStatusBarEx::ForwardMouseMove(const QWidget* from, const QPoint& at, UINT flags)
{
    QWidget* bar = GetWidget();
    if (!bar || !from)
        return;
    const QPoint inBar = from == bar ? at : from->mapTo(bar, at);
    SendMessage(WM_MOUSEMOVE, flags, MAKELPARAM(WORD(inBar.x()), WORD(inBar.y())));
}

void OUIStatusBarEx::rebuildPane(int index)
{
    if (!m_row)
        return;
    Pane& pane = *m_panes[size_t(index)];
    QWidget* old = pane.widget;
    QWidget* widget = nullptr;
    if (pane.ex.flags & kPaneButton) {
        auto* button = new QToolButton(m_row);
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setChecked(pane.check != 0);
        if (!pane.ex.image.isNull()) {
            button->setIcon(QPixmap::fromImage(pane.ex.image));
            button->setIconSize(pane.ex.image.size());
        } else {
            button->setText(pane.ex.tooltip);   // no picture: the caption stands in
        }
        button->setToolTip(pane.ex.tooltip);
        // The index is looked up by widget at click time. The button is also the connection's
        // context object, so the connection ends with it.
        QObject::connect(button, &QToolButton::clicked, button, [this, button] {
            for (int i = 0; i < GetCount(); ++i) {
                if (m_panes[size_t(i)]->widget == button)
                    OnPaneClicked(i);
            }
        });
        widget = button;
    } else {
        auto* label = new QLabel(m_row);
        showText(*label, pane.text);
        if (!(pane.style & SBPS_NOBORDERS))
            label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        label->setToolTip(pane.ex.tooltip);
        widget = label;
    }
    // A stretching pane takes width as its minimum. Otherwise a label of width 80 is fixed at 80,
    // an image button of width 16 at 16 + 6 = 22, and a button showing its caption keeps its
    // natural width.
    if (pane.style & SBPS_STRETCH)
        widget->setMinimumWidth(pane.width);
    else if (pane.width > 0 && !(pane.ex.flags & kPaneButton && pane.ex.image.isNull()))
        widget->setFixedWidth(pane.width + ((pane.ex.flags & kPaneButton) ? 6 : 0));
    widget->setEnabled(pane.enabled);
    if (auto* bar = dynamic_cast<StatusBarWidget*>(GetWidget()))
        bar->Watch(widget);
    pane.widget = widget;
    // This must follow setFixedWidth above, since it takes the label's present width as a floor; a
    // rebuild thereby starts the widening afresh from pane.width.
    fitTextPane(pane);
    // pane.widget already names the new widget, so layoutPanes does not meet the deleted one.
    delete old;
    layoutPanes();
}

void OUIStatusBarEx::layoutPanes()
{
    auto* layout = static_cast<QHBoxLayout*>(m_row->layout());
    // takeAt hands over the layout item alone; deleting it leaves the pane widget alive.
    while (layout->count() > 0)
        delete layout->takeAt(0);
    for (const auto& pane : m_panes) {
        if (pane->widget)
            layout->addWidget(pane->widget, (pane->style & SBPS_STRETCH) ? 1 : 0);
    }
    // Forces the new geometry now, because RepositionControls reads the pane rectangles right
    // after.
    layout->activate();
    RepositionControls();
}
