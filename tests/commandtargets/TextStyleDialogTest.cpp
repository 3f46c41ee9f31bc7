// The Text Style dialog on selected text: the page it opens at, what OK and Cancel leave behind, and the pages'
// own rules (font styles, spacing, paragraph spacing, breaks, justification, tabs, drop caps); AutoFit.
#include "TargetTestSupport.h"

#include "commandtargets/TextCt.h"
#include "controls/StoryPreviewChar.h"
#include "controls/StoryPreviewPara.h"
#include "dialogs/FillSwatchFlyout.h"
#include "dialogs/PFOptionsInitialWords.h"
#include "dialogs/TextStyleCharPages.h"
#include "dialogs/TextStyleOptionsLanguage.h"
#include "dialogs/TextStyleOptionsManager.h"
#include "dialogs/TextStyleParaPages.h"
#include "objects/ArtTextDo.h"
#include "objects/FrameTextDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/kernel/IClassProperty.h"
#include "support/GoldenPicture.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/textengine/CmdScaleText.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/DropCapAtts.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/InitialWordsAtt.h"
#include "platform/textengine/ParaAttsDelta.h"
#include "platform/textengine/ParaAttsFlat.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/ProofReaderLanguages.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/TabStops.h"
#include "text/TextAtt.h"
#include "text/TextFillAtt.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Fill.h"
#include "platform/ui/OUIFlyout.h"
#include "platform/ui/OUISpinButtonBuddy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>

using namespace TargetTest;

namespace {

// Shared setup for these tests: a document view holding text objects, a text selection, and two
// ways into the dialog. RunWith goes through a menu command and so covers the command's undo step
// too; RunDialog makes the dialog directly and returns just its result. A test adds its text,
// selects a range with Edit, then runs one of the two.
struct StyleView : TargetView {
    // Tests count undo steps and also undo and redo them, so the stack gets room for 64.
    StyleView() { doc.GetCmdStack()->SetStackSize(64); }
    // The destructor body runs before the members are destroyed, so the text root lets go of the
    // selection while the object that editing holds still exists. The root was given a raw
    // pointer.
    ~StyleView() { doc.GetTextRoot()->SetCurrentSelection(nullptr); }
    CPtr<CBaseDo> AddText(const QString& words)
    {
        auto text = MakePtr<CArtTextDo>();
        text->SetText(words);
        // The bounds depend on the words, so they are read after SetText. The shift then puts the
        // left edge at 0 and the top at 100000: a box with left 500 and top -9000 moves by (-500,
        // 109000).
        const CRect bounds = text->GetBounds();
        text->Transform(O2DLtGeneral::TransformPlusTranslate(O2DLtGeneral(), CSize(-bounds.left, 100000 - bounds.top)));
        return Add(CPtr<CBaseDo>(text));
    }
    static Lettrix::CStory& StoryOf(const CPtr<CBaseDo>& object) { return object->GetTextAtts()->GetStory(); }
    // Begin and end are positions in the story, with end past the last selected character: 0 to 3
    // in "one two" selects "one" without the space. The object itself is selected first, then the
    // range inside its story is handed to the text root as the current text selection.
    void Edit(const CPtr<CBaseDo>& object, int begin, int end)
    {
        Select({object});
        Lettrix::CStory& story = StoryOf(object);
        editing = MakePtr<Lettrix::CSelection>(&story);
        editing->SetRange(story.gpos(begin), story.gpos(end));
        doc.GetTextRoot()->SetCurrentSelection(editing.get());
    }
    // Reads one attribute in force on the glyph at a zero-based index, whatever set it. The type
    // of kind decides the type of the result, so a boolean attribute can go straight into
    // EXPECT_TRUE and a size into EXPECT_EQ.
    template <class K>
    static auto GlyphValue(const CPtr<CBaseDo>& object, int index, K kind)
    {
        return StoryOf(object).GetGlyph(index).GetAtts()->Get(kind);
    }
    // The same for a paragraph, also counted from zero. Tests read the story through these two
    // helpers rather than the dialog's own deltas to see what really reached the text.
    template <class K>
    static auto ParaValue(const CPtr<CBaseDo>& object, int paragraph, K kind)
    {
        return StoryOf(object).GetParagraph(paragraph)->GetParaAtts()->Get(kind);
    }
    // Runs a command with act standing in for the user inside the dialog; whether a dialog opened.
    bool RunWith(UINT id, const std::function<void(TextStyleOptionsManager&)>& act)
    {
        bool opened = false;
        // The hook has to be in place before the command runs, because the command opens the
        // dialog modally and comes back after it has ended. The act passed in must therefore end
        // the dialog itself, through OnOK, OnCancel or EndDialog. The cast to a reference throws
        // if the command opens some other kind of dialog.
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
            opened = true;
            act(dynamic_cast<TextStyleOptionsManager&>(dialog));
        });
        Run(id);
        CDialog::SetModalHook(previous);
        // False means that the command ran without opening a dialog, and then act was not called
        // at all.
        return opened;
    }
    // The dialog itself on the document, as a caller makes it.
    int RunDialog(UINT context, const std::function<void(TextStyleOptionsManager&)>& act,
                  const std::function<void(TextStyleOptionsManager&)>& setUp = {})
    {
        // Unlike RunWith, this applies nothing to the text: the caller gets the result code, and
        // the dialog with its edit deltas is gone on return. Tests that need the deltas read them
        // inside act or make their own dialog object.
        TextStyleOptionsManager dialog(&doc, context, TextStyleOptionsManager::kModeSelection, true);
        // Reference values must be in the dialog before DoModal, so that the pages start from them
        // when the dialog opens.
        if (setUp)
            setUp(dialog);
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& d) {
            act(dynamic_cast<TextStyleOptionsManager&>(d));
        });
        const int result = dialog.DoModal();
        CDialog::SetModalHook(previous);
        return result;
    }
    // Holds the selection that the text root knows by raw pointer, so that it outlives the call to
    // Edit and stays valid while a dialog runs.
    CPtr<Lettrix::CSelection> editing;
};

// Gives 0 when no page is shown, so a comparison with a real page id fails cleanly instead of
// following a null pointer.
UINT ActiveId(const TextStyleOptionsManager& dialog)
{
    return dialog.GetActivePage() ? dialog.GetActivePage()->GetID() : 0;
}

// The Font and character Spacing pages exist twice under the same id: occurrence 0 edits the
// text's own characters, occurrence 1 the drop cap's. The id, the occurrence and the page type
// must match a page the dialog has, since the result is a reference.
template <class Page>
Page& PageOf(TextStyleOptionsManager& dialog, UINT id, int occurrence = 0)
{
    Page* page = dialog.FindPageAs<Page>(id, occurrence);
    EXPECT_NE(page, nullptr);
    return *page;
}

template <class Widget>
Widget* ControlOf(TextStylesOptionsManagerPage& page, int id)
{
    return page.Control<Widget>(id);
}

// Types text into a field and leaves it.
void Type(QWidget* field, const QString& text)
{
    // Setting text from code does not make Qt emit editingFinished, which normally follows Return
    // or the loss of focus, so it is emitted by hand for the page to read the field. A widget that
    // is neither a line edit nor a combo box, or a null pointer, is left alone without a failure.
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        edit->setText(text);
        emit edit->editingFinished();
    } else if (auto* combo = qobject_cast<QComboBox*>(field)) {
        // An editable combo box reports the end of typing through its inner line edit, so the
        // signal is emitted there. The combo must be editable, or it has no line edit.
        combo->setEditText(text);
        emit combo->lineEdit()->editingFinished();
    }
}

void Press(QAbstractButton* button)
{
    // A failed ASSERT returns from this helper alone; the calling test records the failure and
    // goes on.
    ASSERT_NE(button, nullptr);
    // A click does what the mouse would: it toggles a check box, selects a radio button and emits
    // clicked. On a disabled button Qt ignores it, so a test has to enable the control first.
    button->click();
}

} // namespace

// The page memory lives as long as the process: the test starts from a run's first opening.
TEST(TextStyleDialog, OpensAtItsCommandsPageAndThenAtThePageLeftOpenInThatContext)
{
    TextStyleOptionsManager::ForgetLastPages();
    StyleView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("one two"));
    t.Edit(text, 0, 3);
    for (const UINT id : {CTextCt::kCharacterDialog, CTextCt::kParagraphDialog, CTextCt::kTabsDialog,
                          CTextCt::kDropCapDialog})
        EXPECT_TRUE(t.Update(id).enabled) << id;

    // Carries the page id out of the dialog callback, so that it can be checked after the dialog
    // has closed.
    UINT shown = 0;
    ASSERT_TRUE(t.RunWith(CTextCt::kCharacterDialog, [&](TextStyleOptionsManager& d) {
        shown = ActiveId(d);
        EXPECT_EQ(d.GetHeaderTitle(), QStringLiteral("Font"));
        EXPECT_EQ(d.GetHeaderDescription(), QStringLiteral("Change Font Attributes"));
        EXPECT_TRUE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kCharSpacingPage)));
        d.OnCancel();
    }));
    EXPECT_EQ(shown, TextStyleOptionsManager::kFontPage);
    // The first run moved to character Spacing and was cancelled, and this run opens there. The
    // page memory is thus kept on Cancel too, although the edits are not.
    t.RunWith(CTextCt::kCharacterDialog, [&](TextStyleOptionsManager& d) {
        shown = ActiveId(d);
        d.OnCancel();
    });
    EXPECT_EQ(shown, TextStyleOptionsManager::kCharSpacingPage);
    // Tabs opens at its own page although character Spacing was the last one shown: the memory is
    // kept for each context separately.
    t.RunWith(CTextCt::kTabsDialog, [&](TextStyleOptionsManager& d) {
        shown = ActiveId(d);
        // A click on a group shows its first page.
        QTreeWidget* tree = d.GetTree().GetWidget();
        ASSERT_NE(tree, nullptr);
        // The tree handle is the Qt item's pointer in another type. Top-level item 1 is the
        // Paragraph group, which has no page itself, so selecting it leads to Alignment and
        // Spacing.
        EXPECT_TRUE(d.SelectItem(reinterpret_cast<HTREEITEM>(tree->topLevelItem(1))));
        EXPECT_EQ(ActiveId(d), TextStyleOptionsManager::kAlignSpacingPage);
        d.OnCancel();
    });
    EXPECT_EQ(shown, TextStyleOptionsManager::kTabsPage);
    // Three dialogs were opened, pages were switched and all were cancelled, so there must be no
    // step to undo.
    EXPECT_EQ(t.UndoSize(), 0);

    // A context with no page of its own opens at the first page.
    t.RunDialog(0, [&](TextStyleOptionsManager& d) {
        shown = ActiveId(d);
        d.OnCancel();
    });
    EXPECT_EQ(shown, TextStyleOptionsManager::kFontPage);

    // Without text the commands are off and open nothing.
    t.doc.GetTextRoot()->SetCurrentSelection(nullptr);
    // A plain shape is selected and the text selection is gone, so neither of the two sources of
    // text that the commands could work on is left.
    t.Select({t.Add(Square(0))});
    EXPECT_FALSE(t.Update(CTextCt::kCharacterDialog).enabled);
    EXPECT_FALSE(t.RunWith(CTextCt::kCharacterDialog, [](TextStyleOptionsManager& d) { d.OnCancel(); }));
}

TEST(TextStyleDialog, OkWithoutChangesKeepsOnlyTheOutputPrecisionAndOnlyWhereItDiffers)
{
    StyleView t;
    // The two references cover both sides: with 0 the dialog has a precision to change, with 4 it
    // has none. OK must succeed in either case; what ends up in the deltas is checked further
    // down.
    for (const int precision : {0, 4}) {
        SCOPED_TRACE(precision);
        const int result = t.RunDialog(
            TextStyleOptionsManager::kFontPage,
            [](TextStyleOptionsManager& d) {
                // Showing Breaks and coming back makes both pages load and leave their fields,
                // which must not count as an edit.
                d.ShowPage(d.FindPage(TextStyleOptionsManager::kBreaksPage));
                d.ShowPage(d.FindPage(TextStyleOptionsManager::kFontPage));
                d.OnOK();
            },
            [precision](TextStyleOptionsManager& d) {
                d.SetReferenceGlyphDelta(*Lettrix::Delta(Lettrix::GlyphIntOutPrecision, precision));
            });
        ASSERT_EQ(result, IDOK);
    }
    // These dialogs are made here and not through RunDialog because their edit deltas are read
    // after DoModal has returned.
    TextStyleOptionsManager first(&t.doc, TextStyleOptionsManager::kFontPage, 0, true);
    first.SetReferenceGlyphDelta(*Lettrix::Delta(Lettrix::GlyphIntOutPrecision, 0));
    // One hook serves both dialogs below, so the earlier one is put back after the second has run.
    CDialog::ModalHook previous = CDialog::SetModalHook([](CDialog& d) { d.OnOK(); });
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_TRUE(first.GetParaEditDelta().empty());
    // Counting the integer entries shows that nothing else slipped in: starting from precision 0,
    // the edit holds the single value 4.
    EXPECT_EQ(first.GetGlyphEditDelta().Values().ints.size(), 1u);
    EXPECT_EQ(first.GetGlyphEditDelta().Get(Lettrix::GlyphIntOutPrecision, 0), 4);
    // The reference already has precision 4, so nothing differs and the glyph edit must be empty
    // as well.
    TextStyleOptionsManager second(&t.doc, TextStyleOptionsManager::kFontPage, 0, true);
    second.SetReferenceGlyphDelta(*Lettrix::Delta(Lettrix::GlyphIntOutPrecision, 4));
    ASSERT_EQ(second.DoModal(), IDOK);
    EXPECT_TRUE(second.GetGlyphEditDelta().empty());
    EXPECT_TRUE(second.GetParaEditDelta().empty());
    CDialog::SetModalHook(previous);
}

TEST(TextStyleDialog, OkAppliesEveryPagesEditsAsOneStepAndCancelChangesNothing)
{
    StyleView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("one two"));
    t.Edit(text, 0, 3);
    // The same edits are run twice, once ending in Cancel and once in OK, so that the way of
    // closing is the one difference between the runs.
    const auto edit = [](TextStyleOptionsManager& d) {
        // A person edits the page shown: the dialog may open at the page an earlier run left open.
        ASSERT_TRUE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kFontPage)));
        auto& font = PageOf<TextStyleOptionsFont>(d, TextStyleOptionsManager::kFontPage);
        // The press toggles the box, so it relies on a clear box at the start of both runs. If the
        // cancelled run had left an underline behind, the second run would take it away and the
        // check after OK would fail.
        Press(ControlOf<QCheckBox>(font, TextStyleOptionsFont::kUnderlineId));
        // Sizes are typed in points and stored in thousandths: 30 becomes 30000, as checked after
        // OK.
        Type(ControlOf<QComboBox>(font, TextStyleOptionsFont::kSizeId), QStringLiteral("30"));
        // The value stays through a visit to another page.
        ASSERT_TRUE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kAlignSpacingPage)));
        auto& spacing = PageOf<PFOptionsSpacing>(d, TextStyleOptionsManager::kAlignSpacingPage);
        auto* align = ControlOf<QComboBox>(spacing, PFOptionsSpacing::kAlignComboId);
        ASSERT_NE(align, nullptr);
        // Qt emits activated when a person picks an entry, not when code sets the index, so both
        // lines are needed: the first moves the combo, the second tells the page. The index is
        // also the stored value here, 2 in both places.
        align->setCurrentIndex(2);
        emit align->activated(2);
        ASSERT_TRUE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kFontPage)));
        EXPECT_EQ(ControlOf<QComboBox>(font, TextStyleOptionsFont::kSizeId)->currentText(), QStringLiteral("30"));
        EXPECT_EQ(ControlOf<QCheckBox>(font, TextStyleOptionsFont::kUnderlineId)->checkState(), Qt::Checked);
    };

    ASSERT_TRUE(t.RunWith(CTextCt::kCharacterDialog, [&](TextStyleOptionsManager& d) {
        edit(d);
        d.OnCancel();
    }));
    EXPECT_EQ(t.UndoSize(), 0);
    EXPECT_FALSE(StyleView::GlyphValue(text, 0, Lettrix::GlyphBoolUnderline));
    EXPECT_EQ(StyleView::ParaValue(text, 0, Lettrix::ParaIntAlign), 0);

    // Kept to show that Undo brings back the exact size; the default size is not assumed.
    const int sizeBefore = StyleView::GlyphValue(text, 0, Lettrix::GlyphIntSize);
    ASSERT_TRUE(t.RunWith(CTextCt::kCharacterDialog, [&](TextStyleOptionsManager& d) {
        edit(d);
        d.OnOK();
    }));
    // The edits came from two pages and touch both characters and the paragraph, yet they must be
    // undone together, so exactly one step is expected.
    ASSERT_EQ(t.UndoSize(), 1);
    EXPECT_EQ(t.doc.GetCmdStack()->GetUndo(0)->GetDescription(100), QStringLiteral("Text Formatting"));
    EXPECT_TRUE(StyleView::GlyphValue(text, 0, Lettrix::GlyphBoolUnderline));
    EXPECT_EQ(StyleView::GlyphValue(text, 0, Lettrix::GlyphIntSize), 30000);
    // Only the selected word changes; the paragraph takes its alignment.
    EXPECT_FALSE(StyleView::GlyphValue(text, 5, Lettrix::GlyphBoolUnderline));
    EXPECT_EQ(StyleView::ParaValue(text, 0, Lettrix::ParaIntAlign), 2);
    ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
    EXPECT_FALSE(StyleView::GlyphValue(text, 0, Lettrix::GlyphBoolUnderline));
    EXPECT_EQ(StyleView::GlyphValue(text, 0, Lettrix::GlyphIntSize), sizeBefore);
    EXPECT_EQ(StyleView::ParaValue(text, 0, Lettrix::ParaIntAlign), 0);
}

TEST(TextStyleDialog, OkWithNothingChangedMakesNoStepWhateverTheTextsOutputPrecision)
{
    StyleView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("one two"));
    for (const int precision : {0, 4}) {
        SCOPED_TRACE(precision);
        // The value is put straight into the story and not through a command, so the undo stack
        // stays empty and the check below counts just what OK adds. With precision 0 the dialog's
        // glyph edit is not empty, as it carries 4, and that alone must not make a step.
        StyleView::StoryOf(text).ApplyGlyphDelta(0, 7, *Lettrix::Delta(Lettrix::GlyphIntOutPrecision, precision));
        t.Edit(text, 0, 7);
        ASSERT_TRUE(t.RunWith(CTextCt::kCharacterDialog, [](TextStyleOptionsManager& d) { d.OnOK(); }));
        EXPECT_EQ(t.UndoSize(), 0);
    }
}

TEST(TextStyleDialog, ParagraphOnlyEditsAreOneParagraphFormattingStep)
{
    StyleView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("one"));
    // The whole object is selected and no text range, so the command has to work on all of its
    // text.
    t.Select({text});
    ASSERT_TRUE(t.RunWith(CTextCt::kParagraphDialog, [](TextStyleOptionsManager& d) {
        EXPECT_EQ(ActiveId(d), TextStyleOptionsManager::kAlignSpacingPage);
        ASSERT_TRUE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kBreaksPage)));
        auto& breaks = PageOf<PFOptionsBreaks>(d, TextStyleOptionsManager::kBreaksPage);
        Press(ControlOf<QCheckBox>(breaks, PFOptionsBreaks::kKeepWithNextId));
        d.OnOK();
    }));
    // The glyph edit only carried the output precision, which the text may already have: either way one step.
    ASSERT_EQ(t.UndoSize(), 1);
    EXPECT_TRUE(StyleView::ParaValue(text, 0, Lettrix::ParaBoolKeepWithNext));
}

TEST(TextStyleDialog, FontStylesListNativeFacesAndTheSynthesisedOnes)
{
    using S = TextStyleFontStyle;
    // Natives are the faces a family has, each a weight and an italic flag, and lines are the
    // names the style list must offer, in that order.
    struct Case {
        const char* name;
        std::vector<S> natives;
        QStringList lines;
    };
    // In these rows each upright face gets an italic partner, marked (synth) when the family lacks
    // it. A family with nothing heavier than 400 also gets a synthesised bold and bold italic,
    // while {300, 900 italic} gets no extra bold and no upright heavy. An empty family still
    // offers one line, Bold Italic (synth), so the list is not empty.
    const Case cases[] = {
        {"regular and italic", {{400, false}, {400, true}},
         {"Regular", "Italic", "Bold (synth)", "Bold Italic (synth)"}},
        {"regular only", {{400, false}}, {"Regular", "Italic (synth)", "Bold (synth)", "Bold Italic (synth)"}},
        {"with a native bold", {{400, false}, {700, false}},
         {"Regular", "Italic (synth)", "Bold", "Bold Italic (synth)"}},
        {"no faces", {}, {"Bold Italic (synth)"}},
        {"light and heavy", {{300, false}, {900, true}}, {"Light", "Light Italic (synth)", "Heavy Italic"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList lines;
        for (const S& style : TextStyleFontStyles(c.natives))
            lines << TextStyleFontStyleText(style);
        EXPECT_EQ(lines, c.lines);
    }
    // A family that is not installed gives no value at all, which callers can tell apart from a
    // family with an empty list of faces.
    EXPECT_FALSE(TextStyleNativeFaces(QStringLiteral("No Such Family Anywhere")).has_value());
}

TEST(TextStyleDialog, FontPageBoxesSizeAndUnknownFaces)
{
    StyleView t;
    t.RunDialog(TextStyleOptionsManager::kFontPage, [](TextStyleOptionsManager& d) {
        auto& font = PageOf<TextStyleOptionsFont>(d, TextStyleOptionsManager::kFontPage);
        auto* super = ControlOf<QCheckBox>(font, TextStyleOptionsFont::kSuperscriptId);
        auto* sub = ControlOf<QCheckBox>(font, TextStyleOptionsFont::kSubscriptId);
        // Both boxes edit one value: 2 for superscript, 1 for subscript, 0 for neither. Setting
        // one therefore clears the other, and pressing the box that is set goes back to 0. The
        // default of -1 in the reads makes a value that was never stored fail the check.
        Press(super);
        EXPECT_EQ(font.GetDelta().Get(Lettrix::GlyphIntScript, -1), 2);
        Press(sub);
        EXPECT_EQ(font.GetDelta().Get(Lettrix::GlyphIntScript, -1), 1);
        EXPECT_EQ(super->checkState(), Qt::Unchecked);
        EXPECT_EQ(sub->checkState(), Qt::Checked);
        Press(sub);
        EXPECT_EQ(font.GetDelta().Get(Lettrix::GlyphIntScript, -1), 0);

        auto* size = ControlOf<QComboBox>(font, TextStyleOptionsFont::kSizeId);
        // The size from before the bad input, which each refused entry must leave in place.
        const int before = font.GetDelta().Get(Lettrix::GlyphIntSize, 0);
        // Too small, too large and not a number: each is refused as a whole, and 2001 is not cut
        // down to the nearest size allowed.
        for (const char* refused : {"0", "2001", "big"}) {
            Type(size, QString::fromLatin1(refused));
            EXPECT_EQ(font.GetDelta().Get(Lettrix::GlyphIntSize, 0), before) << refused;
        }
        // Fractions and a written unit are accepted: "12.5 pt" is stored as 12500.
        Type(size, QStringLiteral("12.5 pt"));
        EXPECT_EQ(font.GetDelta().Get(Lettrix::GlyphIntSize, 0), 12500);
        // An empty field is not a refused one: it takes the size out of the delta, so the dialog
        // would leave the sizes of the text as they are.
        Type(size, QString());
        EXPECT_FALSE(font.GetDelta().Contains(Lettrix::GlyphIntSize));

        // A face that is not installed stays, with no styles to offer.
        font.ChooseFace(QStringLiteral("No Such Family Anywhere"));
        font.TypeFace(QStringLiteral("No Such Family Anywhere"));
        // Styles are listed exactly when the face now in the delta has native faces. The check
        // asks for that face again rather than naming one, so it holds whichever face the page has
        // kept.
        EXPECT_EQ(ControlOf<QListWidget>(font, TextStyleOptionsFont::kStyleListId)->count() > 0,
                  TextStyleNativeFaces(font.GetDelta().Get(Lettrix::GlyphStringFace, QString())).has_value());
        d.OnOK();
    });
}

TEST(TextStyleDialog, CharacterSpacingConvertsBetweenRelativeAndAbsolute)
{
    StyleView t;
    t.RunDialog(TextStyleOptionsManager::kCharSpacingPage, [](TextStyleOptionsManager& d) {
        auto& page = PageOf<TextStyleOptionsCharSpacing>(d, TextStyleOptionsManager::kCharSpacingPage);
        ASSERT_EQ(ActiveId(d), TextStyleOptionsManager::kCharSpacingPage);
        auto* combo = ControlOf<QComboBox>(page, TextStyleOptionsCharSpacing::kSpacingComboId);
        auto* amount = ControlOf<QLineEdit>(page, TextStyleOptionsCharSpacing::kSpacingEditId);
        // Relative 5 % expanded, then absolute at the text's size.
        page.ToggleSpacingAbsolute();
        // The page may start in either mode. After the toggle above it is in the other one, and if
        // that is absolute, a second toggle makes it relative, so the steps below have a known
        // start.
        if (page.GetDelta().Get(Lettrix::GlyphBoolRelLetterSpace, false) == false)
            page.ToggleSpacingAbsolute();
        ASSERT_TRUE(page.GetDelta().Get(Lettrix::GlyphBoolRelLetterSpace, false));
        // Entry 1 is Expanded and the field holds a percentage, so 5 is stored as the factor 0.05.
        // After the commit the page must still show the same entry and the same 5.
        combo->setCurrentIndex(1);
        amount->setText(QStringLiteral("5"));
        page.CommitSpacing();
        EXPECT_DOUBLE_EQ(page.GetDelta().Get(Lettrix::GlyphFloatRelLetterSpace, 0.0), 0.05);
        EXPECT_EQ(combo->currentIndex(), 1);
        EXPECT_EQ(amount->text(), QStringLiteral("5"));
        // Switching to absolute keeps the visible spacing: the factor is multiplied by the font
        // size and rounded. At a size of 24000, 0.05 gives 1200, which is 1.2 pt.
        page.ToggleSpacingAbsolute();
        EXPECT_EQ(page.GetDelta().Get(Lettrix::GlyphIntLetterSpace, 0), std::lround(0.05 * page.GetFontSize()));

        // Raised 2 pt, then Normal.
        auto* position = ControlOf<QComboBox>(page, TextStyleOptionsCharSpacing::kPositionComboId);
        position->setCurrentIndex(1);
        ControlOf<QLineEdit>(page, TextStyleOptionsCharSpacing::kPositionEditId)->setText(QStringLiteral("2"));
        page.CommitPosition();
        // Raised text has a negative shift: 2 pt up is stored as -2000. The sign comes from the
        // combo entry, not from the field, where the amount is typed without one.
        EXPECT_EQ(page.GetDelta().Get(Lettrix::GlyphIntBaselineShift, 0), -2000);
        position->setCurrentIndex(0);
        // Normal stores a real 0 and also resets the field. The default of -1 proves that the zero
        // is in the delta and not merely missing from it.
        page.ChoosePosition(0);
        EXPECT_EQ(page.GetDelta().Get(Lettrix::GlyphIntBaselineShift, -1), 0);
        EXPECT_EQ(ControlOf<QLineEdit>(page, TextStyleOptionsCharSpacing::kPositionEditId)->text(), QStringLiteral("0"));

        // Width 120 %, then absolute.
        auto* width = ControlOf<QComboBox>(page, TextStyleOptionsCharSpacing::kWidthComboId);
        // Typed as a percentage and stored as a factor: 120 gives 1.2. The absolute width after
        // the toggle is that factor times the font size, so 28800 for a size of 24000.
        Type(width, QStringLiteral("120"));
        EXPECT_DOUBLE_EQ(page.GetDelta().Get(Lettrix::GlyphFloatRelWidth, 0.0), 1.2);
        page.ToggleWidthAbsolute();
        EXPECT_EQ(page.GetDelta().Get(Lettrix::GlyphIntAbsWidth, 0), std::lround(1.2 * page.GetFontSize()));
        // Emptying the width drops the width mode itself from the delta, so the dialog no longer
        // says anything about width.
        Type(width, QString());
        EXPECT_FALSE(page.GetDelta().Contains(Lettrix::GlyphIntWidthMode));

        // Kerning on with an empty field takes the font size.
        ControlOf<QLineEdit>(page, TextStyleOptionsCharSpacing::kKernEditId)->clear();
        // A value above 0 means that kerning is already on. It is turned off first, because the
        // toggle below must be the one that switches it on for the empty field to be read.
        if (page.GetDelta().Get(Lettrix::GlyphIntKernFrom, 0) > 0)
            page.ToggleAutoKern();
        // Kerning needs a size to start from; with nothing typed the page falls back to the font
        // size instead of storing 0, which would mean off.
        page.ToggleAutoKern();
        EXPECT_EQ(page.GetDelta().Get(Lettrix::GlyphIntKernFrom, 0), page.GetFontSize());
        d.OnCancel();
    });
}

TEST(TextStyleDialog, SlantIsStoredAsAnAngleAndShownAsTyped)
{
    struct Case {
        const char* typed;
        int stored;
        const char* shown;
    };
    // Stored in tenths of a degree and turning the other way from the typed sign: 20 is 3600 - 200
    // = 3400 and -20 is 200. Input is first held within 89 degrees either way, so 95 becomes 89
    // and is stored as 3600 - 890 = 2710, and the field is rewritten to show 89. Zero stays 0 and
    // does not become 3600.
    const Case cases[] = {{"20", 3400, "20"}, {"-20", 200, "-20"}, {"95", 2710, "89"}, {"-95", 890, "-89"}, {"0", 0, "0"}};
    StyleView t;
    t.RunDialog(TextStyleOptionsManager::kCharSpacingPage, [&](TextStyleOptionsManager& d) {
        auto& page = PageOf<TextStyleOptionsCharSpacing>(d, TextStyleOptionsManager::kCharSpacingPage);
        auto* slant = ControlOf<QLineEdit>(page, TextStyleOptionsCharSpacing::kSlantEditId);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            Type(slant, QString::fromLatin1(c.typed));
            EXPECT_EQ(page.GetDelta().Get(Lettrix::GlyphIntSlant, -1), c.stored);
            EXPECT_EQ(slant->text(), QString::fromLatin1(c.shown));
        }
        // An emptied field changes nothing.
        Type(slant, QString());
        // The last row stored 0, and the empty entry leaves that 0 in the delta. The size and
        // width fields differ: emptied, they take their values out.
        EXPECT_EQ(page.GetDelta().Get(Lettrix::GlyphIntSlant, -1), 0);
        d.OnCancel();
    });
}

TEST(TextStyleDialog, DropCapPagesFollowTheCapType)
{
    StyleView t;
    // A paragraph that already has a cap: type 2, three lines, 2 pt from the text and set in the
    // margin. The checks at the start of the callback look for these same values in the controls.
    const auto setUp = [](TextStyleOptionsManager& d) {
        auto delta = Lettrix::CParaAttsDelta::Make();
        delta->Add(Lettrix::ParaIntDropCap, 2);
        delta->Add(Lettrix::ParaIntDropCapLines, 3);
        delta->Add(Lettrix::ParaIntDropCapDistance, 2000);
        delta->Add(Lettrix::ParaBoolDropCapInMargin, true);
        d.SetReferenceParaDelta(*delta);
    };
    int result = t.RunDialog(
        TextStyleOptionsManager::kDropCapPage,
        [](TextStyleOptionsManager& d) {
            auto& cap = PageOf<TextStyleDropCap>(d, TextStyleOptionsManager::kDropCapPage);
            // The stored type is the index into the ids of the radio buttons, so type 2 must have
            // kTypeIds[2] checked.
            EXPECT_TRUE(ControlOf<QRadioButton>(cap, TextStyleDropCap::kTypeIds[2])->isChecked());
            EXPECT_EQ(ControlOf<QSpinBox>(cap, TextStyleDropCap::kLinesId)->value(), 3);
            EXPECT_EQ(ControlOf<QLineEdit>(cap, TextStyleDropCap::kDistanceId)->text(), QStringLiteral("2"));
            EXPECT_TRUE(ControlOf<QCheckBox>(cap, TextStyleDropCap::kInMarginId)->isChecked());
            auto* lines = ControlOf<QSpinBox>(cap, TextStyleDropCap::kLinesId);
            // The line count is held between 1 and 10 by the spin box itself: 12 becomes 10 and 0
            // becomes 1.
            lines->setValue(12);
            EXPECT_EQ(lines->value(), 10);
            lines->setValue(0);
            EXPECT_EQ(lines->value(), 1);

            // None greys the cap's own pages, which then refuse to show.
            Press(ControlOf<QRadioButton>(cap, TextStyleDropCap::kTypeIds[0]));
            // Occurrence 1 is the Font page of the cap. The text's own Font page has the same id,
            // so without the occurrence the wrong page would be tested.
            EXPECT_FALSE(d.IsItemEnabledLook(d.FindPage(TextStyleOptionsManager::kFontPage, 1)->GetTreeItem()));
            EXPECT_FALSE(ControlOf<QSpinBox>(cap, TextStyleDropCap::kLinesId)->isEnabled());
            // ShowPage reports the refusal and leaves the current page where it is, which the next
            // check confirms.
            EXPECT_FALSE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kFontPage, 1)));
            EXPECT_EQ(ActiveId(d), TextStyleOptionsManager::kDropCapPage);
            // Dropped brings them back at once, and its font page then edits the cap's own font.
            Press(ControlOf<QRadioButton>(cap, TextStyleDropCap::kTypeIds[1]));
            EXPECT_TRUE(d.IsItemEnabledLook(d.FindPage(TextStyleOptionsManager::kFontPage, 1)->GetTreeItem()));
            ASSERT_TRUE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kFontPage, 1)));
            auto& capFont = PageOf<TextStyleOptionsFont>(d, TextStyleOptionsManager::kFontPage, 1);
            // The page class is the same for text and cap, so the mode is what shows which font
            // this instance edits.
            EXPECT_EQ(capFont.GetFontMode(), TextStyleOptionsFont::kModeDropCap);
            Press(ControlOf<QCheckBox>(capFont, TextStyleOptionsFont::kStrikeoutId));
            d.OnOK();
        },
        setUp);
    ASSERT_EQ(result, IDOK);
}

TEST(TextStyleDialog, DropCapEditsReachTheParagraphWithTheCapsOwnFont)
{
    StyleView t;
    // Made here rather than through RunDialog, because the paragraph and glyph deltas are read
    // after the dialog has closed.
    TextStyleOptionsManager dialog(&t.doc, TextStyleOptionsManager::kDropCapPage, 0, true);
    const CDialog::ModalHook previous = CDialog::SetModalHook([](CDialog& base) {
        auto& d = dynamic_cast<TextStyleOptionsManager&>(base);
        // The dialog reopens at the drop cap's font page left open last time, which refuses while there is no
        // cap: the Drop Cap page is shown instead.
        EXPECT_EQ(d.GetActivePage(), d.FindPage(TextStyleOptionsManager::kDropCapPage));
        auto& cap = PageOf<TextStyleDropCap>(d, TextStyleOptionsManager::kDropCapPage);
        Press(ControlOf<QRadioButton>(cap, TextStyleDropCap::kTypeIds[1]));
        // A spin box emits its change signal from setValue too, so no signal has to be sent by
        // hand here, unlike with the line edits and combos.
        ControlOf<QSpinBox>(cap, TextStyleDropCap::kLinesId)->setValue(4);
        ASSERT_TRUE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kCharSpacingPage, 1)));
        auto& spacing = PageOf<TextStyleOptionsCharSpacing>(d, TextStyleOptionsManager::kCharSpacingPage, 1);
        auto* combo = ControlOf<QComboBox>(spacing, TextStyleOptionsCharSpacing::kSpacingComboId);
        // No spacing of the cap's own yet: Condensed stores an absolute amount.
        combo->setCurrentIndex(2);
        spacing.ChooseSpacing(2);
        // Condensed with no amount given starts at a tenth of a point. Condensed spacing is
        // negative and amounts are in thousandths of a point, hence -100.
        EXPECT_EQ(spacing.GetDelta().Get(Lettrix::GlyphIntLetterSpace, 0), -100);
        d.OnOK();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CDialog::SetModalHook(previous);
    const Lettrix::CParaAttsDelta& edit = dialog.GetParaEditDelta();
    EXPECT_EQ(edit.Get(Lettrix::ParaIntDropCap, 0), 1);
    EXPECT_EQ(edit.Get(Lettrix::ParaIntDropCapLines, 0), 4);
    // The cap's formatting travels inside the paragraph edit: the drop cap attribute carries its
    // own glyph delta. The casts and null checks go down that chain one level at a time.
    const auto* cap = dynamic_cast<const Lettrix::CDropCapAtts*>(edit.Get(Lettrix::ParaAttDropCap, nullptr));
    ASSERT_NE(cap, nullptr);
    ASSERT_NE(cap->GetGlyphAttsDelta(), nullptr);
    EXPECT_EQ(cap->GetGlyphAttsDelta()->Get(Lettrix::GlyphIntLetterSpace, 0), -100);
    // The cap's spacing stays out of the text's own characters.
    EXPECT_FALSE(dialog.GetGlyphEditDelta().Contains(Lettrix::GlyphIntLetterSpace));
}

TEST(TextStyleDialog, AlignmentAndSpacingHangingIndentsAndLineSpacingForms)
{
    StyleView t;
    const int result = t.RunDialog(TextStyleOptionsManager::kAlignSpacingPage, [](TextStyleOptionsManager& d) {
        auto& page = PageOf<PFOptionsSpacing>(d, TextStyleOptionsManager::kAlignSpacingPage);
        Type(ControlOf<QLineEdit>(page, PFOptionsSpacing::kLeftEditId), QStringLiteral("36"));
        auto* special = ControlOf<QComboBox>(page, PFOptionsSpacing::kSpecialComboId);
        special->setCurrentIndex(2);
        ControlOf<QLineEdit>(page, PFOptionsSpacing::kSpecialEditId)->setText(QStringLiteral("18"));
        page.ChooseSpecial(2);
        // A hanging indent of 18 under a left indent of 36 is stored as two values: the other
        // lines start at 36 + 18 = 54, and the first line goes back by 18. The first line thus
        // starts at 54 - 18 = 36, which is what the left field must go on showing.
        EXPECT_EQ(page.GetDelta().Get(Lettrix::ParaIntFirstIndent, 0), -18000);
        EXPECT_EQ(page.GetDelta().Get(Lettrix::ParaIntStartIndent, 0), 54000);
        // The left field shows where the first line starts.
        EXPECT_EQ(ControlOf<QLineEdit>(page, PFOptionsSpacing::kLeftEditId)->text(), QStringLiteral("36"));

        auto* form = ControlOf<QComboBox>(page, PFOptionsSpacing::kLineSpacingComboId);
        struct Case {
            int form;
            int mode;
        };
        // The order of the combo entries is not the order of the stored leading modes, so each
        // form is paired with its mode. The second check in the loop makes sure that the combo
        // still shows the chosen form once the page has taken it.
        for (const Case c : {Case{PFOptionsSpacing::Double, 0}, Case{PFOptionsSpacing::Exactly, 2},
                             Case{PFOptionsSpacing::AtLeast, 1}, Case{PFOptionsSpacing::PointsizePercent, 3}}) {
            SCOPED_TRACE(c.form);
            form->setCurrentIndex(c.form);
            page.ChooseLineForm(c.form);
            EXPECT_EQ(page.GetDelta().Get(Lettrix::ParaIntLeadingType, -1), c.mode);
            EXPECT_EQ(form->currentIndex(), c.form);
        }
        // Double spacing is twice the single line, and Exactly keeps that length.
        form->setCurrentIndex(PFOptionsSpacing::Double);
        page.ChooseLineForm(PFOptionsSpacing::Double);
        // Taken while Double is in force, because the next choice replaces it. Exactly must start
        // from this length, so changing the form alone does not move the lines.
        const double doubled = page.EffectiveLineSpacing(true);
        EXPECT_DOUBLE_EQ(doubled, 2.0 * page.GetSingleLineHeight());
        form->setCurrentIndex(PFOptionsSpacing::Exactly);
        page.ChooseLineForm(PFOptionsSpacing::Exactly);
        // Leading is stored as a whole number, so the expected length is cut to an integer in the
        // same way.
        EXPECT_EQ(page.GetDelta().Get(Lettrix::ParaIntLeading, 0), int(doubled));
        d.OnOK();
    });
    ASSERT_EQ(result, IDOK);
}

TEST(TextStyleDialog, BreaksAndJustificationKeepWhatTheirFieldsDoNotChange)
{
    StyleView t;
    t.RunDialog(TextStyleOptionsManager::kBreaksPage, [](TextStyleOptionsManager& d) {
        auto& breaks = PageOf<PFOptionsBreaks>(d, TextStyleOptionsManager::kBreaksPage);
        // With one reference there are no mixed values, so neither box may show the third,
        // undecided state.
        for (const int id : {PFOptionsBreaks::kKeepTogetherId, PFOptionsBreaks::kBreakBeforeId})
            EXPECT_NE(ControlOf<QCheckBox>(breaks, id)->checkState(), Qt::PartiallyChecked);
        auto* together = ControlOf<QCheckBox>(breaks, PFOptionsBreaks::kKeepTogetherId);
        const bool before = together->checkState() == Qt::Checked;
        Press(together);
        // The old state is passed as the default, so a page that stored nothing would give back
        // the old value and fail here.
        EXPECT_EQ(breaks.GetDelta().Get(Lettrix::ParaBoolKeepTogether, before), !before);

        ASSERT_TRUE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kJustifyPage)));
        auto& justify = PageOf<PFOptionsJustify>(d, TextStyleOptionsManager::kJustifyPage);
        auto* minimum = ControlOf<QLineEdit>(justify, PFOptionsJustify::kFieldIds[0]);
        Type(minimum, QStringLiteral("125"));
        EXPECT_DOUBLE_EQ(justify.GetDelta().Get(Lettrix::ParaFloatMinWordSpacing, 0.0), 1.25);
        // An empty field is refused on this page: the value 1.25 stays and the field shows 125
        // again. Leaving it empty would show something other than what is stored.
        Type(minimum, QString());
        EXPECT_DOUBLE_EQ(justify.GetDelta().Get(Lettrix::ParaFloatMinWordSpacing, 0.0), 1.25);
        EXPECT_EQ(minimum->text(), QStringLiteral("125"));
        auto* letterMax = ControlOf<QLineEdit>(justify, PFOptionsJustify::kFieldIds[5]);
        // The largest letter spacing may not go below 100 per cent, so 50 is refused and the
        // earlier value must still be there. The smallest, with field index 4, accepts 80 because
        // its range lies on the other side of 100.
        const double maxBefore = justify.GetDelta().Get(Lettrix::ParaFloatMaxLetterSpacing, 0.0);
        Type(letterMax, QStringLiteral("50"));
        EXPECT_DOUBLE_EQ(justify.GetDelta().Get(Lettrix::ParaFloatMaxLetterSpacing, 0.0), maxBefore);
        Type(ControlOf<QLineEdit>(justify, PFOptionsJustify::kFieldIds[4]), QStringLiteral("80"));
        EXPECT_DOUBLE_EQ(justify.GetDelta().Get(Lettrix::ParaFloatMinLetterSpacing, 0.0), 0.8);
        d.OnOK();
    });
}

// Each justification field has its spin button beside it: a click on its upper half adds a per cent, on its
// lower half takes one away, within the field's range.
TEST(TextStyleDialog, JustificationSpinsStepTheirFieldsWithinTheirRanges)
{
    StyleView t;
    t.RunDialog(TextStyleOptionsManager::kJustifyPage, [](TextStyleOptionsManager& d) {
        // The dialog may open at a page left open by an earlier run in this context, so the page
        // is shown explicitly before its controls are clicked.
        ASSERT_TRUE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kJustifyPage)));
        auto& justify = PageOf<PFOptionsJustify>(d, TextStyleOptionsManager::kJustifyPage);
        const auto spinOf = [&](int field) {
            return dynamic_cast<OUISpinButtonBuddy*>(justify.GetDlgItem(PFOptionsJustify::kSpinIds[field]));
        };
        // Checks the pairing for all six fields before any click: a button tied to the wrong field
        // would make the results below meaningless.
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(PFOptionsJustify::kSpinIds[i]);
            auto* spin = spinOf(i);
            ASSERT_NE(spin, nullptr);
            EXPECT_EQ(spin->GetBuddy(), ControlOf<QLineEdit>(justify, PFOptionsJustify::kFieldIds[i]));
        }
        const auto click = [&](int field, bool up) {
            OUISpinButtonBuddy* spin = spinOf(field);
            ASSERT_NE(spin, nullptr);
            // One pixel inside the top edge hits the upper half, one pixel inside the bottom edge
            // the lower half. The middle is avoided, since the halves meet there.
            const QPoint at(spin->width() / 2, up ? 1 : spin->height() - 2);
            // The press reports the left button as held and the release reports no button held, as
            // Qt does for a real click. Both are needed to finish one step.
            QMouseEvent press(QEvent::MouseButtonPress, at, spin->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            // sendEvent delivers the event before it returns, so the field can be read straight
            // after the click.
            QCoreApplication::sendEvent(spin, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, spin->mapToGlobal(at), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(spin, &release);
        };
        auto* minimum = ControlOf<QLineEdit>(justify, PFOptionsJustify::kFieldIds[0]);
        Type(minimum, QStringLiteral("125"));
        click(0, true);
        // Both the field and the stored factor must follow: 125 goes to 126 and 1.26. The two
        // steps down after it give 125 and 124, so 1.24 shows that each click counts once.
        EXPECT_EQ(minimum->text(), QStringLiteral("126"));
        EXPECT_DOUBLE_EQ(justify.GetDelta().Get(Lettrix::ParaFloatMinWordSpacing, 0.0), 1.26);
        click(0, false);
        click(0, false);
        EXPECT_DOUBLE_EQ(justify.GetDelta().Get(Lettrix::ParaFloatMinWordSpacing, 0.0), 1.24);
        // Letter spacing keeps its minimum at or below 100 per cent and its maximum at or above.
        Type(ControlOf<QLineEdit>(justify, PFOptionsJustify::kFieldIds[4]), QStringLiteral("100"));
        // The minimum already stands at the top of its range, so a step up changes nothing.
        click(4, true);
        EXPECT_DOUBLE_EQ(justify.GetDelta().Get(Lettrix::ParaFloatMinLetterSpacing, 0.0), 1.0);
        Type(ControlOf<QLineEdit>(justify, PFOptionsJustify::kFieldIds[5]), QStringLiteral("100"));
        // The maximum is at the bottom of its range and does not go down, but the step up after it
        // works and gives 1.01. The spin thus stops at the limit without getting stuck there.
        click(5, false);
        EXPECT_DOUBLE_EQ(justify.GetDelta().Get(Lettrix::ParaFloatMaxLetterSpacing, 0.0), 1.0);
        click(5, true);
        EXPECT_DOUBLE_EQ(justify.GetDelta().Get(Lettrix::ParaFloatMaxLetterSpacing, 0.0), 1.01);
        d.OnOK();
    });
}

// The header band keeps its fade from the shadow colour to the face colour whichever page is shown: its right
// edge is the face colour on the first page and on every later one.
TEST(TextStyleDialog, TheHeaderBandFadesToTheFaceColourOnEveryPage)
{
    StyleView t;
    t.RunDialog(TextStyleOptionsManager::kFontPage, [](TextStyleOptionsManager& d) {
        QWidget* band = d.GetDlgItem(TextStyleOptionsManager::kHeaderId);
        ASSERT_NE(band, nullptr);
        // The expected colour is read from the palette, so the test does not depend on the desktop
        // theme.
        const QColor face = QApplication::palette(band).color(QPalette::Button);
        // Font comes twice, first and last, so that going back to a page already shown is covered
        // too.
        for (const UINT id : {TextStyleOptionsManager::kFontPage, TextStyleOptionsManager::kAlignSpacingPage,
                              TextStyleOptionsManager::kTabsPage, TextStyleOptionsManager::kFontPage}) {
            SCOPED_TRACE(id);
            ASSERT_TRUE(d.ShowPage(d.FindPage(id)));
            const QImage shown = band->grab().toImage();
            ASSERT_FALSE(shown.isNull());
            // The last column, at half height, where the fade must have reached its end colour and
            // no title text is expected.
            const QColor right = shown.pixelColor(shown.width() - 1, shown.height() / 2);
            // The three channel differences are added up and may come to 12, for example 4 in
            // each, because the last step of a fade need not hit the end colour exactly.
            EXPECT_LE(std::abs(right.red() - face.red()) + std::abs(right.green() - face.green())
                          + std::abs(right.blue() - face.blue()),
                      12);
        }
        d.OnCancel();
    });
}

// Every length and number field of the Alignment and Spacing, character Spacing, Drop Cap and Tabs pages has its spin
// button: a press steps the field within its range and the page takes the value as if it had been typed.
TEST(TextStyleDialog, FieldSpinsOfTheParagraphCharacterAndTabsPagesStepTheirFields)
{
    // One row is one press: the text typed first, the direction of the step, and what the field
    // must show afterwards.
    struct Case {
        UINT page;
        int spin;
        int field;
        const char* typed;
        bool up;
        const char* shown;
    };
    // Most rows step from inside the range. The others start at a limit and must stay there: a
    // right indent of 0 does not go negative, 10000 per cent does not rise and a factor of 0.5
    // does not fall.
    const Case kCases[] = {
        {TextStyleOptionsManager::kAlignSpacingPage, PFOptionsSpacing::kLeftSpinId, PFOptionsSpacing::kLeftEditId, "10", true, "11"},
        {TextStyleOptionsManager::kAlignSpacingPage, PFOptionsSpacing::kRightSpinId, PFOptionsSpacing::kRightEditId, "0", false, "0"},
        {TextStyleOptionsManager::kAlignSpacingPage, PFOptionsSpacing::kBeforeSpinId, PFOptionsSpacing::kBeforeEditId, "6", true, "7"},
        {TextStyleOptionsManager::kAlignSpacingPage, PFOptionsSpacing::kAfterSpinId, PFOptionsSpacing::kAfterEditId, "6", false, "5"},
        {TextStyleOptionsManager::kAlignSpacingPage, PFOptionsSpacing::kLengthSpinId, PFOptionsSpacing::kLengthEditId, "12", true, "13"},
        {TextStyleOptionsManager::kAlignSpacingPage, PFOptionsSpacing::kPercentSpinId, PFOptionsSpacing::kPercentEditId, "10000", true, "10000"},
        {TextStyleOptionsManager::kAlignSpacingPage, PFOptionsSpacing::kFactorSpinId, PFOptionsSpacing::kFactorEditId, "0.5", false, "0.5"},
        {TextStyleOptionsManager::kTabsPage, TextStyleTabOptions::kIntervalSpinId, TextStyleTabOptions::kIntervalId, "36", true, "37"},
    };
    // A press on the spin's upper or lower half, as a person clicks it.
    const auto step = [](QWidget* spin, bool up) {
        const QPoint at(spin->width() / 2, up ? 1 : spin->height() - 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, spin->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(spin, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, spin->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(spin, &release);
    };
    StyleView t;
    t.RunDialog(TextStyleOptionsManager::kAlignSpacingPage, [&](TextStyleOptionsManager& d) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.spin);
            TextStylesOptionsManagerPage* page = d.FindPage(c.page);
            ASSERT_NE(page, nullptr);
            // Rows name their own page, so the loop moves between pages. The field is typed into
            // and stepped while its page is showing, as a person would do it.
            ASSERT_TRUE(d.ShowPage(page));
            auto* spin = dynamic_cast<OUISpinButtonBuddy*>(page->GetDlgItem(c.spin));
            auto* field = ControlOf<QLineEdit>(*page, c.field);
            ASSERT_NE(spin, nullptr);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(spin->GetBuddy(), field);
            Type(field, QString::fromLatin1(c.typed));
            step(spin, c.up);
            EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
        }
        // The distance of a drop cap steps once there is a cap.
        auto& dropCap = PageOf<TextStyleDropCap>(d, TextStyleOptionsManager::kDropCapPage);
        ASSERT_TRUE(d.ShowPage(&dropCap));
        // The distance field belongs to a cap, so a cap type is chosen before anything is typed or
        // stepped.
        Press(ControlOf<QAbstractButton>(dropCap, TextStyleDropCap::kTypeIds[1]));
        auto* distance = ControlOf<QLineEdit>(dropCap, TextStyleDropCap::kDistanceId);
        Type(distance, QStringLiteral("2"));
        step(dropCap.GetDlgItem(TextStyleDropCap::kDistanceSpinId), true);
        EXPECT_EQ(distance->text(), QStringLiteral("3"));
        // Kerning switched on takes the stepped size, down to its least of 1 point.
        auto& spacing = PageOf<TextStyleOptionsCharSpacing>(d, TextStyleOptionsManager::kCharSpacingPage);
        ASSERT_TRUE(d.ShowPage(&spacing));
        // Switches kerning on, because the size in the field is stored while kerning is on.
        Press(ControlOf<QAbstractButton>(spacing, TextStyleOptionsCharSpacing::kAutoKernId));
        auto* kern = ControlOf<QLineEdit>(spacing, TextStyleOptionsCharSpacing::kKernEditId);
        Type(kern, QStringLiteral("20"));
        step(spacing.GetDlgItem(TextStyleOptionsCharSpacing::kKernSpinId), true);
        EXPECT_EQ(spacing.GetDelta().Get(Lettrix::GlyphIntKernFrom, 0), 21000);
        // 1 pt is the smallest size allowed. The step down leaves 1000 and does not reach 0, which
        // would mean kerning is off.
        Type(kern, QStringLiteral("1"));
        step(spacing.GetDlgItem(TextStyleOptionsCharSpacing::kKernSpinId), false);
        EXPECT_EQ(spacing.GetDelta().Get(Lettrix::GlyphIntKernFrom, 0), 1000);
        // The page took the stepped interval, and the leader spin steps the other leader past "-" and ".".
        auto& tabs = PageOf<TextStyleTabOptions>(d, TextStyleOptionsManager::kTabsPage);
        ASSERT_TRUE(d.ShowPage(&tabs));
        // The last row of the table stepped the interval from 36 to 37. Three pages have been
        // shown since, so this also proves that the value was stored and not just displayed.
        EXPECT_EQ(tabs.GetInterval(), 37000);
        tabs.ChooseLeader(5);
        auto* leader = dynamic_cast<OUISpinButtonBuddy*>(tabs.GetDlgItem(TextStyleTabOptions::kOtherCharSpinId));
        ASSERT_NE(leader, nullptr);
        EXPECT_EQ(leader->GetBuddy(), ControlOf<QLineEdit>(tabs, TextStyleTabOptions::kOtherCharId));
        // Character codes explain the counts: "!" is 33, so eleven steps reach 44, the comma. The
        // next two, 45 and 46, are "-" and ".", which are skipped, so the twelfth step lands on
        // 47, the slash.
        for (int i = 0; i < 11; ++i)   // "!" up to ","
            step(leader, true);
        step(leader, true);
        EXPECT_EQ(tabs.GetOtherChar(), u'/');
        d.OnCancel();
    });
}

TEST(TextStyleDialog, TabsAddClearAndKeepStopsThePageDoesNotList)
{
    StyleView t;
    auto stops = MakePtr<Lettrix::CTabStops>();
    // A stop of type 4 is one the page does not list. It sits in the paragraph from the start and
    // has to come through every action below untouched.
    stops->Set(Lettrix::CTabStop(9000, 4));
    TextStyleOptionsManager dialog(&t.doc, TextStyleOptionsManager::kTabsPage, 0, true);
    dialog.SetReferenceParaDelta(*Lettrix::Delta(Lettrix::ParaAttTabStops, stops.get()));
    const CDialog::ModalHook previous = CDialog::SetModalHook([](CDialog& base) {
        auto& d = dynamic_cast<TextStyleOptionsManager&>(base);
        auto& tabs = PageOf<TextStyleTabOptions>(d, TextStyleOptionsManager::kTabsPage);
        // The paragraph has a stop, yet the list is empty and both clear buttons are off: the
        // hidden stop does not count as something to clear.
        EXPECT_TRUE(tabs.GetStops().empty());
        EXPECT_EQ(ControlOf<QLabel>(tabs, TextStyleTabOptions::kClearedTextId)->text(), QStringLiteral("None"));
        EXPECT_FALSE(ControlOf<QAbstractButton>(tabs, TextStyleTabOptions::kClearId)->isEnabled());
        EXPECT_FALSE(ControlOf<QAbstractButton>(tabs, TextStyleTabOptions::kClearAllId)->isEnabled());
        auto* position = ControlOf<QLineEdit>(tabs, TextStyleTabOptions::kPositionId);
        // Types a position and adds it, the same two steps a person takes. TypePosition must come
        // before Add, because it tells the page which position is meant.
        const auto add = [&](const char* text) {
            position->setText(QString::fromLatin1(text));
            tabs.TypePosition(position->text());
            tabs.Add();
        };
        add("36");
        tabs.ChooseAlignment(2);
        tabs.ChooseLeader(1);
        // The same position as the first stop, this time with its unit written out. It must lead
        // to one stop at 36 and not to two, which is why three calls give a list of two.
        add("36 pt");
        add("72");
        ASSERT_EQ(tabs.GetStops().size(), 2u);
        // The first stop now has the alignment and leader chosen after it was added. Alignment 2
        // and leader 1 show up as type 2 and a dot.
        EXPECT_EQ(tabs.GetStops()[0].GetType(), 2);
        EXPECT_EQ(tabs.GetStops()[0].GetLeaderChar(), U'.');
        // New stops take the alignment and leader chosen last.
        EXPECT_EQ(tabs.GetStops()[1].GetType(), 2);
        EXPECT_EQ(tabs.GetStops()[1].GetPosition(), 72000);

        // Clearing the last selects the one before; clearing the only one leaves none selected.
        position->setText(QStringLiteral("72"));
        tabs.TypePosition(position->text());
        tabs.Clear();
        EXPECT_EQ(tabs.GetSelected(), 0);
        EXPECT_EQ(tabs.GetClearedText(), QStringLiteral("72 pt"));
        // No position is typed this time: the stop at 36 was selected by the previous clear and is
        // the one that goes. With an empty list the selection is -1, not 0.
        tabs.Clear();
        EXPECT_EQ(tabs.GetSelected(), -1);
        // Adding a stop after ClearAll must not take back the "All" shown as cleared, because on
        // OK the old stops still have to go before the new one is set.
        add("10");
        tabs.ClearAll();
        add("20");
        EXPECT_EQ(tabs.GetClearedText(), QStringLiteral("All"));

        // The page's own stepping is tested here without the spin button: eleven steps from 33 to
        // 44, then a jump over 45 and 46 to 47. Going back makes the same jump, from the slash to
        // the comma.
        for (int i = 0; i < 11; ++i)   // "!" up to ","
            tabs.StepOtherChar(1);
        EXPECT_EQ(tabs.GetOtherChar(), u',');
        tabs.StepOtherChar(1);
        EXPECT_EQ(tabs.GetOtherChar(), u'/');
        tabs.StepOtherChar(-1);
        EXPECT_EQ(tabs.GetOtherChar(), u',');
        d.OnOK();
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CDialog::SetModalHook(previous);
    // The attribute comes back as a general type, so it is cast to tab stops first; a null result
    // covers both a missing attribute and one of another kind.
    const auto* saved =
        dynamic_cast<const Lettrix::CTabStops*>(dialog.GetParaEditDelta().Get(Lettrix::ParaAttTabStops, nullptr));
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->size(), 2);
    // ClearAll was pressed, but the stop of type 4 at 9000 is still there, followed by the one
    // added afterwards at 20000. Those at 36, 72 and 10 pt are gone, which leaves exactly two.
    EXPECT_EQ(saved->at(0).GetPosition(), 9000);
    EXPECT_EQ(saved->at(0).GetType(), 4);
    EXPECT_EQ(saved->at(1).GetPosition(), 20000);
}

// AutoFit scales the text of one frame so that it just fits: overflowing text shrinks, a few words grow, and
// artistic text (which grows with its words) is not offered the command.
TEST(TextAutoFit, ScalesFrameTextToJustFitItsFrameInOneStep)
{
    StyleView t;
    // Makes a frame of 144 by 72 pt. Its shape is set first, then the text area is fitted to it,
    // and the words come last, so that they are laid out in the final frame.
    const auto frameWith = [&t](const QString& words) {
        auto frame = MakePtr<CFrameTextDo>(0);
        frame->FitShapeToRect(CRect(0, 0, 144000, 72000), O2DLtGeneral());
        frame->FitTextToFrame();
        frame->GetTextAtts()->SetText(words);
        return t.Add(CPtr<CBaseDo>(frame));
    };
    // The layout is read under the text's lock, which ends when this helper returns. Callers
    // therefore get a plain answer and hold nothing.
    const auto overflows = [](const CPtr<CBaseDo>& object) {
        const auto guard = object->GetTextAtts()->Lock();
        return StyleView::StoryOf(object).GetFirstLayout()->IsOverflowed();
    };
    // Sixty times 18 characters make 1080, far more than a frame of this size can hold.
    QString many;
    for (int i = 0; i < 60; ++i)
        many += QStringLiteral("overflowing words ");
    struct Case {
        const char* name;
        QString words;
        bool grows;
    };
    const Case cases[] = {{"too much text", many, false}, {"a few words", QStringLiteral("few"), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPtr<CBaseDo> frame = frameWith(c.words);
        t.Select({frame});
        const int before = StyleView::GlyphValue(frame, 0, Lettrix::GlyphIntSize);
        // Checks the starting point: long text must overflow and the single word must not, or the
        // result of AutoFit would prove nothing.
        EXPECT_EQ(overflows(frame), !c.grows);
        ASSERT_TRUE(t.Update(CTextCt::kAutoFit).enabled);
        // The stack keeps the step of the first case while the second runs, so the count is
        // compared with the one taken just before.
        const int steps = t.UndoSize();
        ASSERT_TRUE(t.Run(CTextCt::kAutoFit));
        EXPECT_EQ(t.UndoSize(), steps + 1);
        const int after = StyleView::GlyphValue(frame, 0, Lettrix::GlyphIntSize);
        // One comparison serves both cases: the size must rise for the few words and must not rise
        // for the long text. The sizes are printed when it fails.
        EXPECT_EQ(after > before, c.grows) << before << " -> " << after;
        EXPECT_FALSE(overflows(frame));
        // Undo and Redo must each restore the exact size. The frame has to end up in its scaled
        // state again, because the last check works on that.
        ASSERT_TRUE(t.doc.GetCmdStack()->Undo());
        EXPECT_EQ(StyleView::GlyphValue(frame, 0, Lettrix::GlyphIntSize), before);
        ASSERT_TRUE(t.doc.GetCmdStack()->Redo());
        EXPECT_EQ(StyleView::GlyphValue(frame, 0, Lettrix::GlyphIntSize), after);
        // Just fits: a little larger would overflow.
        {
            // The lock is limited to this block, so it is released before overflows takes its own.
            const auto guard = frame->GetTextAtts()->Lock();
            Lettrix::CStory& story = StyleView::StoryOf(frame);
            // Scales everything by 5 per cent straight in the story, without an undo step. The
            // characters are given as a start and a count, the paragraphs as first and last index,
            // hence the -1.
            Lettrix::ScaleStoryText(story, 0, story.GetClientGlyphCount(), 0, story.GetParagraphCount() - 1, 1.05, 1.05);
        }
        EXPECT_TRUE(overflows(frame));
    }
    // Artistic text is selected alone; its box follows the words, so there is no fixed frame to
    // fit.
    t.Select({t.AddText(QStringLiteral("artistic"))});
    EXPECT_FALSE(t.Update(CTextCt::kAutoFit).enabled);
}

namespace {

// A language of the table without an installed dictionary; none when every one is installed.
std::optional<std::int32_t> LanguageWithoutDictionary()
{
    // Takes the first code in the list with no dictionary on this machine, so the language used
    // can differ from one machine to the next. Tests must compare with the returned code and not
    // with a fixed one.
    for (const std::int32_t code : {1060, 1027, 1055, 1032, 1058, 1038, 1029})
        if (!Lettrix::ProofReaderLanguages::GetInstance()->Get(code))
            return code;
    return std::nullopt;
}

// A control that does not exist counts as disabled, so a false result alone does not prove that
// the control is there. Qt also reports a control as disabled when one of its parents is.
bool Enabled(TextStylesOptionsManagerPage& page, int id)
{
    const QWidget* control = page.GetDlgItem(id);
    return control && control->isEnabled();
}

// The page's tree handle is the Qt item itself in another type. A page without an item, or one at
// the top level, gives an empty string.
QString ParentTitle(TextStylesOptionsManagerPage& page)
{
    const auto* item = reinterpret_cast<QTreeWidgetItem*>(page.GetTreeItem());
    return item && item->parent() ? item->parent()->text(0) : QString();
}

} // namespace

TEST(TextStyleDialog, LanguagePageKeepsALanguageWithoutDictionaryAndRefusesATypedUnknownName)
{
    const std::optional<std::int32_t> missing = LanguageWithoutDictionary();
    // A name without an installed dictionary gives NoProofing. The test needs one installed
    // language and one that is missing, so it is skipped where the machine cannot offer both.
    const std::int32_t english = Lettrix::ProofReaderLanguages::GetInstance()->GetCode(QStringLiteral("English (US)"));
    if (!missing || english == Lettrix::LanguageCode::NoProofing)
        GTEST_SKIP() << "needs hunspell-en-us and a table language without a dictionary";
    StyleView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("one two"));
    // Set directly in the story, so the undo stack is still empty when the dialog first opens.
    StyleView::StoryOf(text).ApplyGlyphDelta(0, 7, *Lettrix::Delta(Lettrix::GlyphIntLanguage, *missing));
    t.Edit(text, 0, 7);
    const auto box = [](TextStyleOptionsManager& d) {
        auto& page = PageOf<TextStyleOptionsLanguage>(d, TextStyleOptionsManager::kLanguagePage);
        return ControlOf<QComboBox>(page, TextStyleOptionsLanguage::kLanguageBoxId);
    };

    // Looking at the page and leaving it changes nothing, though the shown name is no installed language.
    ASSERT_TRUE(t.RunWith(CTextCt::kCharacterDialog, [&](TextStyleOptionsManager& d) {
        auto& page = PageOf<TextStyleOptionsLanguage>(d, TextStyleOptionsManager::kLanguagePage);
        EXPECT_EQ(ParentTitle(page), QStringLiteral("Character"));
        ASSERT_TRUE(d.ShowPage(&page));
        // A language without a dictionary is shown with "? " in front of its name. That text is
        // not in the list of languages, so the page must not take it for a name somebody typed.
        EXPECT_EQ(box(d)->currentText(), QStringLiteral("? ") + Lettrix::ProofReaderLanguage::GetName(*missing));
        EXPECT_FALSE(page.IsChanged());
        // Leaving the page checks the language field. The shown name passes because it has not
        // been changed, and OK then keeps the code as it was.
        ASSERT_TRUE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kFontPage)));
        d.OnOK();
    }));
    EXPECT_EQ(t.UndoSize(), 0);
    EXPECT_EQ(StyleView::GlyphValue(text, 0, Lettrix::GlyphIntLanguage), *missing);

    // A typed name nobody has keeps the dialog open on the page with "Unsupported Language".
    ASSERT_TRUE(t.RunWith(CTextCt::kCharacterDialog, [&](TextStyleOptionsManager& d) {
        auto& page = PageOf<TextStyleOptionsLanguage>(d, TextStyleOptionsManager::kLanguagePage);
        ASSERT_TRUE(d.ShowPage(&page));
        box(d)->setEditText(QStringLiteral("Klingon"));
        // Two message boxes will come up, one for the attempt to change the page and one for OK.
        // Each uses up one prepared answer, and the count of two below shows that both attempts
        // were refused.
        OCScopedResponder answers({IDOK, IDOK});
        EXPECT_FALSE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kFontPage)));
        d.OnOK();
        EXPECT_EQ(d.GetActivePage(), &page);
        ASSERT_EQ(answers->Asked().size(), 2u);
        EXPECT_EQ(answers->Asked()[0].text, QStringLiteral("Unsupported Language"));
        // OK was refused and the dialog is still open, so it is ended directly with the cancel
        // result; the callback must not return with it running.
        d.EndDialog(IDCANCEL);
    }));
    EXPECT_EQ(t.UndoSize(), 0);

    // A chosen language is the text's, with its spelling to be checked again.
    ASSERT_TRUE(t.RunWith(CTextCt::kCharacterDialog, [&](TextStyleOptionsManager& d) {
        ASSERT_TRUE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kLanguagePage)));
        QComboBox* languages = box(d);
        const int index = languages->findText(QStringLiteral("English (US)"));
        ASSERT_GE(index, 0);
        languages->setCurrentIndex(index);
        // The list is searched by name and the pick is announced by hand, because setting the
        // index from code does not emit activated.
        emit languages->activated(index);
        d.OnOK();
    }));
    ASSERT_EQ(t.UndoSize(), 1);
    EXPECT_EQ(StyleView::GlyphValue(text, 0, Lettrix::GlyphIntLanguage), english);
    // Index 6 is the last letter of "one two": together with index 0 this shows that the language
    // covers the selection from end to end.
    EXPECT_EQ(StyleView::GlyphValue(text, 6, Lettrix::GlyphIntLanguage), english);
}

TEST(TextStyleDialog, InitialWordsBoxesExcludeEachOtherAndEnableWhatTheyNeed)
{
    StyleView t;
    t.RunDialog(TextStyleOptionsManager::kInitialWordsPage, [](TextStyleOptionsManager& d) {
        using P = PFOptionsInitialWords;
        auto& page = PageOf<P>(d, TextStyleOptionsManager::kInitialWordsPage);
        EXPECT_EQ(ActiveId(d), TextStyleOptionsManager::kInitialWordsPage);
        EXPECT_EQ(ParentTitle(page), QStringLiteral("Paragraph"));
        // Reads the state afresh on each call, which matters here because pressing one box can
        // change another.
        const auto checked = [&page](int id) { return ControlOf<QCheckBox>(page, id)->isChecked(); };
        // A paragraph without initial words.
        EXPECT_EQ(ControlOf<QSpinBox>(page, P::kWordCountId)->value(), 3);
        EXPECT_EQ(ControlOf<QLineEdit>(page, P::kStopCharsId)->text(), QStringLiteral(".?!:"));
        for (const int id : {P::kSmallCapsId, P::kAllCapsId, P::kUnderlineId, P::kBoldId, P::kItalicId, P::kOtherId})
            EXPECT_FALSE(checked(id)) << id;
        EXPECT_FALSE(Enabled(page, P::kOtherId));
        EXPECT_FALSE(Enabled(page, P::kWordCountId));
        EXPECT_FALSE(Enabled(page, P::kStopCharsId));
        // With no box set there is nothing to store, although the count shows 3 and the stop
        // characters are filled in. These defaults do not make an attribute by themselves.
        EXPECT_EQ(page.BuildAtt(false), nullptr);

        // The first formatting box brings the word count to life: a count is of use only when the
        // words get some formatting.
        Press(ControlOf<QCheckBox>(page, P::kAllCapsId));
        EXPECT_TRUE(Enabled(page, P::kWordCountId));
        // Small capitals and all capitals exclude each other: setting one clears the other, tried
        // in both directions.
        Press(ControlOf<QCheckBox>(page, P::kSmallCapsId));
        EXPECT_TRUE(checked(P::kSmallCapsId));
        EXPECT_FALSE(checked(P::kAllCapsId));
        Press(ControlOf<QCheckBox>(page, P::kAllCapsId));
        EXPECT_FALSE(checked(P::kSmallCapsId));

        // Clears the formatting boxes in one go, and the fields that depend on them are disabled
        // again.
        Press(ControlOf<QAbstractButton>(page, P::kClearAllId));
        EXPECT_FALSE(checked(P::kAllCapsId));
        EXPECT_FALSE(Enabled(page, P::kStopCharsId));

        // The spin box is disabled at this moment, but setting a value from code still works in Qt
        // and still goes through its limits, so both ends of the range can be tested: 0 becomes
        // the smallest count and 5000 the largest.
        auto* words = ControlOf<QSpinBox>(page, P::kWordCountId);
        words->setValue(0);
        EXPECT_EQ(words->value(), P::kMinWords);
        words->setValue(5000);
        EXPECT_EQ(words->value(), P::kMaxWords);
        words->setValue(5);
        Type(ControlOf<QLineEdit>(page, P::kStopCharsId), QStringLiteral(";"));
        Press(ControlOf<QCheckBox>(page, P::kBoldId));
        // Values survive a visit to another page.
        ASSERT_TRUE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kBreaksPage)));
        ASSERT_TRUE(d.ShowPage(&page));
        EXPECT_TRUE(checked(P::kBoldId));
        EXPECT_EQ(words->value(), 5);
        d.OnOK();
        // The callback runs inside DoModal, so the dialog object still exists after OnOK and its
        // edit can be read here.
        const Lettrix::CInitialWordsAtt* att = d.GetParaEditDelta().GetInitialWordsAtt();
        ASSERT_NE(att, nullptr);
        EXPECT_EQ(att->GetWordCount(), 5);
        EXPECT_EQ(att->GetEndAfter().AsCString(), QStringLiteral(";"));
        ASSERT_NE(att->GetGlyphAttsDelta(), nullptr);
        EXPECT_TRUE(att->GetGlyphAttsDelta()->Get(Lettrix::GlyphBoolBold, false));
        // All capitals was set and cleared again earlier. It must be absent from the delta, not
        // stored as false, which would switch capitals off in those words.
        EXPECT_FALSE(att->GetGlyphAttsDelta()->Contains(Lettrix::GlyphBoolAllCaps));
    });
}

TEST(TextStyleDialog, InitialWordsTakeTheNestedFontDialogsFormattingAndClearingRemovesThem)
{
    StyleView t;
    // A paragraph whose first seven words are italic. It is built once by a function called on the
    // spot, and it has to live until the dialog has run, because the setup below takes it by
    // reference.
    const auto existing = [] {
        auto words = MakePtr<Lettrix::CInitialWordsAtt>();
        auto delta = Lettrix::CGlyphAttsDelta::Make();
        delta->Add(Lettrix::GlyphBoolItalic, true);
        words->SetGlyphAttsDelta(delta->GetShared().get());
        words->SetWordCount(7);
        auto paragraph = Lettrix::CParaAttsDelta::Make();
        paragraph->Add(Lettrix::ParaAttInitialWords, words.get());
        return paragraph;
    }();
    using P = PFOptionsInitialWords;
    const int result = t.RunDialog(
        TextStyleOptionsManager::kInitialWordsPage,
        [](TextStyleOptionsManager& d) {
            auto& page = PageOf<P>(d, TextStyleOptionsManager::kInitialWordsPage);
            EXPECT_TRUE(ControlOf<QCheckBox>(page, P::kItalicId)->isChecked());
            EXPECT_EQ(ControlOf<QSpinBox>(page, P::kWordCountId)->value(), 7);

            // Cancelled, the Font dialog changes nothing; OK brings back its capitals as the box and its face
            // as other formatting.
            for (const int answer : {IDCANCEL, IDOK}) {
                bool nested = false;
                // The hook that runs this very callback is still installed, so it is swapped for
                // one that handles the nested dialog and put back right after the button press.
                // Otherwise the inner dialog would be driven by the outer callback.
                const CDialog::ModalHook outer = CDialog::SetModalHook([&](CDialog& inner) {
                    auto& fonts = dynamic_cast<TextStyleOptionsManager&>(inner);
                    // Records in one flag that the dialog opened and that it is in the mode for
                    // initial words. If it does not open, the flag stays false and the check after
                    // the press fails.
                    nested = fonts.GetMode() == TextStyleOptionsManager::kModeInitialWords;
                    EXPECT_EQ(fonts.GetPages().size(), 1u);
                    auto& font = PageOf<TextStyleOptionsFont>(fonts, TextStyleOptionsManager::kFontPage);
                    font.ChooseFace(QStringLiteral("DejaVu Sans"));
                    Press(ControlOf<QCheckBox>(font, TextStyleOptionsFont::kAllCapsId));
                    // Cancel comes first in the loop, so the page is still unchanged when the
                    // round with OK makes the same edits.
                    answer == IDOK ? fonts.OnOK() : fonts.OnCancel();
                });
                Press(ControlOf<QAbstractButton>(page, P::kFontId));
                CDialog::SetModalHook(outer);
                EXPECT_TRUE(nested);
                // All capitals has a box of its own on this page, while the face has none and is
                // shown through the box for other formatting. Both follow OK and neither follows
                // Cancel, and the italic set before stays in both rounds.
                EXPECT_EQ(ControlOf<QCheckBox>(page, P::kAllCapsId)->isChecked(), answer == IDOK);
                EXPECT_EQ(ControlOf<QCheckBox>(page, P::kOtherId)->isChecked(), answer == IDOK);
                EXPECT_EQ(Enabled(page, P::kOtherId), answer == IDOK);
                EXPECT_TRUE(ControlOf<QCheckBox>(page, P::kItalicId)->isChecked());
            }
            const QString dejaVu = QStringLiteral("DejaVu Sans");
            EXPECT_EQ(page.GetOtherFormatting().Get(Lettrix::GlyphStringFace, QString()), dejaVu);
            // The attribute joins both sources: the capitals from the page's box and the face from
            // the other formatting.
            const CPtr<Lettrix::CInitialWordsAtt> built = page.BuildAtt(false);
            ASSERT_NE(built, nullptr);
            EXPECT_TRUE(built->GetGlyphAttsDelta()->Get(Lettrix::GlyphBoolAllCaps, false));
            EXPECT_EQ(built->GetGlyphAttsDelta()->Get(Lettrix::GlyphStringFace, QString()), dejaVu);

            // Every box clear: the paragraph loses its initial words, whatever the count says.
            Press(ControlOf<QAbstractButton>(page, P::kClearAllId));
            EXPECT_FALSE(Enabled(page, P::kOtherId));
            d.OnOK();
            // The key must be present with a null value: that tells the paragraph to drop its
            // initial words. A missing key would mean no change and leave the seven italic words
            // in place.
            EXPECT_TRUE(d.GetParaEditDelta().Contains(Lettrix::ParaAttInitialWords));
            EXPECT_EQ(d.GetParaEditDelta().GetInitialWordsAtt(), nullptr);
        },
        [&existing](TextStyleOptionsManager& d) { d.SetReferenceParaDelta(*existing); });
    EXPECT_EQ(result, IDOK);
}

TEST(TextStyleDialog, CharacterPreviewKeepsItsSampleReadableAndShowsTheChosenFont)
{
    struct SizeCase {
        int size;
        int windowPixels;
        int shown;
    };
    // The window height caps the sample at 750 for each pixel, so 40 pixels allow 30000 and a size
    // of 50000 is cut to that. Below 6000 the sample is raised to 6000, also for an unset size of
    // 0. A window of no height sets no cap, so 50000 stays.
    const SizeCase kSizes[] = {
        {12000, 40, 12000}, {50000, 40, 30000}, {3000, 40, 6000}, {0, 40, 6000}, {50000, 0, 50000},
    };
    for (const SizeCase& c : kSizes) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(StoryPreviewChar::SampleSize(c.size, c.windowPixels), c.shown);
    }
    struct BackgroundCase {
        COLORREF window;
        COLORREF text;
        COLORREF background;
    };
    // The window colour is used unless the text is closer to it than 64 levels. Text of 230 on
    // white is 25 away, so the background becomes 230 - 64 = 166; text of 40 on black gets 40 + 64
    // = 104.
    const BackgroundCase kBackgrounds[] = {
        {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)},
        {RGB(255, 255, 255), RGB(230, 230, 230), RGB(166, 166, 166)},   // light text: 64 levels darker
        {RGB(255, 255, 255), RGB(191, 191, 191), RGB(255, 255, 255)},   // exactly 64 apart: the window's
        {RGB(0, 0, 0), RGB(40, 40, 40), RGB(104, 104, 104)},            // dark text: 64 levels lighter
    };
    for (const BackgroundCase& c : kBackgrounds) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StoryPreviewChar::ChooseBackground(c.window, c.text), c.background);
    }

    StyleView t;
    t.RunDialog(TextStyleOptionsManager::kFontPage, [](TextStyleOptionsManager& d) {
        auto& font = PageOf<TextStyleOptionsFont>(d, TextStyleOptionsManager::kFontPage);
        const StoryPreviewChar* preview = font.GetPreview();
        ASSERT_NE(preview, nullptr);
        auto* faces = ControlOf<QComboBox>(font, TextStyleOptionsFont::kFaceId);
        const int index = faces->findText(QStringLiteral("DejaVu Sans"));
        ASSERT_GE(index, 0) << "needs fonts-dejavu-core";
        faces->setCurrentIndex(index);
        emit faces->activated(index);
        EXPECT_EQ(preview->GetText(), QStringLiteral("DejaVu Sans"));
        // Looks at what was really drawn: the corner pixel is taken as background, and one pixel
        // of another colour anywhere is enough. Both loops stop at the first one found.
        const QImage picture = preview->GetBackBuffer();
        const QRgb background = picture.pixel(0, 0);
        bool inked = false;
        for (int y = 0; y < picture.height() && !inked; ++y)
            for (int x = 0; x < picture.width() && !inked; ++x)
                inked = picture.pixel(x, y) != background;
        EXPECT_TRUE(inked);
        d.OnCancel();
    });
}

TEST(TextStyleDialog, ParagraphPagesPreviewTheirEditsInASampleThatLeavesWithTheDialog)
{
    StyleView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("Some words"));
    t.Edit(text, 0, 4);
    Lettrix::CRoot& root = *t.doc.GetTextRoot();
    // The number of stories before the dialog opens, which is the measure for the samples added
    // while it is open and for their removal at the end.
    const std::size_t stories = root.GetStories().size();
    t.RunDialog(TextStyleOptionsManager::kAlignSpacingPage, [&](TextStyleOptionsManager& d) {
        // Each paragraph page has its preview.
        for (const UINT id : {TextStyleOptionsManager::kAlignSpacingPage, TextStyleOptionsManager::kJustifyPage,
                              TextStyleOptionsManager::kBreaksPage, TextStyleOptionsManager::kInitialWordsPage,
                              TextStyleOptionsManager::kDropCapPage}) {
            SCOPED_TRACE(id);
            ASSERT_NE(d.FindPage(id), nullptr);
            EXPECT_NE(d.FindPage(id)->GetParaPreview(), nullptr);
        }
        auto& page = PageOf<PFOptionsSpacing>(d, TextStyleOptionsManager::kAlignSpacingPage);
        // The sample is made when its page first shows.
        ASSERT_TRUE(d.ShowPage(&page));
        const StoryPreviewPara* preview = page.GetParaPreview();
        ASSERT_TRUE(preview->IsAttached());
        EXPECT_EQ(preview->GetRoot(), &root);
        // One temporary sample for each preview shown so far.
        std::size_t samples = 0;
        for (const auto& shown : d.GetPages()) {
            // The previews declare no QObject class of their own: found by type.
            for (const QWidget* child : shown->GetWidget()->findChildren<QWidget*>()) {
                const auto* sampled = dynamic_cast<const StoryPreviewWnd*>(child);
                // Previews of pages not shown so far exist but have no sample yet, so only
                // attached ones are counted. How many there are depends on the pages shown, hence
                // a count and not a fixed number.
                samples += sampled && sampled->IsAttached() ? 1 : 0;
            }
        }
        EXPECT_GE(samples, 1u);
        // The list of stories includes the temporary samples, while the size of the root leaves
        // them out, so code that goes by that size does not meet the previews.
        EXPECT_EQ(root.GetStories().size(), stories + samples);
        EXPECT_EQ(root.size(), int(stories));
        const Lettrix::CStory& sample = *preview->GetStory();
        const auto alignOf = [&sample](int paragraph) {
            return sample.GetParagraph(paragraph)->GetParaAtts()->Get(Lettrix::ParaIntAlign);
        };
        // Choosing Centre shows at once in the sample paragraph, not in its neighbours.
        auto* align = ControlOf<QComboBox>(page, PFOptionsSpacing::kAlignComboId);
        align->setCurrentIndex(1);
        emit align->activated(1);
        // The sample has the edited paragraph at index 1, with one before and one after it for
        // comparison. The edit must stay within the middle one.
        EXPECT_EQ(alignOf(1), 1);
        EXPECT_NE(alignOf(0), 1);
        EXPECT_NE(alignOf(2), 1);
        // A typed indent too.
        Type(ControlOf<QLineEdit>(page, PFOptionsSpacing::kLeftEditId), QStringLiteral("20"));
        // The indent is given in points and reaches the sample in thousandths, so 20 shows as
        // 20000, with no OK needed.
        EXPECT_EQ(sample.GetParagraph(1)->GetParaAtts()->Get(Lettrix::ParaIntStartIndent), 20000);
        d.OnCancel();
    });
    // However the dialog ends, its samples are gone from the root, and nothing of them is in the project.
    EXPECT_EQ(root.GetStories().size(), stories);
    // The samples showed the new alignment and indent, but the dialog was cancelled, so the real
    // paragraph still has alignment 0.
    EXPECT_EQ(t.StoryOf(text).GetParagraph(0)->GetParaAtts()->Get(Lettrix::ParaIntAlign), 0);
}

TEST(TextStyleDialog, TheFontPagesColourButtonTakesAColourFromTheDocumentsColoursOrNone)
{
    StyleView t;
    t.RunDialog(TextStyleOptionsManager::kFontPage, [&t](TextStyleOptionsManager& d) {
        auto& font = PageOf<TextStyleOptionsFont>(d, TextStyleOptionsManager::kFontPage);
        // Opens the colour flyout from the page's button and lets act choose in it, or close it
        // untouched by doing nothing. The hook must be set before ChooseFill, since the flyout
        // opens and ends within that call.
        const auto pick = [&font](const std::function<void(FillSwatchFlyout&)>& act) {
            const OUIFlyout::TrackHook previous = OUIFlyout::SetTrackHook([&act](OUIFlyout& flyout) {
                act(dynamic_cast<FillSwatchFlyout&>(flyout));
            });
            font.ChooseFill(TextStyleOptionsFont::kTextFillId);
            OUIFlyout::SetTrackHook(previous);
        };
        // The flyout lists the no-colour cell, then the document's solid colours, and opens on the text's.
        const std::optional<COLORREF> before = font.GetFillColour(TextStyleOptionsFont::kTextFillId);
        int cells = 0;
        const OrvexUiGdi::CFillSwatchCell* colour = nullptr;
        pick([&](FillSwatchFlyout& flyout) {
            cells = flyout.GetSwatch()->GetCellCount();
            ASSERT_GE(cells, 2) << "the document lists solid colours";
            EXPECT_EQ(flyout.GetSwatch()->GetCellAt(0)->GetIndex(), -1);
            // Row 0 is the cell for no colour, so the search starts at 1. It takes the first
            // colour that differs from the current one; picking the same colour would not show
            // whether the choice had any effect. A text without a colour is compared as if it were
            // black.
            for (int row = 1; row < cells && !colour; ++row) {
                const OrvexUiGdi::CFillSwatchCell* cell = flyout.GetSwatch()->GetCellAt(row);
                if (cell->GetFill().GetLastColour() && cell->GetFill().GetLastColour()->GetRGB() != before.value_or(0))
                    colour = cell;
            }
            ASSERT_NE(colour, nullptr);
            flyout.ChooseCell(*const_cast<OrvexUiGdi::CFillSwatchCell*>(colour));
        });
        ASSERT_TRUE(font.GetFillColour(TextStyleOptionsFont::kTextFillId).has_value());
        const COLORREF chosen = *font.GetFillColour(TextStyleOptionsFont::kTextFillId);
        EXPECT_NE(chosen, before.value_or(0));
        // The choice must also reach the delta as a text fill, not just the button, or OK would
        // lose it.
        EXPECT_TRUE(dynamic_cast<const CTextFillAtt*>(font.GetDelta().Get(Lettrix::GlyphAttFill, {})));

        // Closed without a choice: nothing changes.
        pick([](FillSwatchFlyout&) {});
        EXPECT_EQ(font.GetFillColour(TextStyleOptionsFont::kTextFillId), chosen);

        // The no-colour cell: an empty fill.
        pick([](FillSwatchFlyout& flyout) { flyout.ChooseCell(*flyout.GetSwatch()->GetCellAt(0)); });
        EXPECT_FALSE(font.GetFillColour(TextStyleOptionsFont::kTextFillId).has_value());
        const auto* none = dynamic_cast<const CTextFillAtt*>(font.GetDelta().Get(Lettrix::GlyphAttFill, {}));
        ASSERT_NE(none, nullptr);
        // No colour is stored as a fill attribute that is there but empty. It may have no fill
        // object, or a fill without a colour; either counts.
        EXPECT_FALSE(none->GetFill() && none->GetFill()->GetLastColour());
        d.OnCancel();
        (void)t;
    });
}

// Text formatted through the dialog keeps every value through saving and reading back, and draws as before
// in DejaVu Sans (fonts-dejavu-core).
TEST(TextStyleDialog, FormattedTextSavesReopensEqualAndDrawsAsBefore)
{
    StyleView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("Styled words"));
    // All twelve characters get the face and size. The second run below takes just the first six,
    // "Styled", so the saved text holds two different runs of formatting.
    t.Edit(text, 0, 12);
    ASSERT_TRUE(t.RunWith(CTextCt::kCharacterDialog, [](TextStyleOptionsManager& d) {
        // Whichever page was left open last time.
        ASSERT_TRUE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kFontPage)));
        auto& font = PageOf<TextStyleOptionsFont>(d, TextStyleOptionsManager::kFontPage);
        font.ChooseFace(QStringLiteral("DejaVu Sans"));
        Type(ControlOf<QComboBox>(font, TextStyleOptionsFont::kSizeId), QStringLiteral("24"));
        d.OnOK();
    }));
    t.Edit(text, 0, 6);
    ASSERT_TRUE(t.RunWith(CTextCt::kCharacterDialog, [](TextStyleOptionsManager& d) {
        // Whichever page was left open last time.
        ASSERT_TRUE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kFontPage)));
        auto& font = PageOf<TextStyleOptionsFont>(d, TextStyleOptionsManager::kFontPage);
        Press(ControlOf<QCheckBox>(font, TextStyleOptionsFont::kUnderlineId));
        Press(ControlOf<QCheckBox>(font, TextStyleOptionsFont::kAllCapsId));
        ASSERT_TRUE(d.ShowPage(d.FindPage(TextStyleOptionsManager::kAlignSpacingPage)));
        auto& spacing = PageOf<PFOptionsSpacing>(d, TextStyleOptionsManager::kAlignSpacingPage);
        Type(ControlOf<QLineEdit>(spacing, PFOptionsSpacing::kLeftEditId), QStringLiteral("10"));
        d.OnOK();
    }));
    ASSERT_EQ(t.UndoSize(), 2);
    // Makes sure the text really has mixed formatting before it is saved: index 0 is in "Styled",
    // index 8 in "words". Without the difference the comparison afterwards would prove little.
    ASSERT_TRUE(StyleView::GlyphValue(text, 0, Lettrix::GlyphBoolUnderline));
    ASSERT_FALSE(StyleView::GlyphValue(text, 8, Lettrix::GlyphBoolUnderline));
    // The text selection is dropped before saving, so the editing state plays no part in it.
    t.doc.GetTextRoot()->SetCurrentSelection(nullptr);

    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("objects", true);
    // The object is written to a session node under its class name, and CreateObject then builds a
    // new object from that name and the stored values. The error code is printed if it fails.
    node->PutObject(text.get(), text->GetOutputRuntimeClassName());
    IPropHandler* handler = nullptr;
    int error = 0;
    ASSERT_TRUE(node->CreateObject(handler, error)) << error;
    const CPtr<CBaseDo> reopened(dynamic_cast<CBaseDo*>(handler));
    ASSERT_NE(reopened, nullptr);

    const Lettrix::CStory& before = StyleView::StoryOf(text);
    const Lettrix::CStory& after = StyleView::StoryOf(reopened);
    // The counts are compared first and stop the test when they differ, because the loop below
    // uses the indexes of one story on the other.
    ASSERT_EQ(after.GetClientGlyphCount(), before.GetClientGlyphCount());
    for (int i = 0; i < before.GetClientGlyphCount(); ++i)
        EXPECT_TRUE(after.GetGlyph(i).GetAtts()->IsSameValue(*before.GetGlyph(i).GetAtts())) << i;
    ASSERT_EQ(after.GetParagraphCount(), before.GetParagraphCount());
    // The two stories hold separate attribute objects, so their flattened values are compared and
    // not their addresses.
    for (int p = 0; p < before.GetParagraphCount(); ++p)
        EXPECT_TRUE(after.GetParagraph(p)->GetParaAtts()->GetFlat() == before.GetParagraph(p)->GetParaAtts()->GetFlat())
            << p;

    const CRect bounds = reopened->GetBounds();
    OrvexGDI::CBitmapRC rc;
    // One pixel stands for 500 units, and the added 1 keeps the remainder of the division from
    // being cut off: a width of 60200 gives 120 + 1 = 121 pixels. The bounds passed last tie the
    // object's own area to the bitmap.
    ASSERT_TRUE(rc.Create(CSize(bounds.Width() / 500 + 1, bounds.Height() / 500 + 1), 32, bounds));
    rc.Clear(RGB(255, 255, 255), 255);
    // It is the reopened object that is drawn, onto opaque white, so the picture also tests what
    // was read back.
    reopened->DrawContent(&rc);
    ExpectMatchesGolden(*rc.DetachLtBitmap(), QStringLiteral("golden/commandtargets/text-style-dialog.png"), 48);
}

// Every page's title fits the tree ("Alignment and Spacing" under Paragraph, not "Alignment and Sp..."), and the
// pages, band and buttons stand to its right inside the dialog.
TEST(TextStyleDialog, TheTreeShowsEveryTitleWhole)
{
    StyleView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("one two"));
    t.Edit(text, 0, 3);
    t.RunDialog(TextStyleOptionsManager::kAlignSpacingPage, [](TextStyleOptionsManager& d) {
        auto* tree = qobject_cast<QTreeWidget*>(d.GetDlgItem(TextStyleOptionsManager::kTreeId));
        ASSERT_NE(tree, nullptr);
        // Items under a closed group have no row rectangle to measure, so every group is opened
        // first.
        tree->expandAll();
        const QFontMetrics metrics(tree->font());
        // A std::function, because the check calls itself for the children and a lambda held by
        // auto cannot name itself.
        std::function<void(QTreeWidgetItem*)> check = [&](QTreeWidgetItem* item) {
            SCOPED_TRACE(item->text(0).toStdString());
            const QRect row = tree->visualItemRect(item);
            // The left edge of the row already includes the indent of its level, so a nested title
            // has less room than a top one. The width is that of the viewport, which leaves out
            // the frame and any scroll bar.
            EXPECT_LE(row.left() + metrics.horizontalAdvance(item->text(0)), tree->viewport()->width());
            for (int i = 0; i < item->childCount(); ++i)
                check(item->child(i));
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            check(tree->topLevelItem(i));
        const QWidget* frame = d.GetDlgItem(TextStyleOptionsManager::kPageFrameId);
        ASSERT_NE(frame, nullptr);
        // In Qt the right edge of a rectangle is its last pixel inside, so greater than means that
        // the page frame starts clear of the tree.
        EXPECT_GT(frame->x(), tree->geometry().right());
        EXPECT_LE(frame->geometry().right(), d.GetDialogWindow()->width());
        d.OnCancel();
    });
}
