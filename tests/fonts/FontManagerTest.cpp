// Font collections: families sorted and found whatever their case, the installed ones as fontconfig lists them,
// the standard sizes, and named lists kept in the settings.
#include "PrivateFontConfig.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/fonts/FontManager.h"

#include <gtest/gtest.h>

namespace {

class FontManagerTest : public PrivateFontsTest {};

TEST_F(FontManagerTest, ACollectionKeepsOneSortedEntryPerFamilyFoundWhateverItsCase)
{
    OCFontCollection collection({QStringLiteral("Liberation Serif"), QStringLiteral("amiri"),
                                 QStringLiteral("DejaVu Sans"), QStringLiteral("dejavu sans"), QStringLiteral("  ")});
    EXPECT_EQ(collection.GetFamilies(),
              QStringList({QStringLiteral("amiri"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif")}));
    struct Case {
        const char* name;
        int at;
    };
    const Case kCases[] = {{"AMIRI", 0}, {"dejavu sans", 1}, {"Liberation Serif", 2}, {"Liberation", -1}, {"", -1}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(collection.Find(QString::fromLatin1(c.name)), c.at);
    }
    collection.Remove(QStringLiteral("DEJAVU SANS"));
    EXPECT_EQ(collection.GetCount(), 2);
    EXPECT_EQ(collection.Get(1), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(collection.Get(2), QString());
}

TEST_F(FontManagerTest, InstalledFamiliesFollowTheFontConfiguration)
{
    const OCInstalledFonts& installed = OCFontManager::instance().GetInstalled();
    EXPECT_TRUE(installed.Contains(QStringLiteral("DejaVu Sans")));
    EXPECT_TRUE(installed.Contains(QStringLiteral("Amiri")));
    // The private configuration names no other families.
    EXPECT_FALSE(installed.Contains(QStringLiteral("Noto Sans")));
    for (int i = 1; i < installed.GetCount(); ++i)
        EXPECT_LT(installed.Get(i - 1).compare(installed.Get(i), Qt::CaseInsensitive), 0);
}

TEST_F(FontManagerTest, StandardSizesRunFromEightToSeventyTwoPoints)
{
    ASSERT_EQ(OCFontManager::GetNumPtSizes(), 16);
    EXPECT_EQ(OCFontManager::GetPtSize(0), 80);
    EXPECT_EQ(OCFontManager::GetPtSize(5), 140);
    EXPECT_EQ(OCFontManager::GetPtSize(15), 720);
    EXPECT_EQ(OCFontManager::GetPtSize(16), 0);
    EXPECT_EQ(OCFontManager::GetPtSize(-1), 0);
}

TEST_F(FontManagerTest, NamedCollectionsAndRecentFamiliesAreKeptInTheSettings)
{
    // Fresh settings of this program's own, in the test's private home.
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Fonts"), QStringLiteral("FontManager"),
                                    QStringLiteral("1.0"), QStringLiteral("Misc"));
    ASSERT_NE(OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings), nullptr);
    OCFontManager& manager = OCFontManager::instance();
    const QString name = QStringLiteral("FavouriteFontList");
    manager.SetCollection(name, OCFontCollection({QStringLiteral("Amiri"), QStringLiteral("DejaVu Sans")}));
    manager.SetCollection(name, OCFontCollection({QStringLiteral("DejaVu Sans")}));
    manager.LoadPersistantCollections();
    ASSERT_NE(manager.GetCollection(name), nullptr);
    EXPECT_EQ(manager.GetCollection(name)->GetFamilies(), QStringList({QStringLiteral("DejaVu Sans")}));
    EXPECT_EQ(manager.GetCollection(QStringLiteral("No Such List")), nullptr);

    for (int i = 0; i < OCMRUFonts::kMaxCount + 2; ++i)
        OCMRUFonts::Add(QStringLiteral("Family %1").arg(i));
    OCMRUFonts::Add(QStringLiteral("Family 5"));
    const QStringList recent = OCMRUFonts::Get();
    ASSERT_EQ(recent.size(), OCMRUFonts::kMaxCount);
    EXPECT_EQ(recent.front(), QStringLiteral("Family 5"));
    EXPECT_EQ(recent.at(1), QStringLiteral("Family 11"));
    EXPECT_FALSE(recent.contains(QStringLiteral("Family 1")));
}

} // namespace
