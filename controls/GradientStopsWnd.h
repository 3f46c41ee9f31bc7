#pragma once
// CGradientStopsWnd: the stop bar of the gradient editors. It shows the gradient as a ramp with a marker under it
// for every stop; a click on a marker selects the stop and drags it along (or, for a stop that may go, off the
// bar to take it out until the pointer comes back), a click under the ramp adds a stop there, a click on the ramp
// gives the current stop the colour under the pointer, and Delete removes the current stop. It changes nothing
// itself: every edit goes through the dialog's stops model, and it repaints when the model tells it.
#include "controls/GradientStopsModel.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <memory>

class CGradientStopsWnd : public QWidget, public GradientNotificationReceiver {
public:
    // Registers with the model, which must outlive the window.
    CGradientStopsWnd(GradientStopsModel& model, bool showSegments, QWidget* parent = nullptr);
    ~CGradientStopsWnd() override;

    // Takes the place, rectangle and id of the dialog item id (which goes); false when there is none.
    bool CreateFromPlaceholder(QWidget* dialog, int id);
    // Grey-level stops over a checkerboard.
    void SetTransparency(bool transparency);
    int GetId() const { return m_id; }

    void Notify(int code, int source) override;

    // ---- Geometry (client pixels) ----
    QRect RampRect() const;
    QRect MarkerRect(int stop) const;
    // The x of a position's marker, and the position (0..10000) a pointer x stands for.
    int PositionToX(int position) const;
    int XToPosition(int x) const;
    // The stop whose marker holds the point (the highest index on overlaps); -1 for none.
    int HitTestStop(const QPoint& point) const;
    bool IsInAddingStrip(const QPoint& point) const;
    bool IsDragging() const { return m_dragging; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dragTo(const QPoint& point);
    void paintMarker(class QPainter& painter, int stop) const;
    QRect segmentRect(int segment) const;
    QRgb rampPixel(double t, int checker) const;

    GradientStopsModel& m_model;
    bool m_showSegments = false;
    bool m_transparency = false;
    bool m_dragging = false;
    bool m_removable = false;
    bool m_draggedOff = false;
    QPoint m_lastPoint{-1, -1};
    std::unique_ptr<OrvexGDI::CColour> m_savedColour;
    int m_id = 0;
};
