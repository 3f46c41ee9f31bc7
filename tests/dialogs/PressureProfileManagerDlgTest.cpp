// The pressure-profile managers: deleting from the stroke profiles and the response presets (stored at once,
// the list selecting the entry now in the deleted one's place), the response manager's pick by Load Profile and
// by a double click, and what a list row draws.
#include "controls/PressureProfileList.h"
#include "dialogs/PressureProfileManagerDlg.h"
#include "platform/gdi/PressureProfile.h"
#include "platform/gdi/LtBitmap.h"
#include "support/ConfigurableTestSupport.h"
#include "support/GoldenPicture.h"
#include "support/PressureTableSnapshot.h"
#include "view/PressureProfileTable.h"

#include <QAbstractButton>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

class PressureManagers : public FreshSettings {};

std::vector<O2DDblCurve> ManagerCurves(int count)
{
    std::vector<O2DDblCurve> curves;
    for (int i = 0; i < count; ++i)
        curves.push_back(PressureTableSnapshot::Straight(0.1 * i, 1.0));
    return curves;
}

// Runs dialog with script in place of the person; gives DoModal's result.
int RunManager(CDialog& dialog, const std::function<void(CDialog&)>& script)
{
    const CDialog::ModalHook previous = CDialog::SetModalHook(script);
    const int result = dialog.DoModal();
    CDialog::SetModalHook(previous);
    return result;
}

} // namespace

TEST_F(PressureManagers, DeletingSelectsTheEntryInItsPlaceAndAnEmptyListDisablesDelete)
{
    struct Case {
        const char* what;
        int entries, selected;
        int remaining, selection;
        bool deleteEnabled;
        double firstLeftY;   // the first remaining entry's start, -1 for none
    };
    const Case kCases[] = {
        {"the last of three", 3, 2, 2, 1, true, 0.0},
        {"the first of three", 3, 0, 2, 0, true, 0.1},
        {"the only one", 1, 0, 0, -1, false, -1},
    };
    PressureProfileTable& table = PressureProfileTable::Instance();
    const PressureTableSnapshot keep(table);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        PressureTableSnapshot::Fill(table, ManagerCurves(c.entries));
        CPressureProfileManagerDlg manager;
        manager.SetInitialSelection(c.selected);
        int selectedAtOpen = -2;
        bool deleteEnabled = true;
        int rows = -1;
        RunManager(manager, [&](CDialog& d) {
            CPressureProfileList* list = manager.GetList();
            ASSERT_NE(list, nullptr);
            selectedAtOpen = list->currentRow();
            manager.DeleteSelected();
            rows = list->count();
            deleteEnabled = d.GetDlgItem(CPressureProfileManagerDlg::kDeleteId)->isEnabled();
            d.OnOK();
        });
        EXPECT_EQ(selectedAtOpen, c.selected);
        EXPECT_EQ(rows, c.remaining);
        EXPECT_EQ(manager.GetSelection(), c.selection);
        EXPECT_EQ(deleteEnabled, c.deleteEnabled);
        // The deletion is stored: the table read back from the settings holds the rest.
        PressureProfileTable stored;
        ASSERT_TRUE(stored.LoadDefaultConfiguration());
        ASSERT_EQ(stored.GetCount(), c.remaining);
        if (c.remaining > 0)
            EXPECT_DOUBLE_EQ(stored.GetCurve(0)->GetPoint(0).y, c.firstLeftY);
    }
}

TEST_F(PressureManagers, TheResponseManagerGivesTheRowPickedOrMinusOneWithoutAPick)
{
    PressureProfileTable& presets = CPressureInputResponseProfileTable::Instance();
    const PressureTableSnapshot keep(presets);
    presets.ClearBeforeLoad();
    // A first start: the presets come from the defaults and are stored.
    {
        CPressureResponseProfileManagerDlg manager;
        bool deleteEnabled = true;
        EXPECT_EQ(RunManager(manager, [&](CDialog& d) {
                      deleteEnabled = d.GetDlgItem(CPressureResponseProfileManagerDlg::kDeleteId)->isEnabled();
                      d.OnOK();   // Load Profile without a pick
                  }),
                  IDOK);
        EXPECT_EQ(manager.GetSelection(), -1);
        EXPECT_FALSE(deleteEnabled) << "nothing picked, nothing to delete";
        EXPECT_EQ(presets.GetCount(), 5);
    }
    {
        CPressureResponseProfileManagerDlg manager;
        bool deleteEnabled = false;
        EXPECT_EQ(RunManager(manager, [&](CDialog& d) {
                      CPressureProfileList* list = manager.GetList();
                      ASSERT_NE(list, nullptr);
                      list->setCurrentRow(1);
                      deleteEnabled = d.GetDlgItem(CPressureResponseProfileManagerDlg::kDeleteId)->isEnabled();
                      emit list->itemDoubleClicked(list->item(3));
                  }),
                  IDOK);
        EXPECT_TRUE(deleteEnabled);
        EXPECT_EQ(manager.GetSelection(), 3);
    }
    {
        // Cancel after a deletion: the deletion stays.
        CPressureResponseProfileManagerDlg manager;
        EXPECT_EQ(RunManager(manager, [&](CDialog& d) {
                      manager.GetList()->setCurrentRow(4);
                      qobject_cast<QAbstractButton*>(d.GetDlgItem(CPressureResponseProfileManagerDlg::kDeleteId))->click();
                      d.OnCancel();
                  }),
                  IDCANCEL);
        EXPECT_EQ(presets.GetCount(), 4);
        CPressureInputResponseProfileTable stored;
        ASSERT_TRUE(stored.LoadDefaultConfiguration());
        EXPECT_EQ(stored.GetCount(), 4);
    }
}

// A row shows its curve over the shaded area under it, lighter grey unselected and green selected; the
// response list adds the orange diagonal; a combo item strokes the curve only.
TEST(PressureProfileList, RowsDrawTheCurveOverItsAreaAndTheComboItemOnlyTheCurve)
{
    const OrvexGDI::CPressureProfile rising(PressureTableSnapshot::Straight(0.0, 1.0), QString());
    struct Case {
        const char* what;
        bool selected, diagonal;
        QRgb under;   // a point well under the curve
    };
    const Case kCases[] = {
        {"plain", false, false, qRgb(240, 240, 240)},
        {"selected", true, false, qRgb(233, 246, 180)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        CPressureProfileList list(40, false, c.diagonal);
        QImage row(100, 40, QImage::Format_RGB32);
        row.fill(Qt::white);
        {
            QPainter painter(&row);
            list.DrawItem(painter, row.rect(), &rising, c.selected, Qt::white);
        }
        EXPECT_EQ(row.pixel(80, 30), c.under);
        // Above the curve the row's background stays: plain white, tinted when selected.
        EXPECT_EQ(qRed(row.pixel(20, 8)) == 255, !c.selected);
        // On the curve: darker than both the area and the background.
        EXPECT_LT(qGreen(row.pixel(50, 20)), 230);
    }
    // No curve: nothing drawn.
    CPressureProfileList list(40, true, true);
    QImage empty(100, 40, QImage::Format_RGB32);
    empty.fill(Qt::white);
    {
        QPainter painter(&empty);
        const OrvexGDI::CPressureProfile none;
        list.DrawItem(painter, empty.rect(), &none, true, Qt::white);
        list.DrawItem(painter, empty.rect(), nullptr, true, Qt::white);
    }
    EXPECT_EQ(empty.pixel(50, 20), qRgb(255, 255, 255));

    // The combo item: the stroke only, nothing filled under it.
    PressureProfileTable table;
    const O2DDblCurve curve = PressureTableSnapshot::Straight(0.0, 1.0);
    table.AddProfile(&curve, false, QString());
    QImage item(100, 25, QImage::Format_RGB32);
    item.fill(Qt::white);
    {
        QPainter painter(&item);
        DrawPressureTableItem(painter, item.rect(), table, 0, false, Qt::white);
        DrawPressureTableItem(painter, item.rect(), table, 5, true, Qt::black);   // no such entry: nothing
    }
    EXPECT_EQ(item.pixel(80, 20), qRgb(255, 255, 255));
    EXPECT_LT(qGreen(item.pixel(50, 12)), 230);
}

// The response list's label sits right of the plot and never over it.
TEST(PressureProfileList, TheLabelAreaTakesTheRightOfARowAndThePlotStopsShortOfIt)
{
    CPressureProfileList labelled(60, true, true);
    const QRect row(0, 0, 400, 60);
    const QRect label = labelled.LabelRect(row);
    const QRect plot = labelled.PlotRect(row);
    EXPECT_EQ(label.width(), 175) << "0.65 of the row, at most 175";
    EXPECT_EQ(label.right(), row.right() - 1);
    EXPECT_LE(plot.right(), label.left() - 4);
    CPressureProfileList narrow(60, true, true);
    EXPECT_EQ(narrow.LabelRect(QRect(0, 0, 102, 60)).width(), 65);
    CPressureProfileList plain(40, false, false);
    EXPECT_TRUE(plain.LabelRect(row).isEmpty());
    EXPECT_EQ(plain.PlotRect(row), row.adjusted(1, 2, -1, -2));
}

// The two item kinds as pictures: the Pressure tab's combo items and the managers' rows (with label and
// diagonal), each plain and selected, on a curve that bends.
TEST(PressureProfileList, ComboItemsAndListRowsMatchTheirGolden)
{
    O2DDblCurve bend;
    bend.StartCurve({0.0, 0.0});
    bend.AddLine({0.3, 0.6});
    bend.AddLine({1.0, 1.0});
    PressureProfileTable table;
    table.AddProfile(&bend, false, QStringLiteral("Soft start"));
    const OrvexGDI::CPressureProfile row(bend, QStringLiteral("A label long enough to be cut short"));
    CPressureProfileList list(40, true, true);

    QImage picture(240, 130, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        DrawPressureTableItem(painter, QRect(0, 0, 110, 25), table, 0, false, Qt::white);
        DrawPressureTableItem(painter, QRect(120, 0, 110, 25), table, 0, true, Qt::white);
        list.DrawItem(painter, QRect(0, 40, 240, 40), &row, false, Qt::white);
        list.DrawItem(painter, QRect(0, 85, 240, 40), &row, true, Qt::white);
    }
    const CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::FromImage(picture);
    ASSERT_TRUE(bitmap);
    ExpectMatchesGolden(*bitmap, QStringLiteral("golden/dialogs/pressure-profile-items.png"), 8);
}
