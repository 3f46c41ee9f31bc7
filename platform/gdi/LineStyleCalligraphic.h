#pragma once
// CLineStyleCalligraphic: drawn with a flat nib as long as the line width and a quarter of that thick, held at
// the nib angle (hundredths of a degree, anticlockwise on the page from the x axis).
#include "platform/gdi/LineStyle.h"

namespace OrvexGDI {

class CLineStyleCalligraphic : public CLineStyle {
    OC_DECLARE_DYNCREATE()
public:
    static constexpr int kDefaultNibAngle = 4500;
    static constexpr double kNibThickness = 0.25;

    explicit CLineStyleCalligraphic(double width = 0.0);
    std::unique_ptr<CLineStyle> Clone() const override;
    // The nib turns (and mirrors) with t.
    void Transform(const O2DLtBase& t) override;
    // Even a move renormalises the nib angle.
    bool FollowsTransforms() const override { return true; }
    // The nib's sweep along each path: one piece per path, traced edge by edge.
    void Generate(const O2DOutline& outline, CLineStyleVisitor& visitor) const override;

    int GetNibAngle() const { return m_nibAngle; }
    void SetNibAngle(int hundredths) { m_nibAngle = hundredths; }

    // Persist: "NibAngle" besides the line style's.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    void CopyOwnMasked(const CLineStyle& other, int mask) override;
    bool OwnEqualMasked(const CLineStyle& other, int mask) const override;
    size_t OwnHash() const override { return size_t(m_nibAngle); }
    // The nib turns the shorter way round.
    void TweenOwn(const CLineStyle& from, const CLineStyle& to, const OCInterpolater& interp) override;
    void ShapePen(cairo_t* cr) const override;

private:
    int m_nibAngle = kDefaultNibAngle;
};

} // namespace OrvexGDI

using OrvexGDI::CLineStyleCalligraphic;
