// Text edits over several objects as one undo step, and adding and removing the text of a shape with undo.
#include "commands/CommandTestSupport.h"

#include "objects/ArtTextDo.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "commands/StoryCommands.h"
#include "text/TextAtt.h"
#include "document/VantilCmdStack.h"
#include "platform/geom/O2DPolyCurve.h"

namespace {

using namespace CommandTest;

// Applies text commands to artistic text and plain shapes on one layer and checks the result, the
// undo steps and the notifications. The glyph tests pass a delta and a selection to one function
// and read the weight back from the story. The tests for adding and removing text create
// short-lived command objects and look at the shape afterwards. The last test applies an undo
// event by hand, without the command stack.
class StoryCommandsTest : public DocFixture {
protected:
    void SetUp() override
    {
        DocFixture::SetUp();
        spread = AddSpread();
        layer = spread->GetLayer(0);
    }
    CPtr<CBaseDo> AddText(const QString& words)
    {
        auto text = MakePtr<CArtTextDo>();
        text->SetText(words);
        layer->AddObject(text);
        return text;
    }
    CPtr<CBaseDo> AddShape()
    {
        O2DPolyCurve box;
        // One inch by half an inch, at 72000 units to the inch.
        box.AddRect(CRect(0, 0, 72000, 36000));
        CPtr<CBaseDo> shape = MakePtr<CPolyCurveDo>(box);
        layer->AddObject(shape);
        return shape;
    }
    int Steps() const { return doc.GetCmdStack()->UndoSize(); }

    CPtr<CSpread> spread;
    CPtr<CLayer> layer;
};

int WeightOf(const CPtr<CBaseDo>& object)
{
    // Looks at the first glyph alone, which is enough here because the deltas that change the
    // stored text cover whole stories.
    return object->GetTextAttsConst()->GetStory().GetGlyph(0).GetAtts()->Get(Lettrix::GlyphIntWeight);
}

TEST_F(StoryCommandsTest, OneGlyphDeltaOnThreeTextsIsOneStep)
{
    const std::vector<CPtr<CBaseDo>> texts {AddText(QStringLiteral("one")), AddText(QStringLiteral("two")),
                                            AddText(QStringLiteral("three"))};
    auto selection = Select(texts);
    const int steps = Steps();
    // The result counts the stories reached, three here, while the undo stack grows by a single
    // step for all of them.
    EXPECT_EQ(ApplySelectionGlyphDelta(*selection, *Lettrix::Delta(Lettrix::GlyphIntWeight, 700), false,
                                       QStringLiteral("Bold"), true),
              3);
    EXPECT_EQ(Steps(), steps + 1);
    for (const CPtr<CBaseDo>& text : texts)
        EXPECT_EQ(WeightOf(text), 700);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    // 400 is the weight the texts had before the delta, and the one undo must bring it back in all
    // three.
    for (const CPtr<CBaseDo>& text : texts)
        EXPECT_EQ(WeightOf(text), 400);
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    for (const CPtr<CBaseDo>& text : texts)
        EXPECT_EQ(WeightOf(text), 700);

    // Without recording nothing reaches the stack and the views are told to redraw.
    listener.heard.clear();
    ApplySelectionGlyphDelta(*selection, *Lettrix::Delta(Lettrix::GlyphIntWeight, 300), false, QString(), false);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(WeightOf(texts[0]), 300);
    EXPECT_TRUE(std::any_of(listener.heard.begin(), listener.heard.end(),
                            [](const Heard& h) { return h.code == 30 && h.redrawFlags == 6; }));

    // A selection without stories sends nothing and adds nothing.
    auto shapes = Select({AddShape()});
    // Cleared after the shape has been added, so that anything heard from here on comes from the
    // command.
    listener.heard.clear();
    EXPECT_EQ(ApplySelectionGlyphDelta(*shapes, *Lettrix::Delta(Lettrix::GlyphIntWeight, 700), false, QString(), true), 0);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(Steps(), steps + 1);
}

TEST_F(StoryCommandsTest, OnlyACommandThatChangesTheTextIsAStep)
{
    const CPtr<CBaseDo> text = AddText(QStringLiteral("caret"));
    auto selection = Select({text});
    Lettrix::CStory& story = text->GetTextAtts()->GetStory();
    auto caret = MakePtr<Lettrix::CSelection>(&story);
    caret->SetCaret(story.gpos(2));
    // The caret takes part only as the text root's current selection; creating it over the story
    // would not be enough.
    doc.GetTextRoot()->SetCurrentSelection(caret.get());
    const auto bold = Lettrix::Delta(Lettrix::GlyphIntWeight, 700);

    // At a caret the delta sets only what typing will take: no step, the same state.
    const int steps = Steps();
    const int position = doc.GetCmdStack()->GetChangePos();
    // Returns 1 because a story was reached, even though nothing in it changed and no step was
    // added.
    EXPECT_EQ(ApplySelectionGlyphDelta(*selection, *bold, false, QStringLiteral("Bold"), true), 1);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(doc.GetCmdStack()->GetChangePos(), position);
    EXPECT_EQ(WeightOf(text), 400);
    // The new weight waits at the caret for the next typed glyph, while the stored glyphs keep
    // 400.
    EXPECT_EQ(caret->GetGlyphAtts()->Get(Lettrix::GlyphIntWeight), 700);

    // Over the whole text it is an edit: one step, which undo takes back.
    EXPECT_EQ(ApplySelectionGlyphDelta(*selection, *bold, true, QStringLiteral("Bold"), true), 1);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(doc.GetCmdStack()->GetUndo()->GetDescription(255), QStringLiteral("Bold"));
    EXPECT_EQ(WeightOf(text), 700);
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(WeightOf(text), 400);
    // The caret belongs to this test, so the root must let go of it before it goes out of scope.
    doc.GetTextRoot()->SetCurrentSelection(nullptr);
}

TEST_F(StoryCommandsTest, AddingAndRemovingTextUndo)
{
    const CPtr<CBaseDo> shape = AddShape();
    auto selection = Select({shape});
    const int steps = Steps();
    { COptionalTextAttCreator adding(*selection); }
    // The creator has a block of its own and is gone by now, so its work is complete when the
    // shape and the stack are read.
    ASSERT_TRUE(shape->GetTextAttsConst());
    EXPECT_EQ(Steps(), steps + 1);
    // A shape's new text is centred in margins of a tenth of an inch.
    EXPECT_EQ(shape->GetTextAttsConst()->GetFrameAtts().align, 1);
    EXPECT_EQ(shape->GetTextAttsConst()->GetFrameAtts().wrapLeft, 7200.0);
    // The address is kept to prove that redo puts back the same text object and does not build
    // another one.
    const CTextAtt* added = shape->GetTextAttsConst();
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_FALSE(shape->GetTextAttsConst());
    ASSERT_TRUE(doc.GetCmdStack()->Redo());
    EXPECT_EQ(shape->GetTextAttsConst(), added);

    // Text that holds words stays unless forced; empty text goes, and comes back on undo.
    shape->GetTextAtts()->SetText(QStringLiteral("words"));
    { COptionalTextAttRemover keeping(*selection, false); }
    EXPECT_TRUE(shape->GetTextAttsConst());
    // Spaces alone count as empty, so this time the unforced remover takes the text away.
    shape->GetTextAtts()->SetText(QStringLiteral("  "));
    { COptionalTextAttRemover removing(*selection, false); }
    EXPECT_FALSE(shape->GetTextAttsConst());
    ASSERT_TRUE(doc.GetCmdStack()->Undo());
    EXPECT_EQ(shape->GetTextAttsConst(), added);
}

TEST_F(StoryCommandsTest, RemovingTheTextOfBlankArtisticTextDeletesIt)
{
    const CPtr<CBaseDo> blank = AddText(QStringLiteral("   "));
    auto& selection = *doc.GetSelection();
    selection.Add(blank);
    const int before = layer->GetObjectCount();
    { COptionalTextAttRemover removing(selection, false); }
    // Artistic text is nothing without its words, so the object itself leaves the layer, whereas a
    // shape stays and loses only its text.
    EXPECT_EQ(layer->GetObjectCount(), before - 1);
}

TEST_F(StoryCommandsTest, FrameSettingsAreRestoredWhole)
{
    const CPtr<CBaseDo> text = AddText(QStringLiteral("frame"));
    CTextAtt& atts = *text->GetTextAtts();
    // The event has to be made before the edits, since it keeps the settings it finds at that
    // moment.
    auto event = std::make_unique<CUndoTextAttAtts>(&doc, &atts);
    // A copy and not a reference; otherwise the edits below would change the expected values as
    // well.
    const CTextAttAtts saved = atts.GetFrameAtts();
    atts.GetFrameAtts().align = 2;
    atts.GetFrameAtts().wrapTop = 999.0;
    // Apply restores the saved settings and returns an event holding those it replaced, alignment
    // 2 and top wrap 999, so applying that one works as a redo.
    std::unique_ptr<CUndoEvent> opposite = event->Apply();
    EXPECT_EQ(atts.GetFrameAtts().align, saved.align);
    EXPECT_EQ(atts.GetFrameAtts().wrapTop, saved.wrapTop);
    ASSERT_TRUE(opposite);
    opposite->Apply();
    EXPECT_EQ(atts.GetFrameAtts().align, 2);
    EXPECT_EQ(atts.GetFrameAtts().wrapTop, 999.0);
}

} // namespace
