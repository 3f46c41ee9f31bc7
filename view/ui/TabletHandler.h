#pragma once
// TabletHandler: the pen-tablet input state of the application. Qt hands a tablet event to the window under the
// pen before the mouse event it turns into, so watching the tablet events application-wide tells, at a press,
// whether the pen in use reports pressure.
#include "view/TabletHelper.h"

#include <memory>
#include <vector>

class CPressureInputResponseCurves;
class QObject;
class QTabletEvent;

// One tablet packet as a stroke takes it: time in milliseconds, the pen's id, its buttons, its place in screen
// pixels and its pressure on the scale 0..kFullPressure.
struct PenSample {
    int time = 0;
    int cursor = 0;
    int buttons = 0;
    int x = 0;
    int y = 0;
    int pressure = 0;
};

class TabletHandler {
public:
    TabletHandler();
    ~TabletHandler();
    TabletHandler(const TabletHandler&) = delete;
    TabletHandler& operator=(const TabletHandler&) = delete;

    // The handler of the running application, or null.
    static TabletHandler* Current();

    // Starts watching the tablet events of the running Qt application.
    void AttachTablet();
    // True when tablet input is active, the pen in use reports pressure and "Pressure Input" is on.
    bool CursorHasPressure() const;
    // True while the pen's eraser end is in use.
    bool IsEraser() const;
    // Takes note of one tablet event: proximity, press, move or release. When the pen's eraser end takes over
    // from its tip or the other way round, the active drawing view toggles its eraser tool.
    void NoteTabletEvent(const QTabletEvent& event);

    // ---- Capturing a stroke ----
    // The pressure a sample carries at full pressure.
    static constexpr int kFullPressure = CTabletHelper::kFullPressure;
    // Starts queueing the samples of a stroke when the pen in use reports pressure (the press that began the
    // stroke is the first); false, and nothing is queued, otherwise.
    bool BeginCapture();
    void EndCapture();
    bool IsCapturing() const { return m_capturing; }
    // Hands over the samples queued since the last call.
    std::vector<PenSample> TakeSamples();
    // The response curve of each pen cursor, which maps the pressure of every sample a stroke takes.
    CPressureInputResponseCurves& GetResponseCurves() { return *m_responses; }
    // The tablets' controls, their command map and the pressure scale.
    CTabletHelper& GetTabletHelper() { return m_helper; }
    // The cursor number a tablet event's pen carries in its samples.
    static int CursorOf(const QTabletEvent& event);

private:
    void noteSample(const QTabletEvent& event);

    bool m_active = false;
    bool m_pressure = false;
    bool m_eraser = false;
    bool m_capturing = false;
    bool m_lastWasPress = false;
    PenSample m_last;
    std::vector<PenSample> m_samples;
    std::unique_ptr<QObject> m_filter;
    CTabletHelper m_helper;
    std::unique_ptr<CPressureInputResponseCurves> m_responses;
};
