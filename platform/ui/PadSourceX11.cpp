/*
 * Turns XInput2 device events into pad events: opening a source lists the server's devices, keeps
 * those that look like pads and selects their button and motion events on the root window. Qt's
 * event loop then hands native events to the state's filter, which passes them to FilterEvent;
 * that rebuilds the wire layout, lets Decode try it against each pad, and delivers what comes out.
 * Decode relies on a list of last values per pad, which must stay index for index with the pads. A
 * source opened on a display of its own installs no filter, so it can list pads but delivers
 * nothing by itself.
 */
#include "platform/ui/PadSourceX11.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// Xlib's names stop here: this file is compiled alone.

namespace {

// The XI2 device event's fields on the wire (XI2proto.h's xXIDeviceEvent), read by offset so that no protocol
// header's macros are needed here.
constexpr std::size_t kEventTypeAt = 8, kDeviceAt = 10, kDetailAt = 16, kButtonsLenAt = 48, kValuatorsLenAt = 50,
                      kSourceAt = 52, kEventSize = 80;
constexpr int kXIButtonPress = 4, kXIButtonRelease = 5, kXIMotion = 6;
constexpr int kXcbGeGeneric = 35;

// Copies the bytes instead of casting the pointer, since a field in the buffer need not be aligned
// for T. It checks no bounds: the caller must know that at + sizeof(T) lies inside the data.
template <typename T> T readAt(const unsigned char* data, std::size_t at)
{
    T value;
    std::memcpy(&value, data + at, sizeof value);
    return value;
}

bool isRingLabel(const QString& label)
{
    return label == QLatin1String("Abs Wheel") || label == QLatin1String("Abs Throttle");
}

bool isStripLabel(const QString& label)
{
    return label == QLatin1String("Abs Rotary X") || label == QLatin1String("Abs Rotary Y");
}

// True for 1, 2, 4 and so on. The cast drops any fraction, so comparing back rejects 2.5; a power
// of two shares no bit with its predecessor, as in 4096 & 4095 == 0.
bool isPowerOfTwo(double value)
{
    const auto whole = std::uint64_t(value);
    return value >= 1 && double(whole) == value && (whole & (whole - 1)) == 0;
}

// Strips of Wacom's X driver report one bit per place (1, 2, 4, ... up to the maximum); other strips their place.
bool reportsBits(double minimum, double maximum) { return minimum == 0 && isPowerOfTwo(maximum) && maximum >= 2; }

// The USB ids the input driver gives a device in its "Device Product ID" property (vendor, product).
void readUsbIds(Display* display, int deviceId, int& vendorId, int& productId)
{
    // True means "only if it exists": when the server knows no such atom, no device can carry the
    // property, and the ids keep the values the caller gave them.
    const Atom property = XInternAtom(display, "Device Product ID", True);
    if (property == None)
        return;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XIGetProperty(display, deviceId, property, 0, 2, False, AnyPropertyType, &type, &format, &count, &after,
                      &data) != Success)
        return;
    // Anything but exactly two 32-bit items leaves the ids untouched, but the buffer still has to
    // be freed below.
    if (data && format == 32 && count == 2) {
        // Xlib hands 32-bit items as longs.
        const auto* values = reinterpret_cast<const long*>(data);
        vendorId = int(values[0]);
        productId = int(values[1]);
    }
    if (data)
        XFree(data);
}

} // namespace

// Kept apart from the header so that no X type shows there. It is also the native event filter
// itself, so it must be removed from the application before it dies.
struct OUIX11PadSource::State : QAbstractNativeEventFilter {
    Display* display = nullptr;
    int opcode = 0;
    std::vector<Controls> pads;
    // Entry n belongs to pads[n]; each inner list is indexed by valuator number and grows in
    // Decode.
    std::vector<std::vector<double>> lastValues;
    // A plain back pointer: the owner holds this state through its unique_ptr and so outlives it.
    OUIX11PadSource* owner = nullptr;
    bool filtering = false;
    // Set by OpenDisplay alone; a display borrowed from Qt must not be closed here.
    bool ownsDisplay = false;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type == QByteArrayLiteral("xcb_generic_event_t"))
            owner->FilterEvent(message);
        // False even for a pad's event, so Qt and other filters still get to see it.
        return false;
    }
};

// Rings and strips are numbered in the order their valuators come, apart from the valuator
// numbers: if valuators 3 and 5 are rings, they become rings 0 and 1. The parallel lists (number,
// minimum, bits, layout) must therefore grow together.
std::optional<OUIX11PadSource::Controls> OUIX11PadSource::PadOf(const Device& device, std::uint32_t tablet)
{
    if (!device.pointer)
        return std::nullopt;
    Controls pad;
    pad.device = device.id;
    pad.layout.tablet = tablet;
    pad.layout.name = device.name;
    pad.layout.vendorId = device.vendorId;
    pad.layout.productId = device.productId;
    pad.layout.tellsModes = false;
    for (const Valuator& valuator : device.valuators) {
        // An axis without a range has no places, and its negative span could not be held unsigned.
        if (valuator.maximum <= valuator.minimum)
            continue;
        if (isRingLabel(valuator.label)) {
            pad.ringValuators.push_back(valuator.number);
            pad.ringMinimum.push_back(valuator.minimum);
            pad.layout.rings.push_back({1, std::uint32_t(valuator.maximum - valuator.minimum)});
        } else if (isStripLabel(valuator.label)) {
            pad.stripValuators.push_back(valuator.number);
            pad.stripMinimum.push_back(valuator.minimum);
            const bool bits = reportsBits(valuator.minimum, valuator.maximum);
            pad.stripBits.push_back(bits);
            // The layout's maximum is the highest place, counted from 0. A bit strip running to
            // 4096 has log2(4096) = 12 as its maximum, thus 13 places; a ring or plain strip from
            // 0 to 71 has 71.
            pad.layout.strips.push_back({1, bits ? std::uint32_t(std::log2(valuator.maximum))
                                                 : std::uint32_t(valuator.maximum - valuator.minimum)});
        }
    }
    const bool named = device.name.contains(QLatin1String("pad"), Qt::CaseInsensitive);
    if (!named && pad.ringValuators.empty() && pad.stripValuators.empty())
        return std::nullopt;
    // Buttons 4..7 are the scroll buttons X keeps, counted in the device's buttons.
    pad.layout.buttons = device.buttons > 7 ? device.buttons - 4 : std::min(device.buttons, 3);
    return pad;
}

// Closes the gap left by the scroll buttons: 1..3 become 0..2, and 8 becomes 3, 9 becomes 4. This
// has to agree with the count in PadOf: 13 X buttons give 9 pad buttons, and X button 13 is the
// last of them, 8.
std::optional<std::uint32_t> OUIX11PadSource::PadButtonOf(int xButton)
{
    if (xButton >= 1 && xButton <= 3)
        return std::uint32_t(xButton - 1);
    if (xButton >= 8)
        return std::uint32_t(xButton - 5);
    return std::nullopt;
}

// A button event gives at most one pad event; a motion can give one for each ring or strip whose
// value changed. Positions are place + 1, because 0 is kept for a lifted finger.
std::vector<OUIPadEvent> OUIX11PadSource::Decode(const Controls& pad, const unsigned char* data, std::size_t size,
                                                 std::vector<double>& lastValues)
{
    std::vector<OUIPadEvent> events;
    if (!data || size < kEventSize)
        return events;
    const int type = readAt<std::uint16_t>(data, kEventTypeAt);
    const int device = readAt<std::uint16_t>(data, kDeviceAt);
    const int source = readAt<std::uint16_t>(data, kSourceAt);
    // An event may name the pad as the device itself or, when it comes through a master device, as
    // the source behind it.
    if (device != pad.device && source != pad.device)
        return events;
    if (type == kXIButtonPress || type == kXIButtonRelease) {
        const std::optional<std::uint32_t> button = PadButtonOf(int(readAt<std::uint32_t>(data, kDetailAt)));
        if (!button || *button >= std::uint32_t(pad.layout.buttons))
            return events;
        OUIPadEvent event;
        event.kind = OUIPadEvent::Button;
        event.tablet = pad.layout.tablet;
        event.control = *button;
        event.down = type == kXIButtonPress;
        events.push_back(event);
        return events;
    }
    if (type != kXIMotion)
        return events;
    const std::size_t buttonsBytes = std::size_t(readAt<std::uint16_t>(data, kButtonsLenAt)) * 4;
    const std::size_t maskBytes = std::size_t(readAt<std::uint16_t>(data, kValuatorsLenAt)) * 4;
    // Behind the fixed fields come the button mask, the valuator mask and then the values. Both
    // mask lengths count 4-byte units.
    const std::size_t maskAt = kEventSize + buttonsBytes;
    if (maskAt + maskBytes > size)
        return events;
    // Values are packed, one per set bit: with bits 0 and 3 set there are two, and valuator 3's is
    // the second. valueAt must therefore move on for each set bit, even when the valuator is no
    // control of the pad.
    std::size_t valueAt = maskAt + maskBytes;
    for (std::size_t bit = 0; bit < maskBytes * 8; ++bit) {
        if (!(data[maskAt + bit / 8] & (1u << (bit % 8))))
            continue;
        if (valueAt + 8 > size)
            break;
        // A value is 32.32 fixed point, a signed whole part followed by an unsigned fraction in
        // 2^-32 steps: 5 and 2147483648 make 5.5.
        const double value = double(readAt<std::int32_t>(data, valueAt)) +
                             double(readAt<std::uint32_t>(data, valueAt + 4)) / 4294967296.0;
        valueAt += 8;
        // NaN equals nothing, so a valuator's first value always counts as a change.
        if (lastValues.size() <= bit)
            lastValues.resize(bit + 1, std::nan(""));
        if (lastValues[bit] == value)
            continue;
        // Remembered before the range checks, so a value that gives no event still becomes the one
        // the next is compared with.
        lastValues[bit] = value;
        const auto ring = std::find(pad.ringValuators.begin(), pad.ringValuators.end(), int(bit));
        const auto strip = std::find(pad.stripValuators.begin(), pad.stripValuators.end(), int(bit));
        OUIPadEvent event;
        event.tablet = pad.layout.tablet;
        if (ring != pad.ringValuators.end()) {
            const auto r = std::size_t(ring - pad.ringValuators.begin());
            const double place = std::round(value - pad.ringMinimum[r]);
            if (!(place >= 0) || place > pad.layout.rings[r].maximum)
                continue;
            event.kind = OUIPadEvent::Ring;
            event.control = std::uint32_t(r);
            event.position = std::uint32_t(place) + 1;
        } else if (strip != pad.stripValuators.end()) {
            const auto s = std::size_t(strip - pad.stripValuators.begin());
            event.kind = OUIPadEvent::Strip;
            event.control = std::uint32_t(s);
            const double offset = value - pad.stripMinimum[s];
            const bool bits = pad.stripBits[s] && isPowerOfTwo(offset);
            if (offset <= 0) {
                event.position = 0;   // the finger lifted
            } else {
                // On a bit strip, offset 1 is place 0 and offset 4096 is place 12, sent as
                // positions 1 and 13.
                const double place = bits ? std::log2(offset) : std::round(offset);
                if (place > pad.layout.strips[s].maximum)
                    continue;
                event.position = std::uint32_t(place) + 1;
            }
        } else {
            continue;
        }
        events.push_back(event);
    }
    return events;
}

// The display stays Qt's, and the filter goes in only after OpenOn has succeeded, when the state
// is complete.
std::unique_ptr<OUIPadEventSource> OUIX11PadSource::Open()
{
    auto* application = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!application || !application->display())
        return nullptr;
    std::unique_ptr<OUIX11PadSource> source = OpenOn(application->display());
    if (source && QCoreApplication::instance()) {
        QCoreApplication::instance()->installNativeEventFilter(source->m_state.get());
        source->m_state->filtering = true;
    }
    return source;
}

// Does not take the display over: on null the caller still has it and must close it if it is its
// own.
std::unique_ptr<OUIX11PadSource> OUIX11PadSource::OpenOn(void* handle)
{
    auto* display = static_cast<Display*>(handle);
    int opcode = 0, firstEvent = 0, firstError = 0;
    // The opcode is what FilterEvent later uses to tell XInput events from those of other
    // extensions.
    if (!display || !XQueryExtension(display, "XInputExtension", &opcode, &firstEvent, &firstError))
        return nullptr;
    int major = 2, minor = 0;
    // The client has to announce the XI2 version it speaks before it makes other XI2 requests.
    if (XIQueryVersion(display, &major, &minor) != Success || major < 2)
        return nullptr;
    std::unique_ptr<OUIX11PadSource> source(new OUIX11PadSource);
    source->m_state = std::make_unique<State>();
    State& state = *source->m_state;
    state.display = display;
    state.opcode = opcode;
    state.owner = source.get();

    int count = 0;
    XIDeviceInfo* infos = XIQueryDevice(display, XIAllDevices, &count);
    for (int i = 0; infos && i < count; ++i) {
        const XIDeviceInfo& info = infos[i];
        Device device;
        device.id = info.deviceid;
        device.name = QString::fromLocal8Bit(info.name);
        device.pointer = info.use == XISlavePointer || info.use == XIFloatingSlave;
        readUsbIds(display, info.deviceid, device.vendorId, device.productId);
        for (int c = 0; c < info.num_classes; ++c) {
            const XIAnyClassInfo* any = info.classes[c];
            if (any->type == XIButtonClass) {
                device.buttons = reinterpret_cast<const XIButtonClassInfo*>(any)->num_buttons;
            } else if (any->type == XIValuatorClass) {
                const auto* axis = reinterpret_cast<const XIValuatorClassInfo*>(any);
                Valuator valuator;
                valuator.number = axis->number;
                if (axis->label != None) {
                    char* name = XGetAtomName(display, axis->label);
                    valuator.label = QString::fromLatin1(name ? name : "");
                    if (name)
                        XFree(name);
                }
                valuator.minimum = axis->min;
                valuator.maximum = axis->max;
                device.valuators.push_back(valuator);
            }
        }
        // The tablet number is the pad's index in the list, so devices that are no pads leave no
        // gaps.
        if (std::optional<Controls> pad = PadOf(device, std::uint32_t(state.pads.size())))
            state.pads.push_back(std::move(*pad));
    }
    if (infos)
        XIFreeDeviceInfo(infos);
    state.lastValues.resize(state.pads.size());

    // The pads' events, wherever the pointer is: a window of ours selects only the master devices' events, so
    // the pads' own propagate to the root window.
    std::vector<unsigned char> bits(std::size_t(XIMaskLen(XI_LASTEVENT)), 0);
    XISetMask(bits.data(), XI_ButtonPress);
    XISetMask(bits.data(), XI_ButtonRelease);
    XISetMask(bits.data(), XI_Motion);
    std::vector<XIEventMask> masks;
    // All masks point at the same bits, which must stay alive and unresized until XISelectEvents
    // has run.
    for (const Controls& pad : state.pads)
        masks.push_back({pad.device, int(bits.size()), bits.data()});
    if (!masks.empty()) {
        XISelectEvents(display, DefaultRootWindow(display), masks.data(), int(masks.size()));
        // Xlib buffers requests; without the flush the selection could wait until something else
        // is sent.
        XFlush(display);
    }
    return source;
}

std::unique_ptr<OUIX11PadSource> OUIX11PadSource::OpenDisplay(const char* name)
{
    Display* display = XOpenDisplay(name);
    if (!display)
        return nullptr;
    std::unique_ptr<OUIX11PadSource> source = OpenOn(display);
    if (!source) {
        XCloseDisplay(display);
        return nullptr;
    }
    source->m_state->ownsDisplay = true;
    return source;
}

// The filter is removed first, so that no event reaches the state while the source goes away.
OUIX11PadSource::~OUIX11PadSource()
{
    if (!m_state)
        return;
    if (m_state->filtering && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_state.get());
    if (m_state->ownsDisplay)
        XCloseDisplay(m_state->display);
}

std::vector<OUIPadLayout> OUIX11PadSource::GetPads() const
{
    std::vector<OUIPadLayout> layouts;
    for (const Controls& pad : m_state->pads)
        layouts.push_back(pad.layout);
    return layouts;
}

// Expects XCB's event memory, not the bare wire bytes Decode reads, so it first builds a copy in
// wire layout.
bool OUIX11PadSource::FilterEvent(const void* xcbEvent)
{
    const auto* bytes = static_cast<const unsigned char*>(xcbEvent);
    // The high bit of the type byte marks events sent by another client and is masked off before
    // comparing.
    if (!bytes || (bytes[0] & 0x7f) != kXcbGeGeneric || bytes[1] != m_state->opcode || m_state->pads.empty())
        return false;
    // XCB puts a full sequence number after the first 32 bytes; the wire event continues behind it.
    const std::size_t length = std::size_t(readAt<std::uint32_t>(bytes, 4)) * 4;
    // The length field counts 4-byte units beyond the first 32 bytes: a 96-byte event says 16. The
    // copy resumes at byte 36 to skip the inserted sequence number, which would otherwise shift
    // every later field by four.
    std::vector<unsigned char> wire(32 + length);
    std::memcpy(wire.data(), bytes, 32);
    std::memcpy(wire.data() + 32, bytes + 36, length);
    bool ours = false;
    // Each pad is tried with its own last values; Decode returns nothing for a pad the event does
    // not concern.
    for (std::size_t p = 0; p < m_state->pads.size(); ++p) {
        for (const OUIPadEvent& event : Decode(m_state->pads[p], wire.data(), wire.size(), m_state->lastValues[p])) {
            ours = true;
            Deliver(event);
        }
    }
    return ours;
}
