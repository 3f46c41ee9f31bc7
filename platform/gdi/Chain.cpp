/*
 * Holds the settings common to chains: it compares them, hashes them and keeps scales within
 * range, while subclasses supply the items.
 */
#include "platform/gdi/Chain.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace OrvexGDI {

CChain::CChain(double spacing) : m_spacing(spacing) {}

CChain::~CChain() = default;

bool CChain::SameSettings(const CChain& other) const
{
    // Doubles are compared exactly. A new setting belongs here and in SettingsHash, so that equal
    // settings keep equal hashes.
    return m_spacing == other.m_spacing && m_dabs == other.m_dabs && m_offset == other.m_offset &&
           m_offsetType == other.m_offsetType && m_orderType == other.m_orderType && m_scale == other.m_scale &&
           m_scaleIncrement == other.m_scaleIncrement && m_rotation == other.m_rotation &&
           m_rotationIncrement == other.m_rotationIncrement && m_followPath == other.m_followPath;
}

size_t CChain::SettingsHash() const
{
    size_t h = std::hash<double>()(m_spacing);
    for (const size_t part : {size_t(m_dabs), size_t(m_offset), size_t(m_offsetType), size_t(m_orderType),
                              std::hash<double>()(m_scale), std::hash<double>()(m_scaleIncrement), size_t(m_rotation),
                              size_t(m_rotationIncrement), size_t(m_followPath)})
        h = h * 31 + part;
    return h;
}

double CChain::ClampScale(double percent)
{
    // Tested first because clamp would let a NaN through. Infinity gives 100 as well, not the
    // limit, while 5000 gives 1000.
    if (!std::isfinite(percent))
        return 100.0;
    return std::clamp(percent, kMinScale, kMaxScale);
}

} // namespace OrvexGDI
