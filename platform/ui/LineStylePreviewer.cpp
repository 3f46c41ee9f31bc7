#include "platform/ui/LineStylePreviewer.h"

#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace OrvexUiGdi {

namespace {

// Dashes are measured against a line of this width and scaled to the pen drawn.
constexpr double kPreviewerDashWidth = 200.0;

// The pen width of a sample of height: thin enough for a double line to show both strokes.
double previewerPenWidth(int height)
{
    return std::max(1.0, std::floor(height / 8.0));
}

// The end's outline at the point tip, the line arriving from direction (+1 from the left, -1 from the right).
void previewerDrawEnd(QPainter& painter, int type, QPointF tip, double direction, double scale)
{
    const LineEnd::Shape& shape = LineEnd::GetShape(type);
    if (shape.outline.empty())
        return;
    QPainterPath path;
    for (size_t i = 0; i < shape.outline.size(); ++i) {
        const QPointF point(tip.x() + direction * shape.outline[i].x * scale, tip.y() + shape.outline[i].y * scale);
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    painter.fillPath(path, painter.pen().color());
}

} // namespace

void CLineStylePreviewer::Draw(QPainter& painter, const QRect& rect, const QColor& colour) const
{
    if (rect.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = previewerPenWidth(rect.height());
    QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap);
    if (const std::vector<double> dashes = m_style.GetDashArray(kPreviewerDashWidth); !dashes.empty()) {
        QList<qreal> pattern;
        for (const double length : dashes)
            pattern << std::max(0.01, length / kPreviewerDashWidth);
        if (pattern.size() % 2 != 0)
            pattern << pattern.back();
        pen.setDashPattern(pattern);
    }
    painter.setPen(pen);
    const double middle = rect.top() + rect.height() / 2.0;
    const double left = rect.left() + 2.0;
    const double right = rect.left() + rect.width() - 2.0;
    const int doubled = m_style.GetDoubleLine();
    const int lines = doubled == 0 ? 1 : (doubled >= 3 ? 3 : 2);
    const double spacing = width * 2.0;
    for (int i = 0; i < lines; ++i) {
        const double y = middle + (i - (lines - 1) / 2.0) * spacing;
        painter.drawLine(QPointF(left, y), QPointF(right, y));
    }
    const double endScale = width * 1.5;
    const bool startsOnly = (m_mask & (kMaskStarts | kMaskEnds)) == kMaskStarts;
    const bool endsOnly = (m_mask & (kMaskStarts | kMaskEnds)) == kMaskEnds;
    if (!endsOnly)
        previewerDrawEnd(painter, m_style.GetStartLineEnd(), QPointF(left, middle), -1.0, endScale);
    if (!startsOnly)
        previewerDrawEnd(painter, m_style.GetFinishLineEnd(), QPointF(right, middle), 1.0, endScale);
    painter.restore();
}

} // namespace OrvexUiGdi
