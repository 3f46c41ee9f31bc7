#pragma once
// OrvexUiGdi::CColourPickerCtrl: the screen colour picker. Pressing on it and dragging picks the colour under
// the pointer until the button is let go; each pick is held (an RGB colour) and announced with OnColourPicked,
// whose flag is true for the last pick of a drag.
#include "platform/ui/ColourControl.h"

#include <optional>

namespace OrvexUiGdi {

class CColourPickerCtrl : public ColourControl {
public:
    explicit CColourPickerCtrl(QWidget* parent = nullptr);

    // "Colour Picker"
    QString GetDescription() const override;
    // Whether a drag is picking colours.
    bool IsTracking() const { return IsDragging(); }

    // The colour at a screen point: the program's own windows are read from their widgets, anything else from
    // the screen where the system allows it; none when nothing can be read.
    static std::optional<COLORREF> SampleAt(const QPoint& globalPoint);

    boost::signals2::signal<void(bool finished)> OnColourPicked;

protected:
    void OnDraw(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pick(const QPoint& globalPoint, bool finished);
};

} // namespace OrvexUiGdi
