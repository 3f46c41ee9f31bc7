/*
 * Draws a rectangle divided into rows and columns by straight lines, gathered in one poly curve.
 * Handle 0 holds the rows and handle 1 the columns, each stored as the count minus one. The
 * tooltip and the unit methods therefore add one on the way out, and SetHandleFromUnit takes it
 * off again.
 */
#include "attributes/QuickShapeGrid.h"

#include "attributes/QuickShapeSupport.h"

using namespace QuickShape;

namespace {

constexpr int kGridNames[] = {342, 343};

} // namespace

CQuickShapeGrid::CQuickShapeGrid() : CQuickShapeInfo(true, false, 1657, {{kLeft, 25}, {kTop, 25}}) {}

QString CQuickShapeGrid::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeGrid"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeGrid::CreateNew() const { return std::make_unique<CQuickShapeGrid>(); }

// The border is open too, so that a grid is drawn as lines; then the column lines, then the row lines.
void CQuickShapeGrid::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const CPtr<O2DPolyCurve> poly = NewPolyCurve();
    auto border = std::make_unique<O2DCurve>(GetFitRect());
    border->SetIsClosed(false);
    Adopt(*poly, std::move(border));
    const int columns = Value(1) + 1;
    // The loop covers inner lines only, since the border supplies both outer edges; a stored 0
    // means one column and no line.
    for (int j = 1; j < columns; ++j) {
        // Each position is worked out from the left edge, so rounding does not add up: a width of
        // 1000 in three columns gives 333 and 667, where a repeated step of 333 would give 666.
        const int x = f.L + MulDiv(j, f.W, columns);
        Adopt(*poly, NewPolyline({{x, f.T}, {x, f.B}}));
    }
    const int rows = Value(0) + 1;
    for (int i = 1; i < rows; ++i) {
        const int y = f.T + MulDiv(i, f.H, rows);
        Adopt(*poly, NewPolyline({{f.L, y}, {f.R, y}}));
    }
    AddPolyCurve(out, poly);
}

void CQuickShapeGrid::GetHandleTooltip(QString& out, int handle) const
{
    if (handle < 0 || handle > 1)
        return;
    QString name;
    GetHandleName(name, handle);
    Tooltip(out, name, u" %d", {Value(handle) + 1});
}

int CQuickShapeGrid::GetHandleDefault(int handle) const
{
    return handle == 0 || handle == 1 ? 3 : MissingHandle();
}

void CQuickShapeGrid::GetHandleName(QString& out, int handle) const { NameFrom(out, kGridNames, handle); }

int CQuickShapeGrid::GetHandleUnit(int) const { return OCUnit::kWholeNumber; }

void CQuickShapeGrid::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    Limits(min, max, 1, Range(handle) + 1, OCUnit::kWholeNumber);
}

void CQuickShapeGrid::GetHandleUnitValue(int handle, OCUnit& out) const
{
    out = OCUnit(Value(handle) + 1, OCUnit::kWholeNumber);
}

void CQuickShapeGrid::SetHandleFromUnit(int handle, const OCUnit& value)
{
    // An entry of 4 stores 3. An entry of 0 becomes -1 and is clamped to 0, so one row or column
    // remains.
    StoreEntered(handle, Round(value.GetValue(OCUnit::kWholeNumber) - 1));
}
