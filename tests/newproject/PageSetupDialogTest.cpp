// The page setup dialog run modally with a hook in the user's place: Return acts only while OK is enabled, OK
// builds its results from the cell chosen at that moment, a custom page type takes the properties grid's
// settings, and Cancel hands nothing over.
#include "PageTypeFolderFixture.h"

#include "document/DrawingScale.h"
#include "newproject/MivoPagePropertiesGrid.h"
#include "newproject/MivoPageSetupDialog.h"
#include "newproject/MivoPageTypeGrid.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/print/Printer.h"
#include "platform/ui/WebBrowser2.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Keeps the machine's printers out of the dialog, so its results do not depend on where the test
// runs.
class SetupNoQueues : public OrvexUiGdi::IPrintSystem {
public:
    std::vector<OrvexUiGdi::PrintQueueInfo> ListQueues() override { return {}; }
    int SubmitFile(const QString&, const QString&, const QString&, int, int, QString&) override { return 0; }
};

// Returns the first cell with exactly that text, or null when there is none. The names in the
// fixture's folder differ, so first means only.
MivoPageTypeGrid::Cell* SetupCellNamed(MivoPageTypeGrid& grid, const QString& name)
{
    for (MivoPageTypeGrid::Cell* cell : grid.GetPageTypeCells())
        if (cell->GetText() == name)
            return cell;
    return nullptr;
}

// Clicks through real mouse events instead of a select call, so the grid's own handling decides
// whether the cell can be chosen. sendEvent delivers directly, so the choice is settled on return.
void ClickSetupCell(MivoPageTypeGrid& grid, MivoPageTypeGrid::Cell* cell)
{
    // Scrolling can move the row, so it comes before the row's rectangle is read.
    grid.EnsureVisible(cell);
    const QPointF at = grid.GetRowRect(cell).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &press);
    // Qt's button state on a release leaves out the button just let go, hence NoButton here and
    // LeftButton on the press.
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&grid, &release);
}

// Sends the key to the given widget, the grid in these tests, so Return has to find its way from
// there to the dialog.
void PressSetupReturn(QWidget* widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Runs the dialog on the folder with the user's part in play, once every thumbnail is in.
int RunSetupDialog(MivoPageSetupDialog& dialog, const std::function<void(MivoPageSetupDialog&)>& play)
{
    // The hook runs inside DoModal. The cast holds because DoModal below is called on a
    // MivoPageSetupDialog.
    const CDialog::ModalHook old = CDialog::SetModalHook([&](CDialog& running) {
        auto& setup = static_cast<MivoPageSetupDialog&>(running);
        // Templates are read in the background and an unreadable one cannot be chosen, so clicking
        // before the reading ends would make the outcome depend on timing.
        pagetypes::WaitUntil([&] { return !setup.GetPageTypeGrid()->IsReadingThumbnails(); });
        play(setup);
    });
    const int result = dialog.DoModal();
    // Puts the earlier hook back, since this one refers to locals of this function.
    CDialog::SetModalHook(old);
    return result;
}

// Each test gets a new folder and dialog. The folder is declared first and so destroyed last,
// which keeps the files in place for as long as the dialog exists.
class PageSetupDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OrvexUiGdi::OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<SetupNoQueues>());
        // A fatal failure here skips the test body, so no test runs on a half-made folder.
        ASSERT_TRUE(folder.ok);
        dialog.pageTypeFolder = folder.Path();
    }
    pagetypes::Folder folder;
    MivoPageSetupDialog dialog;
};

// Goes through nothing chosen, a good cell, an unreadable cell and another good cell in one run of
// the dialog, so a choice left over from an earlier step would show in the result.
TEST_F(PageSetupDialogTest, ReturnActsOnlyWhileOKIsEnabledAndOKTakesTheCellChosenNow)
{
    const int result = RunSetupDialog(dialog, [&](MivoPageSetupDialog& setup) {
        MivoPageTypeGrid& grid = *setup.GetPageTypeGrid();
        EXPECT_FALSE(setup.IsOKEnabled());
        PressSetupReturn(&grid);
        EXPECT_FALSE(setup.GetPageType());
        ClickSetupCell(grid, SetupCellNamed(grid, "A5 Card"));
        EXPECT_TRUE(setup.IsOKEnabled());
        // A template that cannot be read cannot be chosen, and the earlier choice goes with it.
        ClickSetupCell(grid, SetupCellNamed(grid, "Broken"));
        EXPECT_FALSE(setup.IsOKEnabled());
        EXPECT_EQ(grid.GetSelectedData(), nullptr);
        PressSetupReturn(&grid);
        // Calls OnOK directly, past the disabled button, so the dialog itself must refuse when no
        // cell is chosen. It must also stay usable, as the click on Tent Card follows.
        setup.OnOK();
        EXPECT_FALSE(setup.GetPageType()) << "neither Return nor OK takes the earlier choice";
        ClickSetupCell(grid, SetupCellNamed(grid, "Tent Card"));
        ASSERT_TRUE(setup.IsOKEnabled());
        // The same key that did nothing twice now closes the dialog with IDOK.
        PressSetupReturn(&grid);
    });
    ASSERT_EQ(result, IDOK);
    ASSERT_TRUE(dialog.GetPageType());
    EXPECT_EQ(dialog.GetPageType()->name, QStringLiteral("Tent Card"));
    const auto model = dialog.TakeDocModel();
    ASSERT_TRUE(model);
    // 261 is the type the fixture saved in tent.mivo, where A5 Card has 260, so the model is that
    // of the last cell clicked.
    EXPECT_EQ(model->GetType(), 261);
    // The kind comes from the category: the heading holding Tent Card has documentType 1 in the
    // folder's XML.
    EXPECT_EQ(model->GetDocumentType(), 1);
    EXPECT_TRUE(dialog.TakePrintInfo());
    EXPECT_TRUE(dialog.TakeDrawingScale());
    EXPECT_TRUE(dialog.GetTemplatePath().isEmpty()) << "a template without content brings only its page model";
}

// Takes two routes through OK: a page type marked hasContent hands over the path of its file, and
// a custom one, which has no file, gets its model from the properties grid.
TEST_F(PageSetupDialogTest, ATemplateWithContentNamesItsPathAndACustomTypeTakesTheProperties)
{
    ASSERT_EQ(RunSetupDialog(dialog, [](MivoPageSetupDialog& setup) {
                  MivoPageTypeGrid& grid = *setup.GetPageTypeGrid();
                  ClickSetupCell(grid, SetupCellNamed(grid, "Album Page"));
                  // isVisibleTo asks whether the widget would show if the window did, so the
                  // answer does not depend on the window being on screen.
                  EXPECT_TRUE(setup.GetHelpBrowser()->isVisibleTo(setup.GetDialogWindow()));
                  setup.OnOK();
              }),
              IDOK);
    EXPECT_EQ(dialog.GetTemplatePath(), folder.dir.filePath("Albums/page.mivo"));

    // A second dialog on the same folder, so nothing chosen in the first can reach the custom
    // page.
    MivoPageSetupDialog custom;
    custom.pageTypeFolder = folder.Path();
    ASSERT_EQ(RunSetupDialog(custom, [](MivoPageSetupDialog& setup) {
                  MivoPageTypeGrid& grid = *setup.GetPageTypeGrid();
                  ClickSetupCell(grid, SetupCellNamed(grid, "Custom Page"));
                  MivoPagePropertiesGrid* properties = setup.GetPropertiesGrid();
                  EXPECT_TRUE(properties->isVisibleTo(setup.GetDialogWindow()));
                  EXPECT_FALSE(setup.GetHelpBrowser()->isVisibleTo(setup.GetDialogWindow()));
                  // Entered after the custom cell is chosen, when the properties have taken the
                  // place of the help. 5 in at 72000 to the inch is the 360000 checked at the end.
                  EXPECT_TRUE(properties->GetLength(MivoPagePropertiesGrid::kWidth)->Enter(QStringLiteral("5in")));
                  setup.OnOK();
              }),
              IDOK);
    EXPECT_TRUE(custom.GetPageType()->isCustom);
    const auto model = custom.TakeDocModel();
    ASSERT_TRUE(model);
    EXPECT_EQ(model->GetSheetSize().cx, 360000);
}

TEST_F(PageSetupDialogTest, CancelHandsNothingOver)
{
    ASSERT_EQ(RunSetupDialog(dialog, [](MivoPageSetupDialog& setup) {
                  MivoPageTypeGrid& grid = *setup.GetPageTypeGrid();
                  // A valid choice is made first, so the empty results below come from Cancel and
                  // not from having nothing chosen.
                  ClickSetupCell(grid, SetupCellNamed(grid, "A5 Card"));
                  setup.OnCancel();
              }),
              IDCANCEL);
    EXPECT_FALSE(dialog.GetPageType());
    EXPECT_FALSE(dialog.TakeDocModel());
    EXPECT_TRUE(dialog.GetTemplatePath().isEmpty());
}

} // namespace

// The units last chosen in the options come with a new project, whether its page type is a ready one or custom:
// the project start keeps the handed-over scale as the default again, so a fresh inch scale would undo the choice.
TEST_F(PageSetupDialogTest, TheScaleHandedOverHasTheUnitsLastChosen)
{
    constexpr int kMillimetres = 2;
    // The registry is set up under names of this test before the default scale is read or written.
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("PageSetupScale"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    CDrawingScale kept;
    // Holds the defaults found at the start, to be written back at the end.
    kept.LoadDefaultConfiguration();
    // A copy, so the saved defaults differ from the earlier ones in the unit alone.
    CDrawingScale chosen(kept);
    chosen.SetUnit(kMillimetres);
    ASSERT_TRUE(chosen.SaveDefaultConfiguration());
    // One ready page type and one custom, because the two get their results by different routes
    // and both must hand over the stored unit.
    for (const char* type : {"Tent Card", "Custom Page"}) {
        SCOPED_TRACE(type);
        MivoPageSetupDialog setup;
        setup.pageTypeFolder = folder.Path();
        ASSERT_EQ(RunSetupDialog(setup, [type](MivoPageSetupDialog& running) {
                      MivoPageTypeGrid& grid = *running.GetPageTypeGrid();
                      ClickSetupCell(grid, SetupCellNamed(grid, QString::fromLatin1(type)));
                      running.OnOK();
                  }),
                  IDOK);
        const std::unique_ptr<CDrawingScale> scale = setup.TakeDrawingScale();
        ASSERT_TRUE(scale);
        EXPECT_EQ(scale->GetPageUnitType(), kMillimetres);
    }
    kept.SaveDefaultConfiguration();
}
