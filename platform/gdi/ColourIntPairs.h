#pragma once
// The colour keys of a gradient: colours at positions 0..10000 along it. Each key owns its colour, and may
// carry a curve over the unit square that shapes the blend from it to the next key (y, the share of the next
// key's colour, over x, the way from this key to the next); a key without one, or marked straight, blends evenly.
#include "platform/gdi/Colour.h"

#include <memory>
#include <vector>

class O2DDblCurve;
class O2DDblCurveMetrics;

namespace OrvexGDI {

class CColourIntPair {
public:
    static constexpr int kMaxPos = 10000;

    // The colour is copied in; the position is clamped to 0..10000.
    CColourIntPair(const CColour& colour, int pos);
    CColourIntPair(const CColourIntPair& other);
    CColourIntPair& operator=(const CColourIntPair& other);
    CColourIntPair(CColourIntPair&&) noexcept = default;
    CColourIntPair& operator=(CColourIntPair&&) noexcept = default;

    const CColour& GetColour() const { return *m_colour; }
    CColour& GetColour() { return *m_colour; }
    void SetColour(const CColour& colour) { m_colour = colour.Clone(); }
    int GetPos() const { return m_pos; }
    void SetPos(int pos);

    // The curve of the blend to the next key (null: none); straight keeps the curve but blends evenly.
    const O2DDblCurve* GetCurve() const { return m_curve.get(); }
    bool IsStraight() const { return m_straight; }
    // True when the blend to the next key is even: no curve, or marked straight.
    bool BlendsEvenly() const { return !m_curve || m_straight; }
    void SetCurve(const O2DDblCurve* curve, bool straight);
    // How much of the next key's colour a point f (0..1) of the way to it takes, 0..1.
    double ShapeBlend(double f) const;
    // The shaping as ShapeBlend does it, null when the blend is even; shared, for painting after the key.
    std::shared_ptr<const O2DDblCurveMetrics> GetBlendShape() const;

    // Same position, colour (CColour::operator==) and curve.
    bool operator==(const CColourIntPair& other) const;

private:
    std::unique_ptr<CColour> m_colour;
    int m_pos = 0;
    // Copies share the curve: it is never changed once set.
    std::shared_ptr<const O2DDblCurve> m_curve;
    std::shared_ptr<const O2DDblCurveMetrics> m_shape;
    bool m_straight = false;
};

class ColourIntPairs {
public:
    // Change
    // Appends a key; returns its index.
    int Add(const CColour& colour, int pos);
    void Clear() { m_keys.clear(); }
    // Orders the keys by position; keys at one position keep their order.
    void Sort();
    // Moves key index to pos (clamped); false for a bad index.
    bool Move(int index, int pos);
    // false for a bad index.
    bool SetColour(int index, const CColour& colour);
    bool RemoveAt(int index);

    // Inspect
    int GetCount() const { return int(m_keys.size()); }
    bool IsEmpty() const { return m_keys.empty(); }
    const CColourIntPair& operator[](int index) const { return m_keys[size_t(index)]; }
    CColourIntPair& operator[](int index) { return m_keys[size_t(index)]; }
    // The index of the first key at pos whose colour has the same value (CompareValueOnly), or -1.
    int Find(int pos, const CColour& colour) const;
    // A new colour for position pos, mixed in RGB and alpha between the keys around it (the nearest key's
    // colour outside them); null without keys.
    std::unique_ptr<CColour> MakeColourForValue(int pos) const;
    // The keys in position order, without changing this list.
    std::vector<const CColourIntPair*> Sorted() const;

    bool operator==(const ColourIntPairs& other) const { return m_keys == other.m_keys; }

    auto begin() const { return m_keys.begin(); }
    auto end() const { return m_keys.end(); }
    auto begin() { return m_keys.begin(); }
    auto end() { return m_keys.end(); }

private:
    bool IsIndex(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<CColourIntPair> m_keys;
};

// The share of the next key's colour at f (0..1) under a blend shape, 0..1.
double ShapeBlendBy(const O2DDblCurveMetrics& shape, double f);

} // namespace OrvexGDI

using OrvexGDI::CColourIntPair;
using OrvexGDI::ColourIntPairs;
