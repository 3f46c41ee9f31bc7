#include "attributes/QuickShapeWave.h"

#include "attributes/QuickShapeSupport.h"

using namespace QuickShape;

CQuickShapeWave::CQuickShapeWave() : CQuickShapeZigZag(1654, 20) {}

QString CQuickShapeWave::GetRuntimeClassName() const { return QStringLiteral("CQuickShapeWave"); }

std::unique_ptr<CQuickShapeInfo> CQuickShapeWave::CreateNew() const { return std::make_unique<CQuickShapeWave>(); }

// k half waves along the top, a straight right end, and k half waves back along the bottom. Each half wave is
// one cubic whose control points share the x half a wave back from its end (from its start on the bottom).
void CQuickShapeWave::BuildOutline(O2DPolyPolyCurve& out) const
{
    const QuickShapeMeasures f = Measure();
    const int k = Value(0) + 1;
    if (k < 1)
        return;
    const int c = f.W / k;
    const int h = c / 2;
    const int a = MulDiv(f.H, Value(1), Range(1));
    const int b = MulDiv(f.H, Value(2), Range(2));
    const auto top = [&](int i) { return i % 2 != 0 ? f.T : f.T + a; };
    const auto bottom = [&](int i) { return i % 2 == 0 ? f.B : f.T + b; };
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve({f.L, f.T + a});
    for (int i = 1; i <= k; ++i) {
        const int x1 = f.L + i * c;
        curve->AddCubic({x1 - h, top(i - 1)}, {x1 - h, top(i)}, {x1, top(i)}, 1, 1, true);
    }
    curve->AddLine({f.L + k * c, bottom(k)});
    for (int i = k - 1; i >= 0; --i) {
        const int x0 = f.L + (i + 1) * c;
        curve->AddCubic({x0 - h, bottom(i + 1)}, {x0 - h, bottom(i)}, {f.L + i * c, bottom(i)}, 1, 1, true);
    }
    curve->AddClose();
    AddPolyCurve(out, std::move(curve));
}
