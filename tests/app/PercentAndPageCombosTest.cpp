// The percentage combo of dialogs and toolbars (reading, showing and reporting a zoom) and the page combo's
// entries.
#include "controls/CbZoomPercent.h"
#include "app/PageComboBox.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/ui/CommandData.h"

#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The combo is created with this id, and the parent must get the same id back in the command.
constexpr UINT kPercentComboId = 33154;

// A parent that notes each command and the control sent with it.
class PercentComboParent : public CWnd {
public:
    struct Sent {
        UINT id;
        CWnd* data;
    };
    std::vector<Sent> sent;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The command data is read while the command is being handled, because it is cleared
        // afterwards; the toolbar test checks that it is null by then.
        sent.push_back({UINT(LOWORD(wParam)), OCGetCommandData()});
        return TRUE;
    }
};

// The parent is declared before the combo, so it is destroyed after it. Its window must also be
// created first, since the combo is created inside it.
struct PercentComboUnderTest {
    explicit PercentComboUnderTest(int mode)
        : combo(mode)
    {
        parent.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0);
        combo.Create(WS_VISIBLE, &parent, kPercentComboId);
    }
    QComboBox* box() const { return static_cast<QComboBox*>(combo.GetWidget()); }
    PercentComboParent parent;
    CCbZoomPercent combo;
};

} // namespace

TEST(PercentCombo, ListsTheTwelvePercentagesAndReadsTypedText)
{
    PercentComboUnderTest t(CCbZoomPercent::kInDialog);
    ASSERT_EQ(t.box()->count(), 12);
    // Just the start of the text is compared, which leaves the way the percent sign is written
    // open.
    EXPECT_EQ(t.box()->itemText(0).left(1), QStringLiteral("4"));
    EXPECT_TRUE(t.box()->itemText(5).startsWith(QStringLiteral("100")));

    struct Row {
        const char* text;
        bool parses;
        int percent;
    };
    // Halves round away from zero: 12.5 gives 13 and -2.5 gives -3. A percent sign after the
    // number is accepted, while another unit, as in "2 cm", is refused.
    const Row rows[] = {{"75", true, 75}, {"150 %", true, 150}, {"12.5", true, 13}, {"-2.5", true, -3},
                        {"", false, 0},   {"abc", false, 0},    {"2 cm", false, 0}};
    for (const Row& row : rows) {
        t.box()->setEditText(QString::fromUtf8(row.text));
        // A value that no row expects. When the text cannot be read, GetPercent must return false
        // and leave the caller's variable as it was.
        int percent = -999;
        EXPECT_EQ(t.combo.GetPercent(percent), row.parses) << row.text;
        if (row.parses)
            EXPECT_EQ(percent, row.percent) << row.text;
        else
            EXPECT_EQ(percent, -999) << row.text;
    }
}

TEST(PercentCombo, ShowsAZoomExceptWhileTheUserTypes)
{
    PercentComboUnderTest t(CCbZoomPercent::kOnToolbar);
    t.combo.SetPercent(200);
    int percent = 0;
    ASSERT_TRUE(t.combo.GetPercent(percent));
    EXPECT_EQ(percent, 200);
    // Entry 8 is the one for 200, so a zoom from the list is selected there as well as shown as
    // text.
    EXPECT_EQ(t.box()->currentIndex(), 8);
    EXPECT_EQ(t.combo.GetCommittedText(), t.box()->itemText(8));

    // A zoom not in the list shows as text with no entry selected.
    t.combo.SetPercent(333);
    EXPECT_EQ(t.box()->currentIndex(), -1);
    ASSERT_TRUE(t.combo.GetPercent(percent));
    EXPECT_EQ(percent, 333);

    // A widget in a window that is not shown cannot take the keyboard focus, and the rule checked
    // below applies just while the combo has it.
    t.parent.GetWidget()->window()->show();
    t.box()->setFocus();
    QApplication::processEvents();
    // The checks above have already run by now; a platform without focus loses just the typing
    // part.
    if (!t.combo.HasFocusWithin())
        GTEST_SKIP() << "the platform gives no keyboard focus";
    t.box()->setEditText(QStringLiteral("4"));
    t.combo.SetPercent(100);
    // The 4 may be the start of a longer number, so a zoom arriving from the view must not
    // overwrite it while the field has the focus.
    EXPECT_EQ(t.box()->currentText(), QStringLiteral("4"));
}

TEST(PercentCombo, OnAToolbarReportsAChangeOnceWithItselfAsCommandData)
{
    PercentComboUnderTest t(CCbZoomPercent::kOnToolbar);
    t.combo.SetPercent(100);

    // Choosing the entry already committed sends nothing.
    t.box()->setCurrentIndex(5);
    // Changing the index in code is followed by an explicit call, which plays the part of the
    // notification for a person's choice. Entry 5 is the 100 set above, so nothing has changed.
    t.combo.OnSelChange();
    EXPECT_TRUE(t.parent.sent.empty());

    t.box()->setCurrentIndex(3);
    t.combo.OnSelChange();
    // Leaving the field after a choice finds the text already committed, so the count stays at 1.
    t.combo.OnKillFocus();
    ASSERT_EQ(t.parent.sent.size(), 1u);
    EXPECT_EQ(t.parent.sent[0].id, kPercentComboId);
    EXPECT_EQ(t.parent.sent[0].data, &t.combo);
    // The data is there just while the command runs. A handler that needs the combo has to fetch
    // it then.
    EXPECT_EQ(OCGetCommandData(), nullptr);

    // Typed text that changed is sent when the field is left.
    t.box()->setEditText(QStringLiteral("60"));
    // 60 differs from the committed entry, so this is the second command and the total rises from
    // 1 to 2.
    t.combo.OnKillFocus();
    ASSERT_EQ(t.parent.sent.size(), 2u);
    int percent = 0;
    ASSERT_TRUE(t.combo.GetPercent(percent));
    EXPECT_EQ(percent, 60);
}

TEST(PercentCombo, EscapeRestoresTheCommittedTextAndADialogComboSendsNothing)
{
    PercentComboUnderTest toolbar(CCbZoomPercent::kOnToolbar);
    toolbar.combo.SetPercent(50);
    toolbar.box()->setEditText(QStringLiteral("7"));
    // True means that the combo used the key. The typed 7 is dropped and the committed 50 can be
    // read again.
    EXPECT_TRUE(toolbar.combo.OnKeyDown(Qt::Key_Escape, Qt::NoModifier));
    int percent = 0;
    ASSERT_TRUE(toolbar.combo.GetPercent(percent));
    EXPECT_EQ(percent, 50);
    // Up and Down open the list on a toolbar, but not with Alt or Ctrl, nor in a dialog.
    EXPECT_FALSE(toolbar.combo.OnKeyDown(Qt::Key_Down, Qt::ControlModifier));

    PercentComboUnderTest dialog(CCbZoomPercent::kInDialog);
    // The text is changed first, so that a toolbar combo would have something to report. In a
    // dialog both notifications must stay silent.
    dialog.box()->setEditText(QStringLiteral("80"));
    dialog.combo.OnSelChange();
    dialog.combo.OnKillFocus();
    EXPECT_TRUE(dialog.parent.sent.empty());
    EXPECT_FALSE(dialog.combo.OnKeyDown(Qt::Key_Up, Qt::NoModifier));
    EXPECT_FALSE(dialog.combo.OnKeyDown(Qt::Key_Tab, Qt::NoModifier));
    EXPECT_EQ(dialog.combo.GetTargetView(), nullptr);
}

TEST(PageCombo, MasterPagesTakeTheHighlightColourAndNoDocumentDrawsNothing)
{
    CWnd parent;
    parent.Create(nullptr, QString(), WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0);
    CPageComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE, CRect(0, 0, 150, 24), &parent, 1));
    combo.SetItemData(combo.AddString(QStringLiteral("Page 1")), 0);
    combo.SetItemData(combo.AddString(QStringLiteral("Master A")), 1);
    // The entry exists, but without a document the combo cannot tell what kind of spread its page
    // is on.
    EXPECT_FALSE(combo.GetItemLook(0, false, false).drawn);

    CVantilDoc document;
    auto normal = MakePtr<CSpread>();
    auto master = MakePtr<CSpread>();
    master->SetIsMasterSpread(true);
    document.InsertSpread(0, normal);
    document.InsertSpread(1, master);
    // The entries carry page ids as item data. The second one leads to the master spread just
    // because page 1 lies on spread 1, so this is checked before the colours are.
    ASSERT_EQ(document.GetDocModel()->GetSpreadIdForPageId(1), 1) << "one page to a spread";
    combo.SetDocument(&document);

    const QPalette palette = static_cast<QComboBox*>(combo.GetWidget())->palette();
    const CPageComboBox::ItemLook page = combo.GetItemLook(0, false, false);
    const CPageComboBox::ItemLook masterPage = combo.GetItemLook(1, false, false);
    EXPECT_TRUE(page.drawn);
    EXPECT_FALSE(page.masterSpread);
    EXPECT_EQ(page.text, palette.color(QPalette::Text));
    EXPECT_TRUE(masterPage.masterSpread);
    EXPECT_EQ(masterPage.text, palette.color(QPalette::Highlight));
    // The second argument marks the entry as selected. The text then takes the palette's colour
    // for selected text, since the highlight colour would not show against a highlighted
    // background.
    EXPECT_EQ(combo.GetItemLook(1, true, false).text, palette.color(QPalette::HighlightedText));
    const CPageComboBox::ItemLook disabled = combo.GetItemLook(1, false, true);
    EXPECT_EQ(disabled.iconOpacity, 128);
    // The third argument marks the entry as disabled, and the disabled text colour then wins over
    // the master page colour.
    EXPECT_EQ(disabled.text, palette.color(QPalette::Disabled, QPalette::Text));
    // The combo has two entries, so index 5 is out of range and must give a look that is not
    // drawn.
    EXPECT_FALSE(combo.GetItemLook(5, false, false).drawn);
}
