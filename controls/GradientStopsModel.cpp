/*
 * Keeps the index of the edited stop valid while the list under it is sorted, grown and cut. An
 * edit typically checks the index, changes the borrowed list, finds the stop again by position and
 * colour, and then sends its codes to the receivers. Codes for something about to happen go out
 * before the list or index changes, the others after it. Curve edits address the segment's first
 * stop instead, and so need no new search.
 */
#include "controls/GradientStopsModel.h"

#include <algorithm>

GradientStopsModel::GradientStopsModel(ColourIntPairs& stops) : m_stops(stops)
{
    // The caller's own list is reordered at once; the neighbour checks in CanRemoveCurrentStop
    // rely on that order.
    m_stops.Sort();
}

void GradientStopsModel::AddReceiver(GradientNotificationReceiver* receiver)
{
    // Null is ignored, and so is a second registration, which would have the receiver told twice
    // for one change.
    if (receiver && std::find(m_receivers.begin(), m_receivers.end(), receiver) == m_receivers.end())
        m_receivers.push_back(receiver);
}

void GradientStopsModel::RemoveReceiver(GradientNotificationReceiver* receiver)
{
    m_receivers.erase(std::remove(m_receivers.begin(), m_receivers.end(), receiver), m_receivers.end());
}

void GradientStopsModel::Notify(int code, int source)
{
    // A receiver may remove itself while it is told.
    const std::vector<GradientNotificationReceiver*> receivers = m_receivers;
    for (GradientNotificationReceiver* receiver : receivers)
        receiver->Notify(code, source);
}

double GradientStopsModel::GetStopPosition(int index) const
{
    // Dividing by a double keeps the fraction: 2500 of 10000 gives 0.25. A bad index gives 0.
    return isStop(index) ? m_stops[index].GetPos() / double(CColourIntPair::kMaxPos) : 0.0;
}

int GradientStopsModel::GetCurrentSegment() const
{
    // The last stop starts no segment, so with three stops index 2 gives 1. A lone stop stays at
    // 0.
    return m_current > 0 && m_current == GetLastStopIndex() ? m_current - 1 : m_current;
}

bool GradientStopsModel::CanRemoveCurrentStop() const
{
    if (!isStop(m_current) || GetStopCount() < 3)
        return false;
    // With stops at 0, 0 and 10000 the first may go, since the second still holds the start. The
    // count check above guarantees that index 1 exists.
    if (m_current == 0)
        return m_stops[1].GetPos() == 0;
    if (m_current == GetLastStopIndex())
        return m_stops[m_current - 1].GetPos() == CColourIntPair::kMaxPos;
    return true;
}

std::unique_ptr<OrvexGDI::CColour> GradientStopsModel::MakeColourAt(int position) const
{
    return m_stops.MakeColourForValue(std::clamp(position, 0, int(CColourIntPair::kMaxPos)));
}

O2DDblCurve GradientStopsModel::GetSegmentCurve() const
{
    const int segment = GetCurrentSegment();
    if (isStop(segment))
        if (const O2DDblCurve* curve = m_stops[segment].GetCurve())
            return *curve;
    // The line from (0,0) to (1,1) gives back its input, which is an even blend.
    O2DDblCurve diagonal;
    diagonal.StartCurve({0.0, 0.0});
    diagonal.AddLine({1.0, 1.0});
    return diagonal;
}

bool GradientStopsModel::IsCurrentStopStraight() const
{
    const int segment = GetCurrentSegment();
    return isStop(segment) && m_stops[segment].IsStraight();
}

// The mark and the curve belong to the segment's first stop, which is the current stop but for the last one:
// its segment is the one before it, so the mark shapes the blend a person sees in the graph.
void GradientStopsModel::SetSegmentCurve(int source, const O2DDblCurve& curve)
{
    const int segment = GetCurrentSegment();
    if (!isStop(segment))
        return;
    CColourIntPair& stop = m_stops[segment];
    stop.SetCurve(&curve, stop.IsStraight());
    Notify(GradientNotificationReceiver::kGradientChanged, source);
    Notify(GradientNotificationReceiver::kCurveChanged, source);
}

void GradientStopsModel::SetCurrentStopStraight(int source, bool straight)
{
    const int segment = GetCurrentSegment();
    if (!isStop(segment))
        return;
    // Taken as a copy, so SetCurve is not handed the stop's own curve; a stop without one is
    // handed the diagonal.
    const O2DDblCurve curve = GetSegmentCurve();
    m_stops[segment].SetCurve(&curve, straight);
    Notify(GradientNotificationReceiver::kGradientChanged, source);
    Notify(GradientNotificationReceiver::kCurveChanged, source);
}

void GradientStopsModel::SelectStop(int source, int index)
{
    if (!isStop(index))
        return;
    // Receivers hear this while m_current still names the old stop.
    Notify(GradientNotificationReceiver::kCurrentChanging, source);
    m_current = index;
    Notify(GradientNotificationReceiver::kCurrentChanged, source);
}

void GradientStopsModel::findAgain(int position, const OrvexGDI::CColour& colour)
{
    m_stops.Sort();
    // Sorting may have shifted the indices, so the stop is looked up by value. If the search
    // fails, the old index is held in range; the inner max keeps clamp's bounds in order for an
    // empty list, whose last index is -1.
    const int found = m_stops.Find(std::clamp(position, 0, int(CColourIntPair::kMaxPos)), colour);
    m_current = found >= 0 ? found : std::clamp(m_current, 0, std::max(0, GetLastStopIndex()));
}

void GradientStopsModel::AddStop(int source, const OrvexGDI::CColour& colour, int position)
{
    Notify(GradientNotificationReceiver::kCurrentChanging, source);
    m_stops.Add(colour, position);
    findAgain(position, colour);
    Notify(GradientNotificationReceiver::kCurrentChanged, source);
    Notify(GradientNotificationReceiver::kGradientChanged, source);
}

void GradientStopsModel::AddStopAt(int source, int position)
{
    // An empty gradient has no colour to give, so nothing is added.
    if (const std::unique_ptr<OrvexGDI::CColour> colour = MakeColourAt(position))
        AddStop(source, *colour, position);
}

void GradientStopsModel::MoveCurrentStop(int source, int position)
{
    if (!isStop(m_current))
        return;
    // Cloned before the move, because the sort can put another stop at this index and the colour
    // is half of the search key.
    const std::unique_ptr<OrvexGDI::CColour> colour = m_stops[m_current].GetColour().Clone();
    Notify(GradientNotificationReceiver::kStopMoving, source);
    m_stops.Move(m_current, position);
    findAgain(position, *colour);
    Notify(GradientNotificationReceiver::kStopMoved, source);
    Notify(GradientNotificationReceiver::kGradientChanged, source);
}

void GradientStopsModel::RemoveCurrentStop(int source)
{
    // Only a bad index is refused here; callers ask CanRemoveCurrentStop first to keep both ends
    // occupied.
    if (!isStop(m_current))
        return;
    Notify(GradientNotificationReceiver::kCurrentChanging, source);
    const int removed = m_current;
    m_stops.RemoveAt(removed);
    // Removing 3 selects 2, and removing 0 leaves 0.
    m_current = std::max(0, removed - 1);
    Notify(GradientNotificationReceiver::kCurrentChanged, source);
    Notify(GradientNotificationReceiver::kGradientChanged, source);
}

void GradientStopsModel::SetCurrentStopColour(int source, const OrvexGDI::CColour& colour)
{
    if (!isStop(m_current))
        return;
    const int position = m_stops[m_current].GetPos();
    m_stops.SetColour(m_current, colour);
    findAgain(position, colour);
    Notify(GradientNotificationReceiver::kColourChanged, source);
    Notify(GradientNotificationReceiver::kGradientChanged, source);
}

void GradientStopsModel::SetCurrentStopTint(int source, int tint)
{
    if (!isStop(m_current))
        return;
    // The tint goes on a clone, so the stop itself changes only through SetCurrentStopColour,
    // which sends the codes.
    const std::unique_ptr<OrvexGDI::CColour> tinted = m_stops[m_current].GetColour().Clone();
    tinted->SetTint(tint);
    SetCurrentStopColour(source, *tinted);
}
