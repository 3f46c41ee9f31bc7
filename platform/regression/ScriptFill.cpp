/*
 * Gives script fills value semantics and makes them: a GDIFill owns its CFill through a
 * unique_ptr, and copying clones the fill, so two copies never share one. An empty source makes an
 * empty copy.
 */
#include "platform/regression/ScriptFill.h"

#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillSolid.h"
#include "platform/win/WinTypes.h"

#include <algorithm>

namespace OrvexGDI {

GDIFill::GDIFill() = default;

GDIFill::GDIFill(std::unique_ptr<CFill> fill) : m_fill(std::move(fill)) {}

GDIFill::GDIFill(const GDIFill& other) : m_fill(other.m_fill ? other.m_fill->Clone() : nullptr) {}

GDIFill& GDIFill::operator=(const GDIFill& other)
{
    if (this != &other)
        m_fill = other.m_fill ? other.m_fill->Clone() : nullptr;
    return *this;
}

GDIFill::~GDIFill() = default;

} // namespace OrvexGDI

namespace {
// Without the clamp the cast would wrap: 300 becomes 255 here, not 44, and -5 becomes 0.
BYTE ScriptColourComponent(int value) { return static_cast<BYTE>(std::clamp(value, 0, 255)); }
} // namespace

OrvexGDI::GDIFill MakeScriptSolidFill(int red, int green, int blue)
{
    const COLORREF colour = RGB(ScriptColourComponent(red), ScriptColourComponent(green), ScriptColourComponent(blue));
    return OrvexGDI::GDIFill(std::make_unique<OrvexGDI::CFillSolid>(colour, QString()));
}

// Holds a CFillNone object, so IsValid() is true, unlike a default-constructed GDIFill.
OrvexGDI::GDIFill MakeScriptNoFill() { return OrvexGDI::GDIFill(std::make_unique<OrvexGDI::CFillNone>()); }
