/*
 * Draws a row of upright bars by repeating a small pattern across the fit rectangle. Handle 0
 * stores the number of repetitions minus one and handle 1 picks the pattern. BuildOutline asks for
 * the bars of the first repetition only, then adds shifted copies as full-height rectangles to a
 * single poly curve. The two handles are shown differently, which is why the unit methods branch
 * on the index.
 */
#include "attributes/QuickShapeGrill.h"

#include "attributes/QuickShapeSupport.h"

#include <vector>

using namespace QuickShape;

namespace {

constexpr int kGrillNames[] = {373, 374};

// Only the horizontal extent is kept, because the bars run the full height of the fit rectangle.
struct Bar {
    int x1;
    int x2;
};

// The bars of one repetition of width p starting at L, by grill type; an unknown type draws type 0's.
std::vector<Bar> pattern(int type, int L, int p)
{
    switch (type) {
    case 0: return {{L, L + MulDiv(p, 1, 4)}};
    case 1: return {{L, L + MulDiv(p, 1, 3)}};
    case 2: return {{L, L + MulDiv(p, 1, 2)}};
    case 3: return {{L, L + MulDiv(p, 2, 3)}};
    case 4: return {{L, L + MulDiv(p, 3, 4)}};
    // The gaps equal the narrow bar: with p 60 the bars cover 0 to 30 and 40 to 50, leaving 10
    // before the next repetition.
    case 5: {
        const int c = L + MulDiv(2, p, 3);
        return {{L, L + p / 2}, {c, c + p / 6}};
    }
    // With p 90 the bars cover 0 to 30 and 50 to 70, with gaps of 20.
    case 6: {
        const int c = L + MulDiv(5, p, 9);
        return {{L, L + p / 3}, {c, c + MulDiv(2, p, 9)}};
    }
    // With p 100 the bars cover 0 to 50, 60 to 70 and 80 to 90.
    case 7: {
        const int c = L + MulDiv(6, p, 10);
        const int d = p / 10;
        return {{L, L + p / 2}, {c, c + d}, {c + 2 * d, c + 3 * d}};
    }
    // With p 150 the bars cover 0 to 50, 70 to 90 and 110 to 130.
    case 8: {
        const int c = L + MulDiv(7, p, 15);
        const int e = MulDiv(2, p, 15);
        return {{L, L + p / 3}, {c, c + e}, {c + 2 * e, c + 3 * e}};
    }
    // The empty result is the signal on which BuildOutline reports the value and falls back to
    // type 0.
    default:
        return {};
    }
}

} // namespace

CQuickShapeGrill::CQuickShapeGrill() : CQuickShapeInfo(true, true, 1670, {{kTop, 20}, {kBottom, 8}}) {}

QString CQuickShapeGrill::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeGrill"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeGrill::CreateNew() const { return std::make_unique<CQuickShapeGrill>(); }

// The pattern of one repetition, repeated n times from the left, each copy p further right; with W not a
// multiple of n the last one ends short of R.
void CQuickShapeGrill::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const int repetitions = Value(0) + 1;
    // SetHandleValue stores without clamping, so a negative value can arrive here; the return
    // keeps the division below from meeting zero.
    if (repetitions < 1)
        return;
    // Whole units keep the copies identical: a width of 1000 in 21 repetitions gives 47, and the
    // last one ends at 987.
    const int p = f.W / repetitions;
    std::vector<Bar> bars = pattern(Value(1), f.L, p);
    if (bars.empty()) {
        ReportUnknownValue();
        bars = pattern(0, f.L, p);
    }
    const CPtr<O2DPolyCurve> poly = NewPolyCurve();
    for (int i = 0; i < repetitions; ++i) {
        const int shift = i * p;
        for (const Bar& bar : bars)
            Adopt(*poly, NewRectCurve(bar.x1 + shift, f.T, bar.x2 + shift, f.B));
    }
    AddPolyCurve(out, poly);
}

// The tooltip counts grill types from 1 while the entry field counts them from 0.
void CQuickShapeGrill::GetHandleTooltip(QString& out, int handle) const
{
    if (handle != 0 && handle != 1)
        return;
    QString name;
    GetHandleName(name, handle);
    Tooltip(out, name, u" %d", {Value(handle) + 1});
}

int CQuickShapeGrill::GetHandleDefault(int handle) const
{
    switch (handle) {
    case 0: return 9;
    case 1: return 2;
    default: return MissingHandle();
    }
}

void CQuickShapeGrill::GetHandleName(QString& out, int handle) const { NameFrom(out, kGrillNames, handle == 0 ? 0 : 1); }

int CQuickShapeGrill::GetHandleUnit(int) const { return OCUnit::kWholeNumber; }

void CQuickShapeGrill::GetHandleRange(int handle, OCUnit& min, OCUnit& max) const
{
    if (handle == 0)
        Limits(min, max, 1, Range(0) + 1, OCUnit::kWholeNumber);
    else
        CQuickShapeInfo::GetHandleRange(handle, min, max);
}

void CQuickShapeGrill::GetHandleUnitValue(int handle, OCUnit& out) const
{
    if (handle == 0)
        out = OCUnit(Value(0) + 1, OCUnit::kWholeNumber);
    else
        out.SetValue(Value(1));
}

void CQuickShapeGrill::SetHandleFromUnit(int handle, const OCUnit& value)
{
    if (handle == 0)
        StoreEntered(0, Round(value.GetValue(OCUnit::kWholeNumber) - 1));
    else
        StoreEntered(handle, Round(value.GetValue()));
}
