#pragma once
// CFillGradient: the fills whose colour changes across the object, from colour keys at positions 0..10000.
// Each kind says how a point of the object finds its position from the controls.
#include "platform/gdi/ColourIntPairs.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/detail/RasterCache.h"

typedef struct _cairo_pattern cairo_pattern_t;

namespace OrvexGDI {

class CFillGradient : public CFill {
public:
    // What lies beyond the ends of the gradient: the end colours held, the gradient mirrored, or repeated.
    enum class Spread { Pad = 0, Reflect = 1, Repeat = 2 };

    ~CFillGradient() override;

    // Spread (Pad unless set)
    Spread GetSpread() const { return m_spread; }
    void SetSpread(Spread spread) { m_spread = spread; }

    // Keys
    const ColourIntPairs& GetColourIntPairs() const { return m_keys; }
    void SetColourIntPairs(const ColourIntPairs& keys) { m_keys = keys; }
    // Adds a key (the colour copied in); returns its index.
    int Add(const CColour& colour, int pos) { return m_keys.Add(colour, pos); }
    void Clear() { m_keys.Clear(); }
    // Two keys, at 0 and 10000, with the colours of the first and last keys (the default colours when there
    // are no keys).
    void ReInitGradient();

    // CFill
    bool IsUntransformedEqual(const CFill& other) const override;
    size_t GetHash() const override;
    // The colour of the key furthest along; null without keys.
    const CColour* GetLastColour() const override;
    // Takes another gradient's keys.
    void SetFrom(const CFill& other) override;
    bool Accept(CColourVisitor& visitor) override;
    // Null without keys.
    detail::CairoPattern CreatePattern(const RECT& bounds, const O2DLtGeneral& toDevice) const final;

    // Persist: the keys as "Keys", one item per key with "Pos" and the object child "Colour"; "Spread" (0 pad,
    // 1 reflect, 2 repeat) where it is not pad.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    // Black to white for fills; opaque to clear for transparencies (whose constructors say so).
    CFillGradient();
    CFillGradient(const CFillGradient&) = default;
    CFillGradient& operator=(const CFillGradient&) = default;

    // Keys travel to the other's keys when both have as many, else both are sampled at every key position.
    std::unique_ptr<CFill> TweenSameKind(const CFill& other, const OCInterpolater& interp) const override;

    // Keys from start at 0 to end at 10000.
    void ResetKeys(const CColour& start, const CColour& end);
    void SetControlPoints(std::vector<O2DDblPoint> points);

    // The kind's pattern for at least one key, in device space (see CFill::CreatePattern).
    virtual detail::CairoPattern MakePattern(const RECT& bounds, const cairo_matrix_t& toDevice) const = 0;
    // The paint of the last key, for controls that leave no room for a gradient.
    detail::CairoPattern LastKeyPattern() const;
    // Sets the pattern's extend to the spread.
    void ApplySpread(cairo_pattern_t* pattern) const;
    // Rastered patterns, kept while nothing changes.
    detail::RasterCache m_cache;

private:
    ColourIntPairs m_keys;
    Spread m_spread = Spread::Pad;
};

} // namespace OrvexGDI

using OrvexGDI::CFillGradient;
