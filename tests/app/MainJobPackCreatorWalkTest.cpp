// The Bravane Creator's whole walk in the real main window: an item dragged to another place in the grid keeps
// that place, one dragged onto the Materials kind becomes a material, Save Bravane writes the pack into the user's
// pack folder and Load Bravane of the file brings back the same items in the same order with their tags; in a new
// project the pack manager takes an item of the saved pack into the project and the Embellishments tab places it
// on the page as one undo step, as the same item of an installed pack of the test's own lands.
#include "MainJobGestures.h"
#include "MainJobPackCreatorSupport.h"
#include "MainJobProject.h"

#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "assets/Asset.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/AssetScrap.h"
#include "assets/DocumentAssetPack.h"
#include "assetui/AssetGrid.h"
#include "assetui/ManagedAssetCell.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "panes/ApplicationDockFarm.h"
#include "panes/ScrapPane.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/DockFarm.h"
#include "view/ui/VantilView.h"

#include <QDeadlineTimer>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The shown cell of a grid that answers the test, once the grid's filling shows it.
template <class Cell>
Cell* WalkCell(CAssetGrid& grid, const std::function<bool(Cell&)>& wanted)
{
    Cell* found = nullptr;
    mainjob::PackCreatorWaitFor([&] {
        const AssetGridLock lock(grid);
        grid.GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& row) {
            auto* cell = dynamic_cast<Cell*>(&row);
            if (!found && cell && wanted(*cell) && !grid.GetRowRect(cell).isEmpty())
                found = cell;
        });
        return found != nullptr;
    });
    return found;
}

CManagedAssetCell* WalkItemCell(CAssetGrid& grid, int type, int index)
{
    return WalkCell<CManagedAssetCell>(grid, [type, index](CManagedAssetCell& cell) {
        return cell.GetAssetType() == type && cell.GetIndex() == index;
    });
}

// A left-button drag inside a widget in small steps, from one of its points to another (the end may lie outside
// it, as a drag that leaves the widget).
void WalkDrag(QWidget* widget, const QPoint& from, const QPoint& to)
{
    mainjob::SendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i)
        mainjob::SendMouse(widget, QEvent::MouseMove, from + (to - from) * i / kSteps, Qt::NoButton, Qt::LeftButton);
    mainjob::SendMouse(widget, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// The tags of the pack's items of a kind, in their order.
std::vector<std::vector<QString>> WalkTags(AssetPack& pack, AssetType type)
{
    std::vector<std::vector<QString>> tags;
    const AssetPackLock lock(&pack);
    for (unsigned i = 0; i < pack.GetAssetCount(type); ++i) {
        const CPtr<CAsset> asset = pack.GetAsset(type, i, false);
        tags.push_back(asset ? asset->GetTags() : std::vector<QString>{QStringLiteral("(missing)")});
    }
    return tags;
}

} // namespace

TEST(MainJob, TheBravaneCreatorsItemsAreReorderedConvertedSavedReloadedAndPlacedFromAnotherProject)
{
    QTemporaryDir userPacks;
    ASSERT_TRUE(userPacks.isValid());
    const QString packPath = QDir(userPacks.path()).filePath(QStringLiteral("Garden Walk.pack"));
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    const mainjob::TestUserPackFolder userFolder(userPacks.path());
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    DocumentAssetPack* own = GetDocumentAssetPack(*project);
    ASSERT_NE(own, nullptr);
    // What two imports and a third leave in the project's pack: squares of 0.5, 0.75 and 1 inch, tagged a, b, c.
    const std::vector<std::pair<int, QString>> made = {{36000, "a"}, {54000, "b"}, {72000, "c"}};
    for (const auto& [side, tag] : made) {
        O2DPolyCurve square;
        square.AddRect(CRect(0, 0, side, side));
        auto scrap = MakePtr<CAssetScrap>();
        scrap->SetObjects({CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(square))}, true);
        scrap->SetTags({tag});
        ASSERT_TRUE(own->AddAsset(AssetType::Scrap, scrap));
    }
    own->SetModified(false);

    using Tags = std::vector<std::vector<QString>>;
    Tags afterReorder, afterConvert, materialsAfterConvert, afterLoad, materialsAfterLoad;
    bool modifiedAfterReorder = false;
    bool modifiedAfterSave = true;
    int loadAnswered = 0;
    const auto walk = [&](QDialog& dialog) {
        auto* grid = dialog.findChild<CAssetGrid*>(QStringLiteral("assetGrid"));
        auto* types = dialog.findChild<OrvexUiGdi::CGridCategoryCtrl*>(QStringLiteral("assetTypes"));
        if (!grid || !types)
            return false;
        // The first item, chosen, is dragged onto the third: it takes the third place.
        CManagedAssetCell* first = WalkItemCell(*grid, 1, 0);
        CManagedAssetCell* third = WalkItemCell(*grid, 1, 2);
        if (!first || !third)
            return false;
        const QPoint from = grid->GetRowRect(first).center();
        const QPoint to = grid->GetRowRect(third).center();
        mainjob::ClickWidget(grid, from);
        WalkDrag(grid, from, to);
        mainjob::Gestures::Settle();
        afterReorder = WalkTags(*own, AssetType::Scrap);
        modifiedAfterReorder = own->IsModified();

        // The item now first is dragged out of the grid onto the Materials kind: it becomes a material.
        CManagedAssetCell* moved = WalkItemCell(*grid, 1, 0);
        OrvexUiGdi::CGridCategoryCell* materials = nullptr;
        types->GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& row) {
            if (!materials && !row.IsCategory() && row.GetData() == int(AssetType::Material))
                materials = &row;
        });
        if (!moved || !materials)
            return false;
        const QPoint grab = grid->GetRowRect(moved).center();
        const QPoint onMaterials = grid->mapFromGlobal(types->mapToGlobal(types->GetRowRect(materials).center()));
        mainjob::ClickWidget(grid, grab);
        WalkDrag(grid, grab, onMaterials);
        if (!mainjob::PackCreatorWaitFor([&] { return own->GetAssetCount(AssetType::Material) == 1; }))
            return false;
        afterConvert = WalkTags(*own, AssetType::Scrap);
        materialsAfterConvert = WalkTags(*own, AssetType::Material);

        // Saved into the user's pack folder (no layout added), then loaded back from the file.
        int answered = 0;
        mainjob::Gestures::AnswerDialogs({mainjob::AnswerMessageBox(QMessageBox::No), mainjob::AnswerMessageBox(QMessageBox::Ok),
                                          mainjob::Gestures::ChooseFile(packPath)},
                                         &answered);
        if (!mainjob::Gestures::ClickButtonNamed(dialog, "savePack") || answered != 3)
            return false;
        modifiedAfterSave = own->IsModified();
        mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(packPath)}, &loadAnswered);
        if (!mainjob::Gestures::ClickButtonNamed(dialog, "loadPack"))
            return false;
        // The loaded pack takes the place of the project's own.
        DocumentAssetPack* loaded = GetDocumentAssetPack(*project);
        if (!loaded)
            return false;
        afterLoad = WalkTags(*loaded, AssetType::Scrap);
        materialsAfterLoad = WalkTags(*loaded, AssetType::Material);
        return mainjob::Gestures::ClickButtonNamed(dialog, "done");
    };
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{walk, "assetGrid"}}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Bravane Creator"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(afterReorder, (Tags{{"b"}, {"c"}, {"a"}}));
    EXPECT_TRUE(modifiedAfterReorder);
    EXPECT_EQ(afterConvert, (Tags{{"c"}, {"a"}}));
    EXPECT_EQ(materialsAfterConvert, (Tags{{"b"}}));
    EXPECT_FALSE(modifiedAfterSave);
    EXPECT_EQ(loadAnswered, 1);
    EXPECT_EQ(afterLoad, afterConvert) << "Load Bravane brings back the saved items in their order";
    EXPECT_EQ(materialsAfterLoad, materialsAfterConvert);

    AssetPackManager& manager = AssetPackManager::GetInstance();
    ASSERT_TRUE(mainjob::PackCreatorWaitFor([&] { return manager.FindPackByPath(packPath) != nullptr; }));
    AssetPack* installed = manager.FindPackByPath(packPath);
    EXPECT_EQ(WalkTags(*installed, AssetType::Scrap), afterConvert);

    // The same square as an installed pack of the test's own, made without the Creator.
    O2DPolyCurve square;
    square.AddRect(CRect(0, 0, 72000, 72000));
    auto fixtureScrap = MakePtr<CAssetScrap>();
    fixtureScrap->SetObjects({CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(square))}, true);
    fixtureScrap->SetTags({QStringLiteral("c")});
    auto fixturePack = std::make_unique<AssetPack>();
    fixturePack->SetName(QStringLiteral("Walk Fixture"));
    fixturePack->AddAsset(AssetType::Scrap, CPtr<CAsset>(fixtureScrap.get()));
    AssetPack* fixture = fixturePack.get();
    manager.AddPack(std::move(fixturePack));

    // A new project: the pack manager takes the first embellishment of each pack into it.
    {
        OCScopedResponder closing({IDNO, IDNO, IDNO});
        app.CloseAllDocuments(FALSE);
    }
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* second = mainjob::OnlyProject(app);
    ASSERT_NE(second, nullptr);
    DocumentAssetPack* secondOwn = GetDocumentAssetPack(*second);
    ASSERT_NE(secondOwn, nullptr);
    QStringList origins;
    const auto choose = [&](QDialog& dialog) {
        auto* grid = dialog.findChild<CAssetGrid*>(QStringLiteral("assetGrid"));
        if (!grid)
            return false;
        for (AssetPack* from : {installed, fixture}) {
            CManagedAssetCell* packCell = WalkCell<CManagedAssetCell>(*grid, [from](CManagedAssetCell& cell) {
                return cell.GetAssetType() < 0 && cell.GetPack() == from;
            });
            if (!packCell)
                return false;
            mainjob::ClickWidget(grid, grid->GetRowRect(packCell).center());
            CManagedAssetCell* item = WalkCell<CManagedAssetCell>(*grid, [from](CManagedAssetCell& cell) {
                return cell.GetAssetType() == 1 && cell.GetIndex() == 0 && cell.GetPack() == from;
            });
            if (!item)
                return false;
            const unsigned before = secondOwn->GetAssetCount(AssetType::Scrap);
            mainjob::ClickWidget(grid, grid->GetRowRect(item).center());
            if (secondOwn->GetAssetCount(AssetType::Scrap) != before + 1)
                return false;
            origins << secondOwn->GetAsset(AssetType::Scrap, before, false)->GetOriginKey();
            if (!mainjob::Gestures::ClickButtonNamed(dialog, "back"))
                return false;
        }
        return mainjob::Gestures::ClickButtonNamed(dialog, "done");
    };
    answered = 0;
    mainjob::Gestures::AnswerDialogs({{choose, "assetGrid"}}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Asset Pack Manager"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(origins, (QStringList{"Garden Walk|0", "Walk Fixture|0"}));

    // The Embellishments tab shows both; each dragged onto the page lands as one step, the saved pack's item as
    // the fixture's.
    ApplicationDockFarm* farm = app.GetMainFrame()->GetDockFarm();
    ASSERT_NE(farm, nullptr);
    if (!person.MenuItemChecked({"View", "Studio Tabs", "Embellishments"}))
        ASSERT_TRUE(person.ChooseMenu({"View", "Studio Tabs", "Embellishments"}));
    auto* scraps = farm->GetPaneAs<ScrapPane>(ScrapPane::kPaneId);
    ASSERT_NE(scraps, nullptr);
    if (OUI::Dock::Shed* shed = scraps->GetShed())
        shed->BringPaneToFront(scraps);
    mainjob::Gestures::Settle();
    ASSERT_TRUE(mainjob::PackCreatorWaitFor([&] { return scraps->GetCellCount() == 2; }));
    OrvexUiGdi::CGridCategoryCtrl* tab = scraps->GetGrid();
    auto* view = dynamic_cast<CVantilView*>(second->GetView(0));
    ASSERT_NE(view, nullptr);
    std::vector<CSize> placedSizes;
    for (const QPointF& spot : {QPointF(0.3, 0.3), QPointF(0.7, 0.7)}) {
        std::vector<QRect> cells;
        tab->GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& row) {
            if (!row.IsCategory())
                cells.push_back(tab->GetRowRect(&row));
        });
        ASSERT_EQ(cells.size(), 2u);
        const QRect cell = cells[placedSizes.size()];
        ASSERT_FALSE(cell.isEmpty());
        const int objects = mainjob::FirstSpreadObjectCount(*second);
        const int steps = second->GetCmdStack()->UndoSize();
        WalkDrag(tab, cell.topLeft() + QPoint(2, 2),
                 tab->mapFromGlobal(view->GetViewport()->mapToGlobal(person.OnPage(spot.x(), spot.y()))));
        mainjob::Gestures::Settle();
        EXPECT_EQ(mainjob::FirstSpreadObjectCount(*second), objects + 1);
        EXPECT_EQ(second->GetCmdStack()->UndoSize(), steps + 1);
        const std::vector<CPtr<CBaseDo>> placed = mainjob::FirstLayerObjects(*second);
        ASSERT_FALSE(placed.empty());
        placedSizes.push_back(placed.back()->GetBounds().Size());
    }
    EXPECT_GT(placedSizes[0].cx, 0);
    EXPECT_EQ(placedSizes[0], placedSizes[1]) << "the saved item lands as the same item of an installed pack";

    manager.RemovePack(fixture);
    manager.RemovePack(installed);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
