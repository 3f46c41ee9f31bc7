// Insert Symbol and its symbol controls, offscreen on the tests' private fonts: typed codes, the recent symbols
// and their settings, the picker's grid as it is resized, and the dialog driven as a person would: fonts,
// subsets, codes, views and choosing.
#include "controls/SymbolFontList.h"
#include "controls/SymbolHistoryCtrl.h"
#include "controls/SymbolHistoryList.h"
#include "controls/SymbolPickerCtrl.h"
#include "dialogs/InsertSymbolDlg.h"
#include "fonts/PrivateFontConfig.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/OUIMonitor.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/fonts/UnicodeCMap.h"
#include "text/FontCharSet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>

namespace {

const QString kDejaVu = QStringLiteral("DejaVu Sans");

// The last symbol and the recent symbols outlive a single dialog, so both are reset before each
// test; otherwise the order of the tests would decide where a dialog opens.
class InsertSymbolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test's body, so no test goes on without
        // the private fonts.
        ASSERT_FALSE(UsePrivateFontConfig().isEmpty());
        InsertSymbolDlg::ResetRunState();
        SymbolHistoryList::Instance().Clear();
    }
};

// Runs the dialog modally with the given steps in place of a person, and returns what DoModal
// returns. The steps have to end the dialog themselves, by EndDialog or by choosing a symbol. The
// cast holds only for an InsertSymbolDlg, so no other dialog may open through the hook in the
// meantime.
int RunDialog(CDialog& dialog, const std::function<void(InsertSymbolDlg&)>& user)
{
    const CDialog::ModalHook previous =
        CDialog::SetModalHook([&](CDialog& d) { user(static_cast<InsertSymbolDlg&>(d)); });
    const int result = dialog.DoModal();
    // The hook refers to this call's own parameter, so it must not stay installed after the
    // return.
    CDialog::SetModalHook(previous);
    return result;
}

// Key and text are separate: moving keys are known by their code, typed characters by their text.
// A test can therefore send text alone, with key 0.
void Press(QWidget* target, int key, const QString& text = QString())
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
}

// Fills the code field and calls the Go handler directly, the way a person would type a code and
// confirm it.
void TypeCode(InsertSymbolDlg& dialog, const QString& code)
{
    dialog.SetDlgItemText(InsertSymbolDlg::kCode, code);
    dialog.OnGo();
}

InsertSymbol Symbol(char16_t ch, int glyph, const QString& face)
{
    return InsertSymbol {ch, glyph, face};
}

} // namespace

TEST(InsertSymbolCodes, TypedCodesReadAsCharactersOrGlyphs)
{
    struct Case {
        const char* text;
        bool glyphView;
        int value;   // -1: refused
        bool glyph;
    };
    // A prefix decides the kind whatever the view is: U+0041 is a character even in glyph view,
    // and G+0003 is glyph 3 even in Unicode view. Bare digits follow the view, so 20ac is a
    // character in one and a glyph in the other. Spaces around the code and the case of its
    // letters do not matter. 10000 is one past FFFF and refused, and the seventeen Fs do not fit
    // in 64 bits, so an overflow must be refused too, not wrapped into range.
    const Case kCases[] = {
        {"u+20ac", false, 0x20AC, false}, {"U+20AC", false, 0x20AC, false}, {"20AC", false, 0x20AC, false},
        {"20ac", true, 0x20AC, true},     {"G+0003", false, 3, true},       {"U+0041", true, 0x41, false},
        {" FFFF ", false, 0xFFFF, false}, {"10000", false, -1, false},      {"xyz", false, -1, false},
        {"", false, -1, false},           {"U+", false, -1, false},         {"20AC!", false, -1, false},
        {"FFFFFFFFFFFFFFFFF", false, -1, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        const auto code = InsertSymbolDlg::ParseCode(QString::fromUtf8(c.text), c.glyphView);
        ASSERT_EQ(code.has_value(), c.value >= 0);
        // A refused code has no value to read, and the assertion above has already confirmed that
        // the refusal was expected.
        if (!code)
            continue;
        EXPECT_EQ(code->value, c.value);
        EXPECT_EQ(code->glyph, c.glyph);
    }
}

TEST_F(InsertSymbolTest, RecentSymbolsMoveToTheFrontAndKeepSixtyFour)
{
    SymbolHistoryList list;
    list.Add(Symbol(u'A', 36, kDejaVu));
    list.Add(Symbol(u'B', 37, kDejaVu));
    list.Add(Symbol(u'A', 36, kDejaVu));
    // Adding A again moves it instead of storing it twice: A, B, A leaves A, B.
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Items()[0].character, u'A');
    // The same character of another face is another symbol.
    list.Add(Symbol(u'A', 36, QStringLiteral("DejaVu Serif")));
    EXPECT_EQ(list.GetCount(), 3);

    list.Clear();
    for (int i = 0; i < SymbolHistoryList::kMaxItems + 1; ++i)
        list.Add(Symbol(char16_t(0x2190 + i), -1, kDejaVu));
    // One more than the limit was added, starting at 0x2190. The newest stands in front at 0x2190
    // + kMaxItems, and 0x2190 itself, the first one added, is gone, so the list now ends with
    // 0x2191.
    ASSERT_EQ(list.GetCount(), SymbolHistoryList::kMaxItems);
    EXPECT_EQ(list.Items().front().character, 0x2190 + SymbolHistoryList::kMaxItems);
    EXPECT_EQ(list.Items().back().character, 0x2191) << "the oldest fell out";
}

TEST_F(InsertSymbolTest, RecentSymbolsAreStoredAndMalformedOrRemovedOnesSkipped)
{
    QTemporaryDir dir;
    // The directory is declared before the registry, so it is deleted after the registry object is
    // gone.
    OCRegistry registry(dir.filePath(QStringLiteral("settings.ini")), false);
    SymbolHistoryList saved;
    // No character but a glyph index is still a symbol. The line with 0 and -1 further down has
    // neither, and that is what makes it worthless.
    saved.Add(Symbol(0, 3, kDejaVu));
    saved.Add(Symbol(0x20AC, 1000, QStringLiteral("DejaVu Serif")));
    ASSERT_TRUE(saved.Save(registry));

    SymbolHistoryList loaded;
    loaded.Load(registry);
    // Comparing the whole lists also checks the order, which is the order of recent use.
    EXPECT_EQ(loaded.Items(), saved.Items());

    const QString lines = QStringLiteral("2665\t-1\tDejaVu Sans\n"
                                         "zz\t-1\tDejaVu Sans\n"           // not hexadecimal
                                         "2666\t-1\n"                      // no face
                                         "10000\t-1\tDejaVu Sans\n"        // out of range
                                         "0\t-1\tDejaVu Sans\n"            // nothing to insert
                                         "2667\t-1\tNo Such Face Here\n"   // a face no longer installed
                                         "2660\tx\tDejaVu Sans\n"
                                         "2663\t-1\tDejaVu Sans Bold Oblique Condensed Extra Long Name\n");
    // Writes the text straight to the entry that Load reads, since Save would not produce such
    // lines.
    ASSERT_TRUE(registry.Set(QStringLiteral("Settings"), QStringLiteral("Recent Symbols"), lines));
    // Of the eight lines only the first survives. One bad line does not stop the reading, and
    // loading replaces what the list held: the count is 1, not the two from before plus one.
    loaded.Load(registry);
    ASSERT_EQ(loaded.GetCount(), 1);
    EXPECT_EQ(loaded.Items().front(), Symbol(0x2665, -1, kDejaVu));
}

TEST_F(InsertSymbolTest, ThePickerShowsAScrollBarOnlyWhenRowsDoNotFitAndKeepsTheCurrentCellInView)
{
    // The font, its table and its map are handed to the pickers by address; declared first, they
    // are destroyed last.
    FontListItem font;
    font.SetFaceName(kDejaVu);
    ASSERT_TRUE(font.HasFace());
    CFontCharSet table;
    OCTrueTypeUnicodeCMap map;
    bool mapLoaded = false;
    ASSERT_TRUE(font.LoadCharacterTable(table, map, &mapLoaded));
    EXPECT_TRUE(mapLoaded);
    EXPECT_GT(table.GetCount(), 3000);

    // A few characters fit without a scroll bar.
    CFontCharSet few(1);
    // Ten characters, A to J. At 32 pixels a cell, a width of 400 gives 12 columns (12 * 32 =
    // 384), so all ten fit in one row.
    few.SetRange(0, u'A', u'J');
    SymbolPickerCtrl small;
    small.resize(400, 200);
    small.Init();
    small.SetCellSize(32, 32);
    small.SetFont(&font, &few, &map, true);
    EXPECT_FALSE(small.HasScrollBar());
    EXPECT_EQ(small.GetColumns(), 12);
    EXPECT_EQ(small.GetTotalRows(), 1);
    EXPECT_EQ(small.GetCurrent(), 0);

    SymbolPickerCtrl picker;
    picker.resize(400, 200);
    picker.Init();
    picker.SetCellSize(32, 32);
    picker.SetFont(&font, &table, &map, true);
    EXPECT_TRUE(picker.HasScrollBar());
    picker.SelectChar(0x2665, true);
    ASSERT_EQ(picker.GetCurrentChar(), 0x2665);
    const int current = picker.GetCurrent();
    // Dividing a cell's index by the number of columns gives its row. The row found must be the
    // topmost one, not merely a visible one.
    EXPECT_EQ(picker.GetTopRow(), current / picker.GetColumns()) << "scrolled to the top";

    // Narrower: fewer columns, more rows, and the current character's row still visible.
    const int wideColumns = picker.GetColumns();
    picker.resize(150, 200);
    // A widget that is not shown gets its resize event only later, so the new layout is asked for
    // directly.
    picker.Layout();
    EXPECT_LT(picker.GetColumns(), wideColumns);
    // The index of the current cell stays the same when the columns change; only the row it falls
    // in is different, so it is worked out again with the new count.
    const int row = current / picker.GetColumns();
    EXPECT_GE(row, picker.GetTopRow());
    EXPECT_LT(row, picker.GetTopRow() + picker.GetVisibleRows());
    // The row numbers alone could agree while the cell is drawn elsewhere, so its rectangle is
    // checked against the grid too.
    EXPECT_TRUE(picker.GetCellRect(current).intersects(picker.GetGridRect()));

    // Narrower than one cell: still one column, nothing divides by zero.
    picker.resize(10, 10);
    picker.Layout();
    // 10 pixels hold no 32-pixel cell, and 10 / 32 would give zero columns, by which every row
    // calculation would then divide.
    EXPECT_EQ(picker.GetColumns(), 1);
    EXPECT_EQ(picker.GetCurrentChar(), 0x2665);
    QImage image;
    picker.RenderTo(image);
    EXPECT_FALSE(image.isNull());

    // Keys move the current cell; a typed character the font lacks selects the next one it has.
    picker.resize(400, 200);
    picker.Layout();
    Press(&picker, Qt::Key_Home);
    EXPECT_EQ(picker.GetCurrent(), 0);
    // One row down from cell 0 is the cell whose index equals the number of columns.
    Press(&picker, Qt::Key_Down);
    EXPECT_EQ(picker.GetCurrent(), picker.GetColumns());
    Press(&picker, Qt::Key_End);
    EXPECT_EQ(picker.GetCurrent(), picker.GetCellCount() - 1);
    Press(&picker, 0, QStringLiteral("\u0378"));   // unassigned, just after Greek letters DejaVu has
    // For a code the table lacks, IndexOf gives the place of the next one it has. The check after
    // this one makes sure that it really lies beyond 0x378 and is not the code itself.
    EXPECT_EQ(picker.GetCurrentChar(), table.CharAt(table.IndexOf(0x378)));
    EXPECT_GT(picker.GetCurrentChar(), 0x378);
}

TEST_F(InsertSymbolTest, AFaceWithoutMetricsOrMapStillGetsSizesAndACodePageTable)
{
    FontListItem missing;
    // An unknown face is not an error at this point: the item keeps the name, reports no face and
    // gives zero metrics.
    missing.SetFaceName(QStringLiteral("No Such Face Here"));
    EXPECT_FALSE(missing.HasFace());
    EXPECT_EQ(missing.GetMetrics().maxCharWidth, 0);
    CFontCharSet table;
    OCTrueTypeUnicodeCMap map;
    EXPECT_FALSE(missing.LoadCharacterTable(table, map));

    // A picker given a font whose metrics are all zero sizes its characters without dividing by them.
    CFontCharSet few(1);
    few.SetRange(0, u'A', u'Z');
    SymbolPickerCtrl picker;
    picker.resize(200, 100);
    picker.Init();
    // Here the font is set before the cell size, the other way round from the test above; the
    // picker has to cope with either order.
    picker.SetFont(&missing, &few, &map, false);
    picker.SetCellSize(32, 32);
    // These are the heights for a 32-pixel cell when the font offers no metrics to scale by.
    EXPECT_EQ(picker.GetNormalHeight(), 27);
    EXPECT_EQ(picker.GetSmallHeight(), 26);
    EXPECT_EQ(picker.GetMediumHeight(), 26);
    QImage image;
    picker.RenderTo(image);
    EXPECT_FALSE(image.isNull());

    // A symbol chosen in such a face has no glyph index.
    InsertSymbol symbol;
    // Nothing has been selected, so the symbol comes from the first cell, the A that begins the
    // range.
    ASSERT_TRUE(picker.GetSymbol(symbol));
    EXPECT_EQ(symbol.character, u'A');
    // -1 means that no glyph is known. The character and the face name then have to be enough to
    // insert the symbol.
    EXPECT_EQ(symbol.glyphIndex, -1);
}

TEST_F(InsertSymbolTest, OpensOnTheDefaultFaceAndItsFirstCharacter)
{
    InsertSymbolDlg dialog;
    RunDialog(dialog, [](InsertSymbolDlg& d) {
        auto* fonts = qobject_cast<QComboBox*>(d.GetDlgItem(InsertSymbolDlg::kFont));
        ASSERT_NE(fonts, nullptr);
        // The default face is not installed here; its metric-compatible stand-in opens.
        EXPECT_EQ(fonts->currentText(), QStringLiteral("Liberation Serif"));
        // The first character in the table is the space, so the code field shows U+0020, padded to
        // four digits.
        EXPECT_EQ(d.GetPicker()->GetCurrentChar(), u' ');
        EXPECT_EQ(d.GetDlgItemText(InsertSymbolDlg::kCode), QStringLiteral("U+0020"));
        auto* subsets = qobject_cast<QComboBox*>(d.GetDlgItem(InsertSymbolDlg::kSubset));
        ASSERT_NE(subsets, nullptr);
        EXPECT_EQ(subsets->currentText(), QStringLiteral("Basic Latin"));
        EXPECT_TRUE(d.GetDlgItem(InsertSymbolDlg::kInsert)->isEnabled());
        d.EndDialog(IDCANCEL);
    });
}

TEST_F(InsertSymbolTest, CodesSubsetsAndViewsMoveThePicker)
{
    // Must come before the dialog runs, because the last symbol decides the face and the character
    // it opens on.
    InsertSymbolDlg::SetLastSymbol(Symbol(u'A', -1, kDejaVu));
    InsertSymbolDlg dialog;
    RunDialog(dialog, [](InsertSymbolDlg& d) {
        SymbolPickerCtrl* picker = d.GetPicker();
        auto* subsets = qobject_cast<QComboBox*>(d.GetDlgItem(InsertSymbolDlg::kSubset));
        EXPECT_EQ(picker->GetCurrentChar(), u'A');

        TypeCode(d, QStringLiteral("u+20ac"));
        EXPECT_EQ(picker->GetCurrentChar(), 0x20AC);
        EXPECT_EQ(subsets->currentText(), QStringLiteral("Currency Symbols"));
        // The field is rewritten in the standard form, so the small letters typed come back as
        // capitals.
        EXPECT_EQ(d.GetDlgItemText(InsertSymbolDlg::kCode), QStringLiteral("U+20AC"));

        TypeCode(d, QStringLiteral("G+0003"));
        // The G prefix switches the view by itself. In glyph view the cell's index is the glyph's
        // index, so glyph 3 is cell 3.
        EXPECT_TRUE(picker->IsGlyphMode());
        EXPECT_EQ(d.IsDlgButtonChecked(InsertSymbolDlg::kGlyphs), 1u);
        EXPECT_EQ(picker->GetCurrent(), 3);

        // Refused codes say so and change nothing.
        for (const char* bad : {"10000", "xyz"}) {
            // Answers the message box with OK so that the test does not wait for a person. A new
            // one for each code keeps the count at exactly one question per refusal.
            OCScopedResponder answers({IDOK});
            TypeCode(d, QString::fromLatin1(bad));
            ASSERT_EQ(answers->Asked().size(), 1u);
            EXPECT_EQ(answers->Asked().front().text,
                      QStringLiteral("Enter a valid Unicode character code in hexadecimal from 0000 to FFFF"));
            // The picker is still in glyph view at cell 3, where the last good code left it.
            EXPECT_EQ(picker->GetCurrent(), 3);
        }

        // A subset switches back to Unicode view and starts the grid at its first character.
        const int arrows = subsets->findText(QStringLiteral("Arrows"));
        // findText gives -1 when the face has no such subset, and selecting -1 would only clear
        // the box.
        ASSERT_GE(arrows, 0);
        subsets->setCurrentIndex(arrows);
        // QComboBox reports a person's choice through a signal that a change made from code does
        // not send, so the handler is called here.
        d.OnSubsetChosen();
        EXPECT_FALSE(picker->IsGlyphMode());
        EXPECT_EQ(d.IsDlgButtonChecked(InsertSymbolDlg::kUnicode), 1u);
        EXPECT_EQ(picker->GetCurrentChar(), 0x2190);
        EXPECT_EQ(picker->GetTopRow(), picker->GetCurrent() / picker->GetColumns());

        // Large characters double the cells and keep the character.
        d.CheckDlgButton(InsertSymbolDlg::kLarge, 1);
        // Ticking the box only changes its state; the handler is what applies it to the picker.
        d.OnLarge();
        EXPECT_EQ(picker->GetCellWidth(), 64);
        EXPECT_EQ(picker->GetCurrentChar(), 0x2190);

        // Only the chosen subsets of the face are offered.
        for (int i = 0; i < subsets->count(); ++i)
            EXPECT_GT(d.GetCharSet().CountInSubset(subsets->itemData(i).toInt()), 0);
        // Nothing was chosen, so the dialog has to be ended explicitly; a chosen symbol closes it
        // on its own.
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.GetResult(), InsertSymbol()) << "Close leaves no result";
}

TEST_F(InsertSymbolTest, SpaceChoosesTheSymbolWhichThenHeadsTheRecentSymbols)
{
    InsertSymbolDlg::SetLastSymbol(Symbol(0x2665, -1, kDejaVu));
    InsertSymbolDlg dialog;
    // There is no EndDialog here: the space bar chooses the current cell, and that alone must end
    // the dialog with IDOK.
    const int result = RunDialog(dialog, [](InsertSymbolDlg& d) { Press(d.GetPicker(), Qt::Key_Space, QStringLiteral(" ")); });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetResult().character, 0x2665);
    EXPECT_EQ(dialog.GetResult().faceName, kDejaVu);
    // The symbol went in with glyph index -1 and comes out with a real one, looked up in the
    // font's map when it was chosen.
    EXPECT_GT(dialog.GetResult().glyphIndex, 0);
    ASSERT_FALSE(SymbolHistoryList::Instance().IsEmpty());
    // One choice updates three places, which must agree: the dialog's result, the head of the
    // recent symbols and the symbol the next dialog opens on.
    EXPECT_EQ(SymbolHistoryList::Instance().Items().front(), dialog.GetResult());
    EXPECT_EQ(InsertSymbolDlg::GetLastSymbol(), dialog.GetResult());

    // The recent row chooses too, through the Insert button once it is the active control.
    SymbolHistoryList::Instance().Add(Symbol(u'Q', -1, kDejaVu));
    InsertSymbolDlg again;
    const int chosen = RunDialog(again, [](InsertSymbolDlg& d) {
        SymbolHistoryCtrl* history = d.GetHistory();
        // A click right of the last recent symbol picks nothing.
        EXPECT_EQ(history->HitTest(QPoint(history->GetCellWidth() * 5, 4)), -1);
        d.OnSymbolCtrlFocus(*history);
        // Q was added last and stands at 0, which moves the heart to 1; that is the symbol
        // expected in the result.
        history->SetCurrent(1);
        d.OnInsert();
    });
    EXPECT_EQ(chosen, IDOK);
    EXPECT_EQ(again.GetResult().character, 0x2665);
}

TEST_F(InsertSymbolTest, AGlyphWithoutACharacterIsChosenByItsIndex)
{
    FontListItem font;
    font.SetFaceName(kDejaVu);
    CFontCharSet table;
    OCTrueTypeUnicodeCMap map;
    ASSERT_TRUE(font.LoadCharacterTable(table, map));
    int unmapped = -1;
    // Looks for the first glyph that the map gives no character, starting at 1 because glyph 0 is
    // the font's sign for missing characters. The search runs on the installed font, so no glyph
    // number has to be written down here.
    for (int glyph = 1; glyph < map.GetGlyphCount() && unmapped < 0; ++glyph)
        if (map.GetChar(unsigned(glyph)) == 0)
            unmapped = glyph;
    ASSERT_GT(unmapped, 0);

    // A character of 0 together with a glyph index is what makes the dialog open in glyph view.
    InsertSymbolDlg::SetLastSymbol(Symbol(0, unmapped, kDejaVu));
    InsertSymbolDlg dialog;
    const int result = RunDialog(dialog, [&](InsertSymbolDlg& d) {
        EXPECT_TRUE(d.GetPicker()->IsGlyphMode());
        EXPECT_EQ(d.GetPicker()->GetCurrent(), unmapped);
        // The index is written as four hexadecimal digits, filled up with zeros and in capitals:
        // glyph 26 would read G+001A.
        EXPECT_EQ(d.GetDlgItemText(InsertSymbolDlg::kCode), QStringLiteral("G+%1").arg(unmapped, 4, 16, QLatin1Char('0')).toUpper());
        d.GetPicker()->Activate();
    });
    EXPECT_EQ(result, IDOK);
    // The character stays 0 in the result, so only the index and the face identify what is to be
    // inserted.
    EXPECT_EQ(dialog.GetResult(), Symbol(0, unmapped, kDejaVu));
}

// The dialog reopens where it was closed, kept in the settings; a place off every screen moves onto the nearest.
TEST_F(InsertSymbolTest, APlaceOffEveryScreenOpensOnTheNearestScreen)
{
    // The settings must exist before the dialog runs, since it reads its place from them when it
    // opens and writes it back when it closes.
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_NE(settings, nullptr);
    // The place is stored as left, top, width and height. Only the position is impossible here, so
    // the width of 640 has to survive the move.
    ASSERT_TRUE(settings->Set(QStringLiteral("Settings"), QStringLiteral("Insert Symbol Place"),
                              QStringLiteral("-9000,-9000,640,400")));
    InsertSymbolDlg dialog;
    RunDialog(dialog, [](InsertSymbolDlg& d) {
        const QDialog* window = d.GetDialogWindow();
        ASSERT_NE(window, nullptr);
        const QRect at = window->geometry();
        // QRect's right() and bottom() name the last pixel inside, while a RECT ends one past it:
        // a window at 0 that is 640 wide has right() 639 and needs 640 here.
        EXPECT_TRUE(OUIIsOnScreen(RECT {at.left(), at.top(), at.right() + 1, at.bottom() + 1}));
        EXPECT_EQ(at.width(), 640);
        d.EndDialog(IDCANCEL);
    });
    QString stored;
    // Read only after the dialog has closed, because closing is what writes the new place over the
    // old one.
    ASSERT_TRUE(settings->Get(QStringLiteral("Settings"), QStringLiteral("Insert Symbol Place"), stored));
    EXPECT_FALSE(stored.startsWith(QStringLiteral("-9000"))) << "the place it closed at is kept";
}
