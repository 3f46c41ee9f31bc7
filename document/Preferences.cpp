/*
 * Keeps the user's preferences in one process-wide object and moves them between its fields and
 * the registry. The key table built from MIVORA_PREFERENCE_KEYS drives both directions:
 * LoadConfiguration and SaveConfiguration visit each row with a reader or a writer that picks its
 * overload by the field's type. LoadSettings and SaveSettings work one level higher, walking the
 * registered clients, of which this object is the first, and then handling the save switches.
 * Setters that affect open documents store the value first and then send a CDisplayOptions change
 * through the installed broadcast.
 */
#include "document/Preferences.h"

#include "document/KeyStory.h"
#include "document/Misc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/kernel/System.h"
#include "platform/kernel/Verify.h"
#include "platform/textengine/AttsDelta.h"
#include "platform/textengine/AutoCorrect.h"
#include "text/TextStyleKeys.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Appended to the configuration key, so the text-style keys of "Preferences" are kept under
// "Preferences\Map".
const QString kMapKey = QStringLiteral("\\Map");

// Registry values of the Save Settings switches, by category.
constexpr std::array<const char*, CPreferences::kSaveCategoryCount> kSaveCategoryNames = {
    "Save Preferences", "Save Page Size", "Save Objects", "Save Colours",
    "Save Fills", "Save Transparency", "Save Colour Schemes",
};
constexpr const char* kSaveOnExit = "Save On Exit";
// Must equal the registry name in the key table, or the processor check in LoadConfiguration would
// no longer match its row.
constexpr const char* kTiledRenderer = "Tiled Renderer";

struct Range {
    // Compared with the registry name of a table row, not with the field name; a name that matches
    // no row limits nothing.
    const char* name;
    int minimum;
    int maximum;
};
// Values whose out-of-range readings fall back to the default.
constexpr Range kRanges[] = {
    {"Curve Create Mode", 0, 2},
    {"WorkspaceToolBarVisibility", 0, 2},
    {"IconSize", 0, 2},
    {"Theme", 0, 5},
    {"CurveError", 1, 100000},
};

// May give null; the callers then fall back to defaults when loading and give up when saving.
OCRegistry* userSettingsPreferences()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

// The overload decides which alternative the default is stored as, and ValueReader asks for
// exactly that one with std::get. Without the const char* overload a text default would silently
// convert to bool.
CPreferenceKey::Value defaultValue(bool value) { return value; }
CPreferenceKey::Value defaultValue(int value) { return value; }
CPreferenceKey::Value defaultValue(double value) { return value; }
CPreferenceKey::Value defaultValue(const char* value) { return QString::fromUtf8(value); }

// A key without a row in kRanges keeps the limits it came with; ValueReader takes a minimum above
// the maximum to mean that there is no range.
CPreferenceKey withRange(CPreferenceKey key)
{
    for (const Range& range : kRanges) {
        if (qstrcmp(range.name, key.name) == 0) {
            key.minimum = range.minimum;
            key.maximum = range.maximum;
        }
    }
    return key;
}

// A change that fills one slot.
template <class T>
CDisplayOptions changeOf(std::optional<T> CDisplayOptions::*slot, T value)
{
    // T is deduced from both the slot and the value, so a bool can't be put into an int slot by
    // mistake.
    CDisplayOptions change;
    change.*slot = value;
    return change;
}

// Reads one value of the registry into the object, with the table's default and range.
struct ValueReader {
    const OCRegistry* registry;
    // The reader holds references only, which is enough because it is a temporary that lives for
    // one std::visit call.
    const QString& section;
    const CPreferenceKey& key;
    CPreferences& prefs;

    void operator()(bool CPreferences::*field) const
    {
        prefs.*field = registry ? registry->GetBool(section, name(), std::get<bool>(key.def))
                                : std::get<bool>(key.def);
    }
    void operator()(int CPreferences::*field) const
    {
        const int def = std::get<int>(key.def);
        const int value = registry ? registry->GetInt(section, name(), def) : def;
        const bool ranged = key.minimum <= key.maximum;
        // An out-of-range value gives the default and is not clamped: a stored CurveError of 0
        // reads as 100, not as the minimum 1.
        prefs.*field = ranged && (value < key.minimum || value > key.maximum) ? def : value;
    }
    void operator()(double CPreferences::*field) const
    {
        prefs.*field = std::get<double>(key.def);
        QString text;
        if (!registry || !registry->Get(section, name(), text))
            return;
        bool ok = false;
        const double value = text.trimmed().toDouble(&ok);
        if (ok)
            prefs.*field = value;
    }
    void operator()(QString CPreferences::*field) const
    {
        QString text = std::get<QString>(key.def);
        if (registry)
            registry->Get(section, name(), text);
        prefs.*field = text;
    }
    QString name() const { return QString::fromUtf8(key.name); }
};

// Writes one value of the object into the registry.
struct ValueWriter {
    // Must not be null, as the operators use it unchecked; SaveConfiguration returns before making
    // a writer when there is no registry.
    OCRegistry* registry;
    const QString& section;
    const CPreferenceKey& key;
    const CPreferences& prefs;

    bool operator()(bool CPreferences::*field) const { return registry->Set(section, name(), prefs.*field); }
    bool operator()(int CPreferences::*field) const { return registry->Set(section, name(), prefs.*field); }
    bool operator()(double CPreferences::*field) const
    {
        // Writes the shortest text that reads back as the same double, so saving and loading
        // repeatedly doesn't drift. 5.0 is written as "5".
        return registry->Set(section, name(), QString::number(prefs.*field, 'g', QLocale::FloatingPointShortest));
    }
    bool operator()(QString CPreferences::*field) const { return registry->Set(section, name(), prefs.*field); }
    QString name() const { return QString::fromUtf8(key.name); }
};

} // namespace

namespace {

// Objects read their drawing preferences from this process's one instance.
const bool g_preferencesServeDrawing = [] {
    // Only the function is handed over during static initialisation; the preferences object is not
    // made until something asks for its drawing settings.
    CDrawPreferences::SetSource([]() -> const CDrawPreferences* { return CPreferences::Instance(); });
    return true;
}();

// The text floor's named deltas are the preferences' text-style keys; the preferences are still made on first use.
class PreferencesTextStyleKeys final : public ITextStyleKeys {
public:
    void SetTextStyleKey(const QString& name, const CPtr<Lettrix::CParaAttsDelta>& paraDelta,
                         const CPtr<Lettrix::CGlyphAttsDelta>& glyphDelta) override
    {
        CPreferences::Instance()->SetTextStyleKey(name, paraDelta, glyphDelta);
    }
    bool GetTextStyleKey(const QString& name, CPtr<Lettrix::CParaAttsDelta>& paraDelta,
                         CPtr<Lettrix::CGlyphAttsDelta>& glyphDelta) const override
    {
        return CPreferences::Instance()->GetTextStyleKey(name, paraDelta, glyphDelta);
    }
};

[[maybe_unused]] const bool g_preferencesTextStyleKeysRegistered = [] {
    // Registered by address, so it is static to outlive this lambda.
    static PreferencesTextStyleKeys keys;
    ITextStyleKeys::Register(&keys);
    return true;
}();

} // namespace

// Made on the first call. Nothing the constructor runs may call Instance() again, because
// re-entering the initialisation of a local static is undefined.
CPreferences* CPreferences::Instance()
{
    static CPreferences instance;
    return &instance;
}

CPreferences::CPreferences()
{
    m_clients.reserve(16);
    // LoadSettings and SaveSettings walk the clients in the order added, so the preferences come
    // before any client registered later. Category 0 puts both under the "Save Preferences"
    // switch.
    AddSettingsClient(this, 0);
    AddSettingsClient(CMisc::Instance(), 0);
}

CPreferences::~CPreferences() = default;

std::span<const CPreferenceKey> CPreferences::GetKeyTable()
{
// Turns one table row into a key. The row for MaxFXKernel gives the name "Max FX Kernel", the
// field m_MaxFXKernel and the default 400; its accessor word ReadOnly, compared as text, makes the
// last member false, so the value is loaded but SaveConfiguration skips it. The initial value is
// not used here.
#define MIVORA_PREF_ROW(T, Name, key, def, initial, access) \
    withRange(CPreferenceKey{key, &CPreferences::m_##Name, defaultValue(def), std::string_view(#access) != "ReadOnly"}),
    // Built once and kept for the life of the process, so the returned span and references to its
    // entries stay valid.
    static const std::vector<CPreferenceKey> table = {MIVORA_PREFERENCE_KEYS(MIVORA_PREF_ROW)};
#undef MIVORA_PREF_ROW
    return table;
}

// Also the section that holds the save switches; with another name, settings already stored would
// no longer be found.
QString CPreferences::GetDefaultKey() const
{
    return QStringLiteral("Preferences");
}

QString CPreferences::GetRuntimeClassName() const
{
    return QStringLiteral("CPreferences");
}

// Fills the fields directly and not through the setters, so loading broadcasts nothing to open
// documents. Without a registry every value takes its default and the result is still true.
bool CPreferences::LoadConfiguration(const QString& key)
{
    const OCRegistry* registry = userSettingsPreferences();
    for (const CPreferenceKey& entry : GetKeyTable()) {
        // Tiled rendering needs a second processor; with one the stored choice does not count.
        if (qstrcmp(entry.name, kTiledRenderer) == 0 && Kernel::GetNumberOfCPUsWithAffinity() <= 1) {
            m_TiledRenderer = false;
            continue;
        }
        std::visit(ValueReader{registry, key, entry, *this}, entry.field);
    }
    // The vertical overlap has no row of its own: the one stored overlap serves both directions
    // after each load.
    m_PrintTileOverlapY = m_PrintTileOverlap;

    // Text-style keys: the installation's first, the user's replacing them.
    LoadRegKey(OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kInstallValues), key + kMapKey, true);
    LoadRegKey(OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings), key + kMapKey, false);
    return true;
}

bool CPreferences::SaveConfiguration(const QString& key) const
{
    OCRegistry* registry = userSettingsPreferences();
    if (!registry)
        return false;
    // One write of the settings file for all of them.
    OCRegistryBatch batch(registry);
    bool saved = true;
    for (const CPreferenceKey& entry : GetKeyTable()) {
        // The write stands before && so that one failure doesn't stop the remaining values from
        // being written; the result is true only when all succeeded.
        if (entry.written)
            saved = std::visit(ValueWriter{registry, key, entry, *this}, entry.field) && saved;
    }
    saved = SaveRegKey(registry, key + kMapKey) && saved;
    // Commit comes first for the same reason: values that could be written are committed even when
    // another failed.
    return batch.Commit() && saved;
}

// Settings clients

void CPreferences::AddSettingsClient(OCConfigurable* configurable, int category)
{
    // The bare pointer is kept, not owned, so a client has to be removed before it is destroyed.
    // Duplicates are not filtered: a client added twice is loaded and saved twice.
    if (!OC_VERIFY(configurable))
        return;
    m_clients.push_back({configurable, category});
}

void CPreferences::RemoveSettingsClient(OCConfigurable* configurable)
{
    // Walks backwards so that erasing doesn't upset the walk: erase returns the position after the
    // removed entry, and the next step down lands on the one before it. Removing A from A, B, A
    // leaves B.
    for (auto it = m_clients.end(); it != m_clients.begin();) {
        --it;
        if (it->configurable == configurable)
            it = m_clients.erase(it);
    }
}

void CPreferences::LoadSettings()
{
    // A client may add or remove clients while it loads: walk a copy.
    const std::vector<SettingsClient> clients = m_clients;
    for (const SettingsClient& client : clients) {
        // Colours clients are passed over here, though SaveSettings makes no such exception for
        // them.
        if (client.category != kColoursCategory)
            client.configurable->LoadDefaultConfiguration();
    }
    const OCRegistry* registry = userSettingsPreferences();
    const QString section = GetDefaultKey();
    // Missing switches read differently: saving on exit is off unless stored as on, while each
    // category below is on unless stored as off. The same holds without a registry.
    m_saveOnExit = registry && registry->GetBool(section, kSaveOnExit, false);
    for (int category = 0; category < kSaveCategoryCount; ++category) {
        const QString name = QString::fromLatin1(kSaveCategoryNames[category]);
        m_saveCategories[category] = !registry || registry->GetBool(section, name, true);
    }
    Lettrix::AutoCorrectCfgOptions::Instance()->LoadDefaultConfiguration();
}

void CPreferences::SaveSettings()
{
    // Clients kept in the registry are written to the settings file together.
    OCRegistryBatch batch(userSettingsPreferences());
    const std::vector<SettingsClient> clients = m_clients;
    for (const SettingsClient& client : clients) {
        // A client whose category is switched off is skipped, so what it stored earlier stays as
        // it was.
        if (GetSaveCategory(client.category))
            client.configurable->SaveDefaultConfiguration();
    }
    OCRegistry* registry = userSettingsPreferences();
    if (!registry)
        return;
    const QString section = GetDefaultKey();
    // The switches are written whatever they say; otherwise turning off "Save Preferences" could
    // not itself be remembered.
    registry->Set(section, kSaveOnExit, m_saveOnExit);
    for (int category = 0; category < kSaveCategoryCount; ++category)
        registry->Set(section, QString::fromLatin1(kSaveCategoryNames[category]), m_saveCategories[category]);
    Lettrix::AutoCorrectCfgOptions::Instance()->SaveDefaultConfiguration();
}

bool CPreferences::GetSaveCategory(int category) const
{
    // -1 marks a client under no switch, which is always saved. SetSaveCategory does not accept
    // it.
    if (category == -1)
        return true;
    if (!OC_VERIFY(category >= 0 && category < kSaveCategoryCount))
        return false;
    return m_saveCategories[category];
}

void CPreferences::SetSaveCategory(int category, bool save)
{
    if (OC_VERIFY(category >= 0 && category < kSaveCategoryCount))
        m_saveCategories[category] = save;
}

// For category -1 this comes down to the save-on-exit switch alone.
bool CPreferences::IsSaveOnExitFor(int category) const
{
    return m_saveOnExit && GetSaveCategory(category);
}

// Text-style keys

void CPreferences::SetTextStyleKey(const QString& name, const CPtr<Lettrix::CParaAttsDelta>& paraDelta,
                                   const CPtr<Lettrix::CGlyphAttsDelta>& glyphDelta)
{
    CPtr<KeyStory> key = GetAttribute(name).Cast<KeyStory>();
    // An existing key is updated in place; a new one is made only when the name holds no KeyStory.
    if (!key) {
        key = Kernel::MakePtr<KeyStory>();
        SetAttribute(name, key);
    }
    key->SetParaDelta(paraDelta);
    key->SetGlyphDelta(glyphDelta);
}

bool CPreferences::GetTextStyleKey(const QString& name, CPtr<Lettrix::CParaAttsDelta>& paraDelta,
                                   CPtr<Lettrix::CGlyphAttsDelta>& glyphDelta) const
{
    const CPtr<KeyStory> key = GetAttribute(name).Cast<KeyStory>();
    // The caller's deltas are left untouched when the name has no key.
    if (!key)
        return false;
    paraDelta = key->GetParaDelta();
    glyphDelta = key->GetGlyphDelta();
    return true;
}

// Maps a style index to a flag value. The table's default index 2 gives 0x40000; index 1 and any
// unlisted index give 0.
int CPreferences::GetAutoExpandStyle(int index)
{
    switch (index) {
    case 0:
        return 0x100000;
    case 2:
        return 0x40000;
    case 3:
        return 0x80000;
    default:
        return 0;
    }
}

// Display options

CPreferences::DisplayOptionsBroadcast CPreferences::SetDisplayOptionsBroadcast(DisplayOptionsBroadcast broadcast)
{
    // After the swap the parameter holds the previous function, which is returned so that the
    // caller can put it back later. An empty function turns the notifications off.
    std::swap(m_broadcast, broadcast);
    return broadcast;
}

void CPreferences::broadcast(const CDisplayOptions& change) const
{
    if (m_broadcast)
        m_broadcast(change);
}

// Shared by all the snap setters and carries only the main Snapping state. SetSnapGrid(true) with
// Snapping off sends snapping = false, so a receiver that needs the grid setting has to read it
// from the preferences.
void CPreferences::notifySnapping() const
{
    broadcast(changeOf(&CDisplayOptions::snapping, m_Snapping));
}

// A new guide colour is announced this way too: the change says whether guides are shown, not
// which colour they have.
void CPreferences::notifyGuides() const
{
    broadcast(changeOf(&CDisplayOptions::guides, m_ShowGuides));
}

void CPreferences::SetShowGuides(bool value)
{
    // Stored before the broadcast, so a receiver that reads the preferences back sees the new
    // value. The other setters keep this order.
    m_ShowGuides = value;
    notifyGuides();
}

void CPreferences::SetGuidesColour(int value)
{
    m_GuidesColour = value;
    notifyGuides();
}

void CPreferences::SetPageHints(bool value)
{
    m_PageHints = value;
    broadcast(changeOf(&CDisplayOptions::pageHints, value));
}

void CPreferences::SetTextFrames(bool value)
{
    // Redrawing every view is costly: only for a real change.
    const bool changed = value != m_TextFrames;
    m_TextFrames = value;
    if (changed)
        broadcast(changeOf(&CDisplayOptions::redraw, value));
}

// Switching effects off sends redraw and rebuild as false, which are filled slots and not empty
// ones. Both travel in one change, so receivers are called once.
void CPreferences::SetDrawFilterEffects(bool value)
{
    const bool changed = value != m_DrawFilterEffects;
    m_DrawFilterEffects = value;
    if (!changed)
        return;
    // Effects drawn or not: the views redraw and the current render results are rebuilt.
    CDisplayOptions change = changeOf(&CDisplayOptions::redraw, value);
    change.rebuild = value;
    broadcast(change);
}

void CPreferences::SetGridEnabled(bool value)
{
    m_GridEnabled = value;
    broadcast(changeOf(&CDisplayOptions::grid, value));
}

void CPreferences::SetGridBehind(bool value)
{
    m_GridBehind = value;
    // Sends redraw and not the grid slot, since whether the grid is shown has not changed.
    broadcast(changeOf(&CDisplayOptions::redraw, value));
}

void CPreferences::SetShowRulers(bool value)
{
    m_ShowRulers = value;
    broadcast(changeOf(&CDisplayOptions::rulers, value));
}

void CPreferences::SetShowScrollbars(bool value)
{
    m_ShowScrollbars = value;
    broadcast(changeOf(&CDisplayOptions::scrollbars, value));
}

void CPreferences::SetDynamicSnappingGuides(bool value)
{
    // Compared before the assignment, which would otherwise make the two always equal.
    const bool changed = value != m_DynamicSnappingGuides;
    m_DynamicSnappingGuides = value;
    if (changed)
        broadcast(changeOf(&CDisplayOptions::snappingGuides, value));
}

void CPreferences::SetUndoOrderingLevel(int value)
{
    m_UndoOrderingLevel = value;
    // This slot carries the number itself, unlike the on/off slots of the other setters.
    broadcast(changeOf(&CDisplayOptions::undoLevel, value));
}

// Each expansion stores one field and then reports through notifySnapping: SetSnapDistance(7.5)
// sets m_SnapDistance and sends the current Snapping state, even when the distance was already
// 7.5.
#define MIVORA_PREF_SNAP_SETTER(T, Name) \
    void CPreferences::Set##Name(T value) \
    { \
        m_##Name = value; \
        notifySnapping(); \
    }
// The types repeat those of the Notify rows in the preference table and have to change together
// with them.
MIVORA_PREF_SNAP_SETTER(bool, Snapping)
MIVORA_PREF_SNAP_SETTER(bool, SnapGrid)
MIVORA_PREF_SNAP_SETTER(bool, SnapGuides)
MIVORA_PREF_SNAP_SETTER(bool, SnapMargins)
MIVORA_PREF_SNAP_SETTER(bool, SnapMarginCenter)
MIVORA_PREF_SNAP_SETTER(bool, SnapEdges)
MIVORA_PREF_SNAP_SETTER(bool, SnapCentre)
MIVORA_PREF_SNAP_SETTER(bool, SnapUnits)
MIVORA_PREF_SNAP_SETTER(bool, SnapObject)
MIVORA_PREF_SNAP_SETTER(bool, SnapObjectVertex)
MIVORA_PREF_SNAP_SETTER(int, SnapUnitType)
MIVORA_PREF_SNAP_SETTER(double, SnapDistance)
#undef MIVORA_PREF_SNAP_SETTER
