/*
 * Keeps gradient keys in the order they were added or last sorted, and works out the colour at any
 * position between them. Lookups go through Sorted, which orders pointers and leaves the list and
 * its indices alone. MakeColourForValue finds the two keys around a position, lets the earlier one
 * shape the blend through ShapeBlend, then mixes tinted RGB and alpha by that share.
 */
#include "platform/gdi/ColourIntPairs.h"

#include "platform/gdi/RGBColour.h"
#include "platform/geom/O2DDblCurve.h"
#include "platform/geom/O2DDblCurveMetrics.h"

#include <algorithm>
#include <cmath>

namespace OrvexGDI {

CColourIntPair::CColourIntPair(const CColour& colour, int pos) : m_colour(colour.Clone()) { SetPos(pos); }

// The colour is cloned, so each key can change its own. A moved-from key holds no colour and must
// be given a new value before it is read or copied.
CColourIntPair::CColourIntPair(const CColourIntPair& other)
    : m_colour(other.m_colour->Clone()),
      m_pos(other.m_pos),
      m_curve(other.m_curve),
      m_shape(other.m_shape),
      m_straight(other.m_straight)
{
}

CColourIntPair& CColourIntPair::operator=(const CColourIntPair& other)
{
    if (this != &other) {
        // Cloning comes first: if it throws, this key is still unchanged.
        m_colour = other.m_colour->Clone();
        m_pos = other.m_pos;
        m_curve = other.m_curve;
        m_shape = other.m_shape;
        m_straight = other.m_straight;
    }
    return *this;
}

void CColourIntPair::SetCurve(const O2DDblCurve* curve, bool straight)
{
    // Every shade of the ramp reads the curve: one of more points than any editor makes (a damaged or hostile
    // file) would make each drawing crawl, so it is dropped and the blend stays even.
    constexpr int kMaxCurvePoints = 1024;
    // Kept even when the curve is dropped below, and it counts in operator==.
    m_straight = straight;
    if (!curve || curve->GetPointCount() < 2 || curve->GetPointCount() > kMaxCurvePoints) {
        m_curve.reset();
        m_shape.reset();
        return;
    }
    // The key takes its own copy, so the caller's curve may go away. m_curve and m_shape are set
    // and cleared together: BlendsEvenly tests only the curve, and ShapeBlend then dereferences
    // the shape.
    m_curve = std::make_shared<const O2DDblCurve>(*curve);
    m_shape = std::make_shared<const O2DDblCurveMetrics>(*m_curve, 1e-6);
}

std::shared_ptr<const O2DDblCurveMetrics> CColourIntPair::GetBlendShape() const
{
    return BlendsEvenly() ? nullptr : m_shape;
}

double CColourIntPair::ShapeBlend(double f) const
{
    f = std::clamp(f, 0.0, 1.0);
    return BlendsEvenly() ? f : ShapeBlendBy(*m_shape, f);
}

double ShapeBlendBy(const O2DDblCurveMetrics& shape, double f)
{
    const double y = shape.GetPointAtParam(std::clamp(f, 0.0, 1.0)).y;
    // A curve may swing outside the unit square; the clamp keeps the share in the 0..1 that MixRGB
    // needs. A y that is not finite falls back to the even blend.
    return std::isfinite(y) ? std::clamp(y, 0.0, 1.0) : f;
}

void CColourIntPair::SetPos(int pos) { m_pos = std::clamp(pos, 0, kMaxPos); }

bool CColourIntPair::operator==(const CColourIntPair& other) const
{
    if (m_pos != other.m_pos || !(*m_colour == *other.m_colour) || m_straight != other.m_straight)
        return false;
    // With a curve missing on either side, the keys match only if both lack one. The shape is
    // derived from the curve and needs no comparison.
    if (!m_curve || !other.m_curve)
        return !m_curve && !other.m_curve;
    return *m_curve == *other.m_curve;
}

int ColourIntPairs::Add(const CColour& colour, int pos)
{
    m_keys.emplace_back(colour, pos);
    return GetCount() - 1;
}

void ColourIntPairs::Sort()
{
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const CColourIntPair& a, const CColourIntPair& b) { return a.GetPos() < b.GetPos(); });
}

// Does not sort again, so index still names the same key afterwards.
bool ColourIntPairs::Move(int index, int pos)
{
    if (!IsIndex(index))
        return false;
    m_keys[size_t(index)].SetPos(pos);
    return true;
}

bool ColourIntPairs::SetColour(int index, const CColour& colour)
{
    if (!IsIndex(index))
        return false;
    m_keys[size_t(index)].SetColour(colour);
    return true;
}

bool ColourIntPairs::RemoveAt(int index)
{
    if (!IsIndex(index))
        return false;
    // Keys after this one move down by one index.
    m_keys.erase(m_keys.begin() + index);
    return true;
}

// Searches in list order, not position order, and pos must match exactly.
int ColourIntPairs::Find(int pos, const CColour& colour) const
{
    for (int i = 0; i < GetCount(); ++i) {
        const CColourIntPair& key = m_keys[size_t(i)];
        if (key.GetPos() == pos && key.GetColour().EqualColourValue(colour, CColour::CompareValueOnly))
            return i;
    }
    return -1;
}

// The pointers lead into m_keys, so they last only until keys are added, removed or reordered.
std::vector<const CColourIntPair*> ColourIntPairs::Sorted() const
{
    std::vector<const CColourIntPair*> keys;
    keys.reserve(m_keys.size());
    for (const CColourIntPair& key : m_keys)
        keys.push_back(&key);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CColourIntPair* a, const CColourIntPair* b) { return a->GetPos() < b->GetPos(); });
    return keys;
}

std::unique_ptr<CColour> ColourIntPairs::MakeColourForValue(int pos) const
{
    const std::vector<const CColourIntPair*> keys = Sorted();
    if (keys.empty())
        return nullptr;
    // Outside the keys, and on the end ones, the colour is a clone that keeps its class and name.
    // These two tests also deal with a list of one key, so the search below has at least two.
    if (pos <= keys.front()->GetPos())
        return keys.front()->GetColour().Clone();
    if (pos >= keys.back()->GetPos())
        return keys.back()->GetColour().Clone();
    // The first key beyond pos and the one before it; keys at one position make a hard step.
    size_t next = 1;
    // Stops in time because the last key lies beyond pos. It passes every key at pos itself, so
    // with keys at 0, 5000, 5000 and 10000, position 4999 blends towards the first 5000 key and
    // 5000 starts from the second.
    while (keys[next]->GetPos() <= pos)
        ++next;
    const CColourIntPair& a = *keys[next - 1];
    const CColourIntPair& b = *keys[next];
    // The divisor is above zero, since a lies at or before pos and b after it. Keys at 2000 and
    // 6000 give position 3000 a share of 1000 / 4000 = 0.25, before shaping.
    const double f = a.ShapeBlend(double(pos - a.GetPos()) / (b.GetPos() - a.GetPos()));
    const COLORREF rgb = MixRGB(a.GetColour().GetRGB(), b.GetColour().GetRGB(), f);
    const int alphaA = a.GetColour().GetAlpha(), alphaB = b.GetColour().GetAlpha();
    const BYTE alpha = BYTE(std::lround(alphaA + (alphaB - alphaA) * f));
    return std::make_unique<CRGBColour>(rgb, QString(), 0, alpha);
}

} // namespace OrvexGDI
