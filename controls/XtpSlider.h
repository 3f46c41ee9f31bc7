#pragma once
// XtpSlider: the drop-down of a slider button, a horizontal track of `length` pixels with 8 pixels either side.
// A press or a drag with the button down sets the value under the pointer and tells the moved handler; the
// release sets it once more, closes the slider and tells the released handler, which runs the command.
#include <QWidget>

#include <functional>

class XtpSlider : public QWidget {
public:
    explicit XtpSlider(QWidget* parent = nullptr);
    ~XtpSlider() override;

    // The range and value the command's update sets; SetValue holds the value to the range.
    void SetRange(int minimum, int maximum);
    void SetValue(int value);
    void SetLength(int length);
    int GetMinimum() const { return m_minimum; }
    int GetMaximum() const { return m_maximum; }
    int GetValue() const { return m_value; }
    int GetLength() const { return m_length; }

    // The value under x (client pixels): minimum + (maximum - minimum) x (x - 8) / length in whole numbers, held
    // to the range; the minimum on a track of no length.
    int ValueAt(int x) const;
    // Where the thumb's tip stands (client x): the left end when the range is empty.
    int ThumbAt() const;

    // Shows it under the rectangle anchor (global pixels), (length + 16) x 16.
    void PopupUnder(const QRect& anchor);

    void SetMovedHandler(std::function<void()> handler) { m_onMoved = std::move(handler); }
    void SetReleasedHandler(std::function<void()> handler) { m_onReleased = std::move(handler); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void track(int x);

    int m_minimum = 0;
    int m_maximum = 100;
    int m_value = 50;
    int m_length = 200;
    bool m_pressed = false;
    std::function<void()> m_onMoved;
    std::function<void()> m_onReleased;
};
