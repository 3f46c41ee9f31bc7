// The document's text root: made with the program's factory, saved into the "story" fork and read back equal,
// text commands on the document's stack, and the root's events handed to the interface's hook.
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/gdi/FillSolid.h"
#include "platform/textengine/CmdApplyGlyphDelta.h"
#include "platform/textengine/CmdInsertText.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/Events.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/StyleSheet.h"
#include "support/QtPrinters.h"
#include "text/TextFillAtt.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace text_root_test {

using namespace Lettrix;
using TextSelection = Lettrix::CSelection;

class TextRootTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The smallest useful document: one page on a sheet of 72000 by 72000 units, built in
        // memory without opening a file.
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(72000, 72000));
        model.SetPageCount(1);
        m_doc.InitFromDocModel(model, false);
    }
    QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // Two stories: plain text, and one with a bold word, a red text fill, a centred second paragraph and a
    // reserved kind that no one reads.
    void AddStories()
    {
        CRoot& root = *m_doc.GetTextRoot();
        auto first = MakePtr<CStory>(&root);
        first->SetText(QStringLiteral("plain"));
        root.Append(first);
        auto second = MakePtr<CStory>(&root);
        // Indices: "Bold" is 0 to 3, "red" 5 to 7, the paragraph mark 8, and the second paragraph
        // starts at 9. The glyph ranges below exclude their end, so 9 to 12 covers "Cen". The
        // accented letter and the tab check that characters beyond plain letters are saved too.
        second->SetText(QStringLiteral("Bold red\nCentred \u00e9\ttab"));
        second->ApplyGlyphDelta(0, 4, *Delta(GlyphBoolBold, true));
        second->ApplyGlyphDelta(5, 8, *CTextFillAtt::MakeFillDelta(GlyphAttFill, OrvexGDI::CFillSolid(RGB(255, 0, 0), QString())));
        second->ApplyGlyphDelta(9, 12, *Delta(GlyphInt(99), 42));
        second->ApplyParaDelta(1, 1, *Delta(ParaIntAlign, int(Align::Centre)));
        root.Append(second);
    }

    // Declared before the document, so it is destroyed after it and the directory still exists
    // while the document closes.
    QTemporaryDir m_dir;
    CVantilDoc m_doc;
};

// Each story's text, then each glyph's and paragraph's set, compared by value.
void expectSameRoots(CRoot& a, CRoot& b)
{
    // The counts are asserted before the loops because both roots are indexed with the size of the
    // first. A failed assertion leaves this helper but not the calling test.
    ASSERT_EQ(a.size(), b.size());
    for (int s = 0; s < a.size(); ++s) {
        SCOPED_TRACE(s);
        const CStory& x = *a.GetStories()[s];
        const CStory& y = *b.GetStories()[s];
        ASSERT_EQ(x.GetText(), y.GetText());
        // The upper bound is inclusive so that the attributes of the story end are compared too.
        // They are compared by value because the roots belong to different documents and need not
        // share set objects.
        for (int i = 0; i <= x.GetClientGlyphCount(); ++i)
            EXPECT_TRUE(x.GetGlyph(i).GetAtts()->IsSameValue(*y.GetGlyph(i).GetAtts())) << i;
        ASSERT_EQ(x.GetParagraphCount(), y.GetParagraphCount());
        for (int p = 0; p < x.GetParagraphCount(); ++p)
            EXPECT_TRUE(x.GetParagraph(p)->GetParaAtts()->IsSameValue(*y.GetParagraph(p)->GetParaAtts())) << p;
    }
}

TEST_F(TextRootTest, NewTextIsFilledWithTextFills)
{
    CRoot* root = m_doc.GetTextRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetUnit().PerInch(), 72000);
    EXPECT_TRUE(dynamic_cast<const CTextFillAtt*>(root->GetStyleSheet().GetDefaultGlyphAtts()->Get(GlyphAttFill)));
}

TEST_F(TextRootTest, StoriesSurviveSaveAndReopen)
{
    AddStories();
    const QString path = Path("text.mivo");
    ASSERT_TRUE(m_doc.OnSaveDocument(path));

    // A separate document does the reading, so nothing left in memory by the saving one can hide a
    // value missing from the file.
    CVantilDoc opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    expectSameRoots(*m_doc.GetTextRoot(), *opened.GetTextRoot());
    const CStory& second = *opened.GetTextRoot()->GetStories()[1];
    // Index 6 is the "e" of "red". The direct checks here also guard against both roots having
    // lost the same attribute, which the comparison alone would not show.
    EXPECT_EQ(second.GetGlyph(6).GetAtts()->GetFlat().GetFillAtt()->GetColour(), RGB(255, 0, 0));
    EXPECT_EQ(second.GetGlyph(10).GetAtts()->Get(GlyphInt(99)), 42);

    // Opening the saved file again gives the same root, not the stories twice.
    ASSERT_TRUE(opened.OnOpenDocument(path));
    expectSameRoots(*m_doc.GetTextRoot(), *opened.GetTextRoot());
}

TEST_F(TextRootTest, TextCommandsRunOnTheDocumentStack)
{
    CRoot& root = *m_doc.GetTextRoot();
    auto story = MakePtr<CStory>(&root);
    story->SetText(QStringLiteral("ab"));
    root.Append(story);
    auto sel = MakePtr<TextSelection>(story.get());
    // The caret stands between "a" and "b", so inserting "xy" gives "axyb".
    sel->SetCaret(story->gpos(1));
    root.SetCurrentSelection(sel.get());

    // With no selection passed, the command uses the root's current one. That is why clearing it
    // further down makes the same kind of call fail.
    ASSERT_TRUE(m_doc.DoTextCommand(MakePtr<CCmdInsertText>(QStringLiteral("xy")), nullptr));
    EXPECT_EQ(story->GetText(), QStringLiteral("axyb"));
    EXPECT_TRUE(m_doc.IsModified());
    // One undo removes both characters, as the whole insertion is a single step.
    ASSERT_TRUE(m_doc.GetCmdStack()->Undo());
    EXPECT_EQ(story->GetText(), QStringLiteral("ab"));
    ASSERT_TRUE(m_doc.GetCmdStack()->Redo());
    EXPECT_EQ(story->GetText(), QStringLiteral("axyb"));

    // A command on something that is not a text selection is refused and leaves no step.
    const int steps = m_doc.GetCmdStack()->UndoSize();
    root.SetCurrentSelection(nullptr);
    EXPECT_FALSE(m_doc.DoTextCommand(MakePtr<CCmdInsertText>(QStringLiteral("z")), nullptr));
    EXPECT_EQ(m_doc.GetCmdStack()->UndoSize(), steps);
}

TEST_F(TextRootTest, RootEventsReachTheHook)
{
    QStringList seen;
    // The hook is static, shared by all documents, and gets the document as its first argument.
    // The payload's type depends on the event, so it is cast only for TextChanged; for other
    // events only its presence is noted.
    CVantilDoc::SetTextEventHook([&seen](CVantilDoc&, int event, void* payload) {
        if (event == EventId::TextChanged)
            seen << QStringLiteral("changed %1").arg(static_cast<CTextChangedEvent*>(payload)->kind);
        else
            seen << QStringLiteral("selection %1").arg(payload != nullptr);
    });
    CRoot& root = *m_doc.GetTextRoot();
    auto story = MakePtr<CStory>(&root);
    root.Append(story);
    auto sel = MakePtr<TextSelection>(story.get());
    root.SetCurrentSelection(sel.get());
    m_doc.DoTextCommand(MakePtr<CCmdInsertText>(QStringLiteral("q")), sel.get());
    // The lambda refers to the local list above, so the hook must be cleared before this test
    // returns, or a later event would write to a list that is gone.
    CVantilDoc::SetTextEventHook(nullptr);
    // Appending the story adds no entry. The first one comes from setting the selection, and the
    // insertion then reports the changed text before the moved selection.
    EXPECT_EQ(seen, QStringList({"selection 1", "changed 1", "selection 1"}));
}

} // namespace text_root_test
