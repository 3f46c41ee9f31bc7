#pragma once
// How a pen's raw pressure becomes the pressure a stroke is drawn with: each tablet cursor (a pen's tip, its
// eraser, a puck) may have a response curve, y (applied pressure) over x (raw pressure), both 0..1.
#include "platform/kernel/IPropHandler.h"

#include <cstdint>
#include <map>
#include <memory>

class O2DDblCurve;

// The applied pressure for raw pressure p through curve: each segment is taken on a grid of 1/10000 and its
// parameter is p's linear fraction of the segment's x extent, and the result is held to 0..1. A p beyond every
// segment comes back unchanged; a p that is not finite gives 0.
double EvaluateResponseCurve(const O2DDblCurve& curve, double p);
// A curve that gives every pressure back as it is: one straight stretch from (0, 0) to (1, 1) (a cubic counts
// when its handles lie on that line). Such a curve need not be evaluated.
bool IsIdentityResponse(const O2DDblCurve& curve);

// The response curve of each tablet cursor, kept in the settings under "Pressure Profiles".
class CPressureInputResponseCurves : public virtual IPropHandler {
public:
    CPressureInputResponseCurves();
    ~CPressureInputResponseCurves() override;
    CPressureInputResponseCurves(const CPressureInputResponseCurves&) = delete;
    CPressureInputResponseCurves& operator=(const CPressureInputResponseCurves&) = delete;

    void Clear();
    // The cursor's curve (not a copy), or null (also for a cursor whose stored curve did not read).
    const O2DDblCurve* Find(std::uint32_t cursor) const;
    void Remove(std::uint32_t cursor);
    // Replaces the cursor's curve by a copy of curve; null removes it.
    void SetCurve(std::uint32_t cursor, const O2DDblCurve* curve);
    // Becomes a copy of other's curves; null empties it.
    void CopyFrom(const CPressureInputResponseCurves* other);
    int GetCount() const { return int(m_curves.size()); }
    // The pressure on the scale range (0..range) as the cursor's curve applies it, rounded; unchanged without
    // a curve, for the identity, or for a range of 0 or less.
    int Apply(std::uint32_t cursor, int pressure, int range) const;

    // Persist: "CurveMap", a list of items in ascending cursor order, each with the cursor as the value of its
    // first child and the curve (with its class name) in its second. Reading empties the map first; of two items
    // for one cursor the first wins; an item whose second child is not a curve holds its cursor without a curve.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    QString GetRuntimeClassName() const override { return QStringLiteral("CPressureInputResponseCurves"); }

private:
    std::map<std::uint32_t, std::unique_ptr<O2DDblCurve>> m_curves;
};
