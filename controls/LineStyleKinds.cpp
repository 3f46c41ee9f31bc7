/*
 * Maps line styles to the seven kinds a person can choose and supplies their names, swatches and
 * width presets. The enum value is the common index: GetLineStyleKind returns it and the name
 * table is read with it, so the enum and kLineKindNames must change together.
 */
#include "controls/LineStyleKinds.h"

#include "platform/common/OCResString.h"
#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LineStyleStroke.h"
#include "platform/ui/LineStylePreviewer.h"
#include "platform/ui/OUIUnitCombo.h"

#include <QPainter>
#include <QWidget>

#include <limits>

namespace {

constexpr unsigned kLineKindNames[kLineKindCount] = {2727, 2728, 2729, 2730, 2731, 2732, 2733};
constexpr double kPixelWidths[] = {0, 0.1, 0.5, 1, 2, 3, 4, 5, 7, 10, 15, 20, 25, 32, 48, 64, 96};
constexpr double kPointWidths[] = {0, 0.1, 0.5, 1, 1.5, 2, 2.5, 5, 7.5, 10, 15, 20, 25, 32, 48, 64};
// Internal units of one pixel and one point.
constexpr double kInternalPerPixel = 750.0;
// At these scales 96 pixels and 72 points are the same length, 72000 units.
constexpr double kInternalPerPoint = 1000.0;

} // namespace

int GetLineStyleKind(const OrvexGDI::CLineStyle& style)
{
    if (style.IsNone())
        return kLineKindNone;
    if (dynamic_cast<const OrvexGDI::CLineStyleSolid*>(&style))
        return style.GetDoubleLine() != 0 ? kLineKindDouble : kLineKindSolid;
    // A dashed style with a double line fits none of the seven kinds and reports kLineKindNone, so
    // that result alone does not prove that the line is invisible.
    if (dynamic_cast<const OrvexGDI::CLineStyleDashed*>(&style))
        return style.GetDoubleLine() == 0 ? kLineKindDash : kLineKindNone;
    if (dynamic_cast<const OrvexGDI::CLineStyleCalligraphic*>(&style))
        return kLineKindCalligraphy;
    // A brush laid on both sides of the path is a stroke; on one side only, an edge.
    if (dynamic_cast<const OrvexGDI::CLineStyleStroke*>(&style))
        return style.IsEdge() ? kLineKindEdge : kLineKindBrush;
    return kLineKindNone;
}

QString GetLineStyleKindName(int kind)
{
    if (kind < 0 || kind >= kLineKindCount)
        return QString();
    // Takes what follows the last line break: "A\nSolid Line" gives "Solid Line", and a string
    // without a break comes back whole.
    return LoadResString(kLineKindNames[kind]).section(QLatin1Char('\n'), -1);
}

void FillLineStyleKindNames(QStringList& names)
{
    for (int kind = 0; kind < kLineKindCount; ++kind)
        names << GetLineStyleKindName(kind);
}

void DrawLineStyleSwatch(QWidget* window, QPainter& painter, const OrvexGDI::CLineStyle* style, const QRect& rect,
                         bool hot)
{
    if (!style || rect.isEmpty())
        return;
    const QPalette palette = window ? window->palette() : QPalette();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette.color(QPalette::Mid));
    painter.setBrush(hot ? palette.color(QPalette::Light) : palette.color(QPalette::Base));
    // Half a pixel inwards puts the one-pixel outline on pixel centres, so antialiasing does not
    // smear it over two rows.
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    OrvexUiGdi::CLineStylePreviewer(*style, 0).Draw(painter, rect.adjusted(1, 1, -1, -1),
                                                     palette.color(QPalette::Text));
    painter.restore();
}

void SetupLineWidthCombo(OUIUnitCombo& combo, OCUnit::UnitId unit)
{
    if (combo.count() > 0 && combo.GetOutputUnit() == unit)
        return;
    // A filled combo is emptied and given the new unit; only an empty one goes through Initialise,
    // which also sets the range from 0 to the largest int.
    if (combo.count() > 0) {
        combo.ResetContent();
        combo.SetOutputUnit(unit);
    } else {
        combo.Initialise(OCUnit(0, OCUnit::kInternal), OCUnit(std::numeric_limits<int>::max(), OCUnit::kInternal),
                         OCUnit(100, OCUnit::kInternal), unit);
    }
    if (unit.type == OCUnit::kPoints)
        combo.SetPrecision(1, 2);
    else
        combo.SetPrecision(-1, -1);
    if (unit.type == OCUnit::kPixels) {
        for (double width : kPixelWidths)
            combo.AddValue(OCUnit(double(int(width * kInternalPerPixel)), OCUnit::kInternal));
    } else {
        // Units other than pixels share the point widths. A width of 7.5 becomes 7500 internal
        // units, and the cast to int drops any fraction.
        for (double width : kPointWidths)
            combo.AddValue(OCUnit(double(int(width * kInternalPerPoint)), OCUnit::kInternal));
    }
}
