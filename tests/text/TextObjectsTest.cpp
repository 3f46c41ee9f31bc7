// Artistic and frame text as draw objects: their edge cases, a round trip of both through a property tree by
// class name (text and attributes included), artistic text drawn into a bitmap and turned into curves.
#include "fonts/PrivateFontConfig.h"

#include "support/VerifyRecorder.h"
#include "document/Preferences.h"
#include "objects/ArtTextDo.h"
#include "objects/FrameTextDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using namespace Lettrix;

// The active-tool hook and the text-frame preference are shared by the whole process, so a test
// that changes them would affect the next one. The preference is read when the fixture is
// constructed, before the test body runs, and is put back in TearDown, which also runs after a
// failed assertion.
class TextObjectsTest : public PrivateFontsTest {
protected:
    bool m_textFramesBefore = CPreferences::Instance()->GetTextFrames();

    void TearDown() override
    {
        CArtTextDo::SetActiveToolClassHook({});
        CPreferences::Instance()->SetTextFrames(m_textFramesBefore);
    }
};

// Call this after SetText, since the range is worked out from the glyphs present at that moment.
// Sizes are thousandths of a point, 24 becoming 24000. An empty story still gets the range 0 to 1,
// so its end position is styled.
void StyleTextObjectGlyphs(CTextAtt& text, int points = 24, COLORREF colour = RGB(0, 0, 0))
{
    CStory& story = text.GetStory();
    const int end = story.GetClientGlyphCount() + 1;
    story.ApplyGlyphDelta(0, end, *Delta(GlyphStringFace, QStringLiteral("DejaVu Sans")));
    story.ApplyGlyphDelta(0, end, *Delta(GlyphIntSize, points * 1000));
    story.ApplyGlyphDelta(0, end, *Delta(GlyphAttFill, MakePtr<CColorRGBAtt>(colour).get()));
}

// The final move by (2000, 20000) is what the cases below add to column coordinates to get object
// coordinates; a change here has to be carried over to them.
CPtr<CArtTextDo> MakeArtText(const QString& text, int points = 24)
{
    auto object = MakePtr<CArtTextDo>();
    object->SetText(text);
    StyleTextObjectGlyphs(*object->GetTextAtts(), points);
    object->Transform(O2DLtGeneral(1, 0, 2000, 0, 1, 20000));
    return object;
}

// Counts single closed curves, not glyphs: a letter with holes, such as "B", adds more than one.
int CountTextObjectCurves(const O2DPolyPolyCurve& curves)
{
    int n = 0;
    for (int i = 0; i < curves.GetSize(); ++i)
        n += curves.GetAt(i).GetSize();
    return n;
}

// A pixel is dark when red, green and blue are each below 128; alpha is ignored, and the pale
// pixels of smoothed edges don't count. The right and bottom edges of the area are excluded. The
// area is not clipped, so it must lie within the bitmap.
int TextObjectDarkPixels(const OrvexGDI::CLtBitmap& bitmap, const CRect& area)
{
    int dark = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const std::uint32_t p = bitmap.GetPixelARGB(x, y);
            if (((p >> 16) & 0xFF) < 128 && ((p >> 8) & 0xFF) < 128 && (p & 0xFF) < 128)
                ++dark;
        }
    return dark;
}

// The check gets an object it may change, as several cases move, refit or otherwise alter it. Each
// case has an object of its own, so such changes don't reach the next.
struct ArtTextObjectCase {
    const char* name;
    const char16_t* text;
    std::function<void(CArtTextDo&)> check;
};

TEST_F(TextObjectsTest, ArtisticTextEdgeCases)
{
    const ArtTextObjectCase kCases[] = {
        {"nine glyphs are hit by their outlines", u"ABCDEFGHI",
         [](CArtTextDo& o) {
             O2DPolyPolyCurve outline;
             o.GetOutline(outline, false);
             // Nine glyphs are still below the limit, so the real outlines come back, and letters
             // with holes push the number of curves above nine.
             EXPECT_GT(CountTextObjectCurves(outline), 9);
         }},
        {"ten glyphs are hit by the column rectangle unless exact", u"ABCDEFGHIJ",
         [](CArtTextDo& o) {
             O2DPolyPolyCurve outline;
             o.GetOutline(outline, false);
             // From ten glyphs on, the inexact outline is a single rectangle; passing true still
             // asks for the glyph curves.
             EXPECT_EQ(CountTextObjectCurves(outline), 1);
             O2DPolyPolyCurve exact;
             o.GetOutline(exact, true);
             EXPECT_GT(CountTextObjectCurves(exact), 10);
             // The rectangle holds every glyph.
             CRect box = outline.GetBBox();
             CRect glyphs = exact.GetBBox();
             // One unit of slack allows for rounding of the two boxes.
             EXPECT_LE(box.left, glyphs.left + 1);
             EXPECT_GE(box.right, glyphs.right - 1);
         }},
        {"spaces only: empty as an object, not as a text", u"   ",
         [](CArtTextDo& o) {
             // The two tests for emptiness differ: three spaces are text but leave nothing to see,
             // and the tool class follows IsEmpty rather than IsTextEmpty.
             EXPECT_TRUE(o.IsEmpty());
             EXPECT_FALSE(o.IsTextEmpty());
             EXPECT_EQ(o.GetSelectToolClass(), QStringLiteral("CArtTextMt"));
         }},
        {"words are not empty and select with the text tool", u"a b",
         [](CArtTextDo& o) {
             EXPECT_FALSE(o.IsEmpty());
             EXPECT_EQ(o.GetSelectToolClass(), QStringLiteral("CTextSelectMt"));
         }},
        {"an empty story: bottom-left is the empty column's corner", u"",
         [](CArtTextDo& o) {
             EXPECT_TRUE(o.IsTextEmpty());
             const Lettrix::CLayRect box = o.GetTextAtts()->GetColumn().GetFlowBox();
             // The flow box is in column coordinates, so the object's move of (2000, 20000) is
             // added to its bottom-left corner.
             EXPECT_EQ(o.GetBottomLeft(), CPoint(LONG(box.left) + 2000, LONG(box.bottom) + 20000));
         }},
        {"the bottom-left point sits on the last baseline", u"one\ntwo",
         [](CArtTextDo& o) {
             CTextAtt& text = *o.GetTextAtts();
             // The lines are read straight from the column, so the text is composed first to have
             // them in place.
             text.Compose();
             const auto& lines = text.GetColumn().Lines();
             ASSERT_EQ(lines.size(), 2u);
             // The baseline of the second line is rounded to a whole unit in column coordinates
             // before the object's vertical move of 20000 is added.
             EXPECT_EQ(o.GetBottomLeft().y, LONG(std::lround(lines[1].GetBaselinePos().y)) + 20000);
         }},
        {"a mirrored rectangle mirrors the text while the column stays normal", u"Mirror",
         [](CArtTextDo& o) {
             // Left is greater than right, which asks for a mirror image. The column keeps a
             // normal box starting at 10000, and the transform carries the mirroring: its
             // determinant is negative and it takes x = 10000 to 50000, the left side that was
             // asked for.
             o.FitToRect(CRect(50000, 0, 10000, 20000));
             const Lettrix::CLayRect box = o.GetTextAtts()->GetColumn().GetFlowBox();
             EXPECT_LT(box.left, box.right);
             EXPECT_DOUBLE_EQ(box.left, 10000);
             const O2DLtGeneral& t = o.GetLocalTransform();
             EXPECT_LT(t.GetDeterminant(), 0);
             CPoint left(10000, 0);
             t.ApplyTo(left);
             EXPECT_EQ(left.x, 50000);
         }},
        {"fitting to a rectangle twice the size scales the glyphs with it", u"Scale",
         [](CArtTextDo& o) {
             // Reads the size from the story at each call, so the same lambda serves before and
             // after the fit.
             const auto size = [&o] { return o.GetTextAtts()->GetStory().GetGlyph(0).GetAtts()->Get(GlyphIntSize); };
             const int before = size();
             const CRect frame = o.GetFrameRect();
             o.FitToRect(CRect(frame.left, frame.top, frame.left + 2 * frame.Width(), frame.top + 2 * frame.Height()));
             // The glyph size itself is rewritten, from 24000 to about 48000, instead of the
             // transform alone doing the scaling. The frame's width gets a looser limit, a tenth
             // of the old width.
             EXPECT_NEAR(size(), 2 * before, 2);
             EXPECT_NEAR(o.GetFrameRect().Width(), 2 * frame.Width(), frame.Width() / 10);
         }},
        {"text kinds: not 0 and 1; 4 only without 3-D", u"x",
         [](CArtTextDo& o) {
             EXPECT_FALSE(o.SupportsTextKind(0));
             EXPECT_FALSE(o.SupportsTextKind(1));
             EXPECT_TRUE(o.SupportsTextKind(2));
             EXPECT_TRUE(o.SupportsTextKind(4));
             o.Set3dEffectsEnabled(true);
             EXPECT_FALSE(o.SupportsTextKind(4));
         }},
        {"the edit command is offered except while the artistic-text tool is active", u"x",
         [](CArtTextDo& o) {
             std::vector<int> commands;
             o.GetContextCommands(commands);
             EXPECT_NE(std::find(commands.begin(), commands.end(), CArtTextDo::kCmdEditText), commands.end());
             // The hook stands in for the running application and says which tool is active. The
             // list is cleared before each query, so that an id left from the previous one can't
             // decide the result.
             CArtTextDo::SetActiveToolClassHook([] { return QStringLiteral("CArtTextMt"); });
             commands.clear();
             o.GetContextCommands(commands);
             EXPECT_EQ(std::find(commands.begin(), commands.end(), CArtTextDo::kCmdEditText), commands.end());
             // Another text tool brings the command back, so the test is for this one class name
             // and not for text tools in general.
             CArtTextDo::SetActiveToolClassHook([] { return QStringLiteral("CCurvedTextMt"); });
             commands.clear();
             o.GetContextCommands(commands);
             EXPECT_NE(std::find(commands.begin(), commands.end(), CArtTextDo::kCmdEditText), commands.end());
         }},
        {"moving the object moves its text", u"Move",
         [](CArtTextDo& o) {
             const CPoint before = o.GetBottomLeft();
             o.Transform(O2DLtGeneral(1, 0, 500, 0, 1, -300));
             EXPECT_EQ(o.GetBottomLeft(), CPoint(before.x + 500, before.y - 300));
         }},
        {"the artistic origin of an unmoved text lands on the point asked", u"Origin",
         [](CArtTextDo& o) {
             // Cancels the move made by MakeArtText, which gives the unmoved text that this case
             // is about.
             o.Transform(O2DLtGeneral(1, 0, -2000, 0, 1, -20000));
             o.MoveArtisticOriginTo(CPoint(70000, 80000));
             const Lettrix::CLayPoint origin = o.GetTextAtts()->GetColumn().GetArtisticOrigin();
             // The origin is in column coordinates; it has to go through the local transform
             // before it can be compared with the point asked for. Half a unit allows for
             // rounding.
             O2DDblPoint p(origin.x, origin.y);
             o.GetLocalTransform().ApplyTo(p);
             EXPECT_NEAR(p.x, 70000, 0.5);
             EXPECT_NEAR(p.y, 80000, 0.5);
         }},
    };
    for (const ArtTextObjectCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The edit command case leaves a hook set, and TearDown runs only after the whole table,
        // so the hook is cleared for each case.
        CArtTextDo::SetActiveToolClassHook({});
        CPtr<CArtTextDo> object = MakeArtText(QString::fromUtf16(c.text));
        EXPECT_TRUE(object->IsTextObject());
        EXPECT_TRUE(object->IsArtisticText());
        c.check(*object);
    }
}

TEST_F(TextObjectsTest, ArtisticTextTakesOverAnAttachmentMadeArtistic)
{
    auto text = MakePtr<CTextAtt>();
    // Starts with values that artistic text doesn't keep: wrapping 2 and an appended column. The
    // object must take over this same attachment, not a copy, and bring it to one column, artistic
    // height, scaling with the object and wrapping 1.
    text->GetFrameAtts().SetWrappingValue(2);
    text->GetLayout().ClientAppend(MakePtr<CColumn>());
    auto object = MakePtr<CArtTextDo>(text);
    EXPECT_EQ(object->GetTextAttsConst(), text.get());
    EXPECT_EQ(text->GetLayout().GetColumnCount(), 1);
    EXPECT_TRUE(text->GetLayout().IsArtisticHeight());
    EXPECT_TRUE(text->GetFrameAtts().scaleWithObject);
    EXPECT_EQ(text->GetFrameAtts().GetWrapping(), 1);
}

// verifyFailures is the number of failed checks the query is expected to report, apart from the
// answer it returns.
struct FrameTextKindCase {
    int kind;
    bool supported;
    int verifyFailures;
};

TEST_F(TextObjectsTest, FrameTextEdgeCases)
{
    for (const int type : {0, 1, 5, 12}) {
        SCOPED_TRACE(type);
        CFrameTextDo frame(type);
        EXPECT_EQ(frame.GetShapeType(), type);
        // A frame has its text attachment from construction on, without any call to set one.
        EXPECT_NE(frame.GetTextAttsConst(), nullptr);
        EXPECT_TRUE(frame.IsFrameText(false));
    }

    // Kinds 0 and 1 are known and refused quietly. Kind 7 is unknown: it is refused as well, but
    // also reports a failed check.
    const FrameTextKindCase kKinds[] = {{0, false, 0}, {1, false, 0}, {2, true, 0}, {3, true, 0}, {4, true, 0}, {7, false, 1}};
    CFrameTextDo frame(0);
    for (const FrameTextKindCase& c : kKinds) {
        SCOPED_TRACE(c.kind);
        // A new recorder for each kind starts the count at zero again.
        VerifyRecorder verify;
        EXPECT_EQ(frame.SupportsTextKind(c.kind), c.supported);
        // An assertion, because failures[0] below would be read from an empty list if nothing had
        // been recorded.
        ASSERT_EQ(verify.Count(), c.verifyFailures);
        if (c.verifyFailures) {
            EXPECT_NE(verify.failures[0].find("FrameTextDo"), std::string::npos);
        }
    }
    frame.Set3dEffectsEnabled(true);
    EXPECT_FALSE(frame.SupportsTextKind(4));
}

TEST_F(TextObjectsTest, AFrameOffersShrinkToFitOnlyWhileItsTextOverflows)
{
    constexpr int kShrinkOverflow = 2591;
    QString many;
    // Sixty times 18 characters make 1080, too much for the small frame below at the default size.
    for (int i = 0; i < 60; ++i)
        many += QStringLiteral("overflowing words ");
    struct Case { const char* name; QString words; bool offered; };
    const Case kCases[] = {{"too much text", many, true}, {"a few words", QStringLiteral("few"), false},
                           {"no text", QString(), false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const CPtr<CFrameTextDo> frame = MakePtr<CFrameTextDo>(0);
        frame->FitShapeToRect(CRect(0, 0, 144000, 72000), O2DLtGeneral());
        // The shape is set first and the text area then fitted to it, so the words are measured
        // against the frame's final size.
        frame->FitTextToFrame();
        frame->GetTextAtts()->SetText(c.words);
        std::vector<int> commands;
        frame->GetContextCommands(commands);
        // The query is made straight after SetText with no explicit composing here, so the object
        // itself has to find out whether the text overflows.
        const bool offered = std::find(commands.begin(), commands.end(), kShrinkOverflow) != commands.end();
        EXPECT_EQ(offered, c.offered);
    }
}

TEST_F(TextObjectsTest, FrameTextWrapShapes)
{
    CFrameTextDo frame(0);
    frame.FitShapeToRect(CRect(0, 0, 100000, 100000), O2DLtGeneral());

    struct WrapCase {
        const char* name;
        CRect rect;
        int style;
        int added;
    };
    const WrapCase kWraps[] = {
        {"overlapping and wrapping", CRect(20000, 20000, 40000, 40000), 2, 1},
        {"wrapping but outside the frame", CRect(200000, 200000, 220000, 220000), 2, 0},
        {"overlapping without a wrap style", CRect(20000, 20000, 40000, 40000), 0, 0},
    };
    for (const WrapCase& c : kWraps) {
        SCOPED_TRACE(c.name);
        // The frame is shared by the cases, so shapes collected by the previous one are dropped
        // and the count below is this case's own.
        frame.ClearWrapShapes(false);
        auto other = MakePtr<CPolyCurveDo>(O2DCurve(c.rect));
        // A shape is taken up when it both overlaps the frame and has a wrap style: the second
        // case fails the first condition, the third, with style 0, the other.
        other->SetWrapOutline(CRect(), c.style, 0);
        frame.AddWrapShape(*other);
        EXPECT_EQ(frame.GetWrapShapeCount(), c.added);
    }
}

TEST_F(TextObjectsTest, FrameWithFillTurnsIntoItsShapeThenItsTextRuns)
{
    CFrameTextDo frame(0);
    frame.FitShapeToRect(CRect(0, 0, 200000, 100000), O2DLtGeneral());
    frame.GetTextAtts()->SetText(QStringLiteral("First line\nSecond line"));
    StyleTextObjectGlyphs(*frame.GetTextAtts(), 18, RGB(0, 0, 200));

    // Converted without a fill first, to learn how many pieces the text alone gives. The pieces
    // must be plain curves, with no text attached.
    DrawObjectList bare;
    frame.ConvertToCurves(bare);
    ASSERT_FALSE(bare.empty());
    for (const auto& piece : bare)
        EXPECT_EQ(piece->GetTextAttsConst(), nullptr);
    const std::size_t textRuns = bare.size();

    const OrvexGDI::CFillSolid yellow(RGB(255, 255, 0), QStringLiteral("y"));
    frame.SetBrushFill(&yellow, false, false);
    DrawObjectList filled;
    frame.ConvertToCurves(filled);
    // The same frame is converted a second time, so the first conversion must have left it intact.
    // The fill adds exactly one piece, the frame's shape, and it comes first so that the text is
    // drawn on top of it.
    ASSERT_EQ(filled.size(), textRuns + 1);
    const CRect shape = filled[0]->GetBounds();
    EXPECT_NEAR(shape.Width(), 200000, 100);
    // The text lies inside the frame.
    for (std::size_t i = 1; i < filled.size(); ++i) {
        const CRect run = filled[i]->GetBounds();
        // The frame spans 0 to 200000, and each text run may pass it by one unit for rounding.
        EXPECT_GE(run.left, -1);
        EXPECT_LE(run.right, 200001);
    }
}

TEST_F(TextObjectsTest, FrameGuideShowsOnlyWhenAskedAndWithoutOutline)
{
    CFrameTextDo frame(0);
    frame.FitShapeToRect(CRect(2000, 2000, 18000, 18000), O2DLtGeneral());
    // 20000 units over 40 pixels make 500 units a pixel, so the frame's edges at 2000 and 18000
    // fall at pixels 4 and 36, well inside the bitmap. The lambda returns a value, which is why it
    // uses EXPECT_TRUE: the ASSERT macros need a function returning void.
    const auto greyPixels = [&frame] {
        OrvexGDI::CBitmapRC rc;
        EXPECT_TRUE(rc.Create(CSize(40, 40), 32, CRect(0, 0, 20000, 20000)));
        rc.Clear(RGB(255, 255, 255), 255);
        frame.Draw(&rc);
        int grey = 0;
        const OrvexGDI::CLtBitmap& bitmap = *rc.GetBitmap();
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                grey += (bitmap.GetPixelARGB(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return grey;
    };
    CPreferences::Instance()->SetTextFrames(false);
    EXPECT_EQ(greyPixels(), 0);
    CPreferences::Instance()->SetTextFrames(true);
    EXPECT_GT(greyPixels(), 0);
}

TEST_F(TextObjectsTest, ArtisticAndFrameTextReopenEqual)
{
    CPtr<CArtTextDo> art = MakeArtText(QStringLiteral("Artistic words"));
    // Gives the eight letters of "Artistic" another size than the rest, so that a reader which
    // applies one size to the whole text is caught.
    art->GetTextAtts()->GetStory().ApplyGlyphDelta(0, 8, *Delta(GlyphIntSize, 40000));
    art->FitToRect(CRect(1000, 1000, 90000, 30000));
    auto frame = MakePtr<CFrameTextDo>(5);
    frame->FitShapeToRect(CRect(0, 0, 150000, 80000), O2DLtGeneral());
    frame->GetTextAtts()->SetText(QStringLiteral("Frame text\nin two paragraphs"));
    StyleTextObjectGlyphs(*frame->GetTextAtts(), 14, RGB(200, 0, 0));
    frame->GetTextAtts()->GetFrameAtts().align = 1;

    // Writes the object into a new property tree and builds another from it by class name. It
    // gives null when creation fails or the class is not a draw object. The session pointer is
    // gone when the copy is used, so the copy has to stand without it.
    const auto reopen = [](CBaseDo& object) -> CPtr<CBaseDo> {
        CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
        IClassProperty* node = session->GetFork("objects", true);
        node->PutObject(&object, object.GetOutputRuntimeClassName());
        IPropHandler* handler = nullptr;
        int error = 0;
        if (!node->CreateObject(handler, error))
            return nullptr;
        return CPtr<CBaseDo>(dynamic_cast<CBaseDo*>(handler));
    };
    // The casts give both list entries the same type, which the braced list needs.
    for (CBaseDo* object : {static_cast<CBaseDo*>(art.get()), static_cast<CBaseDo*>(frame.get())}) {
        SCOPED_TRACE(object->GetRuntimeClassName().toStdString());
        CPtr<CBaseDo> copy = reopen(*object);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->GetRuntimeClassName(), object->GetRuntimeClassName());
        const CTextAtt* a = object->GetTextAttsConst();
        const CTextAtt* b = copy->GetTextAttsConst();
        ASSERT_TRUE(a && b);
        EXPECT_EQ(b->GetText(), a->GetText());
        // Has to hold before the loop, which indexes both stories by the count of the first.
        ASSERT_EQ(b->GetStory().GetClientGlyphCount(), a->GetStory().GetClientGlyphCount());
        for (int i = 0; i < a->GetStory().GetClientGlyphCount(); ++i) {
            const CGlyphAttsFlat& fa = a->GetStory().GetGlyph(i).GetAtts()->GetFlat();
            const CGlyphAttsFlat& fb = b->GetStory().GetGlyph(i).GetAtts()->GetFlat();
            EXPECT_EQ(fb.Get(GlyphIntSize), fa.Get(GlyphIntSize)) << i;
            EXPECT_EQ(fb.Get(GlyphStringFace), fa.Get(GlyphStringFace)) << i;
            // Both fills must exist before their colours are read through the pointers.
            ASSERT_TRUE(fa.GetFillAtt() && fb.GetFillAtt());
            EXPECT_EQ(fb.GetFillAtt()->GetColour(), fa.GetFillAtt()->GetColour()) << i;
        }
        EXPECT_EQ(b->GetTextTransform(), a->GetTextTransform());
        EXPECT_EQ(b->GetFrameAtts().align, a->GetFrameAtts().align);
        EXPECT_EQ(b->GetFrameAtts().scaleWithObject, a->GetFrameAtts().scaleWithObject);
        EXPECT_EQ(b->GetLayout().IsArtistic(), a->GetLayout().IsArtistic());
        EXPECT_EQ(copy->GetBounds(), object->GetBounds());
    }
    // The loop compares what the base class offers; the shape type belongs to frames, so it is
    // checked here on a second copy. The temporary pointer lives to the end of the statement, long
    // enough for the call.
    EXPECT_EQ(dynamic_cast<CFrameTextDo*>(reopen(*frame).get())->GetShapeType(), 5);
}

TEST_F(TextObjectsTest, ArtisticTextDrawsIntoABitmapAndTurnsIntoCurves)
{
    // 100000 units over 200 pixels.
    CPtr<CArtTextDo> art = MakeArtText(QStringLiteral("Hello"), 36);
    // Adds to the 20000 from MakeArtText; without it the 36 point capitals could reach above the
    // top of the bitmap.
    art->Transform(O2DLtGeneral(1, 0, 0, 0, 1, 20000));   // the first baseline 40000 down
    const CRect inked = art->GetRenderBounds();
    ASSERT_FALSE(inked.IsRectEmpty());
    // Ink beyond the 100000 by 50000 area would be cut off by the bitmap and make the pixel counts
    // below meaningless, so the test stops here.
    ASSERT_TRUE(inked.left >= 0 && inked.top >= 0 && inked.right <= 100000 && inked.bottom <= 50000)
        << inked.left << "," << inked.top << "," << inked.right << "," << inked.bottom;
    // The caller must keep the returned context as long as it uses the bitmap, which is reached
    // through it.
    const auto draw = [](CBaseDo& object) {
        auto rc = std::make_unique<OrvexGDI::CBitmapRC>();
        EXPECT_TRUE(rc->Create(CSize(200, 100), 32, CRect(0, 0, 100000, 50000)));
        rc->Clear(RGB(255, 255, 255), 255);
        object.Draw(rc.get());
        return rc;
    };
    const auto textPicture = draw(*art);
    const OrvexGDI::CLtBitmap& bitmap = *textPicture->GetBitmap();
    // 500 units make a pixel. The division rounds down, and the 1 added takes in the last, partly
    // covered pixel, as the right and bottom edges are excluded: 24900 / 500 = 49 becomes 50.
    const CRect pixels(inked.left / 500, inked.top / 500, inked.right / 500 + 1, inked.bottom / 500 + 1);
    const int dark = TextObjectDarkPixels(bitmap, pixels);
    EXPECT_GT(dark, 50);
    // Nothing is drawn outside the text's bounds.
    EXPECT_EQ(TextObjectDarkPixels(bitmap, CRect(0, 0, 200, 100)), dark);

    DrawObjectList curves;
    art->ConvertToCurves(curves);
    ASSERT_EQ(curves.size(), 5u);   // one curve object per glyph
    // Starts from the first piece and not from an empty rectangle, which would pull the corner (0,
    // 0) into the union.
    CRect converted = curves[0]->GetBounds();
    OrvexGDI::CBitmapRC together;
    ASSERT_TRUE(together.Create(CSize(200, 100), 32, CRect(0, 0, 100000, 50000)));
    together.Clear(RGB(255, 255, 255), 255);
    for (const auto& piece : curves) {
        // The pieces share one bitmap, so together they form a picture to set against the drawn
        // text.
        piece->Draw(&together);
        const CRect b = piece->GetBounds();
        converted = CRect(std::min(converted.left, b.left), std::min(converted.top, b.top), std::max(converted.right, b.right),
                          std::max(converted.bottom, b.bottom));
    }
    // 600 units are a little more than one pixel.
    EXPECT_NEAR(converted.left, inked.left, 600);
    EXPECT_NEAR(converted.right, inked.right, 600);
    const int curveDark = TextObjectDarkPixels(*together.GetBitmap(), CRect(0, 0, 200, 100));
    // The amount of ink may differ by a fifth, since text and filled curves need not smooth their
    // edges alike.
    EXPECT_NEAR(curveDark, dark, dark / 5);

    // An empty story draws nothing.
    CPtr<CArtTextDo> empty = MakeArtText(QString());
    EXPECT_EQ(TextObjectDarkPixels(*draw(*empty)->GetBitmap(), CRect(0, 0, 200, 100)), 0);
}

TEST_F(TextObjectsTest, ShapeTextIsHitInItsColumnAndTravelsWithTheShape)
{
    auto shape = MakePtr<CPolyCurveDo>(O2DCurve(CRect(0, 0, 40000, 20000)));
    EXPECT_TRUE(shape->SupportsTextKind(0));
    auto text = MakePtr<CTextAtt>();
    // The column gets the same box as the shape, so that the hit positions below can be worked out
    // from the shape's edges.
    text->GetColumn().SetFlowBox({0, 0, 40000, 20000});
    text->SetText(QStringLiteral("Inside"));
    shape->SetTextAtts(text);
    // Kind 0 is supported while the shape has no text and kind 2 once it has; removing the text at
    // the end brings kind 0 back.
    EXPECT_FALSE(shape->SupportsTextKind(0));
    EXPECT_TRUE(shape->SupportsTextKind(2));

    // The text follows the shape: a move of the shape moves the column's hit area.
    shape->Transform(O2DLtGeneral(1, 0, 100000, 0, 1, 0));
    struct HitCase {
        CPoint point;
        int tolerance;
        bool hit;
    };
    // After the move the column spans 100000 to 140000. The old place, 20000, no longer hits.
    // 140500 is 500 past the right edge: a miss with tolerance 0, a hit with 600.
    const HitCase kHits[] = {
        {{120000, 10000}, 0, true}, {{20000, 10000}, 0, false}, {{140500, 10000}, 0, false}, {{140500, 10000}, 600, true},
    };
    for (const HitCase& c : kHits) {
        SCOPED_TRACE(c.point.x);
        EXPECT_EQ(shape->HitTestTextFrame(c.point, c.tolerance), c.hit);
    }

    // Copies own a text of their own.
    auto copy = MakePtr<CPolyCurveDo>();
    copy->CopyFrom(shape.get());
    ASSERT_NE(copy->GetTextAttsConst(), nullptr);
    EXPECT_NE(copy->GetTextAttsConst(), shape->GetTextAttsConst());
    EXPECT_EQ(copy->GetTextAttsConst()->GetText(), QStringLiteral("Inside"));
    // Changing the original after copying shows that the texts are separate; different pointers
    // alone would not rule out a shared story.
    shape->GetTextAtts()->SetText(QStringLiteral("Changed"));
    EXPECT_EQ(copy->GetTextAttsConst()->GetText(), QStringLiteral("Inside"));

    // Removing the text.
    shape->SetTextAtts(nullptr);
    // The same point was a hit while the text was there. With no text attached the query must
    // answer false and not follow a null pointer.
    EXPECT_FALSE(shape->HitTestTextFrame(CPoint(120000, 10000), 0));
    EXPECT_TRUE(shape->SupportsTextKind(0));
}

} // namespace
