// Text fills reached through the object's brush (whole text, selection, typing attributes, blend checks), glyph
// positions of an attachment, the area a change leaves to draw, and whole-story commands on artistic text.
#include "fonts/PrivateFontConfig.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/ArtTextDo.h"
#include "objects/GroupDo.h"
#include "objects/FrameTextDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/WrapOutline.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/textengine/CmdScaleText.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/Events.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/Unit.h"
#include "text/StoryFactory.h"
#include "text/TextAtt.h"
#include "text/TextFillAtt.h"
#include "render/DrawContext.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace text_fills_test {

using namespace Lettrix;

// Tests that need a current selection or draw events attach their text to m_fillRoot. The others
// leave the text without a root or use a document's. The factory is declared before the root that
// points to it, so it is destroyed after it.
class TextFillRoutingTest : public PrivateFontsTest {
protected:
    CStoryFactory m_fillFactory;
    CRoot m_fillRoot {&m_fillFactory, CUnit(72000)};
};

// Every glyph of text in one face and size with a black text fill.
void FillTestStyle(CTextAtt& text)
{
    CStory& story = text.GetStory();
    // One more than the client glyphs, so that the glyph closing the story gets the same style as
    // the text.
    const int end = story.GetClientGlyphCount() + 1;
    story.ApplyGlyphDelta(0, end, *Delta(GlyphStringFace, QStringLiteral("DejaVu Sans")));
    // The scaling test relies on this size: doubled, it must read 48000.
    story.ApplyGlyphDelta(0, end, *Delta(GlyphIntSize, 24000));
    story.ApplyGlyphDelta(0, end, *CTextFillAtt::MakeFillDelta(GlyphAttFill, OrvexGDI::CFillSolid(RGB(0, 0, 0), {})));
}

// Gives 0xFFFFFFFF if the glyph has no text fill. RGB() leaves the top byte zero, so this value
// can never equal a colour the tests expect.
COLORREF FillTestGlyphColour(const CTextAtt& text, int index)
{
    const auto* fill = dynamic_cast<const CTextFillAtt*>(text.GetStory().GetGlyph(index).GetAtts()->Get(GlyphAttFill));
    return fill ? fill->GetColour() : COLORREF(0xFFFFFFFF);
}

// The colour of a fill (black for one without colours); white with no alpha byte left for none.
COLORREF FillTestRgb(const OrvexGDI::CFill* fill)
{
    return fill ? CTextFillAtt(*fill).GetColour() : COLORREF(0xFFFFFFFF);
}

// The object comes back styled but belongs to no document or root. Tests that need one attach it
// themselves.
CPtr<CArtTextDo> FillTestArt(const QString& words)
{
    auto art = MakePtr<CArtTextDo>();
    art->SetText(words);
    FillTestStyle(*art->GetTextAtts());
    return art;
}

TEST_F(TextFillRoutingTest, BrushChangesReachTheTextOfTextObjectsAndOfOthersOnlyWhenAsked)
{
    const OrvexGDI::CFillSolid red(RGB(255, 0, 0), {});
    const OrvexGDI::CFillSolid blue(RGB(0, 0, 255), {});

    // Artistic text is a text object: its brush is its text.
    CPtr<CArtTextDo> art = FillTestArt(QStringLiteral("Words"));
    // The second argument asks for the text. Artistic text is recoloured even though it is false
    // here.
    art->SetBrushFill(&red, false, true);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(FillTestGlyphColour(*art->GetTextAtts(), i), RGB(255, 0, 0)) << i;
    ASSERT_NE(art->GetBrushFill(false, true), nullptr);
    EXPECT_EQ(FillTestRgb(art->GetBrushFill(false, true)), RGB(255, 0, 0));

    // A frame is not: its own brush changes unless the text is asked for.
    auto frame = MakePtr<CFrameTextDo>(0);
    frame->GetTextAtts()->SetText(QStringLiteral("Framed"));
    FillTestStyle(*frame->GetTextAtts());
    frame->SetBrushFill(&blue, false, true);
    EXPECT_EQ(FillTestRgb(frame->GetBrushFill(false, true)), RGB(0, 0, 255));
    EXPECT_EQ(FillTestGlyphColour(*frame->GetTextAtts(), 0), RGB(0, 0, 0));
    // Now the text is asked for. No selection exists, so the whole text changes, and the frame's
    // own brush stays blue. The two reads below confirm that each request returns its own fill.
    frame->SetBrushFill(&red, true, false);
    EXPECT_EQ(FillTestGlyphColour(*frame->GetTextAtts(), 3), RGB(255, 0, 0));
    EXPECT_EQ(FillTestRgb(frame->GetBrushFill(false, true)), RGB(0, 0, 255));
    EXPECT_EQ(FillTestRgb(frame->GetBrushFill(true, false)), RGB(255, 0, 0));

    // Without text a request for the text changes nothing.
    CPolyCurveDo plain;
    plain.SetBrushFill(&blue, false, true);
    // A curve has no text, so red must not fall through to the object's own brush, which keeps the
    // blue set just before.
    plain.SetBrushFill(&red, true, true);
    EXPECT_EQ(FillTestRgb(plain.GetBrushFill(false, true)), RGB(0, 0, 255));
}

TEST_F(TextFillRoutingTest, SelectionOnlyChangesTheSelectedGlyphsAndACaretsTypingAttributes)
{
    CPtr<CArtTextDo> art = FillTestArt(QStringLiteral("abcdef"));
    CTextAtt& text = *art->GetTextAtts();
    // The current selection is kept by the root, so the text has to be attached to one before the
    // object can find a selection in it.
    text.SetRoot(&m_fillRoot);
    auto selection = MakePtr<Lettrix::CSelection>(&text.GetStory());
    // The end is exclusive: 1 to 3 selects the glyphs 1 and 2, "b" and "c", which are the two
    // green entries expected below.
    selection->SetRange(text.GetLogPos(1), text.GetLogPos(3));
    m_fillRoot.SetCurrentSelection(selection.get());
    ASSERT_TRUE(art->HasCurrentTextSelection());

    const OrvexGDI::CFillSolid green(RGB(0, 200, 0), {});
    art->SetBrushFill(&green, true, true);
    const COLORREF expected[] = {RGB(0, 0, 0), RGB(0, 200, 0), RGB(0, 200, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0)};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(FillTestGlyphColour(text, i), expected[i]) << i;
    EXPECT_EQ(FillTestRgb(art->GetBrushFill(true, true)), RGB(0, 200, 0));
    // Not asked for the selection: the fill at the text's start.
    EXPECT_EQ(FillTestRgb(art->GetBrushFill(false, true)), RGB(0, 0, 0));

    // A caret: nothing of the text changes, what is typed there does.
    selection->SetCaret(text.GetLogPos(5));
    const OrvexGDI::CFillSolid blue(RGB(0, 0, 255), {});
    // The same call as for the range above. With a caret there are no glyphs to change, so the
    // fill goes to the typing attributes, and GetTextFill(true) reads it back from there.
    art->SetBrushFill(&blue, true, true);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(FillTestGlyphColour(text, i), expected[i]) << i;
    EXPECT_EQ(FillTestRgb(text.GetTextFill(true)), RGB(0, 0, 255));

    // The whole text when the selection is not asked for.
    art->SetBrushFill(&blue, false, true);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(FillTestGlyphColour(text, i), RGB(0, 0, 255)) << i;
    // The root is a member and outlives this local selection, so it must let go of it before the
    // test returns.
    m_fillRoot.SetCurrentSelection(nullptr);
}

TEST_F(TextFillRoutingTest, BlendModesAlphaAndShadeOfTheTextCountForTheObject)
{
    struct Case {
        int mode;
        bool special;
        bool ordinary;
    };
    // The two questions exclude each other in these cases: mode 16 counts as special only, mode 5
    // as ordinary only, and mode 0 as neither.
    const Case cases[] = {{0, false, false}, {16, true, false}, {5, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CPtr<CArtTextDo> art = FillTestArt(QStringLiteral("Blend"));
        art->SetBrushBlendMode(c.mode, false, true);
        EXPECT_EQ(art->HasSpecialBlend(), c.special);
        EXPECT_EQ(art->HasBlendModes(), c.ordinary);
        EXPECT_EQ(art->GetBrushFill(false, true)->GetBlendMode(), c.mode);
    }
    CPtr<CArtTextDo> art = FillTestArt(QStringLiteral("Fade"));
    // Only the low byte is kept: 0x180 reads back as 0x80.
    art->SetBrushAlpha(0x180, false, true);
    EXPECT_EQ(art->GetBrushFill(false, true)->GetAlpha(), 0x80);
    art->SetShade(40);
    EXPECT_EQ(art->GetBrushFill(false, true)->GetShade(), 40);
}

TEST_F(TextFillRoutingTest, PositionsOfGlyphsAndTheirAttachment)
{
    auto text = MakePtr<CTextAtt>(false);
    text->SetText(QStringLiteral("one two three four five six seven"));
    FillTestStyle(*text);
    // The flow box has to be set before Compose, which lays out the lines within it. The positions
    // read below come from that layout.
    text->GetColumn().SetFlowBox({0, 0, 100000, 200000});
    text->Compose();
    // The last index is the end of the text, behind the final glyph, and must have a position as
    // well.
    for (int index : {0, 5, 20, text->GetGlyphCount()}) {
        SCOPED_TRACE(index);
        // The same place is looked up in two ways, through the attachment and directly in its
        // layout. Both must agree on the line and on the point.
        const CLayPos pos = text->GetLayPos(index);
        const auto laid = pos.GetPos();
        const auto direct = text->GetLayout().GetGlyphPos(index);
        ASSERT_TRUE(laid && direct);
        EXPECT_EQ(laid->line, direct->line);
        EXPECT_EQ(laid->point, direct->point);
        ASSERT_NE(pos.GetLinePart(), nullptr);
        // The line part that holds a glyph begins at that glyph or before it.
        EXPECT_LE(pos.GetLinePart()->GetFirst(), index);
    }
    // Out of the story: clamped to its end.
    EXPECT_EQ(text->GetLogPos(1000).GetIndex(), text->GetGlyphCount());
    // Leads from a position back to the attachment that owns its story. An empty position has
    // none, and neither does a story made on its own, as the loose one below.
    EXPECT_EQ(GetTextAttOfLogPos(text->GetLogPos(3)).get(), text.get());
    EXPECT_EQ(GetTextAttOfLogPos(CLogPos()).get(), nullptr);
    const CPtr<CStory> loose = MakePtr<CStory>();
    EXPECT_EQ(GetTextAttOfLogPos(CLogPos(loose.get(), 0)).get(), nullptr);
}

// Notes every area the root is asked to draw.
class FillTestDrawLog {
public:
    // Copies the rectangle only, so the log does not depend on the event after the call.
    void OnDraw(CDrawEvent* event) { areas.push_back(event->rect); }
    std::vector<CLayRect> areas;
};

TEST_F(TextFillRoutingTest, OnlyTheLinesAChangeMovesAreLeftToDraw)
{
    auto text = MakePtr<CTextAtt>(false);
    text->SetText(QStringLiteral("First paragraph\nSecond paragraph\nThird paragraph"));
    FillTestStyle(*text);
    text->GetColumn().SetFlowBox({0, 0, 300000, 300000});
    text->SetRoot(&m_fillRoot);
    FillTestDrawLog log;
    // The root keeps a pointer to the local log, so the listener is removed below before the log
    // goes out of scope.
    m_fillRoot.GetEventRouter().AddListener(EventId::Draw, OCCallbackR1<FillTestDrawLog, CDrawEvent>{&log, &FillTestDrawLog::OnDraw});

    // The first call has the whole text to draw. Its height becomes the measure for the smaller
    // area after the edit.
    text->DrawInvalidArea();
    ASSERT_EQ(log.areas.size(), 1u);
    const double fullHeight = log.areas[0].Height();
    // Nothing changed: nothing to draw.
    text->DrawInvalidArea();
    EXPECT_EQ(log.areas.size(), 1u);

    // An edit in the last paragraph redraws from there on, not the lines above it.
    const int third = text->GetText().indexOf(QStringLiteral("Third"));
    // "Third" starts at 33, after the 16 characters of the first paragraph and the 17 of the
    // second, breaks included. The larger size makes only that last paragraph change.
    text->GetStory().ApplyGlyphDelta(third, third + 5, *Delta(GlyphIntSize, 30000));
    const auto firstLine = text->GetLayPos(0).GetLinePart();
    ASSERT_NE(firstLine, nullptr);
    // Kept as a number, so the comparison after the redraw does not depend on the line part.
    const double firstBottom = firstLine->GetBottom();
    text->SpellCheckAndRedraw();
    ASSERT_EQ(log.areas.size(), 2u);
    // The new area must begin at or below the bottom of the first line, with one unit allowed for
    // rounding, and be lower than the full text. An area that still covered everything would fail
    // both checks.
    EXPECT_GE(log.areas[1].top, firstBottom - 1.0);
    EXPECT_LT(log.areas[1].Height(), fullHeight);
    m_fillRoot.GetEventRouter().RemoveListeners(&log);
    text->SetRoot(nullptr);
}

TEST_F(TextFillRoutingTest, ArtisticTextRunsACommandOverItsWholeStory)
{
    CPtr<CArtTextDo> art = FillTestArt(QStringLiteral("Two\nlines"));
    // The object has neither a root nor a selection here, so the command's range comes from the
    // story itself.
    EXPECT_TRUE(art->ApplyTextCommand(MakePtr<CCmdScaleText>(2.0, 2.0)));
    const CStory& story = art->GetTextAtts()->GetStory();
    // 24000 doubled is 48000. The first glyph and the last one, which lies in the second
    // paragraph, are both checked to show that the command did not stop at the line break.
    EXPECT_EQ(story.GetGlyph(0).GetAtts()->Get(GlyphIntSize), 48000);
    EXPECT_EQ(story.GetGlyph(story.GetClientGlyphCount() - 1).GetAtts()->Get(GlyphIntSize), 48000);
    // Without a command there is nothing to run, and the call reports false.
    EXPECT_FALSE(art->ApplyTextCommand(nullptr));
}

TEST_F(TextFillRoutingTest, WrapShapesKeepTheOutlinesSettingsInTheTextsSpace)
{
    WrapOutline wrap;
    // The rectangle carries the four border distances, here 300 on the right. The two numbers
    // after it are the wrap style and the side, which the shape must return unchanged.
    wrap.Set(CRect(100, 200, 300, 400), 3, 1);
    wrap.GetCurve().AddRect(CRect(0, 0, 10000, 20000));
    // The transform only moves: 5000 is added to x and 1000 taken from y. The outline 0 to 10000
    // by 0 to 20000 therefore lands at 5000 to 15000 by -1000 to 19000.
    const CPtr<CWrapShape> shape = wrap.MakeWrapShape(O2DLtGeneral(1, 0, 5000, 0, 1, -1000));
    EXPECT_EQ(shape->GetWrapStyle(), 3);
    EXPECT_EQ(shape->GetWrapToSide(), 1);
    const CLayRect bounds = shape->GetBounds();
    // The outline moved with the transform (the borders are kept beside it, for the bands).
    EXPECT_NEAR(bounds.left, 5000, 1.0);
    EXPECT_NEAR(bounds.top, -1000, 1.0);
    EXPECT_NEAR(bounds.right, 15000, 1.0);
    EXPECT_NEAR(bounds.bottom, 19000, 1.0);
    // A band beside the shape but inside the right border is covered.
    const auto covered = shape->Covered(0.0, 100.0);
    ASSERT_FALSE(covered.empty());
    EXPECT_NEAR(covered.back().second, 15000 + 300, 1.0);
}

TEST_F(TextFillRoutingTest, TextJoinsTheDocumentsRootHoweverItsObjectArrivesAndLeavesWithIt)
{
    CVantilDoc document;
    const CPtr<CSpread> spread = MakePtr<CSpread>();
    document.InsertSpread(0, spread);
    spread->SetDocument(&document);
    CLayer& layer = *spread->GetLayer(0);
    CRoot* root = document.GetTextRoot();
    ASSERT_NE(root, nullptr);

    CPtr<CArtTextDo> art = FillTestArt(QStringLiteral("Loose"));
    // The text was made without a root and gets the document's simply by its object entering a
    // layer that belongs to the document.
    layer.AddObject(CPtr<CBaseDo>(art.get()));
    EXPECT_EQ(art->GetTextAtts()->GetRoot(), root);
    // Leaving the layer also takes the text off the root. The object itself lives on through the
    // local pointer, so it can be inserted again by the other route, InsertObject.
    layer.RemoveObject(CPtr<CBaseDo>(art.get()));
    EXPECT_EQ(art->GetTextAtts()->GetRoot(), nullptr);
    layer.InsertObject(CPtr<CBaseDo>(art.get()), 0, true);
    EXPECT_EQ(art->GetTextAtts()->GetRoot(), root);

    // Text inside a group arrives with the group.
    auto group = MakePtr<CGroupDo>();
    CPtr<CArtTextDo> inner = FillTestArt(QStringLiteral("Grouped"));
    // The group is not in the document yet, so the inner text has to be found later, when the
    // group as a whole is added to the layer.
    group->Add(CPtr<CBaseDo>(inner.get()));
    layer.AddObject(CPtr<CBaseDo>(group.get()));
    EXPECT_EQ(inner->GetTextAtts()->GetRoot(), root);
}

// Pixels painted at all on a clear target.
int FillTestInkedPixels(const OrvexGDI::CLtBitmap& bitmap)
{
    int inked = 0;
    // The top byte of an ARGB pixel is its alpha. A pixel counts as soon as that is not zero,
    // whatever its colour, so faint edge pixels count as well.
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth(); ++x)
            inked += (bitmap.GetPixelARGB(x, y) >> 24) != 0;
    return inked;
}

TEST_F(TextFillRoutingTest, RenderTargetsShowGlyphsAndFrameGuidesAsTheirContextAsks)
{
    auto frame = MakePtr<CFrameTextDo>(0);
    // The frame is 96000 by 46000. Scaled by 0.002 below, it covers 192 by 92 pixels with a margin
    // of 4 on a target of 200 by 100, so no edge is cut off.
    frame->FitShapeToRect(CRect(2000, 2000, 98000, 48000), O2DLtGeneral());
    frame->GetTextAtts()->SetText(QStringLiteral("Guide"));
    FillTestStyle(*frame->GetTextAtts());
    struct Case {
        const char* name;
        bool text;
        bool guides;
    };
    const Case cases[] = {{"text", true, false}, {"neither", false, false}, {"guides only", false, true}};
    std::vector<int> inked;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new target for each case, so one case's pixels cannot add to the count of the next.
        CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(CSize(200, 100));
        ASSERT_TRUE(target);
        target->SetViewTransform(O2DLtGeneral(0.002, 0, 0, 0, 0.002, 0));
        auto context = MakePtr<CDrawContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr, nullptr);
        // The two switches are independent. With both off the frame must leave the target empty,
        // which shows that the pixels of the other cases come from the glyphs or the guide alone.
        context->SetTextDrawn(c.text);
        context->SetShowGuides(c.guides);
        frame->DrawToContext(context.get());
        inked.push_back(FillTestInkedPixels(*target->GetBitmap()));
    }
    EXPECT_GT(inked[0], 50);
    EXPECT_EQ(inked[1], 0);
    // The guide is a thin outline of the 192 by 92 pixel frame: its perimeter, one or two pixels wide.
    EXPECT_GT(inked[2], 500);
    EXPECT_LT(inked[2], 1300);
}

} // namespace text_fills_test
