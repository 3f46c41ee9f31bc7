#pragma once
// CColourPicker: samples colours under the pointer for the tools that pick them: one pixel, the average of a
// square or a circle of pixels, or a line of pixels turned into a linear gradient. Inside a drawing view it reads
// the view's presented picture of the document; inside the program's other windows their own rendering;
// elsewhere the screen, where the display server lets a program read it (not under Wayland). While picking it
// shows a magnifier beside the pointer. User-interface thread only.
#include "platform/win/WinTypes.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CColourPickerZoomWnd;
namespace OrvexGDI {
class CFillLinear;
class CRGBColour;
}

// One stop of a sampled gradient: a COLORREF at a position of 0..10000.
struct PickedGradientStop {
    COLORREF colour = 0;
    int position = 0;
    friend bool operator==(const PickedGradientStop&, const PickedGradientStop&) = default;
};

class CColourPicker {
public:
    enum SamplerKind : int { kPoint = 0, kSquare = 1, kCircle = 2, kGradient = 3 };

    CColourPicker();
    virtual ~CColourPicker();
    CColourPicker(const CColourPicker&) = delete;
    CColourPicker& operator=(const CColourPicker&) = delete;

    // ---- Picking ----
    // Shows the magnifier; without a window system to show it in, picking goes on without one.
    void BeginPicking();
    // Hides the magnifier and forgets the picked colour.
    void EndPicking();
    // Forgets the picked gradient.
    void ReleaseResources();
    bool IsPicking() const { return m_picking; }
    // Samples at a global (screen) point in logical pixels; useView reads a drawing view's presented picture
    // when the point lies in one. Nothing readable there leaves no picked colour.
    void SampleAt(const QPoint& screenPoint, bool useView);
    // Samples the pixel line from start to end: false when the result is one colour (the picked colour), true
    // for a gradient (the picked gradient, none when nothing could be read).
    bool SampleGradient(const QPoint& start, const QPoint& end);

    // ---- Results and settings ----
    const OrvexGDI::CRGBColour* GetPickedColour() const { return m_pickedColour.get(); }
    const OrvexGDI::CFillLinear* GetPickedGradient() const { return m_pickedGradient.get(); }
    int GetSamplerKind() const { return m_kind; }
    void SetSamplerKind(int kind) { m_kind = kind; }
    int GetSampleSize() const { return m_sampleSize; }
    // The tool offers 2 to 11 pixels.
    void SetSampleSize(int size);
    int GetSensitivity() const { return m_sensitivity; }
    void SetSensitivity(int sensitivity) { m_sensitivity = sensitivity; }
    CColourPickerZoomWnd* GetZoomWindow() const { return m_zoom.get(); }

    // ---- The sampling rules on blocks of pixels ----
    // The mean of every pixel of the block, each channel truncated.
    static COLORREF AverageSquare(const QImage& block);
    // The mean of the pixels of an N by N block within radius N/2 of its centre pixel, truncated.
    static COLORREF AverageCircle(const QImage& block);
    // A change of slope between two steps along the line: with d the per-channel differences, the sum over
    // the three channels exceeds twice the sensitivity, or one channel's exceeds it.
    static bool IsGradientBreak(const std::array<int, 3>& stored, const std::array<int, 3>& step, int sensitivity);
    // The stops of the gradient a line of pixels shows, first pixel at 0 and last at 10000.
    static std::vector<PickedGradientStop> GradientStops(const std::vector<COLORREF>& line, int sensitivity);
    // The pixels of the line across a width by height block, from the corner of the start to the corner of the
    // end.
    static std::vector<QPoint> LinePixels(int width, int height, bool leftToRight, bool topToBottom);

    // ---- Where pixels come from ----
    // Reads a rectangle of global logical pixels; a null image where nothing may be read. Tests install their
    // own; null restores the program's own windows and the screen.
    using ScreenSource = std::function<QImage(const QRect& globalRect, bool useView)>;
    static void SetScreenSource(ScreenSource source);
    static QImage ReadScreen(const QRect& globalRect, bool useView);

private:
    std::unique_ptr<CColourPickerZoomWnd> m_zoom;
    std::unique_ptr<OrvexGDI::CRGBColour> m_pickedColour;
    std::unique_ptr<OrvexGDI::CFillLinear> m_pickedGradient;
    int m_kind = kPoint;
    int m_sampleSize = 5;
    int m_sensitivity = 50;
    bool m_picking = false;
};
