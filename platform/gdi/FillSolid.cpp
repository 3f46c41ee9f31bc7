/*
 * Paints one colour, held through an owning pointer and cloned whenever it comes from elsewhere,
 * so two fills do not share a colour object. Every constructor fills m_colour and the other
 * methods dereference it unchecked, so code that replaces it must keep it non-null. Position plays
 * no part, so CreatePattern ignores the bounds and matrix.
 */
#include "platform/gdi/FillSolid.h"

#include "platform/common/OCInterpolater.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/detail/ColourProps.h"
#include "platform/gdi/detail/FillPaint.h"
#include "platform/kernel/IClassProperty.h"

#include <QHashFunctions>

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CFillSolid, "CFillSolid")

CFillSolid::CFillSolid() : m_colour(std::make_unique<CRGBColour>()) {}

CFillSolid::CFillSolid(const CColour& colour) : m_colour(colour.Clone()) {}

CFillSolid::CFillSolid(COLORREF value, const QString& name, BYTE alpha)
    : m_colour(std::make_unique<CRGBColour>(value, name))
{
    SetAlpha(alpha);
}

// The owning pointer cannot be copied, hence the clone. Declaring the copy operations also
// suppresses the implicit moves, so moving a fill copies it and leaves the source with its colour.
CFillSolid::CFillSolid(const CFillSolid& other) : CFill(other), m_colour(other.m_colour->Clone()) {}

CFillSolid& CFillSolid::operator=(const CFillSolid& other)
{
    if (this != &other) {
        CFill::operator=(other);
        m_colour = other.m_colour->Clone();
    }
    return *this;
}

CFillSolid::~CFillSolid() = default;

std::unique_ptr<CFill> CFillSolid::Clone() const { return std::make_unique<CFillSolid>(*this); }

void CFillSolid::SetColour(const CColour& colour) { m_colour = colour.Clone(); }

bool CFillSolid::IsUntransformedEqual(const CFill& other) const
{
    const auto* solid = dynamic_cast<const CFillSolid*>(&other);
    return solid && CFill::IsUntransformedEqual(other) && *m_colour == *solid->m_colour;
}

size_t CFillSolid::GetHash() const { return qHashMulti(CFill::GetHash(), m_colour->GetHash()); }

// Works across kinds through GetLastColour: from a gradient running black to white this fill takes
// white. A fill without a last colour leaves the present one.
void CFillSolid::SetFrom(const CFill& other)
{
    CFill::SetFrom(other);
    if (const CColour* colour = other.GetLastColour())
        m_colour = colour->Clone();
}

bool CFillSolid::Accept(CColourVisitor& visitor) { return m_colour->Accept(visitor); }

detail::CairoPattern CFillSolid::CreatePattern(const RECT&, const O2DLtGeneral&) const
{
    return detail::SolidPattern(detail::PaintOf(*this, *m_colour));
}

// The base makes the tween; its colour is then replaced by one between the two ends.
std::unique_ptr<CFill> CFillSolid::TweenSameKind(const CFill& other, const OCInterpolater& interp) const
{
    std::unique_ptr<CFill> tween = CFill::TweenSameKind(other, interp);
    auto* solid = dynamic_cast<CFillSolid*>(tween.get());
    const auto* end = dynamic_cast<const CFillSolid*>(&other);
    if (solid && end)
        solid->m_colour = m_colour->MakeTween(*end->m_colour, interp);
    return tween;
}

std::unique_ptr<CColour> CFillSolid::MakeDefaultColour() const { return std::make_unique<CRGBColour>(); }

bool CFillSolid::GetProperties(IClassProperty* node)
{
    if (!CFill::GetProperties(node))
        return false;
    detail::PutColour(node, "Colour", *m_colour);
    return true;
}

bool CFillSolid::SetProperties(IClassProperty* node)
{
    if (!CFill::SetProperties(node))
        return false;
    // A child that is present but gives no colour leaves the current one. Only an absent child, on
    // a node that resets what is missing, brings in MakeDefaultColour, which derived kinds can
    // override.
    if (std::unique_ptr<CColour> colour = detail::GetColour(node, "Colour"))
        m_colour = std::move(colour);
    else if (!node->GetChild("Colour") && node->ResetsMissing())
        m_colour = MakeDefaultColour();
    return true;
}

} // namespace OrvexGDI
