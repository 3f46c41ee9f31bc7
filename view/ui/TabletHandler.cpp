#include "view/ui/TabletHandler.h"

#include "view/PressureResponse.h"
#include "view/ui/VantilView.h"

#include <QCoreApplication>
#include <QInputDevice>
#include <QObject>
#include <QPointingDevice>
#include <QTabletEvent>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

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

TabletHandler::TabletHandler() : m_responses(std::make_unique<CPressureInputResponseCurves>())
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
    return m_active && m_pressure && CTabletHelper::IsPressureInputEnabled();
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
    noteSample(event);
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

void TabletHandler::noteSample(const QTabletEvent& event)
{
    if (event.type() != QEvent::TabletPress && event.type() != QEvent::TabletMove)
        return;
    const QPointF at = event.globalPosition();
    PenSample sample;
    sample.time = int(event.timestamp());
    sample.cursor = CursorOf(event);
    sample.buttons = int(event.buttons());
    sample.x = int(std::lround(at.x()));
    sample.y = int(std::lround(at.y()));
    const int pressure = CTabletHelper::ScalePressure(event.pressure());
    sample.pressure = m_responses->Apply(std::uint32_t(sample.cursor), pressure, kFullPressure);
    m_last = sample;
    m_lastWasPress = event.type() == QEvent::TabletPress;
    if (m_capturing)
        m_samples.push_back(sample);
}

int TabletHandler::CursorOf(const QTabletEvent& event)
{
    const QPointingDevice* device = event.pointingDevice();
    return device ? int(device->uniqueId().numericId() & 0x7FFFFFFF) : 0;
}

bool TabletHandler::BeginCapture()
{
    m_samples.clear();
    m_capturing = CursorHasPressure();
    // Qt delivers the pen's press before the mouse press that starts the stroke.
    if (m_capturing && m_lastWasPress)
        m_samples.push_back(m_last);
    return m_capturing;
}

void TabletHandler::EndCapture()
{
    m_capturing = false;
    m_samples.clear();
}

std::vector<PenSample> TabletHandler::TakeSamples() { return std::exchange(m_samples, {}); }
