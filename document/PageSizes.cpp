/*
 * Holds an ordered list of named paper sizes, filled from built-in defaults or from a property
 * tree, and looks sizes up by their dimensions. Loading goes through the base class and then
 * sorts, so an index from FindSize holds only until the list is next loaded, reset or edited.
 * GetProperties and SetProperties use the same child list and item tag, which must stay in step.
 */
#include "document/PageSizes.h"

#include "document/AnimationSizes.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/IClassProperty.h"

#include <algorithm>
#include <cstdlib>

OC_IMPLEMENT_DYNCREATE(CPageSizes, "CPageSizes")
OC_IMPLEMENT_DYNCREATE(CAnimationSizes, "CAnimationSizes")

namespace {

// More sizes than this in the registry is a broken value.
constexpr size_t kMaxSizes = 10000;
// In 1/1000 inch, so each side may be 0.005 inch off: 8273 still matches A4's 8268, 8274 does not.
constexpr int kMatchTolerance = 5;

struct DefaultSize {
    unsigned nameId;
    const char* name;     // used when the string table lacks the id
    int width;            // 1/1000 inch
    int height;
};

// The paper kinds Letter, Legal, Tabloid, Ledger, A3, A4, A5 and B5 (JIS), in their stored order.
constexpr DefaultSize kDefaults[] = {
    {586, "Letter", 8500, 11000},  {587, "Legal", 8500, 14000}, {588, "Tabloid", 11000, 17000},
    {589, "Ledger", 17000, 11000}, {590, "A3", 11693, 16535},   {591, "A4", 8268, 11693},
    {592, "A5", 5827, 8268},       {593, "B5", 7165, 10118},
};

} // namespace

int CPageSizes::FindSize(int width, int height) const
{
    // Ordering the sides makes the query's orientation irrelevant: 11690 x 8270 becomes 8270 and
    // 11690, which are 2 and 3 off A4 and match.
    const int small = std::min(width, height);
    const int large = std::max(width, height);
    for (size_t i = 0; i < m_sizes.size(); ++i) {
        const CSize& s = m_sizes[i].GetSize();
        if (std::abs(s.cx - small) <= kMatchTolerance && std::abs(s.cy - large) <= kMatchTolerance)
            return static_cast<int>(i);
    }
    return -1;
}

void CPageSizes::ResetToDefaults()
{
    m_sizes.clear();
    for (const DefaultSize& d : kDefaults) {
        QString name = LoadResString(d.nameId);
        if (name.isEmpty())
            name = QString::fromLatin1(d.name);
        m_sizes.emplace_back(name, CSize(d.width, d.height), 1);
    }
}

bool CPageSizes::LoadConfiguration(const QString& key)
{
    const bool loaded = CConfigurableFromRegistry::LoadConfiguration(key);
    // The sort runs whether or not the base load succeeded, and being stable it keeps names that
    // differ only in case in their stored order.
    if (SortsByName() && m_sizes.size() > 1) {
        std::stable_sort(m_sizes.begin(), m_sizes.end(), [](const CPageSize& a, const CPageSize& b) {
            return a.GetName().compare(b.GetName(), Qt::CaseInsensitive) < 0;
        });
    }
    return loaded;
}

bool CPageSizes::GetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    if (m_sizes.empty() && !node->WritesDefaults())
        return true;
    IClassProperty* list = node->PutChild("PageSizeData");
    for (CPageSize& size : m_sizes)
        size.GetProperties(list->PutChild(IClassProperty::ITEM_TAG));
    return true;
}

bool CPageSizes::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // A null node returns before this and keeps the old list; a node without the child list
    // empties it and still succeeds.
    m_sizes.clear();
    IClassProperty* list = node->GetChild("PageSizeData");
    if (!list)
        return true;
    std::vector<IClassProperty*> items;
    list->GetItems(IClassProperty::ITEM_TAG, items);
    // Items beyond the limit are dropped, and capping before the reserve bounds the allocation:
    // 12000 items give 10000 sizes.
    const size_t count = std::min(items.size(), kMaxSizes);
    m_sizes.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        CPageSize size;
        size.SetProperties(items[i]);
        m_sizes.push_back(size);
    }
    return true;
}
