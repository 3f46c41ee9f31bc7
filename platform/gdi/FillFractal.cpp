/*
 * Paints seeded clouds from one square tile that Cairo repeats or mirrors over the plane.
 * MakePattern works out a matrix from device space to the unit tile, then asks the cache for the
 * tile; on a miss, MakePlasma gives a level from 0 to 1 for each pixel and the key ramp turns it
 * into a colour. The pixels depend on the fill alone, so placement goes into the pattern matrix,
 * which is set anew on each call. Controls are a centre with two half-axis ends in memory, and a
 * corner with two edge ends when stored or when building the frame.
 */
#include "platform/gdi/FillFractal.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/detail/FillPaint.h"
#include "platform/gdi/detail/AttributeProps.h"

#include <QHashFunctions>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CFillFractal, "CFillFractal")

namespace {

// The program's seeded generator: the same seed gives the same clouds everywhere.
class SeededRandom {
public:
    explicit SeededRandom(int seed) : m_state(std::uint32_t(seed)) {}
    // -1..1
    double Next()
    {
        // Unsigned arithmetic wraps modulo 2^32, which the generator relies on; a signed state
        // would overflow.
        m_state = m_state * 214013u + 2531011u;
        // Bits 16 to 30 give 0..32767, so 0 maps to -1 and 32767 to 1. Seed 0 first makes the
        // state 2531011, whose bits give 38, so the result is about -0.998.
        return int((m_state >> 16) & 0x7FFF) / 16383.5 - 1.0;
    }

private:
    std::uint32_t m_state;
};

} // namespace

CFillFractal::CFillFractal() { SetDefaultControls(GetDefaultControlRect()); }

std::unique_ptr<CFill> CFillFractal::Clone() const { return std::make_unique<CFillFractal>(*this); }

void CFillFractal::SetGrain(int grain) { m_grain = std::clamp(grain, 0, 100); }

void CFillFractal::SetResolution(int resolution)
{
    m_resolution = std::clamp(resolution, kMinResolution, kMaxResolution);
}

// Rounds down to a power of two, so 1000 gives 512. MakePlasma needs this twice: its steps halve
// evenly down to 1, and its index mask works only for powers of two.
int CFillFractal::TileSide() const
{
    return int(std::bit_floor(unsigned(std::clamp(m_resolution, kMinResolution, kMaxResolution))));
}

std::vector<O2DDblPoint> CFillFractal::MakeDefaultControls(const CRect& r) const
{
    return detail::CentredFrameOf(
        {{double(r.left), double(r.top)}, {double(r.right), double(r.top)}, {double(r.left), double(r.bottom)}});
}

std::vector<O2DDblPoint> CFillFractal::StoredFromControls(const std::vector<O2DDblPoint>& controls) const
{
    return detail::CornerFrameOf(controls);
}

std::vector<O2DDblPoint> CFillFractal::ControlsFromStored(const std::vector<O2DDblPoint>& stored) const
{
    return detail::CentredFrameOf(stored);
}

std::vector<double> CFillFractal::MakePlasma() const
{
    // Diamond-square on a grid that wraps round, so that tiles join without seams.
    const int n = TileSide();
    std::vector<double> grid(size_t(n) * size_t(n), 0.0);
    // The mask wraps coordinates at both edges: with n = 8, x = 8 reads column 0 and x = -1 reads
    // column 7.
    const auto at = [&](int x, int y) -> double& { return grid[size_t((y & (n - 1)) * n + (x & (n - 1)))]; };
    SeededRandom random(m_seed);
    // Grain sets how much of the noise survives each halving: 0.3 at grain 0, 0.55 at 50 and 0.8
    // at 100.
    const double decay = 0.3 + 0.5 * m_grain / 100.0;
    double amplitude = 1.0;
    at(0, 0) = random.Next();
    // With n = 8 the steps are 8, 4 and 2. In the first pass all four corners wrap to cell (0, 0),
    // so that one value seeds the whole grid. The order of the random draws is part of the
    // picture: reordering these loops changes the clouds of a given seed.
    for (int step = n; step > 1; step /= 2, amplitude *= decay) {
        const int half = step / 2;
        for (int y = 0; y < n; y += step) {
            for (int x = 0; x < n; x += step) {
                const double mean = (at(x, y) + at(x + step, y) + at(x, y + step) + at(x + step, y + step)) / 4.0;
                at(x + half, y + half) = mean + random.Next() * amplitude;
            }
        }
        // Edge midpoints average the centres set just above, including wrapped ones, so all
        // centres of this step must be done first.
        for (int y = 0; y < n; y += half) {
            // Alternate rows start half a step apart, which skips the corners and centres already
            // set. With step 8, row 0 starts at x = 4 and row 4 at x = 0.
            for (int x = (y / half) % 2 == 0 ? half : 0; x < n; x += step) {
                const double mean = (at(x - half, y) + at(x + half, y) + at(x, y - half) + at(x, y + half)) / 4.0;
                at(x, y) = mean + random.Next() * amplitude;
            }
        }
    }
    const auto [lo, hi] = std::minmax_element(grid.begin(), grid.end());
    // Copied out before the loop, because lo and hi point into the grid that is being rewritten. A
    // flat grid has no range to divide by and becomes 0.5 throughout.
    const double low = *lo, range = *hi - *lo;
    for (double& v : grid)
        v = range > 0.0 ? (v - low) / range : 0.5;
    return grid;
}

detail::CairoPattern CFillFractal::MakePattern(const RECT&, const cairo_matrix_t& toDevice) const
{
    if (m_controls.size() != 3)
        return LastKeyPattern();
    const std::vector<O2DDblPoint> corner = detail::CornerFrameOf(m_controls);
    const std::optional<cairo_matrix_t> frame = detail::FrameFromUnit(corner[0], corner[1], corner[2]);
    // Unit tile to object to device, then inverted. A frame or matrix that cannot be inverted
    // leaves no value, and the last key's colour is painted instead.
    const std::optional<cairo_matrix_t> toFrame = frame ? detail::Inverse(detail::Then(*frame, toDevice))
                                                        : std::nullopt;
    if (!toFrame)
        return LastKeyPattern();
    // The tile does not depend on where it is drawn: it is kept under the fill alone.
    const int side = TileSide();
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    // The empty rectangle and identity matrix are constant key parts, so moving or zooming reuses
    // the tile. Whatever alters its pixels must therefore be in GetHash.
    detail::CairoPattern pattern = m_cache.Get(GetHash(), RECT{}, identity, [&] {
        detail::CairoSurface tile(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side));
        if (cairo_surface_status(tile.get()) != CAIRO_STATUS_SUCCESS)
            return detail::CairoPattern();
        const detail::GradientRamp ramp(detail::StopsOf(*this, GetColourIntPairs()));
        const std::vector<double> plasma = MakePlasma();
        // Cairo wants a flush before its pixels are touched directly and a mark_dirty afterwards.
        // Rows are found through the stride, which is in bytes.
        cairo_surface_flush(tile.get());
        unsigned char* data = cairo_image_surface_get_data(tile.get());
        const int stride = cairo_image_surface_get_stride(tile.get());
        for (int y = 0; y < side; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + ptrdiff_t(y) * stride);
            for (int x = 0; x < side; ++x)
                row[x] = ramp.PixelAt(plasma[size_t(y * side + x)]);
        }
        cairo_surface_mark_dirty(tile.get());
        // The pattern takes its own reference to the surface, so the tile outlives the local
        // handle.
        detail::CairoPattern made(cairo_pattern_create_for_surface(tile.get()));
        cairo_pattern_set_extend(made.get(), m_tileInverted ? CAIRO_EXTEND_REFLECT : CAIRO_EXTEND_REPEAT);
        cairo_pattern_set_filter(made.get(), CAIRO_FILTER_GOOD);
        return made;
    });
    if (!pattern)
        return {};
    cairo_matrix_t toPixels = *toFrame;
    cairo_matrix_t scale;
    cairo_matrix_init_scale(&scale, side, side);
    // Cairo's pattern matrix leads from device space to pixels, so unit coordinates are scaled
    // last: at side 256, (0.5, 0.25) becomes pixel (128, 64).
    toPixels = detail::Then(toPixels, scale);
    cairo_pattern_set_matrix(pattern.get(), &toPixels);
    return pattern;
}

bool CFillFractal::IsUntransformedEqual(const CFill& other) const
{
    const auto* fractal = dynamic_cast<const CFillFractal*>(&other);
    return fractal && CFillGradient::IsUntransformedEqual(other) && m_grain == fractal->m_grain
           && m_seed == fractal->m_seed && m_resolution == fractal->m_resolution
           && m_tileInverted == fractal->m_tileInverted;
}

// Covers the same fields as IsUntransformedEqual and also keys the tile cache, so a new field that
// shows in the tile belongs in both.
size_t CFillFractal::GetHash() const
{
    return qHashMulti(CFillGradient::GetHash(), m_grain, m_seed, m_resolution, m_tileInverted);
}

// From another kind of fill only the base part is taken; the plasma settings stay as they are.
void CFillFractal::SetFrom(const CFill& other)
{
    CFillGradient::SetFrom(other);
    if (const auto* fractal = dynamic_cast<const CFillFractal*>(&other)) {
        m_grain = fractal->m_grain;
        m_seed = fractal->m_seed;
        m_resolution = fractal->m_resolution;
        m_tileInverted = fractal->m_tileInverted;
    }
}

bool CFillFractal::GetProperties(IClassProperty* node)
{
    if (!CFillGradient::GetProperties(node))
        return false;
    detail::PutInt(node, "Grain", m_grain, kDefaultGrain);
    detail::PutInt(node, "Seed", m_seed, 0);
    detail::PutInt(node, "Resolution", m_resolution, kDefaultResolution);
    detail::PutBool(node, "TileInverted", m_tileInverted, false);
    return true;
}

bool CFillFractal::SetProperties(IClassProperty* node)
{
    if (!CFillGradient::SetProperties(node))
        return false;
    // Grain and resolution pass through locals so that the setters clamp what was read; the seed
    // has no range to enforce.
    int grain = m_grain, resolution = m_resolution;
    detail::GetInt(node, "Grain", grain, kDefaultGrain);
    detail::GetInt(node, "Seed", m_seed, 0);
    detail::GetInt(node, "Resolution", resolution, kDefaultResolution);
    detail::GetBool(node, "TileInverted", m_tileInverted, false);
    SetGrain(grain);
    SetResolution(resolution);
    return true;
}

} // namespace OrvexGDI
