/*
 * Describes a document's paper, page count, margins and spread names, and works out where each
 * page lies. Page and spread ids count from 0, and the layout follows from three fields: page
 * count, facing pages and left start. GetSpreadIdForPageId and GetFirstPageIdOfSpread are the two
 * directions of one mapping; the rectangles, left-page test and placements rest on the same
 * pairing, so a change to it must reach them all. GetProperties and SetProperties store the fields
 * under matching names and take their defaults from a default-made model.
 */
#include "platform/common/DocModel.h"

#include "platform/common/OCObjectFactory.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/win/RectExtent.h"

#include <algorithm>
#include <climits>
#include <utility>

OC_IMPLEMENT_DYNCREATE(OrvexUiGdi::CDocModel, "CDocModel")

namespace OrvexUiGdi {

namespace {

// Writes the value unless it is the default and the writer leaves defaults out.
template <class T>
void writeValue(IClassProperty* node, QAnyStringView name, const T& value, const T& def)
{
    if (node->WritesDefaults() || !(value == def))
        node->PutValue(name, CVariant(value));
}

// The stored value, the default when it has the wrong kind or is missing from a resetting reader; a missing
// value otherwise leaves out as it was.
template <class T, class Convert>
void readValue(const IClassProperty* node, QAnyStringView name, T& out, const T& def, Convert convert)
{
    // convert may refuse a value, and out then takes the default even when the reader keeps
    // missing values.
    CVariant value;
    if (!node->GetValue(name, value)) {
        if (node->ResetsMissing())
            out = def;
        return;
    }
    if (!convert(value, out))
        out = def;
}

void readInt(const IClassProperty* node, QAnyStringView name, int& out, int def)
{
    readValue(node, name, out, def, [](const CVariant& v, int& o) {
        long l = 0;
        // Where long has 64 bits, 3000000000 fits it but not an int; it is refused here and not
        // cut down by the cast.
        if (!v.ToLong(l) || l < INT_MIN || l > INT_MAX)
            return false;
        o = static_cast<int>(l);
        return true;
    });
}

void readBool(const IClassProperty* node, QAnyStringView name, bool& out, bool def)
{
    readValue(node, name, out, def, [](const CVariant& v, bool& o) { return v.ToBool(o); });
}

void readRect(const IClassProperty* node, QAnyStringView name, CRect& out, const CRect& def)
{
    readValue(node, name, out, def, [](const CVariant& v, CRect& o) {
        RECT r{};
        if (!v.ToRect(r) || !HasInt32Extent(r))
            return false;
        o = CRect(r);
        return true;
    });
}

void readSize(const IClassProperty* node, QAnyStringView name, CSize& out, const CSize& def)
{
    readValue(node, name, out, def, [](const CVariant& v, CSize& o) {
        SIZE s{};
        // Zero passes; a negative side makes the whole size fall back to the default.
        if (!v.ToSize(s) || s.cx < 0 || s.cy < 0)
            return false;
        o = CSize(s);
        return true;
    });
}

constexpr const char* kSpreadNames = "SpreadNames";

} // namespace

CDocModel::CDocModel(int type) : m_type(type), m_paper(OCPaperSize::FromCode(OCPaperSize::kA4)) {}

CDocModel::CDocModel(const CDocModel& other) = default;

CDocModel::~CDocModel() = default;

// Swaps field by field, so a new field must be added here by hand, as in operator==, GetProperties
// and SetProperties. The copy constructor is defaulted and follows by itself.
void CDocModel::swap(CDocModel& other)
{
    std::swap(m_type, other.m_type);
    std::swap(m_paper, other.m_paper);
    std::swap(m_pageCount, other.m_pageCount);
    std::swap(m_minPageCount, other.m_minPageCount);
    std::swap(m_canAddPages, other.m_canAddPages);
    std::swap(m_facingPages, other.m_facingPages);
    std::swap(m_optionalFacingPages, other.m_optionalFacingPages);
    std::swap(m_leftStart, other.m_leftStart);
    std::swap(m_margins, other.m_margins);
    std::swap(m_mirroredMargins, other.m_mirroredMargins);
    std::swap(m_balancedMargins, other.m_balancedMargins);
    std::swap(m_spreadNames, other.m_spreadNames);
}

// The copy is made with new, and the caller takes it over.
ICloneable* CDocModel::Clone() const
{
    return new CDocModel(*this);
}

void CDocModel::SetPageCount(int count)
{
    m_pageCount = std::max(0, count);
}

void CDocModel::SetMinPageCount(int count)
{
    m_minPageCount = std::max(0, count);
}

QString CDocModel::GetSpreadName(int spreadId) const
{
    // The names are kept apart from the page count, so the list may be shorter than the number of
    // spreads; a spread without a name gives an empty string.
    if (spreadId < 0 || spreadId >= static_cast<int>(m_spreadNames.size()))
        return {};
    return m_spreadNames[static_cast<size_t>(spreadId)];
}

// Arithmetic

int CDocModel::GetSpreadCount() const
{
    if (m_pageCount <= 0)
        return 0;
    if (!m_facingPages)
        return m_pageCount;
    // With a left start pages pair from the first: 5 pages make (0,1), (2,3), (4), so 3 spreads.
    // Otherwise page 0 stands alone: 4 pages make (0), (1,2), (3), also 3.
    if (m_leftStart)
        return (m_pageCount + 1) / 2;
    return 1 + m_pageCount / 2;
}

int CDocModel::GetFirstPageIdOfSpread(int spreadId) const
{
    // Spread 0 needs its own answer, since 2 * 0 - 1 would give -1 when page 0 stands alone.
    // Spread 2 then starts at page 3. The page count is not checked.
    if (spreadId <= 0)
        return 0;
    if (!m_facingPages)
        return spreadId;
    return m_leftStart ? 2 * spreadId : 2 * spreadId - 1;
}

int CDocModel::GetPageCountOfSpread(int spreadId) const
{
    if (spreadId < 0 || spreadId >= GetSpreadCount())
        return 0;
    // The last spread may be half filled: with 4 pages and page 0 alone, spread 2 starts at page 3
    // and min(2, 4 - 3) gives 1.
    const int perSpread = !m_facingPages || (!m_leftStart && spreadId == 0) ? 1 : 2;
    return std::min(perSpread, m_pageCount - GetFirstPageIdOfSpread(spreadId));
}

int CDocModel::GetSpreadIdForPageId(int pageId) const
{
    if (pageId < 0)
        return -1;
    if (!m_facingPages)
        return pageId;
    // Integer division pairs the pages: with page 0 alone, pages 3 and 4 give 4 / 2 and 5 / 2,
    // both spread 2. Ids past the last page are mapped the same way.
    return m_leftStart ? pageId / 2 : (pageId + 1) / 2;
}

bool CDocModel::IsLeftPage(int pageId) const
{
    if (!m_facingPages || pageId < 0)
        return false;
    return m_leftStart ? pageId % 2 == 0 : pageId % 2 == 1;
}

CRect CDocModel::GetPageRect(int pageId) const
{
    const int spreadId = GetSpreadIdForPageId(pageId);
    if (spreadId < 0)
        return {};
    // Coordinates are relative to the spread. A lone first page has index 0 and so starts at x 0,
    // although IsLeftPage answers false for it.
    return GetPageRectInSpread(pageId - GetFirstPageIdOfSpread(spreadId));
}

CRect CDocModel::GetPageRectInSpread(int indexInSpread) const
{
    const CSize sheet = GetSheetSize();
    return CRect(CPoint(indexInSpread * sheet.cx, 0), sheet);
}

CRect CDocModel::GetMargins(int pageId) const
{
    // The four members are distances from the edges, held as for a right page. Left 20 and right
    // 10 become left 10 and right 20 on a left page.
    CRect margins = m_margins;
    if (m_mirroredMargins && IsLeftPage(pageId))
        std::swap(margins.left, margins.right);
    return margins;
}

bool CDocModel::AppendPlacementsForSheetId(std::vector<PagePlacement>& list, int sheetId, int value) const
{
    // One page per sheet.
    return AppendPlacementForPageId(list, sheetId, value);
}

bool CDocModel::AppendPlacementForPageId(std::vector<PagePlacement>& list, int pageId, int value) const
{
    if (pageId < 0 || pageId >= m_pageCount)
        return false;
    PagePlacement placement;
    placement.spreadIndex = GetSpreadIdForPageId(pageId);
    placement.rect = GetPageRect(pageId);
    // Moves the page's corner to the origin: on sheets 210 wide the second page of a spread starts
    // at 210 and gets offset -210.
    placement.offset = CPoint(-placement.rect.left, -placement.rect.top);
    placement.value = value;
    list.push_back(placement);
    return true;
}

// Properties

bool CDocModel::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // A value equal to its default may be left out, and a resetting reader fills in its own
    // default. Changing a default therefore changes what such stored data means.
    const CDocModel def;
    writeValue(node, "Type", m_type, def.m_type);
    writeValue(node, "PaperCode", static_cast<int>(m_paper.GetCode()), static_cast<int>(def.m_paper.GetCode()));
    // The size is written even for a known paper code, because SetProperties falls back on it when
    // the code does not resolve.
    writeValue(node, "SheetSize", GetSheetSize(), def.GetSheetSize());
    writeValue(node, "Portrait", IsPortrait(), def.IsPortrait());
    writeValue(node, "PageCount", m_pageCount, def.m_pageCount);
    writeValue(node, "MinPageCount", m_minPageCount, def.m_minPageCount);
    writeValue(node, "CanAddPages", m_canAddPages, def.m_canAddPages);
    writeValue(node, "FacingPages", m_facingPages, def.m_facingPages);
    writeValue(node, "OptionalFacingPages", m_optionalFacingPages, def.m_optionalFacingPages);
    writeValue(node, "LeftStart", m_leftStart, def.m_leftStart);
    writeValue(node, "Margins", m_margins, def.m_margins);
    writeValue(node, "MirroredMargins", m_mirroredMargins, def.m_mirroredMargins);
    writeValue(node, "BalancedMargins", m_balancedMargins, def.m_balancedMargins);
    if (!m_spreadNames.empty() || node->WritesDefaults()) {
        IClassProperty* names = node->PutChild(kSpreadNames);
        // Each name is stored as the class name of an item; the order of the items is the spread
        // id.
        for (const QString& name : m_spreadNames)
            names->PutChild(IClassProperty::ITEM_TAG)->WriteClass(name);
    }
    return true;
}

bool CDocModel::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    const CDocModel def;
    readInt(node, "Type", m_type, def.m_type);

    // These start from the current paper, so a value missing from a reader that does not reset
    // keeps what the model had.
    int code = m_paper.GetCode();
    CSize size = GetSheetSize();
    bool portrait = IsPortrait();
    readInt(node, "PaperCode", code, def.m_paper.GetCode());
    readSize(node, "SheetSize", size, def.GetSheetSize());
    readBool(node, "Portrait", portrait, def.IsPortrait());
    const OCPaperSize known = OCPaperSize::FromCode(static_cast<qint16>(code));
    // The code is compared again after narrowing: 65545 becomes 9 in 16 bits, which no longer
    // matches, so the size decides. A custom code goes by the size too.
    m_paper = code != OCPaperSize::kCustom && known.GetCode() == code ? known : OCPaperSize::FromSize(size);
    // Comes last because the line above replaces the paper whole, orientation included.
    m_paper.SetIsPortrait(portrait);

    readInt(node, "PageCount", m_pageCount, def.m_pageCount);
    // readInt accepts negative numbers, so the limit the setter keeps is applied again here.
    m_pageCount = std::max(0, m_pageCount);
    readInt(node, "MinPageCount", m_minPageCount, def.m_minPageCount);
    m_minPageCount = std::max(0, m_minPageCount);
    readBool(node, "CanAddPages", m_canAddPages, def.m_canAddPages);
    readBool(node, "FacingPages", m_facingPages, def.m_facingPages);
    readBool(node, "OptionalFacingPages", m_optionalFacingPages, def.m_optionalFacingPages);
    readBool(node, "LeftStart", m_leftStart, def.m_leftStart);
    readRect(node, "Margins", m_margins, def.m_margins);
    readBool(node, "MirroredMargins", m_mirroredMargins, def.m_mirroredMargins);
    readBool(node, "BalancedMargins", m_balancedMargins, def.m_balancedMargins);

    if (const IClassProperty* names = node->GetChild(kSpreadNames)) {
        std::vector<IClassProperty*> items;
        names->GetItems(IClassProperty::ITEM_TAG, items);
        m_spreadNames.clear();
        for (const IClassProperty* item : items) {
            QString name;
            item->ReadClass(name);
            // Pushed whatever ReadClass answers; skipping an item would shift the later names to
            // the wrong spreads.
            m_spreadNames.push_back(name);
        }
    } else if (node->ResetsMissing()) {
        m_spreadNames.clear();
    }
    return true;
}

bool operator==(const CDocModel& a, const CDocModel& b)
{
    return a.m_type == b.m_type && a.m_paper == b.m_paper && a.m_pageCount == b.m_pageCount &&
           a.m_minPageCount == b.m_minPageCount && a.m_canAddPages == b.m_canAddPages &&
           a.m_facingPages == b.m_facingPages && a.m_optionalFacingPages == b.m_optionalFacingPages &&
           a.m_leftStart == b.m_leftStart && a.m_margins == b.m_margins &&
           a.m_mirroredMargins == b.m_mirroredMargins && a.m_balancedMargins == b.m_balancedMargins &&
           a.m_spreadNames == b.m_spreadNames;
}

} // namespace OrvexUiGdi
