#pragma once
// ColourSchemeTriangleCtrl: the palette designer's colour triangle. Over the hue ring it marks, with small white
// circles, the other hues of the colour scheme chosen, so that the scheme's spread shows at the base colour.
#include "platform/ui/ColourTriangleCtrl.h"

#include <vector>

class ColourSchemeTriangleCtrl : public OrvexUiGdi::ColourTriangleCtrl {
public:
    explicit ColourSchemeTriangleCtrl(QWidget* parent = nullptr);

    void SetSchemeType(int type);
    void SetSchemeAngle(double angle);
    // The hues marked, in degrees (the base hue plus the scheme's offsets).
    std::vector<double> GetMarkedHues() const;

protected:
    void OnDraw(QPainter& painter) override;

private:
    int m_schemeType = 0;
    double m_schemeAngle = 20;
};
