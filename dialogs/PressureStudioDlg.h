#pragma once
// CPressureStudioDlg: the Pressure Studio, where a person tunes how the pen's pressure is applied. Its
// "Pressure Setup" tab has the test pad, which draws pressure-sized ink, and the buttons that calibrate the
// curve from soft and firm test strokes; its Properties column names the tablet and the pen end in use, shows
// the live pressure with a bar, and holds that pen end's response curve with Load, Save and Reset. The dialog
// edits a copy of the curves in force: OK hands the copy back to the tablet input, which stores it, and keeps
// "Enable Pressure Input" in the preferences; Cancel changes nothing. Each tablet gets a "Functions" tab, where
// its pad's buttons, rings and strips are given commands: OK stores the tablet map, Cancel takes the choices back.
#include "platform/geom/O2DDblCurve.h"
#include "platform/ui/Dialog.h"

#include <QPointer>
#include <QPointF>

#include <memory>
#include <vector>

class CPressureFunctionsWnd;
class CPressureInputResponseCurves;
class CPressureTestWnd;
class IPressureStudioTablet;
class QTabWidget;

namespace OrvexUiGdi {
class CProfileWnd;
}

class CPressureStudioDlg : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7030;
    static constexpr UINT kCommand = 2854;
    static constexpr int kHelpContext = 160;
    enum ControlId {
        kTabs = 4837, kProperties = 4838, kTabletName = 4827, kTabletLabel = 4839, kCursorName = 4828,
        kCursorLabel = 4840, kPressureText = 4829, kPressureLabel = 4830, kPressureBar = 4831, kCurveEditor = 4832,
        kTestPad = 4833, kFunctionsPage = 4841, kCalibrateLabel = 4842, kDefineLabel = 4848, kHint = 4849,
        kEnablePressure = 4926,
        kLoad = 33540, kSave = 33541, kResetProfile = 33542, kSoftStrokes = 33573, kFirmStrokes = 33574,
        kAccept = 33575, kCancelCalibration = 33576, kClearCanvas = 33577,
    };
    // The pressure a pen sample carries at full pressure.
    static constexpr int kPressureRange = 1024;

    // tablet: the tablet input to work with; by default the application's (none: the Studio works without).
    explicit CPressureStudioDlg(QWidget* parent = nullptr, IPressureStudioTablet* tablet = nullptr);
    ~CPressureStudioDlg() override;

    // ---- Pen input, while the dialog runs ----
    // One pen sample of the pen end cursor with pressure 0..kPressureRange at global (screen) position.
    void OnPenPacket(int cursor, int pressure, const QPointF& global);
    // Another pen end came near or went.
    void OnCursorChange(int cursor);
    // Puts the curve of cursor into the editor (a cursor without one gets the straight default first).
    void SelectCursor(int cursor);
    int GetCurrentCursor() const { return m_cursor; }
    bool IsCursorInProximity() const;
    int GetPressureReading() const { return m_reading; }
    // The last reading on 0..1; 1 with no pen near.
    double GetRawPressure() const;
    // That reading through the editor's curve and range.
    double GetMappedPressure() const;
    // How much of the bar's inside the reading fills, in pixels of width inner.
    int GetPressureBarFill(int inner) const;

    // ---- The curve ----
    O2DDblCurve GetEditorCurve() const;
    void SetEditorCurve(const O2DDblCurve& curve);
    // The dialog's copy of the curves; null when the tablet input has none.
    const CPressureInputResponseCurves* GetCurves() const { return m_curves.get(); }

    // ---- Buttons ----
    void OnLoad();
    void OnSave();
    void OnResetProfile();
    void OnCalibrationButton(int id);
    void OnOK() override;
    void OnCancel() override;
    void OnHelp() override;

    // ---- Tablet functions ----
    // A pad event changed the tablet state: the Functions tab on show repaints the controls that changed.
    void OnTabletControlsChanged();
    // The Functions page of the tablet with that index, while the dialog runs; null for none.
    CPressureFunctionsWnd* GetFunctionsPage(int tablet) const;
    bool AreFunctionsChanged() const { return m_functionsChanged; }

    // The parts, while the dialog runs.
    CPressureTestWnd* GetTestPad() const;
    OrvexUiGdi::CProfileWnd* GetCurveEditor() const;
    QTabWidget* GetTabs() const;

protected:
    BOOL OnInitDialog() override;

private:
    void onTabChanged(int tab);
    void showPressure();
    void paintPressureBar();
    void connectButton(int id, void (CPressureStudioDlg::*handler)());
    void addFunctionsTabs(QTabWidget& tabs);

    IPressureStudioTablet* m_tablet;
    std::unique_ptr<CPressureInputResponseCurves> m_curves;
    QPointer<CPressureTestWnd> m_pad;
    QPointer<OrvexUiGdi::CProfileWnd> m_editor;
    std::unique_ptr<QObject> m_barPainter;
    int m_cursor = -1;
    int m_reading = 0;
    bool m_cursorHasPressure = false;
    bool m_registered = false;
    bool m_functionsChanged = false;
    std::vector<QPointer<CPressureFunctionsWnd>> m_functions;
};
