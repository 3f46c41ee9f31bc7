/*
 * Moves the two update settings between the object and the given section of the user settings
 * registry, with the same default values for reading as the members start with.
 */
#include "document/Misc.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"

namespace {

constexpr const char* kEnabled = "AutoUpdateEnabled";
constexpr const char* kInterval = "AutoUpdateInterval";
constexpr bool kDefaultEnabled = true;
constexpr int kDefaultInterval = 7;

OCRegistry* userSettingsMisc()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

} // namespace

CMisc* CMisc::Instance()
{
    static CMisc instance;
    return &instance;
}

QString CMisc::GetRuntimeClassName() const
{
    return QStringLiteral("CMisc");
}

QString CMisc::GetDefaultKey() const
{
    return QStringLiteral("Misc");
}

bool CMisc::LoadConfiguration(const QString& key)
{
    const OCRegistry* registry = userSettingsMisc();
    // Without a registry the members go back to true and 7 and the call returns false, so values
    // set earlier are lost.
    m_autoUpdateEnabled = registry ? registry->GetBool(key, kEnabled, kDefaultEnabled) : kDefaultEnabled;
    m_autoUpdateInterval = registry ? registry->GetInt(key, kInterval, kDefaultInterval) : kDefaultInterval;
    return registry != nullptr;
}

bool CMisc::SaveConfiguration(const QString& key) const
{
    OCRegistry* registry = userSettingsMisc();
    if (!registry)
        return false;
    OCRegistryBatch batch(registry);
    const bool enabled = registry->Set(key, kEnabled, m_autoUpdateEnabled);
    const bool interval = registry->Set(key, kInterval, m_autoUpdateInterval);
    // Both values have been set by now, and Commit stands first so that it runs even when one of
    // them failed.
    return batch.Commit() && enabled && interval;
}
