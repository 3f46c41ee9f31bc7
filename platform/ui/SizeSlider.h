#pragma once
// CSizeSlider: a horizontal slider over sizes whose steps grow along it: each range starts at a value and runs
// a number of equal steps, so fine sizes get fine steps and large ones coarse. Values are in the owner's unit.
// A move tells the owner's handler (the new value, and whether a drag ended with it); the program's own
// settings tell no one. Subclasses draw the channel and the thumb.
#include <QImage>
#include <QWidget>

#include <functional>
#include <vector>

namespace OrvexUiGdi {

class CSizeSlider : public QWidget {
public:
    explicit CSizeSlider(QWidget* parent = nullptr);
    ~CSizeSlider() override;

    // Ranges, in order: from start, steps of step (the last range also holds its end).
    void ClearRanges();
    void AddRange(double start, int steps, double step);
    int GetPositionCount() const { return int(m_values.size()); }
    double GetValueAt(int position) const;
    // The position whose value is nearest value.
    int GetPositionOf(double value) const;

    // The value shown (kept as given, also between positions or beyond the ends) and its position.
    double GetValue() const { return m_value; }
    void SetValue(double value);
    int GetPosition() const;

    using MovedHandler = std::function<void(double value, bool dragEnded)>;
    void SetMovedHandler(MovedHandler handler) { m_moved = std::move(handler); }
    // As a person moves the thumb to position; dragEnded when the thumb is let go there.
    void MoveTo(int position, bool dragEnded);
    bool HasCapture() const { return m_dragging; }
    void SetFocusFrame(bool frame) { m_focusFrame = frame; }

    QSize sizeHint() const override { return {140, 24}; }

protected:
    // The channel between the ends, in widget pixels.
    virtual void DrawChannel(QPainter& painter, const QRect& channel);
    // The thumb's picture; a null image draws a small triangle.
    virtual QImage GetThumb() { return QImage(); }
    QRect channelRect() const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int positionAt(int x) const;
    int xOf(int position) const;

    std::vector<double> m_values;
    double m_value = 0.0;
    bool m_dragging = false;
    bool m_focusFrame = true;
    MovedHandler m_moved;
};

} // namespace OrvexUiGdi

using OrvexUiGdi::CSizeSlider;
