// The property grid's nested headings, check marks and cells: headings carry their data and open state, a
// heading's cells are visited with those of its sub-headings in the order shown, a clicked check mark is told
// once (setting one is told to no one), and a number cell shows a stored value beyond its range clamped while
// keeping it until a person enters one; given pictures, the check marks show them.
#include "platform/ui/PropertyGrid.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using OrvexUiGdi::CCheckBoxPropertyCell;
using OrvexUiGdi::CComboPropertyCell;
using OrvexUiGdi::COCUnitPropertyCell;
using OrvexUiGdi::CPropertyCategory;
using OrvexUiGdi::CPropertyCell;
using OrvexUiGdi::CPropertyGrid;

namespace {

struct Told {
    int code;
    int cell;
    qint64 category;
};

std::vector<int> Ids(const std::vector<CPropertyCell*>& cells)
{
    std::vector<int> ids;
    for (const CPropertyCell* cell : cells)
        ids.push_back(cell->GetId());
    return ids;
}

} // namespace

TEST(PropertyGridNesting, HeadingsNestAndChecksAreToldOnce)
{
    CPropertyGrid grid(true);
    grid.EnableCheckMarks(true);
    std::vector<Told> told;
    grid.SetCategoryNotifyHandler([&](int code, CPropertyCell* cell, CPropertyCategory* category) {
        told.push_back({code, cell ? cell->GetId() : 0, category ? category->GetData() : -1});
    });
    CPropertyCategory* effects = grid.AddCategory(QStringLiteral("Effects"), 4);
    grid.AddCell(effects, std::make_unique<CComboPropertyCell>(25, QStringLiteral("Scaled"), QStringList{"No", "Yes"}, 1));
    CPropertyCategory* bevel = grid.AddCategory(QStringLiteral("Bevel"), 0x1'0000'0000LL, effects);
    grid.AddCell(bevel, std::make_unique<CCheckBoxPropertyCell>(79, QStringLiteral("Enable"), "On", "Off", false));
    CPropertyCategory* highlight = grid.AddCategory(QStringLiteral("Highlight"), 0, bevel);
    grid.AddCell(highlight, std::make_unique<COCUnitPropertyCell>(81, QStringLiteral("Opacity"), OCUnit(50, OCUnit::kPercent),
                                                                  OCUnit::UnitId{OCUnit::kPercent, 1.0}, 0, 100, true));
    // A cell added after a sub-heading still shows below it, in the order added.
    grid.AddCell(bevel, std::make_unique<CCheckBoxPropertyCell>(90, QStringLiteral("Late"), "On", "Off", true));

    EXPECT_EQ(bevel->GetData(), 0x1'0000'0000LL);
    EXPECT_EQ(bevel->GetParent(), effects);
    EXPECT_EQ(grid.GetTopCategories(), std::vector<CPropertyCategory*>{effects});
    EXPECT_EQ(Ids(grid.VisitGrid()), (std::vector<int>{25, 79, 81, 90}));
    EXPECT_EQ(Ids(CPropertyGrid::VisitCategory(*bevel)), (std::vector<int>{79, 81, 90}));
    EXPECT_EQ(Ids(bevel->GetCells()), (std::vector<int>{79, 90}));
    bevel->SetOpen(false);
    EXPECT_FALSE(bevel->IsOpen());
    EXPECT_TRUE(effects->IsOpen());

    CPropertyCell* opacity = grid.FindCell(81);
    opacity->SetChecked(true);
    EXPECT_TRUE(told.empty()) << "the grid's own change is told to no one";
    grid.ClickCheckMark(opacity);
    EXPECT_FALSE(opacity->IsChecked());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].code, CPropertyGrid::kNotifyCheckChanged);
    EXPECT_EQ(told[0].cell, 81);
    EXPECT_EQ(told[0].category, 0) << "the cell's own heading";

    dynamic_cast<CCheckBoxPropertyCell*>(grid.FindCell(79))->Toggle();
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1].code, CPropertyGrid::kNotifyValueChanged);
    EXPECT_TRUE(dynamic_cast<CCheckBoxPropertyCell*>(grid.FindCell(79))->GetCheck());
    grid.ClickCategoryButton(bevel);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[2].code, CPropertyGrid::kNotifyCategoryButton);
    EXPECT_EQ(told[2].category, 0x1'0000'0000LL);

    // Without check marks a click changes nothing.
    grid.EnableCheckMarks(false);
    grid.ClickCheckMark(opacity);
    EXPECT_EQ(told.size(), 3u);
}

TEST(PropertyGridNesting, NumberCellsHoldTheirRange)
{
    const OCUnit::UnitId percent{OCUnit::kPercent, 1.0};
    const struct {
        double stored;
        const char* typed;
        double shown;       // before typing
        double kept;        // after typing, in the value unit
        bool accepted;
    } cases[] = {
        {50, "75", 50, 75, true},
        {250, "lots", 100, 250, false},   // beyond the range: shown clamped, kept until edited
        {-20, "120", 0, 100, true},       // a number beyond the range is held to it
        {10, "", 10, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CPropertyGrid grid(true);
        int changes = 0;
        grid.SetCategoryNotifyHandler([&](int, CPropertyCell*, CPropertyCategory*) { ++changes; });
        auto* cell = grid.AddCell(grid.AddCategory(QStringLiteral("Fill")),
                                  std::make_unique<COCUnitPropertyCell>(2, QStringLiteral("Opacity"),
                                                                        OCUnit(c.stored, OCUnit::kPercent), percent,
                                                                        0, 100, true));
        EXPECT_DOUBLE_EQ(cell->GetShownValue(), c.shown);
        EXPECT_EQ(cell->Enter(QString::fromLatin1(c.typed)), c.accepted);
        EXPECT_DOUBLE_EQ(cell->GetValue(), c.kept);
        EXPECT_EQ(changes, c.accepted ? 1 : 0);
    }
    // A length given in internal units and shown in points converts back to internal units.
    CPropertyGrid grid(true);
    auto* width = grid.AddCell(grid.AddCategory(QStringLiteral("Line")),
                               std::make_unique<COCUnitPropertyCell>(9, QStringLiteral("Width"),
                                                                     OCUnit(1000, OCUnit::kInternal),
                                                                     OCUnit::UnitId{OCUnit::kPoints, 1.0}));
    EXPECT_DOUBLE_EQ(width->GetShownValue(), 1.0);
    EXPECT_TRUE(width->Enter(QStringLiteral("2")));
    EXPECT_DOUBLE_EQ(width->GetValue(OCUnit::kInternal), 2000.0);
}

namespace {

// How many pixels of the grid's picture are exactly colour.
int CountPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    return count;
}

QImage Solid(QRgb colour)
{
    QImage image(12, 12, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Given pictures, a check mark shows the ticked one or the other as it changes.
TEST(PropertyGridNesting, CheckMarksShowTheirPictures)
{
    CPropertyGrid grid(true);
    grid.resize(300, 120);
    grid.EnableCheckMarks(true);
    CPropertyCategory* fill = grid.AddCategory(QStringLiteral("Fill"), 1);
    CPropertyCell* cell =
        grid.AddCell(fill, std::make_unique<CComboPropertyCell>(3, QStringLiteral("Blend"), QStringList{"A", "B"}, 0));
    constexpr QRgb ticked = qRgb(250, 0, 0);
    constexpr QRgb unticked = qRgb(0, 0, 250);
    grid.SetCheckboxBitmap(Solid(ticked), Solid(unticked));
    grid.show();
    QImage shown = grid.grab().toImage();
    EXPECT_EQ(CountPixels(shown, ticked), 0);
    EXPECT_GT(CountPixels(shown, unticked), 0);
    cell->SetChecked(true);
    shown = grid.grab().toImage();
    EXPECT_GT(CountPixels(shown, ticked), 0);
    EXPECT_EQ(CountPixels(shown, unticked), 0);
}
