// The category tree of a list of assets, its look-ups and sorting, and layouts grouped by project kind.
#include "assets/AssetGuidTree.h"
#include "assets/AssetLayout.h"
#include "assets/AssetPackSort.h"

#include "support/QtPrinters.h"
#include "support/VerifyRecorder.h"
#include "TestAssetKinds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace assetguidtree_test {

// The tree as text: "name[keys](children)".
std::string Describe(const AssetGuidTree& node)
{
    std::string text = node.GetName().toStdString();
    // A node may have no data at all, so the pointer is tested before the key list, the second
    // half of the pair, is read.
    if (node.GetData() && !node.GetData()->second.isEmpty())
        text += "[" + node.GetData()->second.join(QLatin1Char(',')).toStdString() + "]";
    if (node.GetChildCount() == 0)
        return text;
    text += "(";
    // A blank follows each child but the last, which is recognised by comparing it with back().
    // The root has no name, so a whole tree starts directly with its keys or its bracket.
    for (const std::unique_ptr<AssetGuidTree>& child : node.GetChildren())
        text += Describe(*child) + (child == node.GetChildren().back() ? "" : " ");
    return text + ")";
}

// The owned vector keeps the assets alive while list holds the plain pointers passed to the
// functions under test. Growing owned moves the unique_ptrs, not the assets, so those pointers
// stay valid. A null can be put into list alone.
struct AssetList {
    std::vector<std::unique_ptr<CAsset>> owned;
    std::vector<CAsset*> list;

    void Add(const char* key, const char* path)
    {
        owned.push_back(std::make_unique<CTestAssetA>(QString::fromUtf8(key)));
        owned.back()->SetCategoryPath(QString::fromUtf8(path));
        list.push_back(owned.back().get());
    }
    CAssetLayout* AddLayout(const char* key, int kind, const char* path = "")
    {
        auto layout = std::make_unique<CAssetLayout>();
        layout->SetKey(QString::fromUtf8(key));
        layout->SetCategoryPath(QString::fromUtf8(path));
        layout->ResetDocModel();
        layout->SetProjectKind(kind);
        // Taken before the move below, which leaves layout empty.
        CAssetLayout* raw = layout.get();
        owned.push_back(std::move(layout));
        list.push_back(raw);
        return raw;
    }
};

TEST(AssetGuidTree, PathsBecomeNodesAndKeysAreFiledWherePathsEnd)
{
    struct Case {
        const char* name;
        std::function<void(AssetList&)> fill;
        const char* expected;
    };
    // Nodes appear in the order their names are first met, and keys in list order. A layout's own
    // path wins over its kind: P|3 has kind 2 like P|1 but goes under Covers, not Photobook.
    const Case kCases[] = {
        {"shared parents, keys in list order",
         [](AssetList& a) {
             a.Add("P|1", "Flowers\\Roses");
             a.Add("P|2", "Flowers\\Tulips");
             a.Add("P|3", "Flowers\\Roses");
         },
         "(Flowers(Roses[P|1,P|3] Tulips[P|2]))"},
        {"blanks trimmed, empty parts skipped",
         [](AssetList& a) {
             a.Add("P|1", " Flowers \\ Roses ");
             a.Add("P|2", "Flowers\\\\Roses\\");
         },
         "(Flowers(Roses[P|1,P|2]))"},
        {"names differ by case", [](AssetList& a) {
             a.Add("P|1", "flowers");
             a.Add("P|2", "Flowers");
         },
         "(flowers[P|1] Flowers[P|2])"},
        {"layouts without a path go under their kind", [](AssetList& a) {
             a.AddLayout("P|1", 2);
             a.AddLayout("P|2", 0);
             a.AddLayout("P|3", 2, "Covers");
         },
         "(Photobook[P|1] Scrap Pages[P|2] Covers[P|3])"},
        {"null entries skipped", [](AssetList& a) {
             a.list.push_back(nullptr);
             a.Add("P|1", "A");
         },
         "(A[P|1])"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        AssetList assets;
        c.fill(assets);
        AssetGuidTree tree;
        tree.AddChild(std::make_unique<AssetGuidTree>());   // a stale child the rebuild must drop
        BuildAssetGuidTree(tree, assets.list, false);
        EXPECT_EQ(Describe(tree), c.expected);
    }
}

TEST(AssetGuidTree, AFlatTreeFilesEverythingAtTheRootWhileAMissingPathIsReported)
{
    AssetList assets;
    assets.Add("P|1", "Flowers\\Roses");
    assets.Add("P|2", "");
    AssetGuidTree tree;
    {
        // Kept in its own block, so this recorder has ended before the second one starts counting.
        VerifyRecorder checks;
        // The flat form does not look at paths, so the empty one of P|2 is no failed check here.
        BuildAssetGuidTree(tree, assets.list, true);
        EXPECT_EQ(checks.Count(), 0);
    }
    EXPECT_EQ(Describe(tree), "[P|1,P|2]");
    VerifyRecorder checks;
    BuildAssetGuidTree(tree, assets.list, false);
    EXPECT_EQ(checks.Count(), 1);
    // The asset without a path is reported but not lost: it is filed at the root. P|1 has left the
    // root's keys, so the rebuild also replaced the keys of the flat tree.
    EXPECT_EQ(Describe(tree), "[P|2](Flowers(Roses[P|1]))");
}

TEST(AssetGuidTree, FindPathSortAndMove)
{
    AssetList assets;
    assets.Add("P|1", "Flowers\\Roses");
    assets.Add("P|2", "apple");
    assets.Add("P|3", "Zebra");
    AssetGuidTree tree;
    BuildAssetGuidTree(tree, assets.list, false);
    struct Case {
        const char* path;
        const char* found;   // nullptr: none
    };
    // An empty path finds the starting node itself, here the nameless root. Unlike building, the
    // search does not skip empty parts, so a separator at the start or end finds nothing, and case
    // has to match.
    const Case kCases[] = {{"Flowers\\Roses", "Roses"}, {"", ""}, {"\\Flowers", nullptr},
                           {"Flowers\\", nullptr},      {"flowers", nullptr}, {"Flowers\\Roses\\x", nullptr}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        const AssetGuidTree* node = tree.FindPath(QString::fromUtf8(c.path), QLatin1Char('\\'));
        ASSERT_EQ(node != nullptr, c.found != nullptr);
        if (node) {
            EXPECT_EQ(node->GetName(), QString::fromUtf8(c.found));
        }
    }
    tree.SortChildren();
    // Sorting goes by character code, so capitals come before small letters and Zebra stands ahead
    // of apple.
    EXPECT_EQ(Describe(tree), "(Flowers(Roses[P|1]) Zebra[P|3] apple[P|2])");

    AssetGuidTree other;
    tree.MoveChildrenTo(other);
    // The nodes are handed over, not copied: the source is left without children, while order and
    // keys arrive unchanged.
    EXPECT_EQ(tree.GetChildCount(), 0u);
    EXPECT_EQ(Describe(other), "(Flowers(Roses[P|1]) Zebra[P|3] apple[P|2])");
}

TEST(AssetGuidTree, LayoutsAreGroupedByProjectKind)
{
    AssetList assets;
    CAssetLayout* card = assets.AddLayout("P|1", 1);
    // An asset that is no layout must be passed over without ending up in any group.
    assets.Add("P|2", "not a layout");
    CAssetLayout* book = assets.AddLayout("P|3", 2);
    CAssetLayout* card2 = assets.AddLayout("P|4", 1);
    const auto groups = GroupLayoutsByProjectKind(assets.list);
    // There is a group for every one of the seven kinds, even an empty one, so at(0) below can be
    // asked without throwing.
    EXPECT_EQ(groups.size(), 7u);
    EXPECT_EQ(groups.at(1), (std::vector<CAssetLayout*>{card, card2}));
    EXPECT_EQ(groups.at(2), std::vector<CAssetLayout*>{book});
    EXPECT_TRUE(groups.at(0).empty());
}

} // namespace assetguidtree_test
