/*
 * Holds a position and a colour mode, and saves both through a property node, leaving out defaults
 * unless the node asks for them. On reading, a missing or unusable value resets the member only
 * when the node's ResetsMissing says so; otherwise the member keeps its value.
 */
#include "platform/common/OCInterpolater.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

#include <utility>

OC_IMPLEMENT_DYNCREATE(OCInterpolater, "OCInterpolater")

namespace {

constexpr const char* kPos = "Pos";
constexpr const char* kColourMode = "ColourMode";

} // namespace

OCInterpolater::OCInterpolater(double pos, int colourMode) : m_pos(pos), m_colourMode(colourMode) {}

OCInterpolater::~OCInterpolater() = default;

Kernel::CPtr<OCInterpolater> OCInterpolater::Clone() const { return Kernel::MakePtr<OCInterpolater>(*this); }

bool OCInterpolater::operator==(const OCInterpolater& other) const
{
    // Exact comparison without tolerance: positions 0.1 + 0.2 and 0.3 count as different.
    return m_pos == other.m_pos && m_colourMode == other.m_colourMode;
}

void OCInterpolater::swap(OCInterpolater& other) noexcept
{
    std::swap(m_pos, other.m_pos);
    std::swap(m_colourMode, other.m_colourMode);
}

bool OCInterpolater::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    if (m_pos != 0.0 || node->WritesDefaults())
        node->PutValue(kPos, CVariant(m_pos));
    if (m_colourMode != ColourFade || node->WritesDefaults())
        node->PutValue(kColourMode, CVariant(qint32(m_colourMode)));
    return true;
}

bool OCInterpolater::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    CVariant value;
    double pos = 0.0;
    // NaN and infinity are handled like a missing value, so they never reach m_pos from here.
    if (node->GetValue(kPos, value) && value.ToDouble(pos) && std::isfinite(pos))
        m_pos = pos;
    else if (node->ResetsMissing())
        m_pos = 0.0;
    qint32 mode = ColourFade;
    // No range check: 9 would be kept as 9.
    if (node->GetValue(kColourMode, value) && value.ToInt32(mode))
        m_colourMode = mode;
    else if (node->ResetsMissing())
        m_colourMode = ColourFade;
    return true;
}
