/*
 * Builds a line edit with two arrow buttons beside it and ties them to a unit control that holds
 * the value and its range. CreateWidget makes the parts, and the value and range methods work
 * through m_unit, so they may be called only once the widget exists. Arrow clicks arrive through
 * Spin, the Tab keys through an event filter, and the unit control's own codes through a handler.
 * What the parent window has to know leaves as WM_NOTIFY through notifyParent.
 */
#include "platform/ui/OUIUnitSpinningEdit.h"

#include "platform/common/OCResString.h"
#include "platform/ui/OUIUnitCtrl.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

// Tab and Shift+Tab leave the field through the owner, which chooses where the focus goes.
class OUIUnitSpinningEdit::KeyFilter : public QObject {
public:
    explicit KeyFilter(OUIUnitSpinningEdit& field) : m_field(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || watched != m_field.m_edit)
            return false;
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, so the Shift modifier needs no
        // test.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab)
            return false;
        // The commit comes first, so that a parent reading the value while it handles the Tab code
        // meets the finished entry.
        m_field.m_unit->Commit();
        m_field.notifyParent(key == Qt::Key_Tab ? kNotifyTabForward : kNotifyTabBackward);
        // Returning true swallows the key; otherwise Qt would move the focus as well.
        return true;
    }

private:
    OUIUnitSpinningEdit& m_field;
};

namespace {

// A widget that lays its parts out again whenever it is resized.
class SpinningEditBox final : public QWidget {
public:
    SpinningEditBox(QWidget* parent, std::function<void(int, int)> layout) : QWidget(parent), m_layout(std::move(layout))
    {
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        m_layout(width(), height());
    }

private:
    std::function<void(int, int)> m_layout;
};

constexpr int kSpinnerWidth = 14;
// What a screen reader says the arrows do to the field named in %1.
constexpr unsigned kIdsIncreaseField = 62030;
constexpr unsigned kIdsDecreaseField = 62031;

} // namespace

// A negative style must become 0 before the cast: -1 taken as a mask has each bit set and would
// turn wrapping on.
OUIUnitSpinningEdit::OUIUnitSpinningEdit(int spinStyle)
    : m_spinStyle(spinStyle < 0 ? 0 : static_cast<DWORD>(spinStyle))
{
}

// Defined here because the header only declares OUIUnitCtrl and KeyFilter, and unique_ptr needs
// the complete types to delete them.
OUIUnitSpinningEdit::~OUIUnitSpinningEdit() = default;

BOOL OUIUnitSpinningEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("Edit", QString(), style, rect, parent, id);
}

QWidget* OUIUnitSpinningEdit::CreateWidget(QWidget* parent)
{
    // The callback touches the edit and both arrows, so the box must not be resized until all
    // three have been made below.
    m_box = new SpinningEditBox(parent, [this](int w, int h) { layoutParts(w, h); });
    m_edit = new QLineEdit(m_box);
    m_unit = std::make_unique<OUIUnitCtrl>(m_edit);
    // Codes pass through unchanged, so the unit control must use the same numbers as the kNotify
    // constants.
    m_unit->SetNotifyHandler([this](int code) { notifyParent(static_cast<UINT>(code)); });
    m_keys = std::make_unique<KeyFilter>(*this);
    m_edit->installEventFilter(m_keys.get());
    m_up = new QToolButton(m_box);
    m_up->setArrowType(Qt::UpArrow);
    // A held arrow repeats its click, and each repeat runs Spin once more.
    m_up->setAutoRepeat(true);
    // The arrows take no focus, so a click on one does not pull it out of the edit and set off the
    // commit that comes with losing it.
    m_up->setFocusPolicy(Qt::NoFocus);
    m_down = new QToolButton(m_box);
    m_down->setArrowType(Qt::DownArrow);
    m_down->setAutoRepeat(true);
    m_down->setFocusPolicy(Qt::NoFocus);
    QObject::connect(m_up, &QToolButton::clicked, m_box, [this] { Spin(1); });
    QObject::connect(m_down, &QToolButton::clicked, m_box, [this] { Spin(-1); });
    m_box->setFocusProxy(m_edit);
    return m_box;
}

void OUIUnitSpinningEdit::layoutParts(int width, int height)
{
    // A box 100 wide and 25 high gives an edit of 86, an upper arrow 12 high and a lower one of
    // 13, which takes the odd pixel. Below 14 wide the edit shrinks to 0 rather than going
    // negative.
    const int editWidth = std::max(0, width - kSpinnerWidth);
    m_edit->setGeometry(0, 0, editWidth, height);
    m_up->setGeometry(editWidth, 0, kSpinnerWidth, height / 2);
    m_down->setGeometry(editWidth, height / 2, kSpinnerWidth, height - height / 2);
}

void OUIUnitSpinningEdit::notifyParent(UINT code)
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    // The header lives on the stack and is valid only during SendMessage; a receiver must copy
    // what it wants to keep.
    NMHDR header;
    header.hwndFrom = GetSafeHwnd();
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    header.code = code;
    parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(header.idFrom), reinterpret_cast<LPARAM>(&header));
}

void OUIUnitSpinningEdit::SetRange(const OCUnit& minimum, const OCUnit& maximum)
{
    // Dividing the plain value of the type by the field's factor gives the field's own unit: with
    // a factor of 10, a minimum of 50 becomes 5.
    m_unit->SetRange(minimum.GetValue(m_unit->GetUnit().type) / m_unit->GetUnit().factor,
                     maximum.GetValue(m_unit->GetUnit().type) / m_unit->GetUnit().factor);
}

void OUIUnitSpinningEdit::GetRange(OCUnit& minimum, OCUnit& maximum) const
{
    minimum = OCUnit(m_unit->GetMinimum(), m_unit->GetUnit());
    maximum = OCUnit(m_unit->GetMaximum(), m_unit->GetUnit());
}

void OUIUnitSpinningEdit::SetUnit(const OCUnit::UnitId& unit)
{
    // The range's numbers are carried over unconverted: 0 to 100 in the old unit becomes 0 to 100
    // in the new one.
    m_unit->Initialise(unit.factor, m_unit->GetMinimum(), m_unit->GetMaximum(), 0.0, unit.type);
}

bool OUIUnitSpinningEdit::SetDisplayUnit(const OCUnit::UnitId& scale)
{
    return m_unit->SetScale(scale);
}

void OUIUnitSpinningEdit::SetPrecision(int minDec, int maxDec)
{
    m_unit->SetPrecision(minDec, maxDec);
}

bool OUIUnitSpinningEdit::GetValue(OCUnit& value) const
{
    return m_unit->GetValue(value);
}

double OUIUnitSpinningEdit::GetValue(int type) const
{
    OCUnit value;
    // The result is dropped, so a caller that must tell an empty field from a value needs the
    // other overload.
    m_unit->GetValue(value);
    return value.GetValue(type);
}

void OUIUnitSpinningEdit::SetValue(const OCUnit& value, bool notify)
{
    m_unit->SetValue(value, notify);
}

void OUIUnitSpinningEdit::SetIndeterminate()
{
    m_unit->SetIndeterminate();
}

void OUIUnitSpinningEdit::Spin(int direction)
{
    if (direction == 0)
        return;
    OCUnit value;
    m_unit->GetValue(value);
    const double current = value.GetValue();
    const double minimum = m_unit->GetMinimum();
    const double maximum = m_unit->GetMaximum();
    // A wrapping spinner goes from one end round to the other; otherwise the field holds the value at its ends.
    if ((m_spinStyle & kSpinWrap) && direction > 0 && current >= maximum) {
        // In a range of 0 to 359, a step up from 359 lands on 0. The value is set without
        // notifying, and the sliding code is then sent by hand, as for a step.
        m_unit->SetValue(OCUnit(minimum, m_unit->GetUnit()), false);
        notifyParent(kNotifySliding);
        return;
    }
    if ((m_spinStyle & kSpinWrap) && direction < 0 && current <= minimum) {
        m_unit->SetValue(OCUnit(maximum, m_unit->GetUnit()), false);
        notifyParent(kNotifySliding);
        return;
    }
    // Only the sign counts: Spin(5) moves one step, as Spin(1) does.
    m_unit->Step(direction > 0 ? 1 : -1);
}

void OUIUnitSpinningEdit::SetAccessibleName(const QString& name)
{
    // The name is not stored, so it has to be set after the widget has been created.
    if (m_edit)
        m_edit->setAccessibleName(name);
    if (m_up)
        m_up->setAccessibleName(LoadResString(kIdsIncreaseField).arg(name));
    if (m_down)
        m_down->setAccessibleName(LoadResString(kIdsDecreaseField).arg(name));
}
