/*
 * Checks how preferences start, load, save and announce changes, using a settings registry that
 * each test gets fresh. Most tests store values in the user's registry first, then load a
 * preferences object and compare its members, because a load is what brings stored values in.
 * Several loop over the key table, so a new key is covered without new code, and small helpers
 * turn its typed values into text or into changed values. The fixture records the display changes
 * its own object broadcasts. The later tests cover settings clients with their categories, text
 * style maps and the separate update settings.
 */
#include "document/Misc.h"
#include "document/Preferences.h"

#include "support/ConfigurableTestSupport.h"
#include "platform/textengine/AttsDelta.h"

#include <QSet>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// The section that LoadDefaultConfiguration reads; a value stored under another name would not
// reach the preferences.
const QString kSection = QStringLiteral("Preferences");

QString nameOf(const CPreferenceKey& key) { return QString::fromUtf8(key.name); }

// The key holds a pointer to a member of one of several types. The visitor reads that member and
// wraps it as a Value again, so it can be compared with the key's default whatever its type.
CPreferenceKey::Value valueOf(const CPreferences& prefs, const CPreferenceKey& key)
{
    return std::visit([&](auto field) -> CPreferenceKey::Value { return prefs.*field; }, key.field);
}

// Comparing text makes a failure readable. Strings get quotes, so an empty one shows and "96"
// differs from the number 96. Doubles are compared to six decimals only.
std::string describe(const CPreferenceKey::Value& value)
{
    struct Describe {
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(double v) const { return std::to_string(v); }
        std::string operator()(const QString& v) const { return '"' + v.toStdString() + '"'; }
    };
    return std::visit(Describe{}, value);
}

// A value other than the default, inside the key's range.
CPreferenceKey::Value otherValue(const CPreferenceKey& key)
{
    struct Other {
        const CPreferenceKey& key;
        CPreferenceKey::Value operator()(bool v) const { return !v; }
        CPreferenceKey::Value operator()(int v) const
        {
            // A minimum above the maximum means that the key has no range. Within a range the
            // result is the minimum, or one more when the default is the minimum itself: for 0 to
            // 5, a default of 2 gives 0 and a default of 0 gives 1.
            if (key.minimum <= key.maximum)
                return v == key.minimum ? key.minimum + 1 : key.minimum;
            // Adding 3 to INT_MAX would overflow, so that default gets a fixed number instead.
            return v == INT_MAX ? 12345 : v + 3;
        }
        CPreferenceKey::Value operator()(double v) const { return v + 1.5; }
        // A key whose default is empty gets a text with a leading space, which has to survive
        // storing and loading.
        CPreferenceKey::Value operator()(const QString& v) const { return v + QStringLiteral(" stored"); }
    };
    return std::visit(Other{key}, key.def);
}

// The visitor picks the Set overload that fits the value's type. The function returns void because
// ASSERT_TRUE needs that, and a failure leaves only this function, not the test that called it.
void store(OCRegistry& registry, const QString& section, const QString& name, const CPreferenceKey::Value& value)
{
    struct Store {
        OCRegistry& registry;
        const QString& section;
        const QString& name;
        bool operator()(bool v) const { return registry.Set(section, name, v); }
        bool operator()(int v) const { return registry.Set(section, name, v); }
        // Doubles are stored as text with six significant digits, so a test value needing more
        // would not come back equal.
        bool operator()(double v) const { return registry.Set(section, name, QString::number(v)); }
        bool operator()(const QString& v) const { return registry.Set(section, name, v); }
    };
    ASSERT_TRUE(std::visit(Store{registry, section, name}, value)) << name.toStdString();
}

// Returns a reference into the table. An unknown name is recorded as a failure, and the first key
// then stands in so that the caller still has something valid to use.
const CPreferenceKey& keyNamed(const char* name)
{
    for (const CPreferenceKey& key : CPreferences::GetKeyTable()) {
        if (qstrcmp(key.name, name) == 0)
            return key;
    }
    ADD_FAILURE() << "no key " << name;
    return CPreferences::GetKeyTable().front();
}

// A settings client that counts its loads and saves.
class Client : public OCConfigurable {
public:
    QString GetDefaultKey() const override { return QStringLiteral("Client"); }
    // Counts the call and reports success in one expression, as the count is above 0 after the
    // increment.
    bool LoadConfiguration(const QString&) override { return ++loads > 0; }
    bool SaveConfiguration(const QString&) const override { return ++saves > 0; }
    int loads = 0;
    // Mutable because SaveConfiguration is const and still has to count.
    mutable int saves = 0;
};

class PreferencesTest : public FreshSettings {
protected:
    void SetUp() override
    {
        FreshSettings::SetUp();
        // Only m_prefs reports here. Other CPreferences objects that a test creates add nothing to
        // m_changes.
        m_prefs.SetDisplayOptionsBroadcast([this](const CDisplayOptions& change) { m_changes.push_back(change); });
    }

    CPreferences m_prefs;
    std::vector<CDisplayOptions> m_changes;
};

} // namespace

TEST_F(PreferencesTest, TheTableHoldsEveryKeyOnce)
{
    QSet<QString> names;
    for (const CPreferenceKey& key : CPreferences::GetKeyTable())
        names.insert(nameOf(key));
    // The set drops repeated names, so the sizes agree only when no name occurs twice. The fixed
    // count below has to be changed along with the table.
    EXPECT_EQ(names.size(), CPreferences::GetKeyTable().size());
    EXPECT_EQ(CPreferences::GetKeyTable().size(), 139u);
}

TEST_F(PreferencesTest, InitialValuesBeforeTheFirstLoad)
{
    struct Initial { const char* name; CPreferenceKey::Value value; };
    // These are the values of a newly built object, which can differ from the defaults a load
    // gives. Curve Create Mode is not listed and so starts at 0, while loading an unusable value
    // for it gives 2.
    const Initial kNotZero[] = {
        {"Auto Add Palette", true}, {"Show Scrollbars", true}, {"Show Notification Windows", true},
        {"Pressure Input", true}, {"Synchronize Defaults", true}, {"WYSIWYG", true}, {"Upload Quality", 1},
        {"Internet Connection", 1}, {"WorkspaceToolBarVisibility", 1}, {"OleResolution", 96},
        {"View Resolution", 96}, {"FreezeDPI", 96}, {"GuidesColour", 255}, {"Undo Ordering Level", 1},
        {"Notification Window Delay", 10000}, {"FillPaneListViewBitmap", -1}, {"FillPaneListViewGradient", -1},
        {"FillPaneListViewPalette", -1}, {"FillPaneListViewDocument", -1}, {"GalleryPaneView", -1},
        {"MediaPaneView", -1}, {"OpacityPaneViewBitmap", -1}, {"OpacityPaneViewGradient", -1},
        {"OpacityPaneViewPalette", -1}, {"GraphicStyleCellSize", -1},
        {"GraphicStyleDefault", QStringLiteral("Presets - Default")}, {"CurveError", 100},
    };
    const CPreferences fresh;
    for (const CPreferenceKey& key : CPreferences::GetKeyTable()) {
        SCOPED_TRACE(key.name);
        // Everything else starts false, 0 or empty.
        CPreferenceKey::Value expected = std::visit([](auto v) -> CPreferenceKey::Value { return decltype(v){}; }, key.def);
        // The expected value begins as the zero value of the key's own type and is replaced when
        // the name is in the list.
        for (const Initial& initial : kNotZero) {
            if (qstrcmp(initial.name, key.name) == 0)
                expected = initial.value;
        }
        EXPECT_EQ(describe(valueOf(fresh, key)), describe(expected));
    }
    EXPECT_FALSE(fresh.GetSaveOnExit());
}

TEST_F(PreferencesTest, AFreshRegistryGivesEveryDefault)
{
    // The load has to succeed even though nothing is stored yet.
    ASSERT_TRUE(m_prefs.LoadDefaultConfiguration());
    for (const CPreferenceKey& key : CPreferences::GetKeyTable()) {
        SCOPED_TRACE(key.name);
        EXPECT_EQ(describe(valueOf(m_prefs, key)), describe(key.def));
    }
    EXPECT_EQ(m_prefs.GetPrintTileOverlapY(), 72000);
    QStringList written;
    // The result is not checked, since the section need not exist; only the empty list matters.
    User().GetValueNameList(kSection, written);
    EXPECT_TRUE(written.isEmpty()) << "a load writes nothing";
}

TEST_F(PreferencesTest, StoredValuesAreReadAndWrittenBackUnderTheirNames)
{
    {
        // The inner block ends the batch before the load below begins.
        OCRegistryBatch batch(&User());
        for (const CPreferenceKey& key : CPreferences::GetKeyTable())
            store(User(), kSection, nameOf(key), otherValue(key));
    }
    ASSERT_TRUE(m_prefs.LoadDefaultConfiguration());
    for (const CPreferenceKey& key : CPreferences::GetKeyTable()) {
        SCOPED_TRACE(key.name);
        // Each stored value differs from its default, so a key that is skipped or read under a
        // wrong name shows up here.
        EXPECT_EQ(describe(valueOf(m_prefs, key)), describe(otherValue(key)));
    }

    // Saving to a section of its own keeps the names stored above out of the list, which then
    // holds just what the save wrote.
    ASSERT_TRUE(m_prefs.SaveConfiguration(QStringLiteral("Copy")));
    QStringList names;
    ASSERT_TRUE(User().GetValueNameList(QStringLiteral("Copy"), names));
    QSet<QString> expectedNames;
    for (const CPreferenceKey& key : CPreferences::GetKeyTable()) {
        if (key.written)
            expectedNames.insert(nameOf(key));
    }
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()), expectedNames);

    CPreferences copy;
    ASSERT_TRUE(copy.LoadConfiguration(QStringLiteral("Copy")));
    for (const CPreferenceKey& key : CPreferences::GetKeyTable()) {
        // A key that is not written is missing from the copy, so its stored value cannot be
        // expected back.
        if (!key.written)
            continue;
        SCOPED_TRACE(key.name);
        EXPECT_EQ(describe(valueOf(copy, key)), describe(otherValue(key)));
    }
}

TEST_F(PreferencesTest, OutOfRangeValuesReadAsTheirDefault)
{
    struct Case { const char* name; const char* stored; int expected; };
    // A value outside the range gives the default and is not moved to the nearest limit: Theme 7
    // reads as 0, not 5. Text that is no number does the same, so "fast" gives 2 although 0 would
    // be valid. Blend Steps keeps -40, as negative values are allowed there.
    const Case kCases[] = {
        {"Theme", "7", 0}, {"Theme", "5", 5}, {"Theme", "-1", 0},
        {"WorkspaceToolBarVisibility", "-1", 1}, {"WorkspaceToolBarVisibility", "0", 0},
        {"WorkspaceToolBarVisibility", "3", 1}, {"IconSize", "3", 0}, {"IconSize", "2", 2},
        {"Curve Create Mode", "3", 2}, {"Curve Create Mode", "0", 0}, {"Curve Create Mode", "fast", 2},
        {"Blend Steps", "-40", -40}, {"CurveError", "0", 100}, {"CurveError", "250", 250},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.stored);
        ASSERT_TRUE(User().Set(kSection, c.name, c.stored));
        // A new object for each case, so that nothing loaded for the previous one can remain.
        CPreferences prefs;
        prefs.LoadDefaultConfiguration();
        EXPECT_EQ(describe(valueOf(prefs, keyNamed(c.name))), describe(c.expected));
    }
}

TEST_F(PreferencesTest, ValuesThatAreOnlyReadAreHonouredAndNeverWritten)
{
    const char* kReadOnly[] = {"Max FX Kernel", "Max FX Dimension", "SchoolMode", "CleanMode", "CurveError"};
    for (const char* name : kReadOnly)
        EXPECT_FALSE(keyNamed(name).written) << name;
    ASSERT_TRUE(User().Set(kSection, "Max FX Kernel", 123));
    ASSERT_TRUE(User().Set(kSection, "Max FX Dimension", 4096));
    ASSERT_TRUE(User().Set(kSection, "SchoolMode", true));
    ASSERT_TRUE(User().Set(kSection, "CleanMode", false));
    m_prefs.LoadDefaultConfiguration();
    EXPECT_EQ(m_prefs.GetMaxFXKernel(), 123);
    EXPECT_EQ(m_prefs.GetMaxFXDimension(), 4096);
    EXPECT_TRUE(m_prefs.GetSchoolMode());
    EXPECT_FALSE(m_prefs.GetCleanMode());

    // The user edits the file while the program runs; a save keeps the edit.
    ASSERT_TRUE(User().Set(kSection, "Max FX Kernel", 999));
    ASSERT_TRUE(User().Set(kSection, "CleanMode", true));
    // The object still holds 123 and false from the load. Had the save written these keys, the
    // checks below would find those instead of 999 and true.
    ASSERT_TRUE(m_prefs.SaveDefaultConfiguration());
    EXPECT_EQ(User().GetInt(kSection, "Max FX Kernel", 0), 999);
    EXPECT_TRUE(User().GetBool(kSection, "CleanMode", false));
}

TEST_F(PreferencesTest, TiledRenderingNeedsASecondProcessor)
{
    struct Case { int cpus; const char* stored; bool expected; };
    // A null text means that nothing is stored, and then the number of processors decides: 8 give
    // true, 1 gives false. A stored "1" cannot turn tiling on with one processor, but a stored "0"
    // turns it off with eight.
    const Case kCases[] = {{1, "1", false}, {1, nullptr, false}, {2, "1", true}, {8, nullptr, true}, {8, "0", false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.cpus);
        // Removes what the previous case stored; without this the null cases would read an old
        // value.
        User().DeleteKey(kSection);
        if (c.stored) {
            ASSERT_TRUE(User().Set(kSection, "Tiled Renderer", c.stored));
        }
        Kernel::OverrideNumberOfCPUs(c.cpus);
        CPreferences prefs;
        // Starts from the opposite of the expected result, so the check passes only if the load
        // really sets the value.
        prefs.SetTiledRenderer(!c.expected);
        prefs.LoadDefaultConfiguration();
        EXPECT_EQ(prefs.GetTiledRenderer(), c.expected);
    }
    // The override is global, so it is withdrawn with 0 before other tests run. The real count
    // must then be at least 1.
    Kernel::OverrideNumberOfCPUs(0);
    EXPECT_GE(Kernel::GetNumberOfCPUsWithAffinity(), 1);
}

TEST_F(PreferencesTest, PrintTileOverlapFillsBothOverlapsAndSavesTheFirst)
{
    ASSERT_TRUE(User().Set(kSection, "Print Tile Overlap", 36000));
    m_prefs.LoadDefaultConfiguration();
    // One stored number, here half an inch, sets both overlaps, and the save below writes one
    // number back under the same name.
    EXPECT_EQ(m_prefs.GetPrintTileOverlap(), 36000);
    EXPECT_EQ(m_prefs.GetPrintTileOverlapY(), 36000);
    ASSERT_TRUE(m_prefs.SaveConfiguration(QStringLiteral("Copy")));
    EXPECT_EQ(User().GetInt(QStringLiteral("Copy"), "Print Tile Overlap", 0), 36000);
}

TEST_F(PreferencesTest, EditAllLayersOnlyWhileAllLayersAreShown)
{
    struct Case { bool view; bool edit; bool expected; };
    for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false},
                          Case{false, false, false}}) {
        // Both settings are given anew in each case because the object is shared. The edit setting
        // has an effect only together with the view setting: view off and edit on gives false.
        m_prefs.SetViewAllLayers(c.view);
        m_prefs.SetEditAllLayers(c.edit);
        EXPECT_EQ(m_prefs.IsEditAllLayers(), c.expected) << c.view << c.edit;
    }
}

TEST_F(PreferencesTest, AutoExpandStyleMapsToItsFlag)
{
    struct Case { int index; int flag; };
    // The flags do not follow the order of the indexes. Index 1 gives no flag, and indexes outside
    // 0 to 3, such as 4 and -1, give 0 as well.
    const Case kCases[] = {{0, 0x100000}, {1, 0}, {2, 0x40000}, {3, 0x80000}, {4, 0}, {-1, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(CPreferences::GetAutoExpandStyle(c.index), c.flag);
        m_prefs.SetAutoExpandStyle(c.index);
        EXPECT_EQ(m_prefs.GetAutoExpandStyle(), c.flag);
    }
    // The last case left the index at -1, so the flag expected here can only come from the load.
    m_prefs.LoadDefaultConfiguration();
    EXPECT_EQ(m_prefs.GetAutoExpandStyle(), 0x40000) << "the default, 2";
}

TEST_F(PreferencesTest, NotifyingSettersSendOneChange)
{
    m_prefs.LoadDefaultConfiguration();   // Snapping off, Show Guides on
    // Builds a change with one member set and the others as they are by default. Whole changes are
    // compared, so a setter that fills in a second member fails its case.
    const auto change = [](auto slot, auto value) {
        CDisplayOptions expected;
        expected.*slot = value;
        return expected;
    };
    struct Case {
        const char* what;
        std::function<void(CPreferences&)> act;
        CDisplayOptions expected;
    };
    // The cases share one object and their order matters. The first two expect snapping to be
    // false because the third turns it on, and the guides colour expects true because Show Guides
    // is turned off only afterwards. Text frames and dynamic snapping guides report only a real
    // change, so no earlier case may already have set their values.
    const Case kCases[] = {
        {"snap setting carries the master switch", [](CPreferences& p) { p.SetSnapGrid(true); },
         change(&CDisplayOptions::snapping, false)},
        {"snap distance", [](CPreferences& p) { p.SetSnapDistance(2.5); }, change(&CDisplayOptions::snapping, false)},
        {"snapping itself", [](CPreferences& p) { p.SetSnapping(true); }, change(&CDisplayOptions::snapping, true)},
        {"guides colour carries Show Guides", [](CPreferences& p) { p.SetGuidesColour(0xFF00); },
         change(&CDisplayOptions::guides, true)},
        {"show guides", [](CPreferences& p) { p.SetShowGuides(false); }, change(&CDisplayOptions::guides, false)},
        {"page hints", [](CPreferences& p) { p.SetPageHints(false); }, change(&CDisplayOptions::pageHints, false)},
        {"grid", [](CPreferences& p) { p.SetGridEnabled(true); }, change(&CDisplayOptions::grid, true)},
        {"grid behind", [](CPreferences& p) { p.SetGridBehind(false); }, change(&CDisplayOptions::redraw, false)},
        {"rulers", [](CPreferences& p) { p.SetShowRulers(false); }, change(&CDisplayOptions::rulers, false)},
        {"scrollbars", [](CPreferences& p) { p.SetShowScrollbars(false); }, change(&CDisplayOptions::scrollbars, false)},
        {"undo level", [](CPreferences& p) { p.SetUndoOrderingLevel(20); }, change(&CDisplayOptions::undoLevel, 20)},
        {"text frames changed", [](CPreferences& p) { p.SetTextFrames(true); }, change(&CDisplayOptions::redraw, true)},
        {"dynamic snapping guides off", [](CPreferences& p) { p.SetDynamicSnappingGuides(false); },
         change(&CDisplayOptions::snappingGuides, false)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        m_changes.clear();
        c.act(m_prefs);
        // Stops here if the count is wrong, since the next line reads the first element.
        ASSERT_EQ(m_changes.size(), 1u);
        EXPECT_TRUE(m_changes[0] == c.expected);
    }

    m_changes.clear();
    m_prefs.SetDrawFilterEffects(false);
    ASSERT_EQ(m_changes.size(), 1u);
    // This setter fills in two members, redraw and rebuild, but sends them in a single change.
    CDisplayOptions both = change(&CDisplayOptions::redraw, false);
    both.rebuild = false;
    EXPECT_TRUE(m_changes[0] == both);
}

TEST_F(PreferencesTest, SomeSettersNotifyOnlyOnAChange)
{
    m_prefs.LoadDefaultConfiguration();
    m_changes.clear();
    // The first three setters get the value they already have and must stay silent. The next two
    // are silent for the fixed values given.
    m_prefs.SetTextFrames(m_prefs.GetTextFrames());
    m_prefs.SetDrawFilterEffects(m_prefs.GetDrawFilterEffects());
    m_prefs.SetDynamicSnappingGuides(m_prefs.GetDynamicSnappingGuides());
    m_prefs.SetLockRulers(true);
    m_prefs.SetViewAllLayers(false);
    EXPECT_TRUE(m_changes.empty());
    m_prefs.SetShowRulers(m_prefs.GetShowRulers());
    m_prefs.SetShowRulers(m_prefs.GetShowRulers());
    EXPECT_EQ(m_changes.size(), 2u) << "rulers are laid out again every time";
}

TEST_F(PreferencesTest, RemovingAClientRemovesEveryEntryOfIt)
{
    Client twice;
    Client other;
    // One client may be registered more than once, here under categories 0 and 2, and LoadSettings
    // calls it for each entry.
    m_prefs.AddSettingsClient(&twice, 0);
    m_prefs.AddSettingsClient(&other, 0);
    m_prefs.AddSettingsClient(&twice, 2);
    m_prefs.LoadSettings();
    EXPECT_EQ(twice.loads, 2) << "each entry loads";
    m_prefs.RemoveSettingsClient(&twice);
    m_prefs.LoadSettings();
    m_prefs.SaveSettings();
    EXPECT_EQ(twice.loads, 2);
    EXPECT_EQ(twice.saves, 0);
    // The client that stays is loaded by both LoadSettings calls and saved once, so removing the
    // first did not disturb its entry.
    EXPECT_EQ(other.loads, 2);
    EXPECT_EQ(other.saves, 1);
    // The clients are locals and end before m_prefs does, so they are taken out while their
    // pointers are still valid.
    m_prefs.RemoveSettingsClient(&other);
}

TEST_F(PreferencesTest, CategoriesDecideWhatLoadsAndSaves)
{
    // The switches for the categories are preferences too, so they are stored before LoadSettings
    // reads them. Here 4 follows Save Fills and 3 follows Save Colours.
    ASSERT_TRUE(User().Set(kSection, "Save Fills", false));
    ASSERT_TRUE(User().Set(kSection, "Save Colours", true));
    ASSERT_TRUE(User().Set(kSection, "Theme", 3));
    Client always, preferences, colours, fills;
    m_prefs.AddSettingsClient(&always, -1);
    m_prefs.AddSettingsClient(&preferences, 0);
    m_prefs.AddSettingsClient(&colours, 3);
    m_prefs.AddSettingsClient(&fills, 4);

    m_prefs.LoadSettings();
    EXPECT_EQ(m_prefs.GetTheme(), 3) << "the preferences are a client of their own";
    EXPECT_EQ(colours.loads, 0) << "colours are never loaded";
    // Fills are loaded although their switch is off: the switch holds back saving only, as the
    // zero count after SaveSettings shows.
    EXPECT_EQ(always.loads + preferences.loads + fills.loads, 3);
    EXPECT_FALSE(m_prefs.GetSaveCategory(4));
    EXPECT_TRUE(m_prefs.GetSaveCategory(3));
    EXPECT_TRUE(m_prefs.GetSaveCategory(-1));

    m_prefs.SaveSettings();
    EXPECT_EQ(always.saves, 1);
    EXPECT_EQ(preferences.saves, 1);
    EXPECT_EQ(colours.saves, 1);
    EXPECT_EQ(fills.saves, 0);
    EXPECT_EQ(User().GetInt(kSection, "Theme", -1), 3);
    // The fallback is the opposite of the expected value, so a missing entry would fail as well.
    // Save Page Size was not stored above; finding it true proves that the save wrote it.
    EXPECT_FALSE(User().GetBool(kSection, "Save Fills", true));
    EXPECT_TRUE(User().GetBool(kSection, "Save Page Size", false));

    for (Client* client : {&always, &preferences, &colours, &fills})
        m_prefs.RemoveSettingsClient(client);
}

TEST_F(PreferencesTest, SaveOnExitFollowsItsCategory)
{
    ASSERT_TRUE(User().Set(kSection, "Save On Exit", true));
    ASSERT_TRUE(User().Set(kSection, "Save Objects", false));
    m_prefs.LoadSettings();
    EXPECT_TRUE(m_prefs.GetSaveOnExit());
    // Both conditions must hold: Save On Exit itself and the switch of the category. Save Objects
    // is off, so category 2 says no, while -1 depends on Save On Exit alone.
    EXPECT_TRUE(m_prefs.IsSaveOnExitFor(-1));
    EXPECT_TRUE(m_prefs.IsSaveOnExitFor(0));
    EXPECT_FALSE(m_prefs.IsSaveOnExitFor(2));
    m_prefs.SetSaveOnExit(false);
    EXPECT_FALSE(m_prefs.IsSaveOnExitFor(-1));
    m_prefs.SaveSettings();
    // The main switch is written even when it is off; a fallback of true would reveal a missing
    // entry.
    EXPECT_FALSE(User().GetBool(kSection, "Save On Exit", true));
}

TEST_F(PreferencesTest, TextStyleKeysAreKeptByName)
{
    const auto para = Kernel::MakePtr<Lettrix::CParaAttsDelta>();
    const auto glyph = Kernel::MakePtr<Lettrix::CGlyphAttsDelta>();
    m_prefs.SetTextStyleKey(QStringLiteral("List Preset Bullet 1"), para, nullptr);
    // Setting the same name again replaces the entry, so the list of names at the end holds it
    // once. A null glyph delta is accepted, as in the call before.
    m_prefs.SetTextStyleKey(QStringLiteral("List Preset Bullet 1"), para, glyph);

    CPtr<Lettrix::CParaAttsDelta> paraOut;
    // Filled beforehand to show that a failed lookup leaves the output arguments as they were.
    CPtr<Lettrix::CGlyphAttsDelta> glyphOut = glyph;
    EXPECT_FALSE(m_prefs.GetTextStyleKey(QStringLiteral("List Preset Bullet 2"), paraOut, glyphOut));
    EXPECT_EQ(glyphOut, glyph) << "untouched";
    ASSERT_TRUE(m_prefs.GetTextStyleKey(QStringLiteral("List Preset Bullet 1"), paraOut, glyphOut));
    EXPECT_EQ(paraOut, para);
    EXPECT_EQ(glyphOut, glyph);
    EXPECT_EQ(m_prefs.GetAttributeNames(), QStringList{QStringLiteral("List Preset Bullet 1")});
}

TEST_F(PreferencesTest, TextStyleKeysOfTheInstallationAndTheUser)
{
    {
        // The installation's keys, as the program would have written them.
        OCRegistry install(m_install.path() + QStringLiteral("/install.ini"), false);
        CPreferences writer;
        writer.SetTextStyleKey(QStringLiteral("List Preset Numbered 1"), nullptr, nullptr);
        writer.SetTextStyleKey(QStringLiteral("List Preset Bullet 1"), nullptr, nullptr);
        // Writes only the map of text styles, into the file that the install folder set below will
        // provide.
        ASSERT_TRUE(writer.SaveRegKey(&install, QStringLiteral("Preferences\\Map")));
    }
    OCAppRegistry::Instance()->SetInstallFolder(m_install.path());
    // This name exists in the installation too. The loaded map combines both sources and lists it
    // once, with the names in sorted order.
    m_prefs.SetTextStyleKey(QStringLiteral("List Preset Bullet 1"), nullptr, nullptr);
    m_prefs.SetTextStyleKey(QStringLiteral("Mine"), nullptr, nullptr);
    ASSERT_TRUE(m_prefs.SaveDefaultConfiguration());

    CPreferences loaded;
    loaded.LoadDefaultConfiguration();
    EXPECT_EQ(loaded.GetAttributeNames(),
              (QStringList{"List Preset Bullet 1", "List Preset Numbered 1", "Mine"}));
    CPtr<Lettrix::CParaAttsDelta> para;
    CPtr<Lettrix::CGlyphAttsDelta> glyph;
    EXPECT_TRUE(loaded.GetTextStyleKey(QStringLiteral("Mine"), para, glyph));

    // A save replaces the stored map as a whole.
    loaded.RemoveAttribute(QStringLiteral("Mine"));
    // The map being saved includes what came from the installation, so List Preset Numbered 1 now
    // stands in the user's section too, while Mine is gone.
    ASSERT_TRUE(loaded.SaveDefaultConfiguration());
    QStringList names;
    ASSERT_TRUE(User().GetValueNameList(QStringLiteral("Preferences\\Map"), names));
    EXPECT_EQ(names, (QStringList{"List Preset Bullet 1", "List Preset Numbered 1"}));
}

TEST_F(PreferencesTest, TextStyleKeysKeepTheirDeltasThroughTheRegistry)
{
    auto para = Lettrix::CParaAttsDelta::Make();
    para->Add(Lettrix::ParaIntListLevel, 2);
    para->Add(Lettrix::ParaIntStartIndent, 36000);
    auto glyph = Lettrix::CGlyphAttsDelta::Make();
    // A flag, a text and a fraction, together with the whole numbers above, take each of these
    // value types through the registry.
    glyph->Add(Lettrix::GlyphBoolBold, true);
    glyph->Add(Lettrix::GlyphStringFace, QStringLiteral("Sans"));
    glyph->Add(Lettrix::GlyphFloatRelWidth, 0.9);
    m_prefs.SetTextStyleKey(QStringLiteral("List Preset Numbered 2"), para, glyph);
    ASSERT_TRUE(m_prefs.SaveDefaultConfiguration());

    CPreferences loaded;
    loaded.LoadDefaultConfiguration();
    CPtr<Lettrix::CParaAttsDelta> paraOut;
    CPtr<Lettrix::CGlyphAttsDelta> glyphOut;
    ASSERT_TRUE(loaded.GetTextStyleKey(QStringLiteral("List Preset Numbered 2"), paraOut, glyphOut));
    ASSERT_TRUE(paraOut && glyphOut);
    EXPECT_NE(paraOut, para) << "read back, not the same object";
    // Compares the contents, as loading builds new deltas and the pointers cannot match.
    EXPECT_TRUE(*paraOut == *para);
    EXPECT_TRUE(*glyphOut == *glyph);
    EXPECT_TRUE(glyphOut->Get(Lettrix::GlyphBoolBold, false));
}

TEST_F(PreferencesTest, MiscKeepsTheUpdateSettings)
{
    CMisc misc;
    EXPECT_EQ(misc.GetDefaultKey(), QStringLiteral("Misc"));
    misc.LoadDefaultConfiguration();
    EXPECT_TRUE(misc.GetAutoUpdateEnabled());
    EXPECT_EQ(misc.GetAutoUpdateInterval(), 7);
    misc.SetAutoUpdateInterval(14);
    ASSERT_TRUE(misc.SaveDefaultConfiguration());
    // Stored after the save, which would otherwise write the flag back as true. The interval of 14
    // comes from the save and the flag from this line, so the last load has to read both.
    ASSERT_TRUE(User().Set("Misc", "AutoUpdateEnabled", false));
    CMisc loaded;
    loaded.LoadDefaultConfiguration();
    EXPECT_FALSE(loaded.GetAutoUpdateEnabled());
    EXPECT_EQ(loaded.GetAutoUpdateInterval(), 14);
}
