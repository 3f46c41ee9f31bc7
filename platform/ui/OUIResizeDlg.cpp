/*
 * Keeps a dialog's controls in place while it is resized. RzInit records the starting size and
 * installs an event filter, the add methods record each control's geometry and flags, and each
 * resize event then recomputes the geometries through RzPlace. RzInit has to come first, as it
 * clears the list and the add methods fail without a dialog.
 */
#include "platform/ui/OUIResizeDlg.h"

#include "platform/ui/CtrlId.h"

#include <QEvent>
#include <QSizeGrip>
#include <QWidget>

class OUIResizeDlgUtils::Filter : public QObject {
public:
    Filter(OUIResizeDlgUtils& owner, QObject* parent) : QObject(parent), m_owner(owner) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_owner.RzResize();
        // The event is passed on, so the dialog still handles its own resize.
        return false;
    }

private:
    OUIResizeDlgUtils& m_owner;
};

OUIResizeDlgUtils::~OUIResizeDlgUtils()
{
    if (m_dialog && m_filter)
        m_dialog->removeEventFilter(m_filter);
    delete m_filter;
}

void OUIResizeDlgUtils::RzInit(QWidget* dialog, bool gripper)
{
    if (!dialog)
        return;
    m_dialog = dialog;
    m_templateSize = dialog->size();
    // The starting size is also the minimum, which keeps the size change in RzResize from going
    // negative.
    dialog->setMinimumSize(m_templateSize);
    m_controls.clear();
    if (!m_filter) {
        m_filter = new Filter(*this, nullptr);
        dialog->installEventFilter(m_filter);
    }
    if (gripper) {
        auto* grip = new QSizeGrip(dialog);
        grip->resize(grip->sizeHint());
        // Placed before it is added, because RzAddWidget records the geometry of that moment.
        grip->move(dialog->width() - grip->width(), dialog->height() - grip->height());
        grip->show();
        RzAddWidget(grip, kMoveRight | kMoveDown);
    }
}

bool OUIResizeDlgUtils::RzAddControl(int id, int flags, int)
{
    return m_dialog && RzAddWidget(FindDlgItem(m_dialog, id), flags);
}

bool OUIResizeDlgUtils::RzAddWidget(QWidget* control, int flags)
{
    if (!control || !m_dialog)
        return false;
    // The geometry counts as belonging to the starting size, so controls have to be added before
    // the dialog is resized.
    m_controls.push_back({control, control->geometry(), flags});
    return true;
}

QRect OUIResizeDlgUtils::RzPlace(const QRect& original, int flags, const QSize& delta)
{
    // Four bits each steer x, y, width and height, from the lowest up: 1 takes the whole change, 2
    // half of it. Flags 0x1002 with a change of 40 x 30 turn (10, 10, 100 x 20) into (30, 10, 100
    // x 50).
    const auto part = [flags](int shift, int change) {
        switch ((flags >> shift) & 0xF) {
        case 1: return change;
        case 2: return change / 2;
        default: return 0;
        }
    };
    return QRect(original.x() + part(0, delta.width()), original.y() + part(4, delta.height()),
                 original.width() + part(8, delta.width()), original.height() + part(12, delta.height()));
}

void OUIResizeDlgUtils::RzResize()
{
    if (!m_dialog)
        return;
    // Measured from the starting size rather than the last one, so the rounding of halves does not
    // add up.
    const QSize delta = m_dialog->size() - m_templateSize;
    for (const Control& control : m_controls)
        if (control.widget)
            control.widget->setGeometry(RzPlace(control.original, control.flags, delta));
}

void OUIResizeDlgUtils::RzLoadPosition(const QRect& rect, int, int)
{
    if (!m_dialog || rect.isEmpty())
        return;
    m_dialog->resize(rect.size().expandedTo(m_templateSize));
    m_dialog->move(rect.topLeft());
}

bool OUIResizeDlgUtils::RzSavePosition(QRect& rect) const
{
    if (!m_dialog)
        return false;
    // Position and size are read the way RzLoadPosition sets them, so a saved rectangle can be
    // handed back to it.
    rect = QRect(m_dialog->pos(), m_dialog->size());
    return true;
}
