// Adding a page from the add-new-page choice: blank or laid out, one undo step either way, and a key that names
// no installed layout gives a blank page rather than a layout from nowhere.
#include "LayoutPackFixture.h"

#include "assets/ContentAssetTables.h"
#include "assets/RecentAssets.h"
#include "document/Layer.h"
#include "document/VantilCmdStack.h"
#include "newproject/AddNewPage.h"

#include <gtest/gtest.h>

namespace {

int ObjectCount(const CSpread& spread)
{
    int count = 0;
    for (const CPtr<CLayer>& layer : spread.GetLayers())
        count += layer->GetObjectCount();
    return count;
}

} // namespace

TEST(AddNewPage, EachChoiceAddsOnePageThatOneUndoTakesAway)
{
    layoutpack::InstalledPack pack(QStringLiteral("Summer"), {layoutpack::Layout(2), layoutpack::Layout(3)});
    struct Case {
        const char* name;
        QString key;
        bool blank;
        int objects;   // on the new page
        bool recent;   // the layout counts as used
    };
    const Case kCases[] = {
        {"a blank page", QStringLiteral("Summer|1"), true, 0, false},
        {"a layout", QStringLiteral("Summer|1"), false, 4, true},
        {"no layout chosen", QString(), false, 0, false},
        {"a layout of a pack that is gone", QStringLiteral("Winter|0"), false, 0, false},
        {"a position past the pack's layouts", QStringLiteral("Summer|7"), false, 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        RecentAssets::GetInstance() = RecentAssets();
        layoutpack::ModelView pv(2);
        // The second page is marked, to be found after the insertion.
        pv.doc.GetSpread(1)->GetLayer(0)->AddObject(layoutpack::Rect(CRect(0, 0, 1000, 1000)));
        pv.view->GoToSpread(0);

        ASSERT_TRUE(AddNewPageFromChoice(pv.doc, *pv.view, c.key, c.blank));
        ASSERT_EQ(pv.doc.GetSpreadCount(), 3);
        EXPECT_EQ(ObjectCount(*pv.doc.GetSpread(2)), 1) << "the page goes after the current one";
        EXPECT_EQ(pv.view->GetFirstPageIdOfCurrentSpread(), 1) << "and the view shows it";
        EXPECT_EQ(ObjectCount(*pv.doc.GetSpread(1)), c.objects);
        const CAsset* layout = pack.Get()->GetLayoutTable(false)->GetAt(1).get();
        EXPECT_EQ(RecentAssets::GetInstance().GetLastUsed(*layout) >= 0, c.recent);

        EXPECT_EQ(pv.doc.GetCmdStack()->UndoSize(), 1);
        ASSERT_TRUE(pv.doc.GetCmdStack()->Undo());
        EXPECT_EQ(pv.doc.GetSpreadCount(), 2);
    }
}

// Redo brings the view back to the page it puts back, wherever the person went meanwhile.
TEST(AddNewPage, RedoShowsTheNewPageAgain)
{
    layoutpack::InstalledPack pack(QStringLiteral("Summer"), {layoutpack::Layout(2)});
    layoutpack::ModelView pv(3);
    pv.view->GoToSpread(1);
    ASSERT_TRUE(AddNewPageFromChoice(pv.doc, *pv.view, QString(), true));
    ASSERT_EQ(pv.view->GetFirstPageIdOfCurrentSpread(), 2);

    ASSERT_TRUE(pv.doc.GetCmdStack()->Undo());
    pv.view->GoToSpread(0);
    ASSERT_TRUE(pv.doc.GetCmdStack()->Redo());
    ASSERT_EQ(pv.doc.GetSpreadCount(), 4);
    EXPECT_EQ(pv.view->GetFirstPageIdOfCurrentSpread(), 2);
}
