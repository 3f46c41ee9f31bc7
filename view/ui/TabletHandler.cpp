/*
 * Turns pen-tablet events and pad events into pen state, stroke samples and main-window commands.
 * An application-wide event filter feeds NoteTabletEvent, which hands pen packets to the open
 * Pressure Studio or else to the stroke's sample queue. Pad events take a second path through
 * NotePadEvent, which first updates the control's recorded state and then looks up and runs the
 * mapped command. Both paths test m_studio, so strokes and pad commands stand still while that
 * dialog is set. A stroke calls BeginCapture, then TakeSamples as it draws, and EndCapture last.
 */
#include "view/ui/TabletHandler.h"

#include "dialogs/PressureStudioDlg.h"
#include "platform/common/Configurable.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/ui/PadEventSource.h"
#include "platform/ui/TabletLayouts.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "view/TabletControlMaps.h"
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
#include <optional>
#include <utility>

namespace {

// Not owned. The first handler constructed takes the slot, and a second one leaves it alone.
TabletHandler* g_current = nullptr;

// Two samples that differ in their time alone.
bool SameReading(const PenSample& a, const PenSample& b)
{
    // A field added to PenSample has to be compared here too, or a change in it alone would never
    // queue a sample.
    return a.buttons == b.buttons && a.cursor == b.cursor && a.pressure == b.pressure && a.x == b.x && a.y == b.y;
}
// Loading and saving share these two names; changing either leaves curves that are already stored
// unread.
const QString kResponseCurvesKey = QStringLiteral("Pressure Profiles");
const QString kResponseCurvesValue = QStringLiteral("Pressure Response Curves");

OCRegistry* tabletSettings() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }

// Hands every tablet event of the application to the handler and lets it go on to its window.
class TabletEventFilter : public QObject {
public:
    explicit TabletEventFilter(TabletHandler& handler) : m_handler(handler) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // These five types are the ones Qt delivers as QTabletEvent, which is what makes the cast
        // below valid.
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
        // The base returns false, so the event continues to its receiver. Returning true would
        // swallow it.
        return QObject::eventFilter(watched, event);
    }

private:
    TabletHandler& m_handler;
};

} // namespace

// The curves exist from construction on, so GetResponseCurves can dereference the pointer even
// when AttachTablet was never called.
TabletHandler::TabletHandler() : m_responses(std::make_unique<CPressureInputResponseCurves>())
{
    if (!g_current)
        g_current = this;
    if (!IPressureStudioTablet::Current())
        IPressureStudioTablet::SetCurrent(this);
}

TabletHandler::~TabletHandler()
{
    // The source's handler captures this, so it is replaced by an empty one before the members it
    // uses are destroyed.
    if (m_pads) {
        ClearOverride();
        m_pads->SetHandler({});
    }
    // Each slot is cleared only by the handler that holds it, so destroying a second handler does
    // not unregister the first.
    if (g_current == this)
        g_current = nullptr;
    if (IPressureStudioTablet::Current() == this)
        IPressureStudioTablet::SetCurrent(nullptr);
}

TabletHandler* TabletHandler::Current() { return g_current; }

void TabletHandler::AttachTablet()
{
    QCoreApplication* application = QCoreApplication::instance();
    // m_filter doubles as the mark of being attached: a second call does nothing, while a call
    // made before the application object exists leaves it unset and can be repeated later.
    if (!application || m_filter)
        return;
    m_filter = std::make_unique<TabletEventFilter>(*this);
    application->installEventFilter(m_filter.get());
    LoadResponseCurves();
    AttachPads(OUIPadEventSource::Instance());
}

void TabletHandler::AttachPads(OUIPadEventSource* source)
{
    // The old source is released while m_pads still points to it; otherwise its labels would stay
    // and it would go on calling this handler.
    if (m_pads) {
        ClearOverride();
        m_pads->SetHandler({});
    }
    m_pads = source;
    m_padLayouts.clear();
    // Counted modes are kept by tablet number, and the numbers belong to the source just left.
    m_countedModes.clear();
    // Done before the null test, so the stored map is loaded even without a pad source.
    m_helper.GetTabletMap().LoadDefaultConfiguration();
    if (!source)
        return;
    const OUITabletLayouts& models = OUITabletLayouts::System();
    for (const OUIPadLayout& reported : source->GetPads())
        m_padLayouts.push_back(models.Resolve(reported));
    // Recording makes the controls known: NotePadEvent drops events for a tablet without a record
    // and for a ring or strip index beyond the recorded ones. Each mode is recorded separately, so
    // two rings of four modes take eight calls, from ring 0 mode 0 to ring 1 mode 3.
    CTabletState& state = m_helper.GetState();
    for (const OUIPadLayout& pad : m_padLayouts) {
        state.EnsureTablet(pad.tablet, 0, kFullPressure);
        for (int b = 0; b < pad.buttons; ++b)
            state.RecordExpressKey(pad.tablet, std::uint32_t(b), true);
        for (size_t r = 0; r < pad.rings.size(); ++r)
            for (int m = 0; m < pad.rings[r].modes; ++m)
                state.RecordTouchRing(pad.tablet, std::uint32_t(r), std::uint32_t(m), true, 0, int(pad.rings[r].maximum));
        for (size_t t = 0; t < pad.strips.size(); ++t)
            for (int m = 0; m < pad.strips[t].modes; ++m)
                state.RecordTouchStrip(pad.tablet, std::uint32_t(t), std::uint32_t(m), true, 0,
                                       int(pad.strips[t].maximum));
        // Needs the stored map loaded above, since only a tablet missing from it is to get default
        // assignments.
        m_helper.SetDefaultMap(pad.tablet);
    }
    // Connected once layouts, records and map are in place, so the first event already finds its
    // tablet.
    source->SetHandler([this](const OUIPadEvent& event) { NotePadEvent(event); });
    SetUpControls();
}

// Runs after attaching and after each SaveTabletMap, because labels follow the command map. Every
// control is sent a label, an empty one included, so a control whose command no longer has a label
// is not passed over.
void TabletHandler::SetUpControls()
{
    if (!m_pads)
        return;
    const CTabletMapper& map = m_helper.GetTabletMap();
    const TabletControlExpressKeyMap keys;
    const TabletControlTouchMap touches;
    auto keyLabel = [&](std::uint32_t tablet, std::uint32_t control) {
        TabletCommand mapped;
        if (!map.GetCommand(tablet, CTabletMapper::kExpressKeys, control, 0, mapped))
            return QString();
        const TabletExpressKeyRow* row = keys.Find(mapped.command);
        // The test for a positive command matches the one NotePadEvent makes before running a key,
        // so a labelled key is one whose command would run.
        return row && row->command > 0 && row->label > 0 ? LoadResString(unsigned(row->label)) : QString();
    };
    auto touchLabel = [&](std::uint32_t tablet, std::uint32_t tag, std::uint32_t control, std::uint32_t mode) {
        TabletCommand mapped;
        if (!map.GetCommand(tablet, tag, control, mode, mapped) || mapped.command == TabletCommand::kDriverDefault)
            return QString();
        const TabletTouchRow* row = touches.Find(mapped.command);
        return row && row->label > 0 ? LoadResString(unsigned(row->label)) : QString();
    };
    for (const OUIPadLayout& pad : m_padLayouts) {
        // Buttons are mapped and labelled under mode 0 alone; rings and strips get one label per
        // mode.
        for (int b = 0; b < pad.buttons; ++b)
            m_pads->SetLabel(OUIPadEvent::Button, pad.tablet, std::uint32_t(b), 0, keyLabel(pad.tablet, std::uint32_t(b)));
        for (size_t r = 0; r < pad.rings.size(); ++r)
            for (int m = 0; m < pad.rings[r].modes; ++m)
                m_pads->SetLabel(OUIPadEvent::Ring, pad.tablet, std::uint32_t(r), std::uint32_t(m),
                                 touchLabel(pad.tablet, CTabletMapper::kTouchRing, std::uint32_t(r), std::uint32_t(m)));
        for (size_t t = 0; t < pad.strips.size(); ++t)
            for (int m = 0; m < pad.strips[t].modes; ++m)
                m_pads->SetLabel(OUIPadEvent::Strip, pad.tablet, std::uint32_t(t), std::uint32_t(m),
                                 touchLabel(pad.tablet, CTabletMapper::kTouchStrip, std::uint32_t(t), std::uint32_t(m)));
    }
}

void TabletHandler::ClearOverride()
{
    if (m_pads)
        m_pads->ClearLabels();
}

// Fills in event.mode for pads whose layout says they do not report it. A mode-switch press
// advances the count, and later ring or strip events take their mode from it.
void TabletHandler::countModes(OUIPadEvent& event)
{
    const auto pad = std::find_if(m_padLayouts.begin(), m_padLayouts.end(),
                                  [&](const OUIPadLayout& layout) { return layout.tablet == event.tablet; });
    if (pad == m_padLayouts.end() || pad->tellsModes)
        return;
    // The first event of a tablet creates its entry, and resize starts each new count at 0. Later
    // calls change nothing, as the layouts stay the same until AttachPads clears both.
    auto& [rings, strips] = m_countedModes[event.tablet];
    rings.resize(pad->rings.size());
    strips.resize(pad->strips.size());
    if (event.kind == OUIPadEvent::Button) {
        // Only the press counts; counting the release too would advance two modes per click.
        if (!event.down)
            return;
        const auto advance = [&](const std::vector<OUIPadLayout::Axis>& axes, std::vector<std::uint32_t>& modes) {
            // One button may switch several rings and strips, so the search does not stop at the
            // first match. With four modes the count runs 0, 1, 2, 3 and then (3 + 1) % 4 = 0. The
            // max keeps the divisor at 1 or more, so an axis listed with 0 modes stays at 0.
            for (size_t i = 0; i < axes.size(); ++i) {
                const std::vector<int>& switches = axes[i].modeSwitches;
                if (std::find(switches.begin(), switches.end(), int(event.control)) != switches.end())
                    modes[i] = (modes[i] + 1) % std::uint32_t(std::max(axes[i].modes, 1));
            }
        };
        advance(pad->rings, rings);
        advance(pad->strips, strips);
        return;
    }
    const std::vector<std::uint32_t>& modes = event.kind == OUIPadEvent::Ring ? rings : strips;
    // A control beyond the layout keeps the mode it was reported with.
    if (event.control < modes.size())
        event.mode = modes[event.control];
}

void TabletHandler::NotePadEvent(const OUIPadEvent& reported)
{
    // Works on a copy because countModes may rewrite the mode. Counting comes before the studio
    // tests, so mode switches made while the dialog is open still count.
    OUIPadEvent event = reported;
    countModes(event);
    const TabletInfo* record = m_helper.GetState().GetTablet(event.tablet);
    if (!record)
        return;
    if (event.kind == OUIPadEvent::Button) {
        const bool changed = m_helper.SetExpressKeyState(event.tablet, event.control, event.down);
        TabletCommand mapped;
        if (changed && m_studio)
            m_studio->OnTabletControlsChanged();
        // The release runs the command, not the press. A mode-switch button gets this far as well,
        // so a command mapped to it runs besides the mode change.
        if (!changed || event.down || m_studio ||
            !m_helper.GetTabletMap().GetCommand(event.tablet, CTabletMapper::kExpressKeys, event.control, 0, mapped))
            return;
        // A command no label names is the driver's own, whatever the stored map says.
        const TabletControlExpressKeyMap labels;   // kept while its row is read
        const TabletExpressKeyRow* row = labels.Find(mapped.command);
        if (row && row->command > 0)
            runPadCommand(row->command);
        return;
    }
    const bool ring = event.kind == OUIPadEvent::Ring;
    const std::vector<TouchControlInfo>& controls = ring ? record->touchRings : record->touchStrips;
    // The index is tested first because the second half reads controls[event.control]. Positions
    // up to one past the maximum pass: with a maximum of 71, 72 is taken and 73 dropped.
    if (event.control >= controls.size() || event.position > std::uint32_t(controls[event.control].maximum) + 1)
        return;
    // Filled by the update below and then used to choose between the commands of the two turning
    // ways.
    int movement = 0;
    const bool changed = ring ? m_helper.UpdateTouchRing(event.tablet, event.control, event.mode, event.position, movement)
                              : m_helper.UpdateTouchStrip(event.tablet, event.control, event.mode, event.position, movement);
    if (changed && m_studio)
        m_studio->OnTabletControlsChanged();
    if (!changed || m_studio)
        return;
    const int command = m_helper.GetTouchCommand(event.tablet, ring ? CTabletMapper::kTouchRing : CTabletMapper::kTouchStrip,
                                                 event.control, event.mode, movement);
    if (command > 0)
        runPadCommand(command);
}

bool TabletHandler::SaveTabletMap()
{
    const bool saved = m_helper.GetTabletMap().SaveDefaultConfiguration();
    // The labels are renewed even when saving failed, because the edited map is in use either way.
    // The result tells of the saving alone.
    SetUpControls();
    return saved;
}

void TabletHandler::runPadCommand(int command) const
{
    // SendMessage returns only after the command has been handled, so whatever it opens or changes
    // happens inside this call. NotePadEvent therefore runs it as its last step.
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, WPARAM(command), 0);
}

bool TabletHandler::LoadResponseCurves()
{
    OCRegistry* settings = tabletSettings();
    // Read into a temporary, so a failed read cannot leave the curves in force half changed.
    CPressureInputResponseCurves stored;
    if (!settings || !ReadRegistryConfigurable(settings, kResponseCurvesKey, kResponseCurvesValue, &stored))
        return false;
    m_responses->CopyFrom(&stored);
    return true;
}

void TabletHandler::SetResponseCurves(const CPressureInputResponseCurves& curves)
{
    // Copies into the existing object, so references from GetResponseCurves and pointers from
    // GetCurvesInForce stay valid. The curves take effect even when there is no registry to store
    // them in.
    m_responses->CopyFrom(&curves);
    if (OCRegistry* settings = tabletSettings())
        WriteRegistryConfigurable(settings, kResponseCurvesKey, kResponseCurvesValue, m_responses.get());
}

QString TabletHandler::GetCursorName(int cursor) const
{
    // Uses find, since operator[] would add an entry that m_cursorOrder does not list.
    const auto seen = m_cursors.find(cursor);
    return seen == m_cursors.end() ? QString() : seen->second.name;
}

bool TabletHandler::CursorReportsPressure(int cursor) const
{
    const auto seen = m_cursors.find(cursor);
    return seen != m_cursors.end() && seen->second.pressure;
}

std::vector<int> TabletHandler::GetCursors() const { return m_cursorOrder; }

void TabletHandler::noteCursor(const QTabletEvent& event, int cursor)
{
    const QPointingDevice* device = event.pointingDevice();
    if (!device)
        return;
    // Must come before the operator[] below, which creates the entry; afterwards the cursor would
    // look known and never enter the order list.
    if (!m_cursors.count(cursor))
        m_cursorOrder.push_back(cursor);
    SeenCursor& seen = m_cursors[cursor];
    seen.name = device->name();
    seen.pressure = device->capabilities().testFlag(QInputDevice::Capability::Pressure);
    // Qt names a pen's device after its tablet ("... Pen stylus"); the last one seen names the tablet, by its
    // model's name where the tablet database knows it.
    if (device->name().isEmpty() || device->name() == m_penDevice)
        return;
    m_penDevice = device->name();
    const std::optional<OUITabletModel> model = OUITabletLayouts::System().Find(0, 0, m_penDevice);
    m_tabletName = model && !model->name.isEmpty() ? model->name : m_penDevice;
}

QString TabletHandler::GetTabletName() const
{
    // The pen's tablet wins over the pads, which are asked in layout order for the first one the
    // database knows.
    if (!m_tabletName.isEmpty())
        return m_tabletName;
    for (const OUIPadLayout& pad : m_padLayouts)
        if (OUITabletLayouts::System().Find(pad.vendorId, pad.productId, pad.name))
            return pad.name;
    return QString();
}

void TabletHandler::tellStudio(const QTabletEvent& event)
{
    if (!m_studio)
        return;
    const int cursor = CursorOf(event);
    switch (event.type()) {
    case QEvent::TabletEnterProximity:
    case QEvent::TabletLeaveProximity: m_studio->OnCursorChange(cursor); break;
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        // The studio gets the scaled pressure without the response curve, unlike the samples of a
        // stroke.
        m_studio->OnPenPacket(cursor, CTabletHelper::ScalePressure(event.pressure()), event.globalPosition());
        break;
    default: break;
    }
}

bool TabletHandler::CursorHasPressure() const
{
    // m_pressure keeps its value when the pen leaves proximity, so m_active has to be tested with
    // it.
    return m_active && m_pressure && CTabletHelper::IsPressureInputEnabled();
}

bool TabletHandler::IsEraser() const { return m_active && m_eraser; }

void TabletHandler::NoteTabletEvent(const QTabletEvent& event)
{
    // Leaving proximity ends tablet input; the mouse may take over until the pen comes back.
    noteCursor(event, CursorOf(event));
    if (event.type() == QEvent::TabletLeaveProximity) {
        // Cleared before the studio is told, so IsCursorInProximity already answers false during
        // that call.
        m_active = false;
        tellStudio(event);
        return;
    }
    m_active = true;
    // While the Pressure Studio is open the pen draws on its test pad, never a stroke.
    if (m_studio)
        tellStudio(event);
    else
        noteSample(event);
    const QPointingDevice* device = event.pointingDevice();
    m_pressure = device && device->capabilities().testFlag(QInputDevice::Capability::Pressure);
    const bool eraser = event.pointerType() == QPointingDevice::PointerType::Eraser;
    // m_eraser outlives a proximity leave, so lifting the pen and returning with the same end
    // toggles nothing. Starting from the tip, eraser in gives TogglePenEraser(true), leaving gives
    // no call, eraser in again none, and tip in gives TogglePenEraser(false).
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
    // The curve is chosen by cursor number, so a pen's tip and its eraser can have different ones.
    // It works on pressure already scaled to 0..kFullPressure.
    sample.pressure = m_responses->Apply(std::uint32_t(sample.cursor), pressure, kFullPressure);
    // Kept even when no capture is running, because the press arrives before BeginCapture and
    // would otherwise be lost. The comparison below looks at the queue's last entry, so the first
    // sample after TakeSamples is queued even if it repeats the one handed over.
    m_last = sample;
    m_lastWasPress = event.type() == QEvent::TabletPress;
    // A pen held still keeps reporting; only a change of place, pressure, buttons or pen makes a new sample.
    if (m_capturing && (m_samples.empty() || !SameReading(m_samples.back(), sample)))
        m_samples.push_back(sample);
}

int TabletHandler::CursorOf(const QTabletEvent& event)
{
    const QPointingDevice* device = event.pointingDevice();
    if (!device)
        return 0;
    const int end = event.pointerType() == QPointingDevice::PointerType::Pen      ? 1
                    : event.pointerType() == QPointingDevice::PointerType::Eraser ? 2
                                                                                   : 0;
    // A device without a unique id (most mice and many pens) is told by its system id.
    const qint64 id = device->uniqueId().isValid() ? device->uniqueId().numericId() : device->systemId();
    // The mask keeps 28 bits and makes the id non-negative, so the largest result, 268435455 * 3 +
    // 2 = 805306367, fits an int. Device id 5 gives 15 for a puck or mouse, 16 for the tip and 17
    // for the eraser.
    return int(id & 0x0FFFFFFF) * 3 + end;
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
    // Samples not yet taken are dropped, so a stroke that needs its tail calls TakeSamples first.
    m_samples.clear();
}

// Leaves an empty queue and does not end the capture, so it can be called repeatedly during a
// stroke.
std::vector<PenSample> TabletHandler::TakeSamples() { return std::exchange(m_samples, {}); }
