/*
 * Draws a fill as a swatch over a chequer board. SetFill keeps a copy and asks for a repaint;
 * OnDraw then paints the board, the fill, the frame and the disabled veil in that order, each over
 * the last. DrawFillInRect renders through an off-screen image and also serves code outside the
 * button.
 */
#include "platform/ui/FillCellButton.h"

#include "platform/gdi/BrushSession.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/ScreenRC.h"
#include "platform/gdi/TransformSession.h"
#include "platform/geom/O2DLtGeneral.h"

#include <QPainter>

namespace OrvexUiGdi {

namespace {
constexpr int kFillCellChequer = 4;
} // namespace

FillCellButton::FillCellButton(const QString& text, int width, int height, QWidget* parent)
    : ColourControl(parent), m_text(text)
{
    if (width > 0 && height > 0)
        setFixedSize(width, height);
    if (!text.isEmpty())
        setToolTip(text);
}

FillCellButton::~FillCellButton() = default;

void FillCellButton::SetFill(const OrvexGDI::CFill* fill)
{
    m_fill = fill ? fill->Clone() : nullptr;
    update();
}

void DrawFillInRect(QPainter& painter, const OrvexGDI::CFill& fill, const QRect& inside)
{
    if (inside.isEmpty())
        return;
    // QRect's right and bottom are the last pixels inside, while CRect's lie one past them: left 1
    // and width 30 give right() = 30, passed as 31.
    const CRect area(inside.left(), inside.top(), inside.right() + 1, inside.bottom() + 1);
    OrvexGDI::CLocalScreenRC rc(area);
    if (!rc.HasImage())
        return;
    const CRect control = OrvexGDI::CFill::GetDefaultControlRect();
    OrvexGDI::CTransformSession transform(rc, O2DLtGeneral(area, control));
    // A null pen keeps an outline from being drawn around the fill.
    OrvexGDI::CPenSession noLine(rc, OrvexGDI::CGDIPen::GetNull());
    OrvexGDI::CBrushSession brush(rc, &fill, nullptr);
    rc.Rectangle(control);
    rc.UpdateDC(painter);
}

void FillCellButton::OnDraw(QPainter& painter)
{
    ColourControl::OnDraw(painter);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    for (int y = inside.top(); y <= inside.bottom(); y += kFillCellChequer) {
        for (int x = inside.left(); x <= inside.right(); x += kFillCellChequer) {
            // Squares alternate by the parity of column plus row: (0, 0) is grey, (1, 0) white,
            // (1, 1) grey again.
            const bool light = ((x - inside.left()) / kFillCellChequer + (y - inside.top()) / kFillCellChequer) % 2;
            // Clipping trims the last row and column when the size is no multiple of 4.
            painter.fillRect(QRect(x, y, kFillCellChequer, kFillCellChequer).intersected(inside),
                             light ? QColor(255, 255, 255) : QColor(204, 204, 204));
        }
    }
    if (m_fill)
        DrawFillInRect(painter, *m_fill, inside);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (IsDisabled())
        painter.fillRect(inside, QColor(128, 128, 128, 128));
}

} // namespace OrvexUiGdi
