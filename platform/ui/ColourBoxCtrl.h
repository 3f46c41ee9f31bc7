#pragma once
// OrvexUiGdi::ColourBoxCtrl: a square of two of hue, saturation and value beside a strip of the third. The
// strip channel is 0 hue (the square then spans saturation across and value upwards), 1 saturation or
// 2 value (the square spans hue across and the remaining channel upwards).
#include "platform/ui/ColourHSVControl.h"

#include <QImage>

namespace OrvexUiGdi {

class ColourBoxCtrl : public ColourHSVControl {
public:
    explicit ColourBoxCtrl(int stripChannel = 0, QWidget* parent = nullptr);

    QString GetDescription() const override;

protected:
    void OnDraw(QPainter& painter) override;
    bool StartDrag(const QPoint& point) override;
    void DragTo(const QPoint& point) override;

private:
    QRect boxRect() const;
    QRect stripRect() const;
    // The hue, saturation and value with the strip channel at strip and the square's two at across and up.
    void compose(double strip, double across, double up, double hsv[3]) const;
    QImage squareImage() const;

    int m_strip;
    int m_across;
    int m_up;
    bool m_draggingStrip = false;
};

} // namespace OrvexUiGdi
