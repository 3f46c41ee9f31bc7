// The Edit Text window on a selected text: OK puts the edited copy into the object as one undo step, Cancel
// leaves the project as it was, hidden formatting shows one face while the story keeps its attributes, the
// size box takes sizes with decimals and refuses those out of range, and the window's settings survive.
#include "TargetTestSupport.h"

#include "commandtargets/TextCt.h"
#include "dialogs/StoryEditor.h"
#include "document/Preferences.h"
#include "support/PreferencesSnapshot.h"
#include "dialogs/StoryEditorFontFaceCombo.h"
#include "dialogs/StoryEditorFontSizeCombo.h"
#include "dialogs/StoryEditorInfo.h"
#include "objects/ArtTextDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/textengine/CmdInsertText.h"
#include "platform/textengine/CmdSelectAll.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/ProofReaderLanguages.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/ui/EditCtrl.h"
#include "text/TextAtt.h"

#include <QDialog>
#include <QInputMethodEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QLayout>
#include <QToolBar>
#include <QToolTip>
#include <QMenu>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>

using namespace TargetTest;

namespace {

// The view these tests share: a document with settings storage and an undo stack, plus helpers
// that place a text and drive the window without a user.
struct EditTextView : TargetView {
    EditTextView()
    {
        // The window keeps its settings under Misc in this registry, so the registry is set up
        // before a test opens the window or loads its settings.
        OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                        QStringLiteral("0.1"), QStringLiteral("Misc"));
        doc.GetCmdStack()->SetStackSize(64);
    }
    CPtr<CBaseDo> AddText(const QString& words)
    {
        // The words go in before the bounds are taken, because the bounds depend on them.
        auto text = MakePtr<CArtTextDo>();
        text->SetText(words);
        const CRect bounds = text->GetBounds();
        // Shifts the text so that its left edge lands on 0 and its top on 100000. With bounds
        // starting at left 500 and top -2000 the shift is (-500, 102000), which gives exactly that
        // place.
        text->Transform(O2DLtGeneral::TransformPlusTranslate(O2DLtGeneral(), CSize(-bounds.left, 100000 - bounds.top)));
        return Add(CPtr<CBaseDo>(text));
    }
    // Edit Text through the view's routing, act standing in for the user; whether the window opened.
    bool EditWith(const std::function<void(CStoryEditor&)>& act)
    {
        bool opened = false;
        // The hook runs in place of the modal loop, so act has to press OK or Cancel itself. If
        // the command opens no dialog, opened stays false; a dialog of another class makes the
        // reference cast throw.
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& dialog) {
            opened = true;
            act(dynamic_cast<CStoryEditor&>(dialog));
        });
        Run(CTextCt::kEditText);
        // The previous hook returns at once, since this one refers to locals of this call.
        CDialog::SetModalHook(previous);
        return opened;
    }
    // Counts the stories in the document's text root. The window's working copy is one of them, so
    // the count tells whether the copy has come or gone.
    int StoryCount() const { return int(doc.GetTextRoot()->GetStories().size()); }
};

// Replaces the whole text in the window as typing would.
void EditTextReplaceAll(CStoryEditor& editor, const QString& text)
{
    OuiLettrix::CEditCtrl* edit = editor.GetEditCtrl();
    // A failed ASSERT returns from this helper only, not from the test that called it.
    ASSERT_NE(edit, nullptr);
    // The insertion replaces what is selected, so everything has to be selected first; otherwise
    // the new text would join the old one.
    edit->ApplyCmd(MakePtr<Lettrix::CCmdSelectAll>());
    edit->ApplyCmd(MakePtr<Lettrix::CCmdInsertText>(text));
}

// The faces and sizes the window's layout draws its glyphs with.
std::set<std::pair<QString, int>> EditTextShownFonts(OuiLettrix::CEditCtrl& edit)
{
    // A set keeps one entry for each distinct pair of face and size, so its size is the number of
    // different looks on show.
    std::set<std::pair<QString, int>> fonts;
    const Lettrix::CStory& story = *edit.GetStory();
    // The lines and their composed attributes are read from the layout, so it is composed first to
    // match the current text and formatting setting.
    edit.GetLayout()->Compose();
    for (const Lettrix::CLinePart& line : edit.GetColumn()->Lines()) {
        for (int i = line.GetFirst(); i < line.GetEnd(); ++i) {
            // A line holds composed attributes only where it draws a glyph differently from the
            // story. Null means that the glyph's own attributes apply, and those are read from the
            // story instead.
            const Lettrix::CGlyphAtts* atts = line.GetComposedAtts(i);
            if (!atts)
                atts = story.GetGlyph(i).GetAtts().get();
            fonts.insert({atts->Get(Lettrix::GlyphStringFace), atts->Get(Lettrix::GlyphIntSize)});
        }
    }
    return fonts;
}

} // namespace

TEST(EditTextWindow, OkReplacesTheTextAsOneUndoStepAndUndoBringsItBack)
{
    EditTextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("Hello there"));
    t.Select({text});
    // The whole tree is kept as bytes, so the comparison after the undo covers the rest of the
    // project too and not just the words.
    const QByteArray before = t.Tree();
    const int steps = t.UndoSize();
    const int stories = t.StoryCount();
    ASSERT_TRUE(t.EditWith([&](CStoryEditor& editor) {
        EXPECT_EQ(t.StoryCount(), stories + 1) << "the copy is edited in the document's text root";
        EditTextReplaceAll(editor, QStringLiteral("Good morning"));
        EXPECT_EQ(text->GetTextAtts()->GetText(), QStringLiteral("Hello there")) << "the page waits for OK";
        // This test leaves by the toolbar's OK; others call OnOK directly.
        editor.OnToolOK();
    }));
    EXPECT_EQ(text->GetTextAtts()->GetText(), QStringLiteral("Good morning"));
    EXPECT_EQ(t.UndoSize(), steps + 1);
    EXPECT_EQ(t.UndoTitle(), QStringLiteral("Edit Text"));
    EXPECT_EQ(t.StoryCount(), stories) << "the copy left the root with the window";
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(text->GetTextAtts()->GetText(), QStringLiteral("Hello there"));
    EXPECT_EQ(t.Tree(), before);
}

TEST(EditTextWindow, CancelLeavesTheProjectUntouched)
{
    EditTextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("Keep me"));
    t.Select({text});
    const QByteArray before = t.Tree();
    const int steps = t.UndoSize();
    const int stories = t.StoryCount();
    // The text is really changed in the window before Cancel, so the checks below show that the
    // change stayed in the copy.
    ASSERT_TRUE(t.EditWith([](CStoryEditor& editor) {
        EditTextReplaceAll(editor, QStringLiteral("Thrown away"));
        editor.OnCancel();
    }));
    EXPECT_EQ(text->GetTextAtts()->GetText(), QStringLiteral("Keep me"));
    EXPECT_EQ(t.UndoSize(), steps);
    EXPECT_EQ(t.StoryCount(), stories);
    EXPECT_EQ(t.Tree(), before);
}

// A shape without text gets its text only when OK brings some: in the same step as the edit, so that Cancel, or
// OK on an empty text, leaves neither text nor an undo step behind.
TEST(EditTextWindow, AShapeWithoutTextGetsItOnlyWithTheEditAsOneStep)
{
    // typed is what goes into the window, ok chooses between OK and Cancel, and kept tells whether
    // the shape should have text and an undo step afterwards.
    struct Case {
        const char* typed;
        bool ok;
        bool kept;
    };
    // Only real words together with OK are kept. Cancel drops the words, and OK on an empty text
    // has nothing to keep.
    const Case kCases[] = {{"Hello", false, false}, {"Hello", true, true}, {"", true, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.typed << (c.ok ? " OK" : " Cancel"));
        // A new document for each case, so no text or undo step is carried over from the case
        // before.
        EditTextView t;
        const CPtr<CBaseDo> shape = t.Add(Square(5000));
        t.Select({shape});
        const QByteArray before = t.Tree();
        const int steps = t.UndoSize();
        ASSERT_TRUE(t.EditWith([&c](CStoryEditor& editor) {
            EditTextReplaceAll(editor, QString::fromLatin1(c.typed));
            if (c.ok)
                editor.OnOK();
            else
                editor.OnCancel();
        }));
        // Nothing may be left behind here: the undo count, the shape and the whole tree have to be
        // as they were before the window opened.
        if (!c.kept) {
            EXPECT_EQ(t.UndoSize(), steps);
            EXPECT_FALSE(shape->IsPermitted(3)) << "the shape has no text";
            EXPECT_EQ(t.Tree(), before);
            continue;
        }
        EXPECT_EQ(t.UndoSize(), steps + 1);
        EXPECT_EQ(t.UndoTitle(), QStringLiteral("Edit Text"));
        // The shape had no text before, so the pointer is checked before the lines below go
        // through it.
        ASSERT_NE(shape->GetTextAtts(), nullptr);
        EXPECT_EQ(shape->GetTextAtts()->GetText(), QStringLiteral("Hello"));
        t.doc.GetCmdStack()->Undo();
        EXPECT_EQ(t.Tree(), before) << "one undo takes the text and its edit away";
    }
}

TEST(EditTextWindow, EmptiedTextIsTakenAwayOnOk)
{
    EditTextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("Gone"));
    t.Select({text});
    const int steps = t.UndoSize();
    // Objects are counted on the current layer before the edit, so that the deletion shows as
    // exactly one fewer.
    const std::size_t objects = t.Layer(t.Spread()->GetCurrentLayerIndex())->GetObjects().size();
    ASSERT_TRUE(t.EditWith([](CStoryEditor& editor) {
        EditTextReplaceAll(editor, QString());
        editor.OnOK();
    }));
    // Emptying the text and deleting its object together make one step, so a single undo would
    // cover both.
    EXPECT_EQ(t.UndoSize(), steps + 1);
    EXPECT_EQ(t.Layer(t.Spread()->GetCurrentLayerIndex())->GetObjects().size(), objects - 1)
        << "a text object left without text is deleted";
}

TEST(EditTextWindow, OfferedForOneObjectThatHasOrMayTakeText)
{
    EditTextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("One"));
    t.Select({text});
    EXPECT_TRUE(t.Update(CTextCt::kEditText).enabled);
    t.Select({t.Add(Square(5000))});
    EXPECT_TRUE(t.Update(CTextCt::kEditText).enabled) << "a shape may receive text";
    // Two objects are refused even though each of them alone would be accepted, because the window
    // edits a single text.
    t.Select({text, t.Add(Square(9000))});
    EXPECT_FALSE(t.Update(CTextCt::kEditText).enabled);
    t.Select({});
    EXPECT_FALSE(t.Update(CTextCt::kEditText).enabled);
    // The callback is empty because it is not expected to run: EditWith returns false when the
    // command opens no dialog.
    EXPECT_FALSE(t.EditWith([](CStoryEditor&) {})) << "nothing selected: no window";
}

TEST(EditTextWindow, HiddenFormattingShowsOneFaceAndSizeWhileTheStoryKeepsItsOwn)
{
    EditTextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("Big small"));
    {
        Lettrix::CStory& story = text->GetTextAtts()->GetStory();
        auto big = Lettrix::CGlyphAttsDelta::Make();
        big->Add(Lettrix::GlyphIntSize, 36000);
        big->Add(Lettrix::GlyphStringFace, QStringLiteral("DejaVu Sans"));
        // The range ends before glyph 3, so only the three letters of Big get the new face and 36
        // points, sizes being in thousandths of a point. The space and the word small keep theirs,
        // which gives the two fonts expected below.
        story.ApplyGlyphDelta(0, 3, *big);
    }
    t.Select({text});
    ASSERT_TRUE(t.EditWith([](CStoryEditor& editor) {
        OuiLettrix::CEditCtrl& edit = *editor.GetEditCtrl();
        const Lettrix::CStory& story = *edit.GetStory();
        // Glyph 0 lies in Big and glyph 5 in small, one from each format. The attribute pointers
        // themselves are kept, so the later comparison fails even if the story got equal
        // attributes in a new object.
        const CPtr<Lettrix::CGlyphAtts> firstBefore = story.GetGlyph(0).GetAtts();
        const CPtr<Lettrix::CGlyphAtts> lastBefore = story.GetGlyph(5).GetAtts();
        ASSERT_TRUE(editor.IsShowingFormatting());
        EXPECT_EQ(EditTextShownFonts(edit).size(), 2u) << "the story's own two fonts";

        editor.OnToggleFormatting();
        EXPECT_FALSE(editor.IsShowingFormatting());
        const std::set<std::pair<QString, int>> plain = EditTextShownFonts(edit);
        ASSERT_EQ(plain.size(), 1u);
        // With formatting hidden, the one look comes from the window's settings and not from
        // either part of the text.
        EXPECT_EQ(*plain.begin(), std::make_pair(editor.GetInfo().fontName, editor.GetInfo().fontSize));
        EXPECT_EQ(story.GetGlyph(0).GetAtts(), firstBefore) << "the story keeps its attributes";
        EXPECT_EQ(story.GetGlyph(5).GetAtts(), lastBefore);

        editor.OnToggleFormatting();
        EXPECT_EQ(EditTextShownFonts(edit).size(), 2u);
        editor.OnCancel();
    }));
}

TEST(EditTextWindow, TheSizeBoxReadsAndShowsSizesWithDecimals)
{
    // The size is in thousandths of a point; no value means that the text is refused.
    struct Case {
        const char* text;
        std::optional<int> size;
    };
    // A number without a unit is in points, so 12.5 gives 12.5 * 1000 = 12500, and one inch is 72
    // points or 72000. Spaces around the number do no harm. The upper limit lies between 9999.99,
    // which is taken, and 10000, which is refused; zero, negative numbers, words and an empty text
    // are refused as well.
    const Case kCases[] = {
        {"72", 72000},      {"12.5", 12500},    {"12.5 pt", 12500}, {" 9 ", 9000},     {"1 in", 72000},
        {"9999.99", 9999990}, {"10000", std::nullopt}, {"-1", std::nullopt}, {"0", std::nullopt},
        {"abc", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CStoryEditorFontSizeCombo::ParseText(QString::fromLatin1(c.text)), c.size);
    }
    // A whole number of points is shown without decimals, and a negative size gives an empty text
    // instead of a number.
    EXPECT_EQ(CStoryEditorFontSizeCombo::FormatSize(12500), QStringLiteral("12.5 pt"));
    EXPECT_EQ(CStoryEditorFontSizeCombo::FormatSize(12000), QStringLiteral("12 pt"));
    EXPECT_EQ(CStoryEditorFontSizeCombo::FormatSize(-1), QString());
    EXPECT_NE(CStoryEditorFontSizeCombo::FormatSize(12500), CStoryEditorFontSizeCombo::FormatSize(12000));
}

TEST(EditTextWindow, ASizeTypedIntoTheBoxIsAppliedOnlyWithinRange)
{
    EditTextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("Size me"));
    t.Select({text});
    ASSERT_TRUE(t.EditWith([](CStoryEditor& editor) {
        OuiLettrix::CEditCtrl& edit = *editor.GetEditCtrl();
        CStoryEditorFontSizeCombo& box = *editor.GetFontSizeBox();
        // The size is read from and applied to the selection, so the whole text is selected before
        // the first reading.
        edit.ApplyCmd(MakePtr<Lettrix::CCmdSelectAll>());
        const int original = edit.GetGlyphAttsRange().Get(Lettrix::GlyphIntSize);
        // One size too large, one negative and one that is no number. After each the text must
        // keep its size and the box must drop what was typed.
        for (const char* refused : {"10000", "-1", "xyz"}) {
            SCOPED_TRACE(refused);
            box.setEditText(QString::fromLatin1(refused));
            editor.OnSizeChosen();
            EXPECT_EQ(edit.GetGlyphAttsRange().Get(Lettrix::GlyphIntSize), original);
            EXPECT_EQ(box.currentText(), CStoryEditorFontSizeCombo::FormatSize(original)) << "the box shows the text's size again";
        }
        box.setEditText(QStringLiteral("12.5"));
        editor.OnSizeChosen();
        EXPECT_EQ(edit.GetGlyphAttsRange().Get(Lettrix::GlyphIntSize), 12500);
        EXPECT_EQ(box.currentText(), QStringLiteral("12.5 pt"));
        // Enter in the box applies what was typed.
        box.setFocus();
        box.setEditText(QStringLiteral("72"));
        // sendEvent delivers the key at once, so the new size can be read on the next line. The
        // size was 12.5 points before, so 72000 can only come from this key press.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&box, &enter);
        EXPECT_EQ(edit.GetGlyphAttsRange().Get(Lettrix::GlyphIntSize), 72000);
        editor.OnOK();
    }));
    // After OK the size has to be in the page's own story and not only in the window's copy.
    EXPECT_EQ(text->GetTextAtts()->GetStory().GetGlyph(0).GetAtts()->Get(Lettrix::GlyphIntSize), 72000);
}

// The face box shows the text's face even when the list has no such family (an alias or a missing font), and
// showing it chooses nothing.
TEST(EditTextWindow, TheFaceBoxShowsAFaceTheListLacksWithoutChoosingIt)
{
    EditTextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("Face me"));
    t.Select({text});
    ASSERT_TRUE(t.EditWith([](CStoryEditor& editor) {
        CStoryEditorFontFaceCombo& box = *editor.GetFontFaceBox();
        // The first entry is used as a face known to be in the list, so the list must not be
        // empty.
        ASSERT_GT(box.count(), 0);
        const QString listed = box.itemText(0);
        EXPECT_TRUE(box.SelectFace(listed));
        EXPECT_EQ(box.GetChosenFace(), listed);
        // A face outside the list is reported by false. Its name is still shown, but GetChosenFace
        // stays empty, which lets a caller tell showing a face from choosing one.
        EXPECT_FALSE(box.SelectFace(QStringLiteral("Nowhere Grotesk")));
        EXPECT_EQ(box.currentText(), QStringLiteral("Nowhere Grotesk"));
        EXPECT_EQ(box.GetChosenFace(), QString());
        editor.OnCancel();
    }));
}

TEST(EditTextWindow, TheWindowsSettingsAreKeptWholeFromOneOpeningToTheNext)
{
    EditTextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("Remember"));
    t.Select({text});
    // The window is left by Cancel on purpose: that drops the edit but still stores the window's
    // settings.
    ASSERT_TRUE(t.EditWith([](CStoryEditor& editor) {
        editor.OnToggleFormatting();
        editor.GetDialogWindow()->setGeometry(QRect(40, 50, 500, 300));
        editor.OnCancel();
    }));
    CStoryEditorInfo stored;
    ASSERT_TRUE(stored.Load());
    EXPECT_FALSE(stored.showFormatting);
    // Only the size is compared here; where on the screen the window came to stand is not checked.
    EXPECT_EQ(stored.rect.size(), QSize(500, 300));

    // Each of these values is written and then read into a new object below, so what is compared
    // has come from the storage and not from memory.
    stored.fontSize = 12500;
    stored.fontName = QStringLiteral("DejaVu Serif");
    stored.zoom = 150;
    stored.maximized = true;
    ASSERT_TRUE(stored.Save());
    CStoryEditorInfo read;
    ASSERT_TRUE(read.Load());
    // The normal rectangle is kept beside the maximized flag, so a maximized window does not lose
    // the place it returns to.
    EXPECT_EQ(read.rect, stored.rect);
    EXPECT_TRUE(read.maximized);
    EXPECT_FALSE(read.showFormatting);
    EXPECT_EQ(read.zoom, 150);
    EXPECT_EQ(read.fontSize, 12500) << "a size with decimals is kept";
    EXPECT_EQ(read.fontName, QStringLiteral("DejaVu Serif"));

    // Opened again with formatting hidden, the text shows in the kept face and size.
    read.maximized = false;
    ASSERT_TRUE(read.Save());
    ASSERT_TRUE(t.EditWith([](CStoryEditor& editor) {
        EXPECT_FALSE(editor.IsShowingFormatting());
        const std::set<std::pair<QString, int>> fonts = EditTextShownFonts(*editor.GetEditCtrl());
        ASSERT_EQ(fonts.size(), 1u);
        EXPECT_EQ(*fonts.begin(), std::make_pair(QStringLiteral("DejaVu Serif"), 12500));
        EXPECT_EQ(editor.GetEditCtrl()->GetZoom(), 150) << "hidden formatting keeps its own zoom";
        editor.OnCancel();
    }));
    // Back to the defaults for the other tests.
    ASSERT_TRUE(CStoryEditorInfo().Save());
}

TEST(EditTextWindow, TheSpellingMenuOffersAtMostTenSuggestionsAndReplacesTheWord)
{
    // Without a dictionary no word could be judged right or wrong, so the test stops here with a
    // message.
    ASSERT_TRUE(Lettrix::ProofReaderLanguages::GetInstance()->Get(std::int32_t(Lettrix::LanguageCode::EnglishUK)))
        << "hunspell-en-us is not installed";
    EditTextView t;
    t.doc.GetTextRoot()->SetIsSpellCheckEnabled(true);
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("Teh cat"));
    t.Select({text});
    ASSERT_TRUE(t.EditWith([](CStoryEditor& editor) {
        OuiLettrix::CEditCtrl& edit = *editor.GetEditCtrl();
        Lettrix::CStory& story = *edit.GetStory();
        // In Teh cat the letters c, a and t are glyphs 4 to 6, so 5 puts the caret inside cat. The
        // caret at 1 further down is inside Teh.
        edit.GetSelection().SetCaret(story.gpos(5));
        EXPECT_EQ(editor.BuildSpellingMenu(), nullptr) << "a word spelt right has no menu";
        edit.GetSelection().SetCaret(story.gpos(1));
        // The caller owns the menu and its actions go with it, so the first suggestion is copied
        // as text for use after the word has been replaced.
        const std::unique_ptr<QMenu> menu = editor.BuildSpellingMenu();
        ASSERT_NE(menu, nullptr);
        int suggestions = 0;
        QString first;
        for (const QAction* action : menu->actions()) {
            const int id = action->data().toInt();
            EXPECT_NE(id, 2480) << "no Check Spelling in this menu";
            // Ten ids stand for the suggestions, 2498 to 2507, with 2498 for the first.
            // OnSpellSuggestion counts from 0 instead, so the call with 0 below takes the
            // suggestion whose text is kept here.
            if (id >= 2498 && id <= 2507) {
                if (id == 2498)
                    first = action->text();
                ++suggestions;
            }
        }
        EXPECT_GE(suggestions, 1);
        EXPECT_LE(suggestions, 10);
        ASSERT_FALSE(first.isEmpty());
        editor.OnSpellSuggestion(0);
        QString now;
        // The text is put together glyph by glyph from the window's story, since the page still
        // holds the old words until OK.
        for (int i = 0; i < story.GetClientGlyphCount(); ++i)
            now += QChar(char16_t(story.GetGlyph(i).GetChar()));
        EXPECT_EQ(now, first + QStringLiteral(" cat"));
        // This is the window's own undo, apart from the document's. Glyph 1 of Teh is e, so
        // finding it again shows that the old spelling is back.
        edit.Undo();
        EXPECT_EQ(story.GetGlyph(1).GetChar(), U'e') << "the replacement is one step of the window's own";
        editor.OnCancel();
    }));
}

// The page's marks may be out of date (made before a word was known, or by other options): the window checks its
// words afresh, so a word its spelling menu accepts is never marked misspelt, while an ignored word stays ignored.
TEST(EditTextWindow, TheWindowAndItsSpellingMenuAgreeWhateverThePageMarked)
{
    ASSERT_TRUE(Lettrix::ProofReaderLanguages::GetInstance()->Get(std::int32_t(Lettrix::LanguageCode::EnglishUK)))
        << "hunspell-en-us is not installed";
    EditTextView t;
    t.doc.GetTextRoot()->SetIsSpellCheckEnabled(true);
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("Teh cat zorp"));
    Lettrix::CStory& page = text->GetTextAtts()->GetStory();
    // The marks are set wrong on purpose: Teh as correct (1) and cat as misspelt (2). Only zorp
    // gets a mark that has to last, ignored (3).
    page.SetSpellStatus(0, 3, 1, false);
    page.SetSpellStatus(4, 7, 2, false);
    page.SetSpellStatus(8, 12, 3, false);
    t.Select({text});
    ASSERT_TRUE(t.EditWith([](CStoryEditor& editor) {
        OuiLettrix::CEditCtrl& edit = *editor.GetEditCtrl();
        const Lettrix::CStory& story = *edit.GetStory();
        // Reads the mark from the story on each call, so it gives the state at that moment.
        const auto status = [&story](int index) { return story.GetGlyph(index).GetAtts()->GetSpellStatus(); };
        EXPECT_EQ(status(0), 2) << "Teh";
        EXPECT_EQ(status(4), 1) << "cat";
        EXPECT_EQ(status(8), 3) << "zorp stays ignored";
        // The menu has to agree with the fresh marks: none inside cat, which is now correct, and
        // one inside Teh.
        edit.GetSelection().SetCaret(story.gpos(5));
        EXPECT_EQ(editor.BuildSpellingMenu(), nullptr);
        edit.GetSelection().SetCaret(story.gpos(1));
        EXPECT_NE(editor.BuildSpellingMenu(), nullptr);
        editor.OnCancel();
    }));
}

TEST(EditTextWindow, BoldAndItalicShowAThirdStateForMixedText)
{
    EditTextView t;
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("Bold plain"));
    {
        auto bold = Lettrix::CGlyphAttsDelta::Make();
        bold->Add(Lettrix::GlyphBoolBold, true);
        // Glyphs 0 to 3, the word Bold, become bold; the space and plain stay as they are.
        text->GetTextAtts()->GetStory().ApplyGlyphDelta(0, 4, *bold);
    }
    t.Select({text});
    ASSERT_TRUE(t.EditWith([](CStoryEditor& editor) {
        OuiLettrix::CEditCtrl& edit = *editor.GetEditCtrl();
        const Lettrix::CStory& story = *edit.GetStory();
        // A selection from anchor to caret, and the state the Bold button should show for it.
        struct Case {
            int anchor;
            int caret;
            Qt::CheckState bold;
        };
        // Of the ten glyphs the first four are bold. 0 to 10 and 2 to 7 take in both kinds and
        // give the third state, 0 to 2 lies within the bold word, and 6 to 9 lies within the plain
        // one.
        const Case kCases[] = {{0, 10, Qt::PartiallyChecked}, {0, 2, Qt::Checked}, {6, 9, Qt::Unchecked},
                               {2, 7, Qt::PartiallyChecked}};
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.anchor << ".." << c.caret);
            edit.GetSelection().SetRange(story.gpos(c.anchor), story.gpos(c.caret));
            // The selection was moved directly, so the toolbar is told to read it again before the
            // buttons are asked.
            editor.UpdateToolbar();
            EXPECT_EQ(editor.GetButtonState(CStoryEditor::kBold), c.bold);
            EXPECT_EQ(editor.GetButtonState(CStoryEditor::kItalic), Qt::Unchecked);
        }
        // Bold on the mixed selection makes it one thing, and the button leaves its third state.
        edit.GetSelection().SetRange(story.gpos(0), story.gpos(10));
        editor.OnGlyphBool(CStoryEditor::kBold);
        // Whether the button ends up on or off is left open; what matters is that the selection is
        // no longer mixed.
        EXPECT_NE(editor.GetButtonState(CStoryEditor::kBold), Qt::PartiallyChecked);
        editor.OnCancel();
    }));
}

// Words the dictionary knows are marked correct in the window and made-up ones misspelt, both as the window opens
// and for words typed in it, which the window checks in its idle update once the typing has been handled.
// While the window is open the document's text commands act on the window's selection; closing it gives the
// page its own selection back, or none when none was current.
TEST(EditTextWindow, TheWindowsSelectionIsCurrentWhileItIsOpen)
{
    for (const bool pageHadSelection : {true, false}) {
        SCOPED_TRACE(pageHadSelection ? "page selection current" : "none current");
        EditTextView t;
        const CPtr<CBaseDo> text = t.AddText(QStringLiteral("Words"));
        t.Select({text});
        Lettrix::CRoot& root = *t.doc.GetTextRoot();
        // A selection over the page's text, held here for the whole round because the root is
        // given only a bare pointer to it.
        const auto onPage = MakePtr<Lettrix::CSelection>(&text->GetTextAtts()->GetStory());
        root.SetCurrentSelection(pageHadSelection ? onPage.get() : nullptr);
        const Lettrix::CSelection* before = root.GetCurrentSelection();
        // Holds on to the window's selection after the window has closed, so that it can still be
        // asked below whether it is shown.
        CPtr<Lettrix::CSelection> whileOpen;
        ASSERT_TRUE(t.EditWith([&](CStoryEditor& editor) {
            whileOpen = root.GetCurrentSelection();
            EXPECT_EQ(whileOpen.get(), &editor.GetEditCtrl()->GetSelection());
            // The window draws its selection; the page must not.
            EXPECT_FALSE(whileOpen && whileOpen->IsShown());
            editor.OnCancel();
        }));
        ASSERT_NE(whileOpen, nullptr);
        EXPECT_TRUE(whileOpen->IsShown()) << "shown again once the window lets it go";
        // Compared by address: it must be the very selection that was current before, or null in
        // the second round.
        EXPECT_EQ(root.GetCurrentSelection(), before);
        EXPECT_TRUE(onPage->IsShown());
    }
}

// With tool tips turned off in the preferences the toolbar shows none; otherwise each tool has its piece of text.
TEST(EditTextWindow, ToolbarTipsFollowTheToolTipsPreference)
{
    const PreferencesSnapshot saved;
    // Finds the preference by its name in the key table and writes it through the member pointer
    // stored there; std::get throws if that entry is not a bool. The check at the end makes sure
    // that the value has reached the getter the window uses.
    const auto setToolTips = [](bool on) {
        CPreferences& preferences = *CPreferences::Instance();
        for (const CPreferenceKey& key : CPreferences::GetKeyTable()) {
            if (qstrcmp(key.name, "ToolTips") == 0)
                preferences.*std::get<bool CPreferences::*>(key.field) = on;
        }
        ASSERT_EQ(preferences.GetToolTips(), on);
    };
    setToolTips(true);
    EXPECT_FALSE(CStoryEditor::GetToolTip(CStoryEditor::kToolOK).trimmed().isEmpty());
    setToolTips(false);
    EXPECT_TRUE(CStoryEditor::GetToolTip(CStoryEditor::kToolOK).isEmpty());
    EditTextView t;
    t.Select({t.AddText(QStringLiteral("Tips"))});
    // Gives the tip that appears over the OK button, or an empty text if none does. The button is
    // found by the command id that its default action carries.
    const auto tipShownOver = [](CStoryEditor& editor) {
        QToolButton* ok = nullptr;
        for (QToolButton* button : editor.GetDialogWindow()->findChildren<QToolButton*>()) {
            if (button->defaultAction() && button->defaultAction()->data().toInt() == int(CStoryEditor::kToolOK))
                ok = button;
        }
        // ASSERT cannot be used in a function that returns a value, so the failure is noted here
        // and the null button is handled separately.
        EXPECT_NE(ok, nullptr);
        if (!ok)
            return QString();
        // A tip still showing from before would be read as this button's own, so it is hidden
        // first.
        QToolTip::hideText();
        // Sends the event Qt would send after the mouse has rested on the button, at a point just
        // inside its corner, so no real pointer or waiting is needed.
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), ok->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(ok, &help);
        const QString shown = QToolTip::text();
        QToolTip::hideText();
        return shown;
    };
    for (const bool on : {false, true}) {
        // Set before the window opens, so it applies to the toolbar from the start.
        setToolTips(on);
        ASSERT_TRUE(t.EditWith([&](CStoryEditor& editor) {
            EXPECT_EQ(tipShownOver(editor).isEmpty(), !on) << "tips " << on;
            editor.OnCancel();
        }));
    }
}

TEST(EditTextWindow, AtItsFirstSizeOkAndCancelShowOnTheToolbar)
{
    EditTextView t;
    // Settings that cannot be read leave the window at its first size.
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_NE(settings, nullptr);
    // A single byte that is not valid settings data replaces what earlier tests may have stored,
    // so no kept size can widen the window.
    ASSERT_TRUE(settings->Set(QStringLiteral("Misc"), QStringLiteral("TextEditor"), QByteArray("?")));
    t.Select({t.AddText(QStringLiteral("Words"))});
    ASSERT_TRUE(t.EditWith([](CStoryEditor& editor) {
        QDialog* window = editor.GetDialogWindow();
        ASSERT_NE(window, nullptr);
        window->show();
        // The layouts are worked out at once, for the window and then for its toolbars. Until then
        // it is not settled which buttons have room, and a toolbar hides those that do not fit.
        window->layout()->activate();
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            bar->layout()->activate();
        std::set<int> shown;
        for (QToolButton* button : window->findChildren<QToolButton*>()) {
            // isVisible is false for a button the toolbar had no room for, so only the ids of
            // buttons the user can really see are collected.
            if (button->defaultAction() && button->isVisible())
                shown.insert(button->defaultAction()->data().toInt());
        }
        EXPECT_TRUE(shown.count(int(CStoryEditor::kToolOK)));
        EXPECT_TRUE(shown.count(IDCANCEL));
        editor.OnCancel();
    }));
}

TEST(EditTextWindow, MisspeltWordsAreMarkedInsideTheWindow)
{
    ASSERT_TRUE(Lettrix::ProofReaderLanguages::GetInstance()->Get(std::int32_t(Lettrix::LanguageCode::EnglishUK)))
        << "hunspell-en-us is not installed";
    EditTextView t;
    t.doc.GetTextRoot()->SetIsSpellCheckEnabled(true);
    const CPtr<CBaseDo> text = t.AddText(QStringLiteral("Teh cat"));
    t.Select({text});
    ASSERT_TRUE(t.EditWith([](CStoryEditor& editor) {
        OuiLettrix::CEditCtrl& edit = *editor.GetEditCtrl();
        const Lettrix::CStory& story = *edit.GetStory();
        // The marks as these tests read them: 0 not yet checked, 1 correct, 2 misspelt.
        const auto status = [&story](int index) { return story.GetGlyph(index).GetAtts()->GetSpellStatus(); };
        EXPECT_EQ(status(0), 2) << "the copy is checked as it opens";
        EXPECT_EQ(status(4), 1) << "a word the dictionary knows";
        // Glyph 7 is the end of Teh cat, so the typed text follows the last word.
        edit.GetSelection().SetCaret(story.gpos(7));
        QInputMethodEvent typed;
        // The text goes in from glyph 7, beginning with a space, so satt starts at 8 and dog at
        // 13. The space after each word ends it.
        typed.setCommitString(QStringLiteral(" satt dog "));
        QApplication::sendEvent(&edit, &typed);
        ASSERT_EQ(story.GetGlyph(8).GetChar(), U's');
        EXPECT_EQ(status(8), 0) << "typing only asks for a check";
        EXPECT_TRUE(editor.IsSpellCheckPending());
        // The check runs from the event loop, so events are processed until none is pending.
        // Waiting for events avoids spinning while there is nothing to do.
        while (editor.IsSpellCheckPending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        EXPECT_EQ(status(8), 2);
        EXPECT_EQ(status(13), 1) << "dog";
        EXPECT_EQ(status(4), 1) << "cat";
        editor.OnCancel();
    }));
}

namespace {

// The older binary form of the window's settings, as older versions of the program wrote it.
QByteArray EditTextOlderForm(qint32 schema, qint32 showCmd, QRect normal, bool formatting, qint32 size,
                             const QString& face, bool wide, qint32 zoom)
{
    QByteArray out;
    const auto put32 = [&out](qint32 value) {
        // The bytes are written lowest first whatever the machine's own order, since the form
        // fixes that order.
        const quint32 le = qToLittleEndian(quint32(value));
        out.append(reinterpret_cast<const char*>(&le), 4);
    };
    put32(schema);
    // The placement is eleven numbers of four bytes, 44 in all, and opens with that size. The
    // right and bottom edges are worked out from width and height because QRect::right() is one
    // less: for left 30 and width 400 the form needs 430, not 429.
    for (const qint32 field : {44, 0, showCmd, -1, -1, -1, -1, normal.left(), normal.top(),
                               normal.left() + normal.width(), normal.top() + normal.height()})
        put32(field);
    out.append(char(formatting ? 1 : 0));
    put32(size);
    // These three bytes ahead of the length announce two bytes for each character; without them a
    // character takes one.
    if (wide) {
        out.append(char(0xFF));
        out.append(char(0xFE));
        out.append(char(0xFF));
    }
    // The length is a single byte here. 0xFF opens a longer count, as the name of 2 GB further
    // down uses it, so names given to this helper have to stay shorter than 255 characters.
    out.append(char(face.size()));
    for (const QChar c : face) {
        // The low byte comes first: U+0416 is written as 16 04. In the narrow form the high byte
        // is dropped, so such names must fit in one byte a character.
        out.append(char(c.unicode() & 0xFF));
        if (wide)
            out.append(char(c.unicode() >> 8));
    }
    // Only schema 11 ends with a zoom; for the others the argument is ignored.
    if (schema == 11)
        put32(zoom);
    return out;
}

} // namespace

TEST(EditTextWindow, TheOlderFormOfTheSettingsIsRead)
{
    const QRect place(30, 40, 400, 200);
    // A show command of 1 is read as a normal window, while the 3 in the next case is read as
    // maximized.
    const std::optional<CStoryEditorInfo> ten = CStoryEditorInfo::ReadOlderForm(
        EditTextOlderForm(10, 1, place, false, 14500, QStringLiteral("DejaVu Serif"), false, 0));
    ASSERT_TRUE(ten.has_value());
    EXPECT_EQ(ten->rect, place);
    EXPECT_FALSE(ten->maximized);
    EXPECT_FALSE(ten->showFormatting);
    EXPECT_EQ(ten->fontSize, 14500);
    EXPECT_EQ(ten->fontName, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(ten->zoom, CStoryEditorInfo::kDefaultZoom) << "schema 10 keeps no zoom";

    const std::optional<CStoryEditorInfo> eleven = CStoryEditorInfo::ReadOlderForm(
        EditTextOlderForm(11, 3, place, true, 12000, QStringLiteral("Caf\u00e9 \u0416"), true, 200));
    ASSERT_TRUE(eleven.has_value());
    EXPECT_TRUE(eleven->maximized);
    EXPECT_TRUE(eleven->showFormatting);
    EXPECT_EQ(eleven->fontName, QStringLiteral("Caf\u00e9 \u0416")) << "two bytes a character";
    EXPECT_EQ(eleven->zoom, 200);

    // Values out of range keep their defaults; the rest is read.
    const std::optional<CStoryEditorInfo> odd = CStoryEditorInfo::ReadOlderForm(
        EditTextOlderForm(11, 1, QRect(), true, -5, QStringLiteral(" "), false, 100000));
    ASSERT_TRUE(odd.has_value());
    // An empty QRect is written as four zeros and read back as an empty place. The size of -5, the
    // blank name and the zoom of 100000 each fall back on their own, without making the whole
    // value unreadable.
    EXPECT_TRUE(odd->rect.isEmpty());
    EXPECT_EQ(odd->fontSize, CStoryEditorInfo::kDefaultFontSize);
    EXPECT_EQ(odd->fontName, CStoryEditorInfo().fontName);
    EXPECT_EQ(odd->zoom, CStoryEditorInfo::kDefaultZoom);

    // The valid value that most of the bad ones are made from: 4 bytes of schema, 44 of placement,
    // 1 for formatting, 4 of size, 1 + 4 of name and 4 of zoom, 62 in all.
    const QByteArray good = EditTextOlderForm(11, 1, place, true, 12000, QStringLiteral("Face"), false, 100);
    QByteArray longName = EditTextOlderForm(10, 1, place, true, 12000, QString(), false, 0);
    // An empty name under schema 10 leaves its length byte last, so taking one byte off lets
    // another length be put in its place.
    longName.chop(1);
    // The length grows in steps: FF passes on to two bytes, FF FF passes on to four, and those
    // four read 7FFFFFFF. No characters follow, so the reader has to compare the length with the
    // bytes that are left before it takes them.
    longName.append("\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 7);   // a name of 2 GB claimed
    struct Bad {
        const char* why;
        QByteArray bytes;
    };
    // Each value breaks one rule: there must be data, the schema must be a known one, and the
    // bytes must end exactly where the form ends. Offset 4 is the first byte after the schema, the
    // low byte of the placement's size, so 40 replaces 44 there.
    const Bad kBad[] = {{"empty", QByteArray()},
                        {"schema 12", EditTextOlderForm(12, 1, place, true, 12000, QStringLiteral("Face"), false, 0)},
                        {"cut short", good.left(good.size() - 1)},
                        {"bytes left over", good + QByteArray(1, 'x')},
                        {"placement of another size", QByteArray(good).replace(4, 1, QByteArray(1, char(40)))},
                        {"name longer than the bytes", longName}};
    for (const Bad& bad : kBad) {
        SCOPED_TRACE(bad.why);
        EXPECT_FALSE(CStoryEditorInfo::ReadOlderForm(bad.bytes).has_value());
    }

    // Stored under the window's key, the older form opens the window at its place.
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("0.1"), QStringLiteral("Misc"));
    OCRegistry* settings = OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
    ASSERT_NE(settings, nullptr);
    // Load is given the older bytes under the key that Save also uses, so it has to recognise this
    // form by itself.
    ASSERT_TRUE(settings->Set(QStringLiteral("Misc"), QStringLiteral("TextEditor"), good));
    CStoryEditorInfo read;
    ASSERT_TRUE(read.Load());
    EXPECT_EQ(read.rect, place);
    EXPECT_EQ(read.fontName, QStringLiteral("Face"));
    // Ten bytes hold the schema and only six bytes of the placement, so neither form can be read
    // from them.
    ASSERT_TRUE(settings->Set(QStringLiteral("Misc"), QStringLiteral("TextEditor"), good.left(10)));
    CStoryEditorInfo unread;
    EXPECT_FALSE(unread.Load()) << "a value that is not read leaves the window at its template place";
    // The settings outlive this test, so the defaults are stored over the broken value before
    // another one opens the window.
    ASSERT_TRUE(CStoryEditorInfo().Save());
}
