/*
 * Builds, composes and stores general affine transforms. Composition goes through operator+= for a
 * step applied afterwards and AddRight for one applied before, and the order decides the result.
 * The variant and binary forms each have a writer and a reader that must agree on coefficient
 * order.
 */
#include "platform/geom/O2DLtGeneral.h"

#include "platform/geom/O2DLtTranslate.h"
#include "platform/geom/detail/Binary.h"
#include "platform/geom/detail/Lib2Geom.h"
#include "platform/kernel/Variant.h"

#include <cmath>

using namespace Orvex2D::detail;

namespace {

// src onto dst along one axis: factor and offset; a zero src extent keeps the factor at 1.
void axisMap(double dstLo, double dstHi, double srcLo, double srcHi, double& factor, double& offset)
{
    // Mapping 5..10 onto 10..30 gives factor 4 and offset 10 - 5 * 4 = -10. With a zero extent the
    // division is skipped and srcLo still lands on dstLo.
    const double src = srcHi - srcLo;
    factor = src == 0 ? 1.0 : (dstHi - dstLo) / src;
    offset = dstLo - srcLo * factor;
}

// R(a) anticlockwise times diag(s).
void rotateScale(double a, const O2DDblPoint& s, double m[4])
{
    // Row-major result; each factor multiplies a whole column because the scale acts before the
    // rotation.
    const double c = std::cos(a);
    const double n = std::sin(a);
    m[0] = c * s.x;
    m[1] = n * s.y;
    m[2] = -n * s.x;
    m[3] = c * s.y;
}

} // namespace

O2DLtGeneral::O2DLtGeneral(const CRect& dst, const CRect& src) { Set(dst, src); }

// The point about stays fixed unless t itself moves the origin. Converting to double before
// negating avoids integer overflow at the smallest int.
O2DLtGeneral::O2DLtGeneral(const CPoint& about, const O2DLtBase& t)
    : O2DLtGeneral(O2DLtTranslate(-double(about.x), -double(about.y)))
{
    *this += t;
    *this += O2DLtTranslate(about.x, about.y);
}

O2DLtGeneral O2DLtGeneral::TransformPlusTranslate(const O2DLtBase& t, const CSize& d)
{
    O2DLtGeneral out(t);
    // Added after t, so d is not scaled by it: doubling and then moving by 5 takes x = 1 to 7, not
    // 12.
    out += O2DLtTranslate(d.cx, d.cy);
    return out;
}

void O2DLtGeneral::Set(const CRect& dst, const CRect& src)
{
    double fx = 1;
    double ox = 0;
    double fy = 1;
    double oy = 0;
    axisMap(dst.left, dst.right, src.left, src.right, fx, ox);
    axisMap(dst.top, dst.bottom, src.top, src.bottom, fy, oy);
    *this = O2DLtGeneral(fx, 0, ox, 0, fy, oy);
}

// The geometry library multiplies row vectors, so the left factor acts first.
void O2DLtGeneral::AddRight(const O2DLtBase& first) { *this = FromAffine(ToAffine(first) * ToAffine(*this)); }

void O2DLtGeneral::PolarCompose(const O2DDblPoint& translation, const O2DDblPoint& s1, double r1, double r2,
                                const O2DDblPoint& s2)
{
    double a[4];
    double b[4];
    rotateScale(r1, s1, a);
    rotateScale(r2, s2, b);
    // [a0 a1; a2 a3] times [b0 b1; b2 b3]
    *this = O2DLtGeneral(a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], translation.x,
                         a[2] * b[0] + a[3] * b[2], a[2] * b[1] + a[3] * b[3], translation.y);
}

CVariant O2DLtGeneral::ToVariant() const
{
    // The variant keeps the row-vector naming: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
    CVariant::Transform v;
    v.m11 = m_m11;
    v.m21 = m_m12;
    v.dx = m_m13;
    v.m12 = m_m21;
    v.m22 = m_m22;
    v.dy = m_m23;
    return CVariant(v);
}

std::optional<O2DLtGeneral> O2DLtGeneral::FromVariant(const CVariant& value)
{
    CVariant::Transform v;
    if (!value.ToTransform(v))
        return std::nullopt;
    // The variant's m21 fills M12 and its m12 fills M21, undoing the swap in ToVariant; taken in
    // name order, a rotation would come back turned the other way.
    return O2DLtGeneral(v.m11, v.m21, v.dx, v.m12, v.m22, v.dy);
}

QByteArray O2DLtGeneral::ToBinary() const
{
    QByteArray out;
    for (double v : {m_m11, m_m12, m_m13, m_m21, m_m22, m_m23})
        PutDouble(out, v);
    return out;
}

std::optional<O2DLtGeneral> O2DLtGeneral::FromBinary(QByteArrayView data)
{
    BinaryReader in(data);
    double m[6];
    for (double& v : m) {
        // Short data ends the read with no partly filled transform; bytes after the sixth double
        // are left unread.
        if (!in.GetDouble(v))
            return std::nullopt;
    }
    return O2DLtGeneral(m[0], m[1], m[2], m[3], m[4], m[5]);
}
