#pragma once
// OCInterpolater: a position between two states (0 = the first, 1 = the second) and the way colours travel
// between them. Blends and key-frame animation hand one to the tweening of fills, colours, line styles and
// effects.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Point.h"

#include <cmath>
#include <type_traits>

class OCInterpolater : public OCObject, public virtual IPropHandler, public virtual Kernel::CRefCount {
    OC_DECLARE_DYNCREATE()
public:
    // How colours travel: straight through RGB, or round the hue circle.
    enum ColourMode {
        ColourFade = 0,
        ColourClockwise = 1,
        ColourAntiClockwise = 2,
        ColourShortest = 3,
        ColourLongest = 4,
    };

    // Create
    explicit OCInterpolater(double pos = 0.0, int colourMode = ColourFade);
    OCInterpolater(const OCInterpolater&) = default;
    OCInterpolater& operator=(const OCInterpolater&) = default;
    ~OCInterpolater() override;
    virtual Kernel::CPtr<OCInterpolater> Clone() const;

    // Position (kept as given; callers may step outside 0..1 to extrapolate)
    double GetPos() const { return m_pos; }
    virtual void SetPos(double pos) { m_pos = pos; }
    // Step i of n: i / n, 0 when n is not positive.
    void SetPos(int i, int n) { SetPos(n > 0 ? double(i) / n : 0.0); }

    // Colour mode (ColourMode; other values travel as ColourFade)
    int GetColourMode() const { return m_colourMode; }
    void SetColourMode(int mode) { m_colourMode = mode; }

    // Values between a and b: a + (b - a) * position.
    double Between(double a, double b) const { return a + (b - a) * m_pos; }
    // Whole numbers round to the nearest.
    int Between(int a, int b) const { return int(std::lround(Between(double(a), double(b)))); }
    POINT Between(const POINT& a, const POINT& b) const { return {Between(int(a.x), int(b.x)), Between(int(a.y), int(b.y))}; }
    // Any point of doubles with x and y members.
    template <class P>
        requires std::is_floating_point_v<decltype(P::x)>
    P Between(const P& a, const P& b) const { return P(Between(a.x, b.x), Between(a.y, b.y)); }

    bool operator==(const OCInterpolater& other) const;
    void swap(OCInterpolater& other) noexcept;

    // Persist: "Pos" and "ColourMode".
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    double m_pos = 0.0;
    int m_colourMode = ColourFade;
};
