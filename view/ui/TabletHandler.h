#pragma once
// TabletHandler: the pen-tablet input state of the application. Qt hands a tablet event to the window under the
// pen before the mouse event it turns into, so watching the tablet events application-wide tells, at a press,
// whether the pen in use reports pressure.
#include <memory>

class QObject;
class QTabletEvent;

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

private:
    bool m_active = false;
    bool m_pressure = false;
    bool m_eraser = false;
    std::unique_ptr<QObject> m_filter;
};
