/*
 * Stores a document's font substitutions with the user's object defaults and checks that later
 * documents start with them. Data runs from a document's text root through SaveSettings, or
 * straight from a map through SaveDefaultFontMap, into one registry value, and back when a
 * document is built or reloads its text defaults. The registry and CPreferences are shared by the
 * whole process, so the fixture remembers the stored value and the save categories before each
 * test and writes them back afterwards.
 */
#include "document/DefaultFontMap.h"
#include "document/Preferences.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/fonts/Font.h"
#include "platform/fonts/FontMap.h"
#include "platform/textengine/Root.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The user's stored font map is put back as it was after each test.
class DefaultFontMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user's settings in the test's private home.
        OCAppRegistry* registry = OCAppRegistry::Instance();
        // The registry singleton outlives each test, so it is set up only when no user settings
        // exist yet.
        if (!registry->GetRegistry(OCAppRegistry::kUserSettings))
            registry->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                           QStringLiteral("DefaultFontMapTest"), QStringLiteral("Misc"));
        settings = registry->GetRegistry(OCAppRegistry::kUserSettings);
        ASSERT_NE(settings, nullptr);
        hadStored = settings->Get(kSection, kValue, stored);
        CPreferences* prefs = CPreferences::Instance();
        for (int category = 0; category < CPreferences::kSaveCategoryCount; ++category)
            categories[size_t(category)] = prefs->GetSaveCategory(category);
    }
    void TearDown() override
    {
        // With nothing stored before, an empty array goes in, which a new document reads as an
        // empty font map.
        settings->Set(kSection, kValue, hadStored ? stored : QByteArray());
        CPreferences* prefs = CPreferences::Instance();
        for (int category = 0; category < CPreferences::kSaveCategoryCount; ++category)
            prefs->SetSaveCategory(category, categories[size_t(category)]);
    }
    static void SaveOnlyCategory(int chosen)
    {
        for (int category = 0; category < CPreferences::kSaveCategoryCount; ++category)
            CPreferences::Instance()->SetSaveCategory(category, category == chosen);
    }
    static OCMappedFonts& Substitution(OCFontMap& map)
    {
        // GetMap makes an entry when the font has none, which takes a new map from size 0 to 1.
        // Clearing first leaves exactly one replacement, and the returned reference points into
        // the map.
        OCMappedFonts& entry = map.GetMap(OCMakeLogFont(QStringLiteral("Old Brochure Face")));
        entry.Clear();
        entry.Add(OCMappedFont(OCMakeLogFont(QStringLiteral("DejaVu Serif"))));
        return entry;
    }

    const QString kSection = QStringLiteral("Object Defaults");
    const QString kValue = QStringLiteral("Font Map");
    OCRegistry* settings = nullptr;
    QByteArray stored;
    bool hadStored = false;
    std::array<bool, CPreferences::kSaveCategoryCount> categories {};
};

TEST_F(DefaultFontMapTest, SavingTheObjectDefaultsStoresTheFontMapThatNewProjectsThenStartWith)
{
    struct Case {
        const char* name;
        int category;
        bool stored;
    };
    const Case cases[] = {{"object defaults", 2, true}, {"page setup only", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the second case would find the map saved by the first and count 1 instead
        // of 0.
        settings->Set(kSection, kValue, QByteArray());
        SaveOnlyCategory(c.category);
        CVantilDoc doc;
        ASSERT_NE(doc.GetTextRoot()->GetFontMap(), nullptr);
        EXPECT_EQ(doc.GetTextRoot()->GetFontMap()->GetSize(), 0);
        Substitution(*doc.GetTextRoot()->GetFontMap());
        doc.SaveSettings(false);

        // Built after the save, since a document picks up the stored map while it is constructed.
        CVantilDoc next;
        const OCFontMap* map = next.GetTextRoot()->GetFontMap();
        ASSERT_NE(map, nullptr);
        ASSERT_EQ(map->GetSize(), c.stored ? 1 : 0);
        if (c.stored)
            EXPECT_EQ(map->GetAt(0).GetAt(0).GetFaceName(), QStringLiteral("DejaVu Serif"));
    }
}

TEST_F(DefaultFontMapTest, ReloadingTheTextDefaultsTakesTheStoredMapAndAnUnreadableOneGivesAnEmptyMap)
{
    OCFontMap map;
    Substitution(map);
    ASSERT_TRUE(SaveDefaultFontMap(map));
    CVantilDoc doc;
    // Taking the map away first shows that the reload makes one itself and does not depend on the
    // one from construction.
    doc.GetTextRoot()->SetFontMap(nullptr);
    doc.ReloadTextDefaults();
    ASSERT_NE(doc.GetTextRoot()->GetFontMap(), nullptr);
    EXPECT_EQ(doc.GetTextRoot()->GetFontMap()->GetSize(), 1);

    // The document's map holds one entry at this point, so size 0 shows that unreadable bytes
    // replace the old map instead of leaving it.
    settings->Set(kSection, kValue, QByteArray("not a font map"));
    doc.ReloadTextDefaults();
    ASSERT_NE(doc.GetTextRoot()->GetFontMap(), nullptr);
    EXPECT_EQ(doc.GetTextRoot()->GetFontMap()->GetSize(), 0);
}

} // namespace
