/*
 * Runs an editable list of zoom percentages that serves in a toolbar or a dialog. The Qt widget
 * passes focus, list and key events to its combo object, which compares the shown text with
 * m_committed and sends a command when they differ. Gaining focus and SetPercent both reset
 * m_committed, so text the program put there is not reported as a change. In kInDialog mode no
 * command is sent, and Tab, Up and Down keep their usual Qt handling.
 */
#include "controls/CbZoomPercent.h"

#include "platform/ui/CommandData.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "units/Units.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

namespace {

constexpr int kZoomPercentUnit = 10;
constexpr int kZoomPercentEntries[] = {4, 10, 25, 50, 75, 100, 125, 150, 200, 500, 1000, 5000};

QString ZoomPercentText(int percent)
{
    QString text;
    FormatUnitValue(text, percent, kZoomPercentUnit);
    return text;
}

// The next (or previous) widget after box in the focus chain that takes Tab focus, outside the box itself.
QWidget* NextTabStop(QWidget* box, bool forward)
{
    QWidget* w = box;
    // The focus chain is a ring, so coming back to box means that no other widget qualifies.
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == box)
            return nullptr;
        // The edit part and the list are descendants of box; stopping at one would keep the focus
        // inside the combo.
        if (box->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(box->window()) && w->isEnabled())
            return w;
    }
}

// The widget hands what the user does to its combo object: focus, the list closing and the keys the combo
// takes before the edit part does.
class ZoomPercentBox : public QComboBox {
public:
    ZoomPercentBox(CCbZoomPercent* owner, QWidget* parent)
        : QComboBox(parent)
        , m_owner(owner)
    {
    }

    // The combo object goes before its widget; focus leaving the dying widget must not reach it.
    void Detach() { m_owner = nullptr; }
    CCbZoomPercent* owner() const { return m_owner; }

    void hidePopup() override
    {
        // Read before the base class hides the list: hidePopup may also be called with no list
        // open, and that must not send the focus to the view.
        const bool wasOpen = view() && view()->isVisible();
        QComboBox::hidePopup();
        if (wasOpen && m_owner)
            m_owner->OnCloseUp();
    }

protected:
    bool event(QEvent* event) override
    {
        // Keys are caught here because QWidget::event turns Tab into focus movement before
        // keyPressEvent would see it.
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (m_owner && m_owner->OnKeyDown(key->key(), key->modifiers()))
                return true;
        }
        return QComboBox::event(event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QComboBox::focusInEvent(event);
        // Focus returning from the list is no new visit. Recording the text then would mark a
        // typed but unsent value as committed.
        if (m_owner && event->reason() != Qt::PopupFocusReason)
            m_owner->OnSetFocus();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QComboBox::focusOutEvent(event);
        // Opening the list moves the focus into it; the user is still in the combo.
        if (m_owner && event->reason() != Qt::PopupFocusReason)
            m_owner->OnKillFocus();
    }

private:
    CCbZoomPercent* m_owner;
};

} // namespace

CCbZoomPercent::CCbZoomPercent(int mode)
    : m_mode(mode)
{
}

CCbZoomPercent::~CCbZoomPercent()
{
    if (auto* box = dynamic_cast<ZoomPercentBox*>(GetWidget()))
        box->Detach();
}

bool CCbZoomPercent::Create(DWORD style, CWnd* parent, UINT id)
{
    if (!CWnd::Create(nullptr, QString(), style, CRect(0, 0, 65, 200), parent, id))
        return false;
    if (QComboBox* box = combo())
        box->resize(65, box->sizeHint().height());
    FillList();
    return true;
}

QWidget* CCbZoomPercent::CreateWidget(QWidget* parent)
{
    auto* box = new ZoomPercentBox(this, parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // activated fires for the user's choices, not for setCurrentIndex. The owner is looked up at
    // each call, since it may have been detached.
    QObject::connect(box, &QComboBox::activated, box, [box](int) {
        if (box->owner())
            box->owner()->OnSelChange();
    });
    return box;
}

QComboBox* CCbZoomPercent::combo() const { return static_cast<QComboBox*>(GetWidget()); }

void CCbZoomPercent::FillList()
{
    QComboBox* box = combo();
    if (!box)
        return;
    box->clear();
    for (const int percent : kZoomPercentEntries)
        box->addItem(ZoomPercentText(percent));
    // Adding to an empty combo box selects the first entry; without this the box would start out
    // showing 4.
    box->setCurrentIndex(-1);
}

QString CCbZoomPercent::GetCurrentText() const
{
    const QComboBox* box = combo();
    if (!box)
        return {};
    // An editable combo shows the selected entry in its edit part, so the edit text is the current text
    // either way: the entry's until the user types over it.
    return box->currentText();
}

// Rounds to the nearest whole percent, so 62.5 gives 63. Returns false, with percent untouched,
// for text that does not parse or is too large; the 1e9 limit keeps the conversion to int in
// range. Zero and negative values pass, so callers must check the range.
bool CCbZoomPercent::GetPercent(int& percent) const
{
    double value = 0;
    if (!ParseUnitValue(value, GetCurrentText(), kZoomPercentUnit) || !std::isfinite(value))
        return false;
    const double rounded = std::round(value);
    if (std::abs(rounded) > 1e9)
        return false;
    percent = int(rounded);
    return true;
}

// Does nothing while the user is in the box or its list, so an update cannot overwrite half-typed
// text.
void CCbZoomPercent::SetPercent(int percent)
{
    if (HasFocusWithin())
        return;
    const QString text = ZoomPercentText(percent);
    SelectText(text, true);
    m_committed = text;
}

void CCbZoomPercent::SelectText(const QString& text, bool exact)
{
    QComboBox* box = combo();
    if (!box)
        return;
    // A prefix match takes the first entry that begins with the text: 20 would land on 200.
    // Percentages are therefore matched whole.
    const int index = box->findText(text, exact ? Qt::MatchFixedString : Qt::MatchStartsWith);
    if (index < 0) {
        if (GetCurrentText() != text) {
            const QSignalBlocker quiet(box);
            // Index -1 empties the edit part, so the text has to be set after it.
            box->setCurrentIndex(-1);
            box->setEditText(text);
        }
        return;
    }
    // The index alone does not tell: typing over the selected entry leaves it unchanged while the
    // text differs.
    if (box->currentIndex() != index || box->currentText() != box->itemText(index)) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(index);
    }
}

// Climbs from the combo to the frame around its toolbar, one level more for kOnToolbarChild, then
// takes the active view of that frame's active frame. Null when a step fails.
CView* CCbZoomPercent::GetTargetView() const
{
    if (m_mode == kInDialog)
        return nullptr;
    CWnd* start = GetParent();
    if (m_mode == kOnToolbarChild && start)
        start = start->GetParent();
    if (!start)
        return nullptr;
    CWnd* frameWindow = start->GetOwner() ? start->GetOwner() : start->GetParent();
    auto* frame = dynamic_cast<CFrameWnd*>(frameWindow);
    if (!frame)
        return nullptr;
    CFrameWnd* active = frame->GetActiveFrame();
    return active ? active->GetActiveView() : nullptr;
}

bool CCbZoomPercent::HasFocusWithin() const
{
    const QComboBox* box = combo();
    if (!box)
        return false;
    return box->hasFocus() || (box->lineEdit() && box->lineEdit()->hasFocus()) || (box->view() && box->view()->isVisible());
}

void CCbZoomPercent::reportIfChanged()
{
    if (m_mode == kInDialog)
        return;
    const QString text = GetCurrentText();
    if (text == m_committed)
        return;
    // Stored before sending, so that if the command moves the focus, OnKillFocus finds nothing
    // new. Picking 150 over 100 thus sends one command, not a second on leaving. The text is not
    // parsed here, so receivers must allow for GetPercent failing.
    m_committed = text;
    // Commands go where the toolbar's own would: its frame, else the main window, else the parent.
    CWnd* target = GetParentFrame();
    if (!target)
        target = AfxGetMainWnd();
    if (!target)
        target = GetParent();
    OCSendCommandData(target, this);
}

void CCbZoomPercent::OnSelChange() { reportIfChanged(); }

void CCbZoomPercent::OnKillFocus() { reportIfChanged(); }

void CCbZoomPercent::OnSetFocus() { m_committed = GetCurrentText(); }

void CCbZoomPercent::OnCloseUp()
{
    if (m_mode == kInDialog)
        return;
    if (CView* view = GetTargetView())
        view->SetFocus();
}

// Returns true for keys that are used up here; the others go on to the combo box.
bool CCbZoomPercent::OnKeyDown(int qtKey, Qt::KeyboardModifiers modifiers)
{
    QComboBox* box = combo();
    if (!box)
        return false;
    const bool onToolbar = m_mode != kInDialog;
    switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!onToolbar)
            return false;
        if (QWidget* next = NextTabStop(box, qtKey == Qt::Key_Tab))
            next->setFocus(qtKey == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    case Qt::Key_Escape:
        // Restoring the text before the focus leaves makes OnKillFocus see no change, so Escape
        // sends nothing.
        SelectText(m_committed, true);
        [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter sends nothing itself: giving up the focus raises OnKillFocus, which reports the
        // new text.
        if (CWnd* parent = GetParent())
            parent->SetFocus();
        else
            box->clearFocus();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // On a toolbar a plain arrow opens the list instead of stepping through the entries; once
        // it is open, arrows are left to Qt.
        if (!onToolbar || (modifiers & (Qt::AltModifier | Qt::ControlModifier)) || box->view()->isVisible())
            return false;
        box->showPopup();
        return true;
    default:
        return false;
    }
}
