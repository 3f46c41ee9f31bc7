#include "controls/LineStylePropertyCell.h"

#include "platform/gdi/LineStyle.h"
#include "platform/ui/LineStylePreviewer.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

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
    m_sample->setPixmap(pixmap);
}

QWidget* CLineStylePropertyCell::createEditor()
{
    auto* sample = new QLabel;
    m_sample = sample;
    showStyle();
    return sample;
}
