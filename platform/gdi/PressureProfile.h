#pragma once
// CPressureProfile: how a line's width (and a brush's opacity) follows the pen's pressure along it. The curve
// gives the pressure (y, 0..1) over the relative length of the line (x, 0..1); the range maps that pressure to
// a fraction of the line's width, and the scales say how strongly width and opacity follow it.
#include "platform/common/OCObject.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/kernel/IPropHandler.h"

#include <QString>

namespace OrvexGDI {

class CPressureProfile : public OCObject, public virtual IPropHandler {
    OC_DECLARE_DYNCREATE()
public:
    // Create
    CPressureProfile();
    CPressureProfile(const O2DDblCurve& curve, const QString& label);
    CPressureProfile(const CPressureProfile&) = default;
    CPressureProfile& operator=(const CPressureProfile&) = default;
    ~CPressureProfile() override;

    // The curve
    const O2DDblCurve& GetProfile() const { return m_curve; }
    // Copies curve.
    void SetProfile(const O2DDblCurve& curve) { m_curve = curve; }
    const QString& GetLabel() const { return m_label; }
    void SetLabel(const QString& label) { m_label = label; }

    // Settings, each a fraction 0..1; values not finite or outside it are held to it.
    // The width fraction at no pressure and at full pressure.
    double GetRangeLower() const { return m_rangeLower; }
    void SetRangeLower(double value);
    double GetRangeUpper() const { return m_rangeUpper; }
    void SetRangeUpper(double value);
    // How strongly width and opacity follow the pressure (0: not at all).
    double GetWidthScale() const { return m_widthScale; }
    void SetWidthScale(double value);
    double GetOpacityScale() const { return m_opacityScale; }
    void SetOpacityScale(double value);

    // Inspect
    // A curve of at least two nodes, every point finite, the first node left of the last.
    bool IsValid() const;
    // The curve's pressure at the relative position t, 0..1; t outside the curve's extent (or not finite) is
    // taken at its nearer end. 1 for a profile that is not valid.
    double GetPressureAt(double t) const;
    // The fraction of the full width at t: 1 - scale + scale * (lower + (upper - lower) * pressure).
    double GetWidthFactor(double t) const;
    // The fraction of full opacity at t, alike with the opacity scale and no range.
    double GetOpacityFactor(double t) const;

    friend bool operator==(const CPressureProfile& a, const CPressureProfile& b);

    // Persist: "Label", "RangeLower", "RangeUpper", "WidthScale", "OpacityScale" and the child "Curve".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    O2DDblCurve m_curve;
    QString m_label;
    double m_rangeLower = 0.0;
    double m_rangeUpper = 1.0;
    double m_widthScale = 1.0;
    double m_opacityScale = 0.0;
};

} // namespace OrvexGDI

using OrvexGDI::CPressureProfile;
