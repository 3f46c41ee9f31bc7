#include "platform/gdi/RefColour.h"

#include "platform/gdi/ColourVisitor.h"

namespace OrvexGDI {

CRefColour::CRefColour(const QString& name, int tint) : CColour(name, tint, 255) {}

const CColour& CRefColour::GetColour() const
{
    const CColour* reference = GetReferenceColour();
    return reference ? reference->GetColour() : *this;
}

void CRefColour::Invert()
{
    const CColour* reference = GetReferenceColour();
    if (!reference)
        return;
    std::unique_ptr<CColour> inverted = reference->Clone();
    inverted->Invert();
    SetReferenceColour(inverted.get());
}

bool CRefColour::Accept(CColourVisitor& visitor) { return visitor.VisitRefColour(*this); }

} // namespace OrvexGDI
