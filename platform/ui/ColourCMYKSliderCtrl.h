#pragma once
// OrvexUiGdi::ColourCMYKSliderCtrl: cyan, magenta, yellow and black ink sliders, in percent (0..100) or, with
// byte values, 0..255. Edits make CMYK colours.
#include "platform/ui/ColourSliderCtrl.h"

namespace OrvexUiGdi {

class ColourCMYKSliderCtrl : public ColourSliderCtrl {
public:
    explicit ColourCMYKSliderCtrl(bool byteValues = false, QWidget* parent = nullptr);

    QString GetDescription() const override;

protected:
    std::vector<int> ValuesOf(const OrvexGDI::CColour& colour) const override;
    std::unique_ptr<OrvexGDI::CColour> ColourOf(const std::vector<int>& values) const override;

private:
    int toShown(int ink) const;
    BYTE toInk(int shown) const;

    bool m_byteValues;
};

} // namespace OrvexUiGdi
