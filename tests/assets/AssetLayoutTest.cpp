// Layout assets: spreads built once on first use, counted spreads by index, and the photobook flag.
#include "assets/AssetLayout.h"
#include "document/Spread.h"

#include <gtest/gtest.h>

TEST(AssetLayout, SpreadsAreBuiltOnceOnFirstUse)
{
    int builds = 0;
    const CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>([&builds] {
        ++builds;
        return CAssetLayout::SpreadList{MakePtr<CSpread>(), MakePtr<CSpread>()};
    });
    EXPECT_EQ(builds, 0);
    EXPECT_EQ(layout->GetSpreadCount(), 2);
    const CPtr<CSpread> first = layout->GetSpread(0);
    EXPECT_TRUE(first);
    EXPECT_EQ(layout->GetSpread(0), first);
    EXPECT_EQ(layout->GetSpread(2), nullptr);
    EXPECT_EQ(layout->GetSpread(-1), nullptr);
    EXPECT_EQ(builds, 1);
}

TEST(AssetLayout, SpreadsGivenInMemoryAndThePhotobookKind)
{
    CAssetLayout empty;
    EXPECT_EQ(empty.GetSpreadCount(), 0);
    EXPECT_EQ(empty.GetSpread(0), nullptr);
    EXPECT_FALSE(empty.IsPhotobook());

    const CPtr<CAssetLayout> book = MakePtr<CAssetLayout>(CAssetLayout::Builder(), CAssetLayout::kProjectKindPhotobooks);
    EXPECT_TRUE(book->IsPhotobook());
    const CPtr<CSpread> spread = MakePtr<CSpread>();
    book->SetSpreads({spread});
    EXPECT_EQ(book->GetSpread(0), spread);
    book->SetProjectKind(1);
    EXPECT_FALSE(book->IsPhotobook());
}
