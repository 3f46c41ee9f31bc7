/*
 * Keeps the colour keys and spread that the gradient kinds share, with their comparison, tweening
 * and storage. CreatePattern answers a fill without keys itself and converts the matrix, so a
 * kind's MakePattern can count on at least one key. From there the kind uses ApplySpread for what
 * lies outside the gradient, or LastKeyPattern when its controls leave no usable frame. Code that
 * needs the first or last key goes through Sorted, as position decides and not the order of
 * adding.
 */
#include "platform/gdi/FillGradient.h"

#include "platform/common/OCInterpolater.h"
#include "platform/gdi/MonoColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/detail/AttributeProps.h"
#include "platform/gdi/detail/ColourProps.h"
#include "platform/gdi/detail/FillPaint.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/IClassProperty.h"

#include <QHashFunctions>

#include <algorithm>

namespace OrvexGDI {

namespace {

constexpr const char* kKeys = "Keys";
constexpr const char* kSpread = "Spread";

// Keys at the interpolater's position between from and to. Keys of two lists of one length travel pairwise in
// position order; otherwise each list is sampled at every position either has, which mixes the two ramps
// exactly (both are straight between those positions).
ColourIntPairs TweenKeys(const ColourIntPairs& from, const ColourIntPairs& to, const OCInterpolater& interp)
{
    ColourIntPairs keys;
    const std::vector<const CColourIntPair*> a = from.Sorted();
    const std::vector<const CColourIntPair*> b = to.Sorted();
    // Two empty lists also land here and give an empty result.
    if (a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); ++i) {
            const std::unique_ptr<CColour> colour = a[i]->GetColour().MakeTween(b[i]->GetColour(), interp);
            keys.Add(*colour, interp.Between(a[i]->GetPos(), b[i]->GetPos()));
        }
        return keys;
    }
    std::vector<int> positions;
    for (const CColourIntPair* key : a)
        positions.push_back(key->GetPos());
    for (const CColourIntPair* key : b)
        positions.push_back(key->GetPos());
    // Sorting comes first because unique drops only neighbouring duplicates. Keys at 0 and 10000
    // against 0, 4000 and 10000 are sampled at 0, 4000 and 10000.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (int pos : positions) {
        std::unique_ptr<CColour> start = from.MakeColourForValue(pos);
        std::unique_ptr<CColour> end = to.MakeColourForValue(pos);
        // A side that yields no colour borrows the other's, so that both ends of the tween exist.
        if (!start)
            start = end->Clone();
        if (!end)
            end = start->Clone();
        keys.Add(*start->MakeTween(*end, interp), pos);
    }
    return keys;
}

} // namespace

CFillGradient::CFillGradient() { ResetKeys(CRGBColour(RGB(0, 0, 0)), CRGBColour(RGB(255, 255, 255))); }

CFillGradient::~CFillGradient() = default;

void CFillGradient::ResetKeys(const CColour& start, const CColour& end)
{
    m_keys.Clear();
    m_keys.Add(start, 0);
    m_keys.Add(end, CColourIntPair::kMaxPos);
}

// Keys at 2000 and 7000 move to 0 and 10000 with their colours, and those between are dropped. A
// single key supplies both ends.
void CFillGradient::ReInitGradient()
{
    const std::vector<const CColourIntPair*> sorted = m_keys.Sorted();
    if (sorted.empty()) {
        if (IsTransparency())
            ResetKeys(CMonoColour(255), CMonoColour(0));
        else
            ResetKeys(CRGBColour(RGB(0, 0, 0)), CRGBColour(RGB(255, 255, 255)));
        return;
    }
    // Cloned because ResetKeys clears the keys before adding; references into the old list would
    // dangle.
    const std::unique_ptr<CColour> start = sorted.front()->GetColour().Clone();
    const std::unique_ptr<CColour> end = sorted.back()->GetColour().Clone();
    ResetKeys(*start, *end);
}

void CFillGradient::SetControlPoints(std::vector<O2DDblPoint> points) { m_controls = std::move(points); }

bool CFillGradient::IsUntransformedEqual(const CFill& other) const
{
    const auto* gradient = dynamic_cast<const CFillGradient*>(&other);
    return gradient && CFill::IsUntransformedEqual(other) && m_keys == gradient->m_keys &&
           m_spread == gradient->m_spread;
}

// Each result seeds the next call, so the order of the keys counts as well as their positions and
// colours.
size_t CFillGradient::GetHash() const
{
    size_t seed = qHashMulti(CFill::GetHash(), int(m_spread));
    for (const CColourIntPair& key : m_keys)
        seed = qHashMulti(seed, key.GetPos(), key.GetColour().GetHash());
    return seed;
}

// The base makes the tween and only its keys are replaced here; the spread is not interpolated.
std::unique_ptr<CFill> CFillGradient::TweenSameKind(const CFill& other, const OCInterpolater& interp) const
{
    std::unique_ptr<CFill> tween = CFill::TweenSameKind(other, interp);
    auto* gradient = dynamic_cast<CFillGradient*>(tween.get());
    const auto* end = dynamic_cast<const CFillGradient*>(&other);
    if (gradient && end)
        gradient->m_keys = TweenKeys(m_keys, end->m_keys, interp);
    return tween;
}

// The pointer leads into m_keys, so it must not be held across a change of the keys.
const CColour* CFillGradient::GetLastColour() const
{
    const std::vector<const CColourIntPair*> sorted = m_keys.Sorted();
    return sorted.empty() ? nullptr : &sorted.back()->GetColour();
}

void CFillGradient::SetFrom(const CFill& other)
{
    CFill::SetFrom(other);
    if (const auto* gradient = dynamic_cast<const CFillGradient*>(&other)) {
        m_keys = gradient->m_keys;
        m_spread = gradient->m_spread;
    }
}

bool CFillGradient::Accept(CColourVisitor& visitor)
{
    bool any = false;
    // Accept stands left of the || so that every key is visited; the other way round, the first
    // true would stop the visits.
    for (CColourIntPair& key : m_keys)
        any = key.GetColour().Accept(visitor) || any;
    return any;
}

detail::CairoPattern CFillGradient::CreatePattern(const RECT& bounds, const O2DLtGeneral& toDevice) const
{
    if (m_keys.IsEmpty())
        return {};
    return MakePattern(bounds, detail::ToCairo(toDevice));
}

detail::CairoPattern CFillGradient::LastKeyPattern() const
{
    const CColour* last = GetLastColour();
    return last ? detail::SolidPattern(detail::PaintOf(*this, *last)) : detail::CairoPattern();
}

void CFillGradient::ApplySpread(cairo_pattern_t* pattern) const
{
    switch (m_spread) {
    case Spread::Reflect:
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REFLECT);
        return;
    case Spread::Repeat:
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        return;
    case Spread::Pad:
        break;
    }
    // Pad is set outright because Cairo's default extend differs between surface and gradient
    // patterns.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
}

bool CFillGradient::GetProperties(IClassProperty* node)
{
    if (!CFill::GetProperties(node))
        return false;
    detail::PutKeys(node, kKeys, m_keys);
    detail::PutInt(node, kSpread, int(m_spread), int(Spread::Pad));
    return true;
}

bool CFillGradient::SetProperties(IClassProperty* node)
{
    if (!CFill::SetProperties(node))
        return false;
    // Without usable keys the current ones stay, unless the node resets what is missing. Clearing
    // first makes ReInitGradient choose the default colours; otherwise it would stretch the old
    // ones.
    if (!detail::GetKeys(node, kKeys, m_keys) && node->ResetsMissing()) {
        m_keys.Clear();
        ReInitGradient();
    }
    int spread = int(m_spread);
    detail::GetInt(node, kSpread, spread, int(Spread::Pad));
    // A number other than 1 or 2, such as 7, becomes Pad, so m_spread holds only named values.
    m_spread = spread == int(Spread::Reflect) || spread == int(Spread::Repeat) ? Spread(spread) : Spread::Pad;
    return true;
}

} // namespace OrvexGDI
