#pragma once
// CGradientSliderCtrl: a slider whose groove is a gradient ramp (the transparency editors show their 0..255
// level over a white-to-black ramp). Without a gradient, or while disabled, it is a plain slider.
#include "platform/gdi/ColourIntPairs.h"

#include <QSlider>

#include <memory>

class CGradientSliderCtrl : public QSlider {
public:
    explicit CGradientSliderCtrl(QWidget* parent = nullptr);

    // Takes the place, rectangle, id and range of the dialog's slider id (which goes); false when there is none.
    bool CreateFromPlaceholder(QWidget* dialog, int id);
    // The stops of the groove (shared; null for none) and the section shown, 0..1.
    void SetGradient(std::shared_ptr<const OrvexGDI::ColourIntPairs> gradient, double from, double to);
    const OrvexGDI::ColourIntPairs* GetGradient() const { return m_gradient.get(); }
    // The groove's rectangle in the slider.
    QRect ChannelRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<const OrvexGDI::ColourIntPairs> m_gradient;
    double m_from = 0.0;
    double m_to = 1.0;
};
