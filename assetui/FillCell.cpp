/*
 * Paints one fill as a framed swatch, alone or at the left of a list row with its name. Draw picks
 * the layout from the list mode, and the row layout calls DrawCell for its swatch, so both show
 * the same picture. The name is worked out by the first GetName that finds one and kept in m_name,
 * which the tool tip reads too.
 */
#include "assetui/FillCell.h"

#include "platform/gdi/Fill.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/RefColour.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/FillCellButton.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace {

constexpr int kFillCellMarkInset = 3;
constexpr int kFillCellCorner = 7;

// Null for a fill of another kind and for a null fill; callers take that as "not solid".
const OrvexGDI::CFillSolid* FillCellSolid(const OrvexGDI::CFill* fill)
{
    return dynamic_cast<const OrvexGDI::CFillSolid*>(fill);
}

} // namespace

FillCell::FillCell(const OrvexGDI::CFill& source) : m_fill(source.Clone()) {}

// Defined here because the header only declares CFill, and unique_ptr needs the complete type to
// delete it.
FillCell::~FillCell() = default;

const QString& FillCell::GetName()
{
    const OrvexGDI::CFillSolid* solid = FillCellSolid(m_fill.get());
    if (!m_name.isEmpty() || !solid)
        return m_name;
    const OrvexGDI::CColour& colour = solid->GetColour();
    m_name = colour.GetName();
    // A colour "Sky" that stands for "Blue" gives "Sky (Blue)"; without a target the name stays
    // plain.
    if (const auto* reference = dynamic_cast<const OrvexGDI::CRefColour*>(&colour)) {
        if (const OrvexGDI::CColour* target = reference->GetReferenceColour())
            m_name += QStringLiteral(" (%1)").arg(target->GetName());
    }
    return m_name;
}

void FillCell::Draw(QPainter& painter, const QRect& rect, int state)
{
    if (m_listMode)
        DrawList(painter, rect, state);
    else
        DrawCell(painter, rect);
}

void FillCell::DrawCell(QPainter& painter, const QRect& rect) const
{
    if (!OC_VERIFY(m_fill) || rect.isEmpty())
        return;
    const OrvexGDI::CFillSolid* solid = FillCellSolid(m_fill.get());
    // A one pixel pen draws the right and bottom lines one pixel past the rectangle's size, so a
    // 20 pixel swatch needs a 19 pixel frame to stay inside.
    const QRect frame = rect.adjusted(0, 0, -1, -1);
    painter.save();
    if (!solid) {
        // Any other fill: scaled into the swatch on a black frame.
        painter.fillRect(rect, Qt::black);
        OrvexUiGdi::DrawFillInRect(painter, *m_fill, rect.adjusted(1, 1, -1, -1));
        painter.restore();
        return;
    }
    const OrvexGDI::CColour& colour = solid->GetColour();
    painter.setPen(QPen(Qt::black, 1));
    if (colour.IsRegistration()) {
        painter.setBrush(Qt::white);
        painter.drawRect(frame);
        // The ring keeps 3 pixels free on each side: 20 pixels give an ellipse of 20 - 3 - 4 = 13,
        // whose outline covers 14. Smaller swatches get the cross alone.
        if (rect.width() > 6 && rect.height() > 6)
            painter.drawEllipse(rect.adjusted(kFillCellMarkInset, kFillCellMarkInset, -kFillCellMarkInset - 1,
                                              -kFillCellMarkInset - 1));
        const QPoint centre = rect.center();
        painter.drawLine(centre.x(), rect.top(), centre.x(), rect.bottom());
        painter.drawLine(rect.left(), centre.y(), rect.right(), centre.y());
        painter.fillRect(QRect(centre.x() - 1, centre.y() - 1, 3, 3), Qt::black);
        painter.restore();
        return;
    }
    const COLORREF rgb = colour.GetRGB();
    painter.setBrush(QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)));
    painter.drawRect(frame);
    if (dynamic_cast<const OrvexGDI::CRefColour*>(&colour)) {
        // With rect.right() at 19 the triangle starts at 13 on the bottom edge, and reaches as far
        // up the right edge.
        const QPoint corner[] = {{rect.right() - kFillCellCorner + 1, rect.bottom()},
                                 {rect.right(), rect.bottom() - kFillCellCorner + 1},
                                 {rect.right(), rect.bottom()}};
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPolygon(corner, 3);
    }
    painter.restore();
}

void FillCell::DrawList(QPainter& painter, const QRect& rect, int state)
{
    if (!OC_VERIFY(m_fill) || rect.isEmpty())
        return;
    const QPalette palette = QApplication::palette();
    // Selected wins over hot when both bits are set. A selected row is filled with a lighter
    // highlight, a hot one gets just a two pixel border.
    if (state & kStateSelected) {
        painter.fillRect(rect, palette.color(QPalette::Highlight));
        painter.fillRect(rect.adjusted(1, 1, -1, -1), palette.color(QPalette::Highlight).lighter(130));
    } else if (state & kStateHot) {
        painter.fillRect(rect, palette.color(QPalette::Highlight));
        painter.fillRect(rect.adjusted(2, 2, -2, -2), palette.color(QPalette::Base));
    }
    // A square as high as the row, less the inset: a 20 pixel row gives 14 x 14. At 6 pixels or
    // less it is empty, so DrawCell paints nothing and the name still appears.
    const QRect swatch = QRect(rect.left(), rect.top(), rect.height(), rect.height())
                             .adjusted(kFillCellMarkInset, kFillCellMarkInset, -kFillCellMarkInset, -kFillCellMarkInset);
    DrawCell(painter, swatch);
    painter.save();
    painter.setPen(palette.color(QPalette::Text));
    const QRect text(swatch.right() + 3, rect.top(), std::max(0, rect.right() - swatch.right() - 2), rect.height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, GetName());
    painter.restore();
}
