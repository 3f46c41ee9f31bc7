// The gallery picture selectors: the category list and thumbnail grid, the remembered choice, and the paper
// texture's opacity and scale.
#include "dialogs/BitmapFillPropertyCell.h"
#include "dialogs/BitmapSelectorDlg.h"
#include "dialogs/FillEditorDlgs.h"
#include "dialogs/PaperTextureDlg.h"

#include "attributes/AttributeTestSupport.h"
#include "controls/BitmapCategoryTable.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/TransparencyBitmap.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/PropertyGrid.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One gallery is built on disk for the whole test program, and the fixture points the user's
// settings at it before asking for the category table. The tests then run the selector dialogs,
// the paper texture dialog and the flyouts of property rows, with a modal hook or a track hook
// acting in place of the user. A scripted responder answers the message boxes and ends a dialog
// that its hook left open. The tests rely on fixed positions: category 0 is empty, and category 1
// holds three pictures of which the last, at row 2, cannot be loaded.
const QString kDirectories = QStringLiteral("Directories");

// The program's gallery for this test program, made once: "Empty" with no item and "Paper" with a.png (40 x 30),
// b.png (50 x 20) and c.png, whose original is gone.
struct SelectorGallery {
    QTemporaryDir dir;
    QString thumbnails;
    QString originals;

    SelectorGallery()
    {
        thumbnails = dir.filePath(QStringLiteral("thumbnails"));
        originals = dir.filePath(QStringLiteral("originals"));
        QDir().mkpath(thumbnails + QStringLiteral("/Empty"));
        QDir().mkpath(thumbnails + QStringLiteral("/Paper"));
        QDir().mkpath(originals + QStringLiteral("/Paper"));
        CBitmapCategoryTable maker;
        // Categories come from the sub-folders, so these must exist by now. "Empty" becomes
        // category 0 and "Paper" category 1, the index used when the pictures are added below.
        maker.AddCategoriesFromFolder(thumbnails, true);
        // A static switch shared by all tables, so it is on only while the gallery is built and is
        // turned off again after the loop.
        CBitmapCategoryTable::SetRecordRelativePaths(true);
        const struct {
            const char* name;
            int width, height;
        } pictures[] = {{"a.png", 40, 30}, {"b.png", 50, 20}, {"c.png", 10, 10}};
        // The sizes differ so that a test can tell from the width which picture it got, and a
        // full-size picture from its thumbnail.
        for (const auto& picture : pictures) {
            QImage image(picture.width, picture.height, QImage::Format_RGB32);
            image.fill(qRgb(90, 90, 90));
            const QString path = originals + QStringLiteral("/Paper/") + QLatin1String(picture.name);
            image.save(path, "PNG");
            maker.AddBitmapToCategory(path, 1, *OrvexGDI::CLtBitmap::FromImage(image));
        }
        CBitmapCategoryTable::SetRecordRelativePaths(false);
        // Removed only after the picture was added, so its entry and thumbnail stay in the gallery
        // while loading the original fails.
        QFile::remove(originals + QStringLiteral("/Paper/c.png"));
    }
};

// The first call builds the gallery and later calls return the same object, so a test must not
// change its files.
const SelectorGallery& Gallery()
{
    static const SelectorGallery* gallery = new SelectorGallery;   // outlives the table that lists it
    return *gallery;
}

class BitmapSelectorTest : public AttributeTest::FreshUserSettings {
protected:
    void SetUp() override
    {
        // The base class goes first, since the folders below are written to the fresh user
        // settings it provides.
        FreshUserSettings::SetUp();
        OrvexGDI::FilterManager::SetInstance(&m_filters);
        const SelectorGallery& gallery = Gallery();
        ASSERT_TRUE(User().Set(kDirectories, QStringLiteral("PresetBitmapThumbnailDir"), gallery.thumbnails));
        ASSERT_TRUE(User().Set(kDirectories, QStringLiteral("PresetBitmapRelativeRootDir"), gallery.originals));
        // Confirms that the table reads the gallery made here. c.png counts too, because an item
        // stays listed without its original.
        ASSERT_EQ(GetBitmapCategoryTable().GetItemCount(1), 3);
    }
    // m_filters is a member of the fixture, so the global pointer to it must be cleared before the
    // fixture is destroyed.
    void TearDown() override { OrvexGDI::FilterManager::SetInstance(nullptr); }

    // Runs the dialog with hook in place of the user; then the responder answers with answer.
    static int Run(CDialog& dialog, const std::function<void(CDialog&)>& hook, std::initializer_list<int> answers)
    {
        // The answers go to message boxes first and then to the dialog itself if the hook leaves
        // it open. {IDOK} confirms such a dialog, while an empty list suits a hook that closes the
        // dialog on its own.
        OCScopedResponder responder(answers);
        const CDialog::ModalHook previous = CDialog::SetModalHook(hook);
        const int result = dialog.DoModal();
        CDialog::SetModalHook(previous);
        return result;
    }

    // The tests pass -5 as fallback, a value the dialog does not store here, so a missing entry
    // differs from a stored -1, which stands for no item.
    static int Stored(const char* name, int fallback)
    {
        return User().GetInt(QStringLiteral("BitmapSelector"), QLatin1String(name), fallback);
    }

    OrvexGDI::FilterManager m_filters;
};

} // namespace

TEST_F(BitmapSelectorTest, AnEmptyCategoryDisablesTheGridAndOkGivesNoPicture)
{
    CBitmapSelectorDlg dialog(0);
    // Starts as true so that the test also fails if the hook never runs.
    bool gridEnabled = true;
    ASSERT_EQ(Run(dialog, [&](CDialog&) { gridEnabled = dialog.GetGrid() && dialog.GetGrid()->isEnabled(); },
                  {IDOK}),
              IDOK);
    EXPECT_FALSE(gridEnabled);
    EXPECT_EQ(dialog.GetSelectedPath(), QString());
    EXPECT_FALSE(dialog.GetBitmap());
    EXPECT_EQ(Stored("LastBitmapCat", -5), 0);
    EXPECT_EQ(Stored("LastBitmapItem", -5), -1);
}

TEST_F(BitmapSelectorTest, OkRemembersTheChoiceAndADoubleClickChoosesWithoutRemembering)
{
    CBitmapSelectorDlg first(0);
    int thumbnails = 0;
    ASSERT_EQ(Run(first,
                  [&](CDialog&) {
                      // Fills the grid with the pictures of "Paper", so it has to come before a
                      // row is picked.
                      first.ChooseCategory(1);
                      thumbnails = first.GetGrid()->count();
                      first.GetGrid()->setCurrentRow(1);
                  },
                  {IDOK}),
              IDOK);
    EXPECT_EQ(thumbnails, 3);
    // The path leads to the original, though the grid was filled from the thumbnail folder.
    EXPECT_EQ(first.GetSelectedPath(), Gallery().originals + QStringLiteral("/Paper/b.png"));
    const CPtr<OrvexGDI::CLtBitmap> picture = first.GetBitmap();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), 50) << "the full-size picture, not its thumbnail";
    EXPECT_EQ(Stored("LastBitmapCat", -5), 1);
    EXPECT_EQ(Stored("LastBitmapItem", -5), 1);

    CBitmapSelectorDlg second(0);
    int reopenedItem = -1;
    const int result = Run(
        second,
        [&](CDialog&) {
            QListWidget* grid = second.GetGrid();
            // Read before the hook changes the row, so it shows what the dialog restored from the
            // settings.
            reopenedItem = grid->currentRow();
            grid->setCurrentRow(0);
            // The signal a double click gives. It closes the dialog with IDOK, which is why no
            // answers are scripted for this run.
            emit grid->itemActivated(grid->item(0));
        },
        {});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(reopenedItem, 1);
    EXPECT_EQ(second.GetSelectedItem(), 0);
    // The item used was 0, yet the setting still holds 1 from the first dialog's OK.
    EXPECT_EQ(Stored("LastBitmapItem", -5), 1) << "the double click is not remembered";
}

TEST_F(BitmapSelectorTest, APictureThatCannotBeLoadedIsToldAndGivesNothing)
{
    CBitmapSelectorDlg dialog(1);
    ASSERT_EQ(Run(dialog, [&](CDialog&) {
                      dialog.ChooseCategory(1);
                      dialog.GetGrid()->setCurrentRow(2);
                  }, {IDOK}),
              IDOK);
    // The dialog closed with OK without complaint. The file is loaded in GetBitmap, so the failure
    // message comes here and needs a responder of its own.
    OCScopedResponder told({IDOK});
    EXPECT_FALSE(dialog.GetBitmap());
    ASSERT_EQ(told->Asked().size(), 1u);
    EXPECT_EQ(told->Asked()[0].text,
              QStringLiteral("Failed to load %1.").arg(Gallery().originals + QStringLiteral("/Paper/c.png")));
}

TEST_F(BitmapSelectorTest, WithoutAChoiceThePaperTextureKeepsThePresentOneWithTheNewOpacityAndScale)
{
    OrvexGDI::CTransparencyBitmap present;
    present.SetBitmapForFill(OrvexGDI::CLtBitmap::FromImage(QImage(8, 8, QImage::Format_RGB32)));
    // Fully opaque, so the level of 128 expected below can only come from the text typed into the
    // dialog.
    present.SetAlpha(255);
    CPaperTextureDlg dialog;
    dialog.SetCurrent(&present, 1.0, 0);
    ASSERT_EQ(Run(dialog,
                  [&](CDialog&) {
                      EXPECT_TRUE(dialog.IsDlgButtonChecked(CPaperTextureDlg::kTransparent));
                      dialog.SetDlgItemText(CPaperTextureDlg::kOpacity, QStringLiteral("50"));
                      dialog.SetDlgItemText(CPaperTextureDlg::kScale, QStringLiteral("200"));
                  },
                  {IDOK}),
              IDOK);
    const auto* texture = dynamic_cast<const OrvexGDI::CTransparencyBitmap*>(dialog.GetTexture());
    ASSERT_NE(texture, nullptr);
    // Compares pointers: the new texture shares the present picture object and does not hold a
    // copy.
    EXPECT_EQ(texture->GetBitmapForFill().get(), present.GetBitmapForFill().get());
    EXPECT_EQ(texture->GetAlpha(), 128) << "50 % is 127.5, rounded up";
    const std::vector<O2DDblPoint> tile = texture->GetControlsForTiling();
    ASSERT_GE(tile.size(), 3u);
    // 144000 units for two inches means 72000 to the inch. The width is the distance between the
    // first two control points.
    EXPECT_DOUBLE_EQ(tile[1].x - tile[0].x, 144000.0) << "a tile two inches wide";
    // The field takes percent while the member holds a factor, so 200 becomes 2.0.
    EXPECT_DOUBLE_EQ(dialog.m_scale, 2.0);
    EXPECT_EQ(dialog.m_blendModel, 0);
}

TEST_F(BitmapSelectorTest, APaperTextureThatCannotBeLoadedKeepsTheDialogOpen)
{
    CPaperTextureDlg dialog;
    // Without a present texture there is nothing to fall back on, so GetTexture must give null
    // after the failure.
    dialog.SetCurrent(nullptr, 1.0, 0);
    const int result = Run(
        dialog,
        [&](CDialog&) {
            dialog.ChooseCategory(1);
            dialog.GetGrid()->setCurrentRow(2);
            // Unlike the plain selector, this dialog loads the picture while handling OK. The
            // failure shows a message, which takes the first answer, and the dialog stays open for
            // the second.
            dialog.OnOK();
        },
        {IDOK, IDCANCEL});   // the message, then the dialog still open is cancelled
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.GetTexture(), nullptr);
}

namespace {

// What an open picture flyout shows: its categories, their cells' side, the cells of each and its button.
struct PictureFlyoutShown {
    QStringList titles;
    QList<int> sides;
    QList<int> counts;
    QString button;
    int width = 0;
};

// Copies everything out as plain values, because the flyout is gone by the time a test checks
// them. A missing button gives an empty text and a missing grid gives empty lists.
PictureFlyoutShown PictureFlyoutOf(CFillFlyout& flyout)
{
    PictureFlyoutShown shown;
    shown.width = flyout.GetCreateDim().Width();
    shown.button = flyout.GetButton() ? flyout.GetButton()->text() : QString();
    const OrvexUiGdi::CGridCategoryCtrl* grid = flyout.GetGrid();
    for (int i = 0; grid && i < grid->GetTopLevelCount(); ++i) {
        const auto* category = dynamic_cast<const OrvexUiGdi::CGridCategoryInfo*>(grid->GetRoot().GetAt(i));
        // The root may hold items that are not categories. Skipping them keeps the three lists in
        // step, one entry per category.
        if (!category)
            continue;
        shown.titles << category->GetTitle();
        // Packs both sides into one number: 32 by 32 gives 32032 and 64 by 64 gives 64064, so a
        // cell that is not square shows up as well.
        shown.sides << category->GetCellWidth() * 1000 + category->GetCellHeight();
        shown.counts << grid->GetNumOfItems(category);
    }
    return shown;
}

// Opens the row's flyout with act in place of the person.
void WithPictureFlyout(CBitmapFillPropertyCell& row, const std::function<void(CFillFlyout&)>& act)
{
    // The cast is unchecked, so the row must open a CFillFlyout. The hook is global and is put
    // back once ShowFlyout returns.
    const OUIFlyout::TrackHook previous =
        OUIFlyout::SetTrackHook([&](OUIFlyout& flyout) { act(static_cast<CFillFlyout&>(flyout)); });
    row.ShowFlyout();
    OUIFlyout::SetTrackHook(previous);
}

} // namespace

// A picture row's flyout offers the gallery's categories in small cells; the preset clicked there gives its
// full-size picture, one whose picture is gone is told and changes nothing, "None" clears the row, and a flyout
// left without a choice changes nothing.
TEST_F(BitmapSelectorTest, APictureRowsFlyoutGivesTheFullSizePictureOfThePresetClicked)
{
    OrvexUiGdi::CPropertyGrid grid;
    // The grid takes ownership of the cell, and the pointer it returns is used for the rest of the
    // test.
    auto* row = grid.AddCell(grid.AddCategory(QStringLiteral("Fill")),
                             std::make_unique<CBitmapFillPropertyCell>(1, QStringLiteral("Pattern"), nullptr));
    int told = 0;
    grid.SetNotifyHandler([&](int code, OrvexUiGdi::CPropertyCell*, int) {
        // The comparison adds 1 for a changed value and 0 for other notifications, so told counts
        // the changes alone.
        told += code == OrvexUiGdi::CPropertyGrid::kNotifyValueChanged;
    });

    PictureFlyoutShown shown;
    WithPictureFlyout(*row, [&](CFillFlyout& flyout) { shown = PictureFlyoutOf(flyout); });
    EXPECT_EQ(shown.titles, (QStringList{QStringLiteral("Empty"), QStringLiteral("Paper")}));
    EXPECT_EQ(shown.sides, (QList<int>{32032, 32032}));
    EXPECT_EQ(shown.counts, (QList<int>{0, 3}));
    EXPECT_EQ(shown.button, QStringLiteral("None"));
    EXPECT_EQ(shown.width, 185);
    EXPECT_FALSE(row->GetBitmap());
    EXPECT_EQ(told, 0) << "left without a choice";

    // Cell 1 of "Paper" is b.png, whose original measures 50 by 20.
    WithPictureFlyout(*row, [](CFillFlyout& flyout) { EXPECT_TRUE(flyout.ClickCell(QStringLiteral("Paper"), 1)); });
    ASSERT_TRUE(row->GetBitmap());
    EXPECT_EQ(QSize(row->GetBitmap()->GetWidth(), row->GetBitmap()->GetHeight()), QSize(50, 20))
        << "the full-size picture, not its thumbnail";
    EXPECT_EQ(told, 1);

    {
        OCScopedResponder answered({IDOK});
        // ClickCell still returns true for c.png, since the cell exists and takes the click. The
        // failure shows as one message, with the row and the count of changes left alone.
        WithPictureFlyout(*row, [](CFillFlyout& flyout) { EXPECT_TRUE(flyout.ClickCell(QStringLiteral("Paper"), 2)); });
        ASSERT_EQ(answered->Asked().size(), 1u);
        EXPECT_EQ(answered->Asked()[0].text,
                  QStringLiteral("Failed to load %1.").arg(Gallery().originals + QStringLiteral("/Paper/c.png")));
    }
    ASSERT_TRUE(row->GetBitmap());
    EXPECT_EQ(row->GetBitmap()->GetWidth(), 50) << "the row keeps its picture";
    EXPECT_EQ(told, 1);

    WithPictureFlyout(*row, [](CFillFlyout& flyout) { flyout.PressButton(); });
    EXPECT_FALSE(row->GetBitmap());
    // Clearing the row is a change like any other and is reported once.
    EXPECT_EQ(told, 2);
}

// A picture row in edit mode offers "Edit" in place of "None": it opens the fill editor on the row's picture fill
// once the flyout has gone, and OK there gives the row the same picture recoloured, told once; Cancel changes
// nothing. Without a picture there is nothing to edit, and the button is disabled.
TEST_F(BitmapSelectorTest, APictureRowInEditModeRecoloursItsPictureFromTheFillEditor)
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(0, 0, 0));
    image.setPixel(1, 0, qRgb(255, 255, 255));
    OrvexGDI::CFillBitmap picture;
    picture.SetBitmapForFill(OrvexGDI::CLtBitmap::FromImage(image));
    // Set so that the test can see further down whether the fill's other properties survive a
    // recolouring.
    picture.SetInvertedTiling(true);
    OrvexUiGdi::CPropertyGrid grid;
    auto* row = grid.AddCell(grid.AddCategory(QStringLiteral("Fill")),
                             std::make_unique<CBitmapFillPropertyCell>(1, QStringLiteral("Fill"), picture, 1, nullptr));
    grid.expandAll();
    int told = 0;
    grid.SetNotifyHandler([&](int code, OrvexUiGdi::CPropertyCell*, int) {
        told += code == OrvexUiGdi::CPropertyGrid::kNotifyValueChanged;
    });
    // The constructor that takes a picture fill puts the row in edit mode here, unlike the one
    // given a null bitmap above.
    ASSERT_TRUE(row->IsEditMode());

    int editors = 0;
    bool recolour = false;
    bool flyoutOpen = false;
    // Installs a hook that plays the fill editor and returns the previous hook for the caller to
    // restore. accept is captured by value because the hook outlives this call, while the other
    // captures are locals of the test.
    const auto runEditor = [&](bool accept) {
        return CDialog::SetModalHook([&, accept](CDialog& shown) {
            // A cast to a reference throws when another dialog turns up, so the wrong one cannot
            // pass unnoticed.
            auto& editor = dynamic_cast<CGradientFillDlg&>(shown);
            ++editors;
            // flyoutOpen is true while the flyout's action runs. An editor opened straight from
            // PressButton would see it set, so the row has to wait until the flyout has closed.
            EXPECT_FALSE(flyoutOpen) << "the flyout has gone first";
            EXPECT_TRUE(editor.IsBitmap());
            // Stop 1 gets the new colour, and the accepted fill is checked at the same index
            // further down.
            editor.GetModel().SelectStop(0, 1);
            editor.GetModel().SetCurrentStopColour(CGradientFillDlg::kColourId, OrvexGDI::CRGBColour(RGB(0, 0, 240)));
            recolour = editor.GetRecolour();
            if (accept)
                editor.OnOK();
            else
                editor.OnCancel();
        });
    };
    PictureFlyoutShown shown;
    {
        const CDialog::ModalHook previous = runEditor(false);
        WithPictureFlyout(*row, [&](CFillFlyout& flyout) {
            flyoutOpen = true;
            shown = PictureFlyoutOf(flyout);
            ASSERT_TRUE(flyout.GetButton());
            EXPECT_TRUE(flyout.GetButton()->isEnabled());
            flyout.PressButton();
            flyoutOpen = false;
        });
        CDialog::SetModalHook(previous);
    }
    EXPECT_EQ(shown.button, QStringLiteral("Edit"));
    EXPECT_EQ(editors, 1);
    EXPECT_TRUE(recolour);
    ASSERT_NE(row->GetPictureFill(), nullptr);
    // No gradient recolour means the picture keeps its own colours. The changed stop was dropped
    // along with the editor.
    EXPECT_EQ(row->GetPictureFill()->GetGradientRecolour(), nullptr) << "a cancelled editor changes nothing";
    EXPECT_EQ(told, 0);

    {
        const CDialog::ModalHook previous = runEditor(true);
        WithPictureFlyout(*row, [](CFillFlyout& flyout) { flyout.PressButton(); });
        CDialog::SetModalHook(previous);
    }
    EXPECT_EQ(editors, 2);
    EXPECT_EQ(told, 1);
    const OrvexGDI::CFillBitmap* edited = row->GetPictureFill();
    ASSERT_NE(edited, nullptr);
    // Compares the picture objects themselves: recolouring adds a gradient to the fill and leaves
    // the bitmap shared.
    EXPECT_EQ(edited->GetBitmapForFill(), picture.GetBitmapForFill()) << "the picture is kept";
    EXPECT_TRUE(edited->WantInvertedTiling());
    ASSERT_NE(edited->GetGradientRecolour(), nullptr);
    EXPECT_EQ((*edited->GetGradientRecolour())[1].GetColour().GetRGB(), RGB(0, 0, 240));

    // The row's "None" clears it; "Edit" then has nothing to open.
    row->Choose(nullptr);
    EXPECT_EQ(told, 2);
    {
        // The hook would accept and count an editor, so one opened by mistake would raise both
        // editors and told.
        const CDialog::ModalHook previous = runEditor(true);
        WithPictureFlyout(*row, [](CFillFlyout& flyout) {
            ASSERT_TRUE(flyout.GetButton());
            EXPECT_FALSE(flyout.GetButton()->isEnabled());
            // Pressed although it is disabled. The counts below stay at 2, so the press has no
            // effect.
            flyout.PressButton();
        });
        CDialog::SetModalHook(previous);
    }
    EXPECT_EQ(editors, 2);
    EXPECT_EQ(told, 2);
}

// The reflection-map row offers its own galleries in larger cells in a wider flyout.
TEST_F(BitmapSelectorTest, AReflectionMapRowsFlyoutOffersItsOwnGalleriesInLargerCells)
{
    OrvexUiGdi::CPropertyGrid grid;
    auto* row = grid.AddCell(grid.AddCategory(QStringLiteral("Relief")),
                             std::make_unique<CReflectionMapPropertyCell>(1, QStringLiteral("Pattern"), nullptr));
    PictureFlyoutShown shown;
    WithPictureFlyout(*row, [&](CFillFlyout& flyout) { shown = PictureFlyoutOf(flyout); });
    EXPECT_EQ(shown.width, 220);
    EXPECT_EQ(shown.button, QStringLiteral("None"));
    // The expected names come from the table itself, because this gallery is not the one built by
    // the fixture.
    const CBitmapCategoryTable& maps = GetReflectionMapCategoryTable();
    // Must hold before the loop, which indexes titles and sides by the table's category numbers.
    ASSERT_EQ(shown.titles.size(), maps.GetCategoryCount());
    for (int c = 0; c < maps.GetCategoryCount(); ++c) {
        EXPECT_EQ(shown.titles[c], maps.GetCategoryName(c));
        EXPECT_EQ(shown.sides[c], 64064);
    }
    EXPECT_FALSE(row->GetBitmap());
}

TEST(PaperTextureOpacity, PercentAndLevelConvertRounded)
{
    struct Case {
        int percent;
        int alpha;
    };
    // Checked in both directions. 50 % is 127.5 and rounds to 128, and 128 of 255 is 50.2 %, which
    // gives 50 again. 1 % is 2.55 and rounds to 3, which is 1.2 % and gives 1. Not every level
    // survives the way back: 2 is 0.8 %, which rounds to 1 and then to level 3.
    const Case kCases[] = {{100, 255}, {50, 128}, {1, 3}, {0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(CPaperTextureDlg::AlphaOfOpacityPercent(c.percent), c.alpha);
        EXPECT_EQ(CPaperTextureDlg::OpacityPercentOf(c.alpha), c.percent);
    }
}
