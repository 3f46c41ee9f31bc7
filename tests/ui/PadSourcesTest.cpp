// The platform pad sources' decoding, fed the data their servers would send: which XInput2 devices are pads and
// what their buttons, rings and strips are; XI2 device events into pad events; Wayland ring angles and strip
// positions into places and their frames into events. Where an X display is at hand (Xvfb), the X11 source
// opens on it and, with no tablet attached, finds no pad.
#include "platform/ui/PadSourceWayland.h"
#include "platform/ui/PadSourceX11.h"

#include <gtest/gtest.h>

// After gtest: X's headers define None, Bool and friends as macros.
#include <X11/extensions/XI2proto.h>
#undef None
#undef Bool
#undef Status
#undef Success

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

static_assert(sizeof(xXIDeviceEvent) == 80, "the device event the decoder reads by offset");

namespace {

using Device = OUIX11PadSource::Device;

// Wacom's X driver's pad: 9 buttons (plus X's four scroll buttons), two strips reporting bits, one ring.
Device WacomPad()
{
    Device pad;
    pad.id = 14;
    pad.name = QStringLiteral("Wacom Intuos4 6x9 Pad pad");
    pad.pointer = true;
    pad.buttons = 13;
    pad.valuators = {{0, QStringLiteral("Abs X"), 0, 1},
                     {1, QStringLiteral("Abs Y"), 0, 1},
                     {2, QStringLiteral("Abs Pressure"), 0, 2048},
                     {3, QStringLiteral("Abs Rotary X"), 0, 4096},
                     {4, QStringLiteral("Abs Rotary Y"), 0, 4096},
                     {5, QStringLiteral("Abs Wheel"), 0, 71}};
    return pad;
}

// An XI2 device event as the server sends it, with its button and valuator masks and values after it.
std::vector<unsigned char> DeviceEvent(int type, int device, std::uint32_t detail,
                                       const std::vector<std::pair<int, double>>& values = {})
{
    xXIDeviceEvent head{};
    head.type = 35;
    head.evtype = std::uint16_t(type);
    head.deviceid = std::uint16_t(device);
    head.sourceid = std::uint16_t(device);
    head.detail = detail;
    head.buttons_len = 1;
    head.valuators_len = values.empty() ? 0 : 1;
    std::vector<unsigned char> bytes(sizeof head + 4 + 4 * head.valuators_len + 8 * values.size(), 0);
    std::memcpy(bytes.data(), &head, sizeof head);
    std::size_t at = sizeof head + 4;
    for (const auto& [bit, value] : values)
        bytes[at + std::size_t(bit) / 8] |= std::uint8_t(1u << (bit % 8));
    at += 4 * head.valuators_len;
    for (const auto& [bit, value] : values) {
        FP3232 fixed;
        fixed.integral = std::int32_t(std::floor(value));
        fixed.frac = std::uint32_t((value - std::floor(value)) * 4294967296.0);
        std::memcpy(bytes.data() + at, &fixed, sizeof fixed);
        at += sizeof fixed;
    }
    return bytes;
}

std::vector<OUIPadEvent> Decode(const OUIX11PadSource::Controls& pad, const std::vector<unsigned char>& bytes,
                                std::vector<double>& last)
{
    return OUIX11PadSource::Decode(pad, bytes.data(), bytes.size(), last);
}

} // namespace

TEST(X11PadSource, TellsPadsFromOtherDevices)
{
    const std::optional<OUIX11PadSource::Controls> pad = OUIX11PadSource::PadOf(WacomPad(), 3);
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->layout.tablet, 3u);
    EXPECT_EQ(pad->layout.buttons, 9);
    ASSERT_EQ(pad->layout.rings.size(), 1u);
    EXPECT_EQ(pad->layout.rings[0].maximum, 71u);
    ASSERT_EQ(pad->layout.strips.size(), 2u);
    EXPECT_EQ(pad->layout.strips[0].maximum, 12u) << "one bit per place up to 4096";
    EXPECT_EQ(pad->ringValuators, std::vector<int>{5});

    // The device's USB ids go with its pad, for the tablet database to find the model.
    Device identified = WacomPad();
    identified.vendorId = 0x056a;
    identified.productId = 0x00b9;
    const auto withIds = OUIX11PadSource::PadOf(identified, 0);
    ASSERT_TRUE(withIds);
    EXPECT_EQ(withIds->layout.vendorId, 0x056a);
    EXPECT_EQ(withIds->layout.productId, 0x00b9);
    EXPECT_FALSE(withIds->layout.tellsModes) << "X reports every ring and strip event in mode 0";

    Device pen = WacomPad();
    pen.name = QStringLiteral("Wacom Intuos4 6x9 Pen stylus");
    pen.valuators.resize(3);
    Device keyboard = WacomPad();
    keyboard.pointer = false;
    Device xtest;
    xtest.name = QStringLiteral("Virtual core XTEST pointer");
    xtest.pointer = true;
    xtest.buttons = 10;
    for (const Device& other : {pen, keyboard, xtest})
        EXPECT_FALSE(OUIX11PadSource::PadOf(other, 0)) << other.name.toStdString();

    // Named a pad but with no ring or strip: its buttons only (three without X's scroll buttons).
    Device buttonsOnly = xtest;
    buttonsOnly.name = QStringLiteral("HUION Pad");
    buttonsOnly.buttons = 3;
    const auto small = OUIX11PadSource::PadOf(buttonsOnly, 0);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->layout.buttons, 3);
    EXPECT_TRUE(small->layout.rings.empty());
}

TEST(X11PadSource, DecodesButtonsRingsAndStrips)
{
    const OUIX11PadSource::Controls pad = *OUIX11PadSource::PadOf(WacomPad(), 1);
    std::vector<double> last;

    struct ButtonCase {
        int type;
        int device;
        std::uint32_t xButton;
        bool event;
        std::uint32_t control;
        bool down;
    };
    const ButtonCase buttons[] = {
        {XI_ButtonPress, 14, 1, true, 0, true},   {XI_ButtonRelease, 14, 3, true, 2, false},
        {XI_ButtonPress, 14, 8, true, 3, true},   {XI_ButtonPress, 14, 13, true, 8, true},
        {XI_ButtonPress, 14, 5, false, 0, false}, // a scroll button
        {XI_ButtonPress, 14, 14, false, 0, false}, // past the pad's nine
        {XI_ButtonPress, 9, 1, false, 0, false},  // another device
    };
    for (const ButtonCase& c : buttons) {
        const std::vector<OUIPadEvent> events = Decode(pad, DeviceEvent(c.type, c.device, c.xButton), last);
        ASSERT_EQ(events.size(), c.event ? 1u : 0u) << "X button " << c.xButton;
        if (!c.event)
            continue;
        EXPECT_EQ(events[0].kind, OUIPadEvent::Button);
        EXPECT_EQ(events[0].tablet, 1u);
        EXPECT_EQ(events[0].control, c.control);
        EXPECT_EQ(events[0].down, c.down);
    }

    // The ring at 36 and the second strip at bit 3 in one motion; an unchanged ring then says nothing.
    std::vector<OUIPadEvent> events = Decode(pad, DeviceEvent(XI_Motion, 14, 0, {{4, 8}, {5, 36}}), last);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, OUIPadEvent::Strip);
    EXPECT_EQ(events[0].control, 1u);
    EXPECT_EQ(events[0].position, 4u);
    EXPECT_EQ(events[1].kind, OUIPadEvent::Ring);
    EXPECT_EQ(events[1].control, 0u);
    EXPECT_EQ(events[1].position, 37u);
    events = Decode(pad, DeviceEvent(XI_Motion, 14, 0, {{4, 0}, {5, 36}}), last);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, OUIPadEvent::Strip);
    EXPECT_EQ(events[0].position, 0u) << "the finger lifted";

    // Values past the ring's axis and other valuators are not the pad's controls.
    EXPECT_TRUE(Decode(pad, DeviceEvent(XI_Motion, 14, 0, {{5, 500}, {2, 100}}), last).empty());
    // A truncated event.
    const std::vector<unsigned char> cut(40, 0);
    EXPECT_TRUE(Decode(pad, cut, last).empty());
}

TEST(X11PadSource, OpensOnADisplayWithoutPads)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display";
    std::unique_ptr<OUIX11PadSource> source = OUIX11PadSource::OpenDisplay(nullptr);
    if (!source)
        GTEST_SKIP() << "the display has no XInput 2";
    EXPECT_TRUE(source->GetPads().empty()) << "a virtual server has no tablet";
}

TEST(WaylandPadSource, ScalesAnglesAndPositionsToPlaces)
{
    const std::pair<double, std::uint32_t> angles[] = {
        {0, 0}, {5, 1}, {90, 18}, {359.9, 0}, {360, 0}, {-90, 54}, {725, 1},
        {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& [degrees, place] : angles)
        EXPECT_EQ(OUIWaylandPadSource::RingPlace(degrees), place) << degrees;
    EXPECT_EQ(OUIWaylandPadSource::StripPlace(0), 0u);
    EXPECT_EQ(OUIWaylandPadSource::StripPlace(65535), OUIWaylandPadSource::kStripMaximum);
    EXPECT_EQ(OUIWaylandPadSource::StripPlace(32768), 32u);
    EXPECT_EQ(OUIWaylandPadSource::StripPlace(4000000), OUIWaylandPadSource::kStripMaximum);
}

TEST(WaylandPadSource, FramesGiveOneEventEach)
{
    OUIWaylandPadSource::TouchFrame frame;
    EXPECT_FALSE(frame.Finish(OUIPadEvent::Ring, 0, 0, 0)) << "an empty frame";

    frame.place = 18;
    std::optional<OUIPadEvent> event = frame.Finish(OUIPadEvent::Ring, 2, 1, 3);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, OUIPadEvent::Ring);
    EXPECT_EQ(event->tablet, 2u);
    EXPECT_EQ(event->control, 1u);
    EXPECT_EQ(event->mode, 3u);
    EXPECT_EQ(event->position, 19u);
    EXPECT_FALSE(frame.Finish(OUIPadEvent::Ring, 2, 1, 3)) << "the frame empties";

    frame.place = 4;
    frame.stop = true;
    event = frame.Finish(OUIPadEvent::Strip, 0, 0, 0);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->position, 0u) << "a stop lifts the finger";
}
