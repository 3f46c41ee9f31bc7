/*
 * Holds a single grey value and turns it into equal red, green and blue when a colour is asked
 * for. Cloning and property access build on the base colour, which goes first.
 */
#include "platform/gdi/MonoColour.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/ColourVisitor.h"
#include "platform/gdi/detail/AttributeProps.h"

#include <algorithm>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CMonoColour, "CMonoColour")

CMonoColour::CMonoColour(int level, int tint) : CColour({}, tint, 255), m_level(level) {}

std::unique_ptr<CColour> CMonoColour::Clone() const { return std::make_unique<CMonoColour>(*this); }

COLORREF CMonoColour::GetUntintedRGB() const
{
    const BYTE l = BYTE(std::clamp(m_level, 0, 255));
    return RGB(l, l, l);
}

// Stores the clamped result, so an out-of-range level is lost: 300 becomes 0, and inverting again
// gives 255, not 300.
void CMonoColour::Invert() { m_level = 255 - std::clamp(m_level, 0, 255); }

bool CMonoColour::Accept(CColourVisitor& visitor) { return visitor.VisitMonoColour(*this); }

bool CMonoColour::GetProperties(IClassProperty* node)
{
    // When the base fails, the level is not written.
    if (!CColour::GetProperties(node))
        return false;
    detail::PutInt(node, "Level", m_level, 0);
    return true;
}

bool CMonoColour::SetProperties(IClassProperty* node)
{
    if (!CColour::SetProperties(node))
        return false;
    detail::GetInt(node, "Level", m_level, 0);
    return true;
}

} // namespace OrvexGDI
