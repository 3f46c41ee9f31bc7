// Lines under a view transform are stroked in world units under the transform, as Cairo strokes them there:
// the very same pixels. Stroked in device space at a scaled width they would be faster, but Cairo rounds joins
// and bends by the width in the space it strokes in, and lines along curves would change by some levels.
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/gdi/detail/CairoPath.h"
#include "platform/gdi/detail/Paint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

using namespace OrvexGDI;

namespace {

constexpr int kStrokeInWorldUnitsSide = 64;

// World units to pixels: scaled by (sx, sy) with a shear, turned by degrees, the world's (400, 400) in the middle.
struct View {
    double sx, sy, degrees, shear;
};

O2DLtGeneral ToDevice(const View& v)
{
    const double a = v.degrees * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // Scale and shear first, then turn, then move the world's (400, 400) to the middle.
    const double m11 = c * v.sx, m12 = (c * v.shear - s) * v.sy;
    const double m21 = s * v.sx, m22 = (s * v.shear + c) * v.sy;
    return O2DLtGeneral(m11, m12, kStrokeInWorldUnitsSide / 2.0 - (m11 * 400 + m12 * 400), m21, m22,
                        kStrokeInWorldUnitsSide / 2.0 - (m21 * 400 + m22 * 400));
}

// A closed curve with sharp and round corners, and an open zigzag: joins, caps and dashes all show.
O2DPolyCurve Shapes(bool closed)
{
    O2DCurve curve;
    if (closed) {
        curve.StartCurve(CPoint(150, 200));
        curve.AddLine(CPoint(650, 250));
        curve.AddCubicSimple(CPoint(700, 450), CPoint(600, 650), CPoint(400, 620), 0, 0);
        curve.AddLine(CPoint(180, 520));
        curve.AddClose();
    } else {
        curve.StartCurve(CPoint(120, 600));
        curve.AddLine(CPoint(300, 220));
        curve.AddLine(CPoint(460, 560));
        curve.AddLine(CPoint(680, 180));
    }
    O2DPolyCurve curves;
    curves.Add(curve);
    return curves;
}

// The same curves stroked by Cairo in world units under the transform: how lines were always drawn.
detail::CairoSurface StrokedByCairo(const O2DPolyCurve& curves, const O2DLtGeneral& toDevice,
                                    const std::function<void(cairo_t*)>& settings)
{
    detail::CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kStrokeInWorldUnitsSide, kStrokeInWorldUnitsSide));
    detail::CairoContext context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    const cairo_matrix_t m = detail::ToCairoMatrix(toDevice);
    cairo_set_matrix(cr, &m);
    detail::AppendPolyCurve(cr, curves, false);
    cairo_set_source_rgb(cr, 0.0, 0.0, 0.0);
    settings(cr);
    cairo_stroke(cr);
    cairo_surface_flush(surface.get());
    return surface;
}

CPtr<BitmapRenderTarget> StrokedByTarget(const O2DPolyCurve& curves, const O2DLtGeneral& toDevice, const CGDIPen& pen)
{
    CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(kStrokeInWorldUnitsSide, kStrokeInWorldUnitsSide));
    if (!target)
        return nullptr;
    target->SetViewTransform(toDevice);
    target->DrawPolyCurve(curves, nullptr, &pen);
    return target;
}

// The largest difference of any channel between the two pictures (premultiplied, as drawn).
int WorstDifference(const BitmapRenderTarget& target, cairo_surface_t* surface)
{
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    int worst = 0;
    for (int y = 0; y < kStrokeInWorldUnitsSide; ++y) {
        for (int x = 0; x < kStrokeInWorldUnitsSide; ++x) {
            std::uint32_t expected;
            std::memcpy(&expected, data + static_cast<size_t>(y) * stride + 4 * static_cast<size_t>(x), 4);
            const std::uint32_t drawn = target.GetDevicePixel(x, y);
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((drawn >> shift) & 0xFF) - int((expected >> shift) & 0xFF)));
        }
    }
    return worst;
}

// How much ink the picture holds: the sum of its alpha, to tell a line from none.
long Ink(const BitmapRenderTarget& target)
{
    long sum = 0;
    for (int y = 0; y < kStrokeInWorldUnitsSide; ++y)
        for (int x = 0; x < kStrokeInWorldUnitsSide; ++x)
            sum += target.GetDevicePixel(x, y) >> 24;
    return sum;
}

const View kViews[] = {
    {0.08, 0.08, 0.0, 0.0},     // zoomed out
    {0.08, 0.08, 30.0, 0.0},    // and turned
    {-0.08, 0.08, 0.0, 0.0},    // mirrored
    {0.08, 0.04, 0.0, 0.0},     // stretched: the pen is no longer round
    {0.08, 0.08, 0.0, 0.5},     // sheared
};

} // namespace

TEST(StrokeInWorldUnitsTest, ALineStyleDrawsAsCairoStrokesItInWorldUnits)
{
    struct Style {
        const char* name;
        std::function<std::unique_ptr<CLineStyle>()> make;
        bool closed;
        double width;                 // world units, for the reference
        std::vector<double> dashes;   // world units, for the reference
        cairo_line_join_t join;
    };
    const Style kStyles[] = {
        {"solid", [] { return std::make_unique<CLineStyleSolid>(40.0); }, true, 40.0, {}, CAIRO_LINE_JOIN_ROUND},
        // Under half a pixel wide, where stroking in device space would round the corners differently.
        {"thin", [] { return std::make_unique<CLineStyleSolid>(6.0); }, true, 6.0, {}, CAIRO_LINE_JOIN_ROUND},
        {"mitred zigzag",
         [] {
             auto style = std::make_unique<CLineStyleSolid>(40.0);
             style->SetJoin(CLineStyle::JoinMitre);
             return style;
         },
         false, 40.0, {}, CAIRO_LINE_JOIN_MITER},
        {"dashed", [] { return std::make_unique<CLineStyleDashed>(40.0); }, true, 40.0, {48.0, 48.0},
         CAIRO_LINE_JOIN_ROUND},
    };
    const CFillSolid black(RGB(0, 0, 0), QString());
    for (const Style& style : kStyles) {
        for (const View& view : kViews) {
            SCOPED_TRACE(testing::Message() << style.name << " view " << view.sx << "," << view.sy << " turned "
                                            << view.degrees << " shear " << view.shear);
            const std::unique_ptr<CLineStyle> line = style.make();
            const CGDIPen pen(&black, nullptr, line.get());
            const O2DPolyCurve curves = Shapes(style.closed);
            const O2DLtGeneral toDevice = ToDevice(view);
            const CPtr<BitmapRenderTarget> target = StrokedByTarget(curves, toDevice, pen);
            ASSERT_TRUE(target);
            const detail::CairoSurface expected = StrokedByCairo(curves, toDevice, [&](cairo_t* cr) {
                cairo_set_line_width(cr, style.width);
                cairo_set_line_join(cr, style.join);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
                cairo_set_miter_limit(cr, 4.0);
                cairo_set_dash(cr, style.dashes.data(), int(style.dashes.size()), 0.0);
            });
            EXPECT_GT(Ink(*target), 255L * 10);
            EXPECT_EQ(WorstDifference(*target, expected.get()), 0);
        }
    }
}

TEST(StrokeInWorldUnitsTest, APenWithoutStyleDrawsAsCairoStrokesItInWorldUnits)
{
    for (const double width : {30.0, 6.0}) {
        for (const View& view : kViews) {
            SCOPED_TRACE(testing::Message() << "width " << width << " view " << view.sx << "," << view.sy
                                            << " turned " << view.degrees << " shear " << view.shear);
            CGDIPen pen(RGB(0, 0, 0), 255, width);
            pen.SetDashes({90.0, 40.0});
            const O2DPolyCurve curves = Shapes(width < 10.0);
            const O2DLtGeneral toDevice = ToDevice(view);
            const CPtr<BitmapRenderTarget> target = StrokedByTarget(curves, toDevice, pen);
            ASSERT_TRUE(target);
            const detail::CairoSurface expected = StrokedByCairo(curves, toDevice, [width](cairo_t* cr) {
                const double dashes[] = {90.0, 40.0};
                cairo_set_line_width(cr, width);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_set_miter_limit(cr, 4.0);
                cairo_set_dash(cr, dashes, 2, 0.0);
            });
            EXPECT_GT(Ink(*target), 255L * 10);
            EXPECT_EQ(WorstDifference(*target, expected.get()), 0);
        }
    }
}

TEST(StrokeInWorldUnitsTest, ACalligraphicNibStillTurnsWithTheView)
{
    // The nib is shaped in world units: its line differs when the view turns, unlike a round pen's.
    const CFillSolid black(RGB(0, 0, 0), QString());
    CLineStyleCalligraphic nib(60.0);
    const CGDIPen pen(&black, nullptr, &nib);
    const O2DPolyCurve curves = Shapes(false);
    const O2DLtGeneral toDevice = ToDevice({0.08, 0.08, 90.0, 0.0});
    const CPtr<BitmapRenderTarget> target = StrokedByTarget(curves, toDevice, pen);
    ASSERT_TRUE(target);
    const detail::CairoSurface expected = StrokedByCairo(curves, toDevice, [](cairo_t* cr) {
        cairo_set_line_width(cr, 60.0);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_miter_limit(cr, 4.0);
        cairo_rotate(cr, -std::numbers::pi / 4.0);
        cairo_scale(cr, 1.0, 0.25);
    });
    EXPECT_GT(Ink(*target), 255L * 10);
    EXPECT_EQ(WorstDifference(*target, expected.get()), 0);
}

TEST(StrokeInWorldUnitsTest, OnlyPatternsThatDependOnTheShapeAskForItsBounds)
{
    const CFillSolid red(RGB(255, 0, 0), QString());
    const CFillLinear gradient;
    const CTransparencyFlat half;
    const CTransparencyNone none;
    struct Case {
        const char* name;
        const CFill* fill;
        const CFill* transparency;
        bool usesBounds;
    };
    const Case kCases[] = {
        {"colour", &red, nullptr, false},
        {"colour, no transparency", &red, &none, false},
        {"colour, flat transparency", &red, &half, false},
        {"gradient", &gradient, nullptr, true},
        {"colour under a gradient transparency", &red, &gradient, true},
        {"nothing", nullptr, nullptr, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detail::Paint(c.fill, c.transparency).UsesBounds(), c.usesBounds);
    }
}
