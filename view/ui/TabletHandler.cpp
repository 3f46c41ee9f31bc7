#include "view/ui/TabletHandler.h"

#include "document/Preferences.h"
#include "view/ui/VantilView.h"

#include <QCoreApplication>
#include <QInputDevice>
#include <QObject>
#include <QPointingDevice>
#include <QTabletEvent>

namespace {

TabletHandler* g_current = nullptr;

// Hands every tablet event of the application to the handler and lets it go on to its window.
class TabletEventFilter : public QObject {
public:
    explicit TabletEventFilter(TabletHandler& handler) : m_handler(handler) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::TabletEnterProximity:
        case QEvent::TabletLeaveProximity:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            m_handler.NoteTabletEvent(*static_cast<QTabletEvent*>(event));
            break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TabletHandler& m_handler;
};

} // namespace

TabletHandler::TabletHandler()
{
    if (!g_current)
        g_current = this;
}

TabletHandler::~TabletHandler()
{
    if (g_current == this)
        g_current = nullptr;
}

TabletHandler* TabletHandler::Current() { return g_current; }

void TabletHandler::AttachTablet()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || m_filter)
        return;
    m_filter = std::make_unique<TabletEventFilter>(*this);
    application->installEventFilter(m_filter.get());
}

bool TabletHandler::CursorHasPressure() const
{
    if (!m_active || !m_pressure)
        return false;
    const CPreferences* preferences = CPreferences::Instance();
    return !preferences || preferences->GetPressureInput();
}

bool TabletHandler::IsEraser() const { return m_active && m_eraser; }

void TabletHandler::NoteTabletEvent(const QTabletEvent& event)
{
    // Leaving proximity ends tablet input; the mouse may take over until the pen comes back.
    if (event.type() == QEvent::TabletLeaveProximity) {
        m_active = false;
        return;
    }
    m_active = true;
    const QPointingDevice* device = event.pointingDevice();
    m_pressure = device && device->capabilities().testFlag(QInputDevice::Capability::Pressure);
    const bool eraser = event.pointerType() == QPointingDevice::PointerType::Eraser;
    const bool turned = eraser != m_eraser;
    m_eraser = eraser;
    // The pen turned over: the active drawing view switches to the eraser and back.
    if (turned) {
        if (CVantilView* view = GetActiveVantilView())
            view->TogglePenEraser(eraser);
    }
}
