/*
 * Keeps a record for each tablet, indexed by tablet number, with its express keys, touch rings and
 * touch strips in vectors indexed by control number. The Record calls grow these vectors as needed
 * and must come before the updates, which ignore a control that has no record. Each update
 * compares a packet with the stored state, stores the new one and reports whether it differs.
 * Rings and strips share one implementation, told which list to use by a pointer to member.
 */
#include "view/TabletState.h"

#include <cmath>

namespace {

// Half away from zero, as the movement of a ring is rounded.
int roundMovement(double value) { return int(value < 0 ? value - 0.5 : value + 0.5); }

// The finger's movement from old to present along the shorter way round the control's range.
int touchMovement(const TouchControlInfo& control, int present, int old)
{
    const double range = double(control.maximum) - control.minimum;
    // Without a length there is no movement to measure, and the divisions below would be by zero.
    if (range == 0)
        return 0;
    const double a = (present - control.minimum) / range;
    const double b = (old - control.minimum) / range;
    const double hi = a > b ? a : b;
    const double lo = a > b ? b : a;
    // The gap is a share of the whole range. Below one half the direct way is shorter; otherwise
    // the finger is taken to have crossed the end, and the rest of the range counts in the
    // opposite direction.
    const int m = hi - lo < 0.5 ? roundMovement(range * (hi - lo)) : -roundMovement(range * (1 - hi + lo));
    // A rising position gives a negative movement. On 0..72, going from 5 to 10 gives -5, while
    // going from 2 to 70 is taken as 4 steps back across the end and gives +4.
    return a > b ? -m : m;
}

} // namespace

const TabletInfo* CTabletState::GetTablet(std::uint32_t tablet) const
{
    return tablet < m_tablets.size() ? &m_tablets[tablet] : nullptr;
}

// The pressure axis is applied just when the tablet number is new to the list; for one already
// within it the arguments are ignored. Growing the list may move the records, so pointers and
// references to them taken earlier must not be used afterwards.
TabletInfo& CTabletState::EnsureTablet(std::uint32_t tablet, int pressureMinimum, int pressureMaximum)
{
    if (tablet >= m_tablets.size()) {
        // Numbers skipped on the way get default records, and a later call for one of them keeps
        // its default axis.
        m_tablets.resize(tablet + 1);
        m_tablets[tablet].pressureMinimum = pressureMinimum;
        m_tablets[tablet].pressureMaximum = pressureMaximum;
    }
    return m_tablets[tablet];
}

void CTabletState::RecordExpressKey(std::uint32_t tablet, std::uint32_t control, bool available)
{
    TabletInfo* info = &EnsureTablet(tablet, 0, 1);
    if (info->expressKeys.size() <= control)
        info->expressKeys.resize(control + 1);
    // Recording a key again also marks it as up.
    info->expressKeys[control] = {available, false};
}

void CTabletState::recordTouch(std::vector<TouchControlInfo> TabletInfo::*list, std::uint32_t tablet,
                               std::uint32_t control, std::uint32_t function, bool available, int minimum,
                               int maximum)
{
    TabletInfo* info = &EnsureTablet(tablet, 0, 1);
    std::vector<TouchControlInfo>& controls = info->*list;
    if (controls.size() <= control)
        controls.resize(control + 1);
    TouchControlInfo& touch = controls[control];
    // The axis and finger position belong to the whole control, not to one function. Each recorded
    // function therefore sets them anew, and the last call's axis holds.
    touch.minimum = minimum;
    touch.maximum = maximum;
    touch.touched = false;
    touch.position = 0;
    if (touch.functions.size() <= function)
        touch.functions.resize(function + 1);
    touch.functions[function] = {available, false};
}

void CTabletState::RecordTouchRing(std::uint32_t tablet, std::uint32_t control, std::uint32_t function,
                                   bool available, int minimum, int maximum)
{
    recordTouch(&TabletInfo::touchRings, tablet, control, function, available, minimum, maximum);
}

void CTabletState::RecordTouchStrip(std::uint32_t tablet, std::uint32_t control, std::uint32_t function,
                                    bool available, int minimum, int maximum)
{
    recordTouch(&TabletInfo::touchStrips, tablet, control, function, available, minimum, maximum);
}

bool CTabletState::SetExpressKeyState(std::uint32_t tablet, std::uint32_t control, bool down)
{
    if (tablet >= m_tablets.size() || control >= m_tablets[tablet].expressKeys.size())
        return false;
    ExpressKeyInfo& key = m_tablets[tablet].expressKeys[control];
    // A repeated packet with the same state reports no change, so a held key counts as one press.
    if (key.down == down)
        return false;
    key.down = down;
    return true;
}

TouchControlInfo* CTabletState::findTouch(std::vector<TouchControlInfo> TabletInfo::*list, std::uint32_t tablet,
                                          std::uint32_t control)
{
    if (tablet >= m_tablets.size())
        return nullptr;
    std::vector<TouchControlInfo>& controls = m_tablets[tablet].*list;
    return control < controls.size() ? &controls[control] : nullptr;
}

bool CTabletState::updateTouch(std::vector<TouchControlInfo> TabletInfo::*list, std::uint32_t tablet,
                               std::uint32_t control, std::uint32_t mode, std::uint32_t raw, int& movement)
{
    movement = 0;
    TouchControlInfo* touch = findTouch(list, tablet, control);
    if (!touch)
        return false;
    // A raw value of 0 means no finger; other values are the position plus one, so raw 11 is
    // position 10.
    const int present = raw != 0 ? int(raw - 1) : 0;
    const int old = touch->position;
    const bool wasTouched = touch->touched;
    touch->touched = raw != 0;
    touch->position = present;
    // Both positions must be nonzero, so a finger landing or lifting gives no movement. Without
    // this, touching down at 40 would count as a move from 0.
    if (present != 0 && old != 0 && present != old)
        movement = touchMovement(*touch, present, old);
    bool changed = wasTouched != touch->touched || old != present;
    for (std::uint32_t i = 0; i < touch->functions.size(); ++i) {
        const bool active = i == mode;
        // The flag is compared before it is overwritten, so a mode switch counts as a change even
        // with the finger still. A mode beyond the recorded functions leaves them all inactive.
        changed = changed || touch->functions[i].active != active;
        touch->functions[i].active = active;
    }
    return changed;
}

bool CTabletState::UpdateTouchRing(std::uint32_t tablet, std::uint32_t control, std::uint32_t mode,
                                   std::uint32_t raw, int& movement)
{
    return updateTouch(&TabletInfo::touchRings, tablet, control, mode, raw, movement);
}

bool CTabletState::UpdateTouchStrip(std::uint32_t tablet, std::uint32_t control, std::uint32_t mode,
                                    std::uint32_t raw, int& movement)
{
    return updateTouch(&TabletInfo::touchStrips, tablet, control, mode, raw, movement);
}
