#pragma once
// OrvexUiGdi::ColourHSVControl: the base of the painted models that work in hue, saturation and value (the
// triangle and the box). It keeps the three values itself, so that a grey keeps the hue the user chose, and
// makes RGB colours from them.
#include "platform/ui/ColourControl.h"

namespace OrvexUiGdi {

class ColourHSVControl : public ColourControl {
public:
    // The values shown, each 0..1.
    double GetHue() const { return m_hsv[0]; }
    double GetSaturation() const { return m_hsv[1]; }
    double GetValue() const { return m_hsv[2]; }

protected:
    explicit ColourHSVControl(QWidget* parent) : ColourControl(parent) {}

    // Sets the values (clamped) and makes the held colour from them.
    void SetHSV(double hue, double saturation, double value);
    QColor CurrentQColor() const;
    double Channel(int index) const { return m_hsv[index]; }

    void OnNewColour() override;
    // The pointer presses, drags and lets go; DragTo places the marker under point.
    virtual bool StartDrag(const QPoint& point) = 0;
    virtual void DragTo(const QPoint& point) = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double m_hsv[3] = {0.0, 0.0, 1.0};
};

} // namespace OrvexUiGdi
