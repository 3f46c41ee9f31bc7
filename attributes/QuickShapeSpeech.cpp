/*
 * Draws a speech bubble: an oval in the upper three quarters of the rectangle, with a tail whose
 * tip slides along the bottom edge. The single handle stores the tip's distance from the left in
 * thousandths of the width. BuildOutline, the tooltip and the unit value are all worked out from
 * that number.
 */
#include "attributes/QuickShapeSpeech.h"

#include "attributes/QuickShapeSupport.h"

#include <algorithm>

using namespace QuickShape;

namespace {

constexpr int kSpeechNames[] = {364};

} // namespace

CQuickShapeSpeech::CQuickShapeSpeech() : CQuickShapeInfo(true, true, 1666, {{kBottom, 1000}}) {}

QString CQuickShapeSpeech::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeSpeech"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeSpeech::CreateNew() const { return std::make_unique<CQuickShapeSpeech>(); }

// The oval leaves out the wedge from 280 to 320 degrees; the tail runs from its ends to the bottom edge.
void CQuickShapeSpeech::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    // The oval's vertical radius: a height of 800 gives 300, so the oval ends at 600 and leaves
    // 200 for the tail.
    const int k = MulDiv(3, f.H, 8);
    auto curve = std::make_unique<O2DCurve>();
    curve->AppendEllipse(f.rx, k, 28000, -32000, f.cx, f.T + k, false);
    curve->AddLine({f.L + MulDiv(f.W, Value(0), Range(0)), f.B});
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}

void CQuickShapeSpeech::GetHandleTooltip(QString& out, int handle) const
{
    QString name;
    GetHandleName(name, handle);
    Tooltip(out, name, u" %1.3h", {MulDiv(GetTrueWidth(), Value(0), Range(0))});
}

int CQuickShapeSpeech::GetHandleDefault(int handle) const { return handle == 0 ? 450 : MissingHandle(); }

// NameFrom leaves out untouched for a negative index; the clamp gives such a handle the name as
// well.
void CQuickShapeSpeech::GetHandleName(QString& out, int handle) const { NameFrom(out, kSpeechNames, std::max(handle, 0)); }

int CQuickShapeSpeech::GetHandleUnit(int) const { return OCUnit::kPercent; }

void CQuickShapeSpeech::GetHandleRange(int, OCUnit& min, OCUnit& max) const { PercentLimits(min, max); }

void CQuickShapeSpeech::GetHandleUnitValue(int, OCUnit& out) const { out = PercentOf(Value(0), Range(0)); }

// The one handle, whatever index is given.
void CQuickShapeSpeech::SetHandleFromUnit(int, const OCUnit& value)
{
    StoreEntered(0, Round(value.GetValue(OCUnit::kPercent) * 10));
}
