// The Bravane Creator's items in the real main window: Tweak opens Tweak Letter on the chosen letter (a left space
// typed there and OK become the letter's), the keys tag item after item, Add on the Layouts kind makes layouts
// of the project's pages, and Save Bravane on a pack without layouts offers those pages in place of saving.
#include "MainJobGestures.h"
#include "MainJobPackCreatorSupport.h"
#include "MainJobProject.h"

#include "app/MivoApplication.h"
#include "assets/AssetLetter.h"
#include "assets/AssetPack.h"
#include "assets/AssetScrap.h"
#include "assets/DocumentAssetPack.h"
#include "assetui/AssetGrid.h"
#include "assetui/ManagedAssetCell.h"
#include "document/VantilDoc.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DPolyCurve.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// Puts simple rectangular items straight into the project's own asset pack, then works the Creator
// through a lambda named walk and checks the pack once the dialog has closed. The walk is handed
// over before the menu choice, and it queues the answers for any dialog opened from the Creator
// just before the click that opens it. What it sees is written to locals captured by reference,
// which the test checks afterwards. Where a walk needs a grid cell, it finds the row under the
// grid's lock and clicks the centre of its rectangle.
CPtr<CAssetLetter> TweakLetter(char16_t character, int height)
{
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, 36000, height));
    CPtr<CAssetLetter> letter = MakePtr<CAssetLetter>(character);
    letter->SetObjects({CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves))}, true);
    return letter;
}

// The first visible row of a grid whose data or index answers the test.
OrvexUiGdi::CGridCategoryCell* TweakRow(OrvexUiGdi::CGridCategoryCtrl& grid,
                                         const std::function<bool(OrvexUiGdi::CGridCategoryCell&)>& test)
{
    // Stays null when no row fits, so callers must check before asking for the row's rectangle.
    OrvexUiGdi::CGridCategoryCell* found = nullptr;
    grid.GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& row) {
        // ForEachRow goes on after a match, so the test of found is what keeps the first row.
        // Headings are left out before the caller's test runs, and an empty rectangle means the
        // row has no place on screen to click.
        if (!found && !row.IsCategory() && test(row) && !grid.GetRowRect(&row).isEmpty())
            found = &row;
    });
    return found;
}

} // namespace

TEST(MainJob, TweakInTheCreatorSetsALettersSpacingInTweakLetter)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    DocumentAssetPack* own = GetDocumentAssetPack(*project);
    ASSERT_NE(own, nullptr);
    // Both letters are 36000 wide and differ in height. A is added first and so has index 0, and B
    // has index 1, the one the walk chooses.
    const CPtr<CAssetLetter> a = TweakLetter(u'A', 72000);
    const CPtr<CAssetLetter> b = TweakLetter(u'B', 36000);
    own->AddAsset(AssetType::Letter, a);
    own->AddAsset(AssetType::Letter, b);
    // Adding the letters may not count as a change here: the flag is cleared so that IsModified at
    // the end can only come from what happens in the Creator.
    own->SetModified(false);

    bool tweakOffered = false;
    int tweakAnswered = 0;
    const auto walk = [&](QDialog& dialog) {
        auto* types = dialog.findChild<OrvexUiGdi::CGridCategoryCtrl*>(QStringLiteral("assetTypes"));
        auto* grid = dialog.findChild<CAssetGrid*>(QStringLiteral("assetGrid"));
        if (!types || !grid)
            return false;
        // 5 is the row data of the letters kind and also the asset type that its cells report
        // below.
        OrvexUiGdi::CGridCategoryCell* letters =
            TweakRow(*types, [](OrvexUiGdi::CGridCategoryCell& row) { return row.GetData() == 5; });
        if (!letters)
            return false;
        mainjob::ClickWidget(types, types->GetRowRect(letters).center());
        CManagedAssetCell* second = nullptr;
        // The cells may not be there right after the click on the kind, so the grid is polled. The
        // lock lives inside the condition and is released before PackCreatorWaitFor runs the event
        // loop again; held across the wait, it could block the work being waited for.
        if (!mainjob::PackCreatorWaitFor([&] {
                const AssetGridLock lock(*grid);
                second = static_cast<CManagedAssetCell*>(TweakRow(*grid, [](OrvexUiGdi::CGridCategoryCell& row) {
                    auto* cell = dynamic_cast<CManagedAssetCell*>(&row);
                    // Checking the type as well as the index keeps a cell of the kind shown before
                    // from being taken for letter B.
                    return cell && cell->GetAssetType() == 5 && cell->GetIndex() == 1;
                }));
                return second != nullptr;
            }))
            return false;
        mainjob::ClickWidget(grid, grid->GetRowRect(second).center());
        auto* tweak = dialog.findChild<QWidget*>(QStringLiteral("tweak"));
        // Read after the click on the cell, since the button is expected to be usable once a
        // letter is chosen.
        tweakOffered = tweak && tweak->isEnabled();
        // Types the left space into the second dialog and confirms it. If the field can't be
        // filled, && stops before OK is clicked.
        const mainjob::Gestures::DialogAnswer letterEditor{[](QDialog& editor) {
                                                               return mainjob::Gestures::TypeInto(editor, "leftSpaceField",
                                                                                                  QStringLiteral("0.5in")) &&
                                                                      mainjob::Gestures::ClickButtonNamed(editor, "ok");
                                                           },
                                                           "letterGrid"};
        // Queued from inside the walk because Tweak opens its dialog while the Creator is still
        // open. It has a counter of its own, so the two dialogs are checked apart.
        mainjob::Gestures::AnswerDialogs({letterEditor}, &tweakAnswered);
        if (!mainjob::Gestures::ClickButtonNamed(dialog, "tweak"))
            return false;
        return mainjob::Gestures::ClickButtonNamed(dialog, "done");
    };
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{walk, "assetGrid"}}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Bravane Creator"}));
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(tweakOffered);
    EXPECT_EQ(tweakAnswered, 1);
    // Half an inch is 36000 internal units, which makes 72000 to the inch. The value is read
    // through the test's own pointer to B, so it also shows that the letter in the pack was
    // changed and not a copy of it.
    EXPECT_DOUBLE_EQ(b->GetAWidth().GetValue(OCUnit::kInternal), 36000.0);
    EXPECT_DOUBLE_EQ(a->GetAWidth().GetValue(OCUnit::kInternal), 0.0) << "only the chosen letter changed";
    EXPECT_TRUE(own->IsModified());
}

// Tagging with the keys: F3 keeps the typed tags and goes on to the next item, Right steps through the words.
TEST(MainJob, BravaneCreatorTagsItemAfterItemWithTheKeys)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    DocumentAssetPack* own = GetDocumentAssetPack(*project);
    ASSERT_NE(own, nullptr);
    // Two scraps are needed so that F3 has a next item to go to: the 36000 square is index 0 and
    // the 72000 square index 1.
    for (const int side : {36000, 72000}) {
        O2DPolyCurve curves;
        curves.AddRect(CRect(0, 0, side, side));
        auto scrap = MakePtr<CAssetScrap>();
        scrap->SetObjects({CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves))}, true);
        own->AddAsset(AssetType::Scrap, scrap);
    }

    int secondChosen = 0;
    bool tagsKeptFocus = false;
    QString selectedWord;
    const auto walk = [&](QDialog& dialog) {
        auto* grid = dialog.findChild<CAssetGrid*>(QStringLiteral("assetGrid"));
        auto* tags = dialog.findChild<QPlainTextEdit*>(QStringLiteral("itemTags"));
        if (!grid || !tags)
            return false;
        CManagedAssetCell* first = nullptr;
        // No kind is clicked first, so the walk counts on the Creator opening with the scraps
        // shown. The check of the tags on scrap 0 would fail if another kind were there.
        if (!mainjob::PackCreatorWaitFor([&] {
                const AssetGridLock lock(*grid);
                first = static_cast<CManagedAssetCell*>(TweakRow(*grid, [](OrvexUiGdi::CGridCategoryCell& row) {
                    auto* cell = dynamic_cast<CManagedAssetCell*>(&row);
                    return cell && cell->GetIndex() == 0;
                }));
                return first != nullptr;
            }))
            return false;
        mainjob::ClickWidget(grid, grid->GetRowRect(first).center());
        // A widget has the keyboard focus only in the active window, so the dialog is activated
        // before the focus is set and later asked for.
        dialog.activateWindow();
        tags->setFocus(Qt::MouseFocusReason);
        // The space separates tags: this text must end up as the two entries "sea" and "shell" on
        // the first item.
        mainjob::TypeText(tags, QStringLiteral("sea shell"));
        mainjob::PressKey(tags, Qt::Key_F3);
        {
            const AssetGridLock lock(*grid);
            const auto* chosen = dynamic_cast<const CManagedAssetCell*>(grid->GetCurSel());
            // -1 stands for no asset cell chosen, which can't be mistaken for the expected index
            // 1.
            secondChosen = chosen ? chosen->GetIndex() : -1;
        }
        tagsKeptFocus = tags->hasFocus();
        mainjob::TypeText(tags, QStringLiteral("pink bow"));
        // textCursor() returns a copy, so moving it has no effect until setTextCursor hands it
        // back.
        QTextCursor cursor = tags->textCursor();
        cursor.setPosition(0);
        tags->setTextCursor(cursor);
        // From position 0, in front of "pink", the key must select the next word, "bow". The plain
        // Right of a text field would move one character on and leave nothing selected.
        mainjob::PressKey(tags, Qt::Key_Right);
        selectedWord = tags->textCursor().selectedText();
        return mainjob::Gestures::ClickButtonNamed(dialog, "done");
    };
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{walk, "assetGrid"}}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Bravane Creator"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(own->GetAsset(AssetType::Scrap, 0, false)->GetTags(), (std::vector<QString>{"sea", "shell"}));
    EXPECT_EQ(secondChosen, 1);
    EXPECT_TRUE(tagsKeptFocus) << "the person goes on typing the next item's tags";
    EXPECT_EQ(selectedWord, QStringLiteral("bow"));
}

// Add on the Layouts kind: the project's pages are chosen in Select pages, and each becomes a layout.
TEST(MainJob, BravaneCreatorAddsTheProjectsPagesAsLayouts)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    DocumentAssetPack* own = GetDocumentAssetPack(*project);
    ASSERT_NE(own, nullptr);
    // The count is taken instead of assumed to be zero, so the check holds even if a new project's
    // pack already has layouts.
    const unsigned before = own->GetAssetCount(AssetType::Layout);

    QString caption;
    int pagesAnswered = 0;
    const auto walk = [&](QDialog& dialog) {
        auto* types = dialog.findChild<OrvexUiGdi::CGridCategoryCtrl*>(QStringLiteral("assetTypes"));
        if (!types)
            return false;
        // 6 is the row data of the layouts kind.
        OrvexUiGdi::CGridCategoryCell* layouts =
            TweakRow(*types, [](OrvexUiGdi::CGridCategoryCell& row) { return row.GetData() == 6; });
        if (!layouts)
            return false;
        mainjob::ClickWidget(types, types->GetRowRect(layouts).center());
        auto* add = dialog.findChild<QAbstractButton*>(QStringLiteral("importItem"));
        // Read only after the kind was clicked, because the caption under test is the one the
        // button has for layouts. A missing button gives an empty caption, which fails the check
        // later.
        caption = add ? add->text() : QString();
        // OK is clicked without choosing a page, so the test depends on the dialog opening with at
        // least one page already selected.
        const mainjob::Gestures::DialogAnswer pages{[](QDialog& chooser) {
                                                        return mainjob::Gestures::ClickButtonNamed(chooser, "ok");
                                                    },
                                                    "spreadGrid"};
        // Must come before the click on importItem, as the page dialog opens during that click.
        mainjob::Gestures::AnswerDialogs({pages}, &pagesAnswered);
        if (!mainjob::Gestures::ClickButtonNamed(dialog, "importItem"))
            return false;
        return mainjob::Gestures::ClickButtonNamed(dialog, "done");
    };
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{walk, "assetGrid"}}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Bravane Creator"}));
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(caption, QStringLiteral("Add"));
    EXPECT_EQ(pagesAnswered, 1);
    // Greater than before, not a fixed number, since how many pages are selected at the start is
    // left to the dialog.
    EXPECT_GT(own->GetAssetCount(AssetType::Layout), before) << "the chosen page became a layout";
    EXPECT_TRUE(own->IsModified());
}

// Save Bravane without layouts: Yes to adding layouts shows the Layouts kind and Select pages; the chosen pages
// become layouts and nothing is saved.
TEST(MainJob, SaveBravaneWithoutLayoutsOffersThePagesAndYesMakesLayoutsInPlaceOfSaving)
{
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    DocumentAssetPack* own = GetDocumentAssetPack(*project);
    ASSERT_NE(own, nullptr);
    {
        // The table is emptied under the pack's lock, and the inner block releases it before the
        // Creator opens and works on the same pack.
        const AssetPackLock lock(own);
        own->ClearTable(AssetType::Layout);
    }

    int answered = 0;
    QString captionAfter;
    const auto walk = [&](QDialog& dialog) {
        const mainjob::Gestures::DialogAnswer pages{[](QDialog& chooser) {
                                                        return mainjob::Gestures::ClickButtonNamed(chooser, "ok");
                                                    },
                                                    "spreadGrid"};
        // Both answers share one counter and are given in this order: Yes to the question, then OK
        // in the page dialog. A total of 2 shows that both appeared.
        mainjob::Gestures::AnswerDialogs({mainjob::AnswerMessageBox(QMessageBox::Yes), pages}, &answered);
        if (!mainjob::Gestures::ClickButtonNamed(dialog, "savePack"))
            return false;
        // The walk never clicks the layouts kind itself, so finding the caption "Add" here shows
        // that answering Yes switched to it.
        auto* add = dialog.findChild<QAbstractButton*>(QStringLiteral("importItem"));
        captionAfter = add ? add->text() : QString();
        return mainjob::Gestures::ClickButtonNamed(dialog, "done");
    };
    int creators = 0;
    mainjob::Gestures::AnswerDialogs({{walk, "assetGrid"}}, &creators);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Bravane Creator"}));
    EXPECT_EQ(creators, 1);
    EXPECT_EQ(answered, 2) << "the question, then Select pages; no file dialog";
    EXPECT_EQ(captionAfter, QStringLiteral("Add")) << "the Layouts kind is shown";
    EXPECT_GT(own->GetAssetCount(AssetType::Layout), 0u);
    // An empty path means the pack still has no file of its own.
    EXPECT_TRUE(own->GetPath().isEmpty()) << "nothing was saved";
}

// A picture file dropped on the Creator while the embellishments show becomes an embellishment of the pack.
TEST(MainJob, APictureDroppedOnTheBravaneCreatorBecomesAnItem)
{
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    QImage image(24, 16, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    // The picture must exist on disk before the drop, because the drag carries only its address
    // and not its pixels.
    const QString file = QDir(pictures.path()).filePath(QStringLiteral("bow.png"));
    ASSERT_TRUE(image.save(file, "PNG"));
    MivoApplication app;
    ASSERT_TRUE(app.InitInstance());
    app.CloseAllDocuments(FALSE);
    mainjob::Gestures person(*app.GetMainFrame());
    ASSERT_TRUE(person.ShowAndChooseFileNew());
    CVantilDoc* project = mainjob::OnlyProject(app);
    ASSERT_NE(project, nullptr);
    DocumentAssetPack* own = GetDocumentAssetPack(*project);
    ASSERT_NE(own, nullptr);

    bool entered = false;
    bool dropped = false;
    const auto walk = [&](QDialog& dialog) {
        QMimeData data;
        // A local file URL is how file managers pass dragged files, so the dialog gets the same
        // kind of data as in a real drop.
        data.setUrls({QUrl::fromLocalFile(file)});
        const QPoint at = dialog.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent returns only after the event has been handled, so data and both events can
        // live on the stack and the accepted state can be read on the next line.
        QApplication::sendEvent(&dialog, &enter);
        entered = enter.isAccepted();
        // The enter event goes first, as in a real drag, and the two results are kept apart to
        // show which of them was refused.
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &drop);
        dropped = drop.isAccepted();
        return mainjob::Gestures::ClickButtonNamed(dialog, "done");
    };
    int answered = 0;
    mainjob::Gestures::AnswerDialogs({{walk, "assetGrid"}}, &answered);
    ASSERT_TRUE(person.ChooseMenu({"Tools", "Bravane Creator"}));
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(entered);
    EXPECT_TRUE(dropped);
    // Exactly one: the pack must start without scraps, and the drop must add the picture once.
    EXPECT_EQ(own->GetAssetCount(AssetType::Scrap), 1u);
}
