/*
 * Builds, stores and reloads an ordered list of line styles that callers address by index.
 * Construction loads the stored configuration, and the presets are produced by ResetToDefaults
 * through small helpers that all end in AddWithEnds. The table owns its styles, and a pointer from
 * GetStyle lasts only until the table is cleared or reloaded. Order matters both in the presets
 * and in the stored list, since the index is a style's only handle here.
 */
#include "attributes/AppLineStyleTable.h"

#include "platform/common/OCOwnedObjectList.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/gdi/LineEnd.h"
#include "platform/gdi/LineStyleCalligraphic.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/kernel/IClassProperty.h"

OC_IMPLEMENT_DYNCREATE(CAppLineStyleTable, "CAppLineStyleTable")

struct CAppLineStyleTable::Pattern {
    std::vector<double> segments;   // none: a solid line
};

namespace {

constexpr const char* kStyles = "Styles";
constexpr double kPatternWidth = 200.0;
constexpr double kDoubleLineWidth = 500.0;
constexpr double kCalligraphicWidth = 350.0;

} // namespace

// Called in the body, when m_styles already exists and virtual calls reach this class's overrides.
CAppLineStyleTable::CAppLineStyleTable() { LoadConfiguration(GetDefaultKey()); }

CAppLineStyleTable::~CAppLineStyleTable() = default;

CAppLineStyleTable& CAppLineStyleTable::Instance()
{
    static CAppLineStyleTable table;
    return table;
}

const CLineStyle* CAppLineStyleTable::GetStyle(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_styles[size_t(index)].get();
}

// Takes ownership of the style, which must not be null, and gives it its ends before it joins the
// table.
void CAppLineStyleTable::AddWithEnds(std::unique_ptr<CLineStyle> style, int startEnd, int finishEnd)
{
    style->SetStartLineEnd(startEnd);
    style->SetFinishLineEnd(finishEnd);
    style->SetIsInternalEnds(true);
    m_styles.push_back(std::move(style));
}

void CAppLineStyleTable::AddPatternStyle(const Pattern& pattern, int startEnd, int finishEnd)
{
    // A pattern without segments becomes a solid line of the same width, so the plain line can
    // share the loops over the patterns.
    if (pattern.segments.empty()) {
        AddWithEnds(std::make_unique<OrvexGDI::CLineStyleSolid>(kPatternWidth), startEnd, finishEnd);
        return;
    }
    auto dashed = std::make_unique<OrvexGDI::CLineStyleDashed>(kPatternWidth);
    dashed->SetSegmentSpacing(pattern.segments);
    AddWithEnds(std::move(dashed), startEnd, finishEnd);
}

void CAppLineStyleTable::AddDoubleLineStyle(int kind, int startEnd, int finishEnd)
{
    auto solid = std::make_unique<OrvexGDI::CLineStyleSolid>(kDoubleLineWidth);
    solid->SetDoubleLine(kind);
    AddWithEnds(std::move(solid), startEnd, finishEnd);
}

void CAppLineStyleTable::ResetToDefaults()
{
    static const Pattern kPatterns[] = {
        {{}},
        {{120, 120}},
        {{120, 120, 240, 120}},
        {{240, 240, 480, 240}},
        {{120, 120, 120, 120, 480, 120}},
        {{240, 240}},
    };
    static constexpr int kArrows[] = {LineEnd::Arrow, LineEnd::NarrowArrow, LineEnd::BarbedArrow};
    // The tails and markers (or nothing) combined with each arrowhead, in order.
    static constexpr int kEnds[] = {LineEnd::None, LineEnd::Box, LineEnd::Dot, LineEnd::Tail, LineEnd::Bar, LineEnd::Diamond};
    // Fixes the preset indexes: 0 is the empty style, 1 to 6 the patterns, 7 to 10 the double
    // lines and 11 the calligraphic line.
    RemoveAll();
    AddWithEnds(std::make_unique<OrvexGDI::CLineStyleNone>(), LineEnd::None, LineEnd::None);
    for (const Pattern& pattern : kPatterns)
        AddPatternStyle(pattern, LineEnd::None, LineEnd::None);
    for (int kind = 1; kind <= 4; ++kind)
        AddDoubleLineStyle(kind, LineEnd::None, LineEnd::None);
    AddWithEnds(std::make_unique<OrvexGDI::CLineStyleCalligraphic>(kCalligraphicWidth), LineEnd::None, LineEnd::None);
    // Each pattern takes 3 arrows x (6 + 6) ends = 36 slots from index 12 on, so the second
    // pattern starts at 48. With the 12 before them, 6 x 36 = 216 make 228. The arrow is at the
    // start in the first six of each twelve and at the finish in the rest.
    for (const Pattern& pattern : kPatterns) {
        for (int arrow : kArrows) {
            for (int end : kEnds)
                AddPatternStyle(pattern, arrow, end);
            for (int end : kEnds)
                AddPatternStyle(pattern, end, arrow);
        }
    }
}

bool CAppLineStyleTable::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    IClassProperty* list = node->PutChild(kStyles);
    for (const auto& style : m_styles) {
        // An empty slot still writes an item, without an object, so the styles after it keep their
        // positions.
        IClassProperty* item = list->PutChild(IClassProperty::ITEM_TAG);
        if (style)
            item->PutObject(style.get(), style->GetOutputRuntimeClassName());
    }
    return true;
}

bool CAppLineStyleTable::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // The old styles go before the list is looked up, so a node without it returns false and
    // leaves the table empty.
    RemoveAll();
    IClassProperty* list = node->GetChild(kStyles);
    if (!list)
        return false;
    ReadOwnedObjectList(*list, m_styles);
    return true;
}
