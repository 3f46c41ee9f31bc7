/*
 * Answers questions about the colour by asking the reference anew each time, so nothing here needs
 * updating when the reference changes. Without a reference the answers fall back to this colour,
 * the base class or false.
 */
#include "platform/gdi/RefColour.h"

#include "platform/gdi/CMYKColour.h"
#include "platform/gdi/ColourVisitor.h"

namespace OrvexGDI {

CRefColour::CRefColour(const QString& name, int tint) : CColour(name, tint, 255) {}

const CColour& CRefColour::GetColour() const
{
    const CColour* reference = GetReferenceColour();
    return reference ? reference->GetColour() : *this;
}

DWORD CRefColour::GetCMYK() const
{
    const CColour* reference = GetReferenceColour();
    if (!reference || !reference->PrefersCMYK())
        return CColour::GetCMYK();
    // The reference's inks come with its own tint applied; this colour's tint goes on top.
    return TintCMYK(reference->GetCMYK(), GetTint());
}

bool CRefColour::PrefersCMYK() const
{
    const CColour* reference = GetReferenceColour();
    return reference && reference->PrefersCMYK();
}

bool CRefColour::IsSpot() const
{
    const CColour* reference = GetReferenceColour();
    return reference && reference->IsSpot();
}

void CRefColour::Invert()
{
    const CColour* reference = GetReferenceColour();
    if (!reference)
        return;
    // The reference is only readable here, so a clone is inverted and set in its place.
    std::unique_ptr<CColour> inverted = reference->Clone();
    inverted->Invert();
    SetReferenceColour(inverted.get());
}

bool CRefColour::Accept(CColourVisitor& visitor) { return visitor.VisitRefColour(*this); }

} // namespace OrvexGDI
