/*
 * Combines, inverts and applies 3 x 3 projective matrices, stored row by row and acting on column
 * vectors (x, y, 1). Apply draws a bitmap through the forward matrix into a new one of the given
 * size.
 */
#include "platform/gdi/Deformer.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <cmath>

namespace OrvexGDI {

namespace {

constexpr double kDeformerSingular = 1e-12;

} // namespace

CDeformer::Matrix CDeformer::Then(const Matrix& first, const Matrix& next)
{
    Matrix out{};
    for (int r = 0; r < 3; ++r) {
        // The later step stands on the left of the product: doubling and then moving by 10 takes x
        // = 3 to 16, not 26.
        for (int c = 0; c < 3; ++c)
            out[r * 3 + c] = next[r * 3] * first[c] + next[r * 3 + 1] * first[3 + c] + next[r * 3 + 2] * first[6 + c];
    }
    return out;
}

std::optional<CDeformer::Matrix> CDeformer::Inverse(const Matrix& m)
{
    // The adjugate over the determinant.
    const Matrix adj = {m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
                        m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
                        m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
    // Expands along the first row, reusing the adjugate's first column.
    const double det = m[0] * adj[0] + m[1] * adj[3] + m[2] * adj[6];
    if (!std::isfinite(det) || std::abs(det) < kDeformerSingular)
        return std::nullopt;
    Matrix out{};
    for (int i = 0; i < 9; ++i)
        out[i] = adj[i] / det;
    return out;
}

std::optional<std::array<double, 2>> CDeformer::Map(const Matrix& m, double x, double y)
{
    const double w = m[6] * x + m[7] * y + m[8];
    // Written as a negation so that a NaN is refused along with zero and negative w.
    if (!(w > 0))
        return std::nullopt;
    return std::array<double, 2>{(m[0] * x + m[1] * y + m[2]) / w, (m[3] * x + m[4] * y + m[5]) / w};
}

CPtr<CLtBitmap> CDeformer::Apply(const CLtBitmap& src, const CSize& size) const
{
    // The inverse is computed only to refuse a singular matrix; its value is not used.
    if (size.cx <= 0 || size.cy <= 0 || !src.IsValid() || !Inverse(m_forward))
        return nullptr;
    const QImage source = src.ToImage();
    if (source.isNull())
        return nullptr;
    QImage out(size.cx, size.cy, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return nullptr;
    // A new QImage holds undefined pixels, and the drawing may not cover them all.
    out.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const Matrix& m = m_forward;
        // Qt multiplies row vectors: its matrix is ours transposed.
        painter.setTransform(QTransform(m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]));
        painter.drawImage(QPointF(0, 0), source);
    }
    return CLtBitmap::FromImage(out);
}

} // namespace OrvexGDI
