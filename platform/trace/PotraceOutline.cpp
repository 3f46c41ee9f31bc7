/*
 * Traces a yes-or-no pixel mask into closed curves with potrace. The mask is packed into potrace's
 * bitmap, traced with the caller's settings, and each resulting path is converted point by point
 * through the given transform. Small holder structs free potrace's parameters and state on every
 * way out.
 */
#include "platform/trace/PotraceOutline.h"

#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DDblPoint.h"
#include "platform/geom/O2DPolyCurve.h"

#include <potracelib.h>

#include <cmath>
#include <vector>

namespace OrvexTrace {

namespace {

constexpr int kWordBits = 8 * sizeof(potrace_word);

// potrace's bitmap of the pixels inside; its coordinates are the pixel grid's, rows as given.
struct MaskBitmap {
    potrace_bitmap_t map{};
    std::vector<potrace_word> words;

    MaskBitmap(int width, int height, const std::function<bool(int, int)>& inside)
    {
        map.w = width;
        map.h = height;
        // Rounds up to whole words: with 64-bit words, a width of 100 takes 2.
        map.dy = (width + kWordBits - 1) / kWordBits;
        words.assign(static_cast<size_t>(map.dy) * height, 0);
        // map points into words, so the vector must not be resized after this.
        map.map = words.data();
        for (int y = 0; y < height; ++y) {
            potrace_word* line = words.data() + static_cast<size_t>(y) * map.dy;
            for (int x = 0; x < width; ++x) {
                // The leftmost pixel of a word sits in its highest bit, as potrace expects.
                if (inside(x, y))
                    line[x / kWordBits] |= potrace_word(1) << (kWordBits - 1 - x % kWordBits);
            }
        }
    }
};

struct PotraceParams {
    potrace_param_t* p = potrace_param_default();
    ~PotraceParams() { potrace_param_free(p); }
};

struct PotraceState {
    potrace_state_t* s = nullptr;
    ~PotraceState()
    {
        if (s)
            potrace_state_free(s);
    }
};

// Rounds only after the transform, so no precision is lost before scaling.
CPoint mapPoint(const O2DLtGeneral& t, const potrace_dpoint_t& p)
{
    O2DDblPoint d(p.x, p.y);
    t.ApplyTo(d);
    return CPoint(static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y)));
}

O2DCurve toCurve(const potrace_curve_t& curve, const O2DLtGeneral& t)
{
    O2DCurve out;
    // potrace's curves are closed, so the end of the last segment is where the first begins.
    out.StartCurve(mapPoint(t, curve.c[curve.n - 1][2]));
    for (int i = 0; i < curve.n; ++i) {
        const potrace_dpoint_t* c = curve.c[i];
        // A corner segment uses only c[1], the corner itself, and c[2], its end; c[0] has no
        // meaning there.
        if (curve.tag[i] == POTRACE_CORNER) {
            out.AddLine(mapPoint(t, c[1]));
            out.AddLine(mapPoint(t, c[2]));
        } else {
            out.AddCubicSimple(mapPoint(t, c[0]), mapPoint(t, c[1]), mapPoint(t, c[2]), 0, 0);
        }
    }
    out.EndCurve();
    out.SetIsClosed(true);
    return out;
}

} // namespace

int TraceMaskOutline(int width, int height, const std::function<bool(int, int)>& inside, const O2DLtGeneral& t,
                     const OutlineSettings& settings, O2DPolyCurve& curves)
{
    curves.DeleteAll();
    if (width <= 0 || height <= 0 || !inside)
        return -1;
    const MaskBitmap mask(width, height, inside);
    PotraceParams params;
    if (!params.p)
        return -2;
    // A negative setting keeps potrace's own default.
    if (settings.turd >= 0)
        params.p->turdsize = settings.turd;
    if (settings.alphaMax >= 0)
        params.p->alphamax = settings.alphaMax / 1000.0;
    PotraceState state;
    state.s = potrace_trace(params.p, &mask.map);
    if (!state.s || state.s->status != POTRACE_STATUS_OK)
        return -3;
    for (const potrace_path_t* path = state.s->plist; path; path = path->next) {
        // Holes are paths of their own in this list, so small ones are dropped too.
        if (path->curve.n <= 0 || path->area < settings.speckle)
            continue;
        curves.Add(toCurve(path->curve, t));
    }
    return curves.GetSize() > 0 ? 0 : 1;
}

} // namespace OrvexTrace
