// Tweak Letter: the alphabet stands on one baseline in a grid at one scale, the chosen letter large with its
// guide lines; field edits change only working copies until OK writes them into the letters, and Cancel keeps
// the letters as they were.
#include "assets/AssetLetter.h"
#include "assets/AssetPack.h"
#include "assets/DocumentAssetPack.h"
#include "assetui/AssetLetterAlignmentCell.h"
#include "assetui/AssetLetterAlignmentEditor.h"
#include "assetui/AssetLetterAlignmentGrid.h"
#include "assetui/AssetLetterOriginEditorDialog.h"
#include "assetui/AssetPackManagerDialog.h"
#include "dialogs/KeyboardDlg.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleNone.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/OUIUnitSpinningEdit.h"
#include "platform/gdi/LtBitmap.h"
#include "support/GoldenPicture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Checks letter alignment from the smallest part up: cells and their grid, then the large editor,
// then the Tweak Letter dialog, and last the way to it from the Creator. The first tests build
// plain boxes as letters and need no document, while LetterOriginTest puts four letters into a
// document's pack. There a modal hook plays the person inside DoModal, and the tests then read the
// same letter objects back to see what OK or Cancel left in them. Lengths are compared in internal
// units, 72000 to the inch.
constexpr OCUnit::UnitId kUnits{OCUnit::kInternal, 1.0};

// A filled box with an optional line, whose render bounds reach half the line's width past the outline.
CPtr<CBaseDo> LetterBox(int width, int height, double lineWidth = 0.0)
{
    // The outline is exactly width by height with its top left at 0, 0, so only a line can make
    // the render bounds differ from it.
    O2DPolyCurve curves;
    curves.AddRect(CRect(0, 0, width, height));
    CPtr<CBaseDo> box(MakePtr<CPolyCurveDo>(curves));
    const OrvexGDI::CFillSolid fill(RGB(30, 60, 200), QStringLiteral("Blue"));
    box->SetBrushFill(&fill, false, true);
    if (lineWidth > 0.0) {
        const OrvexGDI::CFillSolid pen(RGB(0, 0, 0), QStringLiteral("Black"));
        box->SetPenFill(&pen);
        const OrvexGDI::CLineStyleSolid line(lineWidth);
        box->SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    } else {
        // Without a width the line is switched off outright, so that the render bounds end on the
        // outline and the letter reaches 0 below it.
        const OrvexGDI::CLineStyleNone none;
        box->SetLineStyle(&none, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    }
    // Comes after the line style, since the bounds depend on it: a 4000-unit line reaches 2000
    // past the outline.
    box->RecalcBounds();
    return box;
}

// Builds a letter whose only object is one LetterBox, so its outline and reach below the baseline
// are known exactly.
CPtr<CAssetLetter> MakeLetter(char16_t character, int width, int height, double lineWidth = 0.0)
{
    CPtr<CAssetLetter> letter = MakePtr<CAssetLetter>(character);
    letter->SetObjects({LetterBox(width, height, lineWidth)}, true);
    return letter;
}

double Units(const OCUnit& value) { return value.GetValue(kUnits.type); }

// A grid of 50 x 50 cells holding the letters.
struct LetterGrid {
    // The grid takes ownership of the category and the cells. The cells vector only borrows them,
    // in the order of the letters, so that cells[i] shows letters[i] for as long as the grid
    // lives.
    explicit LetterGrid(const std::vector<CPtr<CAssetLetter>>& letters)
    {
        auto category = std::make_unique<OrvexUiGdi::CGridCategoryInfo>(QString());
        category->SetCellWidth(50);
        category->SetCellHeight(50);
        category->SetCellStyle(4);
        OrvexUiGdi::CGridCategoryInfo* added = grid.AddCategory(std::move(category));
        for (const CPtr<CAssetLetter>& letter : letters)
            cells.push_back(static_cast<CAssetLetterAlignmentCell*>(
                grid.AddCell(std::make_unique<CAssetLetterAlignmentCell>(letter.get()), added)));
    }
    CAssetLetterAlignmentGrid grid;
    std::vector<CAssetLetterAlignmentCell*> cells;
};

// Gives each test a document whose pack holds the letters A to D. The letters vector shares the
// very objects in the pack, so a test sees through it what the dialog wrote.
class LetterOriginTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CVnDocModel model(CVantilDoc::TypeNormal);
        model.SetSheetSize(CSize(720000, 720000));
        model.SetPageCount(1);
        document.InitFromDocModel(model, false);
        own = GetDocumentAssetPack(document);
        ASSERT_TRUE(own);
        for (const auto& [c, h] : {std::pair<char16_t, int>{u'A', 72000}, {u'B', 36000}, {u'C', 54000}, {u'D', 18000}}) {
            CPtr<CAssetLetter> letter = MakeLetter(c, 36000, h);
            // Each letter gets a left space of its own, 100 for A up to 400 for D, so a field
            // filled from the wrong letter shows up.
            letter->SetAWidth(OCUnit(100.0 * (c - u'A' + 1), kUnits));
            letters.push_back(letter);
            own->AddAsset(AssetType::Letter, letter);
        }
        own->SetModified(false);
    }
    void TearDown() override { CDialog::SetModalHook({}); }

    // Runs Tweak Letter opened at the letter index; steps play the person, then OK or Cancel.
    int RunDialog(int index, const std::function<void(CAssetLetterOriginEditorDialog&)>& steps, int end)
    {
        CDialog::SetModalHook([&](CDialog& dialog) {
            auto* editor = dynamic_cast<CAssetLetterOriginEditorDialog*>(&dialog);
            // Dialogs other than the editor pass through untouched.
            if (!editor)
                return;
            steps(*editor);
            if (end == IDOK)
                editor->OnOK();
            else
                editor->OnCancel();
        });
        CAssetLetterOriginEditorDialog dialog(&document, nullptr);
        // Set ahead of DoModal, so that the steps already find the letter chosen; -1 chooses none.
        dialog.SetInitialSelection(index);
        return dialog.DoModal();
    }

    CVantilDoc document;
    DocumentAssetPack* own = nullptr;
    std::vector<CPtr<CAssetLetter>> letters;
};

} // namespace

TEST(LetterAlignment, TheLargestLetterFillsItsCellAndTheOthersShrinkInProportion)
{
    struct Case {
        const char* name;
        std::vector<int> heights;
        int largest;
        std::vector<double> scales;
    };
    const Case cases[] = {
        {"twice as tall", {75000, 37500}, 0, {1.0, 0.5}},
        {"largest second", {37500, 75000, 150000}, 2, {0.25, 0.5, 1.0}},
        {"none larger than its cell", {30000, 15000}, -1, {1.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CPtr<CAssetLetter>> alphabet;
        for (const int h : c.heights)
            alphabet.push_back(MakeLetter(u'x', h / 2, h));
        LetterGrid fixture(alphabet);
        // Starts at a value that is neither an index nor the -1 for no such letter, so an index
        // left unwritten fails the check.
        int index = -2;
        CAssetLetterAlignmentCell* largest = fixture.grid.FindLargestLetterCell(&index);
        EXPECT_EQ(index, c.largest);
        EXPECT_EQ(largest, c.largest < 0 ? nullptr : fixture.cells[size_t(c.largest)]);
        // The largest letter gets scale 1 and the others their height over its height: beside
        // 150000, a height of 37500 gets 0.25 and 75000 gets 0.5. When every letter fits its cell,
        // all keep 1.
        fixture.grid.UpdateCellScales();
        for (size_t i = 0; i < c.scales.size(); ++i)
            EXPECT_NEAR(fixture.cells[i]->GetScale(), c.scales[i], 1e-9) << i;
    }
}

TEST(LetterAlignment, TheBaselineIsTheMeanReachBelowTheOutlinesAndEveryCellTakesIt)
{
    // Lines of 0 and 4000 units reach 0 and 2000 below their outlines.
    LetterGrid fixture({MakeLetter(u'a', 20000, 20000), MakeLetter(u'b', 20000, 20000, 4000.0)});
    // The mean of 0 and 2000 is 1000. The call also hands the result to every cell, which the loop
    // below relies on, as nothing else has set it.
    EXPECT_DOUBLE_EQ(Units(fixture.grid.ComputeBaseline()), 1000.0);
    for (CAssetLetterAlignmentCell* cell : fixture.cells)
        EXPECT_DOUBLE_EQ(Units(cell->GetBaseline()), 1000.0);
    fixture.grid.SetBaseline(OCUnit(0.0, kUnits));
    for (CAssetLetterAlignmentCell* cell : fixture.cells)
        EXPECT_DOUBLE_EQ(Units(cell->GetBaseline()), 0.0);
    // With no letters there is nothing to average, and the baseline is 0.
    LetterGrid empty({});
    EXPECT_DOUBLE_EQ(Units(empty.grid.ComputeBaseline()), 0.0);
}

TEST(LetterAlignment, AnOutlineStandsOnTheBaselineWhateverReachesBelowIt)
{
    // 20000-unit squares in a 50-pixel cell: a picture 34 pixels high fitted inside the 8-pixel inset.
    CPtr<CAssetLetter> plain = MakeLetter(u'a', 20000, 20000);
    CPtr<CAssetLetter> lined = MakeLetter(u'b', 20000, 20000, 2000.0);
    CAssetLetterAlignmentCell flat(plain.get());
    CAssetLetterAlignmentCell hanging(lined.get());
    const QRect cellRect(0, 0, 50, 50);
    int row = 0;
    // Baseline 0: the guide is the cell's lowest row and the flat letter's picture ends on it.
    const QRect content = CAssetLetterAlignmentCell::ContentRect(cellRect, QSize(34, 34), 4);
    // The inset of 8 on each side leaves 50 - 16 = 34 pixels, which the square picture fills
    // completely.
    EXPECT_EQ(content, QRect(8, 8, 34, 34));
    const QRect flatTarget = flat.PlacedTarget(cellRect, content, &row);
    EXPECT_EQ(row, 49);
    // QRect::bottom is the last row inside the rectangle, so a 50-pixel cell starting at 0 ends at
    // 49.
    EXPECT_EQ(flatTarget.bottom(), 49);
    // The line's 1000 units below the outline hang below the cell's bottom; the outline's bottom stays there.
    const QRect hangingTarget = hanging.PlacedTarget(cellRect, content, &row);
    const CRect render = hanging.GetObjectsBounds();
    // The line makes the render bounds 22000 high, so 1000 units below the outline are 1000 * 34 /
    // 22000 = 1.5 pixels, cut to 1. The picture therefore ends on row 50, one below the cell.
    const int below = int((render.bottom - hanging.GetObjectsOutlineBounds().bottom) * 34.0 / render.Height());
    EXPECT_GT(below, 0);
    EXPECT_EQ(hangingTarget.bottom(), 49 + below);
    // A raised baseline and a vertical offset move the picture up and down by their pixels.
    hanging.SetBaseline(OCUnit(11000.0, kUnits));
    hanging.SetYOffset(OCUnit(5500.0, kUnits));
    const double k = 34.0 / render.Height();
    const QRect moved = hanging.PlacedTarget(cellRect, content, &row);
    EXPECT_EQ(row, 50 - int(11000 * k) - 1);
    // At 34 pixels for 22000 units the baseline of 11000 lifts the picture by 17 pixels and the
    // offset of 5500 lowers it by 8.5, cut to 8. Each part is cut to whole pixels on its own, so
    // adding them before the cut could differ by one.
    EXPECT_EQ(moved.bottom(), 49 + below - int(11000 * k) + int(5500 * k));
}

TEST(LetterAlignment, TheEditorMovesItsKeptPictureForValuesAndRendersAgainForSize)
{
    CPtr<CAssetLetter> letter = MakeLetter(u'a', 36000, 72000);
    CAssetLetterAlignmentEditor editor;
    editor.resize(200, 200);
    editor.show();
    // At this zoom in a widget 200 high, the 72000-unit letter is 100 pixels tall and 36000 units
    // are 50 wide, which makes 720 units to a pixel.
    editor.SetZoom(50);
    editor.SetLetter(letter.get());
    CAssetLetterAlignmentEditor::Layout before;
    ASSERT_TRUE(editor.ComputeLayout(before));
    EXPECT_EQ(before.target.size(), QSize(50, 100));
    // With all values at 0 both guides lie on the picture's own edges, the baseline on its last
    // row and the left line on its first column.
    EXPECT_EQ(before.baselineRow, before.target.bottom());
    EXPECT_EQ(before.leftLine, before.target.left());
    editor.grab();
    // ComputeLayout works without painting; the grab paints the editor and by then the letter has
    // been rendered once.
    EXPECT_EQ(editor.RenderCount(), 1);

    editor.SetYOffset(OCUnit(7200.0, kUnits));
    editor.SetLeftSpace(OCUnit(3600.0, kUnits));
    CAssetLetterAlignmentEditor::Layout after;
    ASSERT_TRUE(editor.ComputeLayout(after));
    EXPECT_EQ(after.target.top(), before.target.top() + 10) << "7200 units at 100 pixels for 72000";
    // 3600 units at 720 to the pixel are 5 pixels, and more left space pushes the line outwards,
    // to the left.
    EXPECT_EQ(after.leftLine, before.leftLine - 5);
    EXPECT_EQ(after.baselineRow, before.baselineRow);
    editor.grab();
    EXPECT_EQ(editor.RenderCount(), 1) << "values only move the picture";

    editor.resize(400, 400);
    editor.grab();
    EXPECT_EQ(editor.RenderCount(), 2) << "a new size renders the letter again";
    editor.SetLetter(nullptr);
    // Without a letter there is nothing to lay out, and ComputeLayout reports this by returning
    // false.
    EXPECT_FALSE(editor.ComputeLayout(after));
}

// The pictures a person sees: the alphabet in its grid on one baseline at one scale, and the chosen letter large
// with its baseline and side-space lines where the values put them.
TEST(LetterAlignment, TheGridAndTheEditorDrawTheLettersOnTheirGuideLines)
{
    // The line on B reaches 2000 below its outline and the other three reach 0, so the mean
    // baseline is 500 and the letters do not stand on the cells' very bottom.
    LetterGrid fixture({MakeLetter(u'A', 36000, 72000), MakeLetter(u'B', 36000, 36000, 4000.0),
                        MakeLetter(u'C', 54000, 54000), MakeLetter(u'D', 18000, 18000)});
    // Scales and baseline are worked out before the grab, so the picture shows the letters at one
    // common scale and on one line.
    fixture.grid.UpdateCellScales();
    fixture.grid.ComputeBaseline();
    // Four cells of 50 pixels need 200 across, so they fit side by side in one row.
    fixture.grid.resize(220, 60);
    fixture.grid.show();
    const CPtr<OrvexGDI::CLtBitmap> grid = OrvexGDI::CLtBitmap::FromImage(fixture.grid.grab().toImage());
    ASSERT_TRUE(grid);
    ExpectMatchesGolden(*grid, QStringLiteral("assetui/letter_alignment_grid.png"), 8);

    CPtr<CAssetLetter> letter = MakeLetter(u'a', 36000, 72000);
    CAssetLetterAlignmentEditor editor;
    editor.resize(200, 200);
    editor.show();
    editor.SetZoom(50);
    editor.SetLetter(letter.get());
    editor.SetYOffset(OCUnit(7200.0, kUnits));
    editor.SetLeftSpace(OCUnit(3600.0, kUnits));
    const CPtr<OrvexGDI::CLtBitmap> large = OrvexGDI::CLtBitmap::FromImage(editor.grab().toImage());
    ASSERT_TRUE(large);
    ExpectMatchesGolden(*large, QStringLiteral("assetui/letter_alignment_editor.png"), 8);
}

TEST_F(LetterOriginTest, OpeningAtALetterFillsItsFieldsAndWithNoneLeavesThemDisabled)
{
    RunDialog(3, [&](CAssetLetterOriginEditorDialog& dialog) {
        ASSERT_TRUE(dialog.SelectedCell());
        EXPECT_EQ(dialog.SelectedCell()->GetLetter(), letters[3].get());
        EXPECT_EQ(dialog.GetEditor()->GetLetter(), letters[3].get());
        EXPECT_EQ(dialog.GetCharacterField()->text(), QStringLiteral("D"));
        OCUnit left;
        ASSERT_TRUE(dialog.GetField(CAssetLetterOriginEditorDialog::kLeftSpaceId)->GetValue(left));
        // D is the fourth letter, so its left space from SetUp is 4 * 100.
        EXPECT_DOUBLE_EQ(Units(left), 400.0);
        EXPECT_TRUE(dialog.GetCharacterField()->isEnabled());
    }, IDCANCEL);
    RunDialog(-1, [&](CAssetLetterOriginEditorDialog& dialog) {
        EXPECT_FALSE(dialog.SelectedCell());
        EXPECT_FALSE(dialog.GetCharacterField()->isEnabled());
        EXPECT_FALSE(dialog.GetField(CAssetLetterOriginEditorDialog::kLeftSpaceId)->GetWidget()->isEnabled());
        // The baseline belongs to the whole grid and not to one letter, so it can be edited with
        // none chosen.
        EXPECT_TRUE(dialog.GetField(CAssetLetterOriginEditorDialog::kBaselineId)->GetWidget()->isEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(CAssetLetterOriginEditorDialog::kChooseId)->isEnabled());
    }, IDCANCEL);
}

TEST_F(LetterOriginTest, OkWritesTheWorkingValuesIntoTheLettersAndCancelKeepsThem)
{
    const auto edit = [&](CAssetLetterOriginEditorDialog& dialog) {
        // QLineEdit::setText does not emit textEdited, so emptying the field here does not count
        // as typing; the edits below emit the signal themselves.
        dialog.GetField(CAssetLetterOriginEditorDialog::kLeftSpaceId)->GetEdit()->setText(QString());
        QLineEdit* left = dialog.GetField(CAssetLetterOriginEditorDialog::kLeftSpaceId)->GetEdit();
        // Typed as a person types: each edit parses; text that is no length changes nothing.
        left->textEdited(QStringLiteral("abc"));
        // The working copy starts at B's 200 in both runs. In the second run this holds only
        // because the cancelled first run left the letter alone.
        EXPECT_DOUBLE_EQ(Units(dialog.SelectedCell()->GetLeftSpace()), 200.0);
        left->textEdited(QStringLiteral("1in"));
        EXPECT_DOUBLE_EQ(Units(dialog.SelectedCell()->GetLeftSpace()), 72000.0);
        dialog.GetField(CAssetLetterOriginEditorDialog::kYOffsetId)->GetEdit()->textEdited(QStringLiteral("-0.5in"));
        dialog.GetCharacterField()->setText(QString());
        dialog.GetField(CAssetLetterOriginEditorDialog::kBaselineId)->GetEdit()->textEdited(QStringLiteral("0.1in"));
        // A tenth of an inch is 7200 units; the grid takes the baseline and passes it on to every
        // cell, not just the chosen one.
        EXPECT_DOUBLE_EQ(Units(dialog.GetGrid()->GetBaseline()), 7200.0);
        for (CAssetLetterAlignmentCell* cell : dialog.GetGrid()->LetterCells())
            EXPECT_DOUBLE_EQ(Units(cell->GetBaseline()), 7200.0);
    };
    // Cancel has to run before OK: the same edits are played twice, and once OK has written them B
    // would no longer start from its own values.
    EXPECT_EQ(RunDialog(1, edit, IDCANCEL), IDCANCEL);
    EXPECT_DOUBLE_EQ(Units(letters[1]->GetAWidth()), 200.0);
    EXPECT_EQ(letters[1]->GetChar(), u'B');

    EXPECT_EQ(RunDialog(1, edit, IDOK), IDOK);
    EXPECT_DOUBLE_EQ(Units(letters[1]->GetAWidth()), 72000.0);
    // Offsets may be negative: -0.5 inch is stored as -36000.
    EXPECT_DOUBLE_EQ(Units(letters[1]->GetYOffset()), -36000.0);
    EXPECT_EQ(letters[1]->GetChar(), char16_t(0)) << "an emptied character field stores no character";
    EXPECT_EQ(letters[0]->GetChar(), u'A') << "the other letters keep their values";
    EXPECT_DOUBLE_EQ(Units(letters[0]->GetAWidth()), 100.0);
}

TEST_F(LetterOriginTest, ChooseTakesThePickedCharacterIntoTheField)
{
    RunDialog(0, [&](CAssetLetterOriginEditorDialog& dialog) {
        // OnChoose opens the keyboard as a second modal dialog, so a hook that answers it has to
        // be in place before the call, and the editor's own hook returns after it.
        CDialog::ModalHook outer = CDialog::SetModalHook([](CDialog& picker) {
            if (auto* keyboard = dynamic_cast<KeyboardDlg*>(&picker)) {
                keyboard->SetChar(u'q');
                keyboard->OnOK();
            }
        });
        dialog.OnChoose();
        CDialog::SetModalHook(outer);
        EXPECT_EQ(dialog.GetCharacterField()->text(), QStringLiteral("q"));
        // The pick reaches the working copy at once, but the letter itself only with the OK that
        // RunDialog gives at the end.
        EXPECT_EQ(dialog.SelectedCell()->GetCharacter(), u'q');
    }, IDOK);
    EXPECT_EQ(letters[0]->GetChar(), u'q');
}

TEST_F(LetterOriginTest, TweakInTheCreatorOpensTheEditorForLettersAndMarksThePack)
{
    bool opened = false;
    // One hook serves both dialogs. The click opens the editor from within the Creator's turn, so
    // the hook is entered again for the editor and finishes there before the click returns and the
    // Creator ends.
    CDialog::SetModalHook([&](CDialog& dialog) {
        if (auto* creator = dynamic_cast<CAssetPackManagerDialog*>(&dialog)) {
            QWidget* tweak = creator->GetDlgItem(5278);
            ASSERT_TRUE(tweak);
            EXPECT_FALSE(tweak->isEnabled()) << "embellishments have no tweak yet";
            creator->SelectAssetType(int(AssetType::Letter));
            EXPECT_TRUE(tweak->isEnabled());
            static_cast<QAbstractButton*>(tweak)->click();
            creator->EndDialog(IDOK);
            return;
        }
        if (auto* editor = dynamic_cast<CAssetLetterOriginEditorDialog*>(&dialog)) {
            opened = true;
            // Changes a value before OK; SetUp cleared the modified flag, so the mark checked at
            // the end stems from this run.
            editor->GetField(CAssetLetterOriginEditorDialog::kBaselineId)->GetEdit()->textEdited(QStringLiteral("1in"));
            editor->OnOK();
        }
    });
    CAssetPackManagerDialog creator(&document, nullptr, CAssetPackManagerDialog::kModeCreator);
    creator.DoModal();
    // The editor's steps live in the hook, so without this check the test would not notice an
    // editor that never opened.
    EXPECT_TRUE(opened);
    EXPECT_TRUE(own->IsModified());
}
