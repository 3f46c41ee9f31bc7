// The palette creator: how far the picture is reduced for the analysis, the picture it shows, the colours it
// finds, when it offers to generate again, and what Cancel leaves.
#include "dialogs/PaletteCreatorDialog.h"

#include "platform/gdi/LtBitmap.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/XTPPropertyGrid.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QImage>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

namespace {

// A picture of four flat quadrants: red, green, blue, yellow.
CPtr<OrvexGDI::CLtBitmap> FourColours(int width, int height)
{
    // setPixel takes 0xAARRGGBB values for this format, and the leading FF makes each pixel
    // opaque.
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer division gives the odd pixel to the right and lower parts: a width of 103
            // splits into 51 columns on the left and 52 on the right.
            const bool right = x >= width / 2, low = y >= height / 2;
            image.setPixel(x, y, low ? (right ? 0xFFFFFF00u : 0xFF0000FFu) : (right ? 0xFF00C000u : 0xFFFF0000u));
        }
    return OrvexGDI::CLtBitmap::FromImage(image);
}

// Waits for the analysis running now to show its colours.
void WaitForResults(const PaletteCreatorDialog& dialog, int results)
{
    // Results arrive through this thread's event loop, so waiting means processing events.
    // WaitForMoreEvents sleeps until something comes instead of spinning. There is no time limit:
    // the loop ends only once the count is reached.
    while (dialog.GetResultCount() < results)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void RunCreator(PaletteCreatorDialog& dialog, const std::function<void(PaletteCreatorDialog&)>& user, bool ok = true)
{
    // Ends the dialog itself after user returns, so the lambdas in the tests must not call OnOK or
    // OnCancel. A failed ASSERT inside user leaves only that lambda, and the dialog is still
    // closed.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) {
        user(dialog);
        if (ok)
            dialog.OnOK();
        else
            dialog.OnCancel();
    });
    dialog.DoModal();
    CDialog::SetModalHook(previous);
}

} // namespace

TEST(PaletteCreatorDialog, AccuracyChoosesHowFarThePictureIsReduced)
{
    const CPtr<OrvexGDI::CLtBitmap> picture = FourColours(103, 81);
    PaletteCreatorDialog dialog(picture, nullptr);
    struct Case {
        int accuracy;
        int level;
        int width;
        int height;
    };
    // The pairs sit on both sides of each step: 0 to 33 gives level 0, 34 to 67 level 1, 68 to 100
    // level 2. Level 0 divides the sides by 4 and level 1 by 2, rounding down: 103 x 81 becomes 25
    // x 20 and 51 x 40. Level 2 keeps the size.
    for (const Case& c : {Case{0, 0, 25, 20}, Case{33, 0, 25, 20}, Case{34, 1, 51, 40}, Case{67, 1, 51, 40},
                          Case{68, 2, 103, 81}, Case{100, 2, 103, 81}}) {
        EXPECT_EQ(PaletteCreatorDialog::ReductionLevel(c.accuracy), c.level) << c.accuracy;
        const CPtr<OrvexGDI::CLtBitmap> traced = dialog.GetTraceBitmap(c.level);
        ASSERT_TRUE(traced) << c.accuracy;
        EXPECT_EQ(traced->GetWidth(), c.width) << c.accuracy;
        EXPECT_EQ(traced->GetHeight(), c.height) << c.accuracy;
    }
    // At full size the picture itself is handed out, not a copy.
    EXPECT_EQ(dialog.GetTraceBitmap(2).get(), picture.get());
}

TEST(PaletteCreatorDialog, FindsTheFourColoursOfAFourColourPicture)
{
    PaletteCreatorDialog dialog(FourColours(400, 300), nullptr);
    RunCreator(dialog, [](PaletteCreatorDialog& d) {
        WaitForResults(d, 1);
        ASSERT_NE(d.GetSwatchGrid(), nullptr);
        // One run makes one category of swatches, and the four colours are its children.
        ASSERT_EQ(d.GetSwatchGrid()->GetTopLevelCount(), 1);
        const auto* swatches =
            dynamic_cast<const OrvexUiGdi::CGridCategoryInfo*>(d.GetSwatchGrid()->GetRoot().GetAt(0));
        ASSERT_NE(swatches, nullptr);
        EXPECT_EQ(swatches->GetCount(), 4);
    });
    std::vector<std::uint32_t> found = dialog.GetColours();
    // The order in which colours are found is not part of the check. COLORREF keeps red in the
    // lowest byte, so sorted as numbers yellow (0x00FFFF) comes before blue (0xFF0000).
    std::sort(found.begin(), found.end());
    // As COLORREF: red, green, blue, yellow.
    EXPECT_EQ(found, (std::vector<std::uint32_t>{0x0000FF, 0x00C000, 0x00FFFF, 0xFF0000}));
}

TEST(PaletteCreatorDialog, OnlyAnalysisSettingsOfferToGenerateAgainAndOnce)
{
    PaletteCreatorDialog dialog(FourColours(200, 200), nullptr);
    RunCreator(dialog, [](PaletteCreatorDialog& d) {
        WaitForResults(d, 1);
        OrvexUiGdi::CXTPPropertyGrid* grid = d.GetPropertyGrid();
        ASSERT_NE(grid, nullptr);
        // Each cast gives null if the item is missing or of another kind; the assert below covers
        // all three.
        auto* clear = dynamic_cast<OrvexUiGdi::CXTPPropertyGridItemBool*>(grid->FindItem(PaletteCreatorDialog::kClearItem));
        auto* palette = dynamic_cast<OrvexUiGdi::CXTPPropertyGridItemEnum*>(grid->FindItem(PaletteCreatorDialog::kPaletteItem));
        auto* most = dynamic_cast<OrvexUiGdi::CXTPPropertyGridItemNumber*>(grid->FindItem(PaletteCreatorDialog::kMaxColoursItem));
        ASSERT_TRUE(clear && palette && most);
        clear->Check(true);
        palette->Choose(1);
        // Clearing and the choice of palette do not affect the analysis, so no verb is offered
        // yet.
        EXPECT_EQ(grid->GetVerbCount(), 0);
        // Two changes in a row must still leave a single verb in the grid.
        most->Enter(3);
        most->Enter(2);
        EXPECT_EQ(grid->GetVerbCount(), 1);
        // Generating again reads the new settings and takes the verb away.
        ASSERT_TRUE(grid->ClickVerb(PaletteCreatorDialog::kRegenerate));
        EXPECT_EQ(grid->GetVerbCount(), 0);
        // Opening the dialog started the first generation and the verb started the second.
        EXPECT_EQ(d.GetGenerationCount(), 2);
        // The count goes on from the first run, so 2 stands for the new result; waiting for 1
        // would return at once with the old colours.
        WaitForResults(d, 2);
        // The picture has four colours, but the limit entered last is 2.
        EXPECT_EQ(d.GetColours().size(), 2u);
    });
    // The setting can still be read after the dialog has closed with OK.
    EXPECT_TRUE(dialog.GetClear());
}

TEST(PaletteCreatorDialog, GeneratingAgainWhileRunningStartsOverAndCancelChoosesNoPalette)
{
    PaletteCreatorDialog dialog(FourColours(300, 300), nullptr);
    RunCreator(
        dialog,
        [](PaletteCreatorDialog& d) {
            d.Regenerate();
            d.Regenerate();
            // One generation from opening and one from each call, even though the earlier ones had
            // not been waited for.
            EXPECT_EQ(d.GetGenerationCount(), 3);
            // Only one result is waited for, because a run that was started over need not deliver
            // one.
            WaitForResults(d, 1);
            EXPECT_EQ(d.GetColours().size(), 4u);
        },
        false);
    EXPECT_EQ(dialog.GetTargetPalette(), nullptr);
    // Closing must leave no analysis running behind the dialog.
    EXPECT_FALSE(dialog.IsGenerating());
}

TEST(PaletteCreatorDialog, ASmallPictureIsShownAtItsOwnSizeALargeOneReduced)
{
    for (const QSize size : {QSize(40, 30), QSize(2000, 1000)}) {
        PaletteCreatorDialog dialog(FourColours(size.width(), size.height()), nullptr);
        RunCreator(dialog, [&](PaletteCreatorDialog& d) {
            // The picture is there as soon as the dialog opens; nothing here waits for the
            // analysis.
            const CPtr<OrvexGDI::CLtBitmap>& shown = d.GetDisplayedPicture();
            ASSERT_TRUE(shown);
            // Tells the two sizes apart: 40 x 30 has to come out exactly, while 2000 x 1000 only
            // has to be smaller.
            if (size.width() < 100) {
                EXPECT_EQ(shown->GetWidth(), 40);
                EXPECT_EQ(shown->GetHeight(), 30);
            } else {
                EXPECT_LT(shown->GetWidth(), 700);
                // Whole pixels can shift the 2:1 shape a little: 601 x 300 gives 2.003 and passes,
                // 620 x 300 gives 2.067 and fails.
                EXPECT_NEAR(double(shown->GetWidth()) / shown->GetHeight(), 2.0, 0.02);
            }
        });
    }
}

// The settings show whole: each value's editor stands in its own column beside the label and is wide enough
// for what it shows ("Document Palette", not "Documen"; the slider beside its number, not over the label).
TEST(PaletteCreatorDialog, TheSettingsShowTheirLabelsAndValuesWhole)
{
    PaletteCreatorDialog dialog(FourColours(40, 30), nullptr);
    RunCreator(
        dialog,
        [](PaletteCreatorDialog& d) {
            OrvexUiGdi::CXTPPropertyGrid* grid = d.GetPropertyGrid();
            ASSERT_NE(grid, nullptr);
            QTreeWidget* tree = grid->GetTree();
            // Rows in a closed category have no place on the screen. Opening them all and then
            // processing events lets the layout settle before positions and widths are read.
            tree->expandAll();
            QCoreApplication::processEvents();
            const QFontMetrics metrics(tree->font());
            int editors = 0;
            // The top level holds the categories and their children are the settings, with the
            // label in column 0 and the value in column 1.
            for (int c = 0; c < tree->topLevelItemCount(); ++c) {
                for (int i = 0; i < tree->topLevelItem(c)->childCount(); ++i) {
                    QTreeWidgetItem* item = tree->topLevelItem(c)->child(i);
                    SCOPED_TRACE(item->text(0).toStdString());
                    QWidget* editor = tree->itemWidget(item, 1);
                    // A row without an editor widget has nothing to measure.
                    if (!editor)
                        continue;
                    ++editors;
                    // Both numbers count from the left edge of the tree's viewport, which is the
                    // editor's parent, so they can be compared directly.
                    EXPECT_GE(editor->x(), tree->columnViewportPosition(1)) << "the editor leaves the label alone";
                    EXPECT_GE(editor->width(), editor->minimumSizeHint().width());
                    // A combo box is also held to the text it shows now, measured in the tree's
                    // font, plus 24 pixels.
                    if (auto* combo = qobject_cast<QComboBox*>(editor))
                        EXPECT_GE(editor->width(), metrics.horizontalAdvance(combo->currentText()) + 24);
                }
            }
            // Without this count a grid that shows no editors would pass, as the checks above
            // would not run at all.
            EXPECT_GE(editors, 3);
        },
        false);
}
