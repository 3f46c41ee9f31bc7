/*
 * Loads and saves seven spelling switches as registry values under a given key. Names and members
 * are matched by position alone: the name table, the pointer array in LoadConfiguration and the
 * value array in SaveConfiguration must keep the same order, or a switch would be stored under
 * another's name.
 */
#include "text/SpellCheckerOptions.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"

namespace {

// The registry values, in the order they are read and written.
const char* const kSpellOptionNames[7] = {"Ignore words within numbers", "Ignore words with initial capital",
                                          "Ignore words all capitals",   "Ignore words mixed capitals",
                                          "Ignore domain names",         "Check all stories",
                                          "User defined rules"};

} // namespace

CSpellCheckerOptions::CSpellCheckerOptions()
{
    LoadDefaultConfiguration();
}

// Compares member by member, so a new switch has to be added here as well.
bool CSpellCheckerOptions::SameValues(const CSpellCheckerOptions& other) const
{
    return m_checkAllStories == other.m_checkAllStories && m_userDefinedRules == other.m_userDefinedRules
        && m_ignoreWithinNumbers == other.m_ignoreWithinNumbers && m_ignoreInitialCapital == other.m_ignoreInitialCapital
        && m_ignoreAllCapitals == other.m_ignoreAllCapitals && m_ignoreMixedCapitals == other.m_ignoreMixedCapitals
        && m_ignoreDomainNames == other.m_ignoreDomainNames;
}

bool CSpellCheckerOptions::LoadConfiguration(const QString& key)
{
    bool* values[] = {&m_ignoreWithinNumbers, &m_ignoreInitialCapital, &m_ignoreAllCapitals, &m_ignoreMixedCapitals,
                      &m_ignoreDomainNames,   &m_checkAllStories,      &m_userDefinedRules};
    const OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    // Without a registry each switch is set to false, replacing earlier values, and the result is
    // false.
    for (int i = 0; i < 7; ++i)
        *values[i] = registry && registry->GetBool(key, QString::fromLatin1(kSpellOptionNames[i]), false);
    return registry != nullptr;
}

bool CSpellCheckerOptions::SaveConfiguration(const QString& key) const
{
    const bool values[] = {m_ignoreWithinNumbers, m_ignoreInitialCapital, m_ignoreAllCapitals, m_ignoreMixedCapitals,
                           m_ignoreDomainNames,   m_checkAllStories,      m_userDefinedRules};
    OCRegistry* registry = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    if (!registry)
        return false;
    // The batch lives until the function returns, so it spans all seven writes.
    OCRegistryBatch batch(registry);
    bool ok = true;
    // Set stands before "&& ok", so a failure does not stop the later writes: if the second fails,
    // the other five are still tried and the result is false.
    for (int i = 0; i < 7; ++i)
        ok = registry->Set(key, QString::fromLatin1(kSpellOptionNames[i]), values[i] ? 1 : 0) && ok;
    return ok;
}
