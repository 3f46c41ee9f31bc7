#pragma once
// VNColourPickerCtrl: the eyedropper button of the Colour pane. Pressed and dragged out of the button it picks the
// colour under the pointer: anywhere in the program's windows and, where the display server lets a program read
// it (X11, not Wayland), anywhere on the screen; each colour picked is reported. A click that never left the
// button switches the view to the colour picker tool.
#include <QWidget>

#include <functional>
#include <memory>

class CColourPicker;
class CVantilView;

class VNColourPickerCtrl : public QWidget {
public:
    static constexpr int kControlId = 33157;

    explicit VNColourPickerCtrl(QWidget* parent = nullptr);
    ~VNColourPickerCtrl() override;

    void SetView(CVantilView* view) { m_view = view; }
    // Called with each colour picked (a COLORREF) while dragging.
    std::function<void(unsigned colour)> OnColourPicked;
    bool IsPicking() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pickAt(const QPoint& global);

    std::unique_ptr<CColourPicker> m_picker;
    CVantilView* m_view = nullptr;
    bool m_leftControl = false;
    bool m_pressed = false;
};
