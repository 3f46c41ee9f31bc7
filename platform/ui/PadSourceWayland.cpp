/*
 * Reads tablet pads through the Wayland tablet protocol on the connection Qt already holds, and
 * sends the labels of their controls back as feedback. Open finds the seat and its pads with
 * blocking round trips, while listeners build a tree of pads, groups, rings and strips whose nodes
 * point back to their parents. After that the same listeners run from Qt's dispatching: a button
 * event goes out at once, ring and strip events gather in a frame until its end. Labels wait in a
 * map, because a group can send them only once a mode switch has given it a serial.
 */
#include "platform/ui/PadSourceWayland.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include "tablet-unstable-v2-client-protocol.h"
#include <wayland-client.h>

#include <cmath>
#include <cstring>
#include <utility>

// The protocol's names stay in this file: it is compiled alone.

namespace {

struct WlPad;

// Controls of a pad that share one mode. The ring and strip numbers count over the whole pad, not
// the group, since they index WlPad::rings and WlPad::strips.
struct WlGroup {
    zwp_tablet_pad_group_v2* proxy = nullptr;
    WlPad* pad = nullptr;
    std::vector<std::uint32_t> buttons, rings, strips;
    std::uint32_t modes = 1;
    std::uint32_t mode = 0;
    std::optional<std::uint32_t> serial;   // of the last mode switch, which feedback must name
};

// A ring or a strip. The proxy is untyped because the two protocol types differ; which list of the
// pad holds the record tells the type to cast back to. Its address is the listener's data, so it
// must not move while the proxy lives.
struct WlTouch {
    void* proxy = nullptr;
    WlPad* pad = nullptr;
    WlGroup* group = nullptr;
    std::uint32_t index = 0;
    OUIWaylandPadSource::TouchFrame frame;
};

struct WlPad {
    zwp_tablet_pad_v2* proxy = nullptr;
    OUIWaylandPadSource::State* state = nullptr;
    std::uint32_t tablet = 0;
    std::uint32_t buttons = 0;
    // A removed pad stays in State::pads, so its number is not given to another pad and its
    // proxies are still destroyed with the source.
    bool removed = false;
    std::vector<std::unique_ptr<WlGroup>> groups;
    std::vector<std::unique_ptr<WlTouch>> rings, strips;
};

// A null queue argument means the display's default queue. Null proxies are skipped, as the
// manager, the seat or the tablet seat may not exist.
template <typename P> void toDefaultQueue(P* proxy)
{
    if (proxy)
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(proxy), nullptr);
}

} // namespace

struct OUIWaylandPadSource::State {
    OUIWaylandPadSource* owner = nullptr;
    wl_display* display = nullptr;
    wl_registry* registry = nullptr;
    zwp_tablet_manager_v2* manager = nullptr;
    wl_seat* seat = nullptr;
    zwp_tablet_seat_v2* tabletSeat = nullptr;
    std::vector<std::unique_ptr<WlPad>> pads;
    // The seat's tablets and tools are kept unheard: a pad's enter event names its tablet.
    std::vector<zwp_tablet_v2*> tablets;
    std::vector<zwp_tablet_tool_v2*> tools;

    // Sends the labels of the group's controls in its mode; with only, just that one control's.
    void sendFeedback(const WlGroup& group, bool clearing,
                      std::optional<std::pair<OUIPadEvent::Kind, std::uint32_t>> only = std::nullopt) const
    {
        // Before the group's first mode switch there is no serial to name, so nothing is sent; the
        // labels stay in the map and go out with that switch.
        if (!group.serial || group.pad->removed)
            return;
        const WlPad& pad = *group.pad;
        // Looks up one control's label and passes the text to the request for its type. Clearing
        // depends on the lookup too: only controls that still have a label in the map get the
        // empty text. A null QByteArray's constData points to an empty string, not null, so it can
        // be passed as the text.
        auto send = [&](OUIPadEvent::Kind kind, std::uint32_t control, std::uint32_t mode, auto request) {
            if (only && (only->first != kind || only->second != control))
                return;
            const QString label = owner->LabelOf(kind, pad.tablet, control, mode);
            // "Tablet Default" and unmapped controls keep the compositor's own text.
            if (label.isEmpty())
                return;
            request(clearing ? QByteArray() : label.toUtf8());
        };
        // A button has one label for all modes, stored under mode 0; rings and strips use the
        // group's current mode.
        for (std::uint32_t b : group.buttons)
            send(OUIPadEvent::Button, b, 0, [&](const QByteArray& text) {
                zwp_tablet_pad_v2_set_feedback(pad.proxy, b, text.constData(), *group.serial);
            });
        for (std::uint32_t r : group.rings)
            send(OUIPadEvent::Ring, r, group.mode, [&](const QByteArray& text) {
                zwp_tablet_pad_ring_v2_set_feedback(static_cast<zwp_tablet_pad_ring_v2*>(pad.rings[r]->proxy),
                                                    text.constData(), *group.serial);
            });
        for (std::uint32_t s : group.strips)
            send(OUIPadEvent::Strip, s, group.mode, [&](const QByteArray& text) {
                zwp_tablet_pad_strip_v2_set_feedback(static_cast<zwp_tablet_pad_strip_v2*>(pad.strips[s]->proxy),
                                                     text.constData(), *group.serial);
            });
    }

    void sendAllFeedback(bool clearing) const
    {
        for (const auto& pad : pads)
            for (const auto& group : pad->groups)
                sendFeedback(*group, clearing);
        // Requests only collect in the client's buffer until a flush.
        wl_display_flush(display);
    }
};

namespace {

// ---- rings and strips ----

void onTouchSource(void*, void*, std::uint32_t) {}

// Only notes the place. Several angles within a frame leave the last one, and the frame event
// sends it.
void onRingAngle(void* data, zwp_tablet_pad_ring_v2*, wl_fixed_t degrees)
{
    static_cast<WlTouch*>(data)->frame.place = OUIWaylandPadSource::RingPlace(wl_fixed_to_double(degrees));
}

void onStripPosition(void* data, zwp_tablet_pad_strip_v2*, std::uint32_t position)
{
    static_cast<WlTouch*>(data)->frame.place = OUIWaylandPadSource::StripPlace(position);
}

void onTouchStop(void* data, void*) { static_cast<WlTouch*>(data)->frame.stop = true; }

void finishTouch(WlTouch& touch, OUIPadEvent::Kind kind)
{
    // The mode is read when the frame ends, so a switch handled before that already applies to
    // this touch.
    const std::uint32_t mode = touch.group ? touch.group->mode : 0;
    if (std::optional<OUIPadEvent> event = touch.frame.Finish(kind, touch.pad->tablet, touch.index, mode))
        touch.pad->state->owner->DeliverEvent(*event);
}

void onRingFrame(void* data, zwp_tablet_pad_ring_v2*, std::uint32_t)
{
    finishTouch(*static_cast<WlTouch*>(data), OUIPadEvent::Ring);
}

void onStripFrame(void* data, zwp_tablet_pad_strip_v2*, std::uint32_t)
{
    finishTouch(*static_cast<WlTouch*>(data), OUIPadEvent::Strip);
}

// The entries follow the order of the protocol's events: source, angle, stop, frame. The lambdas
// give the handlers shared with strips the exact signature the listener wants.
const zwp_tablet_pad_ring_v2_listener kRingListener = {
    [](void* d, zwp_tablet_pad_ring_v2* r, std::uint32_t s) { onTouchSource(d, r, s); }, onRingAngle,
    [](void* d, zwp_tablet_pad_ring_v2* r) { onTouchStop(d, r); }, onRingFrame};
const zwp_tablet_pad_strip_v2_listener kStripListener = {
    [](void* d, zwp_tablet_pad_strip_v2* s, std::uint32_t v) { onTouchSource(d, s, v); }, onStripPosition,
    [](void* d, zwp_tablet_pad_strip_v2* s) { onTouchStop(d, s); }, onStripFrame};

// ---- groups ----

void onGroupButtons(void* data, zwp_tablet_pad_group_v2*, wl_array* buttons)
{
    auto* group = static_cast<WlGroup*>(data);
    const auto* first = static_cast<const std::uint32_t*>(buttons->data);
    // wl_array counts bytes: a size of 12 gives 3 button numbers. They are copied because the
    // array belongs to the event and does not outlive the handler.
    group->buttons.assign(first, first + buttons->size / sizeof(std::uint32_t));
}

void onGroupRing(void* data, zwp_tablet_pad_group_v2*, zwp_tablet_pad_ring_v2* proxy)
{
    auto* group = static_cast<WlGroup*>(data);
    auto touch = std::make_unique<WlTouch>();
    touch->proxy = proxy;
    touch->pad = group->pad;
    touch->group = group;
    // The position the ring will have once it is pushed below. If the first group has two rings,
    // they are 0 and 1, and the next group's first ring is 2.
    touch->index = std::uint32_t(group->pad->rings.size());
    group->rings.push_back(touch->index);
    // Attached within the event that announces the ring, so that its own events, dispatched later,
    // find a listener. The record is on the heap, so moving the unique_ptr into the list leaves
    // this address valid.
    zwp_tablet_pad_ring_v2_add_listener(proxy, &kRingListener, touch.get());
    group->pad->rings.push_back(std::move(touch));
}

void onGroupStrip(void* data, zwp_tablet_pad_group_v2*, zwp_tablet_pad_strip_v2* proxy)
{
    auto* group = static_cast<WlGroup*>(data);
    auto touch = std::make_unique<WlTouch>();
    touch->proxy = proxy;
    touch->pad = group->pad;
    touch->group = group;
    // Strips count separately from rings: a pad's first strip is 0 even when it has rings.
    touch->index = std::uint32_t(group->pad->strips.size());
    group->strips.push_back(touch->index);
    zwp_tablet_pad_strip_v2_add_listener(proxy, &kStripListener, touch.get());
    group->pad->strips.push_back(std::move(touch));
}

void onGroupModes(void* data, zwp_tablet_pad_group_v2*, std::uint32_t modes)
{
    // At least one mode, so that mode 0 is always in range for the check in onGroupModeSwitch.
    static_cast<WlGroup*>(data)->modes = std::max<std::uint32_t>(1, modes);
}

void onGroupDone(void*, zwp_tablet_pad_group_v2*) {}

void onGroupModeSwitch(void* data, zwp_tablet_pad_group_v2*, std::uint32_t, std::uint32_t serial, std::uint32_t mode)
{
    auto* group = static_cast<WlGroup*>(data);
    // A mode out of range falls back to 0: with 3 modes, 2 is kept and 3 becomes 0.
    group->mode = mode < group->modes ? mode : 0;
    // Stored before the labels go out, since sendFeedback names this serial. Every switch sends
    // the labels anew, as the rings and strips may have others in the new mode.
    group->serial = serial;
    group->pad->state->sendFeedback(*group, false);
    wl_display_flush(group->pad->state->display);
}

// The order is that of the protocol's events; a new handler must go in the place of its event.
const zwp_tablet_pad_group_v2_listener kGroupListener = {onGroupButtons, onGroupRing, onGroupStrip,
                                                         onGroupModes, onGroupDone, onGroupModeSwitch};

// ---- pads ----

void onPadGroup(void* data, zwp_tablet_pad_v2*, zwp_tablet_pad_group_v2* proxy)
{
    auto* pad = static_cast<WlPad*>(data);
    auto group = std::make_unique<WlGroup>();
    group->proxy = proxy;
    group->pad = pad;
    // The group's buttons, rings, strips and modes arrive as events on this proxy, so it needs its
    // listener before they are dispatched.
    zwp_tablet_pad_group_v2_add_listener(proxy, &kGroupListener, group.get());
    pad->groups.push_back(std::move(group));
}

void onPadPath(void*, zwp_tablet_pad_v2*, const char*) {}

void onPadButtons(void* data, zwp_tablet_pad_v2*, std::uint32_t buttons)
{
    static_cast<WlPad*>(data)->buttons = buttons;
}

void onPadDone(void*, zwp_tablet_pad_v2*) {}

void onPadButton(void* data, zwp_tablet_pad_v2*, std::uint32_t, std::uint32_t button, std::uint32_t state)
{
    auto* pad = static_cast<WlPad*>(data);
    // Drops numbers the pad did not announce: with 8 buttons, 0 to 7 pass.
    if (button >= pad->buttons)
        return;
    OUIPadEvent event;
    event.kind = OUIPadEvent::Button;
    event.tablet = pad->tablet;
    event.control = button;
    event.down = state == ZWP_TABLET_PAD_V2_BUTTON_STATE_PRESSED;
    pad->state->owner->DeliverEvent(event);
}

void onPadEnter(void*, zwp_tablet_pad_v2*, std::uint32_t, zwp_tablet_v2*, wl_surface*) {}
void onPadLeave(void*, zwp_tablet_pad_v2*, std::uint32_t, wl_surface*) {}
void onPadRemoved(void* data, zwp_tablet_pad_v2*) { static_cast<WlPad*>(data)->removed = true; }

const zwp_tablet_pad_v2_listener kPadListener = {onPadGroup,  onPadPath,  onPadButtons, onPadDone,
                                                 onPadButton, onPadEnter, onPadLeave,   onPadRemoved};

// ---- the seat and the registry ----

void onTabletAdded(void* data, zwp_tablet_seat_v2*, zwp_tablet_v2* tablet)
{
    static_cast<OUIWaylandPadSource::State*>(data)->tablets.push_back(tablet);
}

void onToolAdded(void* data, zwp_tablet_seat_v2*, zwp_tablet_tool_v2* tool)
{
    static_cast<OUIWaylandPadSource::State*>(data)->tools.push_back(tool);
}

void onPadAdded(void* data, zwp_tablet_seat_v2*, zwp_tablet_pad_v2* proxy)
{
    auto* state = static_cast<OUIWaylandPadSource::State*>(data);
    auto pad = std::make_unique<WlPad>();
    pad->proxy = proxy;
    pad->state = state;
    // Pads are numbered in the order they arrive, from 0. This number, not one from the tablet
    // list, is what events, labels and layouts carry.
    pad->tablet = std::uint32_t(state->pads.size());
    zwp_tablet_pad_v2_add_listener(proxy, &kPadListener, pad.get());
    state->pads.push_back(std::move(pad));
}

const zwp_tablet_seat_v2_listener kSeatListener = {onTabletAdded, onToolAdded, onPadAdded};

void onGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto* state = static_cast<OUIWaylandPadSource::State*>(data);
    // The first manager and the first seat win; further seats are ignored. Both are bound at
    // version 1, and they inherit the registry's queue, so their first events are met by the
    // discovery in Open.
    if (!std::strcmp(interface, zwp_tablet_manager_v2_interface.name) && !state->manager)
        state->manager = static_cast<zwp_tablet_manager_v2*>(
            wl_registry_bind(registry, name, &zwp_tablet_manager_v2_interface, 1));
    else if (!std::strcmp(interface, wl_seat_interface.name) && !state->seat)
        state->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
}

void onGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {onGlobal, onGlobalRemove};

} // namespace

// Turns an angle into one of kRingMaximum + 1 places around the ring.
std::uint32_t OUIWaylandPadSource::RingPlace(double degrees)
{
    if (!std::isfinite(degrees))
        return 0;
    // The inner fmod keeps the sign, so a turn is added and folded again: -90 becomes 270, and 360
    // becomes 0.
    const double turn = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
    // An angle just under 360 can round up to kRingMaximum + 1; the remainder takes it back to
    // place 0, its neighbour on the ring.
    return std::uint32_t(std::lround(turn / 360.0 * (kRingMaximum + 1))) % (kRingMaximum + 1);
}

std::uint32_t OUIWaylandPadSource::StripPlace(std::uint32_t position)
{
    // Held to the protocol's range, so the result stays within 0 to kStripMaximum: 0 gives 0, and
    // 65535 or more gives kStripMaximum.
    const std::uint32_t held = std::min<std::uint32_t>(position, 65535);
    return std::uint32_t(std::lround(double(held) * kStripMaximum / 65535.0));
}

// Closes a frame: makes one event of what was gathered, or none if neither a place nor a stop
// came. Place 0 is delivered as position 1, which keeps 0 free for the lifted finger.
std::optional<OUIPadEvent> OUIWaylandPadSource::TouchFrame::Finish(OUIPadEvent::Kind kind, std::uint32_t tablet,
                                                                   std::uint32_t control, std::uint32_t mode)
{
    std::optional<OUIPadEvent> event;
    if (stop || place) {
        event.emplace();
        event->kind = kind;
        event->tablet = tablet;
        event->control = control;
        event->mode = mode;
        // A stop ends the touch, whatever place came with it.
        event->position = stop ? 0 : *place + 1;
    }
    // Cleared whether or not an event was made, so that a stop or an old place does not leak into
    // the next frame.
    place.reset();
    stop = false;
    return event;
}

std::unique_ptr<OUIPadEventSource> OUIWaylandPadSource::Open()
{
    QPlatformNativeInterface* native = qGuiApp ? QGuiApplication::platformNativeInterface() : nullptr;
    auto* display = native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    // Null without an application, or when Qt has no Wayland display to give.
    if (!display)
        return nullptr;
    std::unique_ptr<OUIWaylandPadSource> source(new OUIWaylandPadSource);
    source->m_state = std::make_unique<State>();
    State& state = *source->m_state;
    // The listeners keep raw pointers to the state, and the state one to the source. Both are on
    // the heap, so handing over the unique_ptr does not move them.
    state.owner = source.get();
    state.display = display;

    // Discovery runs on a queue of its own, so that Qt's dispatching meets none of it; the proxies then move to
    // the default queue, which Qt dispatches on the interface thread.
    wl_event_queue* queue = wl_display_create_queue(display);
    // The wrapper carries the private queue in place of Qt's own display proxy, whose queue must
    // not change. The registry made from it inherits that queue, and so do the objects made from
    // the registry in turn; the wrapper itself is then no longer needed.
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    state.registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(state.registry, &kRegistryListener, &state);
    // Blocks until the compositor has answered, so the manager and the seat, if offered, are known
    // to the test below.
    wl_display_roundtrip_queue(display, queue);
    if (state.manager && state.seat) {
        state.tabletSeat = zwp_tablet_manager_v2_get_tablet_seat(state.manager, state.seat);
        zwp_tablet_seat_v2_add_listener(state.tabletSeat, &kSeatListener, &state);
        // The pads, then their groups, rings and strips.
        wl_display_roundtrip_queue(display, queue);
        wl_display_roundtrip_queue(display, queue);
    }
    // Every proxy must leave the private queue before it is destroyed below; one left behind would
    // refer to a queue that no longer exists. A new kind of proxy kept by the state has to be
    // added here.
    toDefaultQueue(state.registry);
    toDefaultQueue(state.manager);
    toDefaultQueue(state.seat);
    toDefaultQueue(state.tabletSeat);
    for (zwp_tablet_v2* tablet : state.tablets)
        toDefaultQueue(tablet);
    for (zwp_tablet_tool_v2* tool : state.tools)
        toDefaultQueue(tool);
    for (const auto& pad : state.pads) {
        toDefaultQueue(pad->proxy);
        for (const auto& group : pad->groups)
            toDefaultQueue(group->proxy);
        for (const auto& ring : pad->rings)
            toDefaultQueue(static_cast<zwp_tablet_pad_ring_v2*>(ring->proxy));
        for (const auto& strip : pad->strips)
            toDefaultQueue(static_cast<zwp_tablet_pad_strip_v2*>(strip->proxy));
    }
    wl_event_queue_destroy(queue);
    // Without the manager there is no tablet protocol to use. With a manager but no seat, the
    // source is returned and has no pads.
    if (!state.manager)
        return nullptr;   // the destructor lets the registry and seat go
    return source;
}

OUIWaylandPadSource::~OUIWaylandPadSource()
{
    // After the application the display is gone; the process is ending and its proxies with it.
    if (!m_state || !qGuiApp)
        return;
    // Objects go before those they came from: rings, strips and groups before their pad, and the
    // pads, tools and tablets before the tablet seat and the manager. After a discovery that found
    // no manager, only the seat and the registry are left to release.
    State& state = *m_state;
    for (const auto& pad : state.pads) {
        for (const auto& ring : pad->rings)
            zwp_tablet_pad_ring_v2_destroy(static_cast<zwp_tablet_pad_ring_v2*>(ring->proxy));
        for (const auto& strip : pad->strips)
            zwp_tablet_pad_strip_v2_destroy(static_cast<zwp_tablet_pad_strip_v2*>(strip->proxy));
        for (const auto& group : pad->groups)
            zwp_tablet_pad_group_v2_destroy(group->proxy);
        zwp_tablet_pad_v2_destroy(pad->proxy);
    }
    for (zwp_tablet_tool_v2* tool : state.tools)
        zwp_tablet_tool_v2_destroy(tool);
    for (zwp_tablet_v2* tablet : state.tablets)
        zwp_tablet_v2_destroy(tablet);
    if (state.tabletSeat)
        zwp_tablet_seat_v2_destroy(state.tabletSeat);
    if (state.manager)
        zwp_tablet_manager_v2_destroy(state.manager);
    // At version 1 a seat has no release request, so only the client's proxy is dropped.
    if (state.seat)
        wl_proxy_destroy(reinterpret_cast<wl_proxy*>(state.seat));
    if (state.registry)
        wl_registry_destroy(state.registry);
    // Sends the destroy requests now, not at Qt's next flush.
    wl_display_flush(state.display);
}

// Removed pads are left out, so a place in the result is not a tablet number: if pad 0 of two is
// gone, the only layout has tablet 1. Name and USB ids keep their defaults, and so does
// tellsModes, as ring and strip events here carry their group's mode.
std::vector<OUIPadLayout> OUIWaylandPadSource::GetPads() const
{
    std::vector<OUIPadLayout> layouts;
    for (const auto& pad : m_state->pads) {
        if (pad->removed)
            continue;
        OUIPadLayout layout;
        layout.tablet = pad->tablet;
        layout.buttons = int(pad->buttons);
        for (const auto& ring : pad->rings)
            layout.rings.push_back({int(ring->group ? ring->group->modes : 1), kRingMaximum});
        for (const auto& strip : pad->strips)
            layout.strips.push_back({int(strip->group ? strip->group->modes : 1), kStripMaximum});
        layouts.push_back(layout);
    }
    return layouts;
}

QString OUIWaylandPadSource::LabelOf(OUIPadEvent::Kind kind, std::uint32_t tablet, std::uint32_t control,
                                     std::uint32_t mode) const
{
    const auto found = m_labels.find({int(kind), tablet, control, mode});
    return found == m_labels.end() ? QString() : found->second;
}

void OUIWaylandPadSource::SetLabel(OUIPadEvent::Kind kind, std::uint32_t tablet, std::uint32_t control,
                                   std::uint32_t mode, const QString& label)
{
    if (label.isEmpty())
        m_labels.erase({int(kind), tablet, control, mode});
    else
        m_labels[{int(kind), tablet, control, mode}] = label;
    // Without an application the label is only stored, since the display is gone.
    if (!qGuiApp)
        return;
    // Limited to this control, but sent for its group's current mode. A label for another mode
    // waits in the map until the group switches to it.
    for (const auto& pad : m_state->pads)
        if (pad->tablet == tablet)
            for (const auto& group : pad->groups)
                m_state->sendFeedback(*group, false, std::make_pair(kind, control));
    wl_display_flush(m_state->display);
}

void OUIWaylandPadSource::ClearLabels()
{
    // Must come before the map is emptied, because sendFeedback finds the controls to clear by
    // their labels.
    if (qGuiApp)   // once the application is gone, so is its display
        m_state->sendAllFeedback(true);
    m_labels.clear();
}
