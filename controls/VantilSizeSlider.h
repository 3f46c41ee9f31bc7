#pragma once
// CVantilSizeSlider: the line-width slider: a wedge, thin at the left and full height at the right, under a
// pointer thumb.
#include "platform/ui/SizeSlider.h"

class CVantilSizeSlider : public OrvexUiGdi::CSizeSlider {
public:
    explicit CVantilSizeSlider(QWidget* parent = nullptr);
    // Loads "Slider Thumb Pointer.png" once.
    void LoadThumb();

protected:
    void DrawChannel(QPainter& painter, const QRect& channel) override;
    QImage GetThumb() override;

private:
    QImage m_thumb;
    bool m_thumbLoaded = false;
};
