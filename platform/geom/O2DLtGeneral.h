#pragma once
// The general affine transform: any matrix, editable, and what every transform class converts to.
#include "platform/geom/O2DLtBase.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

class CVariant;

class O2DLtGeneral : public O2DLtBase {
public:
    // Create
    // The identity.
    constexpr O2DLtGeneral() = default;
    // Coefficients in script order.
    constexpr O2DLtGeneral(double m11, double m12, double m13, double m21, double m22, double m23)
        : O2DLtBase(m11, m12, m13, m21, m22, m23) {}
    constexpr O2DLtGeneral(const O2DLtBase& t) : O2DLtBase(t) {}
    // src onto dst per axis, corners as given (swapped corners mirror); a zero src extent gives factor 1.
    O2DLtGeneral(const CRect& dst, const CRect& src);
    // Move about to the origin, then t, then back.
    O2DLtGeneral(const CPoint& about, const O2DLtBase& t);
    // t, then a move by d.
    static O2DLtGeneral TransformPlusTranslate(const O2DLtBase& t, const CSize& d);

    // Change
    void Set(const CRect& dst, const CRect& src);
    void SetM11(double v) { m_m11 = v; }
    void SetM12(double v) { m_m12 = v; }
    void SetM13(double v) { m_m13 = v; }
    void SetM21(double v) { m_m21 = v; }
    void SetM22(double v) { m_m22 = v; }
    void SetM23(double v) { m_m23 = v; }
    void SetToIdentity() { *this = O2DLtGeneral(); }
    // this = this then next. Inline, as every move of every object composes its transform: the products and sums
    // are the geometry library's, in its order, so that the result is the same to the last bit.
    O2DLtGeneral& operator+=(const O2DLtBase& next)
    {
        const O2DLtBase& n = next;
        const double m11 = m_m11 * n.GetM11() + m_m21 * n.GetM12();
        const double m21 = m_m11 * n.GetM21() + m_m21 * n.GetM22();
        const double m12 = m_m12 * n.GetM11() + m_m22 * n.GetM12();
        const double m22 = m_m12 * n.GetM21() + m_m22 * n.GetM22();
        const double m13 = n.GetM13() + (m_m13 * n.GetM11() + m_m23 * n.GetM12());
        const double m23 = n.GetM23() + (m_m13 * n.GetM21() + m_m23 * n.GetM22());
        *this = O2DLtGeneral(m11, m12, m13, m21, m22, m23);
        return *this;
    }
    // this = first then this.
    void AddRight(const O2DLtBase& first);
    // The inverse of PolarDecompose: L = R(r1) diag(s1) R(r2) diag(s2), moved by translation.
    void PolarCompose(const O2DDblPoint& translation, const O2DDblPoint& s1, double r1, double r2,
                      const O2DDblPoint& s2);

    // Persist
    // The variant's transform form (exact round trip).
    CVariant ToVariant() const;
    // None when the value holds no transform.
    static std::optional<O2DLtGeneral> FromVariant(const CVariant& value);
    // Six little-endian doubles: M11, M12, M13, M21, M22, M23.
    QByteArray ToBinary() const;
    // None when fewer than 48 bytes are given.
    static std::optional<O2DLtGeneral> FromBinary(QByteArrayView data);
};

// The name the text controller takes.
using O2DLtPlanar = O2DLtGeneral;
