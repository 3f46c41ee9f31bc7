// The graphic style editor: what its rows show of a style and what they store back, its check marks and the
// style's mask, tags, the name checks of OK, import, and the previews that follow every change.
#include "dialogs/GraphicStyleDlg.h"

#include "attributes/AttributeTestSupport.h"

#include "controls/LightsButtonPropertyCell.h"
#include "controls/LineEndFlyout.h"
#include "controls/LineEndGridCell.h"
#include "controls/LineEndsPropertyCell.h"
#include "controls/LineStyleKinds.h"
#include "controls/LineStylePropertyCell.h"
#include "controls/SplinePropertyCell.h"
#include "controls/XtpProfilePopup.h"
#include "dialogs/BitmapFillPropertyCell.h"
#include "dialogs/BitmapSelectorDlg.h"
#include "dialogs/FXLightsDlg.h"
#include "dialogs/LineStyleDlg.h"

#include "attributes/FillTable.h"
#include "controls/FillFlyout.h"
#include "document/AppFillTables.h"
#include "controls/ObjectPreviewCtrl.h"
#include "dialogs/GraphicStyleDlgValues.h"
#include "dialogs/VNFillPropertyCell.h"
#include "document/ObjectPreviewHelper.h"
#include "document/Preferences.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillNone.h"
#include "platform/gdi/FillRadial.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/TransparencyNone.h"
#include "platform/gdi/TransparencyRadial.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineEnd.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/GridCategoryCtrl.h"
#include "platform/ui/OUIFlyout.h"
#include "platform/ui/ProfileWnd.h"
#include "platform/gdi/RGBColour.h"
#include "platform/ui/PropertyGrid.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleEffectComponent.h"
#include "styles/GraphicStyleFillComponent.h"
#include "styles/GraphicStyleFolders.h"
#include "styles/GraphicStyleLineComponent.h"
#include "styles/GraphicStyleTextComponent.h"
#include "support/GoldenPicture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

using OrvexUiGdi::CCheckBoxPropertyCell;
using OrvexUiGdi::CComboPropertyCell;
using OrvexUiGdi::COCUnitPropertyCell;
using OrvexUiGdi::CPropertyCategory;
using OrvexUiGdi::CPropertyCell;
using OrvexUiGdi::CPropertyGrid;
namespace Values = GraphicStyleDlgValues;

namespace {

// Runs the editor with user in place of the person; the result of DoModal.
int RunEditor(CGraphicStyleDlg& dialog, const std::function<void(CGraphicStyleDlg&)>& user)
{
    // The hook ignores the dialog it is handed and runs user on the editor it captured, so it
    // suits tests in which the editor is the one modal dialog. Where a row opens a second dialog
    // the hook would be entered again for that one; those tests install their own hook and tell
    // the dialogs apart.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) { user(dialog); });
    const int result = dialog.DoModal();
    // A failed ASSERT inside user returns from that lambda and not from here, so the previous hook
    // is still put back and the next test does not inherit a callback that refers to a dead
    // dialog.
    CDialog::SetModalHook(previous);
    return result;
}

// The ids come out in the order of the cells, so comparing the result with a literal list checks
// the order of the rows as well as which rows there are.
std::vector<int> Ids(const std::vector<CPropertyCell*>& cells)
{
    std::vector<int> ids;
    for (const CPropertyCell* cell : cells)
        ids.push_back(cell->GetId());
    return ids;
}

// Searches the nested headings as well as the top ones and returns the first whose title matches,
// or null. Titles need not be unique: the relief has two headings called "Function", so a search
// for such a title tells nothing about which one was found. The grid owns the result.
CPropertyCategory* FindCategory(const CPropertyGrid& grid, const QString& title)
{
    for (const auto& category : grid.GetCategories())
        if (category->GetTitle() == title)
            return category.get();
    return nullptr;
}

// Gives null both when no row has the id and when the row is of another class than Cell, so a
// non-null result also proves the kind of row. The pointer belongs to the grid and has to be
// fetched again after anything that builds the grid anew, such as an import.
template <class Cell>
Cell* CellOf(const CGraphicStyleDlg& dialog, int id)
{
    return dynamic_cast<Cell*>(dialog.GetGrid()->FindCell(id));
}

QStringList Tags(const CGraphicStyleDlg& dialog)
{
    QStringList tags;
    // If the control is missing or is no list, the cast gives null, the loop condition fails at
    // once and the result is empty, so a broken dialog shows as a failed comparison and not as a
    // crash.
    const auto* list = qobject_cast<QListWidget*>(dialog.GetDlgItem(CGraphicStyleDlg::kTagList));
    for (int row = 0; list && row < list->count(); ++row)
        tags << list->item(row)->text();
    return tags;
}

// The folder pair is state outside the tests, reached without an object. Resetting it before and
// after each test keeps folders resolved in one test from deciding where the next one looks for
// and writes its styles.
class GraphicStyleDlgTest : public AttributeTest::FreshUserSettings {
protected:
    void SetUp() override
    {
        // The base prepares the user settings first; the pair is reset after that, so whatever
        // asks for the folders during the test does so with the settings already fresh.
        FreshUserSettings::SetUp();
        GraphicStyleFolders::ResetFolderPair();
    }
    void TearDown() override { GraphicStyleFolders::ResetFolderPair(); }
};

} // namespace

// Plain functions with no dialog and no settings, hence no fixture. The rows of the grid show one
// scale and the style stores another, and the later tests rely on the figures fixed here.
TEST(GraphicStyleDlgValues, ConversionsBothWays)
{
    // Three of the cases fall on a half: 10, 50 and 70 percent of 255 are 25.5, 127.5 and 178.5,
    // and the expected results are 26, 127 and 179. So 50 goes down where the other two go up, and
    // arithmetic that rounds halves in one fixed direction fails this table.
    const struct {
        double percent;
        int alpha;
    } toAlpha[] = {{0, 0}, {10, 26}, {50, 127}, {70, 179}, {100, 255}};
    for (const auto& c : toAlpha)
        EXPECT_EQ(Values::PercentToAlpha(c.percent), c.alpha) << c.percent;
    // The way back rounds to the nearest percent: 128 is 50.2 and gives 50, 1 is 0.39 and gives 0,
    // 254 is 99.6 and gives 100. Cutting off the fraction would turn 254 into 99.
    const struct {
        int alpha;
        int percent;
    } toPercent[] = {{255, 100}, {128, 50}, {1, 0}, {254, 100}};
    for (const auto& c : toPercent)
        EXPECT_EQ(Values::AlphaToPercent(c.alpha), c.percent) << c.alpha;
    // The intensity scale starts at 1, not 0, so 0 percent still stands for an intensity of 1 and
    // 100 percent for 10. Both ends are checked in both directions.
    EXPECT_DOUBLE_EQ(Values::PercentToIntensity(0), 1.0);
    EXPECT_DOUBLE_EQ(Values::PercentToIntensity(100), 10.0);
    EXPECT_DOUBLE_EQ(Values::IntensityToPercent(1), 0.0);
    EXPECT_DOUBLE_EQ(Values::IntensityToPercent(10), 100.0);
    // Angles keep whole hundredths of a degree.
    EXPECT_DOUBLE_EQ(Values::DegreesToRadians(45.004), 4500 * std::numbers::pi / 18000);
    EXPECT_DOUBLE_EQ(Values::RadiansToDegrees(std::numbers::pi / 2), 90.0);
    // The effects keep their own blend-mode numbers.
    const QStringList names = Values::EffectBlendModeNames();
    ASSERT_EQ(names.size(), 17);
    EXPECT_EQ(names.value(Values::EffectBlendModeToIndex(13)), QStringLiteral("Dissolve"));
    EXPECT_EQ(names.value(Values::EffectBlendModeToIndex(1)), QStringLiteral("Multiply"));
    // Going from the stored number to the list index and back for all 17 numbers shows that no two
    // of them share an index; with a shared one, at least one number would come back changed.
    for (int stored = 0; stored < 17; ++stored)
        EXPECT_EQ(Values::EffectBlendModeFromIndex(Values::EffectBlendModeToIndex(stored)), stored);
    // 17 is one past the last stored number. It answers -1, which is no index of the list, instead
    // of falling back on some valid mode.
    EXPECT_EQ(Values::EffectBlendModeToIndex(17), -1);
    // The line has a name list of its own, with "Erase" at place 16. QStringList::value gives an
    // empty string for an index out of range, so a shorter list fails the comparison without
    // reading past the end.
    EXPECT_EQ(Values::LineBlendModeNames().value(16), QStringLiteral("Erase"));
    // The bevel's depth is shown against its blur, and a blur of 0 shows no depth rather than dividing by it.
    EXPECT_DOUBLE_EQ(Values::DepthToPercent(10, 5), 200.0);
    EXPECT_DOUBLE_EQ(Values::DepthToPercent(10, 0), 0.0);
    // Effects store a colour with red and blue in the opposite bytes from a fill's colour, and
    // this exchange is its own inverse. The grid needs it both when it shows an effect's colour
    // and when it stores one.
    EXPECT_EQ(Values::SwapRedBlue(0x000000FF), 0x00FF0000u);
}

// Checks the built grid from the outside in: top headings, the effects and their kinds, row order
// within some headings, which component each row belongs to, and last the shown values. The ids
// matter beyond the display, because the same number is the key of the value in the style and of
// the bit in its mask.
TEST_F(GraphicStyleDlgTest, TheGridShowsEveryComponentInOrderWithItsIds)
{
    CGraphicStyle style;
    style.InitNew();
    // Components are found by a kind number: 1 is the fill, 2 the line, 3 the text, and 5 to 14
    // the effects in the order of their headings, so 7 is the outer glow.
    auto* glow = style.Find<CGraphicStyleEffectComponent>(7);
    ASSERT_NE(glow, nullptr);
    // Set before the dialog is made, since the dialog works on its own style and would not see a
    // later change to this one. The low byte is full here, and the row is expected to show the
    // colour with its third byte full.
    glow->SetValue(57, 0x000000FF);
    CGraphicStyleDlg dialog(style, nullptr);
    RunEditor(dialog, [](CGraphicStyleDlg& editor) {
        CPropertyGrid* grid = editor.GetGrid();
        ASSERT_NE(grid, nullptr);
        QStringList top;
        for (const CPropertyCategory* category : grid->GetTopCategories())
            top << category->GetTitle();
        EXPECT_EQ(top, (QStringList{QStringLiteral("Fill"), QStringLiteral("Line"), QStringLiteral("Text"),
                                    QStringLiteral("Effects")}));
        CPropertyCategory* effects = FindCategory(*grid, QStringLiteral("Effects"));
        ASSERT_NE(effects, nullptr);
        ASSERT_FALSE(effects->GetCells().empty());
        EXPECT_EQ(effects->GetCells().front()->GetId(), 25) << "Scaled comes first";
        QStringList subs;
        std::vector<qint64> kinds;
        for (const CPropertyCategory* sub : effects->GetCategories()) {
            subs << sub->GetTitle();
            // A heading's data is the kind number of its component. Headings that merely group
            // rows inside a component carry 0, which the ownership check further down depends on.
            kinds.push_back(sub->GetData());
        }
        EXPECT_EQ(subs, (QStringList{"Drop Shadow", "Inner Shadow", "Outer Glow", "Inner Glow", "Outline",
                                     "Bevel and Emboss", "Colour Fill", "Feather", "Blur", "3D Effects"}));
        EXPECT_EQ(kinds, (std::vector<qint64>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
        EXPECT_EQ(Ids(CPropertyGrid::VisitCategory(*FindCategory(*grid, QStringLiteral("Line")))),
                  (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
        // The rows are not in the order of their ids: 75 and 74 follow 71, and 73 comes second to
        // last. The order on screen can change freely, but an id cannot, as it is what the style
        // and its mask are keyed by.
        EXPECT_EQ(Ids(CPropertyGrid::VisitCategory(*FindCategory(*grid, QStringLiteral("Outline")))),
                  (std::vector<int>{65, 66, 67, 68, 69, 70, 71, 75, 74, 72, 76, 77, 73, 78}));
        EXPECT_EQ(Ids(CPropertyGrid::VisitCategory(*FindCategory(*grid, QStringLiteral("Inner Shadow")))),
                  (std::vector<int>{39, 40, 41, 42, 44, 43, 45, 46, 47, 49, 50, 48, 51}));
        // The bevel's nested headings group rows of its own component.
        for (const char* nested : {"Highlight", "Shadow"}) {
            const CPropertyCategory* category = FindCategory(*grid, QString::fromLatin1(nested));
            ASSERT_NE(category, nullptr) << nested;
            EXPECT_EQ(category->GetData(), 0) << nested;
            EXPECT_EQ(category->GetParent()->GetData(), 10) << nested;
        }
        // Every row belongs to its component.
        for (CPropertyCell* cell : grid->VisitGrid()) {
            // Climbs from the row's heading to the nearest one that names a component. A row under
            // the bevel's "Highlight" starts at data 0 and stops at the bevel's 10. The loop has
            // no other end, so a grouping heading needs an ancestor with a kind.
            const CPropertyCategory* owner = cell->GetCategory();
            while (owner->GetData() == 0)
                owner = owner->GetParent();
            const int kind = int(owner->GetData());
            // The id range is a matter of the effect components, whose kinds begin at 5. Rows of
            // the fill, line and text are passed over here.
            if (kind >= 5) {
                const auto [first, last] = CGraphicStyleEffectComponent::IdRange(kind);
                EXPECT_TRUE(cell->GetId() >= first && cell->GetId() <= last) << cell->GetId();
            }
        }
        // Values as shown: the glow's colour with red and blue exchanged, the defaults of the shadows.
        const auto* colour = CellOf<CVNFillPropertyCell>(editor, 57);
        ASSERT_NE(colour, nullptr);
        // Casting the address, and not the reference, yields null for a fill of another kind,
        // which the assertion reports, where a reference cast would throw.
        const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(&colour->GetFill());
        ASSERT_NE(solid, nullptr);
        EXPECT_EQ(solid->GetColour().GetRGB(), 0x00FF0000u);
        EXPECT_EQ(CellOf<CComboPropertyCell>(editor, 40)->GetText(), QStringLiteral("Multiply"));
        EXPECT_DOUBLE_EQ(CellOf<COCUnitPropertyCell>(editor, 41)->GetShownValue(), 100.0);
        EXPECT_DOUBLE_EQ(CellOf<COCUnitPropertyCell>(editor, 43)->GetShownValue(), 0.0);
        EXPECT_EQ(CellOf<CComboPropertyCell>(editor, 53)->GetText(), QStringLiteral("Screen"));
        EXPECT_EQ(CellOf<CComboPropertyCell>(editor, 89)->GetText(), QStringLiteral("Inner Bevel"));
        EXPECT_DOUBLE_EQ(CellOf<COCUnitPropertyCell>(editor, 87)->GetShownValue(), 100.0) << "depth equal to blur";
        // Cancel closes the editor without the name checks that OK makes. The style here has no
        // name entered, so OK would be refused with a message.
        editor.OnCancel();
    });
}

TEST_F(GraphicStyleDlgTest, ChecksFollowTheMaskAndEditsTickTheirRow)
{
    // InitNew is left out on purpose for this test: a style straight from its constructor has an
    // empty mask, so every tick seen later comes from something done in the editor.
    CGraphicStyle style;
    CGraphicStyleDlg dialog(style, nullptr);
    const int result = RunEditor(dialog, [](CGraphicStyleDlg& editor) {
        CPropertyGrid* grid = editor.GetGrid();
        ASSERT_NE(grid, nullptr);
        // This is the editor's own working style and not the one passed to the constructor. It is
        // held by reference, so each check below reads the state after the latest action.
        CGraphicStyle& edited = editor.GetStyle();
        // An empty mask: no row is ticked and the headings stay closed.
        for (CPropertyCell* cell : grid->VisitGrid())
            EXPECT_FALSE(cell->IsChecked()) << cell->GetId();
        EXPECT_FALSE(FindCategory(*grid, QStringLiteral("Effects"))->IsOpen());

        editor.OnSelectAll();
        // The loop runs over the id numbers and not over the rows, so it also covers numbers that
        // no row shows. The rows' own ticks are compared separately, since mask and ticks are two
        // records that have to agree.
        for (int id = 0; id < 220; ++id)
            EXPECT_TRUE(IsInPropertyMask(id, edited.GetMask())) << id;
        for (CPropertyCell* cell : grid->VisitGrid())
            EXPECT_TRUE(cell->IsChecked()) << cell->GetId();
        editor.OnDeselectAll();
        for (int id = 0; id < 220; ++id)
            EXPECT_FALSE(IsInPropertyMask(id, edited.GetMask())) << id;

        // Changing an unticked row ticks it, stores the value and masks its id, and the previews follow.
        const int before = editor.GetPreviewUpdates();
        auto* opacity = CellOf<COCUnitPropertyCell>(editor, 28);
        ASSERT_NE(opacity, nullptr);
        // Enter takes the text as typed and tells whether it was accepted. The shown 50 percent is
        // stored as 127, the half that goes down in the conversion table above.
        EXPECT_TRUE(opacity->Enter(QStringLiteral("50")));
        EXPECT_TRUE(opacity->IsChecked());
        EXPECT_TRUE(IsInPropertyMask(28, edited.GetMask()));
        EXPECT_EQ(edited.Find<CGraphicStyleEffectComponent>(5)->GetValue(28), 127);
        // Exactly one update for one edit: the tick, the value and the mask change together and
        // must not each redraw the previews.
        EXPECT_EQ(editor.GetPreviewUpdates(), before + 1);
        // Typed text that is no number changes nothing; a number beyond the range is held to it.
        EXPECT_FALSE(opacity->Enter(QStringLiteral("lots")));
        EXPECT_TRUE(opacity->Enter(QStringLiteral("250")));
        // 250 is held to the row's upper end of 100 percent, which is stored as 255. The entry
        // still counts as accepted, unlike the text that is no number.
        EXPECT_EQ(edited.Find<CGraphicStyleEffectComponent>(5)->GetValue(28), 255);

        // A check mark clicked off takes the id out of the mask.
        grid->ClickCheckMark(opacity);
        EXPECT_FALSE(opacity->IsChecked());
        EXPECT_FALSE(IsInPropertyMask(28, edited.GetMask()));

        // A heading's button ticks all its rows unless all are ticked, then unticks them all.
        CPropertyCategory* bevel = FindCategory(*grid, QStringLiteral("Bevel and Emboss"));
        ASSERT_NE(bevel, nullptr);
        // The bevel's rows are 79 to 91. At this point none is ticked, so the first click ticks
        // them all; the second then meets a full set and clears it.
        grid->ClickCategoryButton(bevel);
        for (int id = 79; id <= 91; ++id)
            EXPECT_TRUE(IsInPropertyMask(id, edited.GetMask())) << id;
        grid->ClickCategoryButton(bevel);
        for (int id = 79; id <= 91; ++id)
            EXPECT_FALSE(IsInPropertyMask(id, edited.GetMask())) << id;

        // "Use Transparency" carries the transparency with it.
        auto* use = CellOf<CComboPropertyCell>(editor, 73);
        ASSERT_NE(use, nullptr);
        // One choice in row 73 has to mask row 77 as well. Were 77 left out, the style would say
        // that a transparency is used without carrying it.
        use->Choose(1);
        EXPECT_TRUE(IsInPropertyMask(73, edited.GetMask()));
        EXPECT_TRUE(IsInPropertyMask(77, edited.GetMask()));
        editor.OnCancel();
    });
    EXPECT_EQ(result, IDCANCEL);
    // The edits went to the dialog's working style, so after Cancel the caller's object must not
    // have id 28 in its mask. The first half of the condition covers a mask that never received
    // any storage.
    EXPECT_TRUE(style.GetMask().empty() || !IsInPropertyMask(28, style.GetMask())) << "the caller's style is its own";
}

TEST_F(GraphicStyleDlgTest, TheFillRowStoresBlackAsBlackAndNoFillOnlyFromNone)
{
    CGraphicStyle style;
    style.InitNew();
    CGraphicStyleDlg dialog(style, nullptr);
    RunEditor(dialog, [](CGraphicStyleDlg& editor) {
        auto* fill = CellOf<CVNFillPropertyCell>(editor, CGraphicStyleFillComponent::kFill);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->GetKind(), CVNFillPropertyCell::Kind::Fill);
        // The component is fetched once and read again after each choice, so this also relies on
        // the row changing the component in place and not replacing it.
        const auto* component = editor.GetStyle().Find<CGraphicStyleFillComponent>(1);
        // Black has the value 0, which a check for "no colour" by value would confuse with an
        // absent fill. Only the type of the fill may decide that.
        EXPECT_TRUE(fill->Choose(OrvexGDI::CFillSolid(0x000000, QString())));
        EXPECT_TRUE(component->GetFill().IsSolid()) << "black is a colour";
        EXPECT_TRUE(fill->Choose(OrvexGDI::CFillNone()));
        EXPECT_TRUE(component->GetFill().IsNone());
        // A colour row takes colours only.
        auto* colour = CellOf<CVNFillPropertyCell>(editor, 33);
        ASSERT_NE(colour, nullptr);
        // A refused fill makes Choose return false. An effect stores its colour as a plain number,
        // which has no room for "none".
        EXPECT_FALSE(colour->Choose(OrvexGDI::CFillNone()));
        EXPECT_TRUE(colour->Choose(OrvexGDI::CFillSolid(0x0000FF, QString())));
        // 0x0000FF chosen as a fill colour arrives as 0xFF0000, because this effect keeps red and
        // blue exchanged.
        EXPECT_EQ(editor.GetStyle().Find<CGraphicStyleEffectComponent>(5)->GetValue(33), 0xFF0000);
        editor.OnCancel();
    });
}

TEST_F(GraphicStyleDlgTest, TagsAreWholeLowerCaseWords)
{
    CGraphicStyle style;
    CGraphicStyleDlg dialog(style, nullptr);
    RunEditor(dialog, [](CGraphicStyleDlg& editor) {
        auto* edit = qobject_cast<QLineEdit*>(editor.GetDlgItem(CGraphicStyleDlg::kTagEdit));
        ASSERT_NE(edit, nullptr);
        EXPECT_FALSE(editor.GetDlgItem(CGraphicStyleDlg::kTagAdd)->isEnabled());
        // The comma and the double space test the splitting: neither may leave an empty tag
        // behind. The list then shows the words in lower case and in alphabetical order, not in
        // the order typed.
        edit->setText(QStringLiteral("Red, Blue  green"));
        EXPECT_TRUE(editor.GetDlgItem(CGraphicStyleDlg::kTagAdd)->isEnabled());
        editor.OnAddTags();
        EXPECT_EQ(Tags(editor), (QStringList{"blue", "green", "red"}));
        EXPECT_TRUE(edit->text().isEmpty());
        // A word that only begins a tag is a tag of its own; the same word in another case is not.
        edit->setText(QStringLiteral("gre GREEN"));
        editor.OnAddTags();
        EXPECT_EQ(Tags(editor), (QStringList{"blue", "gre", "green", "red"}));
        auto* list = qobject_cast<QListWidget*>(editor.GetDlgItem(CGraphicStyleDlg::kTagList));
        // Row 0 is "blue" in the sorted list. The remove button acts on the selected row, so it
        // has to become enabled once there is one.
        list->setCurrentRow(0);
        EXPECT_TRUE(editor.GetDlgItem(CGraphicStyleDlg::kTagRemove)->isEnabled());
        editor.OnRemoveTag();
        EXPECT_EQ(Tags(editor), (QStringList{"gre", "green", "red"}));
        // OK refuses a blank name, so one is needed here for the editor to close and hand over the
        // tags.
        editor.SetDlgItemText(CGraphicStyleDlg::kName, QStringLiteral("Tagged"));
        editor.OnOK();
    });
    EXPECT_EQ(dialog.GetStyle().GetTags(), (QStringList{"gre", "green", "red"}));
    EXPECT_FALSE(dialog.GetStyle().GetPreview().isNull()) << "OK makes the preview";
}

TEST_F(GraphicStyleDlgTest, OkRefusesNamesNoStyleFileMayTake)
{
    // The folder is joined to the user folder without a separator, so the user folder's path has
    // to end in one. Nothing is written yet; the next line first makes sure that the root is not
    // empty, since the path would otherwise be relative to the working directory.
    const QString folder = GraphicStyleFolders::GetFolderPair().user + QStringLiteral("DlgCards/Birthday/");
    ASSERT_FALSE(GraphicStyleFolders::GetFolderPair().user.isEmpty());
    CGraphicStyle existing;
    ASSERT_EQ(existing.SaveToFile(folder + QStringLiteral("Stars.gstyle")), S_OK);
    // The cases cover three refusals with a message each: blank after trimming, not usable as a
    // file name, and already taken. "STARS" and "stars" both clash with the saved "Stars", so the
    // comparison ignores case, whether or not the file system does.
    const struct {
        const char* name;
        unsigned message;   // 0: accepted
    } cases[] = {{"", 2080}, {"   ", 2080}, {"a/b", 2057}, {"x?y", 2057}, {"..", 2057},
                 {"STARS", 1823}, {"stars", 1823}, {"  Moon ", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CGraphicStyle style;
        CGraphicStyleDlg dialog(style, nullptr);
        dialog.m_strMainCategory = QStringLiteral("DlgCards");
        // Message boxes are answered from this script instead of appearing, and each one is
        // recorded. It is made anew for each case, so the count below belongs to one name.
        OCScopedResponder answers{IDOK};
        const int result = RunEditor(dialog, [&](CGraphicStyleDlg& editor) {
            editor.SetDlgItemText(CGraphicStyleDlg::kName, QString::fromLatin1(c.name));
            editor.OnOK();
            // A refused OK leaves the editor open, so the user still has to cancel. The result
            // IDCANCEL below then shows that OK did not close it.
            if (c.message != 0)
                editor.OnCancel();
        });
        if (c.message == 0) {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(answers->Asked().empty());
            EXPECT_EQ(dialog.m_strName, QStringLiteral("Moon")) << "trimmed";
            EXPECT_EQ(dialog.m_strMainCategory, QStringLiteral("DlgCards"));
            // The subcategory was never set by the test: the editor proposes it from the one
            // folder that exists under "DlgCards".
            EXPECT_EQ(dialog.m_strSubcategory, QStringLiteral("Birthday"));
        } else {
            EXPECT_EQ(result, IDCANCEL);
            // The count is asserted and not merely expected, because front() on an empty list is
            // undefined.
            ASSERT_EQ(answers->Asked().size(), 1u);
            EXPECT_EQ(answers->Asked().front().text, LoadResString(c.message));
        }
    }
    // Takes away the category with the existing style in it, so that the folder does not turn up
    // among the categories another test sees.
    QDir(GraphicStyleFolders::GetFolderPair().user + QStringLiteral("DlgCards")).removeRecursively();
}

// A style kept in the project needs no file name, so "a/b", which the folder categories refuse, is
// fine here. Blank names are still refused, and the accepted ones are still trimmed.
TEST_F(GraphicStyleDlgTest, TheProjectsOwnCategoryComesFirstAndTakesAnyNameButABlankOne)
{
    const struct {
        const char* name;
        unsigned message;   // 0: accepted
    } cases[] = {{"", 2080}, {"   ", 2080}, {"a/b", 0}, {" Glow ", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CGraphicStyle style;
        CGraphicStyleDlg dialog(style, nullptr);
        // String 1483 is the title of the project's own category. Passing it as the wanted
        // category is how a caller asks for the project, and the editor reports the choice back
        // through m_bStoreInProject.
        dialog.m_strMainCategory = LoadResString(1483);
        OCScopedResponder answers{IDOK};
        QStringList subcategories{QStringLiteral("unread")};
        const int result = RunEditor(dialog, [&](CGraphicStyleDlg& editor) {
            const auto* main = qobject_cast<QComboBox*>(editor.GetDlgItem(CGraphicStyleDlg::kMainCategory));
            ASSERT_TRUE(main && main->count() > 0);
            EXPECT_EQ(main->itemText(0), LoadResString(1483));
            EXPECT_EQ(main->currentIndex(), 0);
            // The project has no folders below it, so the second box has nothing to offer and
            // stays empty.
            EXPECT_EQ(qobject_cast<QComboBox*>(editor.GetDlgItem(CGraphicStyleDlg::kSubcategory))->count(), 0);
            editor.SetDlgItemText(CGraphicStyleDlg::kName, QString::fromLatin1(c.name));
            editor.OnOK();
            if (c.message != 0)
                editor.OnCancel();
        });
        if (c.message == 0) {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(answers->Asked().empty());
            EXPECT_TRUE(dialog.m_bStoreInProject);
            EXPECT_EQ(dialog.m_strName, QString::fromLatin1(c.name).trimmed());
        } else {
            EXPECT_EQ(result, IDCANCEL);
            ASSERT_EQ(answers->Asked().size(), 1u);
            EXPECT_EQ(answers->Asked().front().text, LoadResString(c.message));
        }
    }
    // Without a category asked for, a folder is proposed, not the project.
    CGraphicStyle style;
    CGraphicStyleDlg dialog(style, nullptr);
    RunEditor(dialog, [](CGraphicStyleDlg& editor) {
        const auto* main = qobject_cast<QComboBox*>(editor.GetDlgItem(CGraphicStyleDlg::kMainCategory));
        // With no style folder present the project is the only entry and there is no index 1 to
        // propose, so the check is made only when there is a second entry.
        if (main->count() > 1)
            EXPECT_EQ(main->currentIndex(), 1);
        editor.OnCancel();
    });
}

TEST_F(GraphicStyleDlgTest, ImportTakesAStyleFileAndRefusesAnythingElse)
{
    QTemporaryDir folder;
    const QString good = folder.filePath(QStringLiteral("Glow.gstyle"));
    CGraphicStyle saved;
    // Setting a value through the component also masks its id, which is why the row is expected to
    // be ticked after the import as well as checked.
    saved.Find<CGraphicStyleEffectComponent>(7)->SetValue(52, 1);
    saved.AddTag(QStringLiteral("shiny"));
    ASSERT_EQ(saved.SaveToFile(good), S_OK);
    const QString corrupt = folder.filePath(QStringLiteral("Bad.gstyle"));
    {
        // The file lives in a block of its own so that its destructor writes out and closes it
        // before the editor tries to read it.
        QFile file(corrupt);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no archive at all");
    }
    CGraphicStyle style;
    CGraphicStyleDlg dialog(style, nullptr);
    RunEditor(dialog, [&](CGraphicStyleDlg& editor) {
        editor.SetDlgItemText(CGraphicStyleDlg::kName, QStringLiteral("Mine"));
        // Moves the control's text into the dialog's members. The name is then held in both
        // places, and a failed import must not push anything else back into the control.
        editor.UpdateData(TRUE);
        {
            // The scripted answer serves the failing import alone and is gone before the good file
            // is imported.
            OCScopedResponder answers{IDOK};
            EXPECT_FALSE(editor.ImportFile(corrupt));
            ASSERT_EQ(answers->Asked().size(), 1u);
            EXPECT_EQ(answers->Asked().front().text, LoadResString(1560));
        }
        // The failed import has to leave the editor as it was, name and rows alike. A reader that
        // filled in the style while still parsing would show up here.
        EXPECT_EQ(editor.GetDlgItemText(CGraphicStyleDlg::kName), QStringLiteral("Mine"));
        EXPECT_FALSE(CellOf<CCheckBoxPropertyCell>(editor, 52)->GetCheck());
        // A successful import replaces the working style and the rows with it, and takes the name
        // from the file: "Glow.gstyle" gives "Glow". The cells are looked up again on each line
        // below, as pointers taken before would refer to rows that are gone.
        EXPECT_TRUE(editor.ImportFile(good));
        EXPECT_EQ(editor.GetDlgItemText(CGraphicStyleDlg::kName), QStringLiteral("Glow"));
        EXPECT_TRUE(CellOf<CCheckBoxPropertyCell>(editor, 52)->GetCheck()) << "the grid is built again";
        EXPECT_TRUE(CellOf<CCheckBoxPropertyCell>(editor, 52)->IsChecked());
        EXPECT_EQ(Tags(editor), QStringList{QStringLiteral("shiny")});
        editor.OnCancel();
    });
    // Built from a file that is no style, the editor does not open on an empty style.
    OCScopedResponder none;
    // A constructor returns no result, so IsLoaded is the way to learn that the file could not be
    // read. Neither of these dialogs is run.
    CGraphicStyleDlg broken(corrupt, nullptr);
    EXPECT_FALSE(broken.IsLoaded());
    CGraphicStyleDlg fromFile(good, nullptr);
    EXPECT_TRUE(fromFile.IsLoaded());
    EXPECT_EQ(fromFile.m_strName, QStringLiteral("Glow"));
}

TEST_F(GraphicStyleDlgTest, AGradientFillRowStaysOfItsKind)
{
    CGraphicStyle style;
    style.Find<CGraphicStyleFillComponent>(1)->SetFill(OrvexGDI::CFillLinear(), OrvexGDI::CFill::GetDefaultControlRect());
    CGraphicStyleDlg dialog(style, nullptr);
    int editors = 0;
    // RunEditor will not do here: the row opens a second modal dialog, and the hook is called
    // again, nested inside the first call, for that one. Comparing addresses tells the editor from
    // the gradient dialog.
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& shown) {
        if (&shown != &dialog) {
            // The gradient editor, accepted as it opened.
            ++editors;
            shown.OnOK();
            return;
        }
        auto* fill = CellOf<CVNFillPropertyCell>(dialog, CGraphicStyleFillComponent::kFill);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->GetKind(), CVNFillPropertyCell::Kind::Gradient);
        EXPECT_FALSE(fill->Choose(OrvexGDI::CFillRadial())) << "a linear row offers linear gradients only";
        // Giving the style its fill may already have ticked the row. Clearing the ticks first
        // makes sure that the one found at the end comes from the gradient editor.
        dialog.OnDeselectAll();
        ASSERT_FALSE(fill->IsChecked());
        // The swatch opens the linear presets; their "Edit" opens the editor once the flyout has gone.
        const OUIFlyout::TrackHook before = OUIFlyout::SetTrackHook([](OUIFlyout& flyout) {
            static_cast<CFillFlyout&>(flyout).PressButton();
        });
        // The call returns only after the flyout has closed and the editor it led to has been
        // accepted, so the count can be read straight away. The gradient is accepted unchanged,
        // and that still ticks the row and masks the fill.
        fill->ShowFlyout();
        OUIFlyout::SetTrackHook(before);
        EXPECT_EQ(editors, 1);
        EXPECT_TRUE(fill->IsChecked());
        EXPECT_TRUE(IsInPropertyMask(CGraphicStyleFillComponent::kFill, dialog.GetStyle().GetMask()));
        EXPECT_TRUE(dynamic_cast<const OrvexGDI::CFillLinear*>(&dialog.GetStyle().Find<CGraphicStyleFillComponent>(1)->GetFill()));
        dialog.OnCancel();
    });
    dialog.DoModal();
    CDialog::SetModalHook(previous);
}

TEST_F(GraphicStyleDlgTest, TheLineEndRowsOpenTheFlyoutAndStoreTheEndChosenThere)
{
    using Line = CGraphicStyleLineComponent;
    CGraphicStyle style;
    style.InitNew();
    CGraphicStyleDlg dialog(style, nullptr);
    // Sends a real press and release, so that the path from the mouse to the stored value is
    // tested. On release the button is no longer among those held, as in a genuine event.
    // sendEvent is synchronous: when the click returns, the flyout has opened and closed.
    const auto click = [](QWidget* target, QPoint at) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(Qt::LeftButton) : Qt::NoButton;
            QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        }
    };
    // What the flyout's person does: closes it without a choice (-1), or clicks the given cell.
    int pick = -1;
    // Starts at 0 and not at -1, so that finding -1 afterwards proves that the hook ran and read
    // it from the flyout.
    int chosenWhenClosed = 0;
    // One hook serves every click in this test. What it does is decided by pick, which is set just
    // before each click and captured by reference. The reference cast throws if a row opens some
    // other flyout.
    OUIFlyout::SetTrackHook([&](OUIFlyout& opened) {
        auto& flyout = dynamic_cast<CLineEndFlyout&>(opened);
        if (pick < 0) {
            chosenWhenClosed = flyout.GetChosen();
            flyout.EndFlyout(false);
            return;
        }
        OrvexUiGdi::CGridCategoryCtrl* cells = flyout.GetGrid();
        ASSERT_NE(cells, nullptr);
        cells->RecalcScrollbar();
        std::vector<OrvexUiGdi::CGridCategoryCell*> shown;
        // Collects the line end cells and skips headings and other entries, so that pick counts
        // from 0 over the ends alone. That is the same numbering the row's GetCurSel is compared
        // with.
        cells->GetRoot().ForEachRow([&](OrvexUiGdi::CGridCategoryCell& cell) {
            if (dynamic_cast<CLineEndGridCell*>(&cell))
                shown.push_back(&cell);
        });
        // Checks the bound before shown[pick] is read; a flyout with too few ends fails the test
        // here.
        ASSERT_GT(int(shown.size()), pick);
        click(cells, cells->GetRowRect(shown[pick]).center());
    });
    struct Case {
        int id;
        const char* label;
        int pick;
    };
    // The two rows pick different cells, 3 and 6. With the same pick in both, a row that wrote to
    // the wrong end of the line could pass the last check unnoticed.
    const Case cases[] = {{Line::kStart, "Line Start", 3}, {Line::kFinish, "Line End", 6}};
    RunEditor(dialog, [&](CGraphicStyleDlg& editor) {
        CPropertyGrid* grid = editor.GetGrid();
        ASSERT_NE(grid, nullptr);
        FindCategory(*grid, QStringLiteral("Line"))->SetOpen(true);
        editor.OnDeselectAll();
        const auto* line = editor.GetStyle().Find<Line>(2);
        ASSERT_NE(line, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label);
            auto* row = CellOf<CLineEndsPropertyCell>(editor, c.id);
            ASSERT_NE(row, nullptr);
            // The rows are nested under their heading, hence the recursive search. Exactly one
            // match is needed for the click to be certain to reach the intended row; column 1
            // holds its value widget.
            const QList<QTreeWidgetItem*> items =
                grid->findItems(QString::fromLatin1(c.label), Qt::MatchExactly | Qt::MatchRecursive, 0);
            ASSERT_EQ(items.size(), 1);
            QWidget* value = grid->itemWidget(items.front(), 1);
            ASSERT_NE(value, nullptr);
            const double before = line->GetValue(c.id);
            const int updates = editor.GetPreviewUpdates();

            // Closed without a choice: the row, the style and its mask stay as they were.
            pick = -1;
            click(value, value->rect().center());
            EXPECT_EQ(chosenWhenClosed, -1);
            EXPECT_EQ(line->GetValue(c.id), before);
            EXPECT_FALSE(row->IsChecked());
            EXPECT_FALSE(IsInPropertyMask(c.id, editor.GetStyle().GetMask()));
            EXPECT_EQ(editor.GetPreviewUpdates(), updates);

            // A cell clicked: its end is the style's at that end of the line, ticked and masked.
            pick = c.pick;
            click(value, value->rect().center());
            EXPECT_EQ(row->GetCurSel(), c.pick);
            EXPECT_NE(row->GetLineEnd(), LineEnd::None);
            // The component stores its values as double, so the line end's number is converted
            // before it is compared.
            EXPECT_EQ(line->GetValue(c.id), double(row->GetLineEnd()));
            EXPECT_NE(line->GetValue(c.id), before);
            EXPECT_TRUE(row->IsChecked());
            EXPECT_TRUE(IsInPropertyMask(c.id, editor.GetStyle().GetMask()));
            EXPECT_EQ(editor.GetPreviewUpdates(), updates + 1);
        }
        // Each row changed its own end only.
        EXPECT_NE(line->GetValue(Line::kStart), line->GetValue(Line::kFinish));
        editor.OnCancel();
    });
    // The hook refers to locals of this test and must not outlive them. An empty hook is set, as
    // the earlier one was not kept.
    OUIFlyout::SetTrackHook({});
}

TEST_F(GraphicStyleDlgTest, TheLineStyleRowOpensTheLineStyleEditor)
{
    CGraphicStyle style;
    style.InitNew();
    CGraphicStyleDlg dialog(style, nullptr);
    int lineEditors = 0;
    bool accept = true;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& shown) {
        // Both dialogs arrive at this hook: first the editor, then, from inside Press, the line
        // dialog. The type tells them apart, and the line dialog's part has to return before the
        // editor's part begins.
        if (auto* line = dynamic_cast<CLineStyleDlg*>(&shown)) {
            ++lineEditors;
            EXPECT_TRUE(line->m_bGraphicStyleMode) << "the editor has rows for the rest";
            // The dash button is pressed in both runs, accepted or not. In the cancelled run a
            // change has therefore really been made, and the checks show that it is dropped.
            line->OnKindButton(kLineKindDash);
            accept ? line->OnOK() : line->OnCancel();
            return;
        }
        auto* row = CellOf<CLineStylePropertyCell>(dialog, CGraphicStyleLineComponent::kLine);
        ASSERT_NE(row, nullptr);
        // A function and not a stored reference: each call looks up the style again, so the checks
        // after Press see the present line style even if it was replaced.
        const auto& line = [&]() -> const OrvexGDI::CLineStyle& {
            return dialog.GetStyle().Find<CGraphicStyleLineComponent>(2)->GetLineStyle();
        };
        dialog.OnDeselectAll();
        // Cancelled, nothing changes.
        accept = false;
        row->Press();
        EXPECT_EQ(lineEditors, 1);
        EXPECT_FALSE(row->IsChecked());
        EXPECT_FALSE(IsInPropertyMask(CGraphicStyleLineComponent::kLine, dialog.GetStyle().GetMask()));
        EXPECT_NE(GetLineStyleKind(line()), kLineKindDash);
        // Accepted: the style, the row and the previews take the new line, and the row is ticked.
        accept = true;
        const int before = dialog.GetPreviewUpdates();
        row->Press();
        EXPECT_EQ(lineEditors, 2);
        EXPECT_EQ(GetLineStyleKind(line()), kLineKindDash);
        EXPECT_EQ(GetLineStyleKind(row->GetLineStyle()), kLineKindDash);
        EXPECT_TRUE(row->IsChecked());
        EXPECT_TRUE(IsInPropertyMask(CGraphicStyleLineComponent::kLine, dialog.GetStyle().GetMask()));
        EXPECT_EQ(dialog.GetPreviewUpdates(), before + 1);
        dialog.OnCancel();
    });
    dialog.DoModal();
    CDialog::SetModalHook(previous);
}

TEST_F(GraphicStyleDlgTest, TheThreeDHeadingShowsAndStoresTheReliefsValues)
{
    CGraphicStyle style;
    style.InitNew();
    // Setting the exponent also masks its id, so row 186 starts out ticked while the other rows
    // tested below start unticked.
    style.Find<CGraphicStyleEffectComponent>(14)->SetValue(186, 50);   // a specular exponent of 50
    CGraphicStyleDlg dialog(style, nullptr);
    RunEditor(dialog, [](CGraphicStyleDlg& editor) {
        CPropertyGrid* grid = editor.GetGrid();
        CPropertyCategory* relief = FindCategory(*grid, QStringLiteral("3D Effects"));
        ASSERT_NE(relief, nullptr);
        EXPECT_EQ(relief->GetData(), 14);
        // These are the heading's direct rows only. The rows of the relief's seven subheadings are
        // not part of this list.
        EXPECT_EQ(Ids(std::vector<CPropertyCell*>(relief->GetCells().begin(), relief->GetCells().end())),
                  (std::vector<int>{109, 110, 111}));
        QStringList subs;
        for (const CPropertyCategory* sub : relief->GetCategories()) {
            subs << sub->GetTitle();
            EXPECT_EQ(sub->GetData(), 0) << "the relief's own rows";
        }
        EXPECT_EQ(subs, (QStringList{"3D Bump Map", "2D Bump Map", "3D Pattern Map", "2D Pattern Map",
                                     "Reflection Map", "Transparency", "Lighting"}));
        // Each texture's function is a heading one level deeper.
        for (const CPropertyCategory* sub : relief->GetCategories()) {
            // Two of the seven subheadings, the 3D maps, contain one further heading; the others
            // contain none. The size is asserted before front() is used.
            const bool hasFunction = sub->GetTitle() == QStringLiteral("3D Bump Map") ||
                                     sub->GetTitle() == QStringLiteral("3D Pattern Map");
            ASSERT_EQ(sub->GetCategories().size(), hasFunction ? 1u : 0u) << sub->GetTitle().toStdString();
            if (hasFunction)
                EXPECT_EQ(sub->GetCategories().front()->GetTitle(), QStringLiteral("Function"));
        }
        const auto shown = [&](int id) { return CellOf<COCUnitPropertyCell>(editor, id)->GetShownValue(); };
        EXPECT_DOUBLE_EQ(shown(186), 30.0) << "an exponent of 50 is a shininess of 30";
        EXPECT_DOUBLE_EQ(shown(129), 20.0) << "a turbulence of 400";
        EXPECT_NEAR(shown(130), 20.0, 1e-9) << "a phase scale of pi / 100";

        // What a person enters, as the relief keeps it.
        const auto* component = editor.GetStyle().Find<CGraphicStyleEffectComponent>(14);
        // Each row converts in its own way. Lacunarity 50 is stored as 2 and 1 as 100, so it is
        // 100 divided by the entry. An angle of 45.009 keeps 4500 hundredths of a degree, where
        // rounding would give 4501. Row 124 turns 7.5 into the whole number 8, row 113 stores 250
        // percent as 2.5, and row 190 stores 12 unchanged.
        const struct {
            int id;
            const char* entered;
            double stored;
        } cases[] = {{123, "50", 2.0},    {154, "50", 2.0},    {130, "20", 0.031415926535897934},
                     {129, "20", 400.0},  {186, "30", 50.0},   {131, "45", std::numbers::pi / 4},
                     {177, "45.009", 4500 * std::numbers::pi / 18000}, {124, "7.5", 8.0},
                     {113, "250", 2.5},   {183, "40", 0.4},    {190, "12", 12.0}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.id);
            auto* cell = CellOf<COCUnitPropertyCell>(editor, c.id);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->IsChecked(), c.id == 186) << "the exponent was set, so masked";
            EXPECT_TRUE(cell->Enter(QString::fromLatin1(c.entered)));
            EXPECT_NEAR(component->GetValue(c.id), c.stored, 1e-9);
            EXPECT_TRUE(cell->IsChecked());
            EXPECT_TRUE(IsInPropertyMask(c.id, editor.GetStyle().GetMask()));
        }
        // No lacunarity of 0: the range begins at 1.
        auto* lacunarity = CellOf<COCUnitPropertyCell>(editor, 123);
        // An entry of 0 is raised to 1, and 100 divided by 1 is 100. Without the lower limit the
        // conversion would divide by zero.
        EXPECT_TRUE(lacunarity->Enter(QStringLiteral("0")));
        EXPECT_DOUBLE_EQ(component->GetValue(123), 100.0);
        // The specular colour is kept as fills keep colours.
        auto* specular = CellOf<CVNFillPropertyCell>(editor, 185);
        ASSERT_NE(specular, nullptr);
        EXPECT_TRUE(specular->Choose(OrvexGDI::CFillSolid(0x0000FF, QString())));
        // 0x0000FF stays as it is, unlike the shadow's colour in row 33. The exchange of red and
        // blue therefore depends on the row and cannot be applied to effect colours across the
        // board.
        EXPECT_EQ(component->GetValue(185), 0x0000FF);
        editor.OnCancel();
    });
}

TEST_F(GraphicStyleDlgTest, TheLightsRowEditsTheReliefsLightsWhichTheFileKeeps)
{
    CGraphicStyle style;
    style.InitNew();
    CGraphicStyleDlg dialog(style, nullptr);
    int lightDialogs = 0;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& shown) {
        if (auto* lights = dynamic_cast<CFXLightsDlg*>(&shown)) {
            ++lightDialogs;
            lights->OnAddLight();
            // Two lights are added and exactly two are expected afterwards, so the relief has to
            // start with none.
            lights->OnAddLight();
            lights->OnOK();
            return;
        }
        auto* row = dynamic_cast<OrvexUiGdi::CButtonPropertyCell*>(dialog.GetGrid()->FindCell(189));
        ASSERT_NE(row, nullptr);
        const int before = dialog.GetPreviewUpdates();
        row->Press();
        EXPECT_EQ(lightDialogs, 1);
        EXPECT_TRUE(row->IsChecked());
        EXPECT_TRUE(IsInPropertyMask(189, dialog.GetStyle().GetMask()));
        EXPECT_EQ(dialog.GetStyle().Find<CGraphicStyleEffectComponent>(14)->GetPointLights().size(), 2u);
        EXPECT_EQ(dialog.GetPreviewUpdates(), before + 1);
        // The same row under its more exact type, which is needed to ask for the lights it shows.
        // Its list and the component's are separate and have to agree after the dialog closes.
        const auto* lightsRow = dynamic_cast<const CLightsButtonPropertyCell*>(row);
        ASSERT_NE(lightsRow, nullptr);
        EXPECT_EQ(lightsRow->GetLights(), dialog.GetStyle().Find<CGraphicStyleEffectComponent>(14)->GetPointLights())
            << "the row shows the lights the editor gave";
        dialog.OnCancel();
    });
    dialog.DoModal();
    CDialog::SetModalHook(previous);

    // Saved and read again, the style keeps its lights.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Lit.gstyle"));
    // The editor was cancelled, but its working style still holds the edits and can be saved from
    // here. Cancel is a result for the caller to act on; it does not undo the changes inside the
    // dialog.
    ASSERT_EQ(dialog.GetStyle().SaveToFile(path), S_OK);
    CGraphicStyle read;
    ASSERT_TRUE(read.LoadFromFile(path));
    EXPECT_EQ(read.Find<CGraphicStyleEffectComponent>(14)->GetPointLights(),
              dialog.GetStyle().Find<CGraphicStyleEffectComponent>(14)->GetPointLights());
    EXPECT_TRUE(IsInPropertyMask(189, read.GetMask()));
}

TEST_F(GraphicStyleDlgTest, ABevelledStylesPreviewsShowTheirSamples)
{
    // With effects not drawn (the preference off, as it is before the preferences are read), the samples still
    // show, plainly.
    const bool kept = CPreferences::Instance()->GetDrawFilterEffects();
    // The preferences are one object for the whole process, so the earlier setting is kept and put
    // back at the end of the test.
    CPreferences::Instance()->SetDrawFilterEffects(false);
    CGraphicStyle style;
    style.InitNew();
    style.Find<CGraphicStyleEffectComponent>(10)->SetValue(79, 1);
    CGraphicStyleDlg dialog(style, nullptr);
    RunEditor(dialog, [](CGraphicStyleDlg& editor) {
        for (int kind = 0; kind < CGraphicStyleDlg::kPreviewCount; ++kind) {
            const CPtr<OrvexGDI::CLtBitmap> picture =
                ObjectPreviewHelper::RenderObjectPreview(editor.GetPreviewObject(kind), CSize(64, 64), false);
            ASSERT_TRUE(picture) << kind;
            int shown = 0;
            for (int y = 0; y < picture->GetHeight(); ++y)
                for (int x = 0; x < picture->GetWidth(); ++x)
                    shown += (picture->GetPixelARGB(x, y) >> 24) != 0 ? 1 : 0;
            // 64 * 64 / 20 is 204 in whole numbers, so at least 205 pixels must be covered. That
            // is low enough for a thin sample such as a line or text, and high enough to fail on a
            // few stray pixels.
            EXPECT_GT(shown, 64 * 64 / 20) << "sample " << kind << " is drawn, not left blank";
        }
        editor.OnCancel();
    });
    CPreferences::Instance()->SetDrawFilterEffects(kept);
}

TEST_F(GraphicStyleDlgTest, TheFourPreviewsOfAShadowAndBevelStyleMatchTheirReference)
{
    const bool kept = CPreferences::Instance()->GetDrawFilterEffects();
    // The effects have to be drawn for this comparison, so the preference is switched on and later
    // restored, whatever it was before.
    CPreferences::Instance()->SetDrawFilterEffects(true);
    CGraphicStyle style;
    style.InitNew();
    auto* shadow = style.Find<CGraphicStyleEffectComponent>(5);
    shadow->SetValue(26, 1);
    shadow->SetValue(30, 3000);
    style.Find<CGraphicStyleEffectComponent>(10)->SetValue(79, 1);
    auto* fill = style.Find<CGraphicStyleFillComponent>(1);
    fill->SetFill(OrvexGDI::CFillSolid(RGB(40, 120, 220), QString()), OrvexGDI::CFill::GetDefaultControlRect());
    CGraphicStyleDlg dialog(style, nullptr);
    RunEditor(dialog, [](CGraphicStyleDlg& editor) {
        constexpr int side = 64;
        QImage sheet(side * CGraphicStyleDlg::kPreviewCount, side, QImage::Format_ARGB32_Premultiplied);
        // The previews may be transparent in places. Drawing them on white gives the sheet defined
        // pixels everywhere, so that the comparison does not depend on the colour hidden under a
        // zero alpha.
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        for (int kind = 0; kind < CGraphicStyleDlg::kPreviewCount; ++kind) {
            const CPtr<OrvexGDI::CLtBitmap> picture =
                ObjectPreviewHelper::RenderObjectPreview(editor.GetPreviewObject(kind), CSize(side, side), false);
            ASSERT_TRUE(picture);
            const QImage image = picture->ToImage();
            // Each picture is centred in its square. One 50 pixels wide for sample 2 starts at 128
            // + (64 - 50) / 2 = 135.
            painter.drawImage(kind * side + (side - image.width()) / 2, (side - image.height()) / 2, image);
        }
        // The painter has to let go of the image before it is read for the comparison, because
        // painting on it must be finished by then.
        painter.end();
        ExpectMatchesGolden(*OrvexGDI::CLtBitmap::FromImage(sheet), QStringLiteral("golden/dialogs/style-editor-previews.png"),
                            8);
        editor.OnCancel();
    });
    CPreferences::Instance()->SetDrawFilterEffects(kept);
}

TEST_F(GraphicStyleDlgTest, TheTextHeadingEditsTheTextAttributesTheFileKeeps)
{
    using T = CGraphicStyleTextComponent;
    CGraphicStyle style;
    style.InitNew();
    auto* text = style.Find<T>(3);
    ASSERT_NE(text, nullptr);
    // Sizes are stored in thousandths of a point: 18000 is shown as 18, and the entry of 600
    // further down is held to 500 points and stored as 500000.
    text->SetSize(18000);
    text->SetAlignment(3);
    text->SetFont(QStringLiteral("No Such Face"));
    CGraphicStyleDlg dialog(style, nullptr);
    RunEditor(dialog, [](CGraphicStyleDlg& editor) {
        EXPECT_EQ(Ids(CPropertyGrid::VisitCategory(*FindCategory(*editor.GetGrid(), QStringLiteral("Text")))),
                  (std::vector<int>{18, 19, 20, 21, 22, 23, 24}));
        EXPECT_EQ(CellOf<CVNFillPropertyCell>(editor, 18)->GetKind(), CVNFillPropertyCell::Kind::Fill)
            << "no text fill yet: a fill row that offers None";
        EXPECT_EQ(CellOf<CComboPropertyCell>(editor, 19)->GetText(), QStringLiteral("No Such Face"))
            << "a font not installed is still shown";
        EXPECT_DOUBLE_EQ(CellOf<COCUnitPropertyCell>(editor, 20)->GetShownValue(), 18.0);
        EXPECT_EQ(CellOf<CComboPropertyCell>(editor, 24)->GetText(), QStringLiteral("Justify"));
        EXPECT_EQ(CellOf<CComboPropertyCell>(editor, 21)->GetText(), QStringLiteral("No"));
        // Clears the ticks that the size, alignment and font received when they were set, so that
        // the three edits below are the only masked rows in the saved file.
        editor.OnDeselectAll();
        EXPECT_TRUE(CellOf<COCUnitPropertyCell>(editor, 20)->Enter(QStringLiteral("600")));
        CellOf<CComboPropertyCell>(editor, 22)->Choose(1);
        // Black is a colour like any other: it is stored, not taken for no fill.
        EXPECT_TRUE(CellOf<CVNFillPropertyCell>(editor, 18)->Choose(OrvexGDI::CFillSolid(RGB(0, 0, 0), QString())));
        for (int id : {18, 20, 22})
            EXPECT_TRUE(CellOf<CPropertyCell>(editor, id)->IsChecked()) << id;
        editor.OnCancel();
    });
    // Read after the editor was cancelled. The dialog object is still alive and so is its working
    // style with the edits in it.
    const auto* edited = dialog.GetStyle().Find<T>(3);
    EXPECT_EQ(edited->GetSize(), 500000) << "held to 500 points";
    EXPECT_TRUE(edited->IsItalic());
    const auto* black = dynamic_cast<const OrvexGDI::CFillSolid*>(&edited->GetTextFill());
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->GetColour().GetRGB(), RGB(0, 0, 0));
    // Written and read again, the values come back.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Text.gstyle"));
    ASSERT_EQ(dialog.GetStyle().SaveToFile(path), S_OK);
    CGraphicStyle read;
    ASSERT_TRUE(read.LoadFromFile(path));
    EXPECT_EQ(read.Find<T>(3)->GetSize(), 500000);
    // The fills are compared by value: the two styles own separate objects.
    EXPECT_TRUE(read.Find<T>(3)->GetTextFill() == edited->GetTextFill());
    for (int id : {18, 20, 22})
        EXPECT_TRUE(IsInPropertyMask(id, read.GetMask())) << id;
    // The alignment was set to 3 before the editor opened, yet its row was unticked, and the mask
    // decides what the file says about it.
    EXPECT_FALSE(IsInPropertyMask(24, read.GetMask())) << "unticked, so not written";

    // A text fill of another kind shows in its own kind of row: a gradient stays a gradient, a mesh only shows.
    CGraphicStyle gradient;
    OrvexGDI::CFillLinear ramp;
    gradient.Find<T>(3)->SetTextFill(ramp, OrvexGDI::CFill::GetDefaultControlRect());
    CGraphicStyleDlg second(gradient, nullptr);
    RunEditor(second, [](CGraphicStyleDlg& editor) {
        EXPECT_EQ(CellOf<CVNFillPropertyCell>(editor, 18)->GetKind(), CVNFillPropertyCell::Kind::Gradient);
        editor.OnCancel();
    });
}

TEST_F(GraphicStyleDlgTest, TheOutlinesGradientRowKeepsALinearGradientInTheFile)
{
    CGraphicStyle style;
    style.InitNew();
    CGraphicStyleDlg dialog(style, nullptr);
    OrvexGDI::CFillLinear gradient;
    // The additional key makes the gradient differ from a default one in its number of keys. A
    // file that returned a fresh linear gradient would be caught by the count.
    gradient.Add(OrvexGDI::CRGBColour(RGB(255, 0, 0)), 50);
    const int keys = gradient.GetColourIntPairs().GetCount();
    RunEditor(dialog, [&](CGraphicStyleDlg& editor) {
        auto* row = CellOf<CVNFillPropertyCell>(editor, 76);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetKind(), CVNFillPropertyCell::Kind::Gradient);
        EXPECT_FALSE(row->Choose(OrvexGDI::CFillRadial())) << "linear gradients only";
        EXPECT_TRUE(row->Choose(gradient));
        EXPECT_TRUE(row->IsChecked());
        EXPECT_TRUE(IsInPropertyMask(76, editor.GetStyle().GetMask()));
        auto* transparency = CellOf<CVNFillPropertyCell>(editor, 77);
        ASSERT_NE(transparency, nullptr);
        EXPECT_EQ(transparency->GetKind(), CVNFillPropertyCell::Kind::Transparency);
        editor.OnCancel();
    });
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Outline.gstyle"));
    ASSERT_EQ(dialog.GetStyle().SaveToFile(path), S_OK);
    CGraphicStyle read;
    ASSERT_TRUE(read.LoadFromFile(path));
    // The result is held in a local because linear points into it; called directly inside the
    // cast, the fill would be gone by the next line.
    const std::unique_ptr<OrvexGDI::CFill> kept = read.Find<CGraphicStyleEffectComponent>(9)->GetKeptFill(76);
    const auto* linear = dynamic_cast<const OrvexGDI::CFillLinear*>(kept.get());
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->GetColourIntPairs().GetCount(), keys);
    // The editor opened on the read style shows it again.
    CGraphicStyleDlg again(read, nullptr);
    RunEditor(again, [&](CGraphicStyleDlg& editor) {
        const auto* shown = dynamic_cast<const OrvexGDI::CFillLinear*>(&CellOf<CVNFillPropertyCell>(editor, 76)->GetFill());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetColourIntPairs().GetCount(), keys);
        editor.OnCancel();
    });
}

namespace {

// A small picture whose pixels tell it apart.
CPtr<OrvexGDI::CLtBitmap> SmallPicture(int width, QRgb colour)
{
    // The pictures are two pixels high and differ in width and colour. The one odd pixel in the
    // corner also reveals a picture that comes back mirrored or turned upside down, which a plain
    // area would hide.
    QImage image(width, 2, QImage::Format_ARGB32);
    image.fill(colour);
    image.setPixel(0, 0, qRgb(1, 2, 3));
    return OrvexGDI::CLtBitmap::FromImage(image);
}

QImage PixelsOf(const CPtr<OrvexGDI::CLtBitmap>& bitmap)
{
    // Both sides are brought to one pixel format, so that the comparison is about the pixels and
    // not about how a bitmap stores them. No bitmap gives a null image, which differs from any
    // real picture.
    return bitmap ? bitmap->ToImage().convertToFormat(QImage::Format_ARGB32) : QImage();
}

// Made afresh on each call. The extra red key gives it one more key than it would have without,
// which the checks use to recognise it.
OrvexGDI::CFillLinear RedRamp()
{
    OrvexGDI::CFillLinear ramp;
    ramp.Add(OrvexGDI::CRGBColour(RGB(255, 0, 0)), 30);
    return ramp;
}

} // namespace

// The outline's pattern and transparency and the relief's pictures, pattern gradient and pattern transparency:
// each row stores what is chosen in it (none included), ticks itself, and the file keeps it.
TEST_F(GraphicStyleDlgTest, ThePictureAndRampRowsStoreTheirChoiceWhichTheFileKeeps)
{
    CGraphicStyle style;
    style.InitNew();
    CGraphicStyleDlg dialog(style, nullptr);
    // The kind finds the component, 9 for the outline and 14 for the relief, and the id finds the
    // row in it. Each width is used once, so a picture stored under a neighbour's id is noticed.
    const struct {
        int kind;
        int id;
        int width;   // the picture chosen; 0 for a ramp row
    } pictures[] = {{9, 78, 3}, {14, 138, 4}, {14, 171, 5}, {14, 178, 6}};
    const struct {
        int kind;
        int id;
        bool offersNone;
    } ramps[] = {{9, 77, true}, {14, 146, false}, {14, 147, true}};
    RunEditor(dialog, [&](CGraphicStyleDlg& editor) {
        for (const auto& c : pictures) {
            SCOPED_TRACE(c.id);
            auto* row = CellOf<CBitmapFillPropertyCell>(editor, c.id);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(dynamic_cast<CReflectionMapPropertyCell*>(row) != nullptr, c.id == 178);
            EXPECT_EQ(row->GetLabel(), QStringLiteral("Pattern"));
            EXPECT_FALSE(row->GetBitmap());
            EXPECT_FALSE(row->IsChecked());
            auto* component = editor.GetStyle().Find<CGraphicStyleEffectComponent>(c.kind);
            // None first: it clears a picture the style holds and still says the style sets none.
            component->SetKeptBitmap(c.id, SmallPicture(9, qRgb(0, 0, 0)));
            // A picture is chosen first, so that the null after it is a real change of the row
            // from something to nothing.
            row->Choose(SmallPicture(2, qRgb(0, 0, 0)));
            row->Choose(nullptr);
            EXPECT_FALSE(component->GetKeptBitmap(c.id));
            EXPECT_TRUE(row->IsChecked());
            // The red part follows the width: 3 gives 30 and 6 gives 60. Together with the size
            // this lets the check after reading the file build the same picture again from the
            // table.
            const CPtr<OrvexGDI::CLtBitmap> chosen = SmallPicture(c.width, qRgb(10 * c.width, 200, 40));
            row->Choose(chosen);
            EXPECT_EQ(PixelsOf(component->GetKeptBitmap(c.id)), PixelsOf(chosen));
            EXPECT_TRUE(IsInPropertyMask(c.id, editor.GetStyle().GetMask()));
        }
        for (const auto& c : ramps) {
            SCOPED_TRACE(c.id);
            auto* row = CellOf<CVNFillPropertyCell>(editor, c.id);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->GetKind(), c.offersNone ? CVNFillPropertyCell::Kind::Transparency
                                                   : CVNFillPropertyCell::Kind::Gradient);
            EXPECT_EQ(row->GetLabel(), c.offersNone ? QStringLiteral("Transparency") : QStringLiteral("Gradient"));
            // A refusal has to leave no trace: the row is still unticked on the next line. The
            // tests for None and the ramp start from there.
            EXPECT_FALSE(row->Choose(OrvexGDI::CFillRadial())) << "linear ramps only";
            EXPECT_FALSE(row->IsChecked());
            auto* component = editor.GetStyle().Find<CGraphicStyleEffectComponent>(c.kind);
            if (c.offersNone) {
                const OrvexGDI::CFillLinear held = RedRamp();
                component->SetKeptFill(c.id, &held);
                EXPECT_TRUE(row->Choose(OrvexGDI::CFillNone()));
                EXPECT_FALSE(component->GetKeptFill(c.id)) << "none clears the ramp";
                EXPECT_TRUE(row->IsChecked());
            } else {
                // The pattern's gradient cannot be absent, so its row refuses None, while the two
                // transparency rows take it and drop the ramp they held.
                EXPECT_FALSE(row->Choose(OrvexGDI::CFillNone()));
            }
            EXPECT_TRUE(row->Choose(RedRamp()));
            const std::unique_ptr<OrvexGDI::CFill> kept = component->GetKeptFill(c.id);
            const auto* linear = dynamic_cast<const OrvexGDI::CFillLinear*>(kept.get());
            ASSERT_NE(linear, nullptr);
            EXPECT_EQ(linear->GetColourIntPairs().GetCount(), RedRamp().GetColourIntPairs().GetCount());
            EXPECT_TRUE(IsInPropertyMask(c.id, editor.GetStyle().GetMask()));
        }
        editor.OnCancel();
    });

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Pictures.gstyle"));
    ASSERT_EQ(dialog.GetStyle().SaveToFile(path), S_OK);
    CGraphicStyle read;
    ASSERT_TRUE(read.LoadFromFile(path));
    // A new dialog on the style read from the file: what its rows show has gone through storing,
    // writing, reading and the building of the grid.
    CGraphicStyleDlg again(read, nullptr);
    RunEditor(again, [&](CGraphicStyleDlg& editor) {
        for (const auto& c : pictures) {
            SCOPED_TRACE(c.id);
            const auto* row = CellOf<CBitmapFillPropertyCell>(editor, c.id);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(row->IsChecked());
            EXPECT_EQ(PixelsOf(row->GetBitmap()), PixelsOf(SmallPicture(c.width, qRgb(10 * c.width, 200, 40))));
        }
        for (const auto& c : ramps) {
            SCOPED_TRACE(c.id);
            const auto* row = CellOf<CVNFillPropertyCell>(editor, c.id);
            ASSERT_NE(row, nullptr);
            EXPECT_TRUE(row->IsChecked());
            const auto* linear = dynamic_cast<const OrvexGDI::CFillLinear*>(&row->GetFill());
            ASSERT_NE(linear, nullptr);
            EXPECT_EQ(linear->GetColourIntPairs().GetCount(), RedRamp().GetColourIntPairs().GetCount());
        }
        editor.OnCancel();
    });
}

// A picture row's flyout left without a choice changes nothing.
TEST_F(GraphicStyleDlgTest, APictureRowsFlyoutLeftWithoutAChoiceChangesNothing)
{
    CGraphicStyle style;
    style.InitNew();
    CGraphicStyleDlg dialog(style, nullptr);
    int flyouts = 0;
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) {
        auto* row = dynamic_cast<CBitmapFillPropertyCell*>(dialog.GetGrid()->FindCell(178));
        ASSERT_NE(row, nullptr);
        dialog.GetGrid()->SetCurSel(row);
        const int before = dialog.GetPreviewUpdates();
        // This hook makes no choice; it merely counts. The count proves that the fill flyout
        // really opened, without which the unchanged values below would mean nothing.
        const OUIFlyout::TrackHook hook = OUIFlyout::SetTrackHook([&](OUIFlyout& flyout) {
            flyouts += dynamic_cast<CFillFlyout*>(&flyout) != nullptr;
        });
        row->ShowFlyout();
        OUIFlyout::SetTrackHook(hook);
        EXPECT_EQ(flyouts, 1);
        EXPECT_FALSE(row->IsChecked());
        EXPECT_FALSE(IsInPropertyMask(178, dialog.GetStyle().GetMask()));
        EXPECT_EQ(dialog.GetPreviewUpdates(), before);
        dialog.OnCancel();
    });
    dialog.DoModal();
    CDialog::SetModalHook(previous);
}

// The relief's bump curve row: the straight ramp at first, drawn straight while Linear is Yes (which marks only
// Linear), edited in its curve editor (Cancel keeps it), stored y 0..255 and kept by the file.
TEST_F(GraphicStyleDlgTest, TheBumpCurveRowEditsTheCurveTheFileKeeps)
{
    CGraphicStyle style;
    style.InitNew();
    CGraphicStyleDlg dialog(style, nullptr);
    // The middle point (0.5, 0.8) lies off the diagonal, so the curve cannot be mistaken for the
    // straight ramp. The editor works in 0 to 1 and the component in 0 to 255, so its height is
    // stored as 0.8 * 255 = 204.
    const O2DDblCurve bent = OrvexUiGdi::CProfileWnd::CurveThrough({{0.0, 0.0}, {0.5, 0.8}, {1.0, 1.0}});
    RunEditor(dialog, [&](CGraphicStyleDlg& editor) {
        auto* row = CellOf<OrvexUiGdi::CSplinePropertyCell>(editor, 116);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetCategory()->GetTitle(), QStringLiteral("3D Bump Map"));
        const std::vector<CPropertyCell*>& cells = row->GetCategory()->GetCells();
        // The size is asserted before the fourth and fifth rows are read by index.
        ASSERT_GE(cells.size(), 5u);
        EXPECT_EQ(cells[3]->GetId(), 115);
        EXPECT_EQ(cells[4]->GetId(), 116) << "the curve follows Linear";
        const O2DDblCurve ramp = row->GetSplineScaled();
        ASSERT_EQ(ramp.GetPointCount(), 2);
        EXPECT_EQ(ramp.GetPoint(1).y, 255.0);
        EXPECT_FALSE(row->IsLinear());

        // Linear and the curve are separate properties. Choosing Yes draws the curve straight and
        // masks 115, but neither changes nor masks the curve itself in 116.
        CellOf<CComboPropertyCell>(editor, 115)->Choose(1);
        EXPECT_TRUE(row->IsLinear());
        EXPECT_TRUE(IsInPropertyMask(115, editor.GetStyle().GetMask()));
        EXPECT_FALSE(IsInPropertyMask(116, editor.GetStyle().GetMask()));

        // Unlike the fill flyouts above, this call returns while the popup is still open. The test
        // then sets a curve in the popup's editor and closes it with a button's id.
        row->ShowFlyout();
        ASSERT_NE(row->GetPopup(), nullptr);
        row->GetPopup()->Editor().SetPressure(&bent);
        row->GetPopup()->CloseWith(XtpProfilePopup::kCancelId);
        EXPECT_FALSE(row->IsChecked()) << "Cancel keeps the curve";
        // The bent curve was already in the popup's editor when Cancel closed it, so equality with
        // the ramp shows that nothing reaches the row before OK.
        EXPECT_EQ(row->GetSplineScaled(), ramp);

        row->ShowFlyout();
        ASSERT_NE(row->GetPopup(), nullptr);
        row->GetPopup()->Editor().SetPressure(&bent);
        row->GetPopup()->CloseWith(XtpProfilePopup::kOkId);
        EXPECT_TRUE(row->IsChecked());
        EXPECT_TRUE(IsInPropertyMask(116, editor.GetStyle().GetMask()));
        const O2DDblCurve kept = editor.GetStyle().Find<CGraphicStyleEffectComponent>(14)->GetBumpCurve();
        ASSERT_EQ(kept.GetPointCount(), bent.GetPointCount());
        // Compares point by point with a small tolerance, as scaling by 255 is not exact in
        // floating point. The numbers of points were asserted equal first, so the index is valid
        // for both curves.
        for (int i = 0; i < bent.GetPointCount(); ++i)
            EXPECT_NEAR(kept.GetPoint(i).y, bent.GetPoint(i).y * 255.0, 1e-9) << i;
        editor.OnCancel();
    });

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Curve.gstyle"));
    ASSERT_EQ(dialog.GetStyle().SaveToFile(path), S_OK);
    CGraphicStyle read;
    ASSERT_TRUE(read.LoadFromFile(path));
    EXPECT_EQ(read.Find<CGraphicStyleEffectComponent>(14)->GetBumpCurve(),
              dialog.GetStyle().Find<CGraphicStyleEffectComponent>(14)->GetBumpCurve());
    EXPECT_TRUE(IsInPropertyMask(116, read.GetMask()));
    CGraphicStyleDlg again(read, nullptr);
    RunEditor(again, [&](CGraphicStyleDlg& editor) {
        const auto* row = CellOf<OrvexUiGdi::CSplinePropertyCell>(editor, 116);
        ASSERT_NE(row, nullptr);
        // The file has kept both: the row is still drawn straight, and the bent curve is there for
        // when Linear is set back to No.
        EXPECT_TRUE(row->IsLinear());
        EXPECT_EQ(row->GetSplineScaled(), read.Find<CGraphicStyleEffectComponent>(14)->GetBumpCurve());
        editor.OnCancel();
    });
}

namespace {

// The category titles of an open fill flyout, top to bottom, and the fills of each.
struct FlyoutShown {
    // The two lists run in parallel: the kinds at place i belong to the title at place i.
    QStringList titles;
    std::vector<std::vector<int>> kinds;   // each category's fills' kinds
};

FlyoutShown ShownIn(CFillFlyout& flyout)
{
    FlyoutShown shown;
    OrvexUiGdi::CGridCategoryCtrl* grid = flyout.GetGrid();
    // Without a grid the result stays empty. A top-level entry that is no category is skipped
    // before either list grows, which keeps titles and kinds in step.
    for (int i = 0; grid && i < grid->GetTopLevelCount(); ++i) {
        const auto* category = dynamic_cast<const OrvexUiGdi::CGridCategoryInfo*>(grid->GetRoot().GetAt(i));
        if (!category)
            continue;
        shown.titles << category->GetTitle();
        std::vector<int> kinds;
        // A transparency's type is that of the matching fill plus a fixed offset. The remainder
        // removes the offset, so a radial transparency and a radial fill both count as TypeRadial
        // and one table of kinds serves both sorts of flyout.
        for (int c = 0; c < grid->GetNumOfItems(category); ++c)
            if (const auto* cell = dynamic_cast<const OrvexUiGdi::CFillCell*>(grid->GetAt(category, c)))
                kinds.push_back(cell->GetFill().GetFillType() % OrvexGDI::CFill::kTransparencyOffset);
        shown.kinds.push_back(kinds);
    }
    return shown;
}

} // namespace

// A gradient row offers the presets of its own kind only; a click on one is the row's value, a flyout left
// without a choice changes nothing.
TEST_F(GraphicStyleDlgTest, AGradientRowsFlyoutOffersThePresetsOfItsKind)
{
    // The fill is given as a function because each case needs two: one that the gallery takes
    // over, and one for the style.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<OrvexGDI::CFill>()> fill;
        const char* title;
        int kind;
    };
    const Case cases[] = {
        {"linear", [] { return std::make_unique<OrvexGDI::CFillLinear>(); }, "Linear", OrvexGDI::CFill::TypeLinear},
        {"radial", [] { return std::make_unique<OrvexGDI::CFillRadial>(); }, "Radial", OrvexGDI::CFill::TypeRadial},
    };
    // Each gallery offered holds one preset for the test, taken out again at its end.
    struct GalleryEntry {
        // Removal sits in the destructor, so it also happens when an ASSERT leaves the test early.
        // The galleries belong to the application, and a preset left behind would appear in other
        // tests. The struct must not be copied, as each copy would remove an entry.
        CFillTable* table;
        int index;
        ~GalleryEntry()
        {
            if (table)
                table->RemoveFill(index);
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFillTable* gallery = AppFillTables::Instance().FindGradientTable(
            QString::fromLatin1(c.kind == OrvexGDI::CFill::TypeLinear ? "LinearFills" : "RadialFills"));
        ASSERT_NE(gallery, nullptr);
        // Declared before the style and the dialog, so it is destroyed after them: the preset
        // stays in the gallery for as long as the dialog exists.
        const GalleryEntry entry{gallery, gallery->AddFill(c.fill(), QStringLiteral("Preset"))};
        CGraphicStyle style;
        style.Find<CGraphicStyleFillComponent>(1)->SetFill(*c.fill(), OrvexGDI::CFill::GetDefaultControlRect());
        CGraphicStyleDlg dialog(style, nullptr);
        RunEditor(dialog, [&](CGraphicStyleDlg& editor) {
            auto* row = CellOf<CVNFillPropertyCell>(editor, CGraphicStyleFillComponent::kFill);
            ASSERT_NE(row, nullptr);
            FlyoutShown shown;
            // Left without a choice first.
            OUIFlyout::TrackHook before = OUIFlyout::SetTrackHook([&](OUIFlyout& flyout) {
                // Only looks at the flyout and makes no choice, so this first opening also serves
                // as the case in which nothing may change.
                shown = ShownIn(static_cast<CFillFlyout&>(flyout));
            });
            editor.OnDeselectAll();
            row->ShowFlyout();
            EXPECT_FALSE(row->IsChecked()) << "nothing chosen, nothing changed";
            EXPECT_EQ(shown.titles, QStringList{QString::fromLatin1(c.title)});
            ASSERT_EQ(shown.kinds.size(), 1u);
            ASSERT_FALSE(shown.kinds[0].empty()) << "the application's gallery of that kind";
            for (int kind : shown.kinds[0])
                EXPECT_EQ(kind, c.kind);
            // Then a preset chosen.
            OUIFlyout::SetTrackHook([&](OUIFlyout& flyout) {
                EXPECT_TRUE(static_cast<CFillFlyout&>(flyout).ClickCell(QString::fromLatin1(c.title), 0));
            });
            row->ShowFlyout();
            // The hooks refer to locals of this iteration, so the earlier hook is put back before
            // they go. The second SetTrackHook call's result is ignored, since it is the first
            // test hook and not the one to restore.
            OUIFlyout::SetTrackHook(before);
            EXPECT_TRUE(row->IsChecked());
            EXPECT_EQ(editor.GetStyle().Find<CGraphicStyleFillComponent>(1)->GetFill().GetFillType(), c.kind);
            editor.OnCancel();
        });
    }
}

// The fill's Transparency row takes every kind of transparency from its flyout and "No Transparency" there;
// the outline's ramp row keeps to linear ones.
TEST_F(GraphicStyleDlgTest, TransparencyRowsOfferTheDefaultTransparenciesByKind)
{
    CGraphicStyle style;
    style.InitNew();
    CGraphicStyleDlg dialog(style, nullptr);
    RunEditor(dialog, [&](CGraphicStyleDlg& editor) {
        auto* fillRow = CellOf<CVNFillPropertyCell>(editor, CGraphicStyleFillComponent::kTransparency);
        ASSERT_NE(fillRow, nullptr);
        EXPECT_EQ(fillRow->GetKind(), CVNFillPropertyCell::Kind::Transparency) << "no longer only shown";
        // Both rows are of the Transparency kind. What separates them is this flag, which decides
        // the categories in the flyout and what Choose accepts.
        EXPECT_FALSE(fillRow->IsLinearOnly());
        auto* outlineRow = CellOf<CVNFillPropertyCell>(editor, 77);
        ASSERT_NE(outlineRow, nullptr);
        EXPECT_TRUE(outlineRow->IsLinearOnly());

        struct Case {
            CVNFillPropertyCell* row;
            QStringList titles;
        };
        const Case cases[] = {
            {fillRow,
             {QStringLiteral("Linear"), QStringLiteral("Radial"), QStringLiteral("Elliptical"), QStringLiteral("Conical"),
              QStringLiteral("Plasma"), QStringLiteral("Square"), QStringLiteral("Four Points"),
              QStringLiteral("Three Points")}},
            {outlineRow, {QStringLiteral("Linear")}},
        };
        // The order is that of the fill row's titles, so entry i is the kind expected under title
        // i: "Plasma" goes with TypeFractal and "Four Points" with TypeFourColour. The outline row
        // has "Linear" alone, which is entry 0 here as well. Adding or moving a title means
        // changing both lists.
        const int kindOf[] = {OrvexGDI::CFill::TypeLinear,  OrvexGDI::CFill::TypeRadial,  OrvexGDI::CFill::TypeEllipse,
                              OrvexGDI::CFill::TypeConical, OrvexGDI::CFill::TypeFractal, OrvexGDI::CFill::TypeSquare,
                              OrvexGDI::CFill::TypeFourColour, OrvexGDI::CFill::TypeThreeColour};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.titles.size());
            FlyoutShown shown;
            QString button;
            const OUIFlyout::TrackHook before = OUIFlyout::SetTrackHook([&](OUIFlyout& flyout) {
                auto& fills = static_cast<CFillFlyout&>(flyout);
                shown = ShownIn(fills);
                // A flyout without a button gives an empty text, which fails the comparison below
                // instead of crashing inside the hook.
                button = fills.GetButton() ? fills.GetButton()->text() : QString();
            });
            c.row->ShowFlyout();
            OUIFlyout::SetTrackHook(before);
            EXPECT_EQ(button, QStringLiteral("No Transparency"));
            EXPECT_EQ(shown.titles, c.titles);
            for (size_t i = 0; i < shown.kinds.size(); ++i) {
                SCOPED_TRACE(shown.titles.value(int(i)).toStdString());
                EXPECT_FALSE(shown.kinds[i].empty());
                for (int kind : shown.kinds[i])
                    EXPECT_EQ(kind, kindOf[i]);
            }
        }

        // A radial transparency chosen in the flyout is the fill's; "No Transparency" takes it away again.
        auto* fill = editor.GetStyle().Find<CGraphicStyleFillComponent>(1);
        OUIFlyout::TrackHook before = OUIFlyout::SetTrackHook([](OUIFlyout& flyout) {
            EXPECT_TRUE(static_cast<CFillFlyout&>(flyout).ClickCell(QStringLiteral("Radial"), 0));
        });
        fillRow->ShowFlyout();
        // This type is read without the remainder, so it checks both that the kind is radial and
        // that a transparency, not a colour fill, was stored.
        EXPECT_EQ(fill->GetTransparency().GetFillType(),
                  OrvexGDI::CFill::TypeRadial + OrvexGDI::CFill::kTransparencyOffset);
        EXPECT_TRUE(IsInPropertyMask(CGraphicStyleFillComponent::kTransparency, editor.GetStyle().GetMask()));
        // Replaces the clicking hook with one that presses the flyout's button. The value to
        // restore is still in before, taken when the first of the two was set.
        OUIFlyout::SetTrackHook([](OUIFlyout& flyout) { static_cast<CFillFlyout&>(flyout).PressButton(); });
        fillRow->ShowFlyout();
        EXPECT_TRUE(fill->GetTransparency().IsNone());
        // The ramp row refuses a radial transparency, as its flyout never offers one.
        EXPECT_FALSE(outlineRow->Choose(OrvexGDI::CTransparencyRadial()));
        OUIFlyout::SetTrackHook(before);
        editor.OnCancel();
    });
}

// A picture fill shows in the picture row, and the picture chosen there is the fill's.
TEST_F(GraphicStyleDlgTest, APictureFillShowsInThePictureRow)
{
    CGraphicStyle style;
    OrvexGDI::CFillBitmap picture;
    picture.SetBitmapForFill(SmallPicture(3, qRgb(0, 90, 0)));
    style.Find<CGraphicStyleFillComponent>(1)->SetFill(picture, OrvexGDI::CFill::GetDefaultControlRect());
    CGraphicStyleDlg dialog(style, nullptr);
    RunEditor(dialog, [&](CGraphicStyleDlg& editor) {
        auto* row = CellOf<CBitmapFillPropertyCell>(editor, CGraphicStyleFillComponent::kFill);
        ASSERT_NE(row, nullptr);
        // The style's picture was made by another call with the same arguments, so equality here
        // is a matter of pixels and not of a shared bitmap.
        EXPECT_EQ(PixelsOf(row->GetBitmap()), PixelsOf(SmallPicture(3, qRgb(0, 90, 0))));
        EXPECT_TRUE(row->IsEditMode()) << "the style's own fill has its colours edited here";
        // A recoloured picture, as the fill editor gives it back, is stored whole.
        OrvexGDI::CFillBitmap recoloured(*row->GetPictureFill());
        ColourIntPairs keys;
        keys.Add(OrvexGDI::CRGBColour(RGB(0, 0, 0)), 0);
        keys.Add(OrvexGDI::CRGBColour(RGB(0, 0, 250)), OrvexGDI::CColourIntPair::kMaxPos);
        recoloured.SetGradientRecolour(&keys);
        row->Choose(recoloured);
        // The fill is fetched from the style again after each choice, as choosing may replace the
        // fill object and leave an older pointer without its target.
        const auto* stored0 = dynamic_cast<const OrvexGDI::CFillBitmap*>(
            &editor.GetStyle().Find<CGraphicStyleFillComponent>(1)->GetFill());
        ASSERT_NE(stored0, nullptr);
        ASSERT_NE(stored0->GetGradientRecolour(), nullptr);
        EXPECT_EQ(*stored0->GetGradientRecolour(), keys);
        // Recolouring is kept beside the picture: the gradient is stored with the fill, and the
        // bitmap's own pixels stay as they were.
        EXPECT_EQ(PixelsOf(stored0->GetBitmapForFill()), PixelsOf(SmallPicture(3, qRgb(0, 90, 0))));
        const CPtr<OrvexGDI::CLtBitmap> chosen = SmallPicture(5, qRgb(200, 0, 0));
        row->Choose(chosen);
        const auto* stored = dynamic_cast<const OrvexGDI::CFillBitmap*>(
            &editor.GetStyle().Find<CGraphicStyleFillComponent>(1)->GetFill());
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(PixelsOf(stored->GetBitmapForFill()), PixelsOf(chosen));
        // Choosing no picture turns the fill into None, not into a picture fill with an empty
        // bitmap.
        row->Choose(nullptr);
        EXPECT_TRUE(editor.GetStyle().Find<CGraphicStyleFillComponent>(1)->GetFill().IsNone());
        editor.OnCancel();
    });
}
