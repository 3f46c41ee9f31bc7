#pragma once
// CDeformer: draws a picture through a projective transform (a homography), so that a flat picture can be shown
// turned away from the viewer. The forward matrix maps the source's pixel coordinates to the destination's; the
// destination is sampled smoothly and stays transparent where no source pixel lands.
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Size.h"

#include <array>
#include <optional>

namespace OrvexGDI {

class CDeformer {
public:
    // Row-major 3 x 3: (X, Y, W) = m * (x, y, 1), the point being (X / W, Y / W).
    using Matrix = std::array<double, 9>;

    static constexpr Matrix Identity() { return {1, 0, 0, 0, 1, 0, 0, 0, 1}; }
    // first, then next.
    static Matrix Then(const Matrix& first, const Matrix& next);
    static Matrix Translate(double dx, double dy) { return {1, 0, dx, 0, 1, dy, 0, 0, 1}; }
    static Matrix Scale(double s) { return {s, 0, 0, 0, s, 0, 0, 0, 1}; }
    // Null when the matrix cannot be inverted.
    static std::optional<Matrix> Inverse(const Matrix& m);
    // The point through m; null where W is not positive (beyond the horizon).
    static std::optional<std::array<double, 2>> Map(const Matrix& m, double x, double y);

    void SetForwardMatrix(const Matrix& m) { m_forward = m; }
    const Matrix& GetForwardMatrix() const { return m_forward; }
    // A new transparent 32-bit picture of size with src drawn through the forward matrix; null for an empty
    // size, an invalid source or a matrix that cannot be inverted.
    CPtr<CLtBitmap> Apply(const CLtBitmap& src, const CSize& size) const;

private:
    Matrix m_forward = Identity();
};

} // namespace OrvexGDI

using OrvexGDI::CDeformer;
