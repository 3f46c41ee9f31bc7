#pragma once
// OrvexUiGdi::ColourRGBSliderCtrl: red, green and blue sliders (0..255); the value fields show decimal or,
// with base 16, two hexadecimal digits. Edits make RGB colours.
#include "platform/ui/ColourSliderCtrl.h"

namespace OrvexUiGdi {

class ColourRGBSliderCtrl : public ColourSliderCtrl {
public:
    explicit ColourRGBSliderCtrl(int base = 10, QWidget* parent = nullptr);

    QString GetDescription() const override;

protected:
    std::vector<int> ValuesOf(const OrvexGDI::CColour& colour) const override;
    std::unique_ptr<OrvexGDI::CColour> ColourOf(const std::vector<int>& values) const override;

private:
    int m_base;
};

} // namespace OrvexUiGdi
