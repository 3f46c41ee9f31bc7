#pragma once
// ZoomSliderCtrl: the zoom slider of the status bar: a zoom-out button, a track with a thumb and tick marks, and
// a zoom-in button. Slider positions map to zoom factors through a table of linear segments, so one slider spans
// 2 % to 5000 % with fine steps around 100 %. The slider does not zoom anything itself: it posts WM_HSCROLL
// (SB_THUMBTRACK, the position) to its parent while the track is pressed or dragged, and sends its buttons'
// commands to the main window.
#include "platform/ui/Wnd.h"

#include <QImage>

#include <vector>

class ZoomSliderCtrl : public CWnd {
public:
    static constexpr UINT kZoomInCommand = 32349;
    static constexpr UINT kZoomOutCommand = 32356;
    // Pressed and hot parts.
    enum Part { PartNone = 0, PartZoomIn = 1, PartZoomOut = 2, PartTrack = 3 };

    ZoomSliderCtrl();
    ~ZoomSliderCtrl() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The segment table: each adds steps positions, from start, step apart. Once the window exists the range
    // becomes 0 to the total of the steps.
    void AddSegment(double start, double step, int steps);
    int GetTotalSteps() const;
    void SetRange(int minimum, int maximum, bool redraw);
    int GetRangeMin() const { return m_min; }
    int GetRangeMax() const { return m_max; }
    // The position of factor, clamped to the range; no redraw (the status bar invalidates the pane).
    void SetZoom(double factor);
    int GetPosition() const { return m_position; }
    // 0 with a failed check for a position beyond the table.
    double PositionToZoom(int position) const;
    int ZoomToPosition(double factor) const;
    void AddTick(int position, int snapDistance, bool drawn);
    void SetShiftSuppressesSnap(bool suppresses) { m_shiftSuppressesSnap = suppresses; }

    // The position under client x, snapped to the ticks unless Shift suppresses snapping and shiftHeld.
    int PositionFromPoint(int x, bool shiftHeld) const;
    int SnapPosition(int position, bool shiftHeld) const;
    CRect GetThumbRect() const;
    const CRect& GetTrackRect() const { return m_trackRect; }
    const CRect& GetZoomInRect() const { return m_zoomInRect; }
    const CRect& GetZoomOutRect() const { return m_zoomOutRect; }
    int GetPressedPart() const { return m_pressed; }
    int GetHotPart() const { return m_hot; }
    // The tooltip text the control shows over a point (empty off the buttons).
    QString GetTipText(const CPoint& point) const;

    // The status-bar gradient: bands of the button face over rect, with a shadow line along the top when asked.
    static void DrawBackground(QPainter& painter, const QRect& rect, bool topLine);

    // Handlers (the widget's hover and leave events call the last two)
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseLeave();
    void OnMouseHover(const CPoint& point);

    DECLARE_MESSAGE_MAP()

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    struct Segment {
        int steps;
        double start;
        double step;
    };
    struct Tick {
        int position;
        int snapDistance;
        bool drawn;
    };

    int hitButton(const CPoint& point) const;
    void postScroll();
    void drawTrack(QPainter& painter) const;
    void drawButton(QPainter& painter, int part) const;

    std::vector<Segment> m_segments;
    // Converted once: painting and layout read them often.
    QImage m_zoomOutImage;
    QImage m_zoomInImage;
    QImage m_thumbImage;
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
    bool m_shiftSuppressesSnap = false;
    CRect m_trackRect;
    CRect m_zoomOutRect;
    CRect m_zoomInRect;
    int m_pressed = PartNone;
    int m_hot = PartNone;
    std::vector<Tick> m_ticks;
    bool m_zoomInEnabled = true;
    bool m_zoomOutEnabled = true;
    UINT m_zoomOutId = kZoomOutCommand;
    UINT m_zoomInId = kZoomInCommand;
};
