#pragma once
// CTabletHelper: the process's pen tablets as the program models them: each tablet's controls and pressure axis
// (CTabletState), the command assigned to each control function (CTabletMapper), and the pressure scale of the
// samples a stroke takes. The application's tablet handler owns the one helper and feeds it the tablet input.
#include "view/TabletMapper.h"
#include "view/TabletState.h"

#include <cstdint>

// What a tablet's driver is told of one control function.
struct TabletFunctionLabel {
    bool takenOver = false;       // a command other than the driver's own is mapped
    bool driverDefault = false;   // the map gives the function back to the driver: no label, no icon
    int label = -1;               // string id of the command's label, -1 for none
    const char* icon = nullptr;   // image name of an express key's icon, or null
};

class CTabletHelper {
public:
    // The pressure a sample carries at full pressure.
    static constexpr int kFullPressure = 1024;

    CTabletState& GetState() { return m_state; }
    const CTabletState& GetState() const { return m_state; }
    CTabletMapper& GetTabletMap() { return m_map; }
    const CTabletMapper& GetTabletMap() const { return m_map; }

    // The "Pressure Input" preference; true when there are no preferences.
    static bool IsPressureInputEnabled();
    // A pressure on the axis minimum..maximum as a sample carries it (0..kFullPressure). Anything not finite
    // counts as none and anything outside the axis is held to it; an axis of no length counts as 0..1.
    static int ScalePressure(double pressure, double minimum = 0, double maximum = 1);
    // The pressure axis of the tablet's pen: its record's, or 0..kFullPressure without a record or for a record
    // whose axis has no length.
    void GetPressureRange(std::uint32_t tablet, int& minimum, int& maximum) const;

    // Stores the command for one control function with the type its kind gives.
    void MapControl(std::uint32_t tablet, std::uint32_t tag, std::uint32_t control, std::uint32_t function,
                    int command);
    // The default map for a tablet the map does not hold yet.
    void SetDefaultMap(std::uint32_t tablet) { m_map.SetDefaultMap(tablet); }

    // The label and icon of the command mapped to one control function, found in the express-key table for a
    // key's command and in the touch table for a ring's or strip's.
    TabletFunctionLabel GetFunctionLabel(std::uint32_t tablet, std::uint32_t tag, std::uint32_t control,
                                         std::uint32_t function) const;

    // ---- Control packets ----
    bool SetExpressKeyState(std::uint32_t tablet, std::uint32_t control, bool down);
    bool UpdateTouchRing(std::uint32_t tablet, std::uint32_t control, std::uint32_t mode, std::uint32_t raw,
                         int& movement);
    bool UpdateTouchStrip(std::uint32_t tablet, std::uint32_t control, std::uint32_t mode, std::uint32_t raw,
                          int& movement);
    // The command a ring or strip movement runs: of the touch row holding the mapped command, its first command
    // for a negative movement and its second for a positive one; -1 for none (no movement, nothing mapped, the
    // driver's own function, or no row).
    int GetTouchCommand(std::uint32_t tablet, std::uint32_t tag, std::uint32_t control, std::uint32_t function,
                        int movement) const;

private:
    CTabletState m_state;
    CTabletMapper m_map;
};
