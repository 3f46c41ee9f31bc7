// The "Bravane Locations" page of the Options dialog: the user's pack folder and the installation's folders are
// listed fixed, the user's own folders are added, edited and deleted, and the user's list is written back as
// sub-keys 1, 2, 3 ... only when it changed and Options is confirmed.
#include "OptionsDialogRun.h"

#include "assets/AssetPackManager.h"
#include "dialogs/AssetPackLocationOptionsPage.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "support/ProjectViewFixture.h"

#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The tests seed the settings with Put, run the Options dialog on its locations page through
// RunOptions, and work the page from the callback in place of a user. What the page shows is
// checked inside the callback, and what was stored is read from the registry after the dialog has
// ended. The callback closes the dialog with OnOK or OnCancel, which decides whether edits reach
// the settings. The user's list and the installation's list both sit under this key, in two
// different registries.
const QString kLocations = QString::fromLatin1(CAssetPackLocationOptionsPage::kLocationsKey);

// The two settings lists under test, emptied before and after.
class PackLocationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The test's private home holds the settings.
        if (!OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kSharedUserValues))
            OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                            QStringLiteral("0.1"), QStringLiteral("Misc"));
        own = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kSharedUserValues);
        // May be null or read-only, so it is not asserted here and Clear tests for both.
        installed = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kSharedInstallValues);
        ASSERT_TRUE(own);
        // Locations left over from an earlier run would show up as extra entries, so the list is
        // emptied before a test seeds it.
        Clear();
        for (const char* name : {"a", "b", "c", "shared"})
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(name)));
    }
    void TearDown() override
    {
        Clear();
        // The chooser is static and one test installs a lambda holding references to its locals,
        // so it must not stay set after the test.
        BrowseForLocation::SetChooser({});
    }
    void Clear()
    {
        own->DeleteKey(kLocations);
        if (installed && !installed->IsReadOnly())
            installed->DeleteKey(kLocations);
    }
    QString Folder(const char* name) const { return QDir(dir.path()).filePath(QString::fromLatin1(name)); }
    // Stores one location as the value "Location" in its own sub-key: sub-key "x" ends up as
    // kLocations\x. The page writes the same layout with numbers for names.
    static void Put(OCRegistry& registry, const QString& subKey, const QString& folder)
    {
        registry.Set(kLocations + QLatin1Char('\\') + subKey, QStringLiteral("Location"), folder);
    }
    // The cast is unchecked and the page is dereferenced at once, so kPackLocationsPage must name
    // a page of this class. The tests use the reference inside the RunOptions callback.
    static CAssetPackLocationOptionsPage& Page(OptionsManager& options)
    {
        return *static_cast<CAssetPackLocationOptionsPage*>(options.FindPage(OptionsManager::kPackLocationsPage));
    }

    QTemporaryDir dir;
    OCRegistry* own = nullptr;
    OCRegistry* installed = nullptr;
    projectview_test::ProjectView project;
};

} // namespace

TEST_F(PackLocationsTest, TheUsersPackFolderComesFirstFixedAndFoldersAreListedOnce)
{
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_TRUE(settings);
    QString previous;
    // Clear does not touch this setting, so its value is kept here and put back at the end of the
    // test.
    settings->LocalGet(QStringLiteral("Directories"), QStringLiteral("Assets"), previous);
    settings->Set(QStringLiteral("Directories"), QStringLiteral("Assets"), Folder("shared"));
    // The same folder as the fixed entry apart from the trailing slash, so it must not appear a
    // second time.
    Put(*own, QStringLiteral("x"), Folder("shared") + QLatin1Char('/'));
    Put(*own, QStringLiteral("y"), Folder("a"));
    Put(*own, QStringLiteral("w"), Folder("a"));
    // A relative path is left out of the list. Of the four stored locations only "a" adds a line:
    // "x" repeats the fixed folder, "y" and "w" are equal, and "z" is not absolute.
    Put(*own, QStringLiteral("z"), QStringLiteral("relative/folder"));
    options_test::RunOptions(project, OptionsManager::kPackLocationsPage, [&](OptionsManager& options) {
        CAssetPackLocationOptionsPage& page = Page(options);
        EXPECT_EQ(page.GetEntries(), (QStringList{Folder("shared"), Folder("a")}));
        // Runs parallel to GetEntries: index 0 is the fixed pack folder, index 1 the user's own
        // folder.
        EXPECT_EQ(page.GetEditable(), (std::vector<bool>{false, true}));
        auto* list = options_test::PageControl<QListWidget>(options, OptionsManager::kPackLocationsPage,
                                                            CAssetPackLocationOptionsPage::kListId);
        ASSERT_TRUE(list);
        list->setCurrentRow(0);
        EXPECT_FALSE(page.GetDlgItem(CAssetPackLocationOptionsPage::kDeleteId)->isEnabled());
        // Called directly, past the disabled button, so the page itself has to refuse to delete a
        // fixed entry.
        page.OnDelete();
        EXPECT_EQ(page.GetEntries().size(), 2);
        options.OnCancel();
    });
    settings->Set(QStringLiteral("Directories"), QStringLiteral("Assets"), previous);
}

TEST_F(PackLocationsTest, TheEditedListIsWrittenAsNumberedKeysOnlyWhenItChanged)
{
    // The name is not a number on purpose: had the page rewritten the list, this key would have
    // turned into "1".
    Put(*own, QStringLiteral("old-name"), Folder("a"));
    // Confirmed untouched: nothing is written.
    options_test::RunOptions(project, OptionsManager::kPackLocationsPage, [](OptionsManager& options) { options.OnOK(); });
    QStringList keys;
    ASSERT_TRUE(own->GetKeyList(kLocations, keys));
    EXPECT_EQ(keys, QStringList{QStringLiteral("old-name")});

    // Handed out one per OnAdd, then an empty string. The second has a trailing slash, which must
    // be gone when it is stored.
    QStringList answers = {Folder("b"), Folder("c") + QLatin1Char('/')};
    BrowseForLocation::SetChooser([&](const QString&) { return answers.isEmpty() ? QString() : answers.takeFirst(); });
    options_test::RunOptions(project, OptionsManager::kPackLocationsPage, [&](OptionsManager& options) {
        CAssetPackLocationOptionsPage& page = Page(options);
        page.OnAdd();
        page.OnAdd();
        EXPECT_TRUE(page.IsModified());
        options.OnOK();
    });
    keys.clear();
    ASSERT_TRUE(own->GetKeyList(kLocations, keys));
    // "old-name" is replaced, not kept beside the new keys: folder a becomes 1, b becomes 2 and c
    // becomes 3.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    QString third;
    own->Get(kLocations + QStringLiteral("\\3"), QStringLiteral("Location"), third);
    EXPECT_EQ(third, Folder("c"));
}

TEST_F(PackLocationsTest, DeletingTheLastEntryLeavesNoSelectionAndEditAndDeleteDisabled)
{
    Put(*own, QStringLiteral("1"), Folder("a"));
    Put(*own, QStringLiteral("2"), Folder("b"));
    options_test::RunOptions(project, OptionsManager::kPackLocationsPage, [&](OptionsManager& options) {
        CAssetPackLocationOptionsPage& page = Page(options);
        auto* list = options_test::PageControl<QListWidget>(options, OptionsManager::kPackLocationsPage,
                                                            CAssetPackLocationOptionsPage::kListId);
        ASSERT_TRUE(list);
        // The last row has no successor that could take over the selection once it is deleted.
        list->setCurrentRow(list->count() - 1);
        EXPECT_TRUE(page.GetDlgItem(CAssetPackLocationOptionsPage::kDeleteId)->isEnabled());
        page.OnDelete();
        EXPECT_FALSE(page.GetEntries().contains(Folder("b")));
        // With no current item, Edit and Delete have nothing to act on, so both must be disabled.
        EXPECT_EQ(list->currentItem(), nullptr);
        EXPECT_FALSE(page.GetDlgItem(CAssetPackLocationOptionsPage::kEditId)->isEnabled());
        EXPECT_FALSE(page.GetDlgItem(CAssetPackLocationOptionsPage::kDeleteId)->isEnabled());
        options.OnCancel();
    });
    QStringList keys;
    ASSERT_TRUE(own->GetKeyList(kLocations, keys));
    EXPECT_EQ(keys.size(), 2) << "Cancel drops the change";
}

TEST_F(PackLocationsTest, AddingAWholeDiskAsksFirst)
{
    BrowseForLocation::SetChooser([](const QString&) { return QStringLiteral("/"); });
    // IDNO declines the question, so the list and the modified flag must stay as they were.
    OCScopedResponder answers({IDNO});
    options_test::RunOptions(project, OptionsManager::kPackLocationsPage, [&](OptionsManager& options) {
        CAssetPackLocationOptionsPage& page = Page(options);
        const QStringList before = page.GetEntries();
        page.OnAdd();
        EXPECT_EQ(page.GetEntries(), before);
        EXPECT_FALSE(page.IsModified());
        options.OnCancel();
    });
    // Exactly one question, and its text names the chosen folder in quotes.
    ASSERT_EQ(answers->Asked().size(), 1u);
    EXPECT_TRUE(answers->Asked()[0].text.contains(QStringLiteral("'/'")));
}
