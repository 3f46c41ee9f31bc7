/*
 * Adds a name to the colour table and otherwise leans on the base class for holding, copying and
 * storing colours. The name and the colours change separately: replacing a colour drops the name,
 * while a reset to the defaults leaves it.
 */
#include "attributes/ColourScheme.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/RGBColour.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"

OC_IMPLEMENT_DYNCREATE(CColourScheme, "CColourScheme")

namespace {

constexpr const char* kName = "name";
constexpr unsigned kSchemeColourName = 67;

// The default scheme, in position order.
constexpr COLORREF kDefaultColours[] = {
    RGB(0x00, 0x00, 0x00), RGB(0xFF, 0xFF, 0xFF), RGB(0xFF, 0x00, 0x00), RGB(0x00, 0xFF, 0x00),
    RGB(0x00, 0x00, 0xFF), RGB(0x00, 0xFF, 0xFF), RGB(0xFF, 0x00, 0xFF), RGB(0xFF, 0xFF, 0x00),
    RGB(0xFF, 0x80, 0x00), RGB(0x80, 0x00, 0x00),
};

} // namespace

CPtr<CColourTableVn> CColourScheme::Clone() const
{
    // Copies as a CColourScheme, so the name survives cloning through a base pointer.
    return MakePtr<CColourScheme>(*this);
}

void CColourScheme::SetColour(int index, const CColour& colour)
{
    CColourTableVn::SetColour(index, colour);
    m_name.clear();
}

void CColourScheme::ResetToDefaults()
{
    RemoveAll();
    const QString format = LoadResString(kSchemeColourName);
    int position = 0;
    for (COLORREF value : kDefaultColours) {
        // replace() edits in place, so each round works on a copy and the "%i" stays in format.
        // The position is raised first, so numbering starts at 1.
        const QString name = QString(format).replace(QLatin1String("%i"), QString::number(++position));
        m_colours.push_back(std::make_unique<OrvexGDI::CRGBColour>(value, name, 0, 255));
    }
}

bool CColourScheme::GetProperties(IClassProperty* node)
{
    if (!CColourTableVn::GetProperties(node))
        return false;
    if (!m_name.isEmpty() || node->WritesDefaults())
        node->PutValue(kName, CVariant(m_name));
    return true;
}

bool CColourScheme::SetProperties(IClassProperty* node)
{
    if (!CColourTableVn::SetProperties(node))
        return false;
    CVariant value;
    // A missing name leaves the present one alone unless the node asks for missing values to be
    // reset.
    if (node->GetValue(kName, value))
        m_name = value.ToString();
    else if (node->ResetsMissing())
        m_name.clear();
    return true;
}
