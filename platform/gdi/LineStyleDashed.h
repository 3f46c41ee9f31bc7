#pragma once
// CLineStyleDashed: dashes and gaps, each given in hundredths of the line width: {120, 120} on a line 200 units
// wide makes 240-unit dashes and gaps. The pattern repeats along the line.
#include "platform/gdi/LineStyle.h"

namespace OrvexGDI {

class CLineStyleDashed : public CLineStyle {
    OC_DECLARE_DYNCREATE()
public:
    explicit CLineStyleDashed(double width = 0.0);
    std::unique_ptr<CLineStyle> Clone() const override;

    // Dash, gap, dash, ... Negative lengths are taken as 0.
    const std::vector<double>& GetSegmentSpacing() const { return m_segments; }
    void SetSegmentSpacing(const std::vector<double>& segments);
    // Empty (an unbroken line) when the segments add up to nothing.
    std::vector<double> GetDashArray(double width) const override;

    // Persist: "Segments" besides the line style's.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    void CopyOwnMasked(const CLineStyle& other, int mask) override;
    size_t OwnHash() const override;
    // Dashes and gaps of patterns of one length move; patterns of different lengths switch halfway.
    void TweenOwn(const CLineStyle& from, const CLineStyle& to, const OCInterpolater& interp) override;

private:
    std::vector<double> m_segments{120.0, 120.0};
};

} // namespace OrvexGDI

using OrvexGDI::CLineStyleDashed;
