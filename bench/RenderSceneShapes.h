#pragma once
// The 500-curve full-HD scene the drawing benches share: loops of four cubics, flat or with a two-key ramp, half of
// them half transparent, each outlined.
#include "bench/BenchSupport.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"

#include <array>
#include <random>
#include <vector>

namespace RenderSceneBench {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kShapes = 500;
constexpr double kLineWidth = 2.0;

// One shape, in pixels: a closed loop of four cubics around a box, painted flat or with a two-key ramp.
struct Shape {
    std::array<CPoint, 13> points;   // start, then three points per cubic
    COLORREF first, second, line;
    bool linear;
    bool halfTransparent;
    CRect box;
};

inline std::vector<Shape> MakeShapes()
{
    std::mt19937 random(20241214);
    std::uniform_int_distribution<int> size(40, 340), channel(0, 255);
    std::vector<Shape> shapes;
    for (int i = 0; i < kShapes; ++i) {
        const int w = size(random), h = size(random);
        const int x = std::uniform_int_distribution<int>(0, kWidth - w)(random);
        const int y = std::uniform_int_distribution<int>(0, kHeight - h)(random);
        Shape s;
        s.points = RoundedBoxCubics(x, y, w, h);
        s.first = RGB(channel(random), channel(random), channel(random));
        s.second = RGB(channel(random), channel(random), channel(random));
        s.line = RGB(channel(random), channel(random), channel(random));
        s.linear = i % 2 == 0;
        s.halfTransparent = (i / 2) % 2 == 0;   // independent of the fill kind
        s.box = CRect(x, y, x + w, y + h);
        shapes.push_back(s);
    }
    return shapes;
}

inline O2DPolyCurve Curve(const Shape& s)
{
    O2DCurve c;
    c.StartCurve(s.points[0]);
    for (int k = 1; k < 13; k += 3)
        c.AddCubicSimple(s.points[k], s.points[k + 1], s.points[k + 2], 0, 0);
    c.AddClose();
    O2DPolyCurve curves;
    curves.Add(c);
    return curves;
}

struct Drawable {
    O2DPolyCurve curve;
    CPtr<CGDIBrush> brush;
    CPtr<CGDIPen> pen;
    CRect box;   // the curve's box grown by the line
};

// The shapes with their brushes and pens, as a render target takes them (pixels as world units).
inline std::vector<Drawable> MakeDrawables()
{
    const CTransparencyFlat half(128);
    std::vector<Drawable> drawables;
    for (const Shape& s : MakeShapes()) {
        const CFill* transparency = s.halfTransparent ? &half : nullptr;
        CRect reach = s.box;
        reach.InflateRect(int(kLineWidth) + 1, int(kLineWidth) + 1);
        Drawable d{Curve(s), nullptr, nullptr, reach};
        if (s.linear) {
            CFillLinear ramp;
            ramp.Clear();
            ramp.Add(CRGBColour(s.first), 0);
            ramp.Add(CRGBColour(s.second), 10000);
            ramp.SetControls({double(s.box.left), double(s.box.top)}, {double(s.box.right), double(s.box.bottom)});
            d.brush = MakePtr<CGDIBrush>(&ramp, transparency);
        } else {
            const CFillSolid flat(s.first, QString());
            d.brush = MakePtr<CGDIBrush>(&flat, transparency);
        }
        const CFillSolid ink(s.line, QString());
        d.pen = MakePtr<CGDIPen>(&ink, transparency, kLineWidth);
        drawables.push_back(std::move(d));
    }
    return drawables;
}

} // namespace RenderSceneBench
