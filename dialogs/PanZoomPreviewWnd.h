#pragma once
// PanZoomPreviewWnd: the brush editor's picture of a texture (or of a vector brush's outlines), zoomed in up to
// five times and panned by dragging, with the head and tail of the brush tinted and their boundaries as
// markers that can be dragged. A marker never passes the other one.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

#include <functional>

class PanZoomPreviewWnd : public QWidget {
public:
    explicit PanZoomPreviewWnd(QWidget* parent = nullptr);

    // Zoom 1, no pan, head end 0, tail start 1, no drag; picture as given (null: none).
    void Reset(const QImage& picture, int textureWidth);
    void SetMarkers(double headEnd, double tailStart);
    double GetHeadEnd() const { return m_headEnd; }
    double GetTailStart() const { return m_tailStart; }
    // K parts of the body are shown divided by dotted lines (2 or more).
    void SetBodyParts(int parts);
    void SetZoom(double zoom);
    double GetZoom() const { return m_zoom; }
    QPoint GetPan() const { return m_pan; }
    // The part of the texture shown, in texture pixels.
    QRect GetZoomRect() const { return m_zoomRect; }
    // Where texture x (fraction of the width) falls in the window, and back.
    double WindowXOf(double fraction) const;
    double FractionAt(double windowX) const;
    bool HasPicture() const { return !m_picture.isNull(); }

    // Called while a marker is dragged.
    void SetMarkersMovedHandler(std::function<void()> handler) { m_onMarkersMoved = std::move(handler); }
    // Pixels a press may miss a marker by.
    static constexpr int kMarkerSlop = 3;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class Drag { None, Pan, Head, Tail };
    void computeZoomRect();
    QRectF pictureArea() const;
    void dragMarkerTo(double windowX);

    QImage m_picture;
    int m_textureWidth = 0;
    double m_zoom = 1.0;
    QPoint m_pan;
    QRect m_zoomRect;
    double m_headEnd = 0.0;
    double m_tailStart = 1.0;
    int m_bodyParts = 0;
    Drag m_drag = Drag::None;
    QPoint m_dragStart;
    QPoint m_dragNow;
    std::function<void()> m_onMarkersMoved;
};
