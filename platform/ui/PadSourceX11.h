#pragma once
// OUIX11PadSource: pads read through XInput2 on the display Qt draws on. A pad is a slave or floating pointer
// device whose name says "pad" or which has ring or strip valuators; its buttons and those valuators become the
// pad's controls. X11 shows no labels of what the controls do and tells no modes, so each ring and strip has
// one mode and SetLabel is ignored.
#include "platform/ui/PadEventSource.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class OUIX11PadSource : public OUIPadEventSource {
public:
    // A device as XIQueryDevice describes it, without X's types.
    struct Valuator {
        int number = 0;       // its place in the device's valuators
        QString label;        // the axis label's atom name ("Abs Wheel", ...)
        double minimum = 0;
        double maximum = 0;
    };
    struct Device {
        int id = 0;
        QString name;
        bool pointer = false;   // a slave or floating pointer
        int buttons = 0;
        std::vector<Valuator> valuators;
        int vendorId = 0;    // from the device's "Device Product ID" property, 0 when it has none
        int productId = 0;
    };
    // Which of a pad device's valuators is which control.
    struct Controls {
        OUIPadLayout layout;
        int device = 0;
        std::vector<int> ringValuators;    // valuator number of ring n
        std::vector<int> stripValuators;
        std::vector<double> ringMinimum, stripMinimum;
        std::vector<bool> stripBits;       // the strip reports one bit per place
    };

    // The pad a device is, as tablet; none when it is no pad.
    static std::optional<Controls> PadOf(const Device& device, std::uint32_t tablet);
    // The pad button an X button number is: X keeps 4..7 for scrolling, so pad buttons are 1, 2, 3, 8, 9, ...
    static std::optional<std::uint32_t> PadButtonOf(int xButton);
    // The events one XI2 device event gives (wire layout, as XI2proto.h's xXIDeviceEvent with its masks and
    // values after it); none for other devices or kinds. lastValues holds each valuator's last value and follows.
    static std::vector<OUIPadEvent> Decode(const Controls& pad, const unsigned char* data, std::size_t size,
                                           std::vector<double>& lastValues);

    // The source on Qt's display; null when Qt runs on no X display or the server has no XInput 2.
    static std::unique_ptr<OUIPadEventSource> Open();
    // The source on a display of its own (null: $DISPLAY), closed with the source; null when it does not open.
    // Its events reach no one; it tells which pads a server has.
    static std::unique_ptr<OUIX11PadSource> OpenDisplay(const char* name);
    ~OUIX11PadSource() override;

    std::vector<OUIPadLayout> GetPads() const override;
    // An XCB event as Qt's event loop sees it; true when it was one of the pads'.
    bool FilterEvent(const void* xcbEvent);

private:
    OUIX11PadSource() = default;
    // The source on display (an Xlib Display*).
    static std::unique_ptr<OUIX11PadSource> OpenOn(void* display);
    struct State;
    std::unique_ptr<State> m_state;
};
