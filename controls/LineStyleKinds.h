#pragma once
// The seven kinds of line a person chooses among (none, solid, dashed, double, calligraphic, brush stroke and
// edge effect), their names, the swatch that shows a style, and the preset widths of a line-width list.
#include "platform/common/OCUnit.h"

#include <QStringList>

class OUIUnitCombo;
class QPainter;
class QRect;
class QWidget;
namespace OrvexGDI {
class CLineStyle;
}

enum LineStyleKind { kLineKindNone, kLineKindSolid, kLineKindDash, kLineKindDouble, kLineKindCalligraphy,
                     kLineKindBrush, kLineKindEdge, kLineKindCount };

// The kind of style; 0 for none and for a style of no kind listed.
int GetLineStyleKind(const OrvexGDI::CLineStyle& style);
// "No Line", "Solid Line", ...; empty for a number of no kind.
QString GetLineStyleKindName(int kind);
// Appends the names of kinds 0 to 6, in order.
void FillLineStyleKindNames(QStringList& names);
// A rounded swatch (lighter while hot) with the style drawn inside; nothing without a style or room.
void DrawLineStyleSwatch(QWidget* window, QPainter& painter, const OrvexGDI::CLineStyle* style, const QRect& rect,
                         bool hot);
// Lists the preset widths for unit in combo (17 pixel widths for pixels, 16 point widths otherwise); a combo
// already listing them in that unit is left as it is.
void SetupLineWidthCombo(OUIUnitCombo& combo, OCUnit::UnitId unit);
