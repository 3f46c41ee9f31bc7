/*
 * Sets up a colour with a fixed name, no tint and full alpha.
 */
#include "platform/gdi/RegistrationColour.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/ColourVisitor.h"

namespace OrvexGDI {

OC_IMPLEMENT_DYNCREATE(CRegistrationColour, "CRegistrationColour")

CRegistrationColour::CRegistrationColour() : CColour(QStringLiteral("Registration"), 0, 255) {}

std::unique_ptr<CColour> CRegistrationColour::Clone() const { return std::make_unique<CRegistrationColour>(*this); }

// A visitor call of its own lets visitors tell this colour from an ordinary black.
bool CRegistrationColour::Accept(CColourVisitor& visitor) { return visitor.VisitRegistrationColour(*this); }

} // namespace OrvexGDI
