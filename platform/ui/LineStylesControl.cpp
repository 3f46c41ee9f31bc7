#include "platform/ui/LineStylesControl.h"

#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleSolid.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace OrvexUiGdi {

namespace {

// Entries are drawn and compared at this width; the chosen attributes never carry it to an object.
constexpr double kLineStylesEntryWidth = 200.0;
// Dash patterns in hundredths of the line width: dash, gap, dash, ...
const std::vector<double> kLineStylesDashPatterns[] = {
    {100, 100}, {100, 100, 200, 100}, {200, 200, 400, 200}, {100, 100, 100, 100, 400, 100}, {200, 200}};
constexpr int kLineStylesEndKinds[] = {LineEnd::None,     LineEnd::Arrow, LineEnd::NarrowArrow, LineEnd::BarbedArrow,
                                       LineEnd::Tail,     LineEnd::Dot,   LineEnd::Box,         LineEnd::Diamond,
                                       LineEnd::Bar};

// The pen width of a picture of size: thin enough for a double line to show both strokes.
double lineStylesPenWidth(const QSize& size)
{
    return std::max(1.0, std::floor(size.height() / 8.0));
}

// The end's outline at the point tip, the line arriving from direction (+1 from the left, -1 from the right).
void lineStylesDrawEnd(QPainter& painter, int type, QPointF tip, double direction, double scale)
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

CLineStylesControl::CLineStylesControl() = default;
CLineStylesControl::~CLineStylesControl() = default;

void CLineStylesControl::AddStyles()
{
    AddStyle(CLineStyleSolid(kLineStylesEntryWidth));
    for (const std::vector<double>& pattern : kLineStylesDashPatterns) {
        CLineStyleDashed dashed(kLineStylesEntryWidth);
        dashed.SetSegmentSpacing(pattern);
        AddStyle(dashed);
    }
    for (int lines = 1; lines <= OrvexGDI::CLineStyle::kMaxDoubleLine; ++lines) {
        CLineStyleSolid multiple(kLineStylesEntryWidth);
        multiple.SetDoubleLine(lines);
        AddStyle(multiple);
    }
}

void CLineStylesControl::AddLineEnds()
{
    const bool start = m_mask & kMaskStarts;
    for (const int kind : kLineStylesEndKinds) {
        CLineStyleSolid line(kLineStylesEntryWidth);
        if (start)
            line.SetStartLineEnd(kind);
        else
            line.SetFinishLineEnd(kind);
        AddStyle(line);
    }
}

void CLineStylesControl::AddStyle(const OrvexGDI::CLineStyle& style)
{
    m_styles.push_back(style.Clone());
    OnContentChanged();
}

void CLineStylesControl::ResetContent()
{
    m_styles.clear();
    m_curSel = -1;
    OnContentChanged();
}

const OrvexGDI::CLineStyle* CLineStylesControl::GetStyle(int index) const
{
    return index >= 0 && index < GetCount() ? m_styles[size_t(index)].get() : nullptr;
}

void CLineStylesControl::SetCurSel(int index)
{
    const int chosen = index >= 0 && index < GetCount() ? index : -1;
    if (chosen == m_curSel)
        return;
    m_curSel = chosen;
    OnContentChanged();
}

int CLineStylesControl::SetCurStyle(const OrvexGDI::CLineStyle* style)
{
    int found = -1;
    for (int i = 0; style && !style->IsNone() && i < GetCount(); ++i) {
        if (matches(*m_styles[size_t(i)], *style)) {
            found = i;
            break;
        }
    }
    SetCurSel(found);
    return found;
}

bool CLineStylesControl::matches(const OrvexGDI::CLineStyle& entry, const OrvexGDI::CLineStyle& style) const
{
    if (m_mask & kMaskStarts)
        return entry.GetStartLineEnd() == style.GetStartLineEnd();
    if (m_mask & kMaskEnds)
        return entry.GetFinishLineEnd() == style.GetFinishLineEnd();
    return entry.IsStyleEqual(style);
}

QPixmap CLineStylesControl::DrawEntry(int index, const QSize& size, const QColor& colour) const
{
    const OrvexGDI::CLineStyle* style = GetStyle(index);
    if (!style || size.isEmpty())
        return QPixmap();
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = lineStylesPenWidth(size);
    QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap);
    const double middle = size.height() / 2.0;
    const double left = 2.0;
    const double right = size.width() - 2.0;
    if (const std::vector<double> dashes = style->GetDashArray(kLineStylesEntryWidth); !dashes.empty()) {
        QList<qreal> pattern;
        for (const double length : dashes)
            pattern << std::max(0.01, length / kLineStylesEntryWidth);
        if (pattern.size() % 2 != 0)
            pattern << pattern.back();
        pen.setDashPattern(pattern);
    }
    painter.setPen(pen);
    const int lines = style->GetDoubleLine() == 0 ? 1 : (style->GetDoubleLine() >= 3 ? 3 : 2);
    const double spacing = width * 2.0;
    for (int i = 0; i < lines; ++i) {
        const double y = middle + (i - (lines - 1) / 2.0) * spacing;
        painter.drawLine(QPointF(left, y), QPointF(right, y));
    }
    const double endScale = width * 1.5;
    lineStylesDrawEnd(painter, style->GetStartLineEnd(), QPointF(left, middle), -1.0, endScale);
    lineStylesDrawEnd(painter, style->GetFinishLineEnd(), QPointF(right, middle), 1.0, endScale);
    return picture;
}

} // namespace OrvexUiGdi
