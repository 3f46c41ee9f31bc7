/*
 * Joins the tablet records, the command map and the two command tables for the tablet handler. A
 * control packet first goes through the state object, which says whether anything changed and how
 * far a finger moved. GetTouchCommand then turns that movement into a command through the map and
 * the touch table. Pressure scaling stands apart from this and uses no state of the helper.
 */
#include "view/TabletHelper.h"

#include "document/Preferences.h"
#include "view/TabletControlMaps.h"

#include <algorithm>
#include <cmath>

bool CTabletHelper::IsPressureInputEnabled()
{
    const CPreferences* preferences = CPreferences::Instance();
    return !preferences || preferences->GetPressureInput();
}

int CTabletHelper::ScalePressure(double pressure, double minimum, double maximum)
{
    // This test must come first: std::clamp lets a NaN through, and std::lround has no defined
    // result for one.
    if (!std::isfinite(pressure))
        return 0;
    // Written as a negation so that a NaN limit also falls back to 0..1, and the division below
    // never meets a zero length.
    if (!(maximum > minimum)) {
        minimum = 0;
        maximum = 1;
    }
    const double relative = std::clamp((pressure - minimum) / (maximum - minimum), 0.0, 1.0);
    // On an axis of 0..2048 a pressure of 512 is 0.25 of the way and gives 256; 3000 is held to 1
    // and gives 1024.
    return int(std::lround(relative * kFullPressure));
}

void CTabletHelper::GetPressureRange(std::uint32_t tablet, int& minimum, int& maximum) const
{
    minimum = 0;
    maximum = kFullPressure;
    const TabletInfo* info = m_state.GetTablet(tablet);
    if (!info || info->pressureMaximum <= info->pressureMinimum)
        return;
    minimum = info->pressureMinimum;
    maximum = info->pressureMaximum;
}

void CTabletHelper::MapControl(std::uint32_t tablet, std::uint32_t tag, std::uint32_t control,
                               std::uint32_t function, int command)
{
    // A tag of another kind keeps the type None. The command is still stored, but GetFunctionLabel
    // then finds no label for it.
    int type = TabletCommand::None;
    if (tag == CTabletMapper::kExpressKeys)
        type = TabletCommand::ExpressKey;
    else if (tag == CTabletMapper::kTouchRing)
        type = TabletCommand::TouchRing;
    else if (tag == CTabletMapper::kTouchStrip)
        type = TabletCommand::TouchStrip;
    m_map.SetCommand(tablet, tag, control, function, {command, type});
}

TabletFunctionLabel CTabletHelper::GetFunctionLabel(std::uint32_t tablet, std::uint32_t tag, std::uint32_t control,
                                                    std::uint32_t function) const
{
    TabletFunctionLabel out;
    TabletCommand mapped;
    const bool found = m_map.GetCommand(tablet, tag, control, function, mapped);
    // A failed lookup leaves mapped at {0, 0}, and 0 differs from kDriverDefault, so found has to
    // be tested as well.
    out.takenOver = found && mapped.command != TabletCommand::kDriverDefault;
    out.driverDefault = mapped.command == TabletCommand::kDriverDefault;
    if (out.driverDefault)
        return out;
    if (mapped.type == TabletCommand::ExpressKey) {
        const TabletControlExpressKeyMap keys;
        if (const TabletExpressKeyRow* row = keys.Find(mapped.command)) {
            out.label = row->label;
            // Copying the pointer is enough: it refers to a string literal, which outlives the
            // local table.
            out.icon = row->icon;
        }
    } else if (mapped.type == TabletCommand::TouchRing || mapped.type == TabletCommand::TouchStrip) {
        const TabletControlTouchMap touch;
        if (const TabletTouchRow* row = touch.Find(mapped.command))
            out.label = row->label;
    }
    return out;
}

bool CTabletHelper::SetExpressKeyState(std::uint32_t tablet, std::uint32_t control, bool down)
{
    return m_state.SetExpressKeyState(tablet, control, down);
}

bool CTabletHelper::UpdateTouchRing(std::uint32_t tablet, std::uint32_t control, std::uint32_t mode,
                                    std::uint32_t raw, int& movement)
{
    return m_state.UpdateTouchRing(tablet, control, mode, raw, movement);
}

bool CTabletHelper::UpdateTouchStrip(std::uint32_t tablet, std::uint32_t control, std::uint32_t mode,
                                     std::uint32_t raw, int& movement)
{
    return m_state.UpdateTouchStrip(tablet, control, mode, raw, movement);
}

int CTabletHelper::GetTouchCommand(std::uint32_t tablet, std::uint32_t tag, std::uint32_t control,
                                   std::uint32_t function, int movement) const
{
    TabletCommand mapped;
    if (movement == 0 || !m_map.GetCommand(tablet, tag, control, function, mapped))
        return -1;
    if (mapped.command == TabletCommand::kDriverDefault)
        return -1;
    // The map holds one command of a pair, and the movement picks which of the two runs. With
    // 32349 mapped, a movement of -3 gives 32349 and +3 gives 32356; with 32356 mapped the results
    // are the same.
    const TabletControlTouchMap rows;
    const TabletTouchRow* row = rows.Find(mapped.command);
    if (!row)
        return -1;
    return movement < 0 ? row->firstCommand : row->secondCommand;
}
