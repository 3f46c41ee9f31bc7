#pragma once
// IPressureStudioTablet: what the Pressure Studio asks of the application's tablet input. The application's
// tablet handler answers it; without one (no application, a test of the dialog alone) the Studio works
// without a tablet.
#include <QString>

#include <vector>

class CPressureInputResponseCurves;
class CPressureStudioDlg;
class CTabletHelper;

class IPressureStudioTablet {
public:
    virtual ~IPressureStudioTablet() = default;

    // The one the application installed, or null.
    static IPressureStudioTablet* Current();
    static void SetCurrent(IPressureStudioTablet* tablet);

    // The name of the tablet the pen was last seen on; empty when no tablet has been seen.
    virtual QString GetTabletName() const = 0;
    // The name of the pen end (cursor) with that number, empty for one never seen.
    virtual QString GetCursorName(int cursor) const = 0;
    // Whether the pen end with that number reports pressure.
    virtual bool CursorReportsPressure(int cursor) const = 0;
    // The pen ends seen so far, in the order they were first seen.
    virtual std::vector<int> GetCursors() const = 0;
    // True while a pen is near the tablet.
    virtual bool IsCursorInProximity() const = 0;
    // The response curves in force; null for none.
    virtual const CPressureInputResponseCurves* GetCurvesInForce() const = 0;
    // Replaces the curves in force by a copy of curves and stores them in the user's settings.
    virtual void SetResponseCurves(const CPressureInputResponseCurves& curves) = 0;
    // While a Studio is registered (null: none), the pen's events go to it and draw no strokes.
    virtual void SetPressureStudio(CPressureStudioDlg* studio) = 0;
    // The tablets' controls and their command map, which the Functions tabs show and change; null for none.
    virtual CTabletHelper* FindTabletHelper() { return nullptr; }
    // Stores the tablet map in the user's settings; false when it could not be stored.
    virtual bool SaveTabletMap() { return false; }
};
