// The Bullets and Numbering page of the Text Style dialog: which subpage a paragraph's list opens on, the list
// presets (matching, applying, storing into a preset, resetting), the bullet cells as a recent list, the number
// format page's separators and start values, and the indents a list writes.
#include "TargetTestSupport.h"

#include "commandtargets/TextCt.h"
#include "controls/StoryPreviewButton.h"
#include "controls/StoryPreviewPara.h"
#include "controls/SymbolPickerCtrl.h"
#include "dialogs/BulletOptionsPage.h"
#include "dialogs/InsertSymbolDlg.h"
#include "dialogs/TextStyleBulletDetails.h"
#include "dialogs/TextStyleBulletNumbers.h"
#include "dialogs/TextStyleBulletOptions.h"
#include "dialogs/TextStyleBulletPresets.h"
#include "dialogs/TextStyleOptionsManager.h"
#include "document/Preferences.h"
#include "objects/ArtTextDo.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/GlyphString.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/ParaAttsDelta.h"
#include "platform/textengine/ParaAttsFlat.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "text/ListPresetSet.h"
#include "text/TextAtt.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <functional>

using namespace TargetTest;

namespace {

using Lettrix::CListAtt;
using Lettrix::CListAtts;
using Lettrix::CParaAttsFlat;

// Forgets stored presets before and after, so that every test starts from the built-in ones.
struct BulletPresetsCleared {
    BulletPresetsCleared() { clear(); }
    ~BulletPresetsCleared() { clear(); }
    static void clear()
    {
        // Kind 0 holds the bullet presets and kind 1 the number presets, as the tests below use
        // them. Stored presets live in the preferences, which outlast a single test, so the names
        // of each kind are removed one by one.
        for (int kind = 0; kind < 3; ++kind) {
            const CListPresetSet set(kind);
            for (int i = 0; i < CListPresetSet::kPresetCount; ++i)
                CPreferences::Instance()->RemoveAttribute(set.GetPresetName(i));
        }
    }
};

// A view with a text being edited, plus two ways to run the dialog: RunWith goes through the
// command and can change the document, while RunDialog opens the dialog directly and cancels it.
// Edit must come before either when the test needs a selected text range.
struct BulletView : TargetView {
    BulletView() { doc.GetCmdStack()->SetStackSize(64); }
    // The text root was given a raw pointer to the selection. A destructor's body runs before the
    // members are destroyed, so the root is told to let go before editing releases the selection.
    ~BulletView() { doc.GetTextRoot()->SetCurrentSelection(nullptr); }
    CPtr<CBaseDo> AddText(const QString& words)
    {
        auto text = MakePtr<CArtTextDo>();
        text->SetText(words);
        const CRect bounds = text->GetBounds();
        // Moves the text so that its bounds start at x 0 and y 100000, wherever the fresh object
        // lay. With bounds at left 500 and top -800 the shift is (-500, 100800).
        text->Transform(O2DLtGeneral::TransformPlusTranslate(O2DLtGeneral(), CSize(-bounds.left, 100000 - bounds.top)));
        return Add(CPtr<CBaseDo>(text));
    }
    // Selects the object and then a character range inside it, as when the user is editing the
    // text. begin and end count characters and are turned into the story's own positions by gpos;
    // 0 to 3 in "one two" covers "one".
    void Edit(const CPtr<CBaseDo>& object, int begin, int end)
    {
        Select({object});
        Lettrix::CStory& story = object->GetTextAtts()->GetStory();
        editing = MakePtr<Lettrix::CSelection>(&story);
        editing->SetRange(story.gpos(begin), story.gpos(end));
        // The root gets a plain pointer, so the editing member is what keeps the selection alive
        // until the next Edit or the end of the view.
        doc.GetTextRoot()->SetCurrentSelection(editing.get());
    }
    // The first paragraph's attributes.
    static CParaAttsFlat ParaOf(const CPtr<CBaseDo>& object)
    {
        CParaAttsFlat flat;
        const auto* atts = object->GetTextAtts()->GetStory().GetParagraph(0)->GetParaAtts().get();
        // Just the two indents and the list are copied. Other attributes of the result stay at the
        // defaults of CParaAttsFlat and say nothing about the paragraph.
        for (const auto kind : {Lettrix::ParaIntStartIndent, Lettrix::ParaIntFirstIndent})
            flat.Set(kind, atts->Get(kind));
        flat.Set(Lettrix::ParaAttList, atts->Get(Lettrix::ParaAttList));
        return flat;
    }
    // Runs the command and tells whether it opened a dialog at all, since act would otherwise be
    // skipped without notice. act has to end the dialog itself with OnOK or OnCancel. A dialog of
    // another class makes the reference cast throw std::bad_cast.
    bool RunWith(UINT id, const std::function<void(TextStyleOptionsManager&)>& act)
    {
        bool opened = false;
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
            opened = true;
            act(dynamic_cast<TextStyleOptionsManager&>(dialog));
        });
        Run(id);
        CDialog::SetModalHook(previous);
        return opened;
    }
    // The dialog on the document with act standing in for the user, at the bullets page.
    int RunDialog(const std::function<void(TextStyleOptionsManager&, TextStyleBulletOptions&)>& act)
    {
        // The dialog is built here without the command, so a test can load paragraphs into its
        // pages that the document does not contain.
        TextStyleOptionsManager dialog(&doc, TextStyleOptionsManager::kBulletsPage,
                                       TextStyleOptionsManager::kModeSelection, true);
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& d) {
            auto& manager = dynamic_cast<TextStyleOptionsManager&>(d);
            auto* page = manager.FindPageAs<TextStyleBulletOptions>(TextStyleOptionsManager::kBulletsPage);
            ASSERT_NE(page, nullptr);
            act(manager, *page);
            // The dialog is cancelled once act is done. Tests using RunDialog therefore check what
            // the pages hold and save, not what reaches the document.
            manager.OnCancel();
        });
        const int result = dialog.DoModal();
        CDialog::SetModalHook(previous);
        return result;
    }
    // As a member it clears the stored presets when the view is built and again when it is
    // destroyed, so a preset stored by one test cannot change what the next one matches.
    BulletPresetsCleared cleared;
    CPtr<Lettrix::CSelection> editing;
};

template <class Page>
Page& SubpageOf(TextStyleBulletOptions& page, int item, bool presets)
{
    // item picks bullets or numbers, and presets picks the thumbnails or the detail fields. The
    // cast checks that this pair leads to the class the test expects.
    auto* subpage = dynamic_cast<Page*>(page.GetSubpage(item, presets));
    EXPECT_NE(subpage, nullptr);
    return *subpage;
}

QString DetailsButtonText(TextStyleBulletOptions& page)
{
    auto* button = page.Control<QAbstractButton>(TextStyleBulletOptions::kDetailsId);
    // A missing button gives an empty text, which fails the caller's comparison instead of
    // dereferencing null.
    return button ? button->text() : QString();
}

// A paragraph with the preset's attributes over the engine's defaults.
CParaAttsFlat FlatOf(const Lettrix::CParaAttsDelta& delta)
{
    CParaAttsFlat flat;
    // A delta holds just the attributes it changes, so it is laid over a default paragraph to get
    // something a page can load.
    delta.ApplyTo(flat);
    return flat;
}

// Builds the font part of a bullet. Face and charset matter to the callers because a bullet is
// told apart by its font as well as its character: "*" in two faces counts as two bullets.
CPtr<Lettrix::CGlyphAttsDelta> FaceDelta(const QString& face, int charset)
{
    auto font = Lettrix::CGlyphAttsDelta::Make();
    font->Add(Lettrix::GlyphStringFace, face);
    font->Add(Lettrix::GlyphIntCharSet, charset);
    font->Add(Lettrix::GlyphIntPitchAndFamily, 0);
    return font;
}

// A paragraph with a one-level list of this label, font and indents.
CParaAttsFlat ListParagraph(int type, const Lettrix::CGlyphString& label, const Lettrix::CGlyphAttsDelta* font,
                            int start = 36000, int first = -18000, int format = 0)
{
    // Callers pass 1 for a bullet list and 2 for a number list. The font may be null, for cases
    // where the label has no font attributes of its own.
    auto att = MakePtr<CListAtt>(type);
    att->SetString(label);
    att->SetGlyphAttsDelta(font);
    att->SetStartIndent(start);
    att->SetFirstIndent(first);
    att->SetFormat(format);
    auto list = MakePtr<CListAtts>();
    list->SetAt(0, att.get());
    CParaAttsFlat flat;
    flat.Set(Lettrix::ParaAttList, list.get());
    // The indents are written to the paragraph as well as to the list level, so that the two
    // agree. The first indent is relative to the start indent: the default 36000 and -18000 put
    // the label at 18000 and the text at 36000, half an inch.
    flat.Set(Lettrix::ParaIntStartIndent, start);
    flat.Set(Lettrix::ParaIntFirstIndent, first);
    return flat;
}

Lettrix::CGlyphString Chars(const QString& text)
{
    Lettrix::CGlyphString label;
    // Each UTF-16 unit becomes one glyph. That fits the characters used here, such as U+25CB; a
    // character outside the basic plane would become two glyphs.
    for (const QChar c : text)
        label.Add(char32_t(c.unicode()));
    return label;
}

Lettrix::CGlyphString NumberLabel(const QString& before, const QString& after)
{
    Lettrix::CGlyphString label = Chars(before);
    // The number is a placeholder glyph and not a digit, so the label stays the same whatever
    // number a paragraph gets. "(" and ")" give three glyphs; "" and "." give two.
    label.Add(Lettrix::CGlyphListNum(0));
    for (const QChar c : after)
        label.Add(char32_t(c.unicode()));
    return label;
}

} // namespace

TEST(TextStyleBullets, ListsFromTheFormatMenuAppliesAPresetAsOneUndoStep)
{
    BulletView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("one two"));
    // The range covers a part of the only paragraph. A list belongs to the whole paragraph, which
    // is why ParaOf can check the result on paragraph 0.
    t.Edit(text, 0, 3);
    EXPECT_TRUE(t.Update(CTextCt::kListsDialog).enabled);
    // The state after setting up but before the first dialog. Both the undo and the cancelled
    // dialog below must lead back to exactly this tree.
    const QByteArray before = t.Tree();

    // A paragraph without a list opens on the bullet presets at "None", the button offering the details.
    ASSERT_TRUE(t.RunWith(CTextCt::kListsDialog, [](TextStyleOptionsManager& d) {
        ASSERT_NE(d.GetActivePage(), nullptr);
        EXPECT_EQ(d.GetActivePage()->GetID(), TextStyleOptionsManager::kBulletsPage);
        EXPECT_EQ(d.GetHeaderTitle(), QStringLiteral("Bullets and Numbering"));
        auto& page = *d.FindPageAs<TextStyleBulletOptions>(TextStyleOptionsManager::kBulletsPage);
        EXPECT_EQ(page.GetCurrentItem(), TextStyleBulletOptions::kBulletItem);
        EXPECT_TRUE(page.IsPresetsShown());
        EXPECT_EQ(DetailsButtonText(page), QStringLiteral("Details"));
        auto& presets = SubpageOf<TextStyleBulletPresets>(page, TextStyleBulletOptions::kBulletItem, true);
        EXPECT_EQ(presets.GetCurrentIndex(), 0);
        ASSERT_NE(presets.GetThumbnail(1), nullptr);
        // Six thumbnails, made once.
        int thumbnails = 0;
        // The page has other buttons besides the thumbnails, so the cast counts the preview
        // buttons alone. Building the set a second time would give twelve.
        for (const QAbstractButton* button : presets.GetWidget()->findChildren<QAbstractButton*>())
            thumbnails += dynamic_cast<const StoryPreviewButton*>(button) ? 1 : 0;
        EXPECT_EQ(thumbnails, 6);
        // A real click on the button, so the connection from the button to the page is tested too.
        // ClickThumbnail, used elsewhere, calls the page directly.
        presets.GetThumbnail(1)->click();
        EXPECT_EQ(presets.GetCurrentIndex(), 1);
        d.OnOK();
    }));
    // OK writes a list and two indents, yet the user must be able to take them back with one undo.
    EXPECT_EQ(t.UndoSize(), 1);
    const CParaAttsFlat paragraph = BulletView::ParaOf(text);
    const CListAtts* list = paragraph.GetListAtts();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetAt(0), nullptr);
    EXPECT_EQ(list->GetAt(0)->GetType(), Lettrix::ParaList::Bullet);
    EXPECT_EQ(list->GetAt(0)->GetString().AsCString(), QStringLiteral("\u25CF"));
    // The preset's indents come with it.
    EXPECT_EQ(paragraph.Get(Lettrix::ParaIntStartIndent), 36000);
    // Relative to the start indent, this puts the bullet at 36000 - 11250 = 24750.
    EXPECT_EQ(paragraph.Get(Lettrix::ParaIntFirstIndent), -11250);

    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.Tree(), before);

    // Cancel changes nothing.
    t.RunWith(CTextCt::kListsDialog, [](TextStyleOptionsManager& d) {
        auto& page = *d.FindPageAs<TextStyleBulletOptions>(TextStyleOptionsManager::kBulletsPage);
        // A preset is chosen first so that the page has something to lose. The choice lives in the
        // page until OK, so cancelling must leave the document as it was.
        SubpageOf<TextStyleBulletPresets>(page, 0, true).ClickThumbnail(2);
        d.OnCancel();
    });
    EXPECT_EQ(t.Tree(), before);
}

TEST(TextStyleBullets, AParagraphsListOpensTheSubpageThatCanShowIt)
{
    BulletView t;
    t.RunDialog([](TextStyleOptionsManager&, TextStyleBulletOptions& page) {
        // item and presets name the subpage expected to open. button is the text on the toggle,
        // which offers the other view: "Details" while presets are shown, "Preset" while details
        // are shown.
        struct Case {
            const char* name;
            CParaAttsFlat flat;
            int item;
            bool presets;
            const char* button;
        };
        const CListPresetSet numbers(1);
        const CListPresetSet bullets(0);
        // The order counts. The cases run on one page without resetting it, and the last one
        // leaves the bullet details open, which the check after the loop relies on.
        const Case cases[] = {
            {"bullet preset 2", FlatOf(*bullets.GetPreset(2)), TextStyleBulletOptions::kBulletItem, true, "Details"},
            {"number preset 3", FlatOf(*numbers.GetPreset(3)), TextStyleBulletOptions::kNumberItem, true, "Details"},
            {"a number list of no preset", ListParagraph(2, NumberLabel("(", ")"), nullptr),
             TextStyleBulletOptions::kNumberItem, false, "Preset"},
            {"a bullet of no preset", ListParagraph(1, Chars("*"), nullptr), TextStyleBulletOptions::kBulletItem,
             false, "Preset"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            page.LoadParaAtts(c.flat);
            EXPECT_EQ(page.GetCurrentItem(), c.item);
            EXPECT_EQ(page.IsPresetsShown(), c.presets);
            EXPECT_EQ(DetailsButtonText(page), QString::fromLatin1(c.button));
            // The subpage in front must be the one that item and presets stand for, so the page's
            // own record of its state and what it shows cannot drift apart.
            EXPECT_EQ(page.GetCurrentSubpage(), page.GetSubpage(c.item, c.presets));
        }
        // A number list whose label no separator makes: no page can show it, the current one stays.
        page.LoadParaAtts(ListParagraph(2, NumberLabel("#", ""), nullptr));
        EXPECT_EQ(page.GetCurrentSubpage(), page.GetSubpage(TextStyleBulletOptions::kBulletItem, false));
    });
}

TEST(TextStyleBullets, IndentsSetOnTheBulletDetailsCarryOverToTheNumberFormat)
{
    BulletView t;
    t.RunDialog([](TextStyleOptionsManager&, TextStyleBulletOptions& page) {
        // An empty paragraph opens on the bullet presets, so one toggle is enough to reach the
        // bullet details.
        page.LoadParaAtts(CParaAttsFlat());
        page.ToggleDetails();
        auto& details = SubpageOf<TextStyleBulletDetails>(page, TextStyleBulletOptions::kBulletItem, false);
        ASSERT_EQ(page.GetCurrentSubpage(), &details);
        EXPECT_EQ(DetailsButtonText(page), QStringLiteral("Preset"));
        // No list: "None", the fields and the symbol button off, the text indent at least half an inch.
        EXPECT_EQ(details.GetSelected(), 0);
        EXPECT_GE(details.GetTextIndent(), 36000);
        EXPECT_FALSE(details.GetDlgItem(TextStyleBulletDetails::kSymbolId)->isEnabled());
        EXPECT_FALSE(details.GetDlgItem(TextStyleBulletDetails::kTextIndentId)->isEnabled());

        // Picking a real bullet instead of "None" is what turns the indent fields on; they were
        // off a moment ago.
        details.SelectEntry(3);
        EXPECT_TRUE(details.GetDlgItem(TextStyleBulletDetails::kTextIndentId)->isEnabled());
        auto* bullet = details.Control<QLineEdit>(TextStyleBulletDetails::kBulletIndentId);
        auto* textIndent = details.Control<QLineEdit>(TextStyleBulletDetails::kTextIndentId);
        bullet->setText(QStringLiteral("6 pt"));
        textIndent->setText(QStringLiteral("30pt"));
        // setText does not emit editingFinished, so the signal is sent by hand. One signal is
        // enough for both fields: the bullet position is taken over too. At 1000 units to the
        // point, "6 pt" gives 6000 and "30pt" gives 30000, with or without the space.
        emit textIndent->editingFinished();
        EXPECT_EQ(details.GetBulletPosition(), 6000);
        EXPECT_EQ(details.GetTextIndent(), 30000);
        // The list preview shows the list being edited.
        ASSERT_NE(details.GetListPreview(), nullptr);
        EXPECT_TRUE(details.GetListPreview()->IsListSample());

        // Switching from bullets to numbers stays in the details view and must take the edited
        // indents along, or the user would have to type them again.
        page.ChooseStyle(TextStyleBulletOptions::kNumberItem);
        auto& numbers = SubpageOf<TextStyleBulletNumbers>(page, TextStyleBulletOptions::kNumberItem, false);
        ASSERT_EQ(page.GetCurrentSubpage(), &numbers);
        EXPECT_EQ(numbers.GetNumberPosition(), 6000);
        EXPECT_EQ(numbers.GetTextIndent(), 30000);
    });
}

TEST(TextStyleBullets, BulletCellsKeepTheParagraphsBulletAsARecentList)
{
    BulletView t;
    t.RunDialog([](TextStyleOptionsManager&, TextStyleBulletOptions& page) {
        auto& details = SubpageOf<TextStyleBulletDetails>(page, TextStyleBulletOptions::kBulletItem, false);
        // Cell 0 is "None" and cells 1 to 6 hold bullets. The last two codes are noted before
        // loading, to see later whether the cells have moved.
        const char16_t sixth = details.GetEntry(6).code;
        const char16_t fifth = details.GetEntry(5).code;

        // U+25CB in Times New Roman is a built-in cell: chosen where it stands.
        details.LoadParaAtts(ListParagraph(1, Chars(QStringLiteral("\u25CB")), FaceDelta("Times New Roman", 1).get()));
        EXPECT_EQ(details.GetSelected(), 3);
        EXPECT_EQ(details.GetEntry(6).code, sixth);

        // A bullet no cell holds enters the first bullet cell; the last one is dropped.
        const CParaAttsFlat star = ListParagraph(1, Chars(QStringLiteral("*")), FaceDelta("DejaVu Sans", 2).get());
        // The new bullet goes into cell 1 and the others move up by one: the old cell 5 lands in
        // cell 6, and the old cell 6 is gone. Cell 0 keeps code 0, since "None" takes no part in
        // the shift.
        details.LoadParaAtts(star);
        EXPECT_EQ(details.GetSelected(), 1);
        EXPECT_EQ(details.GetEntry(1).code, u'*');
        EXPECT_EQ(details.GetEntry(6).code, fifth);
        EXPECT_EQ(details.GetEntry(0).code, 0);
        // Loading the same list again finds the star in cell 1. If it were inserted a second time,
        // cell 6 would no longer hold the old fifth bullet.
        details.LoadParaAtts(star);
        EXPECT_EQ(details.GetSelected(), 1);
        EXPECT_EQ(details.GetEntry(6).code, fifth);

        // The same character in another face is another bullet.
        details.LoadParaAtts(ListParagraph(1, Chars(QStringLiteral("*")), FaceDelta("DejaVu Serif", 2).get()));
        EXPECT_EQ(details.GetSelected(), 1);
        EXPECT_EQ(details.GetEntry(2).code, u'*');

        // Two glyphs in the label: this page cannot show it.
        EXPECT_FALSE(details.CanShowList(ListParagraph(1, Chars(QStringLiteral("**")), nullptr)));
        // A paragraph without a list can be shown, as "None". The number page answers no to the
        // same paragraph.
        EXPECT_TRUE(details.CanShowList(CParaAttsFlat()));
    });
}

TEST(TextStyleBullets, ABulletAtZeroWithTextAtHalfAnInchHangsAndItsSizeCanBeEmptied)
{
    BulletView t;
    t.RunDialog([](TextStyleOptionsManager&, TextStyleBulletOptions& page) {
        page.ShowSubpage(TextStyleBulletOptions::kBulletItem, false, false);
        auto& details = SubpageOf<TextStyleBulletDetails>(page, TextStyleBulletOptions::kBulletItem, false);
        details.LoadParaAtts(CParaAttsFlat());
        details.SelectEntry(3);
        // The three lengths are typed in three ways: a bare 0, points and inches. 36 pt and 0.5 in
        // are the same length, 36000 units.
        details.Control<QLineEdit>(TextStyleBulletDetails::kBulletIndentId)->setText(QStringLiteral("0"));
        details.Control<QLineEdit>(TextStyleBulletDetails::kTabStopId)->setText(QStringLiteral("36 pt"));
        details.Control<QLineEdit>(TextStyleBulletDetails::kTextIndentId)->setText(QStringLiteral("0.5 in"));
        auto* size = details.Control<QComboBox>(TextStyleBulletDetails::kSizeId);
        size->setEditText(QStringLiteral("14"));
        // Text set from code does not end an edit in the fields, so the page is told to read them:
        // TakeSize for the size box, TakeValues for the indents.
        details.TakeSize();
        details.TakeValues();

        CParaAttsFlat flat;
        details.SaveParaAtts(flat);
        // The first indent is the bullet position minus the text indent: 0 - 36000 = -36000. The
        // negative value is what makes the bullet hang to the left of the text.
        EXPECT_EQ(flat.Get(Lettrix::ParaIntFirstIndent), -36000);
        EXPECT_EQ(flat.Get(Lettrix::ParaIntStartIndent), 36000);
        EXPECT_EQ(flat.Get(Lettrix::ParaIntListLevel), 0);
        const CPtr<CListAtt> level = flat.GetCurrentListAtt();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->GetType(), Lettrix::ParaList::Bullet);
        EXPECT_EQ(level->GetFirstIndent(), -36000);
        // The tab stop was typed at 36 pt, the same place as the text indent, and the level holds
        // 0 for it.
        EXPECT_EQ(level->GetTabStopPosition(), 0);
        EXPECT_EQ(level->GetStartIndent(), 36000);
        ASSERT_NE(level->GetGlyphAttsDelta(), nullptr);
        // The size is typed in points and kept in units: 14 becomes 14000. It belongs to the
        // label's font, not to the paragraph's text.
        EXPECT_EQ(level->GetGlyphAttsDelta()->Get(Lettrix::GlyphIntSize, 0), 14000);
        // Loaded again, the same cell and positions.
        details.LoadParaAtts(flat);
        EXPECT_EQ(details.GetSelected(), 3);
        EXPECT_EQ(details.GetBulletPosition(), 0);
        EXPECT_EQ(details.GetTextIndent(), 36000);

        size->setEditText(QString());
        details.TakeSize();
        CParaAttsFlat emptied;
        details.SaveParaAtts(emptied);
        // An emptied size must be absent, not 0. Contains tells the two apart, while Get with a
        // default of 0 would give the same answer for both.
        EXPECT_FALSE(emptied.GetCurrentListAtt()->GetGlyphAttsDelta()->Contains(Lettrix::GlyphIntSize));

        // "None" removes the list.
        details.SelectEntry(0);
        // flat still carries the list saved above, so this shows that "None" takes an existing
        // list away and does not just skip writing one.
        details.SaveParaAtts(flat);
        EXPECT_EQ(flat.GetListAtts(), nullptr);
    });
}

TEST(TextStyleBullets, NumberSeparatorsMakeTheLabelAroundTheNumber)
{
    struct Case {
        const char* separator;
        const char* label;   // the number as '#'
    };
    // A two-character separator is split around the number, and a single character follows it.
    // "None" in either spelling and the empty text leave the number alone, so a typed word is not
    // taken for a label.
    const Case cases[] = {{"()", "(#)"}, {"--", "-#-"}, {".", "#."}, {"None", "#"}, {"none", "#"}, {"", "#"},
                          {"[]", "[#]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.separator);
        QString shown;
        const Lettrix::CGlyphString label = TextStyleBulletNumbers::LabelOf(QString::fromLatin1(c.separator));
        // Turns the label back into readable text, with "#" for the number's placeholder glyph, so
        // that the order of glyphs can be compared as a string.
        for (const Lettrix::CGlyph& glyph : label.Glyphs())
            shown += Lettrix::IsListNumber(glyph) ? QStringLiteral("#") : QString(QChar(char16_t(glyph.GetChar())));
        EXPECT_EQ(shown, QString::fromLatin1(c.label));
    }
}

TEST(TextStyleBullets, TheNumberFormatPageTypesStartValuesInItsFormatAndWritesOneLevel)
{
    BulletView t;
    t.RunDialog([](TextStyleOptionsManager&, TextStyleBulletOptions& page) {
        page.ShowSubpage(TextStyleBulletOptions::kNumberItem, false, false);
        auto& numbers = SubpageOf<TextStyleBulletNumbers>(page, TextStyleBulletOptions::kNumberItem, false);
        // No list: format "None", everything but format, size and colour off; text at least half an inch.
        numbers.LoadParaAtts(CParaAttsFlat());
        EXPECT_EQ(numbers.GetFormatIndex(), 0);
        EXPECT_EQ(numbers.GetSeparator(), QStringLiteral("None"));
        // Without a list there is no tab stop of its own to show, so the field starts at the text
        // indent.
        EXPECT_EQ(numbers.GetTabStop(), numbers.GetTextIndent());
        EXPECT_GE(numbers.GetTextIndent(), 36000);
        EXPECT_FALSE(numbers.GetDlgItem(TextStyleBulletNumbers::kStartEditId)->isEnabled());
        EXPECT_FALSE(numbers.GetDlgItem(TextStyleBulletNumbers::kSeparatorId)->isEnabled());
        EXPECT_TRUE(numbers.GetDlgItem(TextStyleBulletNumbers::kSizeId)->isEnabled());
        // The paragraph handed in does have a number list. Saving while the format is "None" must
        // remove it.
        CParaAttsFlat none = ListParagraph(2, NumberLabel("", "."), nullptr);
        numbers.SaveParaAtts(none);
        EXPECT_EQ(none.GetListAtts(), nullptr);

        // Upper Roman; the separator "()".
        numbers.ChooseFormat(TextStyleBulletNumbers::IndexOfFormat(Lettrix::NumberFormat::UpperRoman));
        EXPECT_TRUE(numbers.GetDlgItem(TextStyleBulletNumbers::kStartEditId)->isEnabled());
        auto* separators = numbers.Control<QComboBox>(TextStyleBulletNumbers::kSeparatorId);
        separators->setCurrentIndex(separators->findText(QStringLiteral("()")));
        // The separator was picked from code, so the page is asked to read its controls before
        // anything depends on them.
        numbers.TakeValues();
        auto* start = numbers.Control<QLineEdit>(TextStyleBulletNumbers::kStartEditId);
        auto* spin = numbers.Control<QSpinBox>(TextStyleBulletNumbers::kStartSpinId);
        // The start value is 1 until changed, and the field writes it in the chosen format, hence
        // "I".
        EXPECT_EQ(start->text(), QStringLiteral("I"));
        // The text is read in the chosen format: IV is 5 - 1 = 4. The spin box has to follow,
        // because both controls show one start value.
        numbers.TypeStart(QStringLiteral("IV"));
        EXPECT_EQ(numbers.GetStart(), 4);
        EXPECT_EQ(spin->value(), 4);
        // "xyz" is no Roman numeral. The last good value, 4, stays in the page and in the spin
        // box.
        numbers.TypeStart(QStringLiteral("xyz"));
        EXPECT_EQ(numbers.GetStart(), 4);
        EXPECT_EQ(spin->value(), 4);
        // The other direction: a step in the spin box changes the start value and rewrites the
        // field, so 6 becomes "VI".
        spin->setValue(6);
        EXPECT_EQ(numbers.GetStart(), 6);
        EXPECT_EQ(start->text(), QStringLiteral("VI"));

        CParaAttsFlat flat;
        numbers.SaveParaAtts(flat);
        const CPtr<CListAtt> level = flat.GetCurrentListAtt();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->GetType(), Lettrix::ParaList::Number);
        EXPECT_EQ(level->GetFormat(), Lettrix::NumberFormat::UpperRoman);
        EXPECT_EQ(level->GetStartAt(), 6);
        EXPECT_EQ(level->GetNumberGap(), 750);
        // Three glyphs: "(", the number's placeholder and ")".
        EXPECT_EQ(level->GetString().size(), 3);
        // The page edits one level, so the list it writes must not count as a multilevel list.
        EXPECT_FALSE(flat.GetListAtts()->IsMulti());
        EXPECT_TRUE(numbers.CanShowList(flat));
        // Loaded again: the same format, separator and start.
        numbers.LoadParaAtts(flat);
        // A list does not carry the separator as such. It has to be recognised again from the
        // glyphs around the number.
        EXPECT_EQ(numbers.GetSeparator(), QStringLiteral("()"));
        EXPECT_EQ(numbers.GetStart(), 6);
        EXPECT_EQ(numbers.GetFormatIndex(), TextStyleBulletNumbers::IndexOfFormat(Lettrix::NumberFormat::UpperRoman));

        // Three refusals: a label that no separator gives, a bullet, and no list at all. The last
        // one differs from the bullet details page, which shows it as "None"; that is why a
        // paragraph without a list opens on bullets.
        EXPECT_FALSE(numbers.CanShowList(ListParagraph(2, NumberLabel("#", ""), nullptr)));
        EXPECT_FALSE(numbers.CanShowList(ListParagraph(1, Chars("*"), nullptr)));
        EXPECT_FALSE(numbers.CanShowList(CParaAttsFlat()));
        // A format the page does not offer loads as "None".
        numbers.LoadParaAtts(ListParagraph(2, NumberLabel("", "."), nullptr, 36000, -18000,
                                           Lettrix::NumberFormat::Ordinal));
        EXPECT_EQ(numbers.GetFormatIndex(), 0);
    });
}

TEST(TextStyleBullets, APresetAppliesItsListAndNoneKeepsTheParagraphsIndents)
{
    BulletView t;
    t.RunDialog([](TextStyleOptionsManager&, TextStyleBulletOptions& page) {
        auto& presets = SubpageOf<TextStyleBulletPresets>(page, TextStyleBulletOptions::kBulletItem, true);
        page.ShowSubpage(TextStyleBulletOptions::kBulletItem, true, false);
        CParaAttsFlat plain;
        // Indents unlike those of preset 1, so that overwriting them and leaving them alone give
        // different results below.
        plain.Set(Lettrix::ParaIntStartIndent, 20000);
        plain.Set(Lettrix::ParaIntFirstIndent, 5000);
        presets.LoadParaAtts(plain);
        EXPECT_EQ(presets.GetCurrentIndex(), 0);
        CParaAttsFlat none = plain;
        // "None" takes the list away but writes no indents: 20000 and 5000 stay. A paragraph
        // indented by hand must not jump because the dialog was closed with OK.
        presets.SaveParaAtts(none);
        EXPECT_EQ(none.GetListAtts(), nullptr);
        EXPECT_EQ(none.Get(Lettrix::ParaIntStartIndent), 20000);
        EXPECT_EQ(none.Get(Lettrix::ParaIntFirstIndent), 5000);

        // Restart numbering belongs to numbers; Reset is off on "None" and on presets as built.
        EXPECT_TRUE(presets.GetDlgItem(TextStyleBulletPresets::kRestartId)->isHidden());
        EXPECT_FALSE(presets.GetDlgItem(TextStyleBulletPresets::kResetId)->isEnabled());
        presets.ClickThumbnail(1);
        EXPECT_FALSE(presets.GetDlgItem(TextStyleBulletPresets::kResetId)->isEnabled());
        CParaAttsFlat applied = plain;
        presets.SaveParaAtts(applied);
        // What a preset writes must be recognised as that same preset when loaded again, or the
        // page would open on the details instead of the thumbnails.
        EXPECT_EQ(presets.GetPresets().FindPreset(applied), 1);
        // Unlike "None", a real preset brings its own indents: 20000 and 5000 are replaced by
        // 36000 and -11250.
        EXPECT_EQ(applied.Get(Lettrix::ParaIntStartIndent), 36000);
        EXPECT_EQ(applied.Get(Lettrix::ParaIntFirstIndent), -11250);

        auto& numberPresets = SubpageOf<TextStyleBulletPresets>(page, TextStyleBulletOptions::kNumberItem, true);
        page.ShowSubpage(TextStyleBulletOptions::kNumberItem, true, false);
        // On the number page the restart box is shown, but it is off while "None" is chosen, as
        // there is no numbering to restart. Choosing a preset turns it on.
        numberPresets.LoadParaAtts(plain);
        EXPECT_FALSE(numberPresets.GetDlgItem(TextStyleBulletPresets::kRestartId)->isHidden());
        EXPECT_FALSE(numberPresets.GetDlgItem(TextStyleBulletPresets::kRestartId)->isEnabled());
        numberPresets.ClickThumbnail(2);
        EXPECT_TRUE(numberPresets.GetDlgItem(TextStyleBulletPresets::kRestartId)->isEnabled());
    });
}

TEST(TextStyleBullets, AListOfNoPresetIsStoredInAPresetOnYesAndResetGivesTheDefaultBack)
{
    BulletView t;
    t.RunDialog([&t](TextStyleOptionsManager&, TextStyleBulletOptions& page) {
        auto& presets = SubpageOf<TextStyleBulletPresets>(page, TextStyleBulletOptions::kBulletItem, true);
        page.ShowSubpage(TextStyleBulletOptions::kBulletItem, true, false);
        // A star with its bullet at 30000 - 9000 = 21000 and its text at 30000. No built-in preset
        // matches it, which is what brings up the question.
        const CParaAttsFlat own = ListParagraph(1, Chars(QStringLiteral("*")), nullptr, 30000, -9000);
        // Taken before anything is stored, to have something to compare with once the preset has
        // been reset.
        const CPtr<Lettrix::CParaAttsDelta> builtIn = presets.GetPresets().GetPreset(3);

        // Cancel: no thumbnail chosen again, nothing stored, the question stays for the next click.
        presets.LoadParaAtts(own);
        // -1 means that no thumbnail fits, which is not the same as 0 for "None". GetCurrentList
        // then holds the paragraph's own list, and while it does, a click on a thumbnail asks
        // whether to store it.
        EXPECT_EQ(presets.GetCurrentIndex(), -1);
        ASSERT_NE(presets.GetCurrentList(), nullptr);
        t.asked.clear();
        t.Answer(IDCANCEL);
        presets.ClickThumbnail(3);
        EXPECT_EQ(t.asked, QStringList{QStringLiteral("Store current list in preset 3?")});
        EXPECT_EQ(presets.GetCurrentIndex(), -1);
        // The click has to be taken back on the button too, or the thumbnail would look chosen
        // while the page has no choice.
        EXPECT_FALSE(presets.GetThumbnail(3)->isChecked());
        EXPECT_NE(presets.GetCurrentList(), nullptr);
        // With nothing chosen the paragraph keeps what it has.
        CParaAttsFlat kept = own;
        presets.SaveParaAtts(kept);
        // Index -1 must write nothing. Treating it like "None" would remove a list the user never
        // asked to lose.
        EXPECT_TRUE(kept == own);

        // No: the old preset 3 is chosen and stays as built.
        t.Answer(IDNO);
        presets.ClickThumbnail(3);
        EXPECT_EQ(presets.GetCurrentIndex(), 3);
        // Answering No settles the matter: the paragraph's list is dropped as a candidate, so
        // later clicks just choose a preset.
        EXPECT_EQ(presets.GetCurrentList(), nullptr);
        EXPECT_TRUE(presets.GetPresets().IsDefault(3));

        // Yes: preset 3 becomes the paragraph's list and is saved at once.
        presets.LoadParaAtts(own);
        t.Answer(IDYES);
        presets.ClickThumbnail(3);
        EXPECT_FALSE(presets.GetPresets().IsDefault(3));
        EXPECT_EQ(presets.GetPresets().FindPreset(own), 3);
        // A newly built set reads the stored presets, so finding the list there proves that it was
        // saved at once, without waiting for OK. RunDialog cancels this dialog in the end.
        EXPECT_EQ(CListPresetSet(0).FindPreset(own), 3);
        EXPECT_TRUE(presets.GetDlgItem(TextStyleBulletPresets::kResetId)->isEnabled());
        CParaAttsFlat applied;
        // applied starts without attributes, so both indents must come from the stored preset.
        // They are the paragraph's 30000 and -9000, no longer the built-in values.
        presets.SaveParaAtts(applied);
        EXPECT_EQ(applied.Get(Lettrix::ParaIntStartIndent), 30000);
        EXPECT_EQ(applied.Get(Lettrix::ParaIntFirstIndent), -9000);

        // Reset, answered No and then Yes.
        t.asked.clear();
        t.Answer(IDNO);
        // Reset works on the chosen preset, here 3, and asks first because the stored list would
        // be lost. No must leave it stored.
        presets.Reset();
        EXPECT_EQ(t.asked, QStringList{QStringLiteral("Do you want to restore preset 3 to its default setting?")});
        EXPECT_FALSE(presets.GetPresets().IsDefault(3));
        t.Answer(IDYES);
        presets.Reset();
        EXPECT_TRUE(presets.GetPresets().IsDefault(3));
        // Compared by value through a newly built set, so the stored copy is shown to be gone from
        // the preferences and not just from this page.
        EXPECT_TRUE(*CListPresetSet(0).GetPreset(3) == *builtIn);
        EXPECT_FALSE(presets.GetDlgItem(TextStyleBulletPresets::kResetId)->isEnabled());
    });
}

TEST(TextStyleBullets, TheListSampleShowsTheParagraphsLevelBetweenItsNeighbours)
{
    const auto levels = [](bool multi, int level) {
        auto list = MakePtr<CListAtts>();
        list->SetAt(0, MakePtr<CListAtt>(1).get());
        // A list counts as multilevel once it has a second level; with the first alone the sample
        // has nothing to step through.
        if (multi)
            list->SetAt(1, MakePtr<CListAtt>(2).get());
        CParaAttsFlat flat;
        flat.Set(Lettrix::ParaAttList, list.get());
        flat.Set(Lettrix::ParaIntListLevel, level);
        return BulletOptionsPage::SampleLevels(flat);
    };
    EXPECT_EQ(levels(false, 0), (std::array<int, 3> {0, 0, 0}));
    // The paragraph's level stands in the middle with one neighbour on either side: 2 gives 1, 2,
    // 3.
    EXPECT_EQ(levels(true, 2), (std::array<int, 3> {1, 2, 3}));
    // There is no level below 0, so the sample starts at the paragraph's own level: 0, 1, 2.
    EXPECT_EQ(levels(true, 0), (std::array<int, 3> {0, 1, 2}));
    // 8 is the last level. The one after it is held at 8, so the sample repeats it instead of
    // running past the end.
    EXPECT_EQ(levels(true, 8), (std::array<int, 3> {7, 8, 8}));
}

TEST(TextStyleBullets, TheSymbolDialogOpensOnTheCellsBulletAndItsChoiceBecomesTheBullet)
{
    BulletView t;
    t.RunDialog([](TextStyleOptionsManager&, TextStyleBulletOptions& page) {
        page.ShowSubpage(TextStyleBulletOptions::kBulletItem, false, false);
        auto& details = SubpageOf<TextStyleBulletDetails>(page, TextStyleBulletOptions::kBulletItem, false);
        // Cell 3 is the white circle U+25CB in Times New Roman, which the symbol dialog is
        // expected to start from.
        details.SelectEntry(3);
        InsertSymbol heart;
        heart.character = 0x2665;
        heart.faceName = QStringLiteral("DejaVu Sans");
        const auto choose = [&details](const std::function<void(InsertSymbolDlg&)>& act) {
            // The bullets dialog is itself running inside a hook, so the symbol dialog gets its
            // own for the length of ChooseSymbol and the outer one is put back afterwards.
            const CDialog::ModalHook previous = CDialog::SetModalHook([&act](CDialog& dialog) {
                act(dynamic_cast<InsertSymbolDlg&>(dialog));
            });
            details.ChooseSymbol();
            CDialog::SetModalHook(previous);
        };
        // Cancelled: nothing changes.
        InsertSymbol opened;
        choose([&opened](InsertSymbolDlg& dialog) {
            // Read while the dialog is still open, so it shows the symbol the dialog was opened
            // with and not a choice made in it.
            opened = InsertSymbolDlg::GetLastSymbol();
            dialog.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(opened.character, u'\u25CB');
        EXPECT_EQ(opened.faceName, QStringLiteral("Times New Roman"));
        EXPECT_EQ(details.GetEntry(3).code, u'\u25CB');

        choose([&heart](InsertSymbolDlg& dialog) {
            ASSERT_NE(dialog.GetPicker(), nullptr);
            // Calls the dialog's handler directly, in place of a choice made with the mouse in the
            // picker.
            dialog.OnSymbolChosen(*dialog.GetPicker(), heart);
        });
        // The chosen symbol replaces the bullet in the selected cell 3. It does not enter at cell
        // 1 as an unknown bullet from a paragraph does.
        EXPECT_EQ(details.GetEntry(3).code, u'\u2665');
        EXPECT_EQ(details.GetEntry(3).glyphIndex, -1);
        EXPECT_EQ(details.GetEntry(3).font->Get(Lettrix::GlyphStringFace, QString()), QStringLiteral("DejaVu Sans"));
        CParaAttsFlat flat;
        details.SaveParaAtts(flat);
        // The saved list must carry the new character as well; a change to the cell alone would
        // never reach the paragraph.
        EXPECT_EQ(flat.GetCurrentListAtt()->GetString().AsCString(), QStringLiteral("\u2665"));
    });
    // The last symbol is kept statically and outlives the dialog, so it is reset here to keep
    // later tests from starting with the symbol used in this one.
    InsertSymbolDlg::ResetRunState();
}
