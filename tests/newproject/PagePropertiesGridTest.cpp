// The custom page type's properties: what each edit shows in the cells and what Apply writes into the page
// model and print settings.
#include "newproject/MivoPagePropertiesGrid.h"

#include "document/DrawingScale.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "platform/print/Printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Grid = MivoPagePropertiesGrid;

// One printer with Letter, A4 and a size of the user's own.
class PropertiesPrinters : public OrvexUiGdi::IPrintSystem {
public:
    // Builds a new list on each call, so the grid sees this one queue whatever printers the
    // machine has.
    std::vector<OrvexUiGdi::PrintQueueInfo> ListQueues() override
    {
        OrvexUiGdi::PrintQueueInfo queue;
        queue.name = QStringLiteral("Desk");
        queue.isDefault = true;
        // The four sides differ on purpose: a side read into the wrong place would show in the
        // margins case. Lengths count 72000 to the inch, so 3600 is 0.05 in and 14400 is 0.2 in.
        queue.margins = CRect(3600, 7200, 10800, 14400);
        // Letter's 612000 by 792000 is 8.5 by 11 in at 72000 to the inch. The user's own size
        // comes last here, so finding it in the paper cell at the start shows that the grid does
        // not just keep the queue's order.
        queue.papers = {{QStringLiteral("Letter"), 1, CSize(612000, 792000)},
                        {QStringLiteral("A4"), 9, CSize(595276, 841890)},
                        {QStringLiteral("Own"), 256, CSize(100000, 200000)}};
        return {queue};
    }
    int SubmitFile(const QString&, const QString&, const QString&, int, int, QString&) override { return 0; }
};

// One row of the table. prepare changes the model before the grid gets it, edit plays the user,
// and check sees the grid together with the objects taken out after Apply. prepare and edit may be
// empty; check is called without a test, so a row must supply it.
struct PropertiesCase {
    const char* name;
    // Multiplies the world distance by ten before the grid opens, which makes the scale 1:10
    // instead of 1:1.
    bool tenToOne;
    std::function<void(CVnDocModel&)> prepare;
    std::function<void(Grid&)> edit;
    std::function<void(Grid&, const CVnDocModel&, const CVnDocPrintInfo&, const CDrawingScale&)> check;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The lambdas capture nothing and work only on what they are handed.
const std::vector<PropertiesCase>& PropertiesCases()
{
    static const std::vector<PropertiesCase> cases = {
        {"Millimetres at 1:1 change both units and every length's display", false, {},
         [](Grid& g) { g.GetCombo(Grid::kUnits)->Choose(Grid::PositionForUnit(OCUnit::kMillimetres)); },
         [](Grid& g, const CVnDocModel&, const CVnDocPrintInfo&, const CDrawingScale& scale) {
             EXPECT_EQ(scale.GetWorldUnitType(), OCUnit::kMillimetres);
             EXPECT_EQ(scale.GetPageUnitType(), OCUnit::kMillimetres);
             EXPECT_FALSE(scale.IsScaled());
             // All six lengths are read, although none of them was edited: a change of unit has to
             // rewrite the text of cells the user did not touch.
             for (int id : {Grid::kWidth, Grid::kHeight, Grid::kLeft, Grid::kTop, Grid::kRight, Grid::kBottom})
                 EXPECT_TRUE(g.GetLength(id)->GetText().endsWith(QStringLiteral("mm")));
         }},
        {"Millimetres at 1:10 change the world unit only", true, {},
         [](Grid& g) { g.GetCombo(Grid::kUnits)->Choose(Grid::PositionForUnit(OCUnit::kMillimetres)); },
         [](Grid&, const CVnDocModel&, const CVnDocPrintInfo&, const CDrawingScale& scale) {
             EXPECT_EQ(scale.GetWorldUnitType(), OCUnit::kMillimetres);
             // The page unit keeps the inches set before the grid opened. At 1:1 the same edit
             // changes it too.
             EXPECT_EQ(scale.GetPageUnitType(), OCUnit::kInches);
         }},
        {"Landscape twice swaps width and height once", false, {},
         [](Grid& g) {
             g.GetCombo(Grid::kOrientation)->Choose(1);
             // Choosing the position that is already chosen must do nothing. A second swap would
             // bring back 612000 by 792000 and fail the check.
             g.GetCombo(Grid::kOrientation)->Choose(1);
         },
         [](Grid&, const CVnDocModel& model, const CVnDocPrintInfo&, const CDrawingScale&) {
             EXPECT_EQ(model.GetSheetSize(), CSize(792000, 612000));
         }},
        {"a paper under Landscape puts its listed size in and keeps Landscape", false, {},
         [](Grid& g) {
             g.GetCombo(Grid::kOrientation)->Choose(1);
             // Landscape comes first, so the paper is put into a sheet that is already swapped to
             // 792000 by 612000. Position 1 is A4, as the size checked below shows.
             g.GetCombo(Grid::kPaperSize)->Choose(1);
         },
         [](Grid& g, const CVnDocModel& model, const CVnDocPrintInfo&, const CDrawingScale&) {
             // The listed size goes in unswapped, narrower than high, while the orientation cell
             // stays at position 1. Neither value is worked out from the other here.
             EXPECT_EQ(model.GetSheetSize(), CSize(595276, 841890));
             EXPECT_EQ(g.GetCombo(Grid::kOrientation)->GetCurSel(), 1);
         }},
        {"Type None to Card says Yes to facing pages, disables it, and applies none", false,
         [](CVnDocModel& m) { m.SetOptionalFacingPages(true); },
         [](Grid& g) { g.GetCombo(Grid::kType)->Choose(1); },
         [](Grid& g, const CVnDocModel& model, const CVnDocPrintInfo&, const CDrawingScale&) {
             // Cell and model differ on purpose: the disabled cell reads Yes while the applied
             // flag is false. prepare turned the flag on, so false can only come from the change
             // of type.
             EXPECT_EQ(g.GetCombo(Grid::kFacingPages)->GetCurSel(), 1);
             EXPECT_FALSE(g.GetCombo(Grid::kFacingPages)->IsEnabled());
             EXPECT_EQ(model.GetType(), 260);
             EXPECT_FALSE(model.IsOptionalFacingPages());
         }},
        {"a margin of -5 shows as 0 and applies as 0", false,
         [](CVnDocModel& m) { m.SetMargins(CRect(-5, 7200, 7200, 7200)); }, {},
         [](Grid& g, const CVnDocModel& model, const CVnDocPrintInfo&, const CDrawingScale&) {
             // No edit runs in this case, so the grid itself brings -5 up to 0 on loading. The
             // other three sides keep 7200.
             EXPECT_EQ(g.GetLength(Grid::kLeft)->GetValue(), 0.0);
             EXPECT_EQ(model.GetMargins(), CRect(0, 7200, 7200, 7200));
         }},
        {"a width of zero is not applied and text that is no length is refused", false, {},
         [](Grid& g) {
             // Enter only says whether the text is a length. "0" is one and is accepted here, and
             // Apply is what leaves the width alone; "tall" is none and is refused at once.
             EXPECT_TRUE(g.GetLength(Grid::kWidth)->Enter(QStringLiteral("0")));
             EXPECT_FALSE(g.GetLength(Grid::kHeight)->Enter(QStringLiteral("tall")));
         },
         [](Grid& g, const CVnDocModel& model, const CVnDocPrintInfo&, const CDrawingScale&) {
             EXPECT_EQ(model.GetSheetSize(), CSize(612000, 792000));
             // The refused text left the cell's earlier value in place.
             EXPECT_EQ(g.GetLength(Grid::kHeight)->GetValue(), 792000.0);
         }},
        {"the margins button reads the printer's margins; print settings fit pages", false, {},
         [](Grid& g) { g.ClickCategoryButton(g.GetCategories().back().get()); },
         [](Grid&, const CVnDocModel& model, const CVnDocPrintInfo& info, const CDrawingScale&) {
             // The edit clicks the button of the last category, so the case relies on the margins
             // category staying last. The sides go from 7200 all round to the queue's four values,
             // in the same order.
             EXPECT_EQ(model.GetMargins(), CRect(3600, 7200, 10800, 14400));
             // No cell was edited for these two; Apply sets them from a default CVnDocPrintInfo.
             EXPECT_EQ(info.GetSettings().printMode, 0);
             EXPECT_TRUE(info.GetSettings().fitToPage);
         }},
    };
    return cases;
}

// Gives every row its own model, scale, print info and grid, so no row sees another's edits. The
// order is fixed: prepare, SetDocument, edit, Apply, take the results, check.
TEST(MivoPagePropertiesGrid, EachEditReachesTheCellsAndTheAppliedSettings)
{
    // The printers object is shared by the whole process, so the fake goes in before the first
    // grid is made and stays until another test replaces it.
    OrvexUiGdi::OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<PropertiesPrinters>());
    for (const PropertiesCase& c : PropertiesCases()) {
        SCOPED_TRACE(c.name);
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetType(1);
        // Letter upright is the starting point that the orientation and zero-width rows compare
        // with.
        model.SetSheetSize(CSize(612000, 792000));
        model.SetPageCount(1);
        model.SetMargins(CRect(7200, 7200, 7200, 7200));
        if (c.prepare)
            c.prepare(model);
        CDrawingScale scale;
        scale.SetUnit(OCUnit::kInches);
        if (c.tenToOne)
            ASSERT_TRUE(scale.SetDistances(scale.GetPageDistance(), scale.GetWorldDistance() * 10));
        // Confirms the starting scale, because the two unit rows differ in nothing else.
        ASSERT_EQ(scale.IsScaled(), c.tenToOne);
        CVnDocPrintInfo printInfo;
        Grid grid;
        // The grid gets pointers to locals declared before it, so they are destroyed after it.
        grid.SetDocument(&model, &printInfo, &scale);
        ASSERT_NE(grid.GetCombo(Grid::kPaperSize), nullptr);
        EXPECT_EQ(grid.GetCombo(Grid::kPaperSize)->GetText(), QStringLiteral("Own")) << "the user's own paper first";
        if (c.edit)
            c.edit(grid);
        grid.Apply();
        // Taken only after Apply, which writes the cells into these results. The three pointers
        // are tested before check dereferences them.
        const auto applied = grid.TakeDocModel();
        const auto info = grid.TakePrintInfo();
        const auto appliedScale = grid.TakeDrawingScale();
        ASSERT_TRUE(applied && info && appliedScale);
        c.check(grid, *applied, *info, *appliedScale);
    }
}

// A grid with no document and no queue still has to load, take a click and apply. The paper cell
// exists with an empty list, whereas the hidden type cell does not exist at all and GetCombo gives
// null.
TEST(MivoPagePropertiesGrid, WithoutAPrinterThePaperListIsEmptyAndTheTypeCellCanBeHidden)
{
    class NoQueues : public OrvexUiGdi::IPrintSystem {
    public:
        std::vector<OrvexUiGdi::PrintQueueInfo> ListQueues() override { return {}; }
        int SubmitFile(const QString&, const QString&, const QString&, int, int, QString&) override { return 0; }
    };
    OrvexUiGdi::OCSystemPrinters::Instance().SetPrintSystem(std::make_unique<NoQueues>());
    Grid grid;
    // Set before SetDocument, so that the cells are made without the type.
    grid.hideType = true;
    grid.SetDocument(nullptr, nullptr, nullptr);
    EXPECT_TRUE(grid.GetCombo(Grid::kPaperSize)->GetItems().isEmpty());
    EXPECT_EQ(grid.GetCombo(Grid::kType), nullptr);
    // With no queue there are no margins to read; the click must simply come back, and Apply must
    // still work after it.
    grid.ClickCategoryButton(grid.GetCategories().back().get());
    grid.Apply();
    // With neither a document nor a type cell to supply one, the model's type is 1.
    EXPECT_EQ(grid.TakeDocModel()->GetType(), 1);
}

} // namespace
