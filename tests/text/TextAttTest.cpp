// The text attachment: making, copying and assigning, root and owner, persistence in both forms, the frame
// settings and frame changes, outlines and widths; the story visitors over objects; text drawn into a render
// target as on screen.
#include "fonts/PrivateFontConfig.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "objects/ArtTextDo.h"
#include "objects/FrameTextDo.h"
#include "objects/GroupDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/kernel/Variant.h"
#include "platform/textengine/CmdApplyGlyphDelta.h"
#include "platform/textengine/CmdScaleText.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/Unit.h"
#include "platform/textengine/VisitorLogical.h"
#include "platform/gdi/RenderConstants.h"
#include "text/StoryFactory.h"
#include "text/TextFillAtt.h"
#include "objects/TextRunCurvesGetter.h"
#include "text/TextRunRenderer.h"
#include "objects/StoryVisitors.h"
#include "platform/textengine/ListAtts.h"
#include "text/TextAtt.h"
#include "text/VantilLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace Lettrix;
using OrvexGDI::BitmapRenderTarget;

// GoogleTest builds a new fixture for each test, so a test starts with an empty root and the sizes
// it expects from m_root count just the stories it put there itself.
class TextAttTest : public PrivateFontsTest {
protected:
    // Declared ahead of m_root because the root is built with the factory's address. Members are
    // destroyed in reverse order, so the factory also outlives the root.
    CStoryFactory m_factory;
    CRoot m_root {&m_factory, CUnit(72000)};
};

// Gives the whole story one face, size and black fill, so that sizes and drawn pixels don't depend
// on default attributes. The size is in thousandths of a point: the default 24 becomes the 24000
// that later tests expect.
void StyleAttGlyphs(CTextAtt& text, int points = 24)
{
    // One more than the client's glyph count, so the range also takes in the glyph position after
    // the text. "Hi" gives 3, and an empty text still gives 1, not an empty range.
    CStory& story = text.GetStory();
    const int end = story.GetClientGlyphCount() + 1;
    story.ApplyGlyphDelta(0, end, *Delta(GlyphStringFace, QStringLiteral("DejaVu Sans")));
    story.ApplyGlyphDelta(0, end, *Delta(GlyphIntSize, points * 1000));
    story.ApplyGlyphDelta(0, end, *Delta(GlyphAttFill, MakePtr<CColorRGBAtt>(RGB(0, 0, 0)).get()));
}

// Makes a frame text, not artistic, in no root and with no owner; a test that needs either sets
// it. The text goes in before the styling because the glyph deltas work on the glyphs already in
// the story. The default box, 200000 by 100000, is what the outline tests expect back as the
// frame.
CPtr<CTextAtt> MakeFrameAtt(const QString& text, const CLayRect& box = {0, 0, 200000, 100000})
{
    auto att = MakePtr<CTextAtt>(false);
    att->SetText(text);
    StyleAttGlyphs(*att);
    att->GetColumn().SetFlowBox(box);
    return att;
}

// Counts the owner's text notifications.
class NotedFilledDo : public CPolyCurveDo {
public:
    // Counts first and then passes the call on, so the object still reacts to the change as a
    // plain CPolyCurveDo does.
    void OnTextChanged() override
    {
        ++notes;
        CPolyCurveDo::OnTextChanged();
    }
    int notes = 0;
};

// Writes the attachment as an object into a new session and creates a second attachment from that
// node. Returns null when creation fails or when the created object is not a CTextAtt, so callers
// that use the result assert it first.
CPtr<CTextAtt> ReopenTextAtt(CTextAtt& text, bool writeDefaults = false, IClassProperty** written = nullptr)
{
    // Static so that the raw node handed back through the last parameter can still be read after
    // the return. The next call replaces the session, so a node from an earlier call must not be
    // used after it.
    static CPtr<OCClassPropertySession> session;
    session = OCClassPropertySession::Create();
    session->SetWritesDefaults(writeDefaults);
    IClassProperty* node = session->GetFork("objects", true);
    node->PutObject(&text, text.GetOutputRuntimeClassName());
    // Set before the object is created, so the caller can look at the written node even if reading
    // it back fails.
    if (written)
        *written = node;
    IPropHandler* handler = nullptr;
    int error = 0;
    if (!node->CreateObject(handler, error))
        return nullptr;
    return CPtr<CTextAtt>(dynamic_cast<CTextAtt*>(handler));
}

TEST_F(TextAttTest, NewAttachmentsStartArtisticOrWrapping)
{
    // Wrapping 1 is the unwrapped setting and 0 wraps at the frame. An artistic attachment starts
    // unwrapped and scales with its object; a frame text starts with both the other way round.
    struct Case {
        bool artistic;
        int wrapping;
        bool scales;
    };
    for (const Case c : {Case {true, 1, true}, Case {false, 0, false}}) {
        SCOPED_TRACE(c.artistic);
        auto text = MakePtr<CTextAtt>(c.artistic);
        EXPECT_EQ(text->GetFrameAtts().GetWrapping(), c.wrapping);
        EXPECT_EQ(text->GetLayout().GetColumnWrapping(), c.wrapping);
        EXPECT_EQ(text->GetFrameAtts().scaleWithObject, c.scales);
        EXPECT_EQ(text->GetLayout().IsArtisticHeight(), c.artistic);
        EXPECT_EQ(text->GetRoot(), nullptr);
        EXPECT_EQ(text->GetOwner(), nullptr);
        // The way back from a column to its attachment works from construction on, before there is
        // a root or an owner.
        EXPECT_EQ(GetTextAttOfColumn(&text->GetColumn()).get(), text.get());
        EXPECT_TRUE(text->GetTextTransform().IsIdentity());
    }
    // A column that no attachment lays text into has none.
    EXPECT_EQ(GetTextAttOfColumn(nullptr), nullptr);
    auto loose = MakePtr<CColumn>();
    EXPECT_EQ(GetTextAttOfColumn(loose.get()), nullptr);
}

// Runs once with the source in a root and once without. The settings on the source all differ from
// those of a new frame attachment, so a value the copy failed to take over would show.
TEST_F(TextAttTest, CopiesJoinTheSourceRootAndFrameTheirOwnColumns)
{
    for (const bool inRoot : {true, false}) {
        SCOPED_TRACE(inRoot);
        CPtr<CTextAtt> source = MakeFrameAtt(QStringLiteral("copied words"));
        source->SetColumnCount(3);
        source->GetFrameAtts().align = 2;
        source->SetTextTransform(O2DLtGeneral(2, 0, 10, 0, 2, 20));
        if (inRoot)
            source->SetRoot(&m_root);
        CPtr<CTextAtt> copy = source->Clone();
        EXPECT_EQ(copy->GetRoot(), inRoot ? &m_root : nullptr);
        EXPECT_NE(&copy->GetStory(), &source->GetStory());
        EXPECT_EQ(copy->GetText(), source->GetText());
        // The copy takes over the transform, frame settings and column count as values, while the
        // story and the columns must be its own objects.
        EXPECT_EQ(copy->GetTextTransform(), source->GetTextTransform());
        EXPECT_EQ(copy->GetFrameAtts().align, 2);
        ASSERT_EQ(copy->GetColumnCount(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(GetTextAttOfColumn(copy->GetColumn(i)).get(), copy.get()) << i;
        // Cloning must not redirect the source's columns to the copy.
        EXPECT_EQ(GetTextAttOfColumn(source->GetColumn(0)).get(), source.get());
        // One layout, the copy's own, so that the copy's story leaves the root with the copy.
        EXPECT_EQ(copy->GetStory().GetLayoutCount(), 1);
        EXPECT_EQ(copy->GetStory().GetFirstLayout(), copy->GetColumn(0)->GetLayout());
        // The copy goes first. If the source is in the root, the size falls from 2 to 1, which
        // shows that the copy had joined with its own story and left with it. Then the source goes
        // and the root is empty.
        copy = nullptr;
        EXPECT_EQ(m_root.size(), inRoot ? 1 : 0);
        source = nullptr;
        EXPECT_EQ(m_root.size(), 0);
    }
}

TEST_F(TextAttTest, AssignKeepsTheStoryObjectAndDropsItsCurrentSelection)
{
    CPtr<CTextAtt> target = MakeFrameAtt(QStringLiteral("old"));
    target->SetRoot(&m_root);
    // Kept as a plain pointer to compare identity later: Assign must refill this story, not put
    // another in its place, since the root and selections refer to it.
    CStory* story = &target->GetStory();
    auto selection = MakePtr<Lettrix::CSelection>(story);
    m_root.SetCurrentSelection(selection.get());
    ASSERT_TRUE(target->IsSelectionCurrent());

    // Assigning an attachment to itself must change nothing, not even the current selection,
    // although a real assignment drops it.
    target->Assign(*target);
    EXPECT_EQ(target->GetText(), QStringLiteral("old"));
    EXPECT_TRUE(target->IsSelectionCurrent());

    CPtr<CTextAtt> source = MakeFrameAtt(QStringLiteral("new text"));
    source->GetFrameAtts().wrapLeft = 500;
    source->SetTextTransform(O2DLtGeneral(1, 0, 7, 0, 1, 9));
    target->Assign(*source);
    EXPECT_EQ(&target->GetStory(), story);
    EXPECT_EQ(target->GetText(), QStringLiteral("new text"));
    EXPECT_EQ(target->GetFrameAtts().wrapLeft, 500);
    EXPECT_EQ(target->GetTextTransform(), source->GetTextTransform());
    // The selection was made on the text that has just been replaced, so the root must not keep it
    // as current.
    EXPECT_EQ(m_root.GetCurrentSelection(), nullptr);
    EXPECT_EQ(GetTextAttOfColumn(&target->GetColumn()).get(), target.get());

    // A story in no root joins the source's.
    CPtr<CTextAtt> outside = MakeFrameAtt(QStringLiteral("x"));
    // Here the target is the source and is still in m_root, so the outside story ends up there
    // too.
    outside->Assign(*target);
    EXPECT_EQ(outside->GetRoot(), &m_root);
}

// The notes counter is a running total, so the order of the steps matters: changed margins make it
// 1, a changed measure makes it 2, and the steps between and after must leave it as it is.
TEST_F(TextAttTest, OwnerHearsOfChangesUnlessSuppressedAndLetsGoOfTheSelection)
{
    auto owner = MakePtr<NotedFilledDo>();
    CPtr<CTextAtt> text = MakeFrameAtt(QStringLiteral("owned"));
    owner->SetTextAtts(text);
    EXPECT_EQ(text->GetOwner(), owner.get());

    text->SetWrapMargins(1, 2, 3, 4);
    EXPECT_EQ(owner->notes, 1);
    text->SetWrapMargins(1, 2, 3, 4);   // unchanged: nobody hears
    // A frame attachment already starts with wrapping 0, so this is also no change.
    text->SetWrapping(0);
    EXPECT_EQ(owner->notes, 1);
    text->SetMeasure(5000);
    EXPECT_EQ(owner->notes, 2);

    // Scaling the text itself is silent; the owner redraws from its own step.
    text->GetFrameAtts().scaleWithObject = true;
    // The new rectangle comes first and the old one second, so this doubles both directions. The
    // text really changes, as scaleWithObject was set just before, and the count still stays at 2.
    text->ScaleText({0, 0, 400000, 200000}, {0, 0, 200000, 100000});
    EXPECT_EQ(owner->notes, 2);

    text->SetRoot(&m_root);
    auto selection = MakePtr<Lettrix::CSelection>(&text->GetStory());
    m_root.SetCurrentSelection(selection.get());
    // Taking the attachment off its object must clear the link back to the owner and also the
    // root's current selection, which was on this story.
    owner->SetTextAtts(nullptr);
    EXPECT_EQ(text->GetOwner(), nullptr);
    EXPECT_EQ(m_root.GetCurrentSelection(), nullptr);
    text->NotifyOwner();   // no owner: dropped
}

// Follows one story through two roots by their sizes. It may be in one root at a time, so joining
// the second must take it out of the first.
TEST_F(TextAttTest, SetRootMovesTheStoryAndDestructionLeavesTheRoot)
{
    CStoryFactory otherFactory;
    CRoot other(&otherFactory, CUnit(72000));
    CPtr<CTextAtt> text = MakeFrameAtt(QStringLiteral("moving"));
    text->SetRoot(&m_root);
    EXPECT_EQ(m_root.size(), 1);
    // Setting the same root again must not enter the story twice.
    text->SetRoot(&m_root);
    EXPECT_EQ(m_root.size(), 1);
    text->SetRoot(&other);
    EXPECT_EQ(m_root.size(), 0);
    EXPECT_EQ(other.size(), 1);
    EXPECT_EQ(text->GetRoot(), &other);
    text->SetRoot(nullptr);
    EXPECT_EQ(other.size(), 0);
    EXPECT_EQ(text->GetRoot(), nullptr);

    text->SetRoot(&m_root);
    // Nobody calls SetRoot(nullptr) here: dropping the last reference has to take the story out of
    // the root.
    text = nullptr;
    EXPECT_EQ(m_root.size(), 0);
}

TEST_F(TextAttTest, SavedFormReadsBackAndTheFirstFormStillReads)
{
    CPtr<CTextAtt> text = MakeFrameAtt(QStringLiteral("saved words"));
    text->GetFrameAtts().align = 1;
    text->SetColumnCount(2);

    IClassProperty* node = nullptr;
    CPtr<CTextAtt> copy = ReopenTextAtt(*text, false, &node);
    ASSERT_TRUE(copy);
    CVariant value;
    // An identity transform and a missing owner are left out of a normal write, while the frame
    // settings are written.
    EXPECT_FALSE(node->GetValue("Transform", value));
    EXPECT_EQ(node->GetChild("Owner"), nullptr);
    EXPECT_TRUE(node->GetChild("Atts"));
    EXPECT_EQ(copy->GetText(), QStringLiteral("saved words"));
    EXPECT_EQ(copy->GetFrameAtts().align, 1);
    EXPECT_EQ(copy->GetColumnCount(), 2);
    EXPECT_EQ(GetTextAttOfColumn(copy->GetColumn(1)).get(), copy.get());
    // Reading never puts the story into a root; that is left to the caller, who uses SetRoot.
    EXPECT_EQ(copy->GetRoot(), nullptr);

    // Every value asked for: the identity transform is written too.
    ReopenTextAtt(*text, true, &node);
    EXPECT_TRUE(node->GetValue("Transform", value));

    // The first form: class-less story and layout nodes, "TextTransform" and "TextAttAtts".
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* old = session->GetFork("objects", true);
    old->WriteClass(QString());
    // GetProperties writes the values straight into the child node, where PutObject would also
    // record the class. This builds the class-less nodes by hand from the current story and
    // layout.
    text->GetStory().GetProperties(old->PutChild("Story"));
    text->GetLayout().GetProperties(old->PutChild("Layout"));
    const O2DLtGeneral moved(1, 0, 300, 0, 1, 400);
    old->PutValue("TextTransform", moved.ToVariant());
    text->GetFrameAtts().GetProperties(old->PutChild("TextAttAtts"));
    auto read = MakePtr<CTextAtt>();
    ASSERT_TRUE(read->SetProperties(old));
    // The align value and the two columns come from the source, and the transform from the
    // hand-written value, so each of the four old nodes is shown to have been read.
    EXPECT_EQ(read->GetText(), QStringLiteral("saved words"));
    EXPECT_EQ(read->GetTextTransform(), moved);
    EXPECT_EQ(read->GetFrameAtts().align, 1);
    EXPECT_EQ(read->GetColumnCount(), 2);
}

// Uses GetProperties and SetProperties directly on one attachment, not ReopenTextAtt, because the
// test needs to see what reading does to an owner that is already set.
TEST_F(TextAttTest, TheOwnerAndTheFirstColumnAreWrittenAndReadBack)
{
    CPtr<CTextAtt> text = MakeFrameAtt(QStringLiteral("owned"));
    text->GetColumn().SetFlowBox({10, 20, 3000, 4000});
    // The local pointer holds the object through the whole test, so the owner pointer compared
    // further down stays valid.
    const CPtr<CBaseDo> owner = MakePtr<CPolyCurveDo>(O2DPolyCurve());
    text->SetOwner(owner.get());

    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("objects", true);
    ASSERT_TRUE(text->GetProperties(node));
    ASSERT_NE(node->GetChild("Owner"), nullptr);
    // The frame of the first column is written as four edges. The right edge of the box set above,
    // 3000, must come back as a number.
    const IClassProperty* column = node->GetChild("Column");
    ASSERT_NE(column, nullptr);
    CVariant right;
    double value = 0;
    ASSERT_TRUE(column->GetValue("Right", right));
    ASSERT_TRUE(right.ToDouble(value));
    EXPECT_EQ(value, 3000);

    // Read back into the attachment: the "Owner" node keeps the enclosing object, its absence clears it.
    ASSERT_TRUE(text->SetProperties(node));
    EXPECT_EQ(text->GetOwner(), owner.get());
    CPtr<OCClassPropertySession> without = OCClassPropertySession::Create();
    // This node holds a story and no "Owner" child, which is what must clear the owner.
    IClassProperty* bare = without->GetFork("objects", true);
    text->GetStory().GetProperties(bare->PutChild("Story"));
    ASSERT_TRUE(text->SetProperties(bare));
    EXPECT_EQ(text->GetOwner(), nullptr);

    // Without an owner only a writer of every value writes the node, and empty.
    IClassProperty* all = nullptr;
    // The owner was cleared by the read just before, so this write has none to refer to. Moving
    // this step up would change what it tests.
    ReopenTextAtt(*text, true, &all);
    ASSERT_NE(all->GetChild("Owner"), nullptr);
    CVariant reference;
    EXPECT_FALSE(all->GetChild("Owner")->GetValue("Reference", reference));

    // A layout written without its columns takes the frame from the "Column" node.
    CPtr<OCClassPropertySession> loose = OCClassPropertySession::Create();
    IClassProperty* old = loose->GetFork("objects", true);
    old->WriteClass(QString());
    text->GetStory().GetProperties(old->PutChild("Story"));
    IClassProperty* frame = old->PutChild("Column");
    frame->PutValue("Left", CVariant(0.0));
    frame->PutValue("Top", CVariant(0.0));
    frame->PutValue("Right", CVariant(1234.0));
    frame->PutValue("Bottom", CVariant(5678.0));
    auto read = MakePtr<CTextAtt>();
    ASSERT_TRUE(read->SetProperties(old));
    // No "Layout" node was written, so the right and bottom edges, 1234 and 5678, can have come
    // from the "Column" node alone.
    EXPECT_EQ(read->GetColumnRect().right, 1234);
    EXPECT_EQ(read->GetColumnRect().bottom, 5678);
}

// The node has an "Atts" child but no transform. Without resetting, the attachment keeps the moved
// transform; with resetting, it goes back to identity. The transform is set anew on each turn, so
// the turns don't affect each other.
TEST_F(TextAttTest, AMissingTransformIsResetOnlyWhenDefaultsAreAskedFor)
{
    CPtr<CTextAtt> text = MakeFrameAtt(QStringLiteral("placed"));
    const O2DLtGeneral moved(1, 0, 300, 0, 1, 400);
    for (const bool resets : {false, true}) {
        SCOPED_TRACE(resets);
        text->SetTextTransform(moved);
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        session->SetResetsMissing(resets);
        IClassProperty* node = session->GetFork("objects", true);
        node->PutChild("Atts");
        ASSERT_TRUE(text->SetProperties(node));
        EXPECT_EQ(text->GetTextTransform().IsIdentity(), resets);
    }
}

TEST_F(TextAttTest, OldLayoutClassBecomesAPlainLayoutInTheSameStory)
{
    CPtr<CTextAtt> text = MakeFrameAtt(QStringLiteral("legacy"));
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* node = session->GetFork("objects", true);
    node->PutChild("Story")->PutObject(&text->GetStory(), text->GetStory().GetRuntimeClassName());
    auto legacy = MakePtr<CVantilLayout>();
    legacy->ClientAppend(MakePtr<CColumn>());
    // A box unlike the default one, so that its right edge, 1234, shows later that the frame was
    // carried over to the new layout.
    legacy->GetFirstColumn()->SetFlowBox({0, 0, 1234, 5678});
    node->PutChild("Layout")->PutObject(legacy.get(), legacy->GetRuntimeClassName());
    auto read = MakePtr<CTextAtt>();
    ASSERT_TRUE(read->SetProperties(node));
    // A null cast means that the layout read back is no longer of the old class.
    EXPECT_EQ(dynamic_cast<CVantilLayout*>(&read->GetLayout()), nullptr);
    EXPECT_EQ(read->GetLayout().GetStory(), &read->GetStory());
    // One layout in the story means that the old one was taken out when the plain one came in, not
    // left beside it.
    EXPECT_EQ(read->GetStory().GetLayoutCount(), 1);
    EXPECT_EQ(read->GetColumnRect().right, 1234);
    EXPECT_EQ(read->GetText(), QStringLiteral("legacy"));
}

// Each case starts from a new frame text with glyph size 24000 and margins of 1000. The first
// three must leave both alone; the last two use the factors 200000 / 100000 = 2 across and 150000
// / 50000 = 3 down.
TEST_F(TextAttTest, ScaleTextScalesOnlyRealChanges)
{
    const CLayRect from {0, 0, 100000, 50000};
    struct Case {
        const char* name;
        CLayRect to;
        bool scales;
        QString text;
        // The left margin follows the factor across, so 1000 becomes 2000 in the last two cases.
        // With empty text the margins still scale although there are no glyphs.
        double marginFactor;
        // The glyph size follows the factor down: 24000 * 3 = 72000. Zero means that there is no
        // glyph to look at, and the check is skipped.
        int size;
    };
    const Case cases[] = {
        {"zero width", {0, 0, 0, 50000}, true, QStringLiteral("abc"), 1.0, 24000},
        {"factors of one", from, true, QStringLiteral("abc"), 1.0, 24000},
        {"not scaling with its object", {0, 0, 200000, 100000}, false, QStringLiteral("abc"), 1.0, 24000},
        {"empty text", {0, 0, 200000, 150000}, true, QString(), 2.0, 0},
        {"doubled across, tripled down", {0, 0, 200000, 150000}, true, QStringLiteral("abc"), 2.0, 72000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<CTextAtt> text = MakeFrameAtt(c.text);
        text->GetFrameAtts().scaleWithObject = c.scales;
        text->GetFrameAtts().wrapLeft = 1000;
        text->GetFrameAtts().wrapTop = 1000;
        text->ScaleText(c.to, from);
        EXPECT_DOUBLE_EQ(text->GetFrameAtts().wrapLeft, 1000 * c.marginFactor);
        if (c.size) {
            EXPECT_EQ(text->GetStory().GetGlyph(0).GetAtts()->Get(GlyphIntSize), c.size);
        }
    }
}

TEST_F(TextAttTest, ScaleCommandUndoesAndKeepsTheTextsShape)
{
    CPtr<CTextAtt> text = MakeFrameAtt(QStringLiteral("scaled\nparagraphs"));
    // The two numbers are the first and last paragraph, both included, so this reaches paragraph
    // 1, whose indent is checked below. The list and drop cap settings then go to paragraph 1
    // alone.
    text->GetStory().ApplyParaDelta(0, 1, *Delta(ParaIntStartIndent, 1000));
    auto list = CParaAttsDelta::Make();
    list->Add(MakePtr<CListAtt>(int(ParaList::Bullet)).get(), 0);
    list->Add(ParaIntDropCapDistance, 3000);
    text->GetStory().ApplyParaDelta(1, 1, *list);
    auto selection = MakePtr<Lettrix::CSelection>(&text->GetStory());
    selection->SelectAll();
    // Twice as wide and half as high. Lengths across the text double: the indent goes from 1000 to
    // 2000 and the drop cap's distance from 3000 to 6000.
    auto command = MakePtr<CCmdScaleText>(2.0, 0.5);
    ASSERT_TRUE(command->Do(*selection));
    // List positions and the drop cap's distance are lengths across the text too.
    const CParaAttsFlat& listed = text->GetStory().GetParagraph(1)->GetParaAtts()->GetFlat();
    ASSERT_TRUE(listed.GetCurrentListAtt());
    EXPECT_EQ(listed.GetCurrentListAtt()->GetStartIndent(), 72000);
    EXPECT_EQ(listed.Get(ParaIntDropCapDistance), 6000);
    // Glyph 8 lies in the second paragraph: "scaled" takes 0 to 5 and the break 6. Its size
    // follows the height, 24000 * 0.5 = 12000, and the relative width makes up the difference, 2.0
    // / 0.5 = 4.0, so the glyph really comes out twice as wide.
    const CGlyphAtts& scaled = *text->GetStory().GetGlyph(8).GetAtts();
    EXPECT_EQ(scaled.Get(GlyphIntSize), 12000);
    EXPECT_DOUBLE_EQ(scaled.Get(GlyphFloatRelWidth), 4.0);
    EXPECT_EQ(text->GetStory().GetParagraph(1)->GetParaAtts()->Get(ParaIntStartIndent), 2000);
    ASSERT_TRUE(command->Undo());
    EXPECT_EQ(text->GetStory().GetGlyph(8).GetAtts()->Get(GlyphIntSize), 24000);
    EXPECT_EQ(text->GetStory().GetParagraph(1)->GetParaAtts()->Get(ParaIntStartIndent), 1000);
    // Nothing to do: no step.
    auto same = MakePtr<CCmdScaleText>(1.0, 1.0);
    EXPECT_FALSE(same->Do(*selection));
    // A factor of zero is refused like the step that changes nothing; Do returns false for both.
    auto broken = MakePtr<CCmdScaleText>(0.0, 1.0);
    EXPECT_FALSE(broken->Do(*selection));
}

TEST_F(TextAttTest, FitToSwappedRectangleMirrorsWithAPositiveFrame)
{
    CPtr<CTextAtt> text = MakeFrameAtt(QStringLiteral("mirror"));
    // Left and right are swapped. The frame must keep its edges in order, 10000 to 50000, and the
    // mirroring goes into the text transform instead.
    text->FitToRect(CRect(50000, 0, 10000, 30000));
    const CLayRect box = text->GetColumnRect();
    EXPECT_EQ(box.left, 10000);
    EXPECT_EQ(box.right, 50000);
    EXPECT_LT(text->GetTextTransform().GetM11(), 0.0);
    // The frame's left edge must land on the left edge that was asked for: x becomes 60000 - x, so
    // 10000 goes to 50000.
    O2DDblPoint corner(10000, 0);
    text->GetTextTransform().ApplyTo(corner);
    EXPECT_DOUBLE_EQ(corner.x, 50000);
}

// The two texts have nine and ten glyphs, one on each side of kExactOutlineGlyphs. The attachment
// joins the root first, because without one the result would be the frame for both.
TEST_F(TextAttTest, OutlinesAreGlyphsBelowTenGlyphsAndTheFrameFromTen)
{
    for (const QString& s : {QStringLiteral("123456789"), QStringLiteral("1234567890")}) {
        SCOPED_TRACE(s.toStdString());
        CPtr<CTextAtt> text = MakeFrameAtt(s);
        text->SetRoot(&m_root);
        O2DPolyPolyCurve outline;
        text->GetOutline(outline, false);
        int curves = 0;
        // The outline is a list of shapes that may each hold several curves, so the curves are
        // summed over all shapes. Digits such as 8 have inner contours, so nine digits give more
        // than nine curves, while the frame is a single one.
        for (int i = 0; i < outline.GetSize(); ++i)
            curves += outline.GetAt(i).GetSize();
        if (s.size() < CTextAtt::kExactOutlineGlyphs) {
            EXPECT_GT(curves, 9);
        } else {
            EXPECT_EQ(curves, 1);
            EXPECT_EQ(outline.GetBBox(), CRect(0, 0, 200000, 100000));
        }
        O2DPolyPolyCurve exact;
        // Asking for the exact outline gives the glyphs for both lengths. Being narrower than the
        // frame's 200000 shows that it is not the frame again.
        text->GetOutline(exact, true);
        EXPECT_GT(exact.GetSize(), 0);
        EXPECT_LT(exact.GetBBox().Width(), 200000);
    }
    // A story in no root outlines as its frame.
    CPtr<CTextAtt> loose = MakeFrameAtt(QStringLiteral("abc"));
    O2DPolyPolyCurve frame;
    loose->GetTextOutline(frame);
    EXPECT_EQ(frame.GetBBox(), CRect(0, 0, 200000, 100000));
}

TEST_F(TextAttTest, GlyphOutlinesCoverOnlyTheGlyphsAsked)
{
    CPtr<CTextAtt> text = MakeFrameAtt(QStringLiteral("ab cd"));
    text->SetRoot(&m_root);
    O2DPolyPolyCurve all;
    O2DPolyPolyCurve first;
    O2DPolyPolyCurve last;
    // The numbers are the first glyph and a count. In "ab cd" glyph 0 is the a and glyph 4 the d,
    // so the whole range must reach from the left of the first to the right of the last.
    text->GetGlyphOutlines(all, 0, 5, O2DLtGeneral());
    text->GetGlyphOutlines(first, 0, 1, O2DLtGeneral());
    text->GetGlyphOutlines(last, 4, 1, O2DLtGeneral());
    ASSERT_GT(first.GetSize(), 0);
    ASSERT_GT(last.GetSize(), 0);
    EXPECT_LT(first.GetBBox().right, last.GetBBox().left);
    EXPECT_EQ(all.GetBBox().left, first.GetBBox().left);
    EXPECT_EQ(all.GetBBox().right, last.GetBBox().right);
    // A glyph's box in its line holds the glyph's outline.
    O2DPolyPolyCurve box;
    O2DPolyPolyCurve second;
    // With true the result is the glyph's box in the line, one rectangle; with false it is the
    // outline of the glyph itself.
    text->GetGlyphOutline(box, 1, true);
    text->GetGlyphOutline(second, 1, false);
    ASSERT_EQ(box.GetSize(), 1);
    ASSERT_GT(second.GetSize(), 0);
    EXPECT_LE(box.GetBBox().left, second.GetBBox().left);
    EXPECT_GE(box.GetBBox().right, second.GetBBox().right);
    // Y grows downwards, so a smaller top is higher up: the line box leaves some room above the
    // letter.
    EXPECT_LT(box.GetBBox().top, second.GetBBox().top);
}

TEST_F(TextAttTest, TextWidthOfWrappingTextIsItsWidestParagraphOnOneLine)
{
    const QString words = QStringLiteral("a paragraph long enough to wrap over several lines\nshort");
    // Both attachments have the same words and the same box, 60000 wide. They differ in wrapping
    // alone, so the unwrapped one serves as the measure for the other.
    CPtr<CTextAtt> narrow = MakeFrameAtt(words, {0, 0, 60000, 400000});
    CPtr<CTextAtt> unwrapped = MakeFrameAtt(words, {0, 0, 60000, 400000});
    unwrapped->SetWrapping(1);
    const double oneLine = unwrapped->GetTextWidth();
    EXPECT_GT(oneLine, 60000);
    // The wrapping text breaks into several lines in its frame, yet must report about the length
    // of the unbroken paragraph. The tolerance allows for small differences between the two ways
    // of measuring.
    EXPECT_NEAR(narrow->GetTextWidth(), oneLine + 1.0, 2000.0);
    // Unwrapped, the frame takes the width of the widest line.
    EXPECT_NEAR(unwrapped->GetColumnRect().Width(), unwrapped->GetMeasure(), 1.0);
}

// The composed state serves as the probe: setting a value it already has must leave the layout
// composed, and a real change must make it compose again. That is why Compose is called anew
// before the column count is tested.
TEST_F(TextAttTest, FrameSettingsChangeOnlyWhenTheyDiffer)
{
    CPtr<CTextAtt> text = MakeFrameAtt(QStringLiteral("settings"));
    text->Compose();
    text->SetAlign(0);
    EXPECT_TRUE(text->IsComposedClient());
    text->SetAlign(2);
    EXPECT_FALSE(text->IsComposedClient());
    text->Compose();
    text->SetColumnCount(1);
    EXPECT_TRUE(text->IsComposedClient());
    text->SetColumnCount(3);
    EXPECT_EQ(text->GetColumnCount(), 3);
    EXPECT_EQ(text->GetColumn(2)->GetFrame(), nullptr);
    text->SetColumnCount(1);
    EXPECT_EQ(text->GetColumnCount(), 1);

    CTextAttAtts change;
    change.align = 1;
    change.scaleWithObject = true;
    change.wrapTop = 77;
    change.measure = 4321;
    // The change carries four new values, but the flags pick alignment and margins. The scaling
    // flag and the measure, 4321, must therefore not arrive yet.
    text->ApplyAtts(change, CTextAttAtts::ChangeAlign | CTextAttAtts::ChangeWrapMargins);
    EXPECT_EQ(text->GetFrameAtts().align, 1);
    EXPECT_EQ(text->GetFrameAtts().wrapTop, 77);
    EXPECT_FALSE(text->GetFrameAtts().scaleWithObject);
    EXPECT_NE(text->GetFrameAtts().measure, 4321);
    // 255 sets the low eight flag bits, and with them the two values held back before are taken
    // over.
    text->ApplyAtts(change, 255);
    EXPECT_TRUE(text->GetFrameAtts().scaleWithObject);
    EXPECT_EQ(text->GetFrameAtts().measure, 4321);
}

TEST_F(TextAttTest, VerticalAlignmentOfTheFrameMovesTheLines)
{
    CPtr<CTextAtt> text = MakeFrameAtt(QStringLiteral("one line"));
    // Composes before reading, because a changed alignment leaves the lines uncomposed and their
    // positions out of date.
    const auto firstBaseline = [&] {
        text->Compose();
        return text->GetColumn().Lines().front().GetBaselinePos().y;
    };
    const double top = firstBaseline();
    text->SetAlign(2);
    const double bottom = firstBaseline();
    text->SetAlign(1);
    const double centre = firstBaseline();
    // One line of size 24000 in a frame 100000 high leaves more than half of the height free, so
    // bottom alignment moves the baseline by over 50000. Centred, it lies midway, give or take
    // rounding.
    EXPECT_GT(bottom, top + 50000);
    EXPECT_NEAR(centre, (top + bottom) / 2.0, 2.0);
    // The mixed value a merge leaves counts as top.
    text->SetAlign(CTextAttAtts::kMixedAlign);
    EXPECT_DOUBLE_EQ(firstBaseline(), top);
}

TEST_F(TextAttTest, ConvertToArtisticLeavesOneGrowingColumn)
{
    CPtr<CTextAtt> text = MakeFrameAtt(QStringLiteral("now artistic"));
    text->SetColumnCount(2);
    // A wrapping other than the 1 that the conversion must set, just as two columns must become
    // one.
    text->GetFrameAtts().SetWrappingValue(2);
    text->ConvertToArtistic();
    EXPECT_EQ(text->GetColumnCount(), 1);
    EXPECT_TRUE(text->GetLayout().IsArtisticHeight());
    EXPECT_TRUE(text->GetFrameAtts().scaleWithObject);
    EXPECT_EQ(text->GetFrameAtts().GetWrapping(), 1);
    EXPECT_FALSE(text->HasNoWords());
    // Spaces, tabs, breaks and punctuation don't count as words.
    EXPECT_TRUE(MakeFrameAtt(QStringLiteral(" \t.,\n"))->HasNoWords());
}

// The scale of the transform goes into the frame's size and is taken out of the text transform.
// The box grows from 100000 by 50000 to 200000 by 150000, and the factors 2 and 3 go back to 1, so
// they are not applied twice when drawing.
TEST_F(TextAttTest, ScaleInTheObjectTransformMovesIntoTheFrame)
{
    CPtr<CTextAtt> text = MakeFrameAtt(QStringLiteral("frame text re-flows"), {0, 0, 100000, 50000});
    text->Transform(O2DLtGeneral(2, 0, 1000, 0, 3, 0));
    const CLayRect box = text->GetColumnRect();
    EXPECT_NEAR(box.Width(), 200000, 2);
    EXPECT_NEAR(box.Height(), 150000, 2);
    const O2DLtGeneral& t = text->GetTextTransform();
    EXPECT_NEAR(t.GetM11(), 1.0, 1e-9);
    EXPECT_NEAR(t.GetM22(), 1.0, 1e-9);
    // Glyphs keep their size: the frame does not scale its text.
    EXPECT_EQ(text->GetStory().GetGlyph(0).GetAtts()->Get(GlyphIntSize), 24000);
}

// Edits are checked past the first paragraph, where one that stopped at a break would fail. Glyph
// 9 is the h of "three": the first two words and their breaks take up 0 to 7.
TEST_F(TextAttTest, WholeStoryEditsReachEveryParagraph)
{
    CPtr<CTextAtt> text = MakeFrameAtt(QStringLiteral("one\ntwo\nthree"));
    EXPECT_TRUE(text->ApplyParaIntToAll(Align::Right));
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(text->GetStory().GetParagraph(p)->GetParaAtts()->Get(ParaIntAlign), Align::Right) << p;
    EXPECT_TRUE(text->ApplyGlyphDeltaToAll(*Delta(GlyphIntWeight, 700)));
    EXPECT_EQ(text->GetStory().GetGlyph(9).GetAtts()->Get(GlyphIntWeight), 700);
    // A null change is refused with false and does not crash.
    EXPECT_FALSE(text->ApplyToAll(nullptr));
    // Eleven letters and two breaks make 13; the breaks count as glyphs.
    EXPECT_EQ(text->GetGlyphCount(), 13);
}

// ---- Story visitors ----

// A container that keeps text operations away from its contents.
class ClosedTextGroup : public CGroupDo {
public:
    // Says no to every kind, so the permission counter must not enter this group whatever it asks
    // about.
    bool CountsForTextPermission(int) override { return false; }
};

CPtr<CArtTextDo> MakeVisitedArtText(const QString& text)
{
    auto object = MakePtr<CArtTextDo>();
    object->SetText(text);
    return object;
}

// Three texts, one of them in a group inside the group, and one shape without text that each
// visitor must pass over. The same tree goes through all the visitors.
TEST_F(TextAttTest, StoryVisitorsReachTextThroughGroups)
{
    auto inner = MakePtr<CGroupDo>();
    inner->Add(MakeVisitedArtText(QStringLiteral("inner")));
    auto outer = MakePtr<CGroupDo>();
    outer->Add(MakeVisitedArtText(QStringLiteral("first")));
    outer->Add(MakePtr<CPolyCurveDo>());
    outer->Add(MakeVisitedArtText(QStringLiteral("second")));
    outer->Add(inner);

    CStoryCounter counter;
    counter.VisitChildren(outer.get());
    EXPECT_EQ(counter.GetCount(), 3);

    CVAddFontsUsed fonts;
    CStoryLogicalVisitor logical(fonts);
    logical.VisitChildren(outer.get());
    EXPECT_FALSE(fonts.GetFaces().empty());

    CRegisterStoriesVisitor registering(&m_root);
    registering.VisitChildren(outer.get());
    EXPECT_EQ(m_root.size(), 3);
    // Registering with a null root takes the stories out again, by the same walk that put them in.
    CRegisterStoriesVisitor leaving(nullptr);
    leaving.VisitChildren(outer.get());
    EXPECT_EQ(m_root.size(), 0);

    // One command is applied to each story found, and the changed count must match the three
    // stories. The weight is then read from the innermost text, the one a visitor would miss if it
    // stayed on the top level.
    CStoryApplyer applyer(MakePtr<CCmdApplyGlyphDelta>(*Delta(GlyphIntWeight, 700)));
    applyer.VisitChildren(outer.get());
    EXPECT_EQ(applyer.GetChangedCount(), 3);
    EXPECT_EQ(inner->GetChild(0)->GetTextAttsConst()->GetStory().GetGlyph(0).GetAtts()->Get(GlyphIntWeight), 700);
}

TEST_F(TextAttTest, PermissionCounterEntersOnlyContainersThatAllowTheKind)
{
    CStoryPermissionCounter counter;
    auto empty = MakePtr<CGroupDo>();
    EXPECT_EQ(counter.Count(empty.get(), 2), 0);

    auto closed = MakePtr<ClosedTextGroup>();
    closed->Add(MakeVisitedArtText(QStringLiteral("hidden")));
    auto open = MakePtr<CGroupDo>();
    open->Add(MakeVisitedArtText(QStringLiteral("seen")));
    auto top = MakePtr<CGroupDo>();
    top->Add(MakeVisitedArtText(QStringLiteral("top")));
    top->Add(MakePtr<CPolyCurveDo>());   // a filled object without text: allows kind 0 only
    top->Add(closed);
    top->Add(open);
    // The two are "top" and "seen". "hidden" has text as well, but its group refuses, so the count
    // doesn't get to it.
    EXPECT_EQ(counter.CountWithKind2(top.get()), 2);
    EXPECT_EQ(counter.Count(top.get(), 0), 1);
}

// Two stories are in the root, one laid out by an attachment and one free. The attachment's story
// is saved with its object, so writing it here as well would store it twice; one item is expected.
TEST_F(TextAttTest, RootForkLeavesStoriesThatObjectsWrite)
{
    CPtr<CTextAtt> text = MakeFrameAtt(QStringLiteral("object text"));
    text->SetRoot(&m_root);
    auto free = MakePtr<CStory>();
    free->SetText(QStringLiteral("free"));
    m_root.Append(free.get());
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    IClassProperty* fork = session->GetFork("story", true);
    ASSERT_TRUE(m_root.Write(fork));
    std::vector<IClassProperty*> items;
    fork->GetItems("Story", items);
    EXPECT_EQ(items.size(), 1u);
}

// ---- Render targets ----

// Notes, for each run, whether it counted as small bitmap text and whether the context's flag was back after it.
class CurvesHeightProbe : public CPlainTextRenderer {
public:
    using CPlainTextRenderer::CPlainTextRenderer;
    void OutputRun(const QString& text, const std::vector<WORD>& glyphs, const std::vector<int>& advances) override
    {
        // Asked before the run is drawn. The flag is read after the base call has returned, which
        // is when it must be off again, or the next run would be drawn as outlines too.
        below.push_back(IsBelowCurvesHeight());
        CPlainTextRenderer::OutputRun(text, glyphs, advances);
        restored.push_back(!m_probeStack->GetRCFlag(OrvexGDI::RCFlagTextAsOutlines));
    }
    // Must point to the render context before the first run is visited, because OutputRun uses it
    // without a check. The context is owned by the test.
    OrvexGDI::CRenderContextStack* m_probeStack = nullptr;
    std::vector<bool> below;
    std::vector<bool> restored;
};

TEST_F(TextAttTest, SmallBitmapTextIsDrawnAsCurvesUpToThePreferredHeight)
{
    // A static setting, set here so that the 25 pixel limit in the cases below doesn't depend on a
    // default.
    CTextRunRenderer::SetCurvesHeight(25);
    // 0.002 pixels a unit: 12500 units are 25 pixels, 13000 are 26.
    struct Case {
        int size;
        int drawQuality;
        bool below;
    };
    // 25 pixels is still within the limit and 26 is not. The third case has the small size again
    // but draw quality 1, which turns drawing as curves off.
    for (const Case c : {Case {12500, 0, true}, Case {13000, 0, false}, Case {12500, 1, false}}) {
        SCOPED_TRACE(c.size);
        CPtr<CTextAtt> text = MakeFrameAtt(QStringLiteral("Hi"));
        text->GetStory().ApplyGlyphDelta(0, 3, *Delta(GlyphIntSize, c.size));
        text->Compose();
        OrvexGDI::CBitmapRC rc;
        ASSERT_TRUE(rc.Create(CSize(200, 100), 32, CRect(0, 0, 100000, 50000)));
        rc.SetDrawQuality(c.drawQuality);
        CurvesHeightProbe probe(rc);
        probe.m_probeStack = &rc;
        probe.VisitColumn(text->GetColumn());
        // Two letters with the same attributes make one run, so one entry in each list is
        // expected.
        ASSERT_EQ(probe.below.size(), 1u);
        EXPECT_EQ(probe.below[0], c.below);
        EXPECT_TRUE(probe.restored[0]);
    }
}

// Counts dark pixels in a bitmap of 200 by 100, the size both bitmaps in the next test are made
// with.
int TextAttDarkPixels(const OrvexGDI::CLtBitmap& bitmap)
{
    int dark = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const std::uint32_t p = bitmap.GetPixelARGB(x, y);
            // Alpha is the top byte, followed by red, green and blue. Without the alpha test,
            // untouched transparent pixels, whose value may be zero, would count as black ones.
            if ((p >> 24) > 128 && ((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128 && (p & 0xFF) < 128)
                ++dark;
        }
    return dark;
}

// Draws the same object through a bitmap context and through a render target and compares the
// amount of dark pixels, once for artistic text and once for a frame text. The text is black from
// StyleAttGlyphs, which the count relies on.
TEST_F(TextAttTest, RenderTargetsDrawTextAsTheScreenDoes)
{
    for (const bool artistic : {true, false}) {
        SCOPED_TRACE(artistic);
        CPtr<CBaseDo> object;
        if (artistic) {
            auto art = MakeVisitedArtText(QStringLiteral("Target"));
            StyleAttGlyphs(*art->GetTextAtts(), 36);
            // Moves the text into the bitmap: at 0.002 pixels a unit, 2000 and 30000 are 4 pixels
            // to the right and 60 down.
            art->Transform(O2DLtGeneral(1, 0, 2000, 0, 1, 30000));
            object = CPtr<CBaseDo>(art.get());
        } else {
            auto frame = MakePtr<CFrameTextDo>(0);
            frame->FitShapeToRect(CRect(2000, 2000, 98000, 48000), O2DLtGeneral());
            frame->GetTextAtts()->SetText(QStringLiteral("Target"));
            StyleAttGlyphs(*frame->GetTextAtts(), 36);
            object = CPtr<CBaseDo>(frame.get());
        }
        OrvexGDI::CBitmapRC rc;
        ASSERT_TRUE(rc.Create(CSize(200, 100), 32, CRect(0, 0, 100000, 50000)));
        object->Draw(&rc);
        const int screen = TextAttDarkPixels(*rc.GetBitmap());
        // Without this, two empty bitmaps would agree and the test would pass with nothing drawn.
        ASSERT_GT(screen, 50);

        CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(CSize(200, 100));
        ASSERT_TRUE(target);
        // The same scale as the bitmap context, where 200 pixels cover 100000 units, so the two
        // pictures can be compared.
        target->SetViewTransform(O2DLtGeneral(0.002, 0, 0, 0, 0.002, 0));
        auto context = MakePtr<RenderTargetContext>(CPtr<IRenderTarget>(target.get()), nullptr);
        object->DrawToContext(context.get());
        // Edge smoothing may differ between the two ways, so a fifth either way is allowed: with
        // 300 dark pixels, 60 more or fewer.
        EXPECT_NEAR(TextAttDarkPixels(*target->GetBitmap()), screen, screen / 5);
    }
}

// ---- Text into curves, text wrap on a spread ----

TEST_F(TextAttTest, CurvesGetterMakesOneObjectPerGlyphOutlineWithTheSourcesLook)
{
    auto art = MakeVisitedArtText(QStringLiteral("ab"));
    StyleAttGlyphs(*art->GetTextAtts());
    const OrvexGDI::CFillSolid red(RGB(200, 0, 0), QString());
    // Comes after the styling, whose black fill it replaces; in the other order the objects would
    // come out black.
    art->GetTextAtts()->GetStory().ApplyGlyphDelta(0, 3, *CTextFillAtt::MakeFillDelta(GlyphAttFill, red));
    const OrvexGDI::CLineStyleSolid line(500);
    art->SetLineStyle(&line, static_cast<unsigned>(OrvexGDI::CLineStyle::MaskAll));
    for (const bool transparencyOnly : {false, true}) {
        SCOPED_TRACE(transparencyOnly);
        CTextAtt& text = *art->GetTextAtts();
        // Held until the end of the loop's body, so over composing and both visits of the column.
        const auto guard = text.Lock();
        text.Compose();
        DrawObjectList out;
        const O2DLtGeneral transform = text.GetTextTransform();
        CTextRunCurvesGetter getter(out, &transform, art.get(), transparencyOnly);
        getter.VisitColumn(text.GetColumn());
        O2DPolyPolyCurve outlines;
        // Collects the plain outlines of the same column with the same transform. Their number is
        // the measure for how many objects the curves getter must make.
        CPlainTextOutlineGetter outliner(outlines, &transform);
        outliner.VisitColumn(text.GetColumn());
        ASSERT_EQ(int(out.size()), outlines.GetSize());
        for (const CPtr<CBaseDo>& object : out) {
            auto* curve = dynamic_cast<CFilledDo*>(object.get());
            ASSERT_TRUE(curve);
            const auto* fill = dynamic_cast<const OrvexGDI::CFillSolid*>(curve->GetBrushFill(false, false));
            ASSERT_TRUE(fill);
            EXPECT_EQ(fill->GetColour().GetRGB(), RGB(200, 0, 0));
            // With transparencyOnly set, the objects have no line although the source has one;
            // otherwise they take its line. The fill is taken over in both cases.
            EXPECT_EQ(curve->GetLineStyle()->IsNone(), transparencyOnly);
        }
    }
}

TEST_F(TextAttTest, SpreadTextWrapFlowsFrameTextsAroundWrapObjects)
{
    auto spread = MakePtr<CSpread>();
    auto layer = MakePtr<CLayer>();
    spread->AddLayer(layer, false);
    auto frame = MakePtr<CFrameTextDo>(0);
    frame->FitShapeToRect(CRect(0, 0, 100000, 100000), O2DLtGeneral());
    auto wrapping = MakePtr<CPolyCurveDo>(O2DCurve(CRect(20000, 20000, 40000, 40000)));
    // Wrap type 2 turns text wrap on for the object; type 0 below turns it off again.
    wrapping->SetWrapOutline(CRect(), 2, 0);
    // Wraps as well, but starts at 300000, well clear of the frame, which ends at 100000. It must
    // not count as a wrap shape of the frame.
    auto far = MakePtr<CPolyCurveDo>(O2DCurve(CRect(300000, 0, 320000, 20000)));
    far->SetWrapOutline(CRect(), 2, 0);
    layer->AddObject(frame);
    layer->AddObject(wrapping);
    layer->AddObject(far);

    EXPECT_FALSE(spread->UpdateTextWrap(true, nullptr, false).IsRectEmpty());
    EXPECT_EQ(frame->GetWrapShapeCount(), 1);
    // Only the listed frames re-flow.
    const std::vector<CPtr<CFrameTextDo>> none;
    wrapping->SetWrapOutline(CRect(), 0, 0);
    // The wrap was just turned off, but the list of frames is empty. Nothing re-flows, the
    // returned rectangle is empty and the frame keeps its old shape count of 1 until the next full
    // update.
    EXPECT_TRUE(spread->UpdateTextWrap(false, &none, false).IsRectEmpty());
    EXPECT_EQ(frame->GetWrapShapeCount(), 1);
    // Losing its last wrap shape changes the frame's drawing; having none before and after does not.
    EXPECT_FALSE(spread->UpdateTextWrap(true, nullptr, false).IsRectEmpty());
    EXPECT_EQ(frame->GetWrapShapeCount(), 0);
    EXPECT_TRUE(spread->UpdateTextWrap(true, nullptr, false).IsRectEmpty());
}

} // namespace
