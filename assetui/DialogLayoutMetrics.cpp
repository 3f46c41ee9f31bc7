/*
 * Turns dialog units into pixels from the dialog's font as it is at the moment of the call. Button
 * sizes and spacings both go through MapDialogRect, so they share one rounding. The two metrics
 * classes keep no state, so a changed font takes effect at the next call.
 */
#include "assetui/DialogLayoutMetrics.h"

#include <QFontMetricsF>
#include <QWidget>

#include <cmath>

namespace {

constexpr int kButtonWidthUnits = 50;
constexpr int kButtonHeightUnits = 14;
constexpr int kMarginUnits = 7;
constexpr int kGapUnits = 4;
constexpr int kSmallGapUnits = 3;

// The units go in as a square but the height alone is read, so a margin measures the same across
// as down.
int DialogUnitHeight(const QWidget& dialog, int units)
{
    return MapDialogRect(dialog, QRect(0, 0, units, units)).height();
}

} // namespace

QRect MapDialogRect(const QWidget& dialog, const QRect& units)
{
    const QFontMetricsF metrics(dialog.font());
    // The average width of the Latin letters, as dialog units have always been measured.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const double baseX = metrics.horizontalAdvance(letters) / letters.size();
    const double baseY = metrics.height();
    const auto x = [baseX](int u) { return static_cast<int>(std::lround(u * baseX / 4.0)); };
    const auto y = [baseY](int u) { return static_cast<int>(std::lround(u * baseY / 8.0)); };
    // The edges are rounded, not the sizes, so rectangles that touch in units touch in pixels.
    // QRect counts its right and bottom edges as inside, hence the - 1: with baseX 6, 50 units run
    // from 0 to 74, 75 pixels.
    return QRect(QPoint(x(units.left()), y(units.top())), QPoint(x(units.left() + units.width()) - 1,
                                                                  y(units.top() + units.height()) - 1));
}

const DialogButtonMetrics& DialogButtonMetrics::GetInstance()
{
    static const DialogButtonMetrics instance;
    return instance;
}

QSize DialogButtonMetrics::GetButtonSize(const QWidget& dialog) const
{
    return MapDialogRect(dialog, QRect(0, 0, kButtonWidthUnits, kButtonHeightUnits)).size();
}

const DialogSpacingMetrics& DialogSpacingMetrics::GetInstance()
{
    static const DialogSpacingMetrics instance;
    return instance;
}

int DialogSpacingMetrics::GetMargin(const QWidget& dialog) const { return DialogUnitHeight(dialog, kMarginUnits); }

int DialogSpacingMetrics::GetGap(const QWidget& dialog) const { return DialogUnitHeight(dialog, kGapUnits); }

int DialogSpacingMetrics::GetSmallGap(const QWidget& dialog) const { return DialogUnitHeight(dialog, kSmallGapUnits); }
