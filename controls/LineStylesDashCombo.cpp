/*
 * Fills a list with dash patterns built from multiples of the dash unit, draws an entry's picture
 * and finds the entry that holds no style. AddStyles appends that empty entry last, and
 * GetCustomIndex finds it by its missing style, not by its position.
 */
#include "controls/LineStylesDashCombo.h"

#include "controls/LineStyleDashPreviewer.h"
#include "platform/gdi/LineStyleDashed.h"

#include <QPainter>
#include <QPixmap>

namespace {
constexpr double kDashComboLineWidth = 200.0;
}

CLineStylesDashCombo::CLineStylesDashCombo(int mask, int width, QWidget* parent) : CLineStylesCombo(mask, width, parent)
{
}

void CLineStylesDashCombo::AddStyles()
{
    // With a unit of 3, the second pattern becomes 3, 3, 6, 3.
    const double a = GetDashUnit();
    const std::vector<std::vector<double>> patterns = {
        {a, a}, {a, a, 2 * a, a}, {2 * a, 2 * a, 4 * a, 2 * a}, {a, a, a, a, 4 * a, a}, {2 * a, 2 * a}};
    const bool firstOnly = GetStyleFlags() == kStyleFirstOnly;
    for (const std::vector<double>& pattern : patterns) {
        OrvexGDI::CLineStyleDashed dashed(kDashComboLineWidth);
        dashed.SetSegmentSpacing(pattern);
        AddStyle(dashed);
        // Returning here also skips AddEmpty, so the first-only list gets no custom entry.
        if (firstOnly)
            return;
    }
    AddEmpty();
}

QPixmap CLineStylesDashCombo::DrawItem(int index, const QSize& size, const QColor& colour) const
{
    // Checked before a painter is opened, since QPainter cannot draw on a null pixmap.
    if (index < 0 || index >= GetCount() || size.isEmpty())
        return QPixmap();
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font());
    CLineStyleDashPreviewer(GetStyle(index)).DrawForeground(painter, QRect(QPoint(0, 0), size), colour);
    return picture;
}

int CLineStylesDashCombo::GetCustomIndex() const
{
    for (int i = 0; i < GetCount(); ++i)
        if (!GetStyle(i))
            return i;
    return -1;
}
