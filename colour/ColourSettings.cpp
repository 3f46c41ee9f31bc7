/*
 * Keeps one process-wide set of three colour values behind a mutex and moves it to and from the
 * user's settings. Loading replaces all three under one lock, while the setters and getters lock
 * for a single value, so a change can fall between two getter calls. Setters touch memory only,
 * and SaveColourSettings is what writes the values out.
 */
#include "colour/ColourSettings.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"

#include <mutex>

namespace {

constexpr unsigned kDefaultScreenProfileText = 1625;
constexpr unsigned kDefaultPrintProfileText = 1633;

const QString kColourSettingsSection = QStringLiteral("Colour Management");
const QString kScreenProfile = QStringLiteral("Screen Profile");
const QString kPrintProfile = QStringLiteral("Print Profile");
const QString kProofToPrint = QStringLiteral("Proof to Print Profile");

struct ColourSettings {
    std::mutex mutex;
    QString screenProfile;
    QString printProfile;
    bool proofToPrint = false;
};

ColourSettings& settings()
{
    // C++ builds a local static once, on the first call, even when several threads arrive
    // together, so the mutex exists before anyone locks it.
    static ColourSettings instance;
    return instance;
}

OCRegistry* userSettingsColourSettings()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

QString readText(const OCRegistry* registry, const QString& name, const QString& def)
{
    // Starting from the default covers a null registry, where Get is not called at all.
    QString text = def;
    if (registry)
        registry->Get(kColourSettingsSection, name, text);
    return text;
}

} // namespace

void LoadColourSettings()
{
    const OCRegistry* registry = userSettingsColourSettings();
    const QString screen = readText(registry, kScreenProfile, GetDefaultScreenProfile());
    const QString print = readText(registry, kPrintProfile, GetDefaultPrintProfile());
    const bool proof = registry ? registry->GetBool(kColourSettingsSection, kProofToPrint, false) : false;

    ColourSettings& s = settings();
    // The registry reads and string loads are done by now, so threads asking for a value do not
    // wait for them.
    const std::lock_guard lock(s.mutex);
    s.screenProfile = screen;
    s.printProfile = print;
    s.proofToPrint = proof;
}

bool SaveColourSettings()
{
    OCRegistry* registry = userSettingsColourSettings();
    if (!registry)
        return false;
    // The getters lock the mutex themselves, and it is not recursive: holding it around these
    // calls would deadlock. Copying first also keeps it free during the writes.
    const QString screen = GetScreenProfile();
    const QString print = GetPrintProfile();
    const bool proof = GetProofToPrint();
    OCRegistryBatch batch(registry);
    const bool written = registry->Set(kColourSettingsSection, kScreenProfile, screen) && registry->Set(kColourSettingsSection, kPrintProfile, print)
                         && registry->Set(kColourSettingsSection, kProofToPrint, proof);
    // Commit stands on the left so that it runs even after a failed Set. The && chain above stops
    // at the first failure, and the result is then false whatever Commit returns.
    return batch.Commit() && written;
}

void SetScreenProfile(const QString& name)
{
    ColourSettings& s = settings();
    const std::lock_guard lock(s.mutex);
    s.screenProfile = name;
}

void SetPrintProfile(const QString& name)
{
    ColourSettings& s = settings();
    const std::lock_guard lock(s.mutex);
    s.printProfile = name;
}

void SetProofToPrint(bool proof)
{
    ColourSettings& s = settings();
    const std::lock_guard lock(s.mutex);
    s.proofToPrint = proof;
}

QString GetScreenProfile()
{
    ColourSettings& s = settings();
    const std::lock_guard lock(s.mutex);
    return s.screenProfile;
}

QString GetPrintProfile()
{
    ColourSettings& s = settings();
    const std::lock_guard lock(s.mutex);
    return s.printProfile;
}

bool GetProofToPrint()
{
    ColourSettings& s = settings();
    const std::lock_guard lock(s.mutex);
    return s.proofToPrint;
}

QString GetDefaultScreenProfile()
{
    return LoadResString(kDefaultScreenProfileText);
}

QString GetDefaultPrintProfile()
{
    return LoadResString(kDefaultPrintProfileText);
}
