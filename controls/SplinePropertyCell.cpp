/*
 * Holds a curve over the unit square and shows it as a small icon on a button. The constructor
 * divides y by kScale and GetSplineScaled multiplies it back, so callers can keep their own range.
 * A click runs ShowFlyout, the popup reports to popupClosed, and on OK that passes the edited
 * curve to Choose, which stores it, redraws the icon and notifies. The button exists from
 * createEditor on; before that, drawing and opening do nothing.
 */
#include "controls/SplinePropertyCell.h"

#include "controls/XtpProfilePopup.h"
#include "platform/ui/ProfileWnd.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace {

constexpr QSize kSplineCellSwatchSize(40, 14);

// The curve with each y divided (or multiplied) by factor.
O2DDblCurve ScaledCurve(const O2DDblCurve& curve, double factor)
{
    O2DDblCurve scaled(curve);
    for (int i = 0; i < scaled.GetPointCount(); ++i) {
        // Only y changes: with a factor of 1/255 the point (0.5, 51) becomes (0.5, 0.2), and a
        // factor of 255 takes it back.
        const O2DDblPoint p = scaled.GetPoint(i);
        scaled.SetPoint(i, O2DDblPoint(p.x, p.y * factor));
    }
    return scaled;
}

// The nodes of the curve joined by straight lines.
O2DDblCurve StraightThroughNodes(const O2DDblCurve& curve)
{
    O2DDblCurve straight;
    for (int i = 0; i < curve.GetPointCount();) {
        straight.AddLine(curve.GetPoint(i));
        const int next = curve.GetNextOnCurvePoint(i);
        // The loop has no step of its own, so an index that does not advance must end it. Points
        // lying between two nodes are skipped.
        if (next <= i)
            break;
        i = next;
    }
    return straight;
}

} // namespace

namespace OrvexUiGdi {

CSplinePropertyCell::CSplinePropertyCell(int id, const QString& label, const O2DDblCurve& scaled, bool linear)
    : CPropertyCell(id, label), m_curve(ScaledCurve(scaled, 1.0 / kScale)), m_linear(linear)
{
}

CSplinePropertyCell::~CSplinePropertyCell()
{
    if (m_popup)
        m_popup->deleteLater();
}

XtpProfilePopup* CSplinePropertyCell::GetPopup() const { return m_popup.data(); }

O2DDblCurve CSplinePropertyCell::GetSplineScaled() const { return ScaledCurve(m_curve, kScale); }

void CSplinePropertyCell::SetLinear(bool linear)
{
    m_linear = linear;
    showCurve();
}

void CSplinePropertyCell::Choose(const O2DDblCurve& curve)
{
    // With fewer than two points there is no curve to draw, so the old one stays and no change is
    // reported.
    if (curve.GetPointCount() < 2)
        return;
    m_curve = curve;
    showCurve();
    changed();
}

void CSplinePropertyCell::ShowFlyout()
{
    if (m_popup || !m_swatch || !IsEnabled())
        return;
    // No parent: the grid may be rebuilt while the editor is closing.
    m_popup = new XtpProfilePopup(&m_curve, {}, nullptr);
    m_popup->SetCloseHandler([this](int closedBy) { popupClosed(closedBy); });
    m_popup->move(m_swatch->mapToGlobal(QPoint(0, m_swatch->height())));
    m_popup->show();
}

void CSplinePropertyCell::popupClosed(int closedBy)
{
    XtpProfilePopup* popup = m_popup;
    // Cleared before Choose, so that code run by its notification finds no popup open.
    m_popup.clear();
    if (!popup)
        return;
    // The deletion waits for the event loop, so the editor can still be read below.
    popup->deleteLater();
    if (closedBy == XtpProfilePopup::kOkId)
        Choose(popup->Editor().GetCurveOrDiagonal());
}

void CSplinePropertyCell::showCurve()
{
    if (!m_swatch)
        return;
    QPixmap pixmap(kSplineCellSwatchSize);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    const QRectF area(1, 1, kSplineCellSwatchSize.width() - 2, kSplineCellSwatchSize.height() - 2);
    CProfileWnd::DrawCurve(painter, m_linear ? StraightThroughNodes(m_curve) : m_curve, area, Qt::black);
    painter.setPen(Qt::gray);
    // drawRect's outline reaches one pixel past the given size, so 39 by 13 frames the 40 by 14
    // icon exactly.
    painter.drawRect(0, 0, kSplineCellSwatchSize.width() - 1, kSplineCellSwatchSize.height() - 1);
    painter.end();
    m_swatch->setIcon(QIcon(pixmap));
}

QWidget* CSplinePropertyCell::createEditor()
{
    auto* editor = new QWidget;
    auto* layout = new QHBoxLayout(editor);
    layout->setContentsMargins(0, 0, 0, 0);
    m_swatch = new QToolButton(editor);
    m_swatch->setObjectName(QStringLiteral("splineSwatch"));
    m_swatch->setAutoRaise(true);
    m_swatch->setIconSize(kSplineCellSwatchSize);
    QObject::connect(m_swatch, &QToolButton::clicked, m_swatch, [this] { ShowFlyout(); });
    layout->addWidget(m_swatch);
    layout->addStretch(1);
    showCurve();
    return editor;
}

} // namespace OrvexUiGdi
