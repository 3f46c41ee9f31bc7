#pragma once
// OrvexUiGdi::ColourTriangleCtrl: a hue ring round a saturation-value triangle. The triangle either turns with
// the hue (its pure corner points at the hue on the ring) or stays upright.
#include "platform/ui/ColourHSVControl.h"

#include <QImage>
#include <QPointF>

namespace OrvexUiGdi {

class ColourTriangleCtrl : public ColourHSVControl {
public:
    explicit ColourTriangleCtrl(bool rotateWithHue, QWidget* parent = nullptr);

    QString GetDescription() const override;

protected:
    void OnDraw(QPainter& painter) override;
    // The point of the ring's circle of radius at a hue angle in degrees (0 red, counter-clockwise).
    QPointF GetPointOfAngle(double degrees, double radius) const;
    // The ring's outer radius in pixels.
    double GetRingRadius() const;
    bool StartDrag(const QPoint& point) override;
    void DragTo(const QPoint& point) override;

private:
    enum class Part { None, Ring, Triangle };
    struct Geometry {
        QPointF centre;
        double outer = 0;
        double inner = 0;
        QPointF hueCorner, whiteCorner, blackCorner;
    };
    struct Weights {
        double hue, white, black;
    };

    Geometry geometry() const;
    static Weights weightsAt(const Geometry& g, const QPointF& point);
    const QImage& triangleImage(const Geometry& g);

    bool m_rotate;
    Part m_dragPart = Part::None;
    QImage m_triangle;
    double m_triangleHue = -1;
    QSize m_triangleSize;
};

} // namespace OrvexUiGdi
