#pragma once
// CPressureTestWnd: the Pressure Studio's test pad. A person draws on it with the pen or the mouse; each sample
// is a dot whose radius follows the pressure, joined to the last dot, in the colour of the pen end in use
// (tip, eraser, or mouse), and finished strokes fade to white. Normally the pressure is the one after the
// Studio's response curve; while calibrating it is the raw pressure, averaged over each stroke and over the
// strokes, and accepting puts one node into the Studio's curve from that average.
#include "platform/geom/O2DDblCurve.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QWidget>

#include <optional>

class CPressureStudioDlg;
class QTimer;

class CPressureTestWnd : public QWidget {
public:
    enum Calibration { kTesting = 0, kSoftStrokes = 1, kFirmStrokes = 2 };
    // The largest dot's radius, in pixels, at full pressure.
    static constexpr double kFullRadius = 5.0;
    static constexpr int kFadeMilliseconds = 50;
    static const QRgb kMouseInk;
    static const QRgb kTipInk;
    static const QRgb kEraserInk;

    // studio may be null: the pad then draws nothing.
    CPressureTestWnd(CPressureStudioDlg* studio, QWidget* parent);
    ~CPressureTestWnd() override;

    // One sample at at (the pad's own pixels) while a stroke is being drawn.
    void AddSample(const QPointF& at);
    // Calibration: begins averaging soft or firm strokes; ends it, putting the node into the Studio's curve
    // when accepting.
    void StartCalibration(Calibration kind);
    void EndCalibration(bool accept);
    Calibration GetCalibration() const { return m_calibration; }
    double GetStrokesMean() const { return m_strokesMean; }
    int GetStrokeCount() const { return m_strokeCount; }
    double GetStrokeMean() const { return m_strokeMean; }

    // The strokes begin and end as a press and a release of the left button (or the pen tip) in the pad.
    void BeginStroke(const QPointF& at);
    void EndStroke();
    bool IsCapturing() const { return m_capturing; }

    // Fading: one step of it, and its timer (started at the first stroke or by the Studio).
    void FadeStep();
    void StartFading();
    void StopFading();
    bool IsFading() const;

    // What the pad shows: the faded ink with the stroke being drawn over it.
    QImage GetPicture();

    // The curve after accepting calibration kind with strokes of mean pressure mean: soft strokes put the node
    // (mean + 0.1 held to 0.1..0.45, 0.075) right after the first node, dropping the nodes after it left of
    // 0.475; firm strokes put (mean - 0.1 held to 0.55..0.9, 0.875) right before the last node, dropping the
    // nodes before it right of 0.525. Nothing for a mean of 0.05 or less, a curve of under two nodes or no
    // calibration.
    static std::optional<O2DDblCurve> CalibratedCurve(const O2DDblCurve& curve, Calibration kind, double mean);

protected:
    // The pen's press, moves and release draw as the mouse's do; the Studio has its pressure by then.
    void tabletEvent(QTabletEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRgb inkColour() const;
    // The ink and the stroke layer at the pad's size (a hidden pad hears of its size only when shown).
    void ensureImages();
    // The stroke's ink over into, whose top left pixel is the pad's at; only within the stroke's bounds.
    void mergeStroke(QImage& into, const QPoint& at) const;
    // The pixels a dot of radius round at covers, with a pixel to spare, within the pad.
    QRect dotBounds(const QPointF& at, double radius) const;

    CPressureStudioDlg* m_studio;
    QTimer* m_fade = nullptr;
    QImage m_ink;
    QImage m_stroke;
    // Where each layer may differ from white: the ink's pixels outside m_inkBounds, and the stroke's outside
    // m_strokeBounds, are white, so fading, merging and painting leave them be.
    QRect m_inkBounds;
    QRect m_strokeBounds;
    bool m_capturing = false;
    Calibration m_calibration = kTesting;
    double m_pressure = 1.0;
    double m_lastRadius = 0.0;
    std::optional<QPointF> m_last;
    int m_strokeSamples = 0;
    double m_strokeMean = 0.0;
    int m_strokeCount = 0;
    double m_strokesMean = 0.0;
};
