/*
 * Moves one envelope between entry 1 of the shared default style table and the user settings.
 * Register adds the single instance to the preferences as a settings client, then loads the stored
 * envelope at once. Saving and loading use the same value name under the key they are given, so
 * what one writes the other finds.
 */
#include "commandtargets/EnvelopeStyleSettings.h"

#include "document/Preferences.h"
#include "platform/common/Configurable.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/geom/O2DEnvelope.h"

namespace {

constexpr int kSaveObjectDefaults = 2;
const QString kValueName = QStringLiteral("Envelopes");

OCRegistry* envelopeSettingsRegistry()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

} // namespace

CEnvelopeStyleSettings& CEnvelopeStyleSettings::Instance()
{
    static CEnvelopeStyleSettings settings;
    return settings;
}

void CEnvelopeStyleSettings::Register()
{
    static const bool registered = [] {
        // Instance is a function-local static, so the address kept by the preferences stays valid
        // until static objects are destroyed at exit.
        CPreferences::Instance()->AddSettingsClient(&Instance(), kSaveObjectDefaults);
        Instance().LoadDefaultConfiguration();
        return true;
    }();
    (void)registered;
}

QString CEnvelopeStyleSettings::GetDefaultKey() const
{
    return QStringLiteral("Object Defaults");
}

bool CEnvelopeStyleSettings::SaveConfiguration(const QString& key) const
{
    O2DEnvelopeStyles& styles = O2DGetDefaultEnvelopeStyles();
    const O2DEnvelope* user = styles.GetAt(1);
    if (styles.GetSize() <= 1 || !user)
        return false;
    O2DEnvelope copy(*user);
    return WriteRegistryConfigurable(envelopeSettingsRegistry(), key, kValueName, &copy);
}

bool CEnvelopeStyleSettings::LoadConfiguration(const QString& key)
{
    O2DEnvelopeStyles& styles = O2DGetDefaultEnvelopeStyles();
    // The table is rebuilt before the read, so a missing or unreadable value leaves entry 1 as
    // Reinit made it, not as an earlier load did.
    styles.Reinit();
    const CPtr<O2DEnvelope> envelope = MakePtr<O2DEnvelope>();
    if (!ReadRegistryConfigurable(envelopeSettingsRegistry(), key, kValueName, envelope.get()))
        return false;
    styles.SetAt(1, *envelope);
    return true;
}
