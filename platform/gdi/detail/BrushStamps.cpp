/*
 * Paints a line with a bitmap brush, either as separate stamps or as one continuous ribbon.
 * PaintBrushStamps turns the brush's bitmaps into textures, takes the path from the Cairo context
 * and flattens it. A brush with sections that is not a spray goes to CRibbonPainter, which cuts
 * the line into quads; otherwise CStampWalker works out a list of marks, which are then painted
 * together or one by one. Both measure distance over all the lines together, so pressure runs once
 * along the whole stroke. Grey textures act as masks for the context's current source, while
 * coloured ones bring their own colours.
 */
#include "platform/gdi/detail/BrushStamps.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/StrokeSections.h"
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
    // The cast to an unsigned type gives negative seeds a defined value (-1 becomes 4294967295),
    // and the unsigned product may wrap without harm.
    explicit CScatter(int seed) : m_state(std::uint64_t(std::uint32_t(seed)) * 0x9E3779B97F4A7C15ull + 1) {}
    // 0 <= r < 1.
    double Next()
    {
        // Each call moves the state on, so the number and order of calls decide the scatter: an
        // added or dropped draw shifts all that follow.
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The shift leaves 53 bits, as many as a double holds exactly, and the divisor is 2^53, so
        // the result stays below 1.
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
    // Cairo wants a flush before the pixels are read directly, and the mark_dirty below after they
    // are written.
    cairo_surface_flush(argb);
    const unsigned char* from = cairo_image_surface_get_data(argb);
    const int fromStride = cairo_image_surface_get_stride(argb);
    unsigned char* to = cairo_image_surface_get_data(coverage.get());
    const int toStride = cairo_image_surface_get_stride(coverage.get());
    for (int y = 0; y < height; ++y) {
        // The row offset is computed in ptrdiff_t, since an int product could overflow on a very
        // large bitmap.
        const auto* row = reinterpret_cast<const std::uint32_t*>(from + std::ptrdiff_t(y) * fromStride);
        unsigned char* out = to + std::ptrdiff_t(y) * toStride;
        for (int x = 0; x < width; ++x) {
            // Premultiplied: alpha less the grey is the ink.
            const int alpha = int(row[x] >> 24);
            // These bits are the green channel; in a grey texture the three channels agree, so one
            // is enough.
            const int grey = int((row[x] >> 8) & 0xFF);
            // Opaque dark grey with alpha 255 and grey 55 gives 200, while half-transparent white,
            // 128 and 128, gives 0. The lower bound stops a grey above its alpha from wrapping
            // round in the byte.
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
        // Textures that cannot be had are left out, so an index into the result need not be the
        // brush's own index.
        if (!surface)
            continue;
        // Bitmaps of more than 8 bits a pixel keep their colours; the others become coverage.
        const bool colour = bitmap->GetBitsPerPixel() > 8;
        if (!colour)
            surface = CoverageOf(surface.get());
        // Catches a coverage surface that could not be made.
        if (!surface)
            continue;
        textures.push_back({surface, double(bitmap->GetWidth()), double(bitmap->GetHeight()), colour});
    }
    return textures;
}

// A point along a flattened line and the line's direction there.
struct Station {
    O2DDblPoint at;
    // In radians, as atan2 gives it.
    double angle = 0.0;
    double t = 0.0;   // 0..1 of the whole stroke's length
};

// Meant for a single Walk: the random state, the texture turn and the marks carry on from stamp to
// stamp, and the marks are moved out at the end. It refers to the line without copying it, so the
// line must outlive it, and textureCount must not be 0.
class CStampWalker {
public:
    // For a brush that is not a spray the cast gives null, and the methods below use that as the
    // sign for plain, evenly spaced stamps.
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
        // Without length there is no direction to lay along, and the divisions by total below
        // would fail.
        if (total <= 0.0)
            return {};
        // A total of 1000000 allows steps of no less than 5. This lower bound also makes sure that
        // the inner loop moves forward.
        const double least = total / kMaxStamps;
        double done = 0.0;
        for (const auto& points : lines) {
            // Starts again at 0, so each line has a stamp on its first point.
            double gap = 0.0;
            for (size_t i = 1; i < points.size(); ++i) {
                const O2DDblPoint a = points[i - 1];
                const O2DDblPoint b = points[i];
                const double length = std::hypot(b.x - a.x, b.y - a.y);
                const double angle = std::atan2(b.y - a.y, b.x - a.x);
                // The spacing carries over bends: on a segment of 10 with steps of 4, stamps fall
                // at 0, 4 and 8, the next would be at 12, and so the following segment begins its
                // stamps 2 along.
                double along = gap;
                while (along <= length) {
                    const double f = length > 0.0 ? along / length : 0.0;
                    const Station station{{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}, angle,
                                          (done + along) / total};
                    // Stamp comes before NextSpacing. Both may draw from the scatter, so swapping
                    // them would change the pattern a seed gives.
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
        // A line without a valid pressure profile keeps its full width all along.
        return m_line.pressure && m_line.pressure->IsValid() ? m_line.pressure->GetWidthFactor(t) : 1.0;
    }

    double OpacityFactor(double t) const
    {
        return m_line.pressure && m_line.pressure->IsValid() ? m_line.pressure->GetOpacityFactor(t) : 1.0;
    }

    // How much of a variation applies at this station, 0..1, by what drives it.
    double Drive(int which, const Station& station)
    {
        // Only the Random case takes a number from the scatter; the other cases depend on the
        // station alone.
        const StrokeBrushController controller = m_spray->GetController(which);
        switch (controller) {
        case StrokeBrushController::Random: return m_scatter.Next();
        // Clamped because a width factor may go above 1, while a variation applies in full at
        // most.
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
        // The floor of 0.05 keeps the steps from shrinking to nothing where the pressure drops to
        // 0.
        const double width = m_line.width * std::max(WidthFactor(station.t), 0.05);
        if (!m_spray)
            return width * kBitmapBrushSpacing;
        // The drive 0..1 is spread to -1..1, so the spacing varies both ways. With an overlap of
        // 0.5, a variance of 0.2 and a drive of 0.75, the variance is 0.1 and the step 0.55 of the
        // width.
        const double variance = Value(CStroke_SprayBrush::OverlapVariance) *
                                (2.0 * Drive(CStroke_SprayBrush::OverlapVariance, station) - 1.0);
        return width * std::max(0.01, Value(CStroke_SprayBrush::Overlap) * (1.0 + variance));
    }

    size_t PickTexture(const Station& station)
    {
        const size_t count = m_textureCount;
        if (!m_spray || count == 1)
            return 0;
        // Without a controller the textures take turns in the order of the list.
        if (m_spray->GetController(CStroke_SprayBrush::kTextureSelection) == StrokeBrushController::None)
            return m_turn++ % count;
        const double drive = Drive(CStroke_SprayBrush::kTextureSelection, station);
        // A drive of exactly 1, as full pressure gives, would point one past the end: with 3
        // textures it yields 3 and is held to 2.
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
            // The offset reaches half the line's width either way at a jitter of 1, measured on
            // the full width and not on the pressed one. With a width of 40, a jitter of 0.5 and a
            // drive of 1 the copy moves by 10.
            const double dx = (2.0 * Drive(V::JitterX, station) - 1.0) * Value(V::JitterX) * m_line.width / 2.0;
            const double dy = (2.0 * Drive(V::JitterY, station) - 1.0) * Value(V::JitterY) * m_line.width / 2.0;
            size *= std::max(0.0, 1.0 - Value(V::JitterSize) * Drive(V::JitterSize, station));
            opacity *= std::max(0.0, 1.0 - Value(V::JitterOpacity) * Drive(V::JitterOpacity, station));
            // At 1 the stamp turns with the line, at 0 it keeps a fixed direction, and values
            // between turn it by that part of the line's angle.
            const double follow = std::clamp(Value(V::RotateWithPath), 0.0, 1.0);
            angle = station.angle * follow + Value(V::RotationOffset) +
                    (Drive(V::RotationVariance, station) - 0.5) * Value(V::RotationVariance);
            // The jitter is turned by the line's angle, not by the stamp's: dx runs along the line
            // and dy across it.
            at.x += dx * std::cos(station.angle) - dy * std::sin(station.angle);
            at.y += dx * std::sin(station.angle) + dy * std::cos(station.angle);
            // A flow of 0.3 lays about three copies in ten. As the draw stays below 1, a flow of 1
            // lays them all, and a flow of 0 lays none.
            if (laid >= m_line.flow)
                return;
        }
        // A stamp pressed or jittered down to nothing leaves no mark, though its place in the
        // spacing is used.
        if (size <= 0.0 || opacity <= 0.0)
            return;
        m_marks.push_back({at, angle, size, std::min(opacity, 1.0), unsigned(PickTexture(station))});
    }

    const BrushStampLine& m_line;
    size_t m_textureCount;
    std::vector<StampMark> m_marks;
    CScatter m_scatter;
    const CStroke_SprayBrush* m_spray;
    // The running count behind the textures' turns; it is not set back between lines.
    size_t m_turn = 0;
};


// A brush with a head, a body and a tail is drawn as a ribbon: its texture runs along the line, as high as the
// line is wide, each piece of it on its stretch of the line. The line is cut into quads at its bends and at the
// pieces' ends; neighbouring quads share their edges, so the ribbon bends without gaps or overlaps.
class CRibbonPainter {
public:
    // Keeps references to the line and the texture, so both must outlive the painter.
    CRibbonPainter(cairo_t* cr, const BrushStampLine& line, const StampTexture& texture)
        : m_cr(cr), m_line(line), m_texture(texture)
    {
    }

    void Paint(const std::vector<std::vector<O2DDblPoint>>& lines, const CStrokeSections& sections)
    {
        double total = 0.0;
        for (const auto& points : lines)
            total += MeasuredLength(points);
        // Written as a negation so that a NaN length is turned away too.
        if (!(total > 0.0))
            return;
        const double pictureLength = m_texture.width * m_line.width / m_texture.height;
        double done = 0.0;
        for (const auto& points : lines) {
            Measure(points);
            const double length = m_lengths.empty() ? 0.0 : m_lengths.back();
            // The sections are laid anew on each line, so each has its own head and tail, while
            // done and total keep the pressure running over the whole stroke.
            if (length > 0.0)
                for (const CStrokeSectionPiece& piece : LayStrokeSections(sections, pictureLength, length))
                    PaintPiece(piece, done, total);
            done += length;
        }
    }

private:
    static double MeasuredLength(const std::vector<O2DDblPoint>& points)
    {
        double length = 0.0;
        for (size_t i = 1; i < points.size(); ++i)
            length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        return length;
    }

    void Measure(const std::vector<O2DDblPoint>& points)
    {
        // Fills both lists in step for one line. Neighbouring points never coincide afterwards,
        // which LeftOf and PointAt rely on when they divide by a segment's length.
        m_points.clear();
        m_lengths.clear();
        // Repeated points have no direction: drop them.
        for (const O2DDblPoint& p : points) {
            if (!m_points.empty() && std::hypot(p.x - m_points.back().x, p.y - m_points.back().y) <= 0.0)
                continue;
            m_lengths.push_back(m_points.empty() ? 0.0
                                                 : m_lengths.back() + std::hypot(p.x - m_points.back().x,
                                                                                 p.y - m_points.back().y));
            m_points.push_back(p);
        }
    }

    // The left of travel (y grows downwards) of segment i, as a unit vector.
    O2DDblPoint LeftOf(size_t i) const
    {
        const O2DDblPoint& a = m_points[i];
        const O2DDblPoint& b = m_points[i + 1];
        const double length = m_lengths[i + 1] - m_lengths[i];
        // For travel to the right, from (0,0) to (10,0), this is (0,-1), which is up on the page.
        return {(b.y - a.y) / length, -(b.x - a.x) / length};
    }

    // The left normal where the line is at distance s inside segment i; at an inner bend the two segments'
    // normals meet halfway, so that the quads on both sides share that edge.
    O2DDblPoint NormalAt(size_t i, double s) const
    {
        const O2DDblPoint own = LeftOf(i);
        // The line's two outer ends have no neighbour to meet and keep their own normal.
        const bool atStart = s <= m_lengths[i] && i > 0;
        const bool atEnd = s >= m_lengths[i + 1] && i + 2 < m_points.size();
        if (!atStart && !atEnd)
            return own;
        const O2DDblPoint other = LeftOf(atStart ? i - 1 : i + 1);
        const O2DDblPoint sum{own.x + other.x, own.y + other.y};
        const double length = std::hypot(sum.x, sum.y);
        // A turn back on itself has no halfway: keep the segment's own.
        if (length < 1e-9)
            return own;
        // Scaled so that the ribbon keeps its width across the bend.
        const double cosHalf = std::max(0.2, length / 2.0);
        // Half the sum of two unit normals is the cosine of half the bend. A right angle gives
        // about 0.707, so the normal grows to about 1.414. The floor of 0.2 holds a very sharp
        // corner to 5 times the half width.
        return {sum.x / length / cosHalf, sum.y / length / cosHalf};
    }

    O2DDblPoint PointAt(size_t i, double s) const
    {
        const O2DDblPoint& a = m_points[i];
        const O2DDblPoint& b = m_points[i + 1];
        const double f = std::clamp((s - m_lengths[i]) / (m_lengths[i + 1] - m_lengths[i]), 0.0, 1.0);
        return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
    }

    double HalfWidth(double t) const
    {
        const double factor =
            m_line.pressure && m_line.pressure->IsValid() ? m_line.pressure->GetWidthFactor(t) : 1.0;
        // A negative pressure factor counts as 0, so the edges cannot change sides.
        return m_line.width * std::max(factor, 0.0) / 2.0;
    }

    double Opacity(double t) const
    {
        const double factor =
            m_line.pressure && m_line.pressure->IsValid() ? m_line.pressure->GetOpacityFactor(t) : 1.0;
        return std::clamp(factor, 0.0, 1.0);
    }

    void PaintPiece(const CStrokeSectionPiece& piece, double done, double total)
    {
        const double span = piece.to - piece.from;
        const double sourceSpan = (piece.sourceTo - piece.sourceFrom) * m_texture.width;
        size_t i = size_t(std::upper_bound(m_lengths.begin(), m_lengths.end(), piece.from) - m_lengths.begin());
        // Finds the segment that holds the piece's start. With lengths 0, 10, 25 and a start of
        // 10, upper_bound gives 2 and the segment is 1, the one that begins there. The clamp keeps
        // a start at or past the end on the last segment.
        i = std::clamp<size_t>(i, 1, m_points.size() - 1) - 1;
        double s = piece.from;
        while (s < piece.to && i + 1 < m_points.size()) {
            // A quad ends at the piece's end or at the next bend, whichever comes first.
            const double next = std::min(piece.to, m_lengths[i + 1]);
            if (next > s) {
                // Maps distance to texture columns. For a piece from 10 to 30 that shows 0.2 to
                // 0.6 of a texture 100 wide, the distance 20 falls on column 40. The span is above
                // 0 here, since next lies beyond s inside the piece.
                const double u0 = piece.sourceFrom * m_texture.width + (s - piece.from) / span * sourceSpan;
                const double u1 = piece.sourceFrom * m_texture.width + (next - piece.from) / span * sourceSpan;
                PaintQuad(i, s, next, u0, u1, done, total);
            }
            s = next;
            if (next >= m_lengths[i + 1])
                ++i;
        }
    }

    void PaintQuad(size_t i, double s0, double s1, double u0, double u1, double done, double total)
    {
        // Opacity is taken once, at the quad's middle, while the width is taken at both ends, so
        // the outline tapers but the opacity goes in steps.
        const double t = (done + (s0 + s1) / 2.0) / total;
        const double h0 = HalfWidth((done + s0) / total);
        const double h1 = HalfWidth((done + s1) / total);
        const double opacity = Opacity(t);
        if (!(h0 + h1 > 0.0) || !(opacity > 0.0) || !(u1 > u0))
            return;
        const O2DDblPoint a = PointAt(i, s0);
        const O2DDblPoint b = PointAt(i, s1);
        const O2DDblPoint na = NormalAt(i, s0);
        const O2DDblPoint nb = NormalAt(i, s1);
        const O2DDblPoint left = LeftOf(i);
        // The clip follows the taper, but the texture is stretched to the mean height: half widths
        // of 6 and 4 give 5.
        const double half = (h0 + h1) / 2.0;

        // The matching restore drops the clip, the transform and the source, so the next quad
        // starts from the caller's source again, which the masks below paint with.
        cairo_save(m_cr);
        // Pixels on a shared edge go to one quad only: no seam shows between neighbours.
        const cairo_antialias_t antialias = cairo_get_antialias(m_cr);
        cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
        cairo_new_path(m_cr);
        cairo_move_to(m_cr, a.x + na.x * h0, a.y + na.y * h0);
        cairo_line_to(m_cr, b.x + nb.x * h1, b.y + nb.y * h1);
        cairo_line_to(m_cr, b.x - nb.x * h1, b.y - nb.y * h1);
        cairo_line_to(m_cr, a.x - na.x * h0, a.y - na.y * h0);
        cairo_close_path(m_cr);
        cairo_clip(m_cr);
        cairo_set_antialias(m_cr, antialias);
        // The texture's top row along the left edge, its columns u0..u1 along s0..s1.
        cairo_translate(m_cr, a.x + left.x * half, a.y + left.y * half);
        cairo_rotate(m_cr, std::atan2(b.y - a.y, b.x - a.x));
        cairo_scale(m_cr, (s1 - s0) / (u1 - u0), 2.0 * half / m_texture.height);
        // Cairo applies the last transform to the pattern first: column u0 moves to the origin,
        // then the picture is scaled, turned and set on the left edge at s0.
        cairo_translate(m_cr, -u0, 0.0);
        const CairoPattern pattern(cairo_pattern_create_for_surface(m_texture.surface.get()));
        // Repeats the border pixels where the clip reaches past the texture, as at the wide end of
        // a taper or at a bend, so these spots do not stay empty.
        cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pattern.get(), CAIRO_FILTER_GOOD);
        if (m_texture.colour) {
            cairo_set_source(m_cr, pattern.get());
            cairo_paint_with_alpha(m_cr, opacity);
        } else if (opacity >= 1.0) {
            cairo_mask(m_cr, pattern.get());
        } else {
            // cairo_mask takes no opacity, so the masked colour is drawn into a group first and
            // the group is painted with it.
            cairo_push_group(m_cr);
            cairo_mask(m_cr, pattern.get());
            cairo_pop_group_to_source(m_cr);
            cairo_paint_with_alpha(m_cr, opacity);
        }
        cairo_restore(m_cr);
    }

    cairo_t* m_cr;
    const BrushStampLine& m_line;
    const StampTexture& m_texture;
    std::vector<O2DDblPoint> m_points;
    // The distance from the line's start to the point with the same index; the last entry is the
    // line's whole length.
    std::vector<double> m_lengths;
};

} // namespace

bool PaintBrushStamps(cairo_t* cr, const BrushStampLine& line)
{
    if (!cr || !line.brush || !(line.width > 0.0))
        return false;
    const std::vector<StampTexture> textures = Textures(*line.brush);
    // Up to here the context's path is untouched, so a caller that gets false can still stroke it
    // in another way.
    if (textures.empty())
        return false;
    // Must come before the path is cleared, as the lines are read from the context itself.
    const auto lines = Flatten(cr);
    cairo_new_path(cr);
    const bool spray = dynamic_cast<const CStroke_SprayBrush*>(line.brush) != nullptr;
    // A spray is scattered even when its brush has sections.
    if (const auto sections = GetStrokeSections(line.brush->GetRepeatAreas()); sections && !spray) {
        // The ribbon uses the first usable texture only. One without a size paints nothing, which
        // also avoids the division by its height, and the line still counts as done.
        if (textures[0].height > 0.0 && textures[0].width > 0.0)
            CRibbonPainter(cr, line, textures[0]).Paint(lines, *sections);
        return true;
    }
    const std::vector<StampMark> marks = CStampWalker(line, textures.size()).Walk(lines);
    // When the stamps cannot be gathered, the same marks are painted singly in the order they were
    // laid, so later ones lie on top.
    if (PaintStampsGathered(cr, textures, marks))
        return true;
    for (const StampMark& mark : marks)
        PaintStampDirect(cr, textures[mark.texture], mark);
    return true;
}

} // namespace OrvexGDI::detail
