/*
 * Draws a response curve on a bar button and lets the user edit it in a drop-down popup. The
 * widget on the bar keeps no curve of its own: painting and left presses go back to the control,
 * which owns the curve and the presets. OpenPopup hands these to a new popup, whose close handler
 * leads to popupClosed; on OK that stores the edited curve first and notifies the site second, so
 * a listener reads the new curve. m_popup is non-null while a popup is open and bars a second one.
 */
#include "controls/XtpPopupProfileButton.h"

#include "controls/XtpProfilePopup.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/ui/ProfileWnd.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>
#include <QWidgetAction>

#include <algorithm>
#include <initializer_list>

namespace {

const char* const kProfileButtonClassName = "XtpPopupProfileButton";
constexpr int kProfileDropWidth = 18;
const QColor kProfileButtonCurve(0, 192, 255);
const QColor kProfileButtonCurveDisabled(0, 120, 159);

std::unique_ptr<O2DDblCurve> profileThrough(std::initializer_list<O2DDblPoint> nodes)
{
    return std::make_unique<O2DDblCurve>(OrvexUiGdi::CProfileWnd::CurveThrough(nodes));
}

// The button on its bar: the control draws it, a press opens the popup.
class ProfileButtonFace : public QWidget {
public:
    explicit ProfileButtonFace(XtpPopupProfileButton& control) : m_control(control)
    {
        // A font 16 pixels high gives a face of 23 pixels; one of 12 would give 19 and is raised
        // to 20.
        setFixedSize(XtpPopupProfileButton::kWidth, std::max(20, fontMetrics().height() + 7));
        // With WA_Hover Qt repaints the face as the pointer enters and leaves, which keeps the
        // underMouse() passed to Draw current.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_control.Draw(painter, rect(), isEnabled(), underMouse());
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && isEnabled())
            m_control.OpenPopup();
    }

private:
    XtpPopupProfileButton& m_control;
};

QWidget* faceOf(QAction* action)
{
    // qobject_cast yields null for a null action or one of another class, so callers need to test
    // just the result.
    auto* holder = qobject_cast<QWidgetAction*>(action);
    return holder ? holder->defaultWidget() : nullptr;
}

} // namespace

XtpPopupProfileButton::XtpPopupProfileButton() : m_presets(StandardPresets())
{
    m_type = xtpControlCustom;
    m_className = kProfileButtonClassName;
}

XtpPopupProfileButton::~XtpPopupProfileButton()
{
    // The handler captures this, so it is emptied before the popup is deleted and cannot call into
    // a half-destroyed button.
    if (m_popup) {
        m_popup->SetCloseHandler({});
        delete m_popup.data();
    }
}

void XtpPopupProfileButton::RegisterClass()
{
    if (!CXTPControlFactory::IsRegistered(QString::fromLatin1(kProfileButtonClassName)))
        CXTPControlFactory::Register(kProfileButtonClassName, [] { return std::make_unique<XtpPopupProfileButton>(); });
}

std::vector<std::unique_ptr<O2DDblCurve>> XtpPopupProfileButton::StandardPresets()
{
    // Points are (input, output). In the second curve 0.6 maps to 0.25, below the diagonal, hence
    // the slow start; in the third 0.4 maps to 0.75, above it.
    std::vector<std::unique_ptr<O2DDblCurve>> presets;
    presets.push_back(profileThrough({{0.0, 0.0}, {1.0, 1.0}}));
    presets.push_back(profileThrough({{0.0, 0.0}, {0.6, 0.25}, {1.0, 1.0}}));
    presets.push_back(profileThrough({{0.0, 0.0}, {0.4, 0.75}, {1.0, 1.0}}));
    presets.push_back(profileThrough({{0.0, 0.0}, {0.25, 0.1}, {0.75, 0.9}, {1.0, 1.0}}));
    presets.push_back(profileThrough({{0.0, 0.0}, {0.25, 0.4}, {0.75, 0.6}, {1.0, 1.0}}));
    return presets;
}

void XtpPopupProfileButton::SetCurve(const O2DDblCurve* curve)
{
    // The clone is made before the old curve is released, so passing GetCurve() back in works. The
    // site is not notified here.
    m_curve = curve ? curve->Clone() : nullptr;
    redraw();
}

void XtpPopupProfileButton::ClearPresets() { m_presets.clear(); }

void XtpPopupProfileButton::AddPreset(const O2DDblCurve* curve)
{
    if (curve)
        m_presets.push_back(curve->Clone());
}

void XtpPopupProfileButton::OpenPopup()
{
    if (m_popup || !GetEnabled())
        return;
    QWidget* face = m_action ? faceOf(m_action.get()) : nullptr;
    // No parent: an accepted edit may rebuild the bar, face and all, while the popup is still closing.
    m_popup = new XtpProfilePopup(m_curve.get(), m_presets, nullptr);
    m_popup->SetCloseHandler([this](int closedBy) { popupClosed(closedBy); });
    if (face)
        m_popup->move(face->mapToGlobal(QPoint(0, face->height())));
    // m_popup is already set, so a listener that calls OpenPopup again gets an early return. The
    // preset buttons exist by now too, so presets changed by the listener appear the next time the
    // popup opens.
    NotifySite(kOpened);
    m_popup->show();
}

XtpProfilePopup* XtpPopupProfileButton::GetPopup() const { return m_popup.data(); }

void XtpPopupProfileButton::popupClosed(int closedBy)
{
    // Clearing m_popup before notifying lets a listener open a new popup at once.
    XtpProfilePopup* popup = m_popup;
    m_popup.clear();
    if (!popup)
        return;
    // This runs inside the popup's own hideEvent, so it must not be deleted on the spot. The
    // deferred deletion also keeps its editor readable below.
    popup->deleteLater();
    // Only OK takes the edit: Cancel and a click elsewhere leave the curve the popup opened with.
    if (closedBy != XtpProfilePopup::kOkId)
        return;
    SetCurve(popup->Editor().GetPressure());
    NotifySite(kAccepted);
}

void XtpPopupProfileButton::Draw(QPainter& painter, const QRect& rect, bool enabled, bool hot) const
{
    const QPalette palette = QPalette();
    // QRect::right() is the last column inside, hence the + 1: for a rect from 0, 75 wide, the
    // drop part starts at 74 - 18 + 1 = 57.
    const QRect drop(rect.right() - kProfileDropWidth + 1, rect.top(), kProfileDropWidth, rect.height());
    painter.fillRect(rect, palette.color(enabled ? QPalette::Base : QPalette::Window));
    painter.setPen(palette.color(hot && enabled ? QPalette::Highlight : QPalette::Mid));
    // A one-pixel outline from drawRect reaches one pixel past the given size, so the rectangle is
    // shrunk to stay inside rect.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.drawLine(drop.topLeft(), drop.bottomLeft());
    // The drop-down arrow.
    const QPointF centre = QRectF(drop).center();
    const QPointF arrow[] = {centre + QPointF(-3, -1.5), centre + QPointF(3, -1.5), centre + QPointF(0, 1.5)};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(enabled ? QPalette::Text : QPalette::Mid));
    painter.drawPolygon(arrow, 3);
    painter.restore();
    // For the same 75-pixel rect this spans x from 3 to 57, ending where the drop part begins.
    const QRectF curveArea(rect.left() + 3, rect.top() + 1, rect.width() - kProfileDropWidth - 3, rect.height() - 2);
    OrvexUiGdi::CProfileWnd::DrawCurve(painter, m_curve ? *m_curve : OrvexUiGdi::CProfileWnd::Diagonal(), curveArea,
                                       enabled ? kProfileButtonCurve : kProfileButtonCurveDisabled);
}

QAction* XtpPopupProfileButton::createAction(QWidget* bar)
{
    auto* action = new QWidgetAction(bar);
    // The action takes ownership of the face, and the action itself belongs to the bar.
    action->setDefaultWidget(new ProfileButtonFace(*this));
    // The face follows the command's enabling.
    QObject::connect(action, &QAction::changed, action, [action] {
        if (QWidget* face = faceOf(action))
            face->setEnabled(action->isEnabled());
    });
    return action;
}

void XtpPopupProfileButton::redraw()
{
    // Before the control has an action there is nothing to repaint; a later paint reads m_curve
    // afresh.
    if (QWidget* face = m_action ? faceOf(m_action.get()) : nullptr)
        face->update();
}
