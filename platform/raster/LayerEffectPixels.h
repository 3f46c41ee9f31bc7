#pragma once
// The pixel work behind the layer effects: float planes of coverage, blurred and grown in parallel rows.
#include <cstddef>
#include <vector>

namespace OrvexGDI {
class AbortFlag;
}

namespace RasterPixels {

// One value per pixel, rows top-down.
struct Plane {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    Plane() = default;
    Plane(int w, int h) : width(w), height(h), values(std::size_t(w) * std::size_t(h), 0.0f) {}
    float& At(int x, int y) { return values[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    float At(int x, int y) const { return values[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    // 0 outside the plane.
    float Get(int x, int y) const { return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : At(x, y); }
    // Bilinear, 0 outside.
    float Sample(double x, double y) const;
};

// An approximate Gaussian: three box passes whose reach adds up to the radius (pixels). False when aborted.
bool Blur(Plane& plane, double radius, const OrvexGDI::AbortFlag* abort);
// Each value becomes the largest within radius pixels (a square). False when aborted.
bool Dilate(Plane& plane, int radius, const OrvexGDI::AbortFlag* abort);
// Each value becomes the smallest within radius pixels (a square). False when aborted.
bool Erode(Plane& plane, int radius, const OrvexGDI::AbortFlag* abort);
// For each pixel, about how many pixels away the nearest pixel lies whose value is at least a half (inside
// set) or below a half (inside clear); a very large value when there is none.
Plane DistanceTo(const Plane& plane, bool inside);

// One colour channel (0..1) of src laid on dst in a layer blend mode: 0 normal, 1 darken, 2 multiply, 4 lighten,
// 5 screen; other modes lay src as it is.
float BlendChannel(int blend, float dst, float src);

} // namespace RasterPixels
