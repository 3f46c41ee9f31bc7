/*
 * Wraps a QProgressBar as a CWnd child. The setters and getters reach the bar through bar(), and
 * without a widget the range and position setters do nothing while the getters return 0. Colours
 * are stored in the object and applied together as one style sheet.
 */
#include "platform/ui/OUIProgressCtrl.h"

#include <QProgressBar>

namespace {
QString ProgressCssColour(COLORREF colour)
{
    // A COLORREF keeps red in its lowest byte, the reverse of the CSS order: 0x00FF8040 becomes
    // #4080ff.
    return QStringLiteral("#%1%2%3")
        .arg(colour & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((colour >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((colour >> 16) & 0xFF, 2, 16, QLatin1Char('0'));
}
} // namespace

OUIProgressCtrl::OUIProgressCtrl() = default;

OUIProgressCtrl::~OUIProgressCtrl() = default;

BOOL OUIProgressCtrl::Create(CWnd* parent, DWORD options, const RECT& rect, UINT id)
{
    return CWnd::Create(nullptr, QString(), options | WS_CHILD, rect, parent, id);
}

QWidget* OUIProgressCtrl::CreateWidget(QWidget* parent)
{
    auto* progress = new QProgressBar(parent);
    progress->setTextVisible(false);
    return progress;
}

// The unchecked cast relies on the widget being the one made by CreateWidget.
QProgressBar* OUIProgressCtrl::bar() const { return static_cast<QProgressBar*>(GetWidget()); }

void OUIProgressCtrl::SetRange(int minimum, int maximum)
{
    // QProgressBar treats a range of 0 to 0 as a busy indicator, which the fallback avoids.
    if (QProgressBar* progress = bar())
        maximum > minimum ? progress->setRange(minimum, maximum) : progress->setRange(0, 1);
}

void OUIProgressCtrl::SetPos(int position)
{
    // QProgressBar ignores values outside its range, so they are clamped: 150 in a range of 0 to
    // 100 shows as full.
    if (QProgressBar* progress = bar())
        progress->setValue(qBound(progress->minimum(), position, progress->maximum()));
}

int OUIProgressCtrl::GetPos() const { return bar() ? bar()->value() : 0; }

int OUIProgressCtrl::GetRangeMin() const { return bar() ? bar()->minimum() : 0; }

int OUIProgressCtrl::GetRangeMax() const { return bar() ? bar()->maximum() : 0; }

void OUIProgressCtrl::SetTextColour(COLORREF colour)
{
    m_textColour = colour;
    m_coloured = true;
    applyStyle();
}

void OUIProgressCtrl::SetBarColours(COLORREF first, COLORREF second)
{
    m_barFirst = first;
    m_barSecond = second;
    m_coloured = true;
    applyStyle();
}

void OUIProgressCtrl::applyStyle()
{
    QProgressBar* progress = bar();
    // Until a colour has been set the bar keeps its native look; the stored defaults of 0 would
    // paint it black.
    if (!progress || !m_coloured)
        return;
    progress->setStyleSheet(
        QStringLiteral("QProgressBar { color: %1; } QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, "
                       "x2:1, y2:0, stop:0 %2, stop:1 %3); }")
            .arg(ProgressCssColour(m_textColour), ProgressCssColour(m_barFirst), ProgressCssColour(m_barSecond)));
}
