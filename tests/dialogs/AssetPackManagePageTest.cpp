// The "Manage Bravanes" page of the Options dialog: the user's packs listed before the installation's, Delete
// offered for the user's own only, a pack an open project uses kept, and a pack that leaves the manager only once
// its file went to the trash.
#include "OptionsDialogRun.h"

#include "assets/Asset.h"
#include "assets/AssetLookup.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/DocumentAssetPack.h"
#include "dialogs/AssetPackManageOptionsPage.h"
#include "document/VantilDoc.h"
#include "platform/common/OCScriptedResponder.h"
#include "support/ProjectViewFixture.h"

#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// The fixture puts two packs into the shared AssetPackManager, one flagged as the user's and one
// as the installation's, and the tests work the page inside RunOptions. Hooks replace the trash
// and the list of open projects, so no file is moved and the fixture's own project is the one that
// counts as open. Both hooks capture the fixture, so TearDown has to reset them, and it takes the
// packs out of the manager again. The trash hook records the paths it gets and answers with
// trashWorks, which lets a test stage a refusal.
class ManagePacksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        own = Install(QStringLiteral("MyFlowers"), true);
        shipped = Install(QStringLiteral("Shipped"), false);
        CAssetPackManageOptionsPage::SetTrash([this](const QString& path) {
            trashed.push_back(path);
            return trashWorks;
        });
        CAssetPackManageOptionsPage::SetOpenProjects([this] { return std::vector<CVantilDoc*>{&project.doc}; });
    }
    void TearDown() override
    {
        for (AssetPack* pack : {own, shipped})
            AssetPackManager::GetInstance().RemovePack(pack);
        CAssetPackManageOptionsPage::SetTrash({});
        CAssetPackManageOptionsPage::SetOpenProjects({});
    }
    static AssetPack* Install(const QString& name, bool userFolder)
    {
        auto pack = std::make_unique<AssetPack>();
        pack->SetName(name);
        pack->SetPath(QStringLiteral("/packs/%1.pack").arg(name));
        pack->SetUserFolderFlag(userFolder ? 1 : 0);
        pack->AddAsset(AssetType::Scrap, CreateAsset(AssetType::Scrap));
        // Taken before the move, because the unique_ptr is empty afterwards. The manager owns the
        // pack from then on, and this pointer is good only while the pack stays there.
        AssetPack* added = pack.get();
        AssetPackManager::GetInstance().AddPack(std::move(pack));
        return added;
    }
    static CAssetPackManageOptionsPage& Page(OptionsManager& options)
    {
        return *static_cast<CAssetPackManageOptionsPage*>(options.FindPage(OptionsManager::kManagePacksPage));
    }
    static QListWidget* List(OptionsManager& options)
    {
        return options_test::PageControl<QListWidget>(options, OptionsManager::kManagePacksPage,
                                                      CAssetPackManageOptionsPage::kListId);
    }
    // Selects the line of the pack.
    static void Choose(QListWidget& list, const AssetPack& pack)
    {
        const QList<QListWidgetItem*> found = list.findItems(CAssetPackManageOptionsPage::PackLine(pack), Qt::MatchExactly);
        // A failed ASSERT returns from this helper alone, so the calling callback still runs on to
        // its next step.
        ASSERT_EQ(found.size(), 1);
        list.setCurrentItem(found.front());
    }

    projectview_test::ProjectView project;
    AssetPack* own = nullptr;
    AssetPack* shipped = nullptr;
    std::vector<QString> trashed;
    bool trashWorks = true;
};

} // namespace

TEST(ManagePacksLine, ShortIdsTakeASecondTab)
{
    struct Case {
        const char* id;
        const char* line;
    };
    // The six characters of "Flower" get two tabs and the ten of "ABCDEFGHIJ" get one. The length
    // at which this switches lies between them and is not pinned down here.
    const Case cases[] = {{"Flower", "Flower\t\t/p/Flower.pack"}, {"ABCDEFGHIJ", "ABCDEFGHIJ\t/p/ABCDEFGHIJ.pack"}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.id);
        AssetPack pack;
        pack.SetName(QString::fromLatin1(each.id));
        pack.SetPath(QStringLiteral("/p/%1.pack").arg(QString::fromLatin1(each.id)));
        EXPECT_EQ(CAssetPackManageOptionsPage::PackLine(pack), QString::fromLatin1(each.line));
    }
}

TEST_F(ManagePacksTest, OnlyTheUsersOwnPacksCanBeDeleted)
{
    options_test::RunOptions(project, OptionsManager::kManagePacksPage, [&](OptionsManager& options) {
        CAssetPackManageOptionsPage& page = Page(options);
        QListWidget* list = List(options);
        ASSERT_TRUE(list);
        const int ownRow = list->row(list->findItems(CAssetPackManageOptionsPage::PackLine(*own), Qt::MatchExactly).value(0));
        const int shippedRow = list->row(list->findItems(CAssetPackManageOptionsPage::PackLine(*shipped), Qt::MatchExactly).value(0));
        EXPECT_LT(ownRow, shippedRow) << "the user's packs come first";
        Choose(*list, *shipped);
        EXPECT_FALSE(page.GetDlgItem(CAssetPackManageOptionsPage::kDeleteId)->isEnabled());
        // isHidden reads the note's own state, whereas isVisible would also depend on whether its
        // parents are on screen.
        EXPECT_FALSE(page.GetDlgItem(CAssetPackManageOptionsPage::kUninstallNoteId)->isHidden());
        Choose(*list, *own);
        EXPECT_TRUE(page.GetDlgItem(CAssetPackManageOptionsPage::kDeleteId)->isEnabled());
        EXPECT_TRUE(page.GetDlgItem(CAssetPackManageOptionsPage::kUninstallNoteId)->isHidden());
        options.OnCancel();
    });
}

TEST_F(ManagePacksTest, APackLeavesTheManagerOnlyOnceItsFileIsInTheTrash)
{
    // The answers are the replies to the message boxes in order. The flag gone applies to the list
    // line and the manager alike, and trashCalls counts the runs of the trash hook.
    struct Case {
        const char* name;
        bool inUse;
        bool trashWorks;
        std::vector<int> answers;
        bool gone;
        size_t trashCalls;
    };
    // A declined question never reaches the trash. A refusing trash is asked once, yet the pack
    // stays. A pack in use gives one message to acknowledge with IDOK and the trash is not asked.
    const Case cases[] = {
        {"deleted", false, true, {IDYES}, true, 1},
        {"declined", false, true, {IDNO}, false, 0},
        {"the trash refuses it", false, false, {IDYES}, false, 1},
        {"in use by an open project", true, true, {IDOK}, false, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The first case takes the pack out of the manager, so the second installs a new one. own
        // must follow, since the old pointer no longer names a listed pack.
        if (!AssetPackManager::GetInstance().FindPack(QStringLiteral("MyFlowers")))
            own = Install(QStringLiteral("MyFlowers"), true);
        DocumentAssetPack* projectPack = GetDocumentAssetPack(project.doc);
        ASSERT_TRUE(projectPack);
        // The project is shared by all cases, so a copy left in it would make the pack count as in
        // use in a later one.
        projectPack->ClearAllTables();
        if (each.inUse) {
            CPtr<CAsset> copy = CreateAsset(AssetType::Scrap);
            // This key ties the copy to its pack: the pack's name, a bar and 0. It is what makes
            // the project a user of "MyFlowers".
            copy->SetKey(QStringLiteral("MyFlowers|0"));
            projectPack->AddAsset(AssetType::Scrap, copy);
        }
        trashed.clear();
        trashWorks = each.trashWorks;
        // A new responder for each case, so that answers do not carry over to the next.
        OCScopedResponder answers;
        for (const int answer : each.answers)
            answers->AddAnswer(answer);
        options_test::RunOptions(project, OptionsManager::kManagePacksPage, [&](OptionsManager& options) {
            QListWidget* list = List(options);
            ASSERT_TRUE(list);
            Choose(*list, *own);
            Page(options).DeleteSelectedPack();
            // Searched by name because own may be gone by now and PackLine(*own) would read a
            // deleted pack. The tab ends the name, so a longer name with the same beginning does
            // not match.
            EXPECT_EQ(list->findItems(QStringLiteral("MyFlowers\t"), Qt::MatchStartsWith).isEmpty(), each.gone);
            // Cancelling does not bring the pack back: the deletion took effect at once, as the
            // check of the manager below confirms.
            options.OnCancel();
        });
        EXPECT_EQ(AssetPackManager::GetInstance().FindPack(QStringLiteral("MyFlowers")) == nullptr, each.gone);
        EXPECT_EQ(trashed.size(), each.trashCalls);
        EXPECT_EQ(answers->Unanswered(), 0);
    }
}
