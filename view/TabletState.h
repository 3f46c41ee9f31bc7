#pragma once
// CTabletState: what the program knows of each attached tablet's controls (express keys, touch rings, touch
// strips) and of its pen's pressure axis, indexed by the tablet's index. Set-up records each control function
// the tablet reports; then every control packet updates the state, and the updates say whether anything changed
// and, for a ring or strip, how far the finger moved.
#include <cstdint>
#include <vector>

struct ExpressKeyInfo {
    bool available = false;
    bool down = false;
};

struct TouchFunctionInfo {
    bool available = false;
    bool active = false;   // the mode the last packet reported
};

struct TouchControlInfo {
    std::vector<TouchFunctionInfo> functions;
    bool touched = false;
    int position = 0;   // 0-based place of the finger, 0 when lifted
    int minimum = 0;
    int maximum = 0;
};

struct TabletInfo {
    std::vector<ExpressKeyInfo> expressKeys;
    std::vector<TouchControlInfo> touchRings;
    std::vector<TouchControlInfo> touchStrips;
    int pressureMinimum = 0;
    int pressureMaximum = 0;
};

class CTabletState {
public:
    // The record of the tablet, or null beyond the list.
    const TabletInfo* GetTablet(std::uint32_t tablet) const;
    int GetTabletCount() const { return int(m_tablets.size()); }

    // Makes the tablet's record when the list does not reach it, with the pressure axis given; records that
    // only fill the list up to it stay empty with a pressure axis of 0..0.
    TabletInfo& EnsureTablet(std::uint32_t tablet, int pressureMinimum, int pressureMaximum);
    // The recorders of set-up: a key (not pressed), or one function of a ring or strip (not touched, inactive).
    // A tablet without a record gets one with the pressure axis 0..1.
    void RecordExpressKey(std::uint32_t tablet, std::uint32_t control, bool available);
    void RecordTouchRing(std::uint32_t tablet, std::uint32_t control, std::uint32_t function, bool available,
                         int minimum, int maximum);
    void RecordTouchStrip(std::uint32_t tablet, std::uint32_t control, std::uint32_t function, bool available,
                          int minimum, int maximum);

    // ---- Updates from control packets; each true when anything it stores changed ----
    // Keys and controls set-up did not record change nothing.
    bool SetExpressKeyState(std::uint32_t tablet, std::uint32_t control, bool down);
    // raw is 0 while the finger is lifted, else its place + 1. movement is how far the finger went along the
    // shorter way round: positive when the place decreased, negative when it increased, 0 on the first touch.
    bool UpdateTouchRing(std::uint32_t tablet, std::uint32_t control, std::uint32_t mode, std::uint32_t raw,
                         int& movement);
    bool UpdateTouchStrip(std::uint32_t tablet, std::uint32_t control, std::uint32_t mode, std::uint32_t raw,
                          int& movement);

private:
    TouchControlInfo* findTouch(std::vector<TouchControlInfo> TabletInfo::*list, std::uint32_t tablet,
                                std::uint32_t control);
    bool updateTouch(std::vector<TouchControlInfo> TabletInfo::*list, std::uint32_t tablet, std::uint32_t control,
                     std::uint32_t mode, std::uint32_t raw, int& movement);
    void recordTouch(std::vector<TouchControlInfo> TabletInfo::*list, std::uint32_t tablet, std::uint32_t control,
                     std::uint32_t function, bool available, int minimum, int maximum);

    std::vector<TabletInfo> m_tablets;
};
