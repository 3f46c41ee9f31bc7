// The select-pages dialog: which spreads each mode lists and how they start, clicks on cells with and without a
// check box, what OK hands back, the controls disabled at opening, and renders stopped when the dialog closes.
#include "newproject/SelectSpreadDialog.h"
#include "newproject/SpreadSelectionGrid.h"

#include "document/Page.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"

#include <QAbstractButton>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A document made of spreads with the given page counts: {1, 2} gives a single page and then a
// two-page spread. OnNewDocument is not called, so the indexes in the tests count only spreads
// inserted here.
struct PagesProject {
    explicit PagesProject(std::initializer_list<int> pageCounts)
    {
        int index = 0;
        for (const int pages : pageCounts) {
            CPtr<CSpread> spread = MakePtr<CSpread>();
            // Pages stand side by side, 100000 wide: the second one runs from 100000 to 200000.
            for (int p = 0; p < pages; ++p)
                spread->InsertPage(p, MakePtr<CPage>(CRect(p * 100000, 0, (p + 1) * 100000, 100000)));
            doc.InsertSpread(index++, spread);
            // The spread learns its document after it is inserted, and its layers are attached
            // last, when pages and document are both in place.
            spread->SetDocument(&doc);
            spread->AttachLayers();
        }
    }
    std::vector<CSpread*> Spreads(std::initializer_list<int> indexes)
    {
        std::vector<CSpread*> spreads;
        for (const int i : indexes)
            spreads.push_back(doc.GetSpread(i).get());
        return spreads;
    }
    CVantilDoc doc;
};

// Runs body inside DoModal and puts the earlier hook back afterwards. The bodies end with OnOK or
// OnCancel, which decides the answer returned.
int RunDialog(CSelectSpreadDialog& dialog, const std::function<void(CSelectSpreadDialog&)>& body)
{
    const CDialog::ModalHook old =
        CDialog::SetModalHook([&](CDialog& running) { body(static_cast<CSelectSpreadDialog&>(running)); });
    const int answer = dialog.DoModal();
    CDialog::SetModalHook(old);
    return answer;
}

// Plain pointers can be compared with those taken from the document, so the tests check that the
// same spreads come back and not equal copies.
std::vector<CSpread*> Raw(const std::vector<CPtr<CSpread>>& spreads)
{
    std::vector<CSpread*> raw;
    for (const CPtr<CSpread>& spread : spreads)
        raw.push_back(spread.get());
    return raw;
}

// Keeps the grid's order, so a comparison also checks that spreads are listed as in the project.
std::vector<CSpread*> Listed(const CSpreadSelectionGrid& grid)
{
    std::vector<CSpread*> spreads;
    for (const CSpreadSelectionGridCell* cell : grid.GetCells())
        spreads.push_back(cell->GetSpread());
    return spreads;
}

// Calls the cell's release handler directly with an empty point and rectangle, so the tests count
// on a click acting wherever it lands in the cell.
void ClickCell(CSpreadSelectionGridCell& cell) { cell.OnLButtonUp(QPoint(), QRect()); }

} // namespace

// Mode 0 lists the one-page spreads checked with boxes; "Content template" lists every spread without boxes, and
// a click there chooses nothing away.
TEST(SelectSpreadDialog, EachModeListsItsSpreadsAndOkHandsBackTheChecked)
{
    struct Case {
        const char* name;
        bool templateMode;
        bool clickFirst;
        // Indexes into the project's spreads, as are those in chosen.
        std::vector<int> listed;
        std::vector<int> chosen;
    };
    // The page counts are 1, 2, 1, 1, so individual mode leaves out index 1. Unchecking the first
    // cell drops index 0 and leaves 2 and 3, while the same click in template mode changes
    // nothing.
    const Case cases[] = {
        {"individual, as opened", false, false, {0, 2, 3}, {0, 2, 3}},
        {"individual, first unchecked", false, true, {0, 2, 3}, {2, 3}},
        {"template, a click keeps it", true, true, {0, 1, 2, 3}, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog remembers something from one opening to the next; clearing it lets each case
        // start in mode 0, whichever ran before.
        CSelectSpreadDialog::ForgetRemembered();
        PagesProject project({1, 2, 1, 1});
        CSelectSpreadDialog dialog(&project.doc, nullptr);
        const int answer = RunDialog(dialog, [&](CSelectSpreadDialog& d) {
            if (c.templateMode)
                qobject_cast<QAbstractButton*>(d.GetDlgItem(CSelectSpreadDialog::kTemplateId))->click();
            // Fetched after the mode button is clicked, so it is the list for the mode under test.
            CSpreadSelectionGrid* grid = d.GetGrid();
            ASSERT_NE(grid, nullptr);
            std::vector<CSpread*> expected;
            for (const int i : c.listed)
                expected.push_back(project.doc.GetSpread(i).get());
            EXPECT_EQ(Listed(*grid), expected);
            for (const CSpreadSelectionGridCell* cell : grid->GetCells()) {
                EXPECT_TRUE(cell->IsChecked());
                EXPECT_EQ(cell->HasCheckBox(), !c.templateMode);
            }
            if (c.clickFirst)
                ClickCell(*grid->GetCells().front());
            d.OnOK();
        });
        EXPECT_EQ(answer, IDOK);
        EXPECT_EQ(dialog.GetMode(), c.templateMode ? 1 : 0);
        std::vector<CSpread*> chosen;
        for (const int i : c.chosen)
            chosen.push_back(project.doc.GetSpread(i).get());
        // Read after DoModal has returned, so the dialog must keep its chosen spreads once its
        // window has closed.
        EXPECT_EQ(Raw(dialog.GetSelectedSpreads()), chosen);
    }
}

// Both ways of closing give an empty list, so the answer code is what tells "nothing chosen" from
// "cancelled".
TEST(SelectSpreadDialog, EveryCellUncheckedGivesAnEmptyListAndCancelGivesNone)
{
    PagesProject project({1, 1});
    for (const bool ok : {true, false}) {
        CSelectSpreadDialog dialog(&project.doc, nullptr);
        const int answer = RunDialog(dialog, [&](CSelectSpreadDialog& d) {
            for (CSpreadSelectionGridCell* cell : d.GetGrid()->GetCells())
                ClickCell(*cell);
            EXPECT_FALSE(d.GetGrid()->AnyChecked());
            if (ok) {
                d.OnOK();
                return;
            }
            // One cell is checked again before Cancel; otherwise an empty list would prove nothing
            // about Cancel.
            ClickCell(*d.GetGrid()->GetCells().front());
            d.OnCancel();
        });
        EXPECT_EQ(answer, ok ? IDOK : IDCANCEL);
        EXPECT_TRUE(dialog.GetSelectedSpreads().empty());
    }
}

// A project led by a two-page spread offers no template; one of two-page spreads only lists nothing and has no OK.
TEST(SelectSpreadDialog, TemplateAndOkAreDisabledWhereTheyCannotApply)
{
    struct Case {
        const char* name;
        std::initializer_list<int> pages;
        bool templateEnabled;
        bool okEnabled;
    };
    // The template needs a one-page spread in front, and OK needs something listed. {2, 1} fails
    // the first but lists its second spread, so OK stays on; {2, 2} fails both.
    const Case cases[] = {
        {"single pages", {1, 2}, true, true},
        {"led by a spread", {2, 1}, false, true},
        {"spreads only", {2, 2}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PagesProject project(c.pages);
        CSelectSpreadDialog dialog(&project.doc, nullptr);
        RunDialog(dialog, [&](CSelectSpreadDialog& d) {
            // Read before anything is clicked, so these are the states the dialog opens with.
            EXPECT_EQ(d.GetDlgItem(CSelectSpreadDialog::kTemplateId)->isEnabled(), c.templateEnabled);
            EXPECT_EQ(d.GetDlgItem(IDOK)->isEnabled(), c.okEnabled);
            d.OnCancel();
        });
    }
}

// A cell starts its render when first drawn, once; closing the dialog stops the renders still running.
TEST(SelectSpreadDialog, ACellRendersWhenDrawnAndClosingStopsTheRender)
{
    PagesProject project({1, 1});
    CSelectSpreadDialog dialog(&project.doc, nullptr);
    CSpreadSelectionGridCell* drawn = nullptr;
    RunDialog(dialog, [&](CSelectSpreadDialog& d) {
        const std::vector<CSpreadSelectionGridCell*> cells = d.GetGrid()->GetCells();
        ASSERT_EQ(cells.size(), 2u);
        EXPECT_FALSE(cells[0]->IsRendering());
        // Only a surface to draw on; its pixels are not looked at.
        QImage canvas(CSpreadSelectionGrid::kCellSide, CSpreadSelectionGrid::kCellSide, QImage::Format_ARGB32);
        QPainter painter(&canvas);
        cells[0]->Draw(painter, canvas.rect(), 0);
        // The render runs in the background and may already have finished, so either state shows
        // that drawing started it.
        EXPECT_TRUE(cells[0]->IsRendering() || cells[0]->HasPreview());
        EXPECT_FALSE(cells[1]->IsRendering());   // never drawn, never rendered
        drawn = cells[0];
        d.OnCancel();
        // Checked while still inside the hook, before DoModal returns, and so right after Cancel.
        // The cell is still there to ask, and its render must already have stopped.
        EXPECT_FALSE(drawn->IsRendering());
    });
}
