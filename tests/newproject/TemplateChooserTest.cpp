// Choosing a template: the layouts by category and by pack, the preview looks, and the dialog that hands the
// chosen layout over.
#include "assets/AssetLayout.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "document/PageTypeLoader.h"
#include "document/VnDocModel.h"
#include "newproject/AssetLayoutPageTypeGrid.h"
#include "newproject/LayoutCellRenderers.h"
#include "newproject/TemplateAccordion.h"
#include "newproject/TemplateDialog.h"
#include "newproject/TemplateGrid.h"
#include "newproject/ThemeGrid.h"
#include "newproject/PageTypeCategoryGrid.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/ui/SearchControl.h"
#include "platform/ui/WebBrowser2.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "PageTypeFolderFixture.h"

#include <gtest/gtest.h>

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryInfo;

namespace {

using pagetypes::WaitUntil;

// What a test has to say about a layout. The kind decides the group or category it is listed in,
// and the path, with a backslash between levels, its place in the tree.
struct LayoutSpec {
    const char* name;
    int kind;
    const char* path = "Any";
};

// Resets the document model before the kind is set, as the tests that build a layout by hand do.
// The returned pointer refers to the same layout through its base type.
CPtr<CAsset> MakeLayout(const LayoutSpec& spec)
{
    CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
    layout->ResetDocModel();
    layout->SetName(QString::fromUtf8(spec.name));
    layout->SetProjectKind(spec.kind);
    layout->SetCategoryPath(QString::fromUtf8(spec.path));
    return CPtr<CAsset>(layout.get());
}

// The installation folder for a test's life.
class InstallFolderFor {
public:
    // The folder is a program-wide setting, so the old one is noted before the new one is set.
    // Copying is off because a copy would put the old folder back a second time, possibly in the
    // middle of another test.
    explicit InstallFolderFor(const QString& folder) : m_before(OCAppRegistry::Instance()->GetInstallFolder())
    {
        OCAppRegistry::Instance()->SetInstallFolder(folder);
    }
    ~InstallFolderFor() { OCAppRegistry::Instance()->SetInstallFolder(m_before); }
    InstallFolderFor(const InstallFolderFor&) = delete;
    InstallFolderFor& operator=(const InstallFolderFor&) = delete;

private:
    QString m_before;
};

// Packs of layouts installed in the pack manager for a test's life.
class InstalledLayoutPacks {
public:
    // The pack manager owns the packs. This object keeps plain pointers to them, just to take them
    // out again when the test ends, so declare it before the dialogs and grids that show the
    // packs: they are then destroyed first.
    InstalledLayoutPacks() = default;
    ~InstalledLayoutPacks()
    {
        for (AssetPack* pack : m_packs)
            AssetPackManager::GetInstance().RemovePack(pack);
    }
    InstalledLayoutPacks(const InstalledLayoutPacks&) = delete;
    InstalledLayoutPacks& operator=(const InstalledLayoutPacks&) = delete;

    // With excludeFirst the first layout given is the one the pack does not show. The returned
    // pointer is good until this object is destroyed.
    AssetPack* Add(const QString& name, const std::vector<LayoutSpec>& layouts, bool excludeFirst = false)
    {
        auto pack = std::make_unique<AssetPack>();
        pack->SetName(name);
        pack->SetExcludeFirstLayout(excludeFirst);
        for (const LayoutSpec& spec : layouts)
            pack->AddAsset(AssetType::Layout, MakeLayout(spec));
        // Taken before the move, since the unique_ptr is null afterwards.
        AssetPack* added = pack.get();
        AssetPackManager::GetInstance().AddPack(std::move(pack));
        m_packs.push_back(added);
        return added;
    }

private:
    std::vector<AssetPack*> m_packs;
};

// A page-type folder of three layout categories, loaded into the program's page types for a test's life.
class LayoutCategories {
public:
    // Writes four categories and loads them in place of the program's own. Document types 1 to 3
    // are layout categories, while "Sheets" is marked isLayoutType 0 and serves as the one that
    // must hold no layout. A failure is left in ok, which a test checks first.
    LayoutCategories()
    {
        QFile file(m_dir.filePath(QStringLiteral("types.xml")));
        ok = file.open(QIODevice::WriteOnly) &&
             file.write("<PageTypes>"
                        "<_item name=\"Greeting Cards\" documentType=\"1\"><PageTypes>"
                        "<_item name=\"Card\" isCustom=\"1\"/></PageTypes></_item>"
                        "<_item name=\"Album Pages\" documentType=\"2\"><PageTypes>"
                        "<_item name=\"Page\" isCustom=\"1\"/></PageTypes></_item>"
                        "<_item name=\"Stationery\" documentType=\"3\"><PageTypes>"
                        "<_item name=\"Letter\" isCustom=\"1\"/></PageTypes></_item>"
                        "<_item name=\"Sheets\" documentType=\"0\" isLayoutType=\"0\"><PageTypes>"
                        "<_item name=\"Sheet\" isCustom=\"1\"/></PageTypes></_item>"
                        "</PageTypes>") > 0;
        // Closing puts the text on disk, which has to happen before LoadFolder reads the folder.
        file.close();
        // The program's page types come back at the end of the test.
        Loader() = PageTypeLoader();
        // Four counts "Sheets" too. A smaller number would mean that part of the XML was not
        // understood.
        ok = ok && PageTypeManager::GetInstance().LoadFolder(m_dir.path(), false) != 0 &&
             PageTypeManager::GetInstance().GetCategories().size() == 4;
    }
    ~LayoutCategories() { Loader() = m_saved; }

    bool ok = false;

private:
    static PageTypeLoader& Loader() { return PageTypeManager::GetInstance(); }

    QTemporaryDir m_dir;
    // Copied by its initialiser, before the constructor's body clears the loader. Saving it inside
    // the body after that assignment would keep an empty loader and lose the program's page types.
    PageTypeLoader m_saved{PageTypeManager::GetInstance()};
};

// Skips top-level rows that are not groups, so the titles are those of the groups, in screen
// order.
std::vector<QString> GroupTitles(const OrvexUiGdi::CGridCategoryCtrl& grid)
{
    std::vector<QString> titles;
    for (int i = 0; i < grid.GetRoot().GetCount(); ++i)
        if (const auto* group = dynamic_cast<const CGridCategoryInfo*>(grid.GetRoot().GetAt(i)))
            titles.push_back(group->GetTitle());
    return titles;
}

// Each group's cells as text: blank-page cells as "+", layouts by name.
std::vector<QStringList> GroupCells(const CThemeGrid& grid)
{
    std::vector<QStringList> groups;
    for (int i = 0; i < grid.GetRoot().GetCount(); ++i) {
        const auto* group = dynamic_cast<const CGridCategoryInfo*>(grid.GetRoot().GetAt(i));
        QStringList cells;
        for (int c = 0; group && c < group->GetCount(); ++c) {
            // The blank-page test comes first, so such a cell is "+" whatever else it holds. A
            // cell with neither mark nor layout, such as a pack's, is given by its own text.
            const auto* cell = dynamic_cast<const CThemeGrid::Cell*>(group->GetAt(c));
            cells << (cell->IsBlankPage ? QStringLiteral("+") : cell->layout ? cell->layout->GetName() : cell->GetText());
        }
        groups.push_back(cells);
    }
    return groups;
}

// Goes from the key of the cell back to the layout, so a key that leads nowhere appears as "?" in
// the comparison instead of being passed over.
QStringList LayoutNames(const CAssetLayoutPageTypeGrid& grid)
{
    QStringList names;
    for (const CAssetLayoutPageTypeGrid::Cell* cell : grid.GetCells()) {
        const AssetLookupResult found = LookupAssetByKey(cell->GetKey(), AssetType::Layout, true, true);
        names << (found ? found->GetName() : QStringLiteral("?"));
    }
    return names;
}

QImage Filled(int width, int height, QRgb colour, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(width, height, format);
    image.fill(colour);
    return image;
}

} // namespace

TEST(LayoutCellLooks, TrimmingKeepsTheLastOpaqueRowAndColumn)
{
    QImage framed = Filled(40, 30, qRgba(0, 0, 0, 0));
    // A QRect made of two points includes both: 34 - 5 + 1 = 30 columns and 25 - 4 + 1 = 22 rows.
    // Trimming that lost the last row or column would give 29 or 21. The painter is a temporary,
    // so it has finished before the image is used.
    QPainter(&framed).fillRect(QRect(QPoint(5, 4), QPoint(34, 25)), Qt::red);
    struct Case {
        const char* what;
        QImage picture;
        QSize expected;
    };
    // A picture with no opaque pixel has no border to find and keeps its full size, rather than
    // shrinking to nothing. One without an alpha channel is left whole too.
    const Case cases[] = {
        {"opaque", Filled(100, 50, qRgba(10, 20, 30, 255)), QSize(100, 50)},
        {"transparent margin", framed, QSize(30, 22)},
        {"all transparent", Filled(20, 20, qRgba(0, 0, 0, 0)), QSize(20, 20)},
        {"no alpha", Filled(10, 12, qRgb(1, 2, 3), QImage::Format_RGB32), QSize(10, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TrimTransparentBorder(c.picture).size(), c.expected);
    }
    // The size alone could be right with the wrong part cut away. A red first pixel shows that the
    // left and top margins went.
    EXPECT_EQ(TrimTransparentBorder(framed).pixel(0, 0), QColor(Qt::red).rgba());
}

TEST(LayoutCellLooks, CardsOpenOnTheirFoldAndNewerPagesLieOnSheets)
{
    struct Case {
        int kind;
        int modelType;
        unsigned schema;
        LayoutCellLook look;
    };
    // For kind 1 the model type picks the look: 260 opens as a normal card, 261 as a tent card,
    // and 1 stays plain. For kind 0 the schema decides, 1 giving the sheet and 0 the plain look.
    // Kind 2 stays plain even with type 260.
    const Case cases[] = {
        {1, 260, 1, LayoutCellLook::NormalCard}, {1, 261, 0, LayoutCellLook::TentCard},
        {1, 1, 1, LayoutCellLook::Plain},        {0, 1, 1, LayoutCellLook::TavellePage},
        {0, 1, 0, LayoutCellLook::Plain},        {2, 260, 1, LayoutCellLook::Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.modelType << " " << c.schema);
        CPtr<CAssetLayout> layout = MakePtr<CAssetLayout>();
        layout->ResetDocModel();
        layout->SetProjectKind(c.kind);
        layout->GetDocModel()->SetType(c.modelType);
        EXPECT_EQ(LayoutCellLookOf(*layout, c.schema), c.look);
    }

    // A white page in a 142-pixel cell: its picture rectangle is 80 pixels at (31, 31). Opened cards slant away
    // from the corner opposite their fold; the plain look fills it.
    const QImage page = Filled(100, 100, qRgba(255, 255, 255, 255));
    // Each look is drawn into a new, fully transparent cell, so the alpha of a pixel tells whether
    // the page covers that spot.
    const auto draw = [&page](LayoutCellLook look) {
        QImage cell = Filled(142, 142, qRgba(0, 0, 0, 0), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&cell);
        DrawLayoutCell(painter, page, QRect(0, 0, 142, 142), look);
        // Ends the painting before the image is returned, as a painter must not be active on an
        // image that is handed on.
        painter.end();
        return cell;
    };
    // The picture covers pixels 31 to 110 both ways, from (142 - 80) / 2 = 31. So (108, 33) lies
    // just inside its top right corner and (33, 108) just inside its bottom left. The plain look
    // covers the first, a normal card leaves it clear, and a tent card leaves the second clear
    // instead.
    EXPECT_EQ(qAlpha(draw(LayoutCellLook::Plain).pixel(108, 33)), 255);
    EXPECT_EQ(qAlpha(draw(LayoutCellLook::NormalCard).pixel(108, 33)), 0);
    EXPECT_EQ(qAlpha(draw(LayoutCellLook::NormalCard).pixel(33, 108)), 255);
    EXPECT_EQ(qAlpha(draw(LayoutCellLook::TentCard).pixel(33, 108)), 0);
    EXPECT_EQ(qAlpha(draw(LayoutCellLook::TentCard).pixel(108, 33)), 255);
}

TEST(ThemeGrid, OnlyPacksThatShowLayoutsGetACell)
{
    InstalledLayoutPacks packs;
    packs.Add(QStringLiteral("Theme Two"), {{"A", 0}, {"B", 1}});
    // Its single layout is the excluded first one, so nothing remains to show and the pack must
    // get no cell.
    packs.Add(QStringLiteral("Theme Excluded"), {{"Only", 0}}, true);
    packs.Add(QStringLiteral("Theme One"), {{"Only", 0}});
    CThemeGrid grid;
    grid.Reset();
    QStringList names;
    // Other packs may be installed in the manager, so the names are filtered by their prefix.
    // Sorting keeps the order of the cells out of this check.
    for (const CThemeGrid::Cell* cell : grid.GetCells())
        if (cell->pack && cell->pack->GetName().startsWith(QStringLiteral("Theme ")))
            names << cell->pack->GetName();
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Theme One"), QStringLiteral("Theme Two")}));
    EXPECT_EQ(grid.GetLocation(), CThemeGrid::Location::Packs);
}

TEST(ThemeGrid, APackShowsItsLayoutsByKind)
{
    InstalledLayoutPacks packs;
    // Kind 7 has no group of its own and lands under "Other". "Cover" and "cover" differ in case
    // alone, which makes them duplicates for the photobook group. The page of kind 0 is added
    // last, yet its group comes first.
    AssetPack* pack = packs.Add(QStringLiteral("Kinds"), {{"Card", 1},
                                                          {"Cover", 2},
                                                          {"cover", 2},
                                                          {"Odd", 7},
                                                          {"Page", 0}});
    struct Case {
        const char* what;
        bool collapse;
        bool blankCells;
        const char* words;
        std::vector<QString> titles;
        std::vector<QStringList> cells;
    };
    // Collapsing drops "cover" beside "Cover". Blank cells stand first in every group. When the
    // words match nothing, one group named after the pack remains: it holds the blank cell if
    // those are on, and is empty if not.
    const Case cases[] = {
        {"collapsed",
         true,
         false,
         "",
         {QStringLiteral("Tavelle"), QStringLiteral("Greeting Card"), QStringLiteral("Photobook"), QStringLiteral("Other")},
         {{QStringLiteral("Page")}, {QStringLiteral("Card")}, {QStringLiteral("Cover")}, {QStringLiteral("Odd")}}},
        {"every photobook page, blank cells",
         false,
         true,
         "",
         {QStringLiteral("Tavelle"), QStringLiteral("Greeting Card"), QStringLiteral("Photobook"), QStringLiteral("Other")},
         {{QStringLiteral("+"), QStringLiteral("Page")},
          {QStringLiteral("+"), QStringLiteral("Card")},
          {QStringLiteral("+"), QStringLiteral("Cover"), QStringLiteral("cover")},
          {QStringLiteral("+"), QStringLiteral("Odd")}}},
        {"nothing matches, blank cells", true, true, "zebra", {QStringLiteral("Kinds")}, {{QStringLiteral("+")}}},
        {"nothing matches", true, false, "zebra", {QStringLiteral("Kinds")}, {{}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CThemeGrid grid;
        // Both switches are set before OpenPack, so the listing is built with them from the start.
        grid.CollapsePhotobookDuplicates = c.collapse;
        grid.ShowBlankPageCell = {false, c.blankCells};
        grid.OpenPack(pack);
        // Empty words leave all the layouts in, so the first two cases show the pack unfiltered.
        grid.Search(QString::fromUtf8(c.words), 0);
        EXPECT_EQ(grid.GetLocation(), CThemeGrid::Location::Pack);
        EXPECT_EQ(GroupTitles(grid), c.titles);
        EXPECT_EQ(GroupCells(grid), c.cells);
    }
}

TEST(ThemeGrid, ClickingAPackOpensItOnceAndAnUnknownIdListsThePacks)
{
    InstalledLayoutPacks packs;
    AssetPack* pack = packs.Add(QStringLiteral("Clicked"), {{"Page", 0}});
    CThemeGrid grid;
    std::vector<CThemeGrid::Location::Value> moves;
    // Set before Reset, and the later check still finds a single move, so the first listing of
    // packs is not reported as one.
    grid.onLocationChanged = [&moves](CThemeGrid::Location::Value location) { moves.push_back(location); };
    grid.Reset();
    CThemeGrid::Cell* packCell = nullptr;
    // Searches for the cell by its pack, as the manager may hold others whose cells come first.
    for (CThemeGrid::Cell* cell : grid.GetCells())
        if (cell->pack == pack)
            packCell = cell;
    ASSERT_NE(packCell, nullptr);
    grid.SetCurSel(packCell, true, false, false);
    // A selected pack is no layout to choose.
    EXPECT_TRUE(grid.GetSelectedLayoutKey().isEmpty());
    // The pack opens from the event loop after the selection, not inside SetCurSel. That is why
    // the selected cell above is still a pack.
    WaitUntil([&grid] { return grid.GetLocation() == CThemeGrid::Location::Pack; });
    // Lets anything still queued run, so a second opening of the same pack would be counted in
    // moves.
    QCoreApplication::processEvents();
    EXPECT_EQ(moves, std::vector<CThemeGrid::Location::Value>{CThemeGrid::Location::Pack});
    EXPECT_EQ(grid.GetCurrentPack(), pack);
    ASSERT_EQ(grid.GetCells().size(), 1u);
    // After the move the cells are layouts, and the same call that opened a pack now chooses a
    // layout and gives its key.
    grid.SetCurSel(grid.GetCells().front(), true, false, false);
    EXPECT_EQ(grid.GetSelectedLayoutKey(), pack->GetAsset(AssetType::Layout, 0, true)->GetKey());

    // An id that no pack has leads back to the list and clears the current pack. That is reported
    // as the second move.
    grid.ShowPackById(QStringLiteral("No Such Pack"));
    EXPECT_EQ(grid.GetLocation(), CThemeGrid::Location::Packs);
    EXPECT_EQ(grid.GetCurrentPack(), nullptr);
    EXPECT_EQ(moves.size(), 2u);
}

TEST(LayoutsGrid, TheTreeShowsDeepestCategoriesFirstAndOnlyWhatTheFilterPasses)
{
    InstalledLayoutPacks packs;
    packs.Add(QStringLiteral("Tree One"), {{"Rose", 0, "Flowers\\Roses"}, {"Card", 1, "Birds"}, {"Daisy", 0, "Flowers"}});
    packs.Add(QStringLiteral("Tree Two"), {{"Tulip", 0, "Flowers"}, {"Robin", 0, "Birds"}});
    CAssetLayoutPageTypeGrid grid;
    // Passes kind 0 in the two packs of this test. "Card" under Birds is of kind 1 and must not
    // appear, even though its category does.
    grid.SetFilter([](AssetPack& pack, CAsset& asset) {
        const auto* layout = dynamic_cast<const CAssetLayout*>(&asset);
        return pack.GetName().startsWith(QStringLiteral("Tree ")) && layout && layout->GetProjectKind() == 0;
    });
    int trees = 0;
    std::vector<ProgressValue> progress;
    int cleared = 0;
    grid.onTreeLoaded = [&trees] { ++trees; };
    // A null value means that the progress display is taken away, so it is counted apart from the
    // steps.
    grid.onProgress = [&](const ProgressValue* value) {
        if (value)
            progress.push_back(*value);
        else
            ++cleared;
    };
    // The first listing is replaced before its tree can be shown.
    grid.Search(QStringLiteral("nothing"), 0);
    grid.LoadAll();
    // The tree arrives through the event loop. The second wait and the extra round of events then
    // leave time for an unwanted second tree to be counted.
    WaitUntil([&trees] { return trees > 0; });
    WaitUntil([&grid] { return !grid.IsBuildingTree(); });
    QCoreApplication::processEvents();
    // Two listings were started: the progress is cleared once for each, but the replaced one must
    // not report a tree.
    EXPECT_EQ(trees, 1);
    EXPECT_EQ(cleared, 2);
    ASSERT_FALSE(progress.empty());
    // The last step reported has to fill the bar. Positions are counted from 1, not from 0.
    EXPECT_EQ(progress.back().position, progress.back().maximum);
    EXPECT_EQ(progress.back().minimum, 1);
    // A subcategory comes before the layouts of its parent: Rose, in Flowers\Roses, precedes Daisy
    // and Tulip, which lie in Flowers itself. Both packs are merged, since Daisy and Tulip come
    // from different ones.
    EXPECT_EQ(LayoutNames(grid), (QStringList{QStringLiteral("Robin"), QStringLiteral("Rose"), QStringLiteral("Daisy"),
                                             QStringLiteral("Tulip")}));
    grid.ShowPath(QStringLiteral("Flowers\\Roses"));
    EXPECT_EQ(LayoutNames(grid), QStringList{QStringLiteral("Rose")});
    // A path that the tree does not have empties the grid instead of leaving the last listing in
    // it.
    grid.ShowPath(QStringLiteral("Fish"));
    EXPECT_TRUE(grid.GetCells().empty());
}

TEST(LayoutsGrid, NoPackGivesNoTree)
{
    CAssetLayoutPageTypeGrid grid;
    int trees = 0;
    grid.onTreeLoaded = [&trees] { ++trees; };
    grid.Search(QStringLiteral("words no pack has anywhere"), 0);
    // Waits for the end of the building, not for a tree, because the callback is expected to stay
    // silent and waiting for it would not end well.
    WaitUntil([&grid] { return !grid.IsBuildingTree(); });
    QCoreApplication::processEvents();
    EXPECT_EQ(trees, 0);
    EXPECT_TRUE(grid.GetCells().empty());
}

TEST(TemplateDialog, LayoutsBelongToTheCategoryOfTheirKind)
{
    LayoutCategories categories;
    ASSERT_TRUE(categories.ok);
    CPtr<CAssetLayout> cardLike = MakePtr<CAssetLayout>();
    cardLike->ResetDocModel();
    // The kind alone would make it stationery. The settings below give it the form of a card,
    // which must weigh more and bring it under the greeting cards.
    cardLike->SetProjectKind(3);
    CVnDocModel& model = *cardLike->GetDocModel();
    model.SetType(260);
    model.SetCanAddPages(false);
    model.SetPageCount(4);
    model.SetFacingPages(true);
    // Checks the preparation: without a layout that counts as card-like, the case below would test
    // nothing.
    ASSERT_TRUE(cardLike->IsCardLikeLayout());
    const CPtr<CAsset> album = MakeLayout({"Album", 2});
    const CPtr<CAsset> letter = MakeLayout({"Letter", 3});
    const CPtr<CAsset> sheet = MakeLayout({"Sheet", 0});
    struct Case {
        const char* category;
        int pane;
        CAsset* asset;
        bool in;
    };
    // The category has to be passed in lower case, so "Album Pages" matches nothing. The same name
    // in pane 1 does not match either. "sheets" refuses even a layout of its own document type 0,
    // as it is no layout category.
    const Case cases[] = {
        {"album pages", 0, album.get(), true},    {"Album Pages", 0, album.get(), false},
        {"album pages", 1, album.get(), false},   {"greeting cards", 0, album.get(), false},
        {"greeting cards", 0, cardLike.get(), true}, {"stationery", 0, letter.get(), true},
        {"greeting cards", 0, letter.get(), false}, {"sheets", 0, sheet.get(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.category << " " << c.asset->GetName().toStdString());
        EXPECT_EQ(CTemplateDialog::IsLayoutInCategory(c.pane, QString::fromUtf8(c.category), *c.asset), c.in);
    }
}

namespace {

// Works like RunMakeAndDo: play acts on the template dialog alone, and has to end it.
int RunTemplateDialog(CTemplateDialog& dialog, const std::function<void(CTemplateDialog&)>& play)
{
    const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& running) {
        if (auto* shown = dynamic_cast<CTemplateDialog*>(&running))
            play(*shown);
    });
    const int result = dialog.DoModal();
    CDialog::SetModalHook(old);
    return result;
}

// Call this first in a play. Until it returns, the cells may be incomplete and the dialog may
// still move to another category.
void WaitForLayouts(CTemplateDialog& dialog)
{
    CAssetLayoutPageTypeGrid& grid = *dialog.GetTemplateGrid()->GetLayoutsGrid();
    WaitUntil([&grid] { return !grid.IsBuildingTree(); });
    // The tree's message, and the next category's listing when the first was empty.
    QCoreApplication::processEvents();
    // When the first tree was empty, its message starts another listing, which the first wait
    // could not know about. If none was started, this wait ends at once.
    WaitUntil([&grid] { return !grid.IsBuildingTree(); });
    QCoreApplication::processEvents();
}

// A double click reaches a widget after an ordinary press and release, so those two are sent
// first. The cell is scrolled into view before its rectangle is read.
void DoubleClick(OrvexUiGdi::CGridCategoryCtrl& grid, const CGridCategoryCell* cell)
{
    grid.EnsureVisible(cell);
    const QPointF at = grid.GetRowRect(cell).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &release);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &twice);
}

} // namespace

TEST(TemplateDialog, ADoubleClickedLayoutOfThePreselectedCategoryIsHandedOver)
{
    LayoutCategories categories;
    ASSERT_TRUE(categories.ok);
    InstalledLayoutPacks packs;
    AssetPack* pack = packs.Add(QStringLiteral("Dialog Pack"), {{"Card", 1}, {"Album", 2}, {"Letter", 3}});
    // The installation's help folder holds the page shown beside a chosen design.
    QTemporaryDir install;
    ASSERT_TRUE(QDir(install.path()).mkpath(QStringLiteral("Help")));
    QFile intro(QDir(install.path()).filePath(QStringLiteral("Help/templates_intro.htm")));
    ASSERT_TRUE(intro.open(QIODevice::WriteOnly) && intro.write("<html><body>Press OK</body></html>") > 0);
    // Puts the page on disk before the dialog can load it.
    intro.close();
    // Declared after the temporary folder, so it is destroyed earlier: the old installation folder
    // is back before this one is deleted.
    const InstallFolderFor installed(install.path());
    CTemplateDialog dialog;
    // 2 is the document type of "Album Pages", so the dialog must open on that category and list
    // just the layout of kind 2.
    dialog.InitialDocumentType = 2;
    QString shownCategory;
    QStringList listed;
    // okBefore, enterClosed and introHiddenBefore start at the values that fail the test, in case
    // play ends before setting them.
    bool okBefore = true;
    bool enterClosed = true;
    bool introHiddenBefore = false;
    QString introShown;
    const int result = RunTemplateDialog(dialog, [&](CTemplateDialog& shown) {
        WaitForLayouts(shown);
        shownCategory = shown.GetAccordion()->GetSelectedText();
        CAssetLayoutPageTypeGrid& grid = *shown.GetTemplateGrid()->GetLayoutsGrid();
        listed = LayoutNames(grid);
        okBefore = shown.IsOKEnabled();
        auto* page = shown.GetDialogWindow()->findChild<CWebBrowser2*>();
        // Looked at before a design is chosen. The same page must be visible right after the
        // selection.
        introHiddenBefore = page && !page->isVisibleTo(shown.GetDialogWindow());
        // front() needs a cell. Leaving early still fails the test, since the names listed are
        // compared below.
        if (grid.GetCells().empty())
            return;
        grid.SetCurSel(grid.GetCells().front(), true, false, false);
        if (page && page->isVisibleTo(shown.GetDialogWindow()))
            introShown = page->toPlainText();
        // Return confirms nothing; OK and a double click do.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&grid, &enter);
        // A result of 0 means the window is still open after Return, so the double click has
        // something left to close.
        enterClosed = shown.GetDialogWindow()->result() != 0;
        DoubleClick(grid, grid.GetCells().front());
    });
    EXPECT_EQ(shownCategory, QStringLiteral("Album Pages"));
    EXPECT_EQ(listed, QStringList{QStringLiteral("Album")});
    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(introHiddenBefore);
    EXPECT_EQ(introShown, QStringLiteral("Press OK"));
    EXPECT_FALSE(enterClosed);
    ASSERT_EQ(result, IDOK);
    // Index 1 in the pack is "Album", the second of the three layouts added.
    EXPECT_EQ(dialog.GetTemplateKey(), pack->GetAsset(AssetType::Layout, 1, true)->GetKey());
    EXPECT_EQ(dialog.GetCategoryText(), QStringLiteral("Album Pages"));
    // Taking the model hands it to the caller, so a second call finds nothing and gives null.
    // Whoever calls this must keep the first result.
    std::unique_ptr<CVnDocModel> model = dialog.TakePageModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetDocumentType(), 2);
    EXPECT_EQ(dialog.TakePageModel(), nullptr);
    EXPECT_NE(dialog.TakePrintInfo(), nullptr);
    EXPECT_NE(dialog.TakeDrawingScale(), nullptr);
}

TEST(TemplateDialog, AnEmptyFirstCategoryIsPassedOverOnce)
{
    LayoutCategories categories;
    ASSERT_TRUE(categories.ok);
    struct Case {
        const char* what;
        std::vector<LayoutSpec> layouts;
        const char* selected;
    };
    // No category is preselected, and "Greeting Cards" is empty in both cases, so the dialog moves
    // on to "Album Pages". In the second case that is empty as well, yet the dialog stays there
    // although "Stationery" has a layout: it moves on once, not until it finds something.
    const Case cases[] = {
        {"second holds layouts", {{"Album", 2}}, "Album Pages"},
        {"second empty too", {{"Letter", 3}}, "Album Pages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew in each round, so the pack of the first case is gone before the second starts.
        InstalledLayoutPacks packs;
        packs.Add(QStringLiteral("Skip Pack"), c.layouts);
        CTemplateDialog dialog;
        QString selected;
        bool picked = false;
        RunTemplateDialog(dialog, [&](CTemplateDialog& shown) {
            WaitForLayouts(shown);
            selected = shown.GetAccordion()->GetSelectedText();
            // The flag is set although play picked nothing: the automatic move counts as the
            // choice, which fits with no further move taking place.
            picked = shown.IsUserPickedCategory();
            shown.OnCancel();
        });
        EXPECT_EQ(selected, QString::fromUtf8(c.selected));
        EXPECT_TRUE(picked);
    }
}

TEST(TemplateDialog, PacksOpenFromTheTreeAndBackListsThemAgain)
{
    LayoutCategories categories;
    ASSERT_TRUE(categories.ok);
    InstalledLayoutPacks packs;
    AssetPack* pack = packs.Add(QStringLiteral("Tree Pack"), {{"Album", 2}, {"Card", 1}});
    CTemplateDialog dialog;
    // Each flag starts opposite to what is expected of it, so a play that stops at an ASSERT fails
    // the test as well.
    bool backInCategories = true;
    bool backInPack = false;
    bool backAfter = true;
    CThemeGrid::Location::Value after = CThemeGrid::Location::Pack;
    bool leftSomething = true;
    RunTemplateDialog(dialog, [&](CTemplateDialog& shown) {
        WaitForLayouts(shown);
        auto* back = shown.GetDialogWindow()->findChild<QPushButton*>(QStringLiteral("back"));
        ASSERT_NE(back, nullptr);
        // Going back while categories are shown must do nothing that is visible: the button stays
        // hidden.
        shown.OnBack();
        backInCategories = !back->isHidden();
        // Pane 1 lists the packs. Its tree is read after the pane is open.
        shown.GetAccordion()->OpenPane(1);
        QTreeWidget* tree = shown.GetAccordion()->GetPaneBody(1)->GetTree();
        QTreeWidgetItem* item = nullptr;
        // Finds the pack by its label, since other packs may be in the tree.
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == pack->GetName())
                item = tree->topLevelItem(i);
        ASSERT_NE(item, nullptr);
        // Making the item current opens the pack straight away, with no wait before the check
        // below.
        tree->setCurrentItem(item);
        CThemeGrid& themes = *shown.GetTemplateGrid()->GetThemeGrid();
        backInPack = !back->isHidden() && themes.GetLocation() == CThemeGrid::Location::Pack;
        ASSERT_FALSE(themes.GetCells().empty());
        // Chooses a layout inside the pack, so that going back and cancelling have a selection to
        // drop.
        themes.SetCurSel(themes.GetCells().front(), true, false, false);
        shown.OnBack();
        backAfter = !back->isHidden();
        after = themes.GetLocation();
        shown.OnCancel();
        // Read after the cancel: no key, page model or print settings may remain for a caller to
        // pick up.
        leftSomething = !shown.GetTemplateKey().isEmpty() || shown.GetPageModel() || shown.GetPrintInfo();
    });
    EXPECT_FALSE(backInCategories);
    EXPECT_TRUE(backInPack);
    EXPECT_FALSE(backAfter);
    EXPECT_EQ(after, CThemeGrid::Location::Packs);
    EXPECT_FALSE(leftSomething);
}

// With no template installed the dialog says so, and how to get some, over its empty grid; a pack of layouts
// leaves the grid to its templates.
TEST(TemplateDialog, SaysHowToGetTemplatesWhileNoneIsInstalled)
{
    LayoutCategories categories;
    ASSERT_TRUE(categories.ok);
    // The pass without a pack expects the note, the pass with one expects the grid alone.
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        InstalledLayoutPacks packs;
        if (installed)
            packs.Add(QStringLiteral("Some Templates"), {{"Card", 1}});
        CTemplateDialog dialog;
        // Starts at the wrong value for the round, so a hook that was never called is noticed.
        bool shown = !installed;
        QString text;
        RunTemplateDialog(dialog, [&](CTemplateDialog& running) {
            WaitForLayouts(running);
            // The label is there in both rounds and only its visibility changes, which is why the
            // text is checked either way. If it were missing, the empty text would fail that
            // check.
            const auto* note = running.GetDialogWindow()->findChild<QLabel*>(QStringLiteral("noTemplates"));
            shown = note && note->isVisibleTo(running.GetDialogWindow());
            text = note ? note->text() : QString();
            running.OnCancel();
        });
        EXPECT_EQ(shown, !installed);
        EXPECT_TRUE(text.contains(QStringLiteral("Import Bravanes"))) << text.toStdString();
    }
}
