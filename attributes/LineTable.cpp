/*
 * Fills a line table from the user settings registry or from built-in presets. LoadConfiguration
 * empties the table, tries the stored value and falls back to ResetToDefaults, which only appends
 * and so relies on the table being cleared first. Saving and loading share one settings root and
 * one value name, so the section alone picks the table.
 */
#include "attributes/LineTable.h"

#include "platform/common/Configurable.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCObjectFactory.h"
#include "platform/common/OCRegistry.h"
#include "platform/kernel/Verify.h"

OC_IMPLEMENT_DYNCREATE(CLineTable, "CLineTable")

namespace {

constexpr const char* kLines = "Lines";

OCRegistry* UserSettings() { return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings); }

} // namespace

const CLineTableEntry* CLineTable::GetEntry(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &m_entries[size_t(index)];
}

// In an empty table the order fixes the indexes: 0 to 5 are the plain lines, then each pattern
// takes a block of 21. Pattern 2 starts at 6 + 2 * 21 = 48, so its line with end kind 3 is 48 + 7
// + 2 = 57.
void CLineTable::ResetToDefaults()
{
    for (int pattern = 0; pattern <= 5; ++pattern)
        m_entries.emplace_back(0, pattern, 0);
    for (int pattern = 0; pattern <= 5; ++pattern) {
        for (int start = 1; start <= 7; ++start)
            m_entries.emplace_back(start, pattern, 0);
        for (int end = 1; end <= 7; ++end)
            m_entries.emplace_back(0, pattern, end);
        for (int both = 1; both <= 7; ++both)
            m_entries.emplace_back(both, pattern, both);
    }
}

bool CLineTable::SaveConfiguration(const QString& section) const
{
    return WriteRegistryConfigurable(UserSettings(), section, QString::fromLatin1(kLines),
                                     const_cast<CLineTable*>(this));
}

bool CLineTable::LoadConfiguration(const QString& section)
{
    // A table loaded twice must not hold the presets twice.
    m_entries.clear();
    OCRegistry* registry = UserSettings();
    QByteArray stored;
    const bool hasStored = registry && registry->Get(section, QString::fromLatin1(kLines), stored) && !stored.isEmpty();
    // What the property form stores holds no entries: a read that leaves the table empty read nothing.
    if (hasStored && ReadRegistryConfigurable(registry, section, QString::fromLatin1(kLines), this) && GetCount() > 0)
        return true;
    // A read that failed may have left entries behind, and the presets are appended to whatever is
    // there.
    m_entries.clear();
    ResetToDefaults();
    // An empty stored value counts as nothing stored, so the presets replace it.
    if (!hasStored)
        SaveConfiguration(section);
    return false;
}

bool CLineTable::GetProperties(IClassProperty*)
{
    OCAssertFailed(__FILE__, __LINE__, "line tables are not written as properties");
    return true;
}

bool CLineTable::SetProperties(IClassProperty*)
{
    OCAssertFailed(__FILE__, __LINE__, "line tables are not read from properties");
    return true;
}
