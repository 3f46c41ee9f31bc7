// A list in a popup shows each of its lines whole or cut with an ellipsis, never behind a scroll bar.
#include "platform/ui/XTPCommandBars.h"

#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace {

// Reaches the Qt list through the control's action. The result is null when the action is no
// QWidgetAction or its default widget is no QListWidget, so a caller must check it before reading
// the list.
QListWidget* ShownList(CXTPControlListBox& list)
{
    auto* holder = qobject_cast<QWidgetAction*>(list.GetAction());
    return holder ? qobject_cast<QListWidget*>(holder->defaultWidget()) : nullptr;
}

} // namespace

TEST(PopupListBox, EveryLineIsInSightAndALongOneIsCutWithItsWholeTextInTheTooltip)
{
    const QString longLine = QStringLiteral("Change the Transparency of Several Selected Objects at Once on Page 12");
    struct Case {
        const char* name;
        QStringList lines;
    };
    const Case cases[] = {
        {"short lines", {QStringLiteral("Move"), QStringLiteral("Delete")}},
        {"a long line among short ones", {QStringLiteral("Move"), longLine, QStringLiteral("Delete")}},
        {"long lines only", {longLine, longLine}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CXTPPopupBar popup;
        // Ownership goes into Add with the unique_ptr and the pointer that comes back is only
        // borrowed. The downcast holds because the object was made as this very type in the same
        // expression.
        auto* list = static_cast<CXTPControlListBox*>(popup.GetControls()->Add(std::make_unique<CXTPControlListBox>()));
        list->SetWidth(140);
        list->SetLinesRange(1, 12);
        for (const QString& line : c.lines)
            list->AddString(line);
        // Shown as a person opens it, so that the list has its real size.
        popup.GetMenu()->popup(QPoint(0, 0));

        QListWidget* shown = ShownList(*list);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->count(), c.lines.size());
        // The set width is a floor, not a fixed size: the list may grow for long lines, but to no
        // more than twice it, 2 x 140 = 280.
        EXPECT_GE(shown->width(), 140);
        EXPECT_LE(shown->width(), 280);
        EXPECT_FALSE(shown->horizontalScrollBar()->isVisible());
        const QRect sight = shown->viewport()->rect();
        for (int i = 0; i < shown->count(); ++i) {
            SCOPED_TRACE(i);
            const QListWidgetItem* item = shown->item(i);
            // Both rectangles are in viewport coordinates, so they compare without mapping.
            EXPECT_TRUE(sight.contains(shown->visualItemRect(item))) << "a line lies out of sight";
            EXPECT_LE(shown->fontMetrics().horizontalAdvance(item->text()), sight.width());
            const bool cut = item->text() != c.lines[i];
            EXPECT_EQ(item->toolTip(), cut ? c.lines[i] : QString());
            if (cut) {
                // Strictly shorter, since the ellipsis counts as a character too: swapping just
                // the last letter for it would leave the size equal and fail.
                EXPECT_LT(item->text().size(), c.lines[i].size());
            }
        }
        popup.GetMenu()->close();
    }
}
