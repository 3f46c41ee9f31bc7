#include "platform/gdi/detail/BrushStamps.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/Stroke_SprayBrush.h"
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/gdi/detail/StampCanvas.h"
#include "platform/gdi/detail/StrokePath.h"

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace OrvexGDI::detail {

namespace {

// A bitmap brush's stamps lie a tenth of the width apart.
constexpr double kBitmapBrushSpacing = 0.1;
// However long the line, no more copies than this: the spacing widens instead.
constexpr double kMaxStamps = 200000.0;

// A small generator of our own, so that a seed gives the same scatter with every library.
class CScatter {
public:
    explicit CScatter(int seed) : m_state(std::uint64_t(std::uint32_t(seed)) * 0x9E3779B97F4A7C15ull + 1) {}
    // 0 <= r < 1.
    double Next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return double(z >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    std::uint64_t m_state;
};

// A grey texture as the coverage of the line colour: dark paints, light and transparent leave the paper.
CairoSurface CoverageOf(cairo_surface_t* argb)
{
    const int width = cairo_image_surface_get_width(argb);
    const int height = cairo_image_surface_get_height(argb);
    CairoSurface coverage(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
    if (cairo_surface_status(coverage.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    cairo_surface_flush(argb);
    const unsigned char* from = cairo_image_surface_get_data(argb);
    const int fromStride = cairo_image_surface_get_stride(argb);
    unsigned char* to = cairo_image_surface_get_data(coverage.get());
    const int toStride = cairo_image_surface_get_stride(coverage.get());
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(from + std::ptrdiff_t(y) * fromStride);
        unsigned char* out = to + std::ptrdiff_t(y) * toStride;
        for (int x = 0; x < width; ++x) {
            // Premultiplied: alpha less the grey is the ink.
            const int alpha = int(row[x] >> 24);
            const int grey = int((row[x] >> 8) & 0xFF);
            out[x] = static_cast<unsigned char>(std::max(0, alpha - grey));
        }
    }
    cairo_surface_mark_dirty(coverage.get());
    return coverage;
}

std::vector<StampTexture> Textures(const CStroke_Brush& brush)
{
    std::vector<StampTexture> textures;
    for (int i = 0; i < brush.GetTextureCount(); ++i) {
        const CPtr<CLtBitmap> bitmap = brush.GetTexture(i);
        CairoSurface surface = bitmap ? bitmap->GetSurface() : CairoSurface();
        if (!surface)
            continue;
        const bool colour = bitmap->GetBitsPerPixel() > 8;
        if (!colour)
            surface = CoverageOf(surface.get());
        if (!surface)
            continue;
        textures.push_back({surface, double(bitmap->GetWidth()), double(bitmap->GetHeight()), colour});
    }
    return textures;
}

// A point along a flattened line and the line's direction there.
struct Station {
    O2DDblPoint at;
    double angle = 0.0;
    double t = 0.0;   // 0..1 of the whole stroke's length
};

class CStampWalker {
public:
    CStampWalker(const BrushStampLine& line, size_t textureCount)
        : m_line(line), m_textureCount(textureCount), m_scatter(line.seed),
          m_spray(dynamic_cast<const CStroke_SprayBrush*>(line.brush))
    {
    }

    // The stamps along the lines, in the order they are laid.
    std::vector<StampMark> Walk(const std::vector<std::vector<O2DDblPoint>>& lines)
    {
        double total = 0.0;
        for (const auto& points : lines)
            total += Length(points);
        if (total <= 0.0)
            return {};
        const double least = total / kMaxStamps;
        double done = 0.0;
        for (const auto& points : lines) {
            double gap = 0.0;
            for (size_t i = 1; i < points.size(); ++i) {
                const O2DDblPoint a = points[i - 1];
                const O2DDblPoint b = points[i];
                const double length = std::hypot(b.x - a.x, b.y - a.y);
                const double angle = std::atan2(b.y - a.y, b.x - a.x);
                double along = gap;
                while (along <= length) {
                    const double f = length > 0.0 ? along / length : 0.0;
                    const Station station{{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}, angle,
                                          (done + along) / total};
                    Stamp(station);
                    along += std::max(least, NextSpacing(station));
                }
                gap = along - length;
                done += length;
            }
        }
        return std::move(m_marks);
    }

private:
    static double Length(const std::vector<O2DDblPoint>& points)
    {
        double length = 0.0;
        for (size_t i = 1; i < points.size(); ++i)
            length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        return length;
    }

    double WidthFactor(double t) const
    {
        return m_line.pressure && m_line.pressure->IsValid() ? m_line.pressure->GetWidthFactor(t) : 1.0;
    }

    double OpacityFactor(double t) const
    {
        return m_line.pressure && m_line.pressure->IsValid() ? m_line.pressure->GetOpacityFactor(t) : 1.0;
    }

    // How much of a variation applies at this station, 0..1, by what drives it.
    double Drive(int which, const Station& station)
    {
        const StrokeBrushController controller = m_spray->GetController(which);
        switch (controller) {
        case StrokeBrushController::Random: return m_scatter.Next();
        case StrokeBrushController::Pressure: return std::clamp(WidthFactor(station.t), 0.0, 1.0);
        case StrokeBrushController::PressureInverted: return 1.0 - std::clamp(WidthFactor(station.t), 0.0, 1.0);
        case StrokeBrushController::Increasing: return station.t;
        case StrokeBrushController::Decreasing: return 1.0 - station.t;
        case StrokeBrushController::None: break;
        }
        return 0.0;
    }

    double Value(CStroke_SprayBrush::Value value) const { return m_spray->GetValue(value); }

    double NextSpacing(const Station& station)
    {
        const double width = m_line.width * std::max(WidthFactor(station.t), 0.05);
        if (!m_spray)
            return width * kBitmapBrushSpacing;
        const double variance = Value(CStroke_SprayBrush::OverlapVariance) *
                                (2.0 * Drive(CStroke_SprayBrush::OverlapVariance, station) - 1.0);
        return width * std::max(0.01, Value(CStroke_SprayBrush::Overlap) * (1.0 + variance));
    }

    size_t PickTexture(const Station& station)
    {
        const size_t count = m_textureCount;
        if (!m_spray || count == 1)
            return 0;
        if (m_spray->GetController(CStroke_SprayBrush::kTextureSelection) == StrokeBrushController::None)
            return m_turn++ % count;
        const double drive = Drive(CStroke_SprayBrush::kTextureSelection, station);
        return std::min(count - 1, size_t(drive * double(count)));
    }

    void Stamp(const Station& station)
    {
        using V = CStroke_SprayBrush;
        const double widthFactor = WidthFactor(station.t);
        double size = m_line.width * widthFactor;
        double opacity = OpacityFactor(station.t);
        double angle = station.angle;
        O2DDblPoint at = station.at;
        if (m_spray) {
            // Every draw is taken whether the copy is laid or not, so that flow thins a scatter without moving it.
            const double laid = m_scatter.Next();
            const double dx = (2.0 * Drive(V::JitterX, station) - 1.0) * Value(V::JitterX) * m_line.width / 2.0;
            const double dy = (2.0 * Drive(V::JitterY, station) - 1.0) * Value(V::JitterY) * m_line.width / 2.0;
            size *= std::max(0.0, 1.0 - Value(V::JitterSize) * Drive(V::JitterSize, station));
            opacity *= std::max(0.0, 1.0 - Value(V::JitterOpacity) * Drive(V::JitterOpacity, station));
            const double follow = std::clamp(Value(V::RotateWithPath), 0.0, 1.0);
            angle = station.angle * follow + Value(V::RotationOffset) +
                    (Drive(V::RotationVariance, station) - 0.5) * Value(V::RotationVariance);
            at.x += dx * std::cos(station.angle) - dy * std::sin(station.angle);
            at.y += dx * std::sin(station.angle) + dy * std::cos(station.angle);
            if (laid >= m_line.flow)
                return;
        }
        if (size <= 0.0 || opacity <= 0.0)
            return;
        m_marks.push_back({at, angle, size, std::min(opacity, 1.0), unsigned(PickTexture(station))});
    }

    const BrushStampLine& m_line;
    size_t m_textureCount;
    std::vector<StampMark> m_marks;
    CScatter m_scatter;
    const CStroke_SprayBrush* m_spray;
    size_t m_turn = 0;
};

} // namespace

bool PaintBrushStamps(cairo_t* cr, const BrushStampLine& line)
{
    if (!cr || !line.brush || !(line.width > 0.0))
        return false;
    const std::vector<StampTexture> textures = Textures(*line.brush);
    if (textures.empty())
        return false;
    const auto lines = Flatten(cr);
    cairo_new_path(cr);
    const std::vector<StampMark> marks = CStampWalker(line, textures.size()).Walk(lines);
    if (PaintStampsGathered(cr, textures, marks))
        return true;
    for (const StampMark& mark : marks)
        PaintStampDirect(cr, textures[mark.texture], mark);
    return true;
}

} // namespace OrvexGDI::detail
