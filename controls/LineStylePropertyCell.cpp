#include "controls/LineStylePropertyCell.h"

#include "platform/gdi/LineStyle.h"
#include "platform/ui/LineStylePreviewer.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {
constexpr QSize kLineSampleSize(120, 14);
}

CLineStylePropertyCell::CLineStylePropertyCell(int id, const QString& label, const OrvexGDI::CLineStyle& style)
    : CPropertyCell(id, label), m_style(style.Clone())
{
}

CLineStylePropertyCell::~CLineStylePropertyCell() = default;

void CLineStylePropertyCell::SetLineStyle(const OrvexGDI::CLineStyle& style)
{
    m_style = style.Clone();
    showStyle();
}

void CLineStylePropertyCell::showStyle()
{
    if (!m_sample)
        return;
    QPixmap pixmap(kLineSampleSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    OrvexUiGdi::CLineStylePreviewer(*m_style, 0).Draw(painter, QRect(QPoint(0, 0), kLineSampleSize), Qt::black);
    painter.end();
    m_sample->setIcon(QIcon(pixmap));
    m_sample->setIconSize(kLineSampleSize);
}

void CLineStylePropertyCell::Press()
{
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
