/*
 * Keeps two copies of a line style for a property row: the style itself, which GetLineStyle
 * returns, and a sample with its width and ends replaced, which is drawn on the button.
 * SetLineStyle renews both and showStyle redraws the icon. A click goes through Press to the
 * owner's handler.
 */
#include "controls/LineStylePropertyCell.h"

#include "platform/gdi/LineStyle.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/ui/LineStylePreviewer.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

constexpr QSize kLineSampleSize(120, 14);
// Sample widths in document units: a thin line would vanish and a wide one fill the row.
constexpr double kLineEdgeSampleWidth = 300.0;
constexpr double kLineStrokeSampleWidth = 2000.0;
constexpr double kLineSampleWidth = 200.0;

std::unique_ptr<OrvexGDI::CLineStyle> lineSampleOf(const OrvexGDI::CLineStyle& style)
{
    std::unique_ptr<OrvexGDI::CLineStyle> sample = style.Clone();
    // The edge test must come before the cast: a stroke style can also be an edge, and would
    // otherwise get the width of 2000 instead of 300.
    if (sample->IsEdge())
        sample->SetWidth(kLineEdgeSampleWidth);
    else if (dynamic_cast<const OrvexGDI::CLineStyleStroke*>(sample.get()))
        sample->SetWidth(kLineStrokeSampleWidth);
    else
        sample->SetWidth(kLineSampleWidth);
    sample->SetStartLineEnd(0);
    sample->SetFinishLineEnd(0);
    return sample;
}

} // namespace

CLineStylePropertyCell::CLineStylePropertyCell(int id, const QString& label, const OrvexGDI::CLineStyle& style)
    : CPropertyCell(id, label), m_style(style.Clone()), m_preview(lineSampleOf(style))
{
}

CLineStylePropertyCell::~CLineStylePropertyCell() = default;

void CLineStylePropertyCell::SetLineStyle(const OrvexGDI::CLineStyle& style)
{
    m_style = style.Clone();
    m_preview = lineSampleOf(style);
    showStyle();
}

void CLineStylePropertyCell::showStyle()
{
    // Before the editor is made, or once it is gone, there is nothing to update; createEditor
    // calls this again for a new button.
    if (!m_sample)
        return;
    QPixmap pixmap(kLineSampleSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    OrvexUiGdi::CLineStylePreviewer(*m_preview, 0).Draw(painter, QRect(QPoint(0, 0), kLineSampleSize), Qt::black);
    painter.end();
    m_sample->setIcon(QIcon(pixmap));
    m_sample->setIconSize(kLineSampleSize);
}

void CLineStylePropertyCell::Press()
{
    // A disabled row or one without a handler ignores the press, also when code calls this
    // directly.
    if (m_pressed && IsEnabled())
        m_pressed();
}

QWidget* CLineStylePropertyCell::createEditor()
{
    auto* sample = new QToolButton;
    sample->setAutoRaise(true);
    sample->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_sample = sample;
    QObject::connect(sample, &QToolButton::clicked, sample, [this] { Press(); });
    showStyle();
    return sample;
}
