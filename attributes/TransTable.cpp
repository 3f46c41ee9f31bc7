/*
 * Seeds a table of transparencies with its built-in presets while it is being constructed. Each
 * preset is handed to the base table as a unique_ptr, so the table owns it from then on, together
 * with the name it is listed under.
 */
#include "attributes/TransTable.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/TransparencyConical.h"
#include "platform/gdi/TransparencyEllipse.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyFourPoint.h"
#include "platform/gdi/TransparencyFractal.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/gdi/TransparencyRadial.h"
#include "platform/gdi/TransparencySquare.h"
#include "platform/gdi/TransparencyThreePoint.h"

OC_IMPLEMENT_DYNCREATE(CTransTable, "CTransTable")

namespace {
// String resource number of the first preset's name; the other names are literals and do not go
// through the resources.
constexpr unsigned kNoneName = 2830;
}

CTransTable::CTransTable(const QString& fileName) : CFillTableBase(fileName)
{
    using namespace OrvexGDI;
    AddDefaultFill(std::make_unique<CTransparencyNone>(), LoadResString(kNoneName));
    // The argument is transparency on a scale of 256, the reverse of the name: 192 leaves 64 of
    // 256, which is 25% opacity, and 64 leaves 75%.
    AddDefaultFill(std::make_unique<CTransparencyFlat>(192), QStringLiteral("Opacity 25%"));
    AddDefaultFill(std::make_unique<CTransparencyFlat>(128), QStringLiteral("Opacity 50%"));
    AddDefaultFill(std::make_unique<CTransparencyFlat>(64), QStringLiteral("Opacity 75%"));
    // Built with their default constructors, so changing a default in one of these classes changes
    // its preset too.
    AddDefaultFill(std::make_unique<CTransparencyLinear>(), QStringLiteral("Linear 1"));
    AddDefaultFill(std::make_unique<CTransparencyEllipse>(), QStringLiteral("Ellipse 1"));
    AddDefaultFill(std::make_unique<CTransparencyRadial>(), QStringLiteral("Radial 1"));
    AddDefaultFill(std::make_unique<CTransparencyConical>(), QStringLiteral("Conical 1"));
    AddDefaultFill(std::make_unique<CTransparencySquare>(), QStringLiteral("Square 1"));
    AddDefaultFill(std::make_unique<CTransparencyThreePoint>(), QStringLiteral("ThreePoint 1"));
    AddDefaultFill(std::make_unique<CTransparencyFourPoint>(), QStringLiteral("FourPoint 1"));
    AddDefaultFill(std::make_unique<CTransparencyFractal>(), QStringLiteral("Fractal 1"));
}
