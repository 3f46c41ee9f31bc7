/*
 * Carries a frame's name, duration, mode and actions from one spread to another. Apply goes
 * through SetDuration, so the target spread's document can change the value: a stored -1 takes
 * that document's default duration.
 */
#include "document/SpreadFrameSettings.h"

#include "document/Spread.h"

void SpreadFrameSettings::Capture(const CSpread& spread)
{
    m_name = spread.GetName();
    m_duration = spread.GetDuration();
    m_animationMode = spread.GetAnimationMode();
    m_frameActions = spread.GetFrameActions();
}

void SpreadFrameSettings::Apply(CSpread& spread) const
{
    spread.SetName(m_name);
    spread.SetDuration(m_duration);
    spread.SetAnimationMode(m_animationMode);
    spread.SetFrameActions(m_frameActions);
}

void SpreadFrameSettings::Reset(CSpread& spread)
{
    spread.SetName(QString());
    spread.SetDuration(CSpread::kDefaultDuration);
    spread.SetAnimationMode(0);
    spread.SetFrameActions(QString());
    spread.SetMasterSpread(nullptr);
}
