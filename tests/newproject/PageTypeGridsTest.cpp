// The page-type choosers offscreen: which categories and headings show, thumbnails arriving on the interface
// thread with the preselected page type chosen, and a grid that goes while its worker reads.
#include "PageTypeFolderFixture.h"

#include "newproject/MivoPageTypeGrid.h"
#include "newproject/PageTypeCategoryGrid.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using OrvexUiGdi::CGridCategoryInfo;
using Category = PageTypeLoader::PageTypeCategory;

// Reads the top level only, which a null parent stands for, and skips items that are not headings.
// Titles come in grid order, so comparing the lists checks order too.
QStringList HeadingsOf(const OrvexUiGdi::CGridCategoryCtrl& grid)
{
    QStringList titles;
    for (int i = 0; i < grid.GetNumOfItems(nullptr); ++i)
        if (auto* category = dynamic_cast<CGridCategoryInfo*>(grid.GetAt(nullptr, i)))
            titles << category->GetTitle();
    return titles;
}

// Goes one level below the headings. A top-level item that is no heading gives null and ends the
// inner loop before its first pass.
QStringList CategoryCellsOf(const CPageTypeCategoryGrid& grid)
{
    QStringList names;
    for (int i = 0; i < grid.GetNumOfItems(nullptr); ++i) {
        auto* heading = dynamic_cast<CGridCategoryInfo*>(grid.GetAt(nullptr, i));
        for (int j = 0; heading && j < heading->GetCount(); ++j)
            names << static_cast<CPageTypeCategoryGrid::Cell*>(heading->GetAt(j))->GetText();
    }
    return names;
}

// Takes the page types by value and moves them in. Fields not set here keep their defaults.
Category MadeCategory(const QString& name, int documentType, bool layout, std::vector<PageTypeLoader::PageType> types)
{
    Category category;
    category.name = name;
    category.documentType = documentType;
    category.isLayoutType = layout;
    category.pageTypes = std::move(types);
    return category;
}

TEST(PageTypeCategoryGrid, ItsFlagsDecideWhichCategoriesBecomeCells)
{
    // plain and filled differ in the second flag, the one for content; a category holding only
    // filled counts as made only of content.
    const PageTypeLoader::PageType plain{false, false, {}, "P", "p.mivo"};
    const PageTypeLoader::PageType filled{false, true, {}, "F", "f.mivo"};
    // Each entry differs in what the flags look at: Cards is no layout type, Albums has only
    // content, Empty layout has no page types, and Odd has a kind outside 0 and 2.
    const std::vector<Category> categories = {
        MadeCategory("Tavelle", 0, true, {plain}), MadeCategory("Cards", 1, false, {plain}),
        MadeCategory("Albums", 2, true, {filled}), MadeCategory("Empty layout", 0, true, {}),
        MadeCategory("Odd", 7, true, {plain})};
    struct Case {
        const char* name;
        bool includeContent, layoutOnly, restricted;
        QStringList shown;
    };
    // Empty layout shows only under layoutOnly. Under the restriction its kind 0 would pass, yet
    // it stays out for want of page types. Albums goes in the last row because its one page type
    // has content.
    const Case cases[] = {
        {"everything with page types", true, false, false, {"Tavelle", "Cards", "Albums", "Odd"}},
        {"restricted to kinds 0 and 2", true, false, true, {"Tavelle", "Albums"}},
        {"layout types, empty or not", true, true, false, {"Tavelle", "Albums", "Empty layout", "Odd"}},
        {"no categories made only of content", false, false, false, {"Tavelle", "Cards", "Odd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPageTypeCategoryGrid grid;
        // The flags go in before Fill, which decides by them what becomes a cell.
        grid.includeContentCategories = c.includeContent;
        grid.layoutOnly = c.layoutOnly;
        grid.restrictedTypes = c.restricted;
        grid.Fill(categories);
        EXPECT_EQ(CategoryCellsOf(grid), c.shown);
    }
    CPageTypeCategoryGrid grid;
    grid.Fill(categories);
    // With the default flags, kind 2 finds Albums. Kind 5 belongs to no category, so the second
    // call returns false.
    EXPECT_TRUE(grid.SelectByDocumentType(2));
    EXPECT_EQ(grid.GetSelectedName(), QStringLiteral("Albums"));
    EXPECT_FALSE(grid.SelectByDocumentType(5));
    grid.restrictedTypes = true;
    // Fills the same grid again. Cards has kind 1 and is left out, and the count of 0 shows that
    // the cells and headings of the first filling are gone as well.
    grid.Fill({MadeCategory("Cards", 1, true, {plain})});
    EXPECT_EQ(grid.GetNumOfItems(nullptr), 0) << "a heading without cells goes";
}

// A sub-category's heading joins both names, as in "Cards - A", while a category holding page
// types itself shows its own name alone. C holds only a deeper category, so it gets no heading and
// its page type Hidden no cell.
TEST(MivoPageTypeGrid, HeadingsNameSubCategoriesAndTheFlagsLeaveOutPageTypes)
{
    pagetypes::Folder folder;
    ASSERT_TRUE(folder.ok);
    struct Case {
        const char* name;
        bool includeContent, restricted;
        QStringList headings;
    };
    // Album Page is the only page type in Albums and has content, so without content the whole
    // heading goes. The restriction drops Cards, of kind 1, and Custom, of kind 6.
    const Case cases[] = {
        {"all", true, false, {"Cards - A", "Cards - B", "Albums", "Custom"}},
        {"without content", false, false, {"Cards - A", "Cards - B", "Custom"}},
        {"restricted", true, true, {"Albums"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MivoPageTypeGrid grid;
        grid.includeContent = c.includeContent;
        grid.restrictedTypes = c.restricted;
        grid.ReloadFolder(folder.Path(), false);
        // Checked before the thumbnails are in: headings come from the XML and do not wait for the
        // templates.
        EXPECT_EQ(HeadingsOf(grid), c.headings);
        for (const MivoPageTypeGrid::Cell* cell : grid.GetPageTypeCells())
            EXPECT_NE(cell->GetText(), QStringLiteral("Hidden"));
        // Lets the reading finish before this case's grid goes; leaving in the middle of it has a
        // test of its own.
        pagetypes::WaitUntil([&] { return !grid.IsReadingThumbnails(); });
    }
}

// Follows the listener from the first thumbnail to the last call, noting whether a choice was
// already there before that last call. A match is chosen as soon as it can be, but the custom cell
// only once nothing else can match.
TEST(MivoPageTypeGrid, ThumbnailsFillCellsOnTheInterfaceThreadAndChooseThePreselectedPageType)
{
    pagetypes::Folder folder;
    ASSERT_TRUE(folder.ok);
    struct Case {
        const char* name;
        QString preselected;
        QString chosen;   // empty: nothing
        bool chosenBeforeDone;
    };
    // The preselected paths use backslashes while the XML has "Cards/tent.mivo", so the first row
    // also shows that the two spellings match.
    const Case cases[] = {
        {"its own page type as soon as its thumbnail is in", "Cards\\tent.mivo", "Tent Card", true},
        {"an unreadable template: the custom cell at the end", "Cards\\broken.mivo", "Custom Page", false},
        {"a page type not in the folder: the custom cell at the end", "Gone\\x.mivo", "Custom Page", false},
        {"nothing preselected: nothing chosen", QString(), QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MivoPageTypeGrid grid;
        // The name "x" belongs to no cell, so only the path can lead to the match.
        if (!c.preselected.isEmpty())
            grid.preselected = std::make_shared<const PageTypeLoader::PageType>(
                PageTypeLoader::PageType{false, false, {}, "x", c.preselected});
        bool done = false;
        QString chosenBeforeDone;
        int filled = 0;
        // Set before ReloadFolder so that no call is missed. The last call marks the end, and its
        // cell is not touched.
        grid.SetThumbnailListener([&](MivoPageTypeGrid::Cell* cell, bool last) {
            done = last;
            if (!last) {
                ++filled;
                // The model must be in the cell, and the placeholder gone, by the time the
                // listener hears of it.
                EXPECT_TRUE(cell->GetPageTypeData().docModel);
                EXPECT_FALSE(cell->IsPlaceholder());
            }
            // Stays empty unless a cell is chosen while thumbnails are still arriving.
            if (!last && grid.GetSelectedData())
                chosenBeforeDone = grid.GetSelectedData()->pageType->name;
        });
        grid.ReloadFolder(folder.Path(), false);
        pagetypes::WaitUntil([&] { return done; });
        // A5 Card, Tent Card and Album Page. Broken has no model to bring and Custom Page has no
        // template, so neither is reported as filled.
        EXPECT_EQ(filled, 3) << "the three readable templates";
        const PageTypeCellData* chosen = grid.GetSelectedData();
        EXPECT_EQ(chosen ? chosen->pageType->name : QString(), c.chosen);
        EXPECT_EQ(!chosenBeforeDone.isEmpty(), c.chosenBeforeDone);
        for (const MivoPageTypeGrid::Cell* cell : grid.GetPageTypeCells()) {
            const auto& data = cell->GetPageTypeData();
            if (data.pageType->name == QLatin1String("Broken"))
                EXPECT_TRUE(cell->IsPlaceholder() && !data.docModel);
            if (data.pageType->name == QLatin1String("Album Page"))
                EXPECT_EQ(data.docModel->GetDocumentType(), 2) << "the category's kind goes into the model";
        }
    }
}

// Destroys the grid straight after the reading starts. The destructor has to wait for the worker,
// and results already posted must not reach the listener afterwards.
TEST(MivoPageTypeGrid, AGridThatGoesWhileItsWorkerReadsWaitsForItAndGetsNoLateResults)
{
    pagetypes::Folder folder;
    ASSERT_TRUE(folder.ok);
    QString items;
    ASSERT_TRUE(QDir().mkpath(folder.dir.filePath("Many")));
    // Forty copies give the worker enough to read that it is likely still busy when the grid goes.
    for (int i = 0; i < 40; ++i) {
        const QString path = QStringLiteral("Many/p%1.mivo").arg(i);
        ASSERT_TRUE(QFile::copy(folder.dir.filePath("Cards/a5.mivo"), folder.dir.filePath(path)));
        // The first arg fills %1 and the second %2: for 3 the item is named P3 with the path
        // Many/p3.mivo.
        items += QStringLiteral("<_item name=\"P%1\" relativePath=\"%2\"/>").arg(i).arg(path);
    }
    ASSERT_TRUE(pagetypes::WriteText(folder.dir.filePath("b.xml"),
                                     QStringLiteral("<PageTypes><_item name=\"Many\"><PageTypes>%1</PageTypes></_item></PageTypes>").arg(items)));
    // Shared with the listener, which holds its own copy of the pointer, so the count can be read
    // after the grid is gone.
    auto calls = std::make_shared<int>(0);
    auto grid = std::make_unique<MivoPageTypeGrid>();
    grid->SetThumbnailListener([calls](MivoPageTypeGrid::Cell*, bool) { ++*calls; });
    grid->ReloadFolder(folder.Path(), false);
    grid.reset();
    // Calls made up to this point are allowed; the test only forbids more of them later.
    const int atClose = *calls;
    // Whatever the worker had posted went with the grid.
    QCoreApplication::processEvents();
    // A second pass picks up events that were posted during the first.
    QCoreApplication::processEvents();
    EXPECT_EQ(*calls, atClose);
}

} // namespace
