/*
 * Owns a list of colours addressed by position, with copying, persistence and a built-in default
 * set. Colours given to the table are cloned and the table's own are lent out as plain pointers,
 * so a pointer from GetColour lasts only until its slot is replaced or the table is cleared. Slots
 * may be null, and copying and saving keep them so that later colours do not shift.
 */
#include "attributes/ColourTableVn.h"

#include "platform/common/OCOwnedObjectList.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/HSLColour.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/RegistrationColour.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Verify.h"

OC_IMPLEMENT_DYNCREATE(CColourTableVn, "CColourTableVn")

namespace {

constexpr const char* kColours = "colours";

struct NamedColour {
    unsigned nameId;
    COLORREF value;
};

// The named basic colours (string-table names).
constexpr NamedColour kNamed[] = {
    {1957, RGB(0xFF, 0xFF, 0xFF)}, {1940, RGB(0x00, 0x00, 0x00)}, {1953, RGB(0xFF, 0x00, 0x00)},
    {1958, RGB(0xFF, 0xFF, 0x00)}, {1947, RGB(0x00, 0xFF, 0x00)}, {1944, RGB(0x00, 0xFF, 0xFF)},
    {1941, RGB(0x00, 0x00, 0xFF)}, {1948, RGB(0xFF, 0x00, 0xFF)},
};

// The unnamed colours, as 0xRRGGBB.
constexpr unsigned kUnnamed[] = {
    0x66422D, 0xED1C24, 0xF15A24, 0xF7931E, 0xFBB03B, 0xFCEE21, 0xD9E021, 0x8CC63F, 0x39B54A, 0x009245,
    0x006837, 0x22B573, 0x00A99D, 0x29ABE2, 0x0071BC, 0x2E3192, 0x1B1464, 0x662D91, 0x93278F, 0x9E005D,
    0xD4145A, 0xED1E79, 0xC7B299, 0x998675, 0x736357, 0x534741, 0xC69C6D, 0xA67C52, 0x8C6239, 0x754C24,
    0x603813, 0x42210B, 0x202020, 0x404040, 0x606060, 0x808080, 0xA0A0A0, 0xC0C0C0, 0xE0E0E0,
};

// Needed because COLORREF holds red in the low byte: 0xED1C24 becomes 0x00241CED.
COLORREF FromHex(unsigned rgb) { return RGB(BYTE(rgb >> 16), BYTE(rgb >> 8), BYTE(rgb)); }

} // namespace

// Makes a deep copy: the slots are unique pointers, so each colour is cloned, and a null slot
// stays null.
CColourTableVn::CColourTableVn(const CColourTableVn& other)
    : Kernel::CRefCount(other), OCObject(other), CConfigurableFromRegistry(other)
{
    for (const auto& colour : other.m_colours)
        m_colours.push_back(colour ? colour->Clone() : nullptr);
}

CColourTableVn::~CColourTableVn() = default;

CPtr<CColourTableVn> CColourTableVn::Clone() const { return MakePtr<CColourTableVn>(*this); }

const CColour* CColourTableVn::GetColour(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_colours[size_t(index)].get();
}

void CColourTableVn::AddColour(const CColour& colour) { m_colours.push_back(colour.Clone()); }

void CColourTableVn::SetColour(int index, const CColour& colour)
{
    // A bad index leaves the table as it was.
    if (!OC_VERIFY(index >= 0 && index < GetCount()))
        return;
    m_colours[size_t(index)] = colour.Clone();
}

void CColourTableVn::RemoveAll() { m_colours.clear(); }

bool CColourTableVn::AcceptColourVisitor(OrvexGDI::CColourVisitor& visitor)
{
    bool any = false;
    for (const auto& colour : m_colours) {
        if (colour)
            any = colour->Accept(visitor) || any;
    }
    return any;
}

bool CColourTableVn::LoadFromFile(const QString& path)
{
    // Read aside, so that a file that fails half way changes nothing.
    CColourTableVn read;
    if (!ReadConfigurableFile(path, &read))
        return false;
    // Only the colours move over, so a CColourScheme that loads a file keeps its scheme name.
    m_colours = std::move(read.m_colours);
    return true;
}

void CColourTableVn::ResetToDefaults()
{
    // The result has 1 + 8 + 39 = 48 colours: the registration colour at 0, the named ones at 1 to
    // 8 and the unnamed ones at 9 to 47.
    RemoveAll();
    m_colours.push_back(std::make_unique<OrvexGDI::CRegistrationColour>());
    for (const NamedColour& c : kNamed)
        m_colours.push_back(std::make_unique<OrvexGDI::CRGBColour>(c.value, LoadResString(c.nameId), 0, 255));
    for (unsigned rgb : kUnnamed)
        m_colours.push_back(std::make_unique<OrvexGDI::CHSLColour>(FromHex(rgb), QString(), 0));
}

bool CColourTableVn::GetProperties(IClassProperty* node)
{
    if (!node || !CRefCount::GetProperties(node))
        return false;
    IClassProperty* list = node->PutChild(kColours);
    for (const auto& colour : m_colours) {
        // The item is written even for a null colour, which keeps the position of those after it.
        IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
        if (colour)
            item->PutObject(colour.get(), colour->GetOutputRuntimeClassName());
    }
    return true;
}

bool CColourTableVn::SetProperties(IClassProperty* node)
{
    if (!node || !CRefCount::SetProperties(node))
        return false;
    RemoveAll();
    IClassProperty* list = node->GetChild(kColours);
    // A node without the list is read as an empty table and not as a failure; the old colours are
    // already gone.
    if (!list)
        return true;
    ReadOwnedObjectList(*list, m_colours);
    return true;
}

bool CColourTableVn::IsValidClassName(const QString& name) const
{
    // CColourScheme does not override this, so the same three names, matched with case, are
    // accepted for both classes.
    return name == QLatin1String("CColourTableVn") || name == QLatin1String("CColourTableVnUser")
           || name == QLatin1String("CColourScheme");
}
