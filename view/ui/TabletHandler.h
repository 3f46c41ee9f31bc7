#pragma once
// TabletHandler: the pen-tablet input state of the application. Qt hands a tablet event to the window under the
// pen before the mouse event it turns into, so watching the tablet events application-wide tells, at a press,
// whether the pen in use reports pressure.
#include "dialogs/PressureStudioTablet.h"
#include "platform/ui/PadEventSource.h"
#include "view/TabletHelper.h"

#include <QString>

#include <map>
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

class TabletHandler : public IPressureStudioTablet {
public:
    TabletHandler();
    ~TabletHandler() override;
    TabletHandler(const TabletHandler&) = delete;
    TabletHandler& operator=(const TabletHandler&) = delete;

    // The handler of the running application, or null.
    static TabletHandler* Current();

    // Starts watching the tablet events of the running Qt application and takes the stored response curves.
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
    // The cursor number a tablet event's pen carries in its samples: three numbers a device, the remainder by
    // three telling the end in use (0 a puck or mouse, 1 a pen's tip, 2 its eraser).
    static int CursorOf(const QTabletEvent& event);

    // ---- The Pressure Studio's view of the tablet ----
    // The model's name where the tablet database knows the pen's or the first pad's tablet, else the pen
    // device's own name; empty before any pen or pad was seen.
    QString GetTabletName() const override;
    QString GetCursorName(int cursor) const override;
    bool CursorReportsPressure(int cursor) const override;
    std::vector<int> GetCursors() const override;
    bool IsCursorInProximity() const override { return m_active; }
    const CPressureInputResponseCurves* GetCurvesInForce() const override { return m_responses.get(); }
    // Stored under "Pressure Profiles"/"Pressure Response Curves" in the user's settings.
    void SetResponseCurves(const CPressureInputResponseCurves& curves) override;
    void SetPressureStudio(CPressureStudioDlg* studio) override { m_studio = studio; }
    CPressureStudioDlg* GetPressureStudio() const { return m_studio; }
    CTabletHelper* FindTabletHelper() override { return &m_helper; }
    bool SaveTabletMap() override;
    // Reads the stored response curves; false (and the curves as they were) when none are stored.
    bool LoadResponseCurves();

    // ---- Pads ----
    // Reads the stored tablet map, records the buttons, rings and strips of every pad source lists, as the
    // tablet database gives them for a known model, else as the source reports them (a tablet the map does not
    // hold yet gets the default assignments) and from then on takes source's events. AttachTablet
    // does it with the platform's source, when there is one.
    void AttachPads(OUIPadEventSource* source);
    // A pad event: the state of its control follows it; a button's release then runs the command mapped to it,
    // a ring or strip the command of its turning way, on the main window. Nothing runs while the Pressure Studio
    // is open, for controls the pad never reported, or for the driver's own functions.
    void NotePadEvent(const OUIPadEvent& event);
    // Gives the pad source the label of each control's mapped command, for the desktop to show beside the pad;
    // "Tablet Default" and commands no label names get none. ClearOverride takes them back.
    void SetUpControls();
    void ClearOverride();

private:
    void noteSample(const QTabletEvent& event);
    void noteCursor(const QTabletEvent& event, int cursor);
    void tellStudio(const QTabletEvent& event);
    void runPadCommand(int command) const;
    void countModes(OUIPadEvent& event);

    struct SeenCursor {
        QString name;
        bool pressure = false;
    };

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
    CPressureStudioDlg* m_studio = nullptr;
    OUIPadEventSource* m_pads = nullptr;
    QString m_tabletName;
    QString m_penDevice;   // the pen device m_tabletName was found for
    std::vector<OUIPadLayout> m_padLayouts;   // the pads as recorded in the tablet state
    // The modes counted from mode-switch presses, by tablet, then ring or strip, for sources that tell none.
    std::map<std::uint32_t, std::pair<std::vector<std::uint32_t>, std::vector<std::uint32_t>>> m_countedModes;
    std::map<int, SeenCursor> m_cursors;
    std::vector<int> m_cursorOrder;
};
