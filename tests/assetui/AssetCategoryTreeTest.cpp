// The category tree of the installed layouts, and the accordion's Categories pane showing it.
#include "AssetGridPacks.h"

#include "assets/AssetGuidTree.h"
#include "assetui/AssetCategoryTreeCtrl.h"
#include "assetui/AssetPackSearchAccordion.h"
#include "assets/OnlineCatalogue.h"

#include "assets/OnlineContentAccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QListWidget>

#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

constexpr int kTreeLayoutType = 6;

// One layout filed under each path; the pack's first layout is one of them.
void AddFiledLayouts(AssetPack& pack, const QStringList& paths)
{
    pack.SetExcludeFirstLayout(false);
    for (const QString& path : paths) {
        CPtr<CAsset> layout = CreateAsset(AssetType::Layout);
        layout->SetCategoryPath(path);
        pack.AddAsset(AssetType::Layout, layout);
    }
}

std::unique_ptr<AssetPack> CategoryPack(const QString& name, const QStringList& paths)
{
    auto pack = std::make_unique<AssetPack>();
    pack->SetName(name);
    AddFiledLayouts(*pack, paths);
    return pack;
}

// The tree as indented lines, "+" marking an expanded item.
QStringList TreeLines(const CTreeCtrl& tree, HTREEITEM parent = TVI_ROOT, const QString& indent = QString())
{
    QStringList lines;
    for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item)) {
        const bool hasChildren = tree.GetChildItem(item) != nullptr;
        lines << indent + tree.GetItemText(item) + (hasChildren && tree.IsExpanded(item) ? "+" : "");
        lines += TreeLines(tree, item, indent + "  ");
    }
    return lines;
}

QStringList KeysAt(AssetGuidTree& tree, const QString& path)
{
    AssetGuidTree* node = tree.FindPath(path, QLatin1Char('\\'));
    return node && node->GetData() ? node->GetData()->second : QStringList{"<missing>"};
}

} // namespace

TEST(AssetCategoryTree, MergesThePacksPathsIntoOneSortedTree)
{
    struct Case {
        const char* name;
        QStringList first;
        QStringList second;
        QStringList lines;
    };
    const Case cases[] = {
        {"two packs under one parent", {"Seasons\\Winter"}, {"Seasons\\Summer"}, {"Seasons+", "  Summer", "  Winter"}},
        {"names differing in case stay apart", {"Seasons\\Winter"}, {"seasons\\winter"},
         {"Seasons+", "  Winter", "seasons+", "  winter"}},
        {"blanks and empty parts dropped", {" Seasons \\\\Snow"}, {"Seasons\\Snow\\Deep"},
         {"Seasons+", "  Snow+", "    Deep"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InstalledGridPacks installed;
        AssetPack* a = installed.Add(QStringLiteral("TreeA"), AssetType::Layout, {});
        AssetPack* b = installed.Add(QStringLiteral("TreeB"), AssetType::Layout, {});
        AddFiledLayouts(*a, c.first);
        AddFiledLayouts(*b, c.second);
        QTreeWidget widget;
        CAssetCategoryTreeCtrl tree;
        tree.Attach(&widget);
        // Only these packs' layouts: the filter keeps the tree free of anything else installed.
        tree.Fill(kTreeLayoutType, [a, b](AssetPack& pack, CAsset&) { return &pack == a || &pack == b; });
        EXPECT_EQ(TreeLines(tree), c.lines);
    }
}

TEST(AssetCategoryTree, KeysMergeSortedAndTheFilterAndFirstLayoutRuleHold)
{
    auto roses = CategoryPack(QStringLiteral("Roses"), {"Garden\\Flowers", "Garden\\Flowers", "Garden"});
    // A pack whose first layout only shows what it holds: that one is not filed.
    auto bulbs = CategoryPack(QStringLiteral("Bulbs"), {"Garden\\Flowers", "Kitchen"});
    bulbs->SetExcludeFirstLayout(true);

    const std::unique_ptr<AssetGuidTree> all =
        CAssetCategoryTreeCtrl::BuildMergedTree({roses.get(), bulbs.get()}, kTreeLayoutType, {});
    EXPECT_EQ(KeysAt(*all, "Garden\\Flowers"), (QStringList{"Roses|0", "Roses|1"}));
    EXPECT_EQ(KeysAt(*all, "Garden"), (QStringList{"Roses|2"}));
    EXPECT_EQ(KeysAt(*all, "Kitchen"), (QStringList{"Bulbs|1"}));

    // The filter decides per asset; a pack with nothing left adds no node.
    const std::unique_ptr<AssetGuidTree> filtered = CAssetCategoryTreeCtrl::BuildMergedTree(
        {roses.get(), bulbs.get()}, kTreeLayoutType,
        [](AssetPack& pack, CAsset& asset) { return pack.GetName() == "Bulbs" && !asset.GetKey().isEmpty(); });
    EXPECT_EQ(filtered->FindPath("Garden", QLatin1Char('\\')), nullptr);
    EXPECT_EQ(KeysAt(*filtered, "Kitchen"), (QStringList{"Bulbs|1"}));

    // Only layouts are filed by category.
    auto scraps = std::make_unique<AssetPack>();
    scraps->AddAsset(AssetType::Scrap, CreateAsset(AssetType::Scrap));
    EXPECT_TRUE(CAssetCategoryTreeCtrl::BuildMergedTree({scraps.get()}, 1, {})->GetChildren().empty());
}

TEST(AssetCategoryTree, SelectedPathAndTheAccordionsCategoriesPane)
{
    CAssetPackSearchAccordion accordion;
    EXPECT_FALSE(accordion.IsCategoryTreeShown());
    auto pack = CategoryPack(QStringLiteral("Snowy"), {"Seasons\\Winter\\Snow", "Seasons\\Summer"});
    accordion.GetCategoryTree().InsertTree(
        *CAssetCategoryTreeCtrl::BuildMergedTree({pack.get()}, kTreeLayoutType, {}));
    accordion.ShowCategoryTree(true);
    EXPECT_TRUE(accordion.IsCategoryTreeShown());

    QList<QStringList> heard;
    accordion.onCategoriesChanged = [&heard](const QStringList& words) { heard << words; };
    CAssetCategoryTreeCtrl& tree = accordion.GetCategoryTree();
    EXPECT_EQ(tree.GetSelectedPath(), QString());
    HTREEITEM seasons = tree.GetChildItem(TVI_ROOT);
    HTREEITEM winter = tree.GetNextSiblingItem(tree.GetChildItem(seasons));
    ASSERT_TRUE(tree.SelectItem(tree.GetChildItem(winter)));
    EXPECT_EQ(tree.GetSelectedPath(), QStringLiteral("Seasons\\Winter\\Snow"));
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard[0], QStringList{"Seasons\\Winter\\Snow"});
    EXPECT_EQ(accordion.GetSearchTerms(), QStringLiteral("Seasons\\Winter\\Snow"));
    EXPECT_EQ(accordion.GetHeader(0)->GetFilterText(), QStringLiteral("Seasons\\Winter\\Snow"));

    // Reset drops the tree's choice without a word to the owner.
    accordion.Reset();
    EXPECT_EQ(heard.size(), 1);
    EXPECT_EQ(tree.GetSelectedPath(), QString());
    EXPECT_TRUE(accordion.GetSearchTerms().isEmpty());

    // The header's remove button empties the choice and tells the owner once.
    ASSERT_TRUE(tree.SelectItem(seasons));
    accordion.ClearPane(0);
    ASSERT_EQ(heard.size(), 3);
    EXPECT_TRUE(heard[2].isEmpty());
    EXPECT_TRUE(accordion.GetHeader(0)->GetFilterText().isEmpty());
    accordion.ShowCategoryTree(false);
    EXPECT_FALSE(accordion.IsCategoryTreeShown());
}

namespace {

// The catalogue installed with the program, and no web.
class InstalledCatalogueAccess : public OnlineContentAccess {
public:
    bool IsAllowed() const override { return false; }
    QString GetInstallFolder() const override { return folder.path(); }
    QTemporaryDir folder;
};

constexpr char kSmallCatalogue[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<_>
<Packs><Categories><_item _value="Birthday"/></Categories><Colours><_item _value="Red"/></Colours>
<Styles><_item _value="Modern"/></Styles></Packs>
<Assets><Categories><_item _value="Frames"/><_item _value="Layouts"/></Categories>
<Colours><_item _value="Blue"/></Colours><Styles><_item _value="Vintage"/></Styles></Assets>
<Occassions><_item _value="Easter"/></Occassions>
</_>
)";

QStringList ListWords(const CAssetPackSearchAccordion& accordion, CAssetPackSearchAccordion::Pane pane)
{
    QStringList words;
    for (int row = 0; row < accordion.GetList(pane)->count(); ++row)
        words << accordion.GetList(pane)->item(row)->text();
    return words;
}

} // namespace

// Before the program's catalogue has come, the accordion fetches the one installed with the program and fills
// its word lists once it is read.
TEST(AssetPackSearchAccordionWords, FillFromTheInstalledCatalogueWhenTheProgramsHasNotCome)
{
    ASSERT_FALSE(OnlineCatalogue::GetInstance().AreCategoriesReady());
    InstalledCatalogueAccess access;
    ASSERT_TRUE(QDir(access.folder.path()).mkpath("Program"));
    QFile file(access.folder.filePath("Program/AssetCategories.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kSmallCatalogue);
    file.close();

    CAssetPackSearchAccordion accordion;
    accordion.SetCatalogueAccess(access);
    accordion.FillFilterLists(false);
    EXPECT_TRUE(ListWords(accordion, CAssetPackSearchAccordion::kCategories).isEmpty());
    // The installed catalogue is read from a posted call.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ListWords(accordion, CAssetPackSearchAccordion::kCategories), (QStringList{"Frames", "Layouts"}));
    EXPECT_EQ(ListWords(accordion, CAssetPackSearchAccordion::kColours), QStringList{"Blue"});
    EXPECT_EQ(ListWords(accordion, CAssetPackSearchAccordion::kStyles), QStringList{"Vintage"});

    // Switching to packs uses what was read, without asking again.
    accordion.FillFilterLists(true);
    EXPECT_EQ(ListWords(accordion, CAssetPackSearchAccordion::kCategories), QStringList{"Birthday"});
}
