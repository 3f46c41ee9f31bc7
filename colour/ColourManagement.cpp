/*
 * Keeps a document's two profile names, embedded-profile action and colour mode, and builds colour
 * transforms from them. After construction, changes go through ChangeSettings, which alters the
 * settings and empties the transform cache under one mutex, so a cached transform never outlasts
 * the settings it was built from. Readers work on a copy from GetSettings, except GetCached, which
 * builds and stores under the mutex. The settings are loaded from and saved to the user's registry
 * as defaults, or exchanged with a property node for a document.
 */
#include "colour/ColourManagement.h"

#include "colour/ColourSettings.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/gdi/ColourProfile.h"
#include "platform/gdi/GDIColourTransform.h"
#include "platform/gdi/ProfileHandling.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/kernel/Verify.h"

#include <optional>
#include <utility>
#include <vector>

using OrvexGDI::CGDIColourTransform;

namespace {

constexpr int kDefaultAction = ProfileHandling::Normalise;
constexpr int kDefaultMode = IColourManager::ColourModeRGB;

// String-table texts of the default profile names, by ProfileKind.
constexpr unsigned kDefaultProfileTexts[] = {1630, 1631, 1625, 1633};

// Defaults for new documents in the user's settings.
const QString kSection = QStringLiteral("Colour Management");
const QString kRegistryAction = QStringLiteral("Embedded Profile Action");
const QString kRegistryMode = QStringLiteral("Document Colour Mode");
const QString kRegistryRGBProfile = QStringLiteral("Document RGBP rofile");   // spelt so in existing settings
const QString kRegistryCMYKProfile = QStringLiteral("Document CMYK Profile");

// Document properties.
constexpr const char* kPropertyAction = "EmbeddedProfileAction";
constexpr const char* kPropertyMode = "DocumentColourMode";
constexpr const char* kPropertyRGBProfile = "DocumentRGBProfile";
constexpr const char* kPropertyCMYKProfile = "DocumentCMYKProfile";

// Relies on the actions being numbered without gaps from Ignore to Ask.
bool isAction(int action)
{
    return action >= ProfileHandling::Ignore && action <= ProfileHandling::Ask;
}

bool isMode(int mode)
{
    return mode == IColourManager::ColourModeRGB || mode == IColourManager::ColourModeCMYK;
}

OCRegistry* userSettingsColourManagement()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

// Empty result for a missing registry or a missing entry; an entry that holds empty text still
// counts as found.
std::optional<QString> readRegistryText(const OCRegistry* registry, const QString& name)
{
    QString text;
    if (registry && registry->Get(kSection, name, text))
        return text;
    return std::nullopt;
}

// The named string of a property node.
std::optional<QString> readPropertyText(const IClassProperty* node, const char* name)
{
    CVariant value;
    if (!node->GetValue(name, value))
        return std::nullopt;
    return value.ToString();
}

// An enumerated property: the value its name stands for; a missing value or an unknown name gives def when
// the node resets missing values and keeps out otherwise.
template <class FromName>
void readEnumProperty(const IClassProperty* node, const char* name, int& out, int def, FromName fromName)
{
    const std::optional<QString> text = readPropertyText(node, name);
    const std::optional<int> value = text ? fromName(*text) : std::nullopt;
    if (value)
        out = *value;
    else if (node->ResetsMissing())
        out = def;
}

// Any text that is present is taken, even an empty one. A missing property clears the name only
// when the node resets missing values; otherwise the current name stays.
void readNameProperty(const IClassProperty* node, const char* name, QString& out)
{
    if (const std::optional<QString> text = readPropertyText(node, name))
        out = *text;
    else if (node->ResetsMissing())
        out.clear();
}

// A default value is left out unless the node wants defaults written. This pairs with the read
// functions, which restore the same default on a node that resets missing values.
void writeText(IClassProperty* node, const char* name, const QString& text, bool isDefault)
{
    if (node->WritesDefaults() || !isDefault)
        node->PutValue(name, CVariant(text));
}

// A transform from the document's spaces to destination; the CMYK flag goes with kind 1 only.
CPtr<CGDIColourTransform> buildTransform(const QString& rgbProfile, const QString& cmykProfile, int kind,
                                         const QString& destination, int quality, bool proof)
{
    CPtr<CGDIColourTransform> transform = Kernel::MakePtr<CGDIColourTransform>();
    transform->SetLogColSpaceRgb(rgbProfile);
    transform->SetLogColSpaceCmyk(cmykProfile);
    transform->SetCT_Quality(quality);
    // The print profile becomes the proofing target only when the caller asks for proofing and the
    // user has it switched on.
    if (proof && GetProofToPrint())
        transform->SetTargetProfile(GetPrintProfile());
    transform->SetDestinationProfile(destination, kind == CColourManagement::DocumentCMYKProfile);
    return transform;
}

} // namespace

// The profile names start empty; the user's defaults arrive only through LoadDefaults.
CColourManagement::CColourManagement()
    : m_settings{QString(), QString(), kDefaultAction, kDefaultMode}
{
    if (GetScreenProfile().isEmpty())
        LoadColourSettings();
}

CColourManagement::~CColourManagement() = default;

// ---- Copy and compare ----

void CColourManagement::Assign(const CColourManagement& other)
{
    // The other object's mutex is released before this one's is taken. Two objects assigned to
    // each other at the same time therefore cannot deadlock, and self-assignment does not lock the
    // same mutex twice.
    const Settings settings = other.GetSettings();
    ChangeSettings([&](Settings& s) { s = settings; });
}

bool CColourManagement::IsEqual(const CColourManagement& other) const
{
    const Settings a = GetSettings();
    const Settings b = other.GetSettings();
    return a.action == b.action && a.mode == b.mode && a.rgbProfile == b.rgbProfile && a.cmykProfile == b.cmykProfile;
}

// ---- Settings ----

CColourManagement::Settings CColourManagement::GetSettings() const
{
    const std::lock_guard lock(m_mutex);
    return m_settings;
}

template <class Change>
void CColourManagement::ChangeSettings(Change change)
{
    // Declared outside the locked block so that the old transforms are let go after the mutex is
    // released. The swap leaves the cache empty, and GetCached rebuilds each entry on its next
    // use.
    std::array<CPtr<CGDIColourTransform>, CacheCount> dropped;
    {
        const std::lock_guard lock(m_mutex);
        // The change runs with m_mutex held, so it should work on the settings it is given and not
        // call the getters, which lock the same mutex.
        change(m_settings);
        std::swap(dropped, m_transforms);
    }
}

QString CColourManagement::GetRGBProfileName() const
{
    return GetSettings().rgbProfile;
}

QString CColourManagement::GetCMYKProfileName() const
{
    return GetSettings().cmykProfile;
}

int CColourManagement::GetEmbeddedProfileAction() const
{
    return GetSettings().action;
}

void CColourManagement::SetRGBProfile(const QString& name)
{
    ChangeSettings([&](Settings& s) { s.rgbProfile = name; });
}

void CColourManagement::SetCMYKProfile(const QString& name)
{
    ChangeSettings([&](Settings& s) { s.cmykProfile = name; });
}

void CColourManagement::SetDocumentColourMode(int mode)
{
    // A rejected mode leaves both the settings and the cached transforms as they were.
    if (!OC_VERIFY(isMode(mode)))
        return;
    ChangeSettings([&](Settings& s) { s.mode = mode; });
}

void CColourManagement::SetEmbeddedProfileAction(int action)
{
    if (!OC_VERIFY(isAction(action)))
        return;
    ChangeSettings([&](Settings& s) { s.action = action; });
}

QString CColourManagement::GetDefaultProfile(int kind)
{
    // An unknown kind falls back to the RGB text, which keeps the index inside the table. Kind 1,
    // the CMYK profile, loads text 1631.
    const bool known = kind >= DocumentRGBProfile && kind <= PrinterProfile;
    return LoadResString(kDefaultProfileTexts[known ? kind : DocumentRGBProfile]);
}

// ---- Defaults for new documents ----

void CColourManagement::LoadDefaults()
{
    const OCRegistry* registry = userSettingsColourManagement();
    const std::optional<QString> action = readRegistryText(registry, kRegistryAction);
    const std::optional<QString> mode = readRegistryText(registry, kRegistryMode);
    const std::optional<QString> rgb = readRegistryText(registry, kRegistryRGBProfile);
    const std::optional<QString> cmyk = readRegistryText(registry, kRegistryCMYKProfile);

    Settings loaded;
    // Each setting falls back on its own: a missing entry or an unrecognised name gives the
    // built-in default without affecting the other three. A profile name stored as empty text is
    // kept empty, because only a missing entry is replaced.
    loaded.action = (action ? ProfileHandling::FromName(*action) : std::nullopt).value_or(kDefaultAction);
    loaded.mode = (mode ? IColourManager::ColourModeFromName(*mode) : std::nullopt).value_or(kDefaultMode);
    loaded.rgbProfile = rgb.value_or(GetDefaultProfile(DocumentRGBProfile));
    loaded.cmykProfile = cmyk.value_or(GetDefaultProfile(DocumentCMYKProfile));
    ChangeSettings([&](Settings& s) { s = loaded; });
}

bool CColourManagement::SaveDefaults() const
{
    OCRegistry* registry = userSettingsColourManagement();
    if (!registry)
        return false;
    const Settings s = GetSettings();
    OCRegistryBatch batch(registry);
    // The chain stops at the first Set that fails, so later entries are then not written.
    const bool staged = registry->Set(kSection, kRegistryAction, ProfileHandling::GetName(s.action))
                        && registry->Set(kSection, kRegistryMode, IColourManager::ColourModeName(s.mode))
                        && registry->Set(kSection, kRegistryRGBProfile, s.rgbProfile)
                        && registry->Set(kSection, kRegistryCMYKProfile, s.cmykProfile);
    // Commit stands first so that it runs even when a Set failed; the result is true only when
    // both went well.
    return batch.Commit() && staged;
}

void CColourManagement::ResetToDefaults()
{
    // The names are loaded before ChangeSettings so that no string-table access happens under the
    // mutex. These are the built-in defaults, not the user's saved ones, and the colour mode is
    // left alone.
    const QString rgb = GetDefaultProfile(DocumentRGBProfile);
    const QString cmyk = GetDefaultProfile(DocumentCMYKProfile);
    ChangeSettings([&](Settings& s) {
        s.action = kDefaultAction;
        s.rgbProfile = rgb;
        s.cmykProfile = cmyk;
    });
}

// ---- Document properties ----

bool CColourManagement::GetProperties(IClassProperty* node) const
{
    if (!node)
        return false;
    const Settings s = GetSettings();
    writeText(node, kPropertyAction, ProfileHandling::GetName(s.action), s.action == kDefaultAction);
    writeText(node, kPropertyMode, IColourManager::ColourModeName(s.mode), s.mode == kDefaultMode);
    // The default of a profile name is empty text here, matching what readNameProperty resets to.
    // A document that uses the name from GetDefaultProfile therefore still writes it out.
    writeText(node, kPropertyRGBProfile, s.rgbProfile, s.rgbProfile.isEmpty());
    writeText(node, kPropertyCMYKProfile, s.cmykProfile, s.cmykProfile.isEmpty());
    return true;
}

bool CColourManagement::SetProperties(IClassProperty* node)
{
    if (!node)
        return false;
    // All four properties are read within one change, so no other thread sees a half-loaded
    // mixture. Each read starts from the current value, which stays when the node neither supplies
    // a usable one nor resets missing ones.
    ChangeSettings([&](Settings& s) {
        readEnumProperty(node, kPropertyAction, s.action, kDefaultAction, ProfileHandling::FromName);
        readEnumProperty(node, kPropertyMode, s.mode, kDefaultMode, IColourManager::ColourModeFromName);
        readNameProperty(node, kPropertyRGBProfile, s.rgbProfile);
        readNameProperty(node, kPropertyCMYKProfile, s.cmykProfile);
    });
    return true;
}

bool CColourManagement::ReadColourMode(IClassProperty* tree, const char* childName)
{
    const IClassProperty* child = tree && childName ? tree->GetChild(childName) : nullptr;
    if (!child)
        return false;
    // Checked first so that a child without the property returns false and changes nothing, even
    // when its node resets missing values.
    const std::optional<QString> text = readPropertyText(child, kPropertyMode);
    if (!text)
        return false;
    // Starts from the current mode, which survives an unknown name unless the node resets missing
    // values. The result is true in either case, because the property was there.
    int mode = GetColourMode();
    readEnumProperty(child, kPropertyMode, mode, kDefaultMode, IColourManager::ColourModeFromName);
    ChangeSettings([&](Settings& s) { s.mode = mode; });
    return true;
}

// ---- Missing profiles ----

QStringList CColourManagement::MissingProfileNames() const
{
    const Settings s = GetSettings();
    struct Visit {
        int kind;
        QString name;
    };
    std::vector<Visit> visits{{DocumentRGBProfile, s.rgbProfile},
                              {DocumentCMYKProfile, s.cmykProfile},
                              {MonitorProfile, GetScreenProfile()}};
    // The print profile matters only while proofing is on, so otherwise its absence is not
    // reported.
    if (GetProofToPrint())
        visits.push_back({PrinterProfile, GetPrintProfile()});

    bool anyChanged = false;
    QStringList missing;
    for (const Visit& visit : visits) {
        // One name that differs from its default switches the whole report on. With all names at
        // their defaults nothing is reported, even if a default profile is not installed; with a
        // custom RGB name, a missing default CMYK profile is listed too. An empty name can count
        // as a difference but is never listed itself.
        if (visit.name != GetDefaultProfile(visit.kind))
            anyChanged = true;
        if (!visit.name.isEmpty() && !CColourProfile::ProfileExists(visit.name))
            missing << visit.name;
    }
    return anyChanged ? missing : QStringList();
}

QString CColourManagement::FindMissingProfiles() const
{
    return MissingProfileNames().join(QLatin1Char('\n'));
}

// ---- Transforms ----

void CColourManagement::ResetCaches()
{
    // The empty change still drops the cached transforms. This is needed when the screen profile,
    // print profile or proofing switch changes, as these lie outside the settings and
    // ChangeSettings does not notice them.
    ChangeSettings([](Settings&) {});
}

int CColourManagement::GetColourMode() const
{
    return GetSettings().mode;
}

CPtr<CGDIColourTransform> CColourManagement::GetCached(Cache cache)
{
    // Held through the build, so two threads cannot build the same entry twice and the settings
    // cannot change between reading them and storing the transform.
    const std::lock_guard lock(m_mutex);
    CPtr<CGDIColourTransform>& kept = m_transforms[cache];
    if (kept)
        return kept;
    const Settings& s = m_settings;
    constexpr int kFast = CGDIColourTransform::QualityFast;
    switch (cache) {
    case CacheCMYK:
        kept = buildTransform(s.rgbProfile, s.cmykProfile, DocumentCMYKProfile, s.cmykProfile, kFast, false);
        break;
    case CacheRGB:
        kept = buildTransform(s.rgbProfile, s.cmykProfile, DocumentRGBProfile, s.rgbProfile, kFast, false);
        break;
    default:
        // The screen transform is the only cached one that depends on the screen profile and on
        // proofing.
        kept = buildTransform(s.rgbProfile, s.cmykProfile, MonitorProfile, GetScreenProfile(), kFast, true);
        break;
    }
    return kept;
}

CPtr<CGDIColourTransform> CColourManagement::GetColourTransform(int kind)
{
    // Every kind other than CMYK gets the RGB transform, the monitor and printer kinds included.
    return GetCached(kind == DocumentCMYKProfile ? CacheCMYK : CacheRGB);
}

CPtr<CGDIColourTransform> CColourManagement::CreateRGBTransform()
{
    // Built anew at best quality on each call and not cached, unlike the fast transforms from
    // GetCached.
    const Settings s = GetSettings();
    return buildTransform(s.rgbProfile, s.cmykProfile, DocumentRGBProfile, s.rgbProfile,
                          CGDIColourTransform::QualityBest, false);
}

CPtr<CGDIColourTransform> CColourManagement::GetScreenTransform()
{
    return GetCached(CacheScreen);
}

CPtr<CGDIColourTransform> CColourManagement::CreateProfileTransform(int kind, const QString& name)
{
    // An empty name or a profile that is not installed falls back to the document's own: its CMYK
    // profile for the CMYK kind, its RGB profile for any other.
    const bool named = !name.isEmpty() && CColourProfile::ProfileExists(name);
    const Settings s = GetSettings();
    const QString& documentProfile = kind == DocumentCMYKProfile ? s.cmykProfile : s.rgbProfile;
    const QString destination = named ? name : documentProfile;
    return buildTransform(s.rgbProfile, s.cmykProfile, kind, destination, CGDIColourTransform::QualityBest, false);
}

void* CColourManagement::GetRGBProfile()
{
    // Goes through the cache, so the first call after a settings change builds the transform.
    return GetColourTransform(DocumentRGBProfile)->GetRGBProfile();
}

void* CColourManagement::GetCMYKProfile()
{
    return GetColourTransform(DocumentCMYKProfile)->GetCMYKProfile();
}
