// The text target of every view: character toggles, alignment, lists, indents, scaling and case on the selected
// text or the text being edited, each one undo step; the font and size combos preview live and put the old font
// back when their list closes; fonts dropped from a pane go to the text under the pointer.
#include "TargetTestSupport.h"

#include "attributes/CurveStyles.h"
#include "commandtargets/AttributeNotify.h"
#include "commandtargets/GroupCt.h"
#include "commandtargets/TextCt.h"
#include "objects/AnimationRun.h"
#include "objects/CurveTextDo.h"
#include "controls/Ruler.h"
#include "controls/RulerMan.h"
#include "controls/XtpFontFaceComboBox.h"
#include "document/BroadcastCodes.h"
#include "document/ObjectDefaults.h"
#include "document/TextAtts.h"
#include "objects/ArtTextDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/textengine/CmdChangeCase.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/ListAtts.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/TabStops.h"
#include "platform/ui/XTPControlComboBox.h"
#include "text/TextAtt.h"

#include <gtest/gtest.h>

using namespace TargetTest;

namespace {

// Artistic text on the current layer, its left side at x.
CPtr<CBaseDo> AddTextTo(TargetView& t, const QString& words, int x = 0)
{
    // The text is measured first and then shifted by the difference. With a left side at 500 and x
    // = 200000 the shift is 199500, which puts the left side at 200000; the top goes to 100000 in
    // the same way. This happens before the object joins the layer.
    auto text = MakePtr<CArtTextDo>();
    text->SetText(words);
    const CRect bounds = text->GetBounds();
    text->Transform(O2DLtGeneral::TransformPlusTranslate(O2DLtGeneral(), CSize(x - bounds.left, 100000 - bounds.top)));
    return t.Add(CPtr<CBaseDo>(text));
}

// Adds text editing to the plain view. Where the base selects objects as a whole, Edit also gives
// the document's text root a current text selection, which this struct owns through editing and
// hands over as a raw pointer.
struct TextView : TargetView {
    // Room for every step a test makes, whatever the preferences hold.
    TextView() { doc.GetCmdStack()->SetStackSize(64); }
    CPtr<CBaseDo> AddText(const QString& words, int x = 0) { return AddTextTo(*this, words, x); }
    // A spread point in screen pixels.
    CPoint Screen(const CPoint& spreadPoint) const
    {
        // Both points are converted in place, in the order spread, tile, client, screen. The
        // result is what a drag from a pane reports as its pointer position.
        CPoint tile = spreadPoint;
        view->GetSpreadToTileTransform(0, true).ApplyTo(tile);
        CPoint client = view->PaperToClient(tile);
        view->ClientToScreen(&client);
        return client;
    }
    // The object must carry text, because the text attributes are used without a null check.
    static Lettrix::CStory& StoryOf(const CPtr<CBaseDo>& object) { return object->GetTextAtts()->GetStory(); }
    // Edits the text with [begin, end) selected, as the text tool leaves it.
    void Edit(const CPtr<CBaseDo>& object, int begin, int end)
    {
        Select({object});
        Lettrix::CStory& story = StoryOf(object);
        editing = MakePtr<Lettrix::CSelection>(&story);
        editing->SetRange(story.gpos(begin), story.gpos(end));
        doc.GetTextRoot()->SetCurrentSelection(editing.get());
    }
    // Changes the story directly and not through a command, so it leaves no undo step. Tests can
    // prepare mixed formatting with it and still expect a count of 1 after their first command.
    void Format(const CPtr<CBaseDo>& object, int begin, int end, const Lettrix::CGlyphAttsDelta& delta)
    {
        StoryOf(object).ApplyGlyphDelta(begin, end, delta);
    }
    template <class K>
    static auto GlyphValue(const CPtr<CBaseDo>& object, int index, K kind)
    {
        return StoryOf(object).GetGlyph(index).GetAtts()->Get(kind);
    }
    template <class K>
    static auto ParaValue(const CPtr<CBaseDo>& object, int paragraph, K kind)
    {
        return StoryOf(object).GetParagraph(paragraph)->GetParaAtts()->Get(kind);
    }
    // Gives 0 for a paragraph without a list, whether the attribute is absent or holds the "none"
    // list. Otherwise the paragraph's own level picks the entry of the list whose type counts.
    static int ListTypeOf(const CPtr<CBaseDo>& object, int paragraph)
    {
        const auto* list = dynamic_cast<const Lettrix::CListAtts*>(ParaValue(object, paragraph, Lettrix::ParaAttList));
        if (!list || list->IsNone())
            return 0;
        return list->GetAt(ParaValue(object, paragraph, Lettrix::ParaIntListLevel))->GetType();
    }
    // This body runs before editing is released and before the base class takes down the view and
    // the document. Clearing the current selection here keeps the text root from holding a pointer
    // to a selection that is gone.
    ~TextView() { doc.GetTextRoot()->SetCurrentSelection(nullptr); }
    CPtr<Lettrix::CSelection> editing;
};

// A combo of the text bar and its notifications as the bars send them.
template <class Combo>
struct BarCombo {
    // The id is what Send puts on its notifications, so it decides which command's handler
    // receives them.
    explicit BarCombo(UINT id) { combo.SetID(int(id)); }
    // Passes the combo inside the notification record, as pControl, and sends the record's header.
    // Both live until the call returns, which is enough because the view handles the notification
    // during the call.
    void Send(TextView& t, UINT code)
    {
        NMXTPCONTROL record;
        record.pControl = &combo;
        SendCmdNotify(t.view.get(), UINT(combo.GetID()), code, record.hdr);
    }
    void Open(TextView& t)
    {
        // The combo changes its own state before the notification goes out, here and in the
        // methods below, so a handler that looks at the control finds the new state.
        combo.OnDropDown();
        Send(t, CBN_XTP_DROPDOWN);
    }
    void Hover(TextView& t, int index)
    {
        combo.OnHighlight(index);
        Send(t, CBN_XTP_HIGHLIGHT);
    }
    // Escape: the list closes and nothing is chosen.
    void Close(TextView& t)
    {
        combo.OnCloseUp();
        Send(t, CBN_XTP_CLOSEUP);
    }
    // A click on an entry: the list closes, then the entry runs.
    void Pick(TextView& t, int index)
    {
        // Closing comes first because it takes the preview back. The entry then runs against the
        // old formatting, and the step it records undoes to that and not to the last preview.
        Close(t);
        combo.SetCurSel(index);
        Send(t, CBN_XTP_EXECUTE);
    }
    Combo combo;
};

// Holds four made-up faces in a fixed order, so an index means the same on any machine: 0 is Alpha
// Sans, 1 Beta Serif, 2 Gamma Mono and 3 Delta Script. The tests hover and pick by these numbers.
struct FaceCombo : BarCombo<XtpFontFaceComboBox> {
    FaceCombo() : BarCombo(CTextCt::kFontFace)
    {
        combo.ResetContent();
        for (const char* face : {"Alpha Sans", "Beta Serif", "Gamma Mono", "Delta Script"})
            combo.AddString(QString::fromLatin1(face));
    }
};

QString FaceOf(const CPtr<CBaseDo>& object, int index = 0)
{
    return TextView::GlyphValue(object, index, Lettrix::GlyphStringFace);
}

} // namespace

TEST(TextCommands, CharacterTogglesTurnMixedTextOnThenOffAgain)
{
    struct Case {
        const char* name;
        UINT id;
        std::function<CPtr<Lettrix::CGlyphAttsDelta>()> partly;   // the look of the word "two" beforehand
        std::function<int(const CPtr<CBaseDo>&, int)> state;      // what the command sets at a glyph
        int first;                                                 // after the first press, everywhere
        int second;                                                // after the second
    };
    // Flags are turned into 0 or 1 so that they share one signature with the script value, where 1
    // is subscript and 2 is superscript.
    const auto weight = [](const CPtr<CBaseDo>& o, int i) { return int(TextView::GlyphValue(o, i, Lettrix::GlyphBoolBold)); };
    const auto italic = [](const CPtr<CBaseDo>& o, int i) { return int(TextView::GlyphValue(o, i, Lettrix::GlyphBoolItalic)); };
    const auto underline = [](const CPtr<CBaseDo>& o, int i) { return int(TextView::GlyphValue(o, i, Lettrix::GlyphBoolUnderline)); };
    const auto script = [](const CPtr<CBaseDo>& o, int i) { return TextView::GlyphValue(o, i, Lettrix::GlyphIntScript); };
    const Case cases[] = {
        {"bold on partly bold", CTextCt::kBold, [] { return Lettrix::Delta(Lettrix::GlyphBoolBold, true); }, weight, 1, 0},
        {"italic on partly italic", CTextCt::kItalic, [] { return Lettrix::Delta(Lettrix::GlyphBoolItalic, true); }, italic, 1, 0},
        {"underline on partly underlined", CTextCt::kUnderline,
         [] { return Lettrix::Delta(Lettrix::GlyphBoolUnderline, true); }, underline, 1, 0},
        {"subscript on partly superscript", CTextCt::kSubscript,
         [] { return Lettrix::Delta(Lettrix::GlyphIntScript, 2); }, script, 1, 0},
        {"superscript on partly subscript", CTextCt::kSuperscript,
         [] { return Lettrix::Delta(Lettrix::GlyphIntScript, 1); }, script, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh view for each row lets the undo counts below start from 0.
        TextView t;
        const CPtr<CBaseDo> text = t.AddText(QStringLiteral("one two"));
        t.Format(text, 4, 7, *c.partly());
        t.Edit(text, 0, 7);
        // A check of 2 is the indeterminate state. It also appears for subscript when part of the
        // text is superscript and none is subscript: the script values 0 and 2 differ, and that is
        // enough to count as mixed.
        EXPECT_EQ(t.Update(c.id).check, std::optional<int>(2));
        ASSERT_TRUE(t.Run(c.id));
        EXPECT_EQ(t.UndoSize(), 1);
        // Glyph 0 lies in "one", which had no formatting, and glyph 5 in "two", which had. Testing
        // both shows that the press levelled the whole range instead of flipping each part.
        for (const int i : {0, 5})
            EXPECT_EQ(c.state(text, i), c.first) << "glyph " << i;
        EXPECT_EQ(t.Update(c.id).check, std::optional<int>(1));
        ASSERT_TRUE(t.Run(c.id));
        EXPECT_EQ(t.UndoSize(), 2);
        for (const int i : {0, 5})
            EXPECT_EQ(c.state(text, i), c.second) << "glyph " << i;
        // Takes back the second press alone, so the text is again as the first press left it.
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(c.state(text, 0), c.first);
    }
}

TEST(TextCommands, SelectedObjectsThatAreNotEditedChangeWholeAndTogether)
{
    TextView t;
    const CPtr<CBaseDo> first = t.AddText(QStringLiteral("first"));
    const CPtr<CBaseDo> second = t.AddText(QStringLiteral("second"), 200000);
    t.Select({first, second});
    ASSERT_TRUE(t.Run(CTextCt::kBold));
    EXPECT_EQ(t.UndoSize(), 1);
    // Indices 4 and 5 are the last characters of "first" and "second", so the command reached the
    // end of both texts although neither has a text selection.
    EXPECT_TRUE(TextView::GlyphValue(first, 4, Lettrix::GlyphBoolBold));
    EXPECT_TRUE(TextView::GlyphValue(second, 5, Lettrix::GlyphBoolBold));

    // Alignment: the paragraphs take it, the buttons show it.
    ASSERT_TRUE(t.Run(CTextCt::kAlignLeft + 2));
    // The alignment commands have consecutive ids, and the offset from kAlignLeft is the value
    // stored in the paragraph. Offset 2 therefore stores 2 and checks the third button, while the
    // button at offset 0 is clear.
    EXPECT_EQ(TextView::ParaValue(second, 0, Lettrix::ParaIntAlign), 2);
    EXPECT_EQ(t.Update(CTextCt::kAlignLeft + 2).check, std::optional<int>(1));
    EXPECT_EQ(t.Update(CTextCt::kAlignLeft).check, std::optional<int>(0));

    // Without text every command is off and does nothing.
    t.Select({t.Add(Square(0))});
    // Select replaces the two texts with a square that has none, so the command finds nothing to
    // work on.
    EXPECT_FALSE(t.Update(CTextCt::kBold).enabled);
    const int steps = t.UndoSize();
    t.Run(CTextCt::kBold);
    t.Run(CTextCt::kEnlarge);
    EXPECT_EQ(t.UndoSize(), steps);
}

TEST(TextCommands, ListsToggleAndNumberingRestartsOnlyAfterAnUnnumberedParagraph)
{
    TextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("intro\none\ntwo\nthree"));
    // The paragraphs start at characters 0, 6, 10 and 14 and the story ends at 19, so this range
    // covers "one", "two" and "three" and leaves "intro" out.
    t.Edit(text, 6, 19);
    ASSERT_TRUE(t.Run(CTextCt::kNumbered));
    EXPECT_EQ(t.UndoSize(), 1);
    EXPECT_EQ(TextView::ListTypeOf(text, 0), 0);
    for (const int p : {1, 2, 3})
        EXPECT_EQ(TextView::ListTypeOf(text, p), Lettrix::ParaList::Number) << "paragraph " << p;
    // "one" follows the plain "intro", so the count starts anew there. The two below follow a
    // numbered paragraph and go on counting.
    EXPECT_TRUE(TextView::ParaValue(text, 1, Lettrix::ParaBoolRestartNumbering));
    EXPECT_FALSE(TextView::ParaValue(text, 2, Lettrix::ParaBoolRestartNumbering));
    EXPECT_FALSE(TextView::ParaValue(text, 3, Lettrix::ParaBoolRestartNumbering));
    EXPECT_EQ(t.Update(CTextCt::kNumbered).check, std::optional<int>(1));

    // Numbering more paragraphs below a numbered one continues its count.
    t.Edit(text, 10, 19);
    ASSERT_TRUE(t.Run(CTextCt::kNumbered));   // already numbered: off
    // Both paragraphs in the range were numbered, so the press removes the list from them; "one"
    // above keeps its number.
    EXPECT_EQ(TextView::ListTypeOf(text, 2), 0);
    t.Edit(text, 10, 19);
    ASSERT_TRUE(t.Run(CTextCt::kNumbered));
    // Numbered once more, "two" sits below "one", which was never switched off, so it carries no
    // restart and continues that count.
    EXPECT_FALSE(TextView::ParaValue(text, 2, Lettrix::ParaBoolRestartNumbering));

    // Bullets on bulleted paragraphs take the list away and both indents with it.
    t.Edit(text, 0, 5);
    ASSERT_TRUE(t.Run(CTextCt::kBulleted));
    EXPECT_EQ(TextView::ListTypeOf(text, 0), Lettrix::ParaList::Bullet);
    ASSERT_TRUE(t.Run(CTextCt::kBulleted));
    EXPECT_EQ(TextView::ListTypeOf(text, 0), 0);
    EXPECT_EQ(TextView::ParaValue(text, 0, Lettrix::ParaIntStartIndent), 0);
    EXPECT_EQ(TextView::ParaValue(text, 0, Lettrix::ParaIntFirstIndent), 0);
    // A mixed selection shows the indeterminate state.
    t.Edit(text, 0, 19);
    // The range now holds "intro" without a list and three numbered paragraphs, so the button can
    // be neither on nor off.
    EXPECT_EQ(t.Update(CTextCt::kNumbered).check, std::optional<int>(2));
}

TEST(TextCommands, IndentStepsByTheTabIntervalAndListsByLevel)
{
    TextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("plain\nlisted"));
    // The step width is read from the paragraph, so the expected indents follow whatever default
    // the text has. The check for a value above 0 matters: with 0 the comparisons below would pass
    // without any indent.
    const int interval = TextView::ParaValue(text, 0, Lettrix::ParaIntTabInterval);
    ASSERT_GT(interval, 0);
    // A caret is enough: paragraph commands act on the whole paragraph it stands in.
    t.Edit(text, 0, 0);
    ASSERT_TRUE(t.Run(CTextCt::kIncreaseIndent));
    ASSERT_TRUE(t.Run(CTextCt::kIncreaseIndent));
    EXPECT_EQ(TextView::ParaValue(text, 0, Lettrix::ParaIntStartIndent), 2 * interval);
    EXPECT_EQ(TextView::ParaValue(text, 1, Lettrix::ParaIntStartIndent), 0);
    for (int i = 0; i < 3; ++i)
        t.Run(CTextCt::kDecreaseIndent);
    EXPECT_EQ(TextView::ParaValue(text, 0, Lettrix::ParaIntStartIndent), 0) << "never below 0";
    // Two increases and two decreases make four steps. The third decrease finds the indent at 0
    // and leaves no step behind.
    EXPECT_EQ(t.UndoSize(), 4) << "a step that changes nothing is not kept";

    // "listed" begins at character 6, so the caret at 7 stands in paragraph 1.
    t.Edit(text, 7, 7);
    ASSERT_TRUE(t.Run(CTextCt::kBulleted));
    ASSERT_TRUE(t.Run(CTextCt::kIncreaseIndent));
    // In a list the command raises the level from 0 to 1 and does not add the tab interval. The
    // indent then has to be the one the list defines for level 1.
    EXPECT_EQ(TextView::ParaValue(text, 1, Lettrix::ParaIntListLevel), 1);
    const auto* list = dynamic_cast<const Lettrix::CListAtts*>(TextView::ParaValue(text, 1, Lettrix::ParaAttList));
    ASSERT_TRUE(list);
    EXPECT_EQ(TextView::ParaValue(text, 1, Lettrix::ParaIntStartIndent), list->GetAt(1)->GetStartIndent());
}

TEST(TextCommands, EnlargeAndShrinkScaleTheWholeStoryEvenWhilePartOfItIsEdited)
{
    TextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("scale me"));
    // The size before the command is the base for both comparisons, so the test does not rely on a
    // particular default size.
    const int size = TextView::GlyphValue(text, 0, Lettrix::GlyphIntSize);
    t.Edit(text, 0, 2);
    ASSERT_TRUE(t.Run(CTextCt::kEnlarge));
    EXPECT_EQ(t.UndoSize(), 1);
    // Character 0 lies inside the edited range [0, 2) and character 7, the last one, outside it.
    // Both must grow by 2 percent, rounded to a whole unit: 24000 becomes 24480.
    for (const int i : {0, 7})
        EXPECT_EQ(TextView::GlyphValue(text, i, Lettrix::GlyphIntSize), int(std::lround(size * 1.02))) << i;
    ASSERT_TRUE(t.Run(CTextCt::kShrink));
    // Sizes are whole numbers and are rounded on the way up and again on the way down, so the
    // result may miss the starting size by one unit.
    EXPECT_NEAR(TextView::GlyphValue(text, 7, Lettrix::GlyphIntSize), size, 1);
}

TEST(TextCommands, VerticalAlignmentOfThreeObjectsIsOneStep)
{
    // CheckEditCase builds its own view and goes through run, undo and redo, comparing the whole
    // property tree at each stage. The fixture gets a plain TargetView, which is why the texts
    // come from AddTextTo and not from the member AddText.
    CheckEditCase({"vertical centre on three texts", CTextCt::kVerticalCentre,
                   [](TargetView& t) {
                       const std::vector<CPtr<CBaseDo>> texts {AddTextTo(t, QStringLiteral("a")),
                                                               AddTextTo(t, QStringLiteral("b"), 100000),
                                                               AddTextTo(t, QStringLiteral("c"), 200000)};
                       // Settled as any text is once its settings were written: its column follows its measure.
                       for (const CPtr<CBaseDo>& text : texts)
                           text->GetTextAtts()->ApplyAtts(text->GetTextAttsConst()->GetFrameAtts(), 0xFF);
                       // Selected last, after the texts are settled, so that the one command finds
                       // all three together.
                       t.Select(texts);
                   },
                   "Text Formatting"});
    TextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("a"));
    t.Select({text});
    ASSERT_TRUE(t.Run(CTextCt::kVerticalBottom));
    // Vertical alignment belongs to the frame of the text and not to its paragraphs. Bottom is
    // stored as 2, and the buttons exclude each other: bottom is checked and top is clear.
    EXPECT_EQ(text->GetTextAttsConst()->GetFrameAtts().align, 2);
    EXPECT_EQ(t.Update(CTextCt::kVerticalBottom).check, std::optional<int>(1));
    EXPECT_EQ(t.Update(CTextCt::kVerticalTop).check, std::optional<int>(0));
}

TEST(TextCommands, CaseChangesFollowTheirRules)
{
    struct Case {
        int type;
        const char* in;
        const char* out;
    };
    // The rows fix the borders of words and sentences. An apostrophe does not start a new word, so
    // "fox's" becomes "Fox's" and not "Fox'S". A full stop, a question mark and a line break each
    // start a sentence. Digits pass through Toggle unchanged.
    const Case cases[] = {
        {Lettrix::ChangeCase::Upper, "don't stop. now", "DON'T STOP. NOW"},
        {Lettrix::ChangeCase::Lower, "Don't STOP", "don't stop"},
        {Lettrix::ChangeCase::Toggle, "aBc 1", "AbC 1"},
        {Lettrix::ChangeCase::Title, "the QUICK fox's tail", "The Quick Fox's Tail"},
        {Lettrix::ChangeCase::Sentence, "one TWO. three? four\nfive", "One two. Three? Four\nFive"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lettrix::CCmdChangeCase::ChangeText(QString::fromUtf8(c.in), c.type), QString::fromUtf8(c.out))
            << c.in;

    // On the text: the edited part only, with its formatting, as one step; a caret changes its word.
    TextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("big small word"));
    t.Format(text, 4, 9, *Lettrix::Delta(Lettrix::GlyphBoolItalic, true));
    // Characters 4 to 8 are "small"; the end at 9 is the space after it, which is not part of the
    // range.
    t.Edit(text, 4, 9);
    ASSERT_TRUE(t.Run(CTextCt::kUpperCase));
    EXPECT_EQ(TextView::StoryOf(text).GetText(), QStringLiteral("big SMALL word"));
    // The changed letters take the place of the old ones, so their italic has to survive the
    // replacement.
    EXPECT_TRUE(TextView::GlyphValue(text, 5, Lettrix::GlyphBoolItalic));
    EXPECT_EQ(t.UndoSize(), 1);
    // Position 11 is inside "word", which spans 10 to 13. With no range selected the command
    // widens the caret to that word and leaves its neighbours alone.
    t.Edit(text, 11, 11);
    ASSERT_TRUE(t.Run(CTextCt::kUpperCase));
    EXPECT_EQ(TextView::StoryOf(text).GetText(), QStringLiteral("big SMALL WORD"));
    // The two case changes are two steps, so it takes two undos to reach the first wording.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_EQ(TextView::StoryOf(text).GetText(), QStringLiteral("big small word"));
}

TEST(TextCommands, TheFontComboPreviewsAndEscapeTakesThePreviewBack)
{
    TextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("words"));
    // The starting font is set without an undo step. It is one of the combo's own entries, at
    // index 2.
    t.Format(text, 0, 5, *CTextCt::MakeFontDelta(QStringLiteral("Gamma Mono")));
    t.Edit(text, 0, 5);
    FaceCombo face;

    // Hover three fonts, then Escape: the text keeps its font and nothing is recorded.
    face.Open(t);
    // Index 2 is left out because it is the font the text already has, so a hover over it would
    // prove nothing. Each hover replaces the preview before it, and the text shows the hovered
    // font at once.
    for (const int index : {0, 1, 3}) {
        face.Hover(t, index);
        EXPECT_EQ(FaceOf(text), face.combo.GetLBText(index));
    }
    face.Close(t);
    // The font put back is the one from before the list opened, not the one hovered just before
    // the last.
    EXPECT_EQ(FaceOf(text), QStringLiteral("Gamma Mono"));
    EXPECT_EQ(t.UndoSize(), 0);

    // A pick is one step, which undoes to the font from before the list opened.
    face.Open(t);
    face.Hover(t, 0);
    // Two previews come before the pick, so a preview that was recorded would show up as an extra
    // step.
    face.Hover(t, 1);
    face.Pick(t, 1);
    EXPECT_EQ(FaceOf(text, 4), QStringLiteral("Beta Serif"));
    ASSERT_EQ(t.UndoSize(), 1);
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    // Neither Alpha Sans nor Beta Serif may remain here: the step holds the font from before any
    // preview as its old state.
    EXPECT_EQ(FaceOf(text, 4), QStringLiteral("Gamma Mono"));
}

TEST(TextCommands, TheSizeComboPreviewsIgnoresSizesBelowOneAndAPickIsOneStep)
{
    TextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("size"));
    const int before = TextView::GlyphValue(text, 0, Lettrix::GlyphIntSize);
    // The object is selected without a text selection, so the preview has to cover the whole text;
    // character 3 is its last.
    t.Select({text});
    BarCombo<CXTPFontSizeToolBarCombo> size(CTextCt::kFontSize);
    size.Open(t);
    size.Hover(t, 0);   // 8 pt
    // Sizes are stored in thousandths of a point, so 8 pt reads 8000 and 13.5 pt below reads
    // 13500.
    EXPECT_EQ(TextView::GlyphValue(text, 3, Lettrix::GlyphIntSize), 8000);
    size.Close(t);
    EXPECT_EQ(TextView::GlyphValue(text, 3, Lettrix::GlyphIntSize), before);
    EXPECT_EQ(t.UndoSize(), 0);

    // 0.0001 pt is a positive number but comes to 0.1 of the stored unit, less than one, so it is
    // ignored like zero, a negative size and text that is no number.
    for (const char* typed : {"0", "-3", "0.0001", "nonsense"}) {
        size.combo.OnTextEntered(QString::fromLatin1(typed));
        // A typed size runs without the list being opened or closed, so this path has no preview
        // to take back.
        size.Send(t, CBN_XTP_EXECUTE);
        EXPECT_EQ(TextView::GlyphValue(text, 0, Lettrix::GlyphIntSize), before) << typed;
    }
    EXPECT_EQ(t.UndoSize(), 0);
    size.combo.OnTextEntered(QStringLiteral("13.5"));
    size.Send(t, CBN_XTP_EXECUTE);
    EXPECT_EQ(TextView::GlyphValue(text, 0, Lettrix::GlyphIntSize), 13500);
    EXPECT_EQ(t.UndoSize(), 1);
}

TEST(TextCommands, WithNothingSelectedPreviewsChangeTheDefaultsAndEscapePutsThemBack)
{
    TextView t;
    t.Select({});
    CObjectDefaults* defaults = t.doc.GetObjectDefaults();
    ASSERT_TRUE(defaults);
    // Reads the font afresh from the document's defaults on every call, so a comparison sees the
    // state at that moment and not a saved one.
    const auto defaultFace = [defaults](int kind) {
        return defaults->GetTextAtts(kind)->GetGlyphAttsRange()->Get(Lettrix::GlyphStringFace);
    };
    // The two kinds may start with different fonts. Both are kept, so the check after Escape
    // notices if one were given the other's font.
    const QString artistic = defaultFace(CObjectDefaults::kArtisticText);
    const QString frame = defaultFace(CObjectDefaults::kFrameText);
    FaceCombo face;
    face.Open(t);
    face.Hover(t, 2);
    for (const int kind : {CObjectDefaults::kArtisticText, CObjectDefaults::kFrameText, CObjectDefaults::kCurrent})
        EXPECT_EQ(defaultFace(kind), QStringLiteral("Gamma Mono")) << kind;
    // A second hover before closing makes sure that the list goes back to the defaults from before
    // it opened and not to the first preview.
    face.Hover(t, 3);
    face.Close(t);
    EXPECT_EQ(defaultFace(CObjectDefaults::kArtisticText), artistic);
    EXPECT_EQ(defaultFace(CObjectDefaults::kFrameText), frame);

    // A pick stays in the defaults.
    face.Open(t);
    face.Hover(t, 3);
    face.Pick(t, 3);
    EXPECT_EQ(defaultFace(CObjectDefaults::kArtisticText), QStringLiteral("Delta Script"));
    // Defaults are not part of the undo history: neither the previews nor the pick leaves a step.
    EXPECT_EQ(t.UndoSize(), 0);
}

TEST(TextCommands, AFontDroppedOnTextSelectsItAndChangesAllOfItInOneStep)
{
    TextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("dropped on"));
    // The square lies well away from the text and is selected first, so the test can tell a drop
    // that goes by the pointer from one that goes by the selection.
    const CPtr<CBaseDo> square = t.Add(Square(400000, 400000, 50000));
    t.Select({square});
    // Pending window events are worked off before spread points are turned into screen points.
    t.settle();

    CFontNotify notify;
    notify.face = QStringLiteral("Beta Serif");
    notify.screenPoint = t.Screen(text->GetBounds().CenterPoint());
    // While dragging, the return value of the notification is the cursor to show. The same record,
    // with the same face and point, is then used for the drop.
    EXPECT_EQ(SendCmdNotify(t.view.get(), kAttributeNotifyId, CTextCt::kFontNotifyDragCursor, notify.hdr),
              CTextCt::kFontDropCursor);
    SendCmdNotify(t.view.get(), kAttributeNotifyId, CTextCt::kFontNotifyDrop, notify.hdr);
    // The selection has moved from the square to the text under the pointer.
    ASSERT_EQ(t.doc.GetSelection()->GetObjects().size(), 1u);
    EXPECT_EQ(t.doc.GetSelection()->GetObjects().front(), text);
    EXPECT_EQ(FaceOf(text, 0), QStringLiteral("Beta Serif"));
    // Character 9 is the last of "dropped on". The pointer was over the middle, so the font went
    // to the whole text and not to one word.
    EXPECT_EQ(FaceOf(text, 9), QStringLiteral("Beta Serif"));
    EXPECT_EQ(t.UndoSize(), 1);

    // Over nothing: the other cursor, and a drop empties the selection and changes nothing.
    notify.screenPoint = t.Screen(CPoint(650000, 10000));
    // The point is still on the page, to the right of the text and above the square, so there is
    // no object under it.
    EXPECT_EQ(SendCmdNotify(t.view.get(), kAttributeNotifyId, CTextCt::kFontNotifyDragCursor, notify.hdr),
              CTextCt::kFontNoDropCursor);
    notify.face = QStringLiteral("Alpha Sans");
    SendCmdNotify(t.view.get(), kAttributeNotifyId, CTextCt::kFontNotifyDrop, notify.hdr);
    EXPECT_TRUE(t.doc.GetSelection()->IsEmpty());
    EXPECT_EQ(t.UndoSize(), 1);
}

TEST(TextCommands, TheRulerShowsTheEditedParagraphAndItsMarkersSetIndentsAndTabStops)
{
    TextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("first\nsecond"));
    RulerMan* rulers = t.view->GetRulers();
    ASSERT_TRUE(rulers);
    EXPECT_FALSE(rulers->IsTextMode());
    // A stop of the list kind, which the ruler cannot set, is kept through the ruler's changes.
    auto stops = MakePtr<Lettrix::CTabStops>();
    // The stops are set as paragraph attributes at 9000 and 18000, measured from the paragraph's
    // start indent of 3000. The second one has a dot leader, which the ruler's own entries below
    // do not carry.
    stops->Set(Lettrix::CTabStop(9000, Lettrix::Tab::List));
    Lettrix::CTabStop dotted(18000, Lettrix::Tab::Right);
    dotted.SetLeader(Lettrix::TabLeader::Character, U'.');
    stops->Set(dotted);
    auto start = Lettrix::CParaAttsDelta::Make();
    start->Add(Lettrix::ParaIntStartIndent, 3000);
    start->Add(Lettrix::ParaAttTabStops, stops.get());
    TextView::StoryOf(text).ApplyParaDelta(1, 1, *start);

    // "second" begins at character 6, so the caret at 8 puts paragraph 1 on the ruler.
    t.Edit(text, 8, 8);
    // The selection was set on the text root directly, so the hint is what tells the rulers to
    // look at it again. It has to follow Edit.
    t.doc.BroadcastHint(Broadcast::TextSelectionChanged);
    ASSERT_TRUE(rulers->IsTextMode());
    const Ruler* ruler = rulers->GetHorizontalRuler();
    EXPECT_EQ(ruler->GetLeftIndent(), 3000);
    // With the indent of 3000 added, the stops at 9000 and 18000 show at 12000 and 21000.
    ASSERT_EQ(ruler->GetTabStops().size(), 2u);
    EXPECT_EQ(ruler->GetTabStops()[1].position, 21000) << "stops are shown from the text's left side";

    struct Case {
        const char* name;
        UINT id;
        int left, right, first;
        std::vector<RulerTabStop> tabs;
        const char* title;
        std::function<void(const CPtr<CBaseDo>&)> check;
    };
    // The tab lists in the first three rows are copies of what the ruler shows now. The loop
    // changes the ruler, so they have to be taken before it starts. The first-line value counts
    // from the left indent and may be negative, as in a hanging indent.
    const Case cases[] = {
        {"left indent moves the first line with it", CTextCt::kRulerLeftIndent, 7000, 0, -2000,
         ruler->GetTabStops(), "Left Indent",
         [](const CPtr<CBaseDo>& o) {
             EXPECT_EQ(TextView::ParaValue(o, 1, Lettrix::ParaIntStartIndent), 7000);
             EXPECT_EQ(TextView::ParaValue(o, 1, Lettrix::ParaIntFirstIndent), -2000);
         }},
        {"right indent", CTextCt::kRulerRightIndent, 3000, 4000, 0, ruler->GetTabStops(), "Right Indent",
         [](const CPtr<CBaseDo>& o) { EXPECT_EQ(TextView::ParaValue(o, 1, Lettrix::ParaIntRightIndent), 4000); }},
        {"first line", CTextCt::kRulerFirstLineIndent, 3000, 0, 1500, ruler->GetTabStops(), "First Line Indent",
         [](const CPtr<CBaseDo>& o) { EXPECT_EQ(TextView::ParaValue(o, 1, Lettrix::ParaIntFirstIndent), 1500); }},
        {"a stop moved and one added", CTextCt::kRulerTabStops, 3000, 0, 0,
         {{12000, Lettrix::Tab::List}, {21000, Lettrix::Tab::Right}, {33000, Lettrix::Tab::Centre}}, "Tabstop",
         [](const CPtr<CBaseDo>& o) {
             // Positions go back by the left indent of 3000 given in this row: 12000, 21000 and
             // 33000 on the ruler become 9000, 18000 and 30000 in the paragraph.
             const auto* tabs = dynamic_cast<const Lettrix::CTabStops*>(TextView::ParaValue(o, 1, Lettrix::ParaAttTabStops));
             ASSERT_TRUE(tabs);
             ASSERT_EQ(tabs->size(), 3);
             EXPECT_EQ(tabs->at(0).GetType(), int(Lettrix::Tab::List));
             EXPECT_EQ(tabs->at(0).GetPosition(), 9000);
             // The ruler entry gives a position and a type but no leader, so the dots can come
             // only from the stop the paragraph already had.
             EXPECT_EQ(tabs->at(1).GetLeaderType(), int(Lettrix::TabLeader::Character)) << "the leader stays";
             EXPECT_EQ(tabs->at(2).GetPosition(), 30000);
             EXPECT_EQ(tabs->at(2).GetType(), int(Lettrix::Tab::Centre));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int steps = t.UndoSize();
        // Puts the ruler into the state a moved marker would leave. The command then reads its
        // values from the ruler, so this must come before Run.
        rulers->SetParagraph(c.left, c.right, c.first, c.tabs, 0, 100000);
        ASSERT_TRUE(t.Run(c.id));
        EXPECT_EQ(t.UndoSize(), steps + 1);
        EXPECT_EQ(t.UndoTitle(), QString::fromUtf8(c.title));
        c.check(text);
        EXPECT_EQ(TextView::ParaValue(text, 0, Lettrix::ParaIntStartIndent), 0) << "only the edited paragraph";
    }
    // The selection goes first and the hint second: the rulers leave text mode when they are told
    // and find no edited text.
    t.doc.GetTextRoot()->SetCurrentSelection(nullptr);
    t.doc.BroadcastHint(Broadcast::TextSelectionChanged);
    EXPECT_FALSE(rulers->IsTextMode());
}

TEST(TextCommands, APresetPathTakesTheTextAndUncurveGivesItBackEachOneStep)
{
    TextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("Round"));
    t.Select({text});
    EXPECT_FALSE(t.Update(CGroupCt::kCmdUncurveText).enabled);
    // The offset from the first preset's id is also the style number the curved text reports
    // afterwards: 3 here and 7 further down.
    ASSERT_TRUE(t.Update(CGroupCt::kCmdFirstCurveTextPreset + 3).enabled);
    const int steps = t.UndoSize();
    ASSERT_TRUE(t.Run(CGroupCt::kCmdFirstCurveTextPreset + 3));  // the circle
    ASSERT_EQ(t.doc.GetSelection()->GetCount(), 1);
    // The command replaces the selected object and selects the replacement, so the result is
    // fetched from the selection.
    const CPtr<CBaseDo> curved = t.doc.GetSelection()->GetObjects().front();
    auto* onPath = dynamic_cast<CCurveTextDo*>(curved.get());
    ASSERT_NE(onPath, nullptr);
    EXPECT_EQ(onPath->GetStyle(), 3);
    EXPECT_TRUE(onPath->HasPlacedText());
    EXPECT_EQ(onPath->GetTextAtts()->GetStory().GetText().left(5), QStringLiteral("Round"));
    EXPECT_EQ(t.UndoSize(), steps + 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Curve Text"));
    // An object without a layer link is not in any layer. The pointer held by the test keeps the
    // old text alive so that this can be asked.
    EXPECT_EQ(text->GetLayerLink(), nullptr);

    // Another preset re-shapes the curved text, still one step.
    ASSERT_TRUE(t.Run(CGroupCt::kCmdFirstCurveTextPreset + 7));
    auto* wave = dynamic_cast<CCurveTextDo*>(t.doc.GetSelection()->GetObjects().front().get());
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->GetStyle(), 7);

    ASSERT_TRUE(t.Update(CGroupCt::kCmdUncurveText).enabled);
    ASSERT_TRUE(t.Run(CGroupCt::kCmdUncurveText));
    const CPtr<CBaseDo> flat = t.doc.GetSelection()->GetObjects().front();
    ASSERT_NE(dynamic_cast<CArtTextDo*>(flat.get()), nullptr);
    // Being artistic text is not enough: this second cast makes sure that the text is no longer
    // the kind that runs on a path.
    EXPECT_EQ(dynamic_cast<CCurveTextDo*>(flat.get()), nullptr);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Uncurve Text"));
    // Three steps have been added since the start: the circle, the second preset and the
    // uncurving. The undos below take them back in reverse order.
    EXPECT_EQ(t.UndoSize(), steps + 3);

    // Undo walks back to the curved text and then to the first text.
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    // The first undo removes the flat text from its layer and puts the curved one back in.
    EXPECT_EQ(flat->GetLayerLink(), nullptr);
    EXPECT_NE(wave->GetLayerLink(), nullptr);
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_NE(text->GetLayerLink(), nullptr);
}

// A preset path is drawn small; the text it takes must fit along it, not run round the circle over itself.
TEST(TextCommands, APresetPathGrowsToTakeTheWholeLine)
{
    const struct Case { const char* name; int preset; } kCases[] = {
        {"flat", 2}, {"circle", 3}, {"wave", 7}, {"slanted line", 15}};
    // Each path gets its own view and the same line of text, so a failure points to one shape and
    // not to what an earlier one left behind.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TextView t;
        t.Select({t.AddText(QStringLiteral("Hello world, round we go"))});
        ASSERT_TRUE(t.Run(CGroupCt::kCmdFirstCurveTextPreset + c.preset));
        auto* curved = dynamic_cast<CCurveTextDo*>(t.doc.GetSelection()->GetObjects().front().get());
        ASSERT_NE(curved, nullptr);
        EXPECT_GE(curved->GetRunLength(0), curved->GetRunMaxLineWidth(0) * 0.99);
    }
}

// The user-defined preset takes the first curve of a curved text on the user's own path as it is drawn (here
// twice the size of the path it keeps) and puts other text on that shape.
TEST(TextCommands, CurvedTextOnItsOwnPathOffersThatPathAsDrawnToTheUserDefinedPreset)
{
    constexpr int kUserDefined = CGroupCt::kCmdFirstCurveTextPreset + 1;
    CCurveStyles& styles = CCurveStyles::Instance();
    // The styles are shared by the whole process and the test overwrites the free one. This is a
    // copy by value, not a pointer into the styles, and the last line puts it back.
    const O2DPolyCurve kept(*styles.GetStyle(CCurveTextDo::kStyleFree));
    TextView t;
    t.Select({t.AddText(QStringLiteral("Loop"))});
    ASSERT_TRUE(t.Run(CGroupCt::kCmdFirstCurveTextPreset + 3));   // the circle
    auto* own = dynamic_cast<CCurveTextDo*>(t.doc.GetSelection()->GetObjects().front().get());
    ASSERT_NE(own, nullptr);
    // Marks the path as the user's own. With style 3 the object would count as a preset and offer
    // nothing.
    own->SetStyle(CCurveTextDo::kStyleFree);   // as a node edit leaves it
    const CPoint centre = own->GetTransformedCurves()->GetBBox().CenterPoint();
    // Scales by 2 about the centre: x becomes 2x - centre.x, so the centre stays put. With the
    // centre at 5000, a point at 6000 moves to 7000.
    own->Transform(O2DLtGeneral(2, 0, -centre.x, 0, 2, -centre.y));
    const CRect drawn = own->GetTransformedCurves()->GetAt(0).GetBBox();
    // Guards the setup. If the scale had gone into the path itself, drawn size and path size would
    // agree and the test could not tell which of them was offered. The factor of 1.5 leaves room
    // below the expected 2.
    ASSERT_GT(drawn.Width(), own->GetPath().GetBBox().Width() * 3 / 2) << "the object's scale is not in its path";

    // The update pass does more than enable the button: it also stores the drawn path as the free
    // style. The style must therefore be read after this call.
    ASSERT_TRUE(t.Update(kUserDefined).enabled);
    const O2DPolyCurve* offered = styles.GetStyle(CCurveTextDo::kStyleFree);
    ASSERT_NE(offered, nullptr);
    EXPECT_EQ(offered->GetSize(), 1);
    EXPECT_NEAR(offered->GetBBox().Width(), drawn.Width(), 2);
    EXPECT_NEAR(offered->GetBBox().Height(), drawn.Height(), 2);

    t.Select({t.AddText(QStringLiteral("Other"), 300000)});
    // The curved text is no longer selected, so the shape can come only from the style stored by
    // the update pass.
    ASSERT_TRUE(t.Run(kUserDefined));
    auto* made = dynamic_cast<CCurveTextDo*>(t.doc.GetSelection()->GetObjects().front().get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetStyle(), CCurveTextDo::kStyleFree);
    const CRect shape = made->GetTransformedCurves()->GetBBox();
    // Coordinates are whole numbers, and the path has been through transforms and back, so a
    // difference of 2 units is allowed.
    EXPECT_NEAR(shape.Width(), drawn.Width(), 2);
    EXPECT_NEAR(shape.Height(), drawn.Height(), 2);
    styles.SetStyle(CCurveTextDo::kStyleFree, kept);
}

// A curved text from a preset offers nothing; keyframed text in an animation may come off its path but takes no
// preset.
TEST(TextCommands, ThePresetsOfferNoOtherPathAndKeepOffKeyframedText)
{
    constexpr int kUserDefined = CGroupCt::kCmdFirstCurveTextPreset + 1;
    CCurveStyles& styles = CCurveStyles::Instance();
    // The bounds are copied, so they keep the old values even if the style is replaced.
    const CRect before = styles.GetStyle(CCurveTextDo::kStyleFree)->GetBBox();
    TextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("Frame"));
    t.Select({text});
    ASSERT_TRUE(t.Run(CGroupCt::kCmdFirstCurveTextPreset + 3));
    const CPtr<CBaseDo> curved = t.doc.GetSelection()->GetObjects().front();
    ASSERT_TRUE(t.Update(kUserDefined).enabled);
    // The button is enabled because curved text can take the preset, but the selected path has
    // style 3 and not the free style, so the stored path stays as it was.
    EXPECT_EQ(styles.GetStyle(CCurveTextDo::kStyleFree)->GetBBox(), before) << "the circle is no path of the user's";

    t.doc.SetDocType(CVantilDoc::TypeKeyframeAnimation);
    const CPtr<CAnimationRun> run = MakePtr<CAnimationRun>();
    // Two objects that share one run in a keyframe document are what makes the text keyframed. The
    // second one is put into the same run below.
    curved->SetAnimationRun(run);
    const CPtr<CBaseDo> nextFrame = t.AddText(QStringLiteral("Frame"), 300000);
    nextFrame->SetAnimationRun(run);
    t.Select({curved});
    EXPECT_FALSE(t.Update(kUserDefined).enabled);
    EXPECT_FALSE(t.Update(CGroupCt::kCmdFirstCurveTextPreset).enabled);
    // Taking the text off its path remains possible while both preset commands are refused.
    EXPECT_TRUE(t.Update(CGroupCt::kCmdUncurveText).enabled);
    // The same refusal is checked on flat text in the run, so it does not depend on the text being
    // curved already.
    t.Select({nextFrame});
    EXPECT_FALSE(t.Update(CGroupCt::kCmdFirstCurveTextPreset + 3).enabled);
    nextFrame->SetAnimationRun(nullptr);
    EXPECT_TRUE(t.Update(CGroupCt::kCmdFirstCurveTextPreset + 3).enabled) << "alone in its run it is not keyframed";
    curved->SetAnimationRun(nullptr);
}

TEST(TextCommands, CurvedTextPresetsLeaveShapesAlone)
{
    TextView t;
    SelectOneSquare(t);
    const int steps = t.UndoSize();
    EXPECT_FALSE(t.Update(CGroupCt::kCmdFirstCurveTextPreset + 3).enabled);
    // The commands are sent although they are disabled: the handlers themselves must leave the
    // square alone and record no step.
    t.Run(CGroupCt::kCmdFirstCurveTextPreset + 3);
    t.Run(CGroupCt::kCmdUncurveText);
    EXPECT_EQ(t.UndoSize(), steps);
}

// A list from the bar shows its bullet or number, drawn with a glyph a face has (the symbol face's stand-in may
// lack the bullet), and hangs the text from the preset's indents so that the label stands clear of it.
TEST(TextCommands, ABulletedOrNumberedListShowsItsLabelsClearOfTheText)
{
    for (const UINT id : {CTextCt::kBulleted, CTextCt::kNumbered}) {
        SCOPED_TRACE(id);
        TextView t;
        const CPtr<CBaseDo> text = t.AddText(QStringLiteral("One\nTwo"));
        // Seven characters including the line break, so both paragraphs are in the range and
        // become list items.
        t.Edit(text, 0, 7);
        ASSERT_TRUE(t.Run(id));
        const auto* list = dynamic_cast<const Lettrix::CListAtts*>(TextView::ParaValue(text, 0, Lettrix::ParaAttList));
        ASSERT_TRUE(list);
        // Both paragraphs are at level 0, so the first entry of the list gives the indent the
        // layout is measured against.
        const int indent = list->GetAt(0)->GetStartIndent();
        ASSERT_GT(indent, 0);
        Lettrix::CLayout* layout = TextView::StoryOf(text).GetFirstLayout();
        ASSERT_TRUE(layout);
        int lines = 0;
        for (int c = 0; c < layout->GetColumnCount(); ++c) {
            for (const Lettrix::CLinePart& line : layout->GetColumn(c)->Lines()) {
                SCOPED_TRACE(lines);
                ++lines;
                // The label and the laid text must both be there before front() and back() are
                // used below, which is why these are ASSERTs.
                ASSERT_FALSE(line.LabelGlyphs().empty());
                ASSERT_FALSE(line.Laid().empty());
                for (const auto& piece : line.LabelGlyphs())
                    EXPECT_NE(piece.glyph, 0u) << "the label draws as an empty glyph";
                const auto& last = line.LabelGlyphs().back();
                // The label's right edge is the start of its last glyph plus that glyph's advance.
                // With the label at 0, an advance of 6000 and the text at 18000, the edge at 6000
                // is clear of the text.
                EXPECT_LE(last.x + last.advance, line.Laid().front().x);
                // The label starts exactly one indent to the left of the text. The tolerance of 1
                // covers fractions in the laid-out positions.
                EXPECT_NEAR(line.Laid().front().x - line.LabelGlyphs().front().x, indent, 1.0);
            }
        }
        // One line for each paragraph. The count also proves that the loops ran: an empty layout
        // would otherwise pass unnoticed.
        EXPECT_EQ(lines, 2);
    }
}
