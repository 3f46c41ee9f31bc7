// What the text tools ask of text on a path: the caret's transform, the caret nearest to a click, the hot-spot
// bands, moving onto another object, making curve text from a selection, and the areas a change leaves to draw.
#include "fonts/PrivateFontConfig.h"

#include "objects/ArtTextDo.h"
#include "objects/CurveTextDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/QShapeDo.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/geom/O2DPolyPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/Events.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/Unit.h"
#include "text/StoryFactory.h"
#include "text/TextAtt.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <optional>
#include <vector>

namespace curve_text_tools_test {

using namespace Lettrix;

// These tests build straight paths in code, lay text along them and read back transforms, caret
// hits, outlines or run texts. ToolsArt makes the styled text, ToolsCurveText fits it to a path
// and places its first run, and each test then questions or changes the curve text it was given.
// Positions are compared within tolerances, since they depend on the measures of the font.
class CurveTextToolsTest : public PrivateFontsTest {};

// The order of the two points gives the path its direction, and the text follows it: swapping them
// makes the text run the other way, which the right-to-left case relies on.
O2DPolyCurve ToolsLine(int x0, int y0, int x1, int y1)
{
    O2DCurve curve;
    curve.StartCurve(CPoint(x0, y0));
    curve.AddLine(CPoint(x1, y1));
    O2DPolyCurve path;
    path.Add(curve);
    return path;
}

CPtr<CArtTextDo> ToolsArt(const QString& words)
{
    auto art = MakePtr<CArtTextDo>();
    art->SetText(words);
    CStory& story = art->GetTextAtts()->GetStory();
    // The range ends one past the client glyph count, so a count of 5 gives an end of 6. Face and
    // size use the same range and so cover the same glyphs.
    const int end = story.GetClientGlyphCount() + 1;
    story.ApplyGlyphDelta(0, end, *Delta(GlyphStringFace, QStringLiteral("DejaVu Sans")));
    story.ApplyGlyphDelta(0, end, *Delta(GlyphIntSize, 24000));
    return art;
}

// The art object is only a source for the fit and is let go on return. Setting the first curve to
// 0 is what places the run; the hot-spot test sets it to -1 to take the run off the path again.
CPtr<CCurveTextDo> ToolsCurveText(const QString& words, const O2DPolyCurve& path)
{
    CPtr<CArtTextDo> art = ToolsArt(words);
    auto curved = MakePtr<CCurveTextDo>();
    curved->FitTextToPath(*art, nullptr, path);
    curved->SetFirstCurve(0);
    curved->SetCurrentTextCurve(0);
    return curved;
}

// ApplyTo changes the point it is given, so a local point is mapped and returned, and the caller's
// coordinates stay in column space.
O2DDblPoint ToolsMapped(const O2DLtGeneral& t, double x, double y)
{
    O2DDblPoint p(x, y);
    t.ApplyTo(p);
    return p;
}

TEST_F(CurveTextToolsTest, CaretTransformPutsColumnPointsOnThePathFacingItsDirection)
{
    struct Case {
        const char* name;
        O2DPolyCurve path;
        double aboveDy;   // where a point above the baseline goes, relative to the path
    };
    // Page y grows downward, so "above" is a smaller y when text runs left to right. On the
    // reversed path the text is turned half round, and the same point lands at a larger y.
    const Case cases[] = {
        {"left to right", ToolsLine(0, 50000, 200000, 50000), -1000.0},
        {"right to left", ToolsLine(200000, 50000, 0, 50000), 1000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPtr<CCurveTextDo> curved = ToolsCurveText(QStringLiteral("Hello"), c.path);
        CTextAtt& text = *curved->GetTextAtts();
        double previousX = 0.0;
        // Left unset until the first index, whose mapped y becomes the reference for the other
        // four. The test therefore needs no exact figure for how far the baseline sits from the
        // path.
        std::optional<double> baselineY;
        for (int index = 0; index <= 4; ++index) {
            const CLayPos pos = text.GetLayPos(index);
            const auto at = pos.GetPos();
            // The position is dereferenced below, so an empty one has to end the test here.
            ASSERT_TRUE(at);
            const O2DLtGeneral t = curved->GetTransformAtLayPos(pos);
            const O2DDblPoint onPath = ToolsMapped(t, at->point.x, at->point.y);
            // The baseline runs along the path (beside it by no more than a line).
            if (!baselineY)
                baselineY = onPath.y;
            // The tight limit keeps all the carets on one straight line; the loose one only ties
            // that line to the path at y 50000.
            EXPECT_NEAR(onPath.y, *baselineY, 2.0);
            EXPECT_NEAR(onPath.y, 50000.0, 30000.0);
            const O2DDblPoint above = ToolsMapped(t, at->point.x, at->point.y - 1000.0);
            EXPECT_NEAR(above.y - onPath.y, c.aboveDy, 2.0);
            // Later glyphs lie further along the path.
            if (index > 0) {
                // Comparing two truth values serves both directions: left to right needs x to grow
                // (true and true), right to left needs it not to (false and false).
                EXPECT_EQ(onPath.x > previousX, c.aboveDy < 0) << index;
            }
            previousX = onPath.x;
        }
    }
}

// Glyph 1 is the second H. With an advance of 16000 its middle lies 8000 past its origin, and the
// clicks fall at 12000, which must give caret index 2, and at 4000, which must give 1.
TEST_F(CurveTextToolsTest, ClickAheadOfAGlyphsMiddlePutsTheCaretAfterIt)
{
    CPtr<CCurveTextDo> curved = ToolsCurveText(QStringLiteral("HHHH"), ToolsLine(0, 50000, 200000, 50000));
    CTextAtt& text = *curved->GetTextAtts();
    const CLinePart* line = text.GetLayPos(1).GetLinePart();
    ASSERT_NE(line, nullptr);
    const CLaidGlyph* glyph = line->GetLaid(1);
    ASSERT_NE(glyph, nullptr);
    const auto origin = line->GetGlyphPos(1);
    ASSERT_TRUE(origin);
    const O2DLtGeneral t = curved->GetTransformAtLayPos(text.GetLayPos(1));
    // The middle is found in column coordinates and then mapped to the page, while the quarter
    // step is added after mapping. That works because this path is horizontal and runs left to
    // right, so a step along the text is a step in page x.
    const O2DDblPoint middle = ToolsMapped(t, origin->x + glyph->advance / 2.0, origin->y);
    const double quarter = glyph->advance / 4.0;
    struct Case {
        double dx;
        int index;
    };
    for (const Case c : {Case {quarter, 2}, Case {-quarter, 1}}) {
        SCOPED_TRACE(c.dx);
        // The click is raised 3000 above the baseline to land among the letters rather than at
        // their feet. Rounding to the nearest whole unit avoids the shift that a plain cast would
        // cause by dropping the fraction.
        const auto hit = curved->HitTestCaret(CPoint(int(std::lround(middle.x + c.dx)), int(std::lround(middle.y - 3000))));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->run, 0);
        EXPECT_EQ(hit->index, c.index);
    }
}

TEST_F(CurveTextToolsTest, HotSpotIsOneBandPerLineAroundTheGlyphs)
{
    CPtr<CCurveTextDo> curved = ToolsCurveText(QStringLiteral("abc"), ToolsLine(0, 50000, 200000, 50000));
    O2DPolyPolyCurve bands;
    curved->GetHotSpotOutline(bands);
    ASSERT_EQ(bands.GetSize(), 1);
    const CRect band = bands.GetAt(0).GetBBox();
    const CRect glyphs = curved->GetRunBBox(0);
    // An empty box at the origin would fit inside almost any band near it, so the comparisons
    // below mean little unless the box has an area.
    ASSERT_FALSE(glyphs.IsRectEmpty());
    // The band must enclose the glyph box, with one unit of slack on each side: a glyph box
    // starting at 500 allows a band that starts at 501.
    EXPECT_LE(band.left, glyphs.left + 1);
    EXPECT_GE(band.right, glyphs.right - 1);
    EXPECT_LE(band.top, glyphs.top + 1);
    EXPECT_GE(band.bottom, glyphs.bottom - 1);
    // An unplaced run has no band.
    curved->SetFirstCurve(-1);
    // A fresh list makes the count of 0 speak for this call alone, whatever the call does with
    // entries already in a list.
    O2DPolyPolyCurve none;
    curved->GetHotSpotOutline(none);
    EXPECT_EQ(none.GetSize(), 0);
}

TEST_F(CurveTextToolsTest, CenterOnBringsTheCentresTogether)
{
    CPtr<CCurveTextDo> curved = ToolsCurveText(QStringLiteral("Centre"), ToolsLine(0, 50000, 200000, 50000));
    // The target path lies well away from the text and has its middle at (350000, 330000), so the
    // centres can't agree unless the text really moves.
    CPolyCurveDo target(ToolsLine(300000, 300000, 400000, 360000));
    curved->CenterOn(target);
    const CRect ours = curved->GetRenderBounds();
    const CRect theirs = target.GetRenderBounds();
    EXPECT_NEAR((ours.left + ours.right) / 2, (theirs.left + theirs.right) / 2, 2);
    EXPECT_NEAR((ours.top + ours.bottom) / 2, (theirs.top + theirs.bottom) / 2, 2);
}

TEST_F(CurveTextToolsTest, CurveTextFromASelectionNeedsACurveAndText)
{
    CPtr<CArtTextDo> art = ToolsArt(QStringLiteral("Along"));
    auto poly = MakePtr<CPolyCurveDo>(ToolsLine(0, 0, 150000, 0));
    auto shape = MakePtr<CQShapeDo>();
    shape->FitShapeToRect(CRect(0, 0, 100000, 100000), O2DLtGeneral());
    struct Case {
        const char* name;
        DrawObjectList selection;
        bool withText;
        bool made;
    };
    // The text source is passed apart from the selection, and both are needed. Art text in the
    // selection doesn't count as a curve, which is why "text only" fails. The last two cases put
    // the text first and then last, so the order of the selection must not matter.
    const Case cases[] = {
        {"nothing", {}, true, false},
        {"text only", {art}, true, false},
        {"curve without text", {poly}, false, false},
        {"curve and text", {art, poly}, true, true},
        {"shape and text", {shape, art}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CPtr<CCurveTextDo> made = CCurveTextDo::CreateFromSelection(c.selection, c.withText ? art.get() : nullptr);
        EXPECT_EQ(made != nullptr, c.made);
        // EXPECT_EQ lets the test go on, and null is the expected result in the first three cases,
        // so the loop must skip it before reading the new object.
        if (!made)
            continue;
        EXPECT_EQ(made->GetTextAtts()->GetText(), QStringLiteral("Along"));
        EXPECT_GT(made->GetPath().GetSize(), 0);
    }
    // The selected objects keep what they had.
    EXPECT_EQ(art->GetText(), QStringLiteral("Along"));
    EXPECT_EQ(poly->GetTransformedCurves()->GetSize(), 1);
}

// Notes the areas drawn again.
class ToolsDrawLog {
public:
    // The rectangle is copied into the log at once, so the event isn't needed after the callback
    // returns.
    void OnDraw(CDrawEvent* event) { areas.push_back(event->rect); }
    std::vector<CLayRect> areas;
};

TEST_F(CurveTextToolsTest, AreasToDrawFollowThePath)
{
    // Down a vertical path the text's lines stand across it: a tall, narrow area on the page.
    CStoryFactory factory;
    // The root holds a pointer to the factory, so the factory is declared first: locals are
    // destroyed in reverse order, and it outlives the root.
    CRoot root(&factory, CUnit(72000));
    CPtr<CCurveTextDo> curved = ToolsCurveText(QStringLiteral("Vertical words"), ToolsLine(50000, 0, 50000, 300000));
    CTextAtt& text = *curved->GetTextAtts();
    text.SetRoot(&root);
    ToolsDrawLog log;
    root.GetEventRouter().AddListener(EventId::Draw, OCCallbackR1<ToolsDrawLog, CDrawEvent>{&log, &ToolsDrawLog::OnDraw});
    // Raising three glyphs from 24000 to 30000 changes the layout, and DrawInvalidArea then
    // reports what must be drawn through the Draw event that the log listens to.
    text.GetStory().ApplyGlyphDelta(0, 3, *Delta(GlyphIntSize, 30000));
    text.DrawInvalidArea();
    ASSERT_FALSE(log.areas.empty());
    const CLayRect area = log.areas.back();
    // The shape of the area shows that it was turned with the path: left in column space, a line
    // of words would be wider than tall. Its middle may lie between x 20000 and 80000, around the
    // path at 50000.
    EXPECT_GT(area.Height(), 2.0 * area.Width());
    EXPECT_NEAR((area.left + area.right) / 2.0, 50000.0, 30000.0);
    // The listener was registered with the address of a local that is destroyed before the root,
    // so it is removed while both still exist.
    root.GetEventRouter().RemoveListeners(&log);
    text.SetRoot(nullptr);
}

// Horizontal curves 60000 apart, added from the top down, so curve index i lies at y 60000 * i: a
// count of 3 gives 0, 60000 and 120000.
O2DPolyCurve ToolsLines(int count)
{
    O2DPolyCurve path;
    for (int i = 0; i < count; ++i)
        path.Add(ToolsLine(0, 60000 * i, 300000, 60000 * i).GetAt(0));
    return path;
}

// Joins the text of the runs with "|" and puts "-" where a run has no record or no text, so one
// comparison checks the number, order and content of the runs.
QString ToolsRunTexts(const CCurveTextDo& curved)
{
    QStringList texts;
    for (int i = 0; i < curved.GetTextCurveCount(); ++i) {
        const auto record = curved.GetTextCurve(i);
        texts << (record && record->TextAtts ? record->TextAtts->GetText() : QStringLiteral("-"));
    }
    return texts.join(QLatin1Char('|'));
}

TEST_F(CurveTextToolsTest, OlderCircleLayoutGivesEachLineItsCurveAndKeepsExtraLines)
{
    // Four lines meet three curves: the first three take one each, and the fourth joins the third
    // after a space instead of being dropped.
    CPtr<CCurveTextDo> curved = ToolsCurveText(QStringLiteral("One\nTwo\nThree\nFour"), ToolsLines(3));
    curved->SetStyle(CCurveTextDo::kStyleCircle);
    curved->GetTextAtts()->SetColumnCount(3);
    // The counter is static and shared by all objects in the process, so it is cleared before
    // anything is measured.
    CCurveTextDo::ResetLegacyConversionCount();
    curved->ConvertLegacyLayout();
    EXPECT_EQ(ToolsRunTexts(*curved), QStringLiteral("One|Two|Three Four"));
    for (int i = 0; i < curved->GetTextCurveCount(); ++i)
        EXPECT_EQ(curved->GetCurveIndex(i), i);
    EXPECT_EQ(curved->GetTextAtts()->GetColumnCount(), 1);
    EXPECT_EQ(CCurveTextDo::GetLegacyConversionCount(), 1);
}

TEST_F(CurveTextToolsTest, OlderFreeLayoutRunsParagraphsOnAndCountsEachObjectOnce)
{
    CCurveTextDo::ResetLegacyConversionCount();
    // The counter is cleared once, before the loop, and each round converts a new object. The
    // expected total is therefore the round number: 1, then 2.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        CPtr<CCurveTextDo> curved = ToolsCurveText(QStringLiteral("Alpha\nBeta\nGamma"), ToolsLines(2));
        curved->GetTextAtts()->SetColumnCount(2);
        curved->ConvertLegacyLayout();
        const QString texts = ToolsRunTexts(*curved);
        // No curve carries a paragraph break, and no word is lost.
        EXPECT_FALSE(texts.contains(QLatin1Char('\n')));
        for (const char* word : {"Alpha", "Beta", "Gamma"})
            EXPECT_TRUE(texts.contains(QLatin1String(word))) << word;
        // Where the words break depends on how much fits on a curve, so the test sets only an
        // upper limit on the runs and checks the words one by one above.
        EXPECT_LE(curved->GetTextCurveCount(), 2);
        EXPECT_EQ(curved->GetTextAtts()->GetColumnCount(), 1);
        EXPECT_EQ(CCurveTextDo::GetLegacyConversionCount(), round);
    }
}

TEST_F(CurveTextToolsTest, ReadingWithoutAnOlderProjectKeepsTheRuns)
{
    // This program's own files are never taken for the older layout, even with a column more.
    CPtr<CCurveTextDo> curved = ToolsCurveText(QStringLiteral("Kept\nAs is"), ToolsLines(2));
    CCurveTextDo::ResetLegacyConversionCount();
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetResetsMissing(true);
    IClassProperty* node = session->GetFork("objects", true);
    node->PutObject(curved.get(), curved->GetOutputRuntimeClassName());
    IPropHandler* handler = nullptr;
    int error = 0;
    // The node now holds the written object, and CreateObject builds a second one from it. The
    // cast below gives null for any other class, which the next assertion catches.
    ASSERT_TRUE(node->CreateObject(handler, error));
    CPtr<CCurveTextDo> reread(dynamic_cast<CCurveTextDo*>(handler));
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->GetTextAtts()->GetText(), curved->GetTextAtts()->GetText());
    EXPECT_EQ(CCurveTextDo::GetLegacyConversionCount(), 0);
}

} // namespace curve_text_tools_test
