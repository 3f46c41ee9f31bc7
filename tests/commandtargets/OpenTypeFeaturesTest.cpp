// Font features on selected text: the text bar's feature items, and the OpenType pages of the Text Style dialog
// (DejaVu Sans: discretionary ligatures, stylistic alternates and case forms, no small capitals or figure styles;
// Amiri: eight stylistic sets for Arabic).
#include "TargetTestSupport.h"

#include "commandtargets/TextCt.h"
#include "controls/OpenTypeFeatureControls.h"
#include "controls/OtFeatureList.h"
#include "controls/XtpOpenTypeFeatureListButton.h"
#include "dialogs/TextStyleOptionsManager.h"
#include "dialogs/TextStyleOptionsOtPages.h"
#include "objects/ArtTextDo.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/OpenTypeAtt.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace opentype_features_test {

using namespace TargetTest;
using namespace Lettrix::OpenTypeFeature;

// The tests compare the undo count with plain numbers such as 0 or 1, so the setup in this fixture
// must add no steps of its own. Text is therefore prepared on the story directly and not through
// commands.
struct FeatureView : TargetView {
    FeatureView() { doc.GetCmdStack()->SetStackSize(64); }
    // This body runs before the editing member and the base's document are destroyed, so the text
    // root lets go of the selection while both still exist.
    ~FeatureView() { doc.GetTextRoot()->SetCurrentSelection(nullptr); }

    // Text in face, all of it being edited.
    CPtr<CBaseDo> AddEditedText(const QString& words, const QString& face = QStringLiteral("DejaVu Sans"))
    {
        auto text = MakePtr<CArtTextDo>();
        text->SetText(words);
        const CRect bounds = text->GetBounds();
        // Moves the text so that its bounds start at x 0 and y 100000. With left 300 and top
        // 98000, for example, the shift is -300 and 2000.
        text->Transform(O2DLtGeneral::TransformPlusTranslate(O2DLtGeneral(), CSize(-bounds.left, 100000 - bounds.top)));
        const CPtr<CBaseDo> object = Add(CPtr<CBaseDo>(text));
        Lettrix::CStory& story = StoryOf(object);
        // One more than the glyph count, so the face also reaches the position after the last
        // character. For "ct st" the count is 5 and end is 6.
        const int end = story.GetClientGlyphCount() + 1;
        story.ApplyGlyphDelta(0, end, *Lettrix::Delta(Lettrix::GlyphStringFace, face));
        Select({object});
        // The root is handed a raw pointer, so this member keeps the selection alive for as long
        // as the view is in use.
        editing = MakePtr<Lettrix::CSelection>(&story);
        // Runs from position 0 to the one after the last character, 5 for "ct st", so commands act
        // on the whole text.
        editing->SetRange(story.gpos(0), story.gpos(end - 1));
        doc.GetTextRoot()->SetCurrentSelection(editing.get());
        return object;
    }
    static Lettrix::CStory& StoryOf(const CPtr<CBaseDo>& object) { return object->GetTextAtts()->GetStory(); }
    // Index 0 is the first character. Tests pass a later index to see that a change reached more
    // than the start of the text.
    static Lettrix::CGlyphAttsFlat AttsOf(const CPtr<CBaseDo>& object, int index = 0)
    {
        return StoryOf(object).GetGlyph(index).GetAtts()->GetFlat();
    }
    // The feature's value at the glyph; -1 when the text does not set it.
    static int Feature(const CPtr<CBaseDo>& object, Type f, int index = 0)
    {
        // The flat attributes stay in a local because the feature pointer obtained from them is
        // still used on the lines below.
        const Lettrix::CGlyphAttsFlat atts = AttsOf(object, index);
        // Text without a feature attribute and an attribute without this feature both give -1,
        // while a feature switched off explicitly gives 0. Several tests rely on that difference.
        const Lettrix::COpenTypeAtt* features = Lettrix::GetOpenTypeAtt(atts);
        return features ? features->GetValue(f, -1) : -1;
    }
    // Opens the Text Style dialog on the edited text with act standing in for the user.
    bool RunDialog(const std::function<void(TextStyleOptionsManager&)>& act)
    {
        // Stays false if the command opens no dialog, so asserting on the result catches that too.
        // Assertions inside act leave only act, not the test that called RunDialog.
        bool opened = false;
        // The hook must be in place before the command runs, as the dialog opens within Run. It
        // captures locals by reference and so must not remain installed after this function.
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
            opened = true;
            // The cast is to a reference, so a dialog of another type throws instead of being
            // misread.
            act(dynamic_cast<TextStyleOptionsManager&>(dialog));
        });
        Run(CTextCt::kCharacterDialog);
        // Puts back the hook that was there before, not simply none, so an outer hook keeps
        // working.
        CDialog::SetModalHook(previous);
        return opened;
    }
    CPtr<Lettrix::CSelection> editing;
};

template <class Page>
Page* Show(TextStyleOptionsManager& dialog, UINT id)
{
    // Both the ID and the page type have to match. On a mismatch a failure is recorded and null is
    // returned, so a caller should assert on the result before using the page.
    auto* page = dialog.FindPageAs<Page>(id);
    EXPECT_NE(page, nullptr);
    if (page)
        EXPECT_TRUE(dialog.ShowPage(page));
    return page;
}

QString LabelOf(TextStylesOptionsManagerPage& page, int id)
{
    // A missing control gives an empty string, which fails the caller's comparison instead of
    // crashing the test.
    auto* button = page.Control<QAbstractButton>(id);
    return button ? button->text() : QString();
}

// ---- The feature items ----

TEST(OpenTypeFeatureItems, AnItemTogglesItsFeatureAsOneStepAndShowsWhetherTheFontHasIt)
{
    FeatureView t;
    const CPtr<CBaseDo> text = t.AddEditedText(QStringLiteral("ct st"));
    constexpr UINT kDiscretionary = 30036;
    constexpr UINT kSwash1 = 30007;
    TargetTest::UpdateState state = t.Update(kDiscretionary);
    EXPECT_TRUE(state.enabled);
    // The check state is optional; -1 keeps an item that reports no state apart from one that
    // reports unchecked.
    EXPECT_EQ(state.check.value_or(-1), 0);
    EXPECT_FALSE(t.Update(kSwash1).enabled) << "DejaVu Sans has no swashes";

    ASSERT_TRUE(t.Run(kDiscretionary));
    EXPECT_EQ(t.UndoSize(), 1);
    EXPECT_EQ(FeatureView::Feature(text, kDlig), 1);
    // Index 4 is the final "t" of "ct st", so the feature was applied to the whole selection and
    // not just to its first character.
    EXPECT_EQ(FeatureView::Feature(text, kDlig, 4), 1);
    EXPECT_EQ(t.Update(kDiscretionary).check.value_or(-1), 1);

    // The same item again switches it off.
    ASSERT_TRUE(t.Run(kDiscretionary));
    EXPECT_EQ(t.UndoSize(), 2);
    // Switching off stores an explicit 0; it does not return the text to the unset state, which
    // would read -1.
    EXPECT_EQ(FeatureView::Feature(text, kDlig), 0);
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    // One undo takes back only the second press, so the value is 1 again.
    EXPECT_EQ(FeatureView::Feature(text, kDlig), 1);
}

// A group entry on a tool bar follows the text through the idle update: its items are laid out for the font
// under the caret, and again when the text moves to a font with other alternates.
TEST(OpenTypeFeatureItems, AGroupOnAToolBarFollowsTheTextThroughTheUpdate)
{
    FeatureView t;
    t.AddEditedText(QStringLiteral("ct st"));
    CXTPToolBar bar;
    auto made = std::make_unique<XtpOpenTypeFeatureListButton>();
    made->SetID(30005);
    // Ownership moves to the bar's control collection; others is only a borrowed pointer, valid
    // while the bar lives.
    auto* others = static_cast<XtpOpenTypeFeatureListButton*>(bar.GetControls()->Add(std::move(made)));
    others->UpdateThrough(t.view.get());
    // The comparison is exact, so an extra item, a missing one or a different order fails.
    const std::vector<int> dejaVu = {30036, 30038};
    std::vector<int> ids;
    for (const CXTPControl* item : others->GetItems())
        ids.push_back(item->GetID());
    EXPECT_EQ(ids, dejaVu);

    // The text range and the object selection are both cleared, so nothing is left that could
    // supply a font.
    t.doc.GetTextRoot()->SetCurrentSelection(nullptr);
    t.Select({});
    others->UpdateThrough(t.view.get());
    EXPECT_TRUE(others->GetItems().empty()) << "no text, no items";
    EXPECT_FALSE(others->GetEnabled());
}

// Lining and oldstyle form one pair, proportional and tabular the other. Choosing a member turns
// its partner off and leaves the other pair alone, so after the four commands lining and
// proportional are 1 and their partners 0.
TEST(OpenTypeFeatureItems, FigureStylesAndWidthsExcludeEachOther)
{
    FeatureView t;
    const CPtr<CBaseDo> text = t.AddEditedText(QStringLiteral("2026"));
    constexpr UINT kLining = 30040, kOldstyle = 30041, kProportional = 30042, kTabular = 30043;
    ASSERT_TRUE(t.Run(kOldstyle));
    ASSERT_TRUE(t.Run(kTabular));
    ASSERT_TRUE(t.Run(kLining));
    ASSERT_TRUE(t.Run(kProportional));
    EXPECT_EQ(FeatureView::Feature(text, kLnum), 1);
    EXPECT_EQ(FeatureView::Feature(text, kOnum), 0);
    EXPECT_EQ(FeatureView::Feature(text, kPnum), 1);
    EXPECT_EQ(FeatureView::Feature(text, kTnum), 0);
    // Pressing the active style again clears it without bringing its partner back, so both end at
    // 0.
    ASSERT_TRUE(t.Run(kLining));
    EXPECT_EQ(FeatureView::Feature(text, kLnum), 0);
    EXPECT_EQ(FeatureView::Feature(text, kOnum), 0);
}

// An item resolves to a feature and a zero-based alternate within it. Item 30012 gives alternate 0
// and item 30014, two further on, alternate 2. Different items may resolve to the same pair, as
// 30006 and 30012 do.
TEST(OpenTypeFeatureItems, ItemsResolveToFeaturesAndFamiliesCountAcrossTheirMembers)
{
    using namespace OpenTypeFeatureControls;
    using R = ResolvedFeature;
    EXPECT_EQ(ResolveFeature(30012, nullptr), (R {kCswh, 0})) << "contextual swashes are their own feature";
    EXPECT_EQ(ResolveFeature(30014, nullptr), (R {kCswh, 2}));
    EXPECT_EQ(ResolveFeature(30006, nullptr), (R {kCswh, 0}));
    EXPECT_EQ(ResolveFeature(30033, nullptr), (R {kCv01, 2}));
    EXPECT_EQ(ResolveFeature(30036, nullptr), (R {kDlig, 0}));
    EXPECT_EQ(ResolveFeature(30040, nullptr), (R {kLnum, 0}));
    EXPECT_EQ(ResolveFeature(30019, nullptr), (R {kSs01, 2})) << "without text: the family's first member";

    // Amiri's Arabic sets have one alternate each: the third item is the third set.
    Lettrix::CGlyphAttsFlat arabic;
    // These attributes stand for text in the font, so the lookup can count the alternates that the
    // font really offers.
    arabic.Set(Lettrix::GlyphStringFace, QStringLiteral("Amiri"));
    arabic.Set(Lettrix::GlyphIntSize, 12000);
    arabic.Set(Lettrix::GlyphIntLanguage, 1025);
    // The same item gave alternate 2 of the first set without text. Here each set uses up one
    // place, so counting two places on passes ss01 and ss02 and lands on the only alternate of
    // ss03.
    EXPECT_EQ(ResolveFeature(30019, &arabic), (R {Make('s', 's', '0', '3'), 0}));
    EXPECT_EQ(CollectFeatures(*FindFeatureRow(30001), &arabic).size(), 8u);

    // The failure counter is a running total, so it is read just before the call. An unknown item
    // must return the empty pair and raise exactly one assertion failure.
    const long failures = OCAssertFailureCount();
    EXPECT_EQ(ResolveFeature(29999, nullptr), (R {0, 0}));
    EXPECT_EQ(OCAssertFailureCount(), failures + 1);
}

// ---- The OpenType pages ----

TEST(OpenTypePages, ShowingEveryPageAndPressingOkChangesNothing)
{
    FeatureView t;
    const CPtr<CBaseDo> text = t.AddEditedText(QStringLiteral("Office 1/2"));
    // Showing a page fills its controls from the text. That alone must not count as a choice, or
    // OK would write features that the user never touched.
    ASSERT_TRUE(t.RunDialog([&](TextStyleOptionsManager& d) {
        Show<TextStyleOptionsOtAlternates>(d, TextStyleOptionsManager::kOpenTypeAlternatesPage);
        Show<TextStyleOptionsOtNumeric>(d, TextStyleOptionsManager::kOpenTypeNumericPage);
        Show<TextStyleOptionsOtCapitals>(d, TextStyleOptionsManager::kOpenTypeCapitalsPage);
        Show<TextStyleOptionsOpenType>(d, TextStyleOptionsManager::kOpenTypeDetailsPage);
        d.OnOK();
    }));
    EXPECT_EQ(t.UndoSize(), 0);
    // Stricter than looking for zeros: the text must not have gained a feature attribute at all.
    EXPECT_FALSE(Lettrix::GetOpenTypeAtt(FeatureView::AttsOf(text)));
}

TEST(OpenTypePages, CapitalsAndNumericBracketWhatTheFontLacksAndStoreWhatWasChosen)
{
    FeatureView t;
    const CPtr<CBaseDo> text = t.AddEditedText(QStringLiteral("Office 2026"));
    ASSERT_TRUE(t.RunDialog([&](TextStyleOptionsManager& d) {
        auto* capitals = Show<TextStyleOptionsOtCapitals>(d, TextStyleOptionsManager::kOpenTypeCapitalsPage);
        ASSERT_TRUE(capitals);
        // Square brackets mark a feature the font lacks. Case forms exist in this font, so the
        // next label has none.
        EXPECT_EQ(LabelOf(*capitals, 5004), QStringLiteral("[&Small caps]"));
        EXPECT_EQ(LabelOf(*capitals, TextStyleOptionsOtCapitals::kCaseBoxId), QStringLiteral("&Case sensitive forms"));
        // A bracketed choice can still be made and is stored. This one sets two features, kSmcp
        // and kC2sc, as checked at the end.
        capitals->Control<QRadioButton>(5121)->click();   // all small caps

        auto* numeric = Show<TextStyleOptionsOtNumeric>(d, TextStyleOptionsManager::kOpenTypeNumericPage);
        ASSERT_TRUE(numeric);
        EXPECT_EQ(LabelOf(*numeric, 5129), QStringLiteral("[&Oldstyle]"));
        EXPECT_FALSE(numeric->Control<QCheckBox>(TextStyleOptionsOtNumeric::kFractionsBoxId)->isChecked());
        numeric->Control<QRadioButton>(5129)->click();   // oldstyle

        // Leaving and coming back shows all small caps again.
        capitals = Show<TextStyleOptionsOtCapitals>(d, TextStyleOptionsManager::kOpenTypeCapitalsPage);
        EXPECT_TRUE(capitals->Control<QRadioButton>(5121)->isChecked());
        d.OnOK();
    }));
    // Choices from two pages are stored by one OK, so a single undo step covers them all.
    ASSERT_EQ(t.UndoSize(), 1);
    EXPECT_EQ(FeatureView::Feature(text, kSmcp), 1);
    EXPECT_EQ(FeatureView::Feature(text, kC2sc), 1);
    EXPECT_EQ(FeatureView::Feature(text, kOnum), 1);
    // Choosing oldstyle also writes its partner as off, hence 0 and not the -1 of a feature nobody
    // touched.
    EXPECT_EQ(FeatureView::Feature(text, kLnum), 0);
    EXPECT_EQ(FeatureView::Feature(text, kAfrc), -1) << "an unset feature the user left alone stays unset";
    EXPECT_EQ(FeatureView::Feature(text, kCase), -1);
}

TEST(OpenTypePages, ClearingCaseFormsOfCapitalsTurnsTheDefaultFeaturesOff)
{
    FeatureView t;
    const CPtr<CBaseDo> text = t.AddEditedText(QStringLiteral("OFFICE"));
    // The range 0 to 7 covers the six letters and the position after them. Both deltas go straight
    // to the story, so the dialog's change is the only undo step counted below.
    FeatureView::StoryOf(text).ApplyGlyphDelta(0, 7, *Lettrix::Delta(Lettrix::GlyphBoolDefaultFeatures, true));
    FeatureView::StoryOf(text).ApplyGlyphDelta(0, 7, *Lettrix::Delta(Lettrix::GlyphBoolAllCaps, true));
    ASSERT_TRUE(t.RunDialog([&](TextStyleOptionsManager& d) {
        auto* capitals = Show<TextStyleOptionsOtCapitals>(d, TextStyleOptionsManager::kOpenTypeCapitalsPage);
        ASSERT_TRUE(capitals);
        QCheckBox* box = capitals->Control<QCheckBox>(TextStyleOptionsOtCapitals::kCaseBoxId);
        // The box starts checked although kCase was never set: the setup turned on only the
        // default features and all caps.
        EXPECT_TRUE(box->isChecked());
        box->click();
        d.OnOK();
    }));
    ASSERT_EQ(t.UndoSize(), 1);
    EXPECT_FALSE(FeatureView::AttsOf(text).Get(Lettrix::GlyphBoolDefaultFeatures));
}

TEST(OpenTypePages, AlternatesListsWhatTheFontHasFirstAndStoresChosenRows)
{
    FeatureView t;
    const CPtr<CBaseDo> text = t.AddEditedText(QStringLiteral("a stoic cat"));
    ASSERT_TRUE(t.RunDialog([&](TextStyleOptionsManager& d) {
        auto* page = Show<TextStyleOptionsOtAlternates>(d, TextStyleOptionsManager::kOpenTypeAlternatesPage);
        ASSERT_TRUE(page);
        OtFeatureList* list = page->GetList();
        ASSERT_TRUE(list);
        // Rows 0 and 1 are read below, so the test stops here if the list is too short.
        ASSERT_GT(list->RowCount(), 2);
        // Groups have header rows of their own, so the first feature is in row 1, not row 0.
        EXPECT_TRUE(list->IsGroupRow(0));
        EXPECT_EQ(list->GetRowText(0, 1), QStringLiteral("Stylistic Alternates")) << "the one group DejaVu has";
        EXPECT_EQ(list->GetRow(1).feature, kSalt);
        EXPECT_TRUE(list->GetRow(1).hasSample);
        int sets = 0, missingSets = 0;
        for (int row = 0; row < list->RowCount(); ++row) {
            const Type f = list->GetRow(row).feature;
            // Matches on the two-letter prefix, so rows for any of the numbered sets are counted
            // together.
            if (GetFeaturePrefix(f) == QLatin1String("ss")) {
                ++sets;
                missingSets += list->GetRow(row).hasSample ? 0 : 1;
            }
        }
        EXPECT_EQ(sets, 10) << "sets 1 to 10 always, 11 to 20 only when the font has them";
        // All ten listed sets lack a sample, since this font has no stylistic sets.
        EXPECT_EQ(missingSets, 10);
        EXPECT_EQ(LabelOf(*page, TextStyleOptionsOtAlternates::kDiscretionaryBoxId), QStringLiteral("&Discretionary ligatures"));

        // Choosing a sample changes the preview only. If it also ticked the box, the click below
        // would clear it again and kDlig would not end at 1.
        page->ChooseSample(TextStyleOptionsOtAlternates::kDiscretionaryBoxId);
        EXPECT_TRUE(page->GetPreviewText().contains(QStringLiteral("st")));
        // Row 1 is the kSalt row checked above, so this is the toggle that stores kSalt as 1.
        list->ToggleRow(1);
        page->Control<QCheckBox>(TextStyleOptionsOtAlternates::kDiscretionaryBoxId)->click();
        d.OnOK();
    }));
    ASSERT_EQ(t.UndoSize(), 1);
    EXPECT_EQ(FeatureView::Feature(text, kSalt), 1);
    EXPECT_EQ(FeatureView::Feature(text, kDlig), 1);
    EXPECT_EQ(FeatureView::Feature(text, kLiga), -1) << "standard ligatures were not touched";
}

TEST(OpenTypePages, DetailsShowsDefaultsCheckedAndDisableAllClearsEverything)
{
    FeatureView t;
    const CPtr<CBaseDo> text = t.AddEditedText(QStringLiteral("fit"));
    FeatureView::StoryOf(text).ApplyGlyphDelta(0, 4, *Lettrix::Delta(Lettrix::GlyphBoolDefaultFeatures, true));
    // The lambda returns an owning pointer that lives until the end of the whole statement, so the
    // raw pointer taken from it stays valid while the delta is built and applied.
    FeatureView::StoryOf(text).ApplyGlyphDelta(
        0, 4, *Lettrix::Delta(Lettrix::GlyphAttFeatures, [] {
            auto att = MakePtr<Lettrix::COpenTypeAtt>();
            att->SetValue(kDlig, 1);
            return att;
        }().get()));
    ASSERT_TRUE(t.RunDialog([&](TextStyleOptionsManager& d) {
        auto* page = Show<TextStyleOptionsOpenType>(d, TextStyleOptionsManager::kOpenTypeDetailsPage);
        ASSERT_TRUE(page);
        OtFeatureList* list = page->GetList();
        ASSERT_TRUE(list);
        // Here -1 means not found; the assertions after the loop stop the test before such a value
        // is used as a row.
        int ligatures = -1, discretionary = -1;
        for (int row = 0; row < list->RowCount(); ++row) {
            if (list->GetRow(row).feature == kLiga)
                ligatures = row;
            if (list->GetRow(row).feature == kDlig)
                discretionary = row;
        }
        ASSERT_GE(ligatures, 0);
        ASSERT_GE(discretionary, 0);
        EXPECT_LT(discretionary, ligatures) << "sorted by tag";
        // Two sources feed the check marks: kLiga has no stored value and is checked through the
        // default features, while kDlig is checked because the text stores 1 for it.
        EXPECT_TRUE(list->IsChecked(ligatures)) << "on by default";
        EXPECT_TRUE(list->IsChecked(discretionary));
        EXPECT_EQ(list->GetRowText(ligatures, 0), QStringLiteral("Standard Ligatures"));

        // Unchecking a default feature stops using the defaults.
        list->ToggleRow(ligatures);
        EXPECT_FALSE(page->UsesDefaults());
        EXPECT_FALSE(page->Control<QCheckBox>(TextStyleOptionsOpenType::kDefaultsBoxId)->isChecked());

        // The discretionary row has not been toggled, so there is still a stored feature for this
        // call to clear.
        page->DisableAll();
        for (int row = 0; row < list->RowCount(); ++row)
            EXPECT_FALSE(list->IsChecked(row)) << row;
        d.OnOK();
    }));
    ASSERT_EQ(t.UndoSize(), 1);
    // The stored kDlig value is gone together with its attribute, not merely set to 0, and the
    // default features are off as well.
    EXPECT_FALSE(Lettrix::GetOpenTypeAtt(FeatureView::AttsOf(text)));
    EXPECT_FALSE(FeatureView::AttsOf(text).Get(Lettrix::GlyphBoolDefaultFeatures));
}

} // namespace opentype_features_test
