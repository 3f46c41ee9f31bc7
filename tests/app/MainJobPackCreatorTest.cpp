// The Bravane Creator in the real main window: Tools > Bravane Creator opens the pack manager on the project's own
// pack, Import Item brings in two pictures as embellishments, one is tagged in the tags edit, Save Bravane writes the pack into the user's pack
// folder, and the saved pack is then installed like any other, with the two items.
#include "MainJobGestures.h"
#include "MainJobPackCreatorSupport.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "assets/Asset.h"
#include "assets/AssetPack.h"
#include "assets/AssetPackManager.h"
#include "assets/DocumentAssetPack.h"
#include "assetui/AssetGrid.h"
#include "assetui/ManagedAssetCell.h"
#include "document/VantilDoc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "support/ContextMenuChoice.h"

#include <QDeadlineTimer>
#include <QImage>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr UINT kAddFilesCommand = 3012;

} // namespace

TEST(MainJob, BravaneCreatorImportsPicturesAndSavesAPackThatIsThenInstalled)
{
    QTemporaryDir pictures;
    QTemporaryDir userPacks;
    ASSERT_TRUE(pictures.isValid() && userPacks.isValid());
    QStringList files;
    for (const auto& [name, colour] : {std::pair{"rose.png", Qt::red}, std::pair{"leaf.png", Qt::darkGreen}}) {
        QImage image(24, 16, QImage::Format_ARGB32);
        image.fill(colour);
        files.push_back(QDir(pictures.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(image.save(files.back(), "PNG"));
    }
    const QString packPath = QDir(userPacks.path()).filePath(QStringLiteral("Garden Bits.pack"));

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
    ASSERT_TRUE(person.MenuItemEnabled({"Tools", "Bravane Creator"}));

    QString caption;
    unsigned importedFirst = 0;
    unsigned imported = 0;
    bool modifiedAfterImport = false;
    bool modifiedAfterSave = true;
    std::vector<QString> tagsOfFirst;
    bool tagsEditEnabled = false;
    QString typed;
    bool tagsHadFocus = false;
    const auto walk = [&](QDialog& dialog) {
        caption = dialog.windowTitle();
        int chosen = 0;
        for (const QString& file : files) {
            mainjob::Gestures::AnswerDialogs({mainjob::Gestures::ChooseFile(file)}, &chosen);
            contextmenu_test::ChooseInNextPopup(kAddFilesCommand);
            const unsigned before = own->GetAssetCount(AssetType::Scrap);
            if (!mainjob::Gestures::ClickButtonNamed(dialog, "importItem"))
                return false;
            if (!mainjob::PackCreatorWaitFor([&] { return own->GetAssetCount(AssetType::Scrap) == before + 1; }))
                return false;
            if (importedFirst == 0)
                importedFirst = own->GetAssetCount(AssetType::Scrap);
        }
        imported = own->GetAssetCount(AssetType::Scrap);
        modifiedAfterImport = own->IsModified();
        // The first item is tagged in the tags edit; the tags are kept as the person clicks back into the grid.
        auto* grid = dialog.findChild<CAssetGrid*>(QStringLiteral("assetGrid"));
        auto* tags = dialog.findChild<QPlainTextEdit*>(QStringLiteral("itemTags"));
        if (!grid || !tags)
            return false;
        CManagedAssetCell* first = nullptr;
        if (!mainjob::PackCreatorWaitFor([&] {
                const AssetGridLock lock(*grid);
                grid->GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& row) {
                    auto* cell = dynamic_cast<CManagedAssetCell*>(&row);
                    if (!first && cell && cell->GetIndex() == 0 && !grid->GetRowRect(cell).isEmpty())
                        first = cell;
                });
                return first != nullptr;
            }))
            return false;
        mainjob::ClickWidget(grid, grid->GetRowRect(first).center());
        // The import's progress window has closed; the Creator is the window the person works in again.
        dialog.activateWindow();
        if (!mainjob::PackCreatorWaitFor([&] { return QApplication::activeWindow() == &dialog; }))
            return false;
        tagsEditEnabled = tags->isEnabled();
        // As the gestures' typing into a field does, the edit takes the focus as a click gives it.
        tags->setFocus(Qt::MouseFocusReason);
        mainjob::TypeText(tags, QStringLiteral("Flower red"));
        typed = tags->toPlainText();
        tagsHadFocus = tags->hasFocus();
        mainjob::ClickWidget(grid, grid->GetRowRect(first).center());
        tagsOfFirst = own->GetAsset(AssetType::Scrap, 0, false)->GetTags();
        // No layouts: the person declines to add one and saves anyway, into the user's pack folder.
        int answered = 0;
        mainjob::Gestures::AnswerDialogs({mainjob::AnswerMessageBox(QMessageBox::No), mainjob::AnswerMessageBox(QMessageBox::Ok),
                                          mainjob::Gestures::ChooseFile(packPath)},
                                         &answered);
        if (!mainjob::Gestures::ClickButtonNamed(dialog, "savePack") || answered != 3)
            return false;
        modifiedAfterSave = own->IsModified();
        return mainjob::Gestures::ClickButtonNamed(dialog, "done");
    };
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{walk, "assetGrid"}}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Bravane Creator"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(caption, QStringLiteral("Bravane Creator"));
    EXPECT_EQ(importedFirst, 1u);
    EXPECT_EQ(imported, 2u);
    EXPECT_TRUE(modifiedAfterImport);
    EXPECT_TRUE(tagsEditEnabled) << "a chosen item's tags can be edited";
    EXPECT_EQ(typed, QStringLiteral("Flower red"));
    EXPECT_TRUE(tagsHadFocus);
    EXPECT_EQ(tagsOfFirst, (std::vector<QString>{"flower", "red"}));
    EXPECT_FALSE(modifiedAfterSave);
    EXPECT_EQ(own->GetName(), QStringLiteral("Garden Bits"));
    EXPECT_EQ(own->GetAsset(AssetType::Scrap, 1, false)->GetOriginKey(), QStringLiteral("Garden Bits|1"));

    // The saved file is taken in as an installed pack of the user's, with both items.
    AssetPackManager& manager = AssetPackManager::GetInstance();
    ASSERT_TRUE(mainjob::PackCreatorWaitFor([&] { return manager.FindPackByPath(packPath) != nullptr; }));
    AssetPack* installed = manager.FindPackByPath(packPath);
    EXPECT_EQ(manager.FindPack(QStringLiteral("Garden Bits")), installed);
    EXPECT_EQ(installed->GetUserFolderFlag(), 1);
    {
        const AssetPackLock lock(installed);
        ASSERT_EQ(installed->GetAssetCount(AssetType::Scrap), 2u);
        EXPECT_EQ(installed->GetAsset(AssetType::Scrap, 0, false)->GetTags(), tagsOfFirst);
    }
    manager.RemovePack(installed);
    OCScopedResponder leaving({IDNO, IDNO, IDNO});
    app.ExitInstance();
}
