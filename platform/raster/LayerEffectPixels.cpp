#include "platform/raster/LayerEffectPixels.h"

#include "platform/gdi/AbortFlag.h"

#include "platform/raster/RasterParallel.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace RasterPixels {

namespace {

bool PixelsAborted(const OrvexGDI::AbortFlag* abort) { return abort && abort->IsSet(); }

// One box pass of half-width r over n values spaced by step, from in to out (out may not alias in).
void BoxLine(const float* in, float* out, int n, std::ptrdiff_t step, int r)
{
    const float scale = 1.0f / float(2 * r + 1);
    double sum = 0.0;
    // Values outside the line count as 0, so the window starts holding in[0..r-1].
    for (int i = 0; i < std::min(r, n); ++i)
        sum += in[i * step];
    for (int i = 0; i < n; ++i) {
        if (i + r < n)
            sum += in[(i + r) * step];
        if (i - r - 1 >= 0)
            sum -= in[(i - r - 1) * step];
        out[i * step] = float(sum) * scale;
    }
}

void MaxLine(const float* in, float* out, int n, std::ptrdiff_t step, int r)
{
    for (int i = 0; i < n; ++i) {
        float m = 0.0f;
        const int lo = std::max(0, i - r), hi = std::min(n - 1, i + r);
        for (int j = lo; j <= hi && m < 1.0f; ++j)
            m = std::max(m, in[j * step]);
        out[i * step] = m;
    }
}

// Runs line over every row, then every column, of plane, through scratch (as many values as plane, any content:
// every one is written before it is read).
template <class Line>
bool Separable(Plane& plane, float* scratch, int r, const OrvexGDI::AbortFlag* abort, Line line)
{
    if (plane.width <= 0 || plane.height <= 0 || r <= 0)
        return !PixelsAborted(abort);
    const int w = plane.width, h = plane.height;
    RasterParallel::ForRows(h, w, [&](int y) {
        line(&plane.values[std::size_t(y) * w], &scratch[std::size_t(y) * w], w, 1, r);
    });
    if (PixelsAborted(abort))
        return false;
    const auto columns = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            line(&scratch[std::size_t(x)], &plane.values[std::size_t(x)], h, w, r);
    };
    // Columns in bunches: one task per column costs more than a small plane's column takes.
    if (RasterParallel::IsSmallPicture(w, h))
        columns(0, w);
    else
        RasterParallel::ForChunks(0, w, 16, columns);
    return !PixelsAborted(abort);
}

std::unique_ptr<float[]> ScratchFor(const Plane& plane)
{
    return std::unique_ptr<float[]>(new float[plane.values.size()]);
}

} // namespace

float Plane::Sample(double x, double y) const
{
    const double fx = std::floor(x), fy = std::floor(y);
    const int x0 = int(fx), y0 = int(fy);
    const float tx = float(x - fx), ty = float(y - fy);
    const float top = Get(x0, y0) * (1 - tx) + Get(x0 + 1, y0) * tx;
    const float bottom = Get(x0, y0 + 1) * (1 - tx) + Get(x0 + 1, y0 + 1) * tx;
    return top * (1 - ty) + bottom * ty;
}

bool Blur(Plane& plane, double radius, const OrvexGDI::AbortFlag* abort)
{
    if (!(radius >= 0.5))
        return !PixelsAborted(abort);
    const int r = std::max(1, int(std::lround(radius / 3.0)));
    const std::unique_ptr<float[]> scratch = ScratchFor(plane);
    for (int pass = 0; pass < 3; ++pass) {
        if (!Separable(plane, scratch.get(), r, abort, BoxLine))
            return false;
    }
    return true;
}

bool Dilate(Plane& plane, int radius, const OrvexGDI::AbortFlag* abort)
{
    return Separable(plane, ScratchFor(plane).get(), radius, abort, MaxLine);
}

bool Erode(Plane& plane, int radius, const OrvexGDI::AbortFlag* abort)
{
    for (float& v : plane.values)
        v = 1.0f - v;
    const bool done = Dilate(plane, radius, abort);
    for (float& v : plane.values)
        v = 1.0f - v;
    return done;
}

Plane DistanceTo(const Plane& plane, bool inside)
{
    // Two chamfer sweeps (steps 1 and the square root of 2): close enough for placing colours across a line.
    constexpr float kFar = 1.0e9f;
    constexpr float kDiagonal = 1.41421356f;
    Plane d(plane.width, plane.height);
    for (std::size_t i = 0; i < plane.values.size(); ++i)
        d.values[i] = (plane.values[i] >= 0.5f) == inside ? 0.0f : kFar;
    const int w = plane.width, h = plane.height;
    const auto relax = [&d, w, h](int x, int y, int ox, int oy, float step) {
        const int nx = x + ox, ny = y + oy;
        if (nx >= 0 && ny >= 0 && nx < w && ny < h)
            d.At(x, y) = std::min(d.At(x, y), d.At(nx, ny) + step);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            relax(x, y, -1, 0, 1.0f), relax(x, y, 0, -1, 1.0f);
            relax(x, y, -1, -1, kDiagonal), relax(x, y, 1, -1, kDiagonal);
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 1.0f), relax(x, y, 0, 1, 1.0f);
            relax(x, y, 1, 1, kDiagonal), relax(x, y, -1, 1, kDiagonal);
        }
    return d;
}

float BlendChannel(int blend, float dst, float src)
{
    switch (blend) {
    case 2: return dst * src;                        // Multiply
    case 5: return dst + src - dst * src;            // Screen
    case 1: return std::min(dst, src);               // Darken
    case 4: return std::max(dst, src);               // Lighten
    default: return src;
    }
}

} // namespace RasterPixels
