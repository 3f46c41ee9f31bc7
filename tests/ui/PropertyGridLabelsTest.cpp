// The property grid's label column: wide enough for its longest label, unless that would squeeze the values
// below a third of the width.
#include "platform/ui/PropertyGrid.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <gtest/gtest.h>

#include <memory>

using OrvexUiGdi::CComboPropertyCell;
using OrvexUiGdi::CPropertyGrid;

TEST(PropertyGridLabels, TheLabelColumnShowsTheLongestLabelWhole)
{
    const struct {
        int width;
        const char* label;
        bool whole;
    } cases[] = {{300, "Facing Pages", true}, {300, "Size", true}, {120, "A label far too long for a narrow grid", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        CPropertyGrid grid(true);
        grid.resize(c.width, 200);
        grid.show();
        grid.ChangeSplitter(70);
        auto* category = grid.AddCategory(QStringLiteral("Page"));
        grid.AddCell(category, std::make_unique<CComboPropertyCell>(1, QString::fromUtf8(c.label),
                                                                   QStringList{QStringLiteral("None")}, 0));
        const int viewport = grid.viewport()->width();
        const int labelWidth = grid.columnWidth(0);
        const int needed = QFontMetrics(grid.font()).horizontalAdvance(QString::fromUtf8(c.label)) + grid.indentation();
        EXPECT_EQ(labelWidth >= needed, c.whole);
        EXPECT_GE(labelWidth, viewport * 30 / 100);       // never below the splitter's share
        EXPECT_LE(labelWidth, std::max(viewport * 2 / 3, viewport * 30 / 100));
    }
}
