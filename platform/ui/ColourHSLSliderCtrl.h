#pragma once
// OrvexUiGdi::ColourHSLSliderCtrl: hue (0..359 degrees), saturation and lightness (0..100) sliders. Edits make
// HSL colours.
#include "platform/ui/ColourSliderCtrl.h"

namespace OrvexUiGdi {

class ColourHSLSliderCtrl : public ColourSliderCtrl {
public:
    explicit ColourHSLSliderCtrl(QWidget* parent = nullptr);

    QString GetDescription() const override;

protected:
    std::vector<int> ValuesOf(const OrvexGDI::CColour& colour) const override;
    std::unique_ptr<OrvexGDI::CColour> ColourOf(const std::vector<int>& values) const override;
};

} // namespace OrvexUiGdi
