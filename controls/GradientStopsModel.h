#pragma once
// GradientStopsModel: the colour stops a gradient editor works on, kept in position order, and the stop the
// user is editing. Every change tells the receivers (the dialog first, then its stop bar) with a code and the id
// of the control that caused it, so that the originating control can leave itself alone.
#include "platform/gdi/ColourIntPairs.h"
#include "platform/geom/O2DDblCurve.h"

#include <memory>
#include <vector>

class GradientNotificationReceiver {
public:
    // The codes of a change.
    static constexpr int kCurrentChanging = 0;
    static constexpr int kCurrentChanged = 1;
    static constexpr int kStopMoving = 2;
    static constexpr int kStopMoved = 3;
    static constexpr int kGradientChanged = 4;
    static constexpr int kCurveChanged = 5;
    static constexpr int kColourChanged = 6;

    virtual ~GradientNotificationReceiver() = default;
    virtual void Notify(int code, int source) = 0;
};

class GradientStopsModel {
public:
    // Edits stops (not owned), which must outlive the model.
    explicit GradientStopsModel(ColourIntPairs& stops);

    // Receivers are told in the order they were added; not owned.
    void AddReceiver(GradientNotificationReceiver* receiver);
    void RemoveReceiver(GradientNotificationReceiver* receiver);
    void Notify(int code, int source);

    // ---- Reading ----
    int GetStopCount() const { return m_stops.GetCount(); }
    int GetLastStopIndex() const { return GetStopCount() - 1; }
    const CColourIntPair& GetStop(int index) const { return m_stops[index]; }
    int GetCurrentStop() const { return m_current; }
    // The position of a stop, 0..1.
    double GetStopPosition(int index) const;
    // The stop that starts the current segment: the current one, or the one before the last.
    int GetCurrentSegment() const;
    // An inner stop always; an end stop only while its neighbour stands at the same end, so that both ends of
    // the gradient keep a stop.
    bool CanRemoveCurrentStop() const;
    // The colour the stops give at a position (0..10000); null without stops.
    std::unique_ptr<OrvexGDI::CColour> MakeColourAt(int position) const;
    const ColourIntPairs& GetStops() const { return m_stops; }
    // The curve that shapes the current segment: a copy of its first stop's, the diagonal when it has none.
    O2DDblCurve GetSegmentCurve() const;
    // Whether the current segment blends evenly whatever its curve says.
    bool IsCurrentStopStraight() const;

    // ---- Changing ----
    void SelectStop(int source, int index);
    // Adds a stop of a copy of the colour and makes it current.
    void AddStop(int source, const OrvexGDI::CColour& colour, int position);
    void AddStopAt(int source, int position);
    // The current stop moves and stays current, past its neighbours too.
    void MoveCurrentStop(int source, int position);
    // The stop before the removed one becomes current (the new first stop when the first went).
    void RemoveCurrentStop(int source);
    void SetCurrentStopColour(int source, const OrvexGDI::CColour& colour);
    void SetCurrentStopTint(int source, int tint);
    // The current segment takes the curve; its straight mark stays.
    void SetSegmentCurve(int source, const O2DDblCurve& curve);
    // Marks the current segment straight or not; its curve stays, to come back when the mark goes.
    void SetCurrentStopStraight(int source, bool straight);

private:
    bool isStop(int index) const { return index >= 0 && index < GetStopCount(); }
    // Sorts the stops and finds the one at position with colour's value again.
    void findAgain(int position, const OrvexGDI::CColour& colour);

    ColourIntPairs& m_stops;
    std::vector<GradientNotificationReceiver*> m_receivers;
    int m_current = 0;
};
