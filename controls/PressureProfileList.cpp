/*
 * Paints stored pressure curves, either as a single combo item or as the rows of a list widget.
 * Fill gives each row only its index in the table. When a row is painted, the delegate turns that
 * index back into a profile through GetRowProfile and hands it to DrawItem, which lays down
 * background, filled area, curve, reference line and label in that order. LabelRect and PlotRect
 * split a row between them, so the plot's right edge depends on the label's width. The list keeps
 * a bare pointer to the table, which therefore has to stay alive for as long as rows are painted.
 */
#include "controls/PressureProfileList.h"

#include "platform/gdi/PressureProfile.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/ui/ProfileWnd.h"
#include "view/PressureProfileTable.h"

#include <QAbstractItemView>
#include <QColor>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kProfileRowData = Qt::UserRole;
constexpr int kProfileLabelMaxWidth = 175;
constexpr double kProfileLabelShare = 0.65;
const QColor kProfileCurvePlain(80, 80, 80);
const QColor kProfileCurveSelected(32, 32, 32);
const QColor kProfileAreaPlain(240, 240, 240);
const QColor kProfileAreaSelected(233, 246, 180);
const QColor kProfileDiagonal(255, 150, 0);

// The window colour tinted towards the highlight: 70 % window.
QColor selectedRowColour(const QPalette& palette)
{
    const QColor window = palette.color(QPalette::Base);
    const QColor highlight = palette.color(QPalette::Highlight);
    // Each channel is mixed by itself and rounded: a window value of 200 and a highlight value of
    // 100 give 200 * 0.7 + 100 * 0.3 = 170.
    const auto mix = [](int a, int b) { return int(std::lround(a * 0.7 + b * 0.3)); };
    return QColor(mix(window.red(), highlight.red()), mix(window.green(), highlight.green()),
                  mix(window.blue(), highlight.blue()));
}

// A selected row: the tint, and within it a gradient from the tint down to the background.
void paintRowBackground(QPainter& painter, const QRect& item, bool selected, const QColor& background,
                        const QPalette& palette)
{
    if (!selected) {
        painter.fillRect(item, background);
        return;
    }
    const QColor tint = selectedRowColour(palette);
    // The whole item gets the tint first and the gradient then covers all but the outermost pixel,
    // which leaves a one-pixel frame of plain tint around the row.
    painter.fillRect(item, tint);
    const QRect inner = item.adjusted(1, 1, -1, -1);
    QLinearGradient gradient(inner.topLeft(), inner.bottomLeft());
    gradient.setColorAt(0.0, tint);
    gradient.setColorAt(1.0, background);
    painter.fillRect(inner, gradient);
}

// Shortens text with an ellipsis until it fits rect word-wrapped.
QString fitLabel(const QFontMetrics& metrics, const QRect& rect, const QString& text)
{
    const int flags = Qt::AlignHCenter | Qt::TextWordWrap;
    // Only the height is compared: the text wraps at the width of rect, so text that is too long
    // shows up as extra lines.
    if (metrics.boundingRect(rect, flags, text).height() <= rect.height())
        return text;
    const QString ellipsis(QChar(0x2026));
    // Tries the longest prefix first, so the first one that fits keeps the most text. Trimming
    // stops a space from standing before the ellipsis.
    for (qsizetype keep = text.size() - 1; keep > 0; --keep) {
        const QString shorter = text.left(keep).trimmed() + ellipsis;
        if (metrics.boundingRect(rect, flags, shorter).height() <= rect.height())
            return shorter;
    }
    // Reached when not even one character with the ellipsis fits, so a very low rect still gets a
    // sign that text was left out.
    return ellipsis;
}

class CPressureProfileRowPainter : public QStyledItemDelegate {
public:
    // The list is also the Qt parent, so the delegate is deleted with the list that m_list points
    // to.
    explicit CPressureProfileRowPainter(CPressureProfileList* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_list->DrawItem(*painter, option.rect, m_list->GetRowProfile(index.row()),
                         option.state.testFlag(QStyle::State_Selected), option.palette.color(QPalette::Base));
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {m_list->viewport()->width(), m_list->GetItemHeight()};
    }

private:
    CPressureProfileList* m_list;
};

} // namespace

void DrawPressureTableItem(QPainter& painter, const QRect& item, const PressureProfileTable& table, int index,
                           bool selected, const QColor& background)
{
    const O2DDblCurve* curve = table.GetCurve(index);
    if (!curve || item.isEmpty())
        return;
    painter.save();
    // There is no widget here to ask for colours, so the default application palette supplies the
    // tint.
    paintRowBackground(painter, item, selected, background, QPalette());
    const QRect plot = item.adjusted(1, 1, -1, -1);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(selected ? kProfileCurveSelected : kProfileCurvePlain, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(OrvexUiGdi::CProfileWnd::CurvePath(*curve, QRectF(plot)));
    painter.restore();
}

// A height below 1 is raised to 1, so a row has at least one pixel.
CPressureProfileList::CPressureProfileList(int height, bool labels, bool diagonal, QWidget* parent)
    : QListWidget(parent), m_height(std::max(1, height)), m_labels(labels), m_diagonal(diagonal)
{
    setObjectName(QString::number(kListId));
    setItemDelegate(new CPressureProfileRowPainter(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // With the vertical bar permanently shown, the width left for the rows does not change with
    // the number of entries.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CPressureProfileList::Fill(const PressureProfileTable& table)
{
    m_table = &table;
    // Clearing and refilling would otherwise emit the list's selection and current-row signals for
    // each step. They stay blocked until Fill returns.
    const QSignalBlocker quiet(this);
    clear();
    for (int i = 0; i < table.GetCount(); ++i) {
        auto* row = new QListWidgetItem(QString(), this);
        row->setData(kProfileRowData, i);
        row->setSizeHint(QSize(0, m_height));
    }
}

const OrvexGDI::CPressureProfile* CPressureProfileList::GetRowProfile(int row) const
{
    // item() gives null for a row outside the list, so such a row, like a list that was never
    // filled, yields null.
    const QListWidgetItem* entry = item(row);
    return entry && m_table ? m_table->GetProfile(entry->data(kProfileRowData).toInt()) : nullptr;
}

QRect CPressureProfileList::LabelRect(const QRect& item) const
{
    if (!m_labels)
        return {};
    const QRect inner = item.adjusted(1, 2, -1, -2);
    // The label takes 65 % of the inner width but at most 175 pixels. A row 200 pixels wide has
    // 198 inside, so the label gets 129.
    const int width = std::min(kProfileLabelMaxWidth, int(std::lround(inner.width() * kProfileLabelShare)));
    return QRect(inner.right() - width + 1, inner.top(), width, inner.height());
}

QRect CPressureProfileList::PlotRect(const QRect& item) const
{
    const QRect inner = item.adjusted(1, 2, -1, -2);
    if (!m_labels)
        return inner;
    const QRect label = LabelRect(item);
    // For that 200-pixel row starting at x = 0 the label begins at 70 and the plot runs from 3 to
    // 65. A very narrow row can give a plot of no or negative width, which DrawItem tests for.
    return QRect(QPoint(inner.left() + 2, inner.top() + 2), QPoint(label.left() - 5, inner.bottom() - 2));
}

void CPressureProfileList::DrawItem(QPainter& painter, const QRect& item, const OrvexGDI::CPressureProfile* profile,
                                    bool selected, const QColor& background) const
{
    if (!profile || profile->GetProfile().GetPointCount() < 2 || item.isEmpty())
        return;
    painter.save();
    painter.setClipRect(item);
    paintRowBackground(painter, item, selected, background, palette());
    const QRectF plot(PlotRect(item));
    painter.setRenderHint(QPainter::Antialiasing);
    if (plot.width() > 0 && plot.height() > 0) {
        // The area under the curve: its ends joined straight down (or up) to the first node's height.
        const O2DDblCurve& curve = profile->GetProfile();
        QPainterPath area = OrvexUiGdi::CProfileWnd::CurvePath(curve, plot);
        const QPointF last = area.currentPosition();
        area.lineTo(last.x(), area.elementAt(0).y);
        area.closeSubpath();
        painter.fillPath(area, selected ? kProfileAreaSelected : kProfileAreaPlain);
        painter.setPen(QPen(selected ? kProfileCurveSelected : kProfileCurvePlain, 1.0));
        painter.setBrush(Qt::NoBrush);
        // The path is built anew because area now holds the closing edges too, and stroking it
        // would outline the base as well as the curve.
        painter.drawPath(OrvexUiGdi::CProfileWnd::CurvePath(curve, plot));
        if (m_diagonal) {
            painter.setPen(QPen(kProfileDiagonal, 0.5));
            // Bottom left is the curve's (0, 0) and top right its (1, 1), since pixel rows count
            // downwards.
            painter.drawLine(plot.bottomLeft(), plot.topRight());
        }
    }
    const QRect label = LabelRect(item);
    if (m_labels && !label.isEmpty() && !profile->GetLabel().isEmpty()) {
        const QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        const QFontMetrics metrics(font);
        const QString text = fitLabel(metrics, label, profile->GetLabel());
        const QRect measured = metrics.boundingRect(label, Qt::AlignHCenter | Qt::TextWordWrap, text);
        QRect centred = label;
        // Centres the wrapped text vertically: 16 pixels of text in a 40-pixel label start 12
        // pixels down. setTop leaves the bottom edge where it is, so the height has to be set
        // after it.
        centred.setTop(label.top() + (label.height() - measured.height()) / 2);
        centred.setHeight(measured.height());
        painter.setFont(font);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(centred, Qt::AlignHCenter | Qt::TextWordWrap, text);
    }
    painter.restore();
}
