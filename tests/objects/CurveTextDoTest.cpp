// Text on a path: golden pictures of text on the circle preset and on an open wave (with a misspelt word whose
// zigzag crosses the end of the path), the edge cases of runs and their layout, property round trips with the
// older "Style" values and damaged values, transforms and saved positions, and the presets and rescaling.
#include "fonts/PrivateFontConfig.h"

#include "objects/ArtTextDo.h"
#include "objects/CurveTextDo.h"
#include "objects/ObjectPosition.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/kernel/IClassProperty.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Story.h"
#include "render/CurveMetrics.h"
#include "support/GoldenPicture.h"
#include "support/VerifyRecorder.h"
#include "text/CurveTextRenderer.h"
#include "text/TextAtt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace curve_text_test {

using namespace Lettrix;

// Adds nothing to its base except a suite name of its own for these tests.
class CurveTextDoTest : public PrivateFontsTest {};

// Styles the glyphs present at the time of the call, plus one position after them, so it has to be
// called again after the text is changed if the new text must have this style. The size is stored
// in thousandths: 24 points become 24000, the number the size checks look for.
void StyleCurveRun(CTextAtt& text, int points, COLORREF colour = RGB(0, 0, 0))
{
    CStory& story = text.GetStory();
    const int end = story.GetClientGlyphCount() + 1;
    story.ApplyGlyphDelta(0, end, *Delta(GlyphStringFace, QStringLiteral("DejaVu Sans")));
    story.ApplyGlyphDelta(0, end, *Delta(GlyphIntSize, points * 1000));
    story.ApplyGlyphDelta(0, end, *Delta(GlyphAttFill, MakePtr<CColorRGBAtt>(colour).get()));
}

// Makes a path of one open curve with a single straight segment. Its length is simply the distance
// between the points, which makes expected values easy to work out; equal points give a curve of
// no length.
O2DPolyCurve CurveTextLine(int x0, int y0, int x1, int y1)
{
    O2DCurve curve;
    curve.StartCurve(CPoint(x0, y0));
    curve.AddLine(CPoint(x1, y1));
    O2DPolyCurve path;
    path.Add(curve);
    return path;
}

// An S-shaped open wave across (0, 50000)..(200000, 50000).
O2DPolyCurve CurveTextWave()
{
    // Two cubic pieces meet at (100000, 50000). The first is pulled towards y = 0 and the second
    // towards y = 100000, so the text has to follow bends in both directions.
    O2DCurve curve;
    curve.StartCurve(CPoint(10000, 50000));
    curve.AddCubicSimple(CPoint(50000, 0), CPoint(60000, 0), CPoint(100000, 50000), 2, 2);
    curve.AddCubicSimple(CPoint(140000, 100000), CPoint(150000, 100000), CPoint(190000, 50000), 2, 2);
    O2DPolyCurve path;
    path.Add(curve);
    return path;
}

// Text fitted to the path and placed on curve 0 (unless told not to).
CPtr<CCurveTextDo> MakeCurveText(const QString& words, const O2DPolyCurve& path, int points = 24, bool place = true)
{
    // The artistic text is just a carrier: it is filled and styled first, because fitting takes
    // the words and their style from it. Without the last step the run has curve index -1 and does
    // not show.
    auto art = MakePtr<CArtTextDo>();
    art->SetText(words);
    StyleCurveRun(*art->GetTextAtts(), points);
    auto curved = MakePtr<CCurveTextDo>();
    curved->FitTextToPath(*art, nullptr, path);
    if (place)
        curved->SetFirstCurve(0);
    return curved;
}

// Writes the object to a session in memory, lets the caller read or damage the stored values, and
// then creates a new object from them. Gives null if creation fails or yields another class, so
// callers assert the result first.
CPtr<CCurveTextDo> ReopenCurveText(CCurveTextDo& object, const std::function<void(IClassProperty*)>& edit = {},
                                   bool resets = true)
{
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetResetsMissing(resets);
    IClassProperty* node = session->GetFork("objects", true);
    node->PutObject(&object, object.GetOutputRuntimeClassName());
    // The edit is optional; calling an empty std::function would throw.
    if (edit)
        edit(node);
    IPropHandler* handler = nullptr;
    int error = 0;
    if (!node->CreateObject(handler, error))
        return nullptr;
    return CPtr<CCurveTextDo>(dynamic_cast<CCurveTextDo*>(handler));
}

// Reads the first glyph and takes it for the whole run, which fits here because a run is styled
// evenly. A missing run or one without text gives 0, so a comparison fails instead of crashing.
int GlyphSizeOfRun(const CCurveTextDo& object, int run)
{
    const auto record = object.GetTextCurve(run);
    if (!record || !record->TextAtts)
        return 0;
    return record->TextAtts->GetStory().GetGlyph(0).GetAtts()->Get(GlyphIntSize);
}

CPtr<OrvexGDI::CLtBitmap> DrawCurveText(CCurveTextDo& object, const CRect& world, const CSize& pixels)
{
    OrvexGDI::CBitmapRC rc;
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(rc.Create(pixels, 32, world));
    // Fills the picture with opaque white first, so that pixels the text does not touch have a
    // known colour in the comparison.
    rc.Clear(RGB(255, 255, 255), 255);
    object.DrawContent(&rc);
    // Takes the bitmap out of the drawing context, which ends with this function.
    return rc.DetachLtBitmap();
}

// ---- Pictures ----

TEST_F(CurveTextDoTest, CirclePresetGolden)
{
    // A preset path follows its text, and its runs are centred on their curves.
    auto art = MakePtr<CArtTextDo>();
    art->SetText(QStringLiteral("ROUND THE TOP"));
    StyleCurveRun(*art->GetTextAtts(), 20);
    auto circle = MakePtr<CCurveTextDo>();
    circle->SetCreated(true);
    circle->FitTextToPath(*art, nullptr, CurveTextLine(0, 0, 1000, 0));
    circle->SetFirstCurve(0);
    circle->SetStyle(CCurveTextDo::kStyleCircle);
    circle->BuildCirclePath();
    // A new run becomes the current one, so GetTextAtts from here on means the run on curve 1 and
    // no longer the first.
    circle->AddTextCurve(1);
    StyleCurveRun(*circle->GetTextAtts(), 16, RGB(200, 0, 0));
    circle->GetTextAtts()->SetText(QStringLiteral("middle"));
    // Styled again because the words were set after the first styling, and the range then covered
    // was that of the empty run.
    StyleCurveRun(*circle->GetTextAtts(), 16, RGB(200, 0, 0));
    circle->AddTextCurve(2);
    circle->GetTextAtts()->SetText(QStringLiteral("and round the bottom"));
    StyleCurveRun(*circle->GetTextAtts(), 16, RGB(0, 0, 200));
    // Comes after all three runs have their text and size, because the path is scaled to what the
    // runs need.
    circle->RescaleCurve(true);

    // Three curves: the top arc, the middle line and the bottom arc, each carrying its run.
    ASSERT_EQ(circle->GetPath().GetSize(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(circle->GetCurveIndex(i), i);
    const CRect bounds = circle->GetBounds();
    // A margin of 5000 units on each side keeps glyphs at the rim of the picture from being cut
    // off.
    const CRect world(bounds.left - 5000, bounds.top - 5000, bounds.right + 5000, bounds.bottom + 5000);
    // One pixel stands for 750 units in both directions, so the circle is not distorted. The
    // picture's size follows from the bounds, so a change in layout also changes its dimensions.
    const CPtr<OrvexGDI::CLtBitmap> bitmap = DrawCurveText(*circle, world, CSize(world.Width() / 750, world.Height() / 750));
    ExpectMatchesGolden(*bitmap, QStringLiteral("golden/objects/curvetext-circle.png"), 48);
}

TEST_F(CurveTextDoTest, WaveWithSquiggleAcrossTheEndGolden)
{
    CPtr<CCurveTextDo> wave = MakeCurveText(QStringLiteral("Along the wave misspeld"), CurveTextWave(), 12);
    // The text starts halfway along the curve, which leaves just half the length before the end,
    // so the last word has to go on from the start.
    wave->SetStartOffset(0.5, 0);
    // The last word is marked misspelt; it runs past the end of the open curve and on from its start.
    CTextAtt& text = *wave->GetTextAtts();
    const int count = text.GetStory().GetClientGlyphCount();
    // The last eight glyphs are the word "misspeld", which has eight letters.
    text.GetStory().ApplyGlyphDelta(count - 8, count, *Delta(GlyphIntSpellStatus, 2));
    // The glyphs were changed directly in the story, behind the object's back, so its cached
    // geometry has to be dropped by hand before anything is measured or drawn.
    wave->InvalidateCachedGeometry();

    const auto placer = wave->MakePlacer();
    const double length = wave->GetCurveLength(0);
    // Positions in a run are counted from where the run starts on the curve. So length - start -
    // 3000 in the run's own measure lies 3000 units before the end of the curve.
    const double start = wave->GetRunPosition(0);
    ASSERT_GT(length, 0.0);
    // A stretch from just before the end to past it splits into the part up to the end and the part after.
    const auto [before, after] = CurveSquigglePoints(*placer, 0, length - start - 3000, 0.0, 500.0, 6000.0, 500);
    EXPECT_FALSE(before.empty());
    EXPECT_FALSE(after.empty());

    // Maps 200000 by 100000 units to 400 by 200 pixels, 500 units per pixel both ways, so the wave
    // keeps its proportions.
    const CPtr<OrvexGDI::CLtBitmap> bitmap = DrawCurveText(*wave, CRect(0, 0, 200000, 100000), CSize(400, 200));
    ExpectMatchesGolden(*bitmap, QStringLiteral("golden/objects/curvetext-wave.png"), 48);
}

// ---- Runs and layout ----

TEST_F(CurveTextDoTest, GlyphsAreSpacedAlongTheCurveAndWrapPastTheEnd)
{
    auto metrics = std::make_shared<CurveMetrics>();
    metrics->Build(CurveTextLine(0, 0, 1000, 0));
    struct Case {
        const char* name;
        double start;
        double x;
        LONG expectedX;
    };
    // The run's start is added to x first, and the curve's length is taken off if the sum passes
    // the end: 0 + 1005 - 1000 = 5, while 500 + 10 = 510 stays as it is. A negative position is
    // not wrapped round to the end: -20 stays -20.
    const Case kCases[] = {
        {"middle at 1005 on an open curve of 1000 lies 5 after the start", 0.0, 1005.0, 5},
        {"a start fraction of 0.5 starts at 500", 500.0, 10.0, 510},
        {"before the start the first segment extends backwards", 0.0, -20.0, -20},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each entry describes one run: the curve it is on, where it starts, and its shift off the
        // curve. The placer is asked by run number, here 0.
        const CCurveRunPlacer placer(metrics, {{0, c.start, 0.0}});
        const auto placed = placer.PlaceOnCurve(0, c.x, 0.0);
        // Stops before the result is read, because an unplaced run gives an empty one.
        ASSERT_TRUE(placed);
        EXPECT_EQ(std::lround(placed->point.x), c.expectedX);
        EXPECT_NEAR(placed->point.y, 0.0, 0.5);
    }
    // A column without a placed curve places nothing.
    const CCurveRunPlacer unplaced(metrics, {{-1, 0.0, 0.0}});
    EXPECT_FALSE(unplaced.PlaceOnCurve(0, 10.0, 0.0));
}

TEST_F(CurveTextDoTest, RunEdgeCases)
{
    // Fitting leaves the run unplaced: nothing of it is drawn, measured or hit until it is placed.
    CPtr<CCurveTextDo> curved = MakeCurveText(QStringLiteral("Placed later"), CurveTextLine(0, 0, 100000, 0), 24, false);
    EXPECT_EQ(curved->GetCurveIndex(0), -1);
    EXPECT_FALSE(curved->HasPlacedText());
    curved->UpdateCachedGeometry();
    // An unplaced run leaves at most a tiny box of two units, while the same text takes more than
    // 20000 once it is placed.
    EXPECT_LE(curved->GetRenderBounds().Width(), 2);
    curved->SetFirstCurve(0);
    EXPECT_TRUE(curved->HasPlacedText());
    EXPECT_GT(curved->GetRenderBounds().Width(), 20000);

    // The path stays where it was given; the object transform places it.
    const CRect path = curved->GetTransformedCurves()->GetBBox();
    EXPECT_EQ(path.left, 0);
    EXPECT_EQ(path.right, 100000);

    // An end before the start runs on round the end: the first curve's length is added.
    curved->SetStartOffset(0.75, 0);
    curved->SetEndOffset(0.25, 0);
    const CTextAtt* text = curved->GetTextAttsConst();
    // The room is 0.25 - 0.75 = -0.5 of the curve; adding one full length gives 0.5, which is
    // 50000 of the 100000 units.
    EXPECT_NEAR(text->GetColumn().GetFlowBox().right, std::ceil(100000 * 0.5), 2.0);

    // Values that are not finite and runs that do not exist change nothing.
    curved->SetStartOffset(std::nan(""), 0);
    // There is just one run, so index 5 names none and the call must be ignored.
    curved->SetVerticalAdjust(2.0, 5);
    EXPECT_EQ(curved->GetTextCurve(0)->StartOffset, 0.75);

    // Reversing with the current value does nothing; with the other it turns the path round.
    curved->SetReverse(false);
    // The stored path is centred on its own origin: the line from 0 to 100000 is kept as -50000 to
    // 50000. Its first point is therefore -50000, and 50000 once the direction is turned.
    EXPECT_EQ(curved->GetPath().GetAt(0).GetPoint(0).x, -50000);
    curved->SetReverse(true);
    EXPECT_EQ(curved->GetPath().GetAt(0).GetPoint(0).x, 50000);

    // A closed curve offers its whole length whatever the offsets.
    O2DCurve ring;
    ring.AppendEllipse(20000, 20000, 0, 36000, 0, 0, false);
    // Closing the curve is what makes the rule apply: on an open curve offsets of 0.5 and 0.6
    // would leave just a tenth of the length.
    ring.AddClose();
    O2DPolyCurve ringPath;
    ringPath.Add(ring);
    CPtr<CCurveTextDo> round = MakeCurveText(QStringLiteral("Ring"), ringPath);
    round->SetStartOffset(0.5, 0);
    round->SetEndOffset(0.6, 0);
    EXPECT_NEAR(round->GetRunLength(0), round->GetCurveLength(0), 1e-6);
}

TEST_F(CurveTextDoTest, ConversionToArtisticTextJoinsTheRunsInOrder)
{
    CPtr<CCurveTextDo> curved = MakeCurveText(QStringLiteral("one"), CurveTextLine(0, 0, 100000, 0));
    curved->AddTextCurve(0);
    curved->GetTextAtts()->SetText(QStringLiteral("two"));
    curved->AddTextCurve(0);
    curved->GetTextAtts()->SetText(QStringLiteral("three"));
    // Adding a run makes it current, so the third one would be converted below. Going back to run
    // 0 makes the single conversion give "one".
    curved->SetCurrentTextCurve(0);
    // With true all runs are joined with a line break between them; with false just the current
    // one is taken.
    CPtr<CArtTextDo> all = curved->ConvertToArtisticText(true);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->GetText(), QStringLiteral("one\ntwo\nthree"));
    CPtr<CArtTextDo> first = curved->ConvertToArtisticText(false);
    EXPECT_EQ(first->GetText(), QStringLiteral("one"));
}

// ---- Persistence ----

TEST_F(CurveTextDoTest, PropertiesRoundTrip)
{
    CPtr<CCurveTextDo> curved = MakeCurveText(QStringLiteral("First run"), CurveTextWave());
    // All values set below go to run 1. Run 0 keeps its defaults, which lets the test compare a
    // run with a default end offset and one without.
    curved->AddTextCurve(0);
    curved->GetTextAtts()->SetText(QStringLiteral("Second run"));
    curved->SetStartOffset(0.25, 1);
    curved->SetEndOffset(0.0, 1);
    curved->SetVerticalAdjust(-1.5, 1);
    curved->SetRotate(true);
    curved->SetStyle(CCurveTextDo::kStyleSpiral);
    // Stretches across only, so that the saved scale differs from the neutral one and a lost scale
    // would be noticed.
    curved->Transform(O2DLtGeneral(2, 0, 0, 0, 1, 0));

    // Both flags start with the opposite of what is expected, so the test also fails if the edit
    // function is never called.
    bool endWritten = true;
    bool secondEndWritten = false;
    CPtr<CCurveTextDo> copy = ReopenCurveText(*curved, [&](IClassProperty* node) {
        CVariant value;
        endWritten = node->GetValue("EndOffset_0", value);
        secondEndWritten = node->GetValue("EndOffset_1", value);
    });
    ASSERT_TRUE(copy);
    // An end offset of 1 is not written and reads back as 1; one of 0 is written.
    EXPECT_FALSE(endWritten);
    EXPECT_TRUE(secondEndWritten);
    ASSERT_EQ(copy->GetTextCurveCount(), 2);
    EXPECT_EQ(copy->GetTextCurve(0)->EndOffset, 1.0);
    const auto second = copy->GetTextCurve(1);
    EXPECT_EQ(second->TextAtts->GetText(), QStringLiteral("Second run"));
    EXPECT_EQ(second->Curve, 0);
    EXPECT_EQ(second->StartOffset, 0.25);
    EXPECT_EQ(second->EndOffset, 0.0);
    EXPECT_EQ(second->VerticalAdjust, -1.5);
    // After reading, the first run is the current one, and the object's text is that very run's
    // text, not a second copy of it.
    EXPECT_EQ(copy->GetTextCurve(0)->TextAtts.get(), copy->GetTextAttsConst());
    EXPECT_TRUE(copy->IsRotate());
    EXPECT_EQ(copy->GetStyle(), CCurveTextDo::kStyleSpiral);
    EXPECT_EQ(copy->GetScaleTransform().GetScaleX(), curved->GetScaleTransform().GetScaleX());
    // The test never sets the margin, and a value that cannot be read gives 1, so 1.25 shows that
    // it was really stored.
    EXPECT_EQ(copy->GetPresetMargin(), 1.25);
    EXPECT_EQ(copy->GetPath().GetBBox(), curved->GetPath().GetBBox());
}

TEST_F(CurveTextDoTest, OlderAndDamagedValuesAreBounded)
{
    CPtr<CCurveTextDo> source = MakeCurveText(QStringLiteral("Read me"), CurveTextLine(0, 0, 100000, 0));
    // Two runs on curve 0, so that a case can damage one of them and leave the other intact.
    source->AddTextCurve(0);
    source->GetTextAtts()->SetText(QStringLiteral("second"));
    // Each case damages the stored values in its own way and then looks at the object read back.
    // The object itself is unharmed, so the cases do not affect one another.
    struct Case {
        const char* name;
        std::function<void(IClassProperty*)> edit;
        bool resets;
        std::function<void(const CCurveTextDo&)> check;
    };
    const Case kCases[] = {
        {"older Style 9 is the circle", [](IClassProperty* n) { n->PutValue("Style", CVariant(qint32(9))); }, true,
         [](const CCurveTextDo& c) { EXPECT_EQ(c.GetStyle(), CCurveTextDo::kStyleCircle); }},
        {"older Style outside the table gives 0", [](IClassProperty* n) { n->PutValue("Style", CVariant(qint32(40))); },
         true, [](const CCurveTextDo& c) { EXPECT_EQ(c.GetStyle(), 0); }},
        {"missing margin reads as 1", [](IClassProperty* n) { n->PutValue("CurvePresetMargin", CVariant("x")); }, true,
         [](const CCurveTextDo& c) { EXPECT_EQ(c.GetPresetMargin(), 1.0); }},
        {"no run count: one run with the object's text",
         [](IClassProperty* n) { n->PutValue("NumTextCurves", CVariant("none")); }, true,
         [](const CCurveTextDo& c) {
             // The single run is rebuilt from the text stored with the object itself, so the words
             // are not lost with the count.
             ASSERT_EQ(c.GetTextCurveCount(), 1);
             EXPECT_EQ(c.GetTextCurve(0)->TextAtts->GetText(), QStringLiteral("Read me"));
         }},
        {"a run count far too large is bounded",
         [](IClassProperty* n) { n->PutValue("NumTextCurves", CVariant(qint32(2000000000))); }, true,
         [](const CCurveTextDo& c) { EXPECT_LE(c.GetTextCurveCount(), 1024); }},
        {"a curve index outside the path is unplaced",
         [](IClassProperty* n) { n->PutValue("TextCurve_0", CVariant(qint32(7))); }, true,
         [](const CCurveTextDo& c) { EXPECT_EQ(c.GetCurveIndex(0), -1); }},
        {"offsets that are not finite keep their defaults",
         [](IClassProperty* n) {
             // Just run 1 is damaged. Its offsets must come back as 0 and 1, the defaults, instead
             // of values that would spoil all later sums.
             n->PutValue("StartOffset_1", CVariant(std::nan("")));
             n->PutValue("EndOffset_1", CVariant(INFINITY));
         },
         true,
         [](const CCurveTextDo& c) {
             EXPECT_EQ(c.GetTextCurve(1)->StartOffset, 0.0);
             EXPECT_EQ(c.GetTextCurve(1)->EndOffset, 1.0);
         }},
        {"a run whose text fails to load is unplaced",
         [](IClassProperty* n) {
             // Raises the count to a run the source does not have and stores an object of the
             // wrong class as its text. The run is kept, without text and without a curve, and the
             // run before it stays on curve 0.
             n->PutValue("NumTextCurves", CVariant(qint32(3)));
             n->PutChild("TextAtts_2")->PutObject(MakePtr<CArtTextDo>().get(), "CArtTextDo");
         },
         true,
         [](const CCurveTextDo& c) {
             ASSERT_EQ(c.GetTextCurveCount(), 3);
             EXPECT_EQ(c.GetCurveIndex(1), 0);
             EXPECT_EQ(c.GetCurveIndex(2), -1);
             EXPECT_FALSE(c.GetTextCurve(2)->TextAtts);
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        VerifyRecorder checks;
        CPtr<CCurveTextDo> copy = ReopenCurveText(*source, c.edit, c.resets);
        ASSERT_TRUE(copy);
        c.check(*copy);
    }
    // Values outside the table on either side give 0. The table is not a fixed shift: 7 becomes 9,
    // two higher, but 14 becomes 15, one higher.
    EXPECT_EQ(CCurveTextDo::MapLegacyStyle(-1), 0);
    EXPECT_EQ(CCurveTextDo::MapLegacyStyle(7), 9);
    EXPECT_EQ(CCurveTextDo::MapLegacyStyle(14), 15);
}

// ---- Transforms and positions ----

TEST_F(CurveTextDoTest, TransformsScaleThePathAndOnlyAnEvenScaleTheGlyphs)
{
    struct Case {
        const char* name;
        O2DLtGeneral transform;
        double pathScaleX;
        double pathScaleY;
        int glyphSize;
        double textScale;
    };
    // The six numbers are two rows of three: factors for x and y, then a shift. The glyphs are
    // 24000 at first and grow just when both axes have the same factor, here to 48000. A stretch
    // across, a move and a turn leave them alone, and a turn does not count as scaling.
    const Case kCases[] = {
        {"stretch across only", O2DLtGeneral(2, 0, 0, 0, 1, 0), 2.0, 1.0, 24000, 1.0},
        {"both axes by 2", O2DLtGeneral(2, 0, 0, 0, 2, 0), 2.0, 2.0, 48000, 2.0},
        {"a move", O2DLtGeneral(1, 0, 5000, 0, 1, -300), 1.0, 1.0, 24000, 1.0},
        {"a quarter turn", O2DLtGeneral(0, 1, 0, -1, 0, 0), 1.0, 1.0, 24000, 1.0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CPtr<CCurveTextDo> curved = MakeCurveText(QStringLiteral("Scale me"), CurveTextLine(0, 0, 100000, 0));
        // Taken before the transform, because the expected box is worked out from it.
        const CRect before = curved->GetTransformedCurves()->GetBBox();
        curved->Transform(c.transform);
        EXPECT_NEAR(curved->GetScaleTransform().GetScaleX(), c.pathScaleX, 1e-9);
        EXPECT_NEAR(curved->GetScaleTransform().GetScaleY(), c.pathScaleY, 1e-9);
        EXPECT_EQ(GlyphSizeOfRun(*curved, 0), c.glyphSize);
        EXPECT_NEAR(curved->GetTextScale().GetScaleX(), c.textScale, 1e-9);
        // The path lands where the transform puts it.
        CRect expected = before;
        // Gives the upright box around the transformed rectangle. For the quarter turn the long
        // side of the line becomes its height, so left and right fall close together.
        c.transform.ApplyToMaxRect(expected);
        const CRect after = curved->GetTransformedCurves()->GetBBox();
        // Two units of play allow for rounding to whole coordinates.
        EXPECT_NEAR(after.left, expected.left, 2);
        EXPECT_NEAR(after.right, expected.right, 2);
        EXPECT_NEAR(after.top, expected.top, 2);
    }
}

TEST_F(CurveTextDoTest, SavedPositionsRestoreThePathAndTheGlyphs)
{
    CPtr<CCurveTextDo> curved = MakeCurveText(QStringLiteral("Undo me"), CurveTextLine(0, 0, 100000, 0));
    // Remembers the full transform, not just its scale, since undoing has to bring back the place
    // as well.
    const O2DLtGeneral placed = curved->GetTransform();
    CPtr<CObjectPosition> saved = curved->CreatePosition(O2DLtGeneral());
    // Scales evenly by 3 and also moves, so the glyphs go from 24000 to 72000 and both size and
    // place have to be restored.
    curved->Transform(O2DLtGeneral(3, 0, 1000, 0, 3, 0));
    ASSERT_EQ(GlyphSizeOfRun(*curved, 0), 72000);
    // Saves the enlarged state too, so the test can step both ways between two positions.
    CPtr<CObjectPosition> scaled = curved->CreatePosition(O2DLtGeneral());

    curved->ApplyPosition(*saved);
    EXPECT_EQ(GlyphSizeOfRun(*curved, 0), 24000);
    EXPECT_EQ(curved->GetScaleTransform().GetScaleX(), 1.0);
    EXPECT_EQ(curved->GetTextScale().GetScaleX(), 1.0);
    EXPECT_TRUE(curved->GetTransform().IsAlmostEqual(placed, 1e-9));
    // Back and forth again: the glyphs follow the saved scale, never drifting.
    curved->ApplyPosition(*scaled);
    EXPECT_EQ(GlyphSizeOfRun(*curved, 0), 72000);
    // The size is compared exactly: if each step multiplied the current size, rounding errors
    // could build up over the changes.
    curved->ApplyPosition(*saved);
    EXPECT_EQ(GlyphSizeOfRun(*curved, 0), 24000);
}

// ---- Presets and rescaling ----

TEST_F(CurveTextDoTest, PathFitsTheTextWithItsMargin)
{
    // The path is made much longer than the words need, so the fit has to shorten it visibly.
    CPtr<CCurveTextDo> curved = MakeCurveText(QStringLiteral("Fit the path"), CurveTextLine(0, 0, 400000, 0));
    curved->RescaleCurve(true);
    const auto record = curved->GetTextCurve(0);
    const double widest = record->TextAtts->GetColumn().Lines().front().GetWidthUsed(false);
    // The path gets the line's width with a quarter added, rounded up to a whole unit: a line of
    // 100001 would ask for 125001.25 and so for 125002.
    EXPECT_NEAR(curved->GetCurveLength(0), std::ceil(widest * 1.25), 2.0);

    // A curve shorter than a unit gives nothing to scale by and leaves the path alone.
    CPtr<CCurveTextDo> dot = MakeCurveText(QStringLiteral("Dot"), CurveTextLine(0, 0, 0, 0));
    // Start and end are the same point, so the length is 0 and dividing by it would give no usable
    // factor.
    dot->ScalePathToText(true);
    EXPECT_EQ(dot->GetPath().GetBBox(), CurveTextLine(0, 0, 0, 0).GetBBox());

    // A spiral of empty text is not built.
    CPtr<CCurveTextDo> empty = MakeCurveText(QString(), CurveTextLine(0, 0, 1000, 0));
    empty->BuildSpiralPath();
    // The path still has the one curve it was made with.
    EXPECT_EQ(empty->GetPath().GetSize(), 1);
    CPtr<CCurveTextDo> spiral = MakeCurveText(QStringLiteral("Spiral words"), CurveTextLine(0, 0, 1000, 0));
    spiral->SetStyle(CCurveTextDo::kStyleSpiral);
    spiral->RescaleCurve(true);
    // The spiral has to be long enough for the longest line; falling short by up to 2000 units is
    // accepted.
    EXPECT_GE(spiral->GetCurveLength(0), spiral->GetRunMaxLineWidth(0) - 2000.0);
}

TEST_F(CurveTextDoTest, RescaleTextGivesEveryRunOneSize)
{
    CPtr<CCurveTextDo> curved = MakeCurveText(QStringLiteral("small"), CurveTextLine(0, 0, 100000, 0), 12);
    curved->AddTextCurve(0);
    curved->GetTextAtts()->SetText(QStringLiteral("large"));
    StyleCurveRun(*curved->GetTextAtts(), 24);
    // A third run without text has no lines: it gives no measure and does not stop the others.
    curved->AddTextCurve(0);
    curved->RescaleText();
    // The small run must really have grown. Equal sizes alone would also be reached by shrinking
    // the large one to 12000.
    EXPECT_GT(GlyphSizeOfRun(*curved, 0), 12000);
    EXPECT_NEAR(GlyphSizeOfRun(*curved, 0), GlyphSizeOfRun(*curved, 1), 2);

    // A circle of one run sizes the missing runs from the first.
    CPtr<CCurveTextDo> circle = MakeCurveText(QStringLiteral("alone"), CurveTextLine(0, 0, 1000, 0));
    // Builds three curves although there is one run, so the middle and bottom curves have no text
    // of their own to be measured by.
    circle->BuildCirclePath();
    ASSERT_EQ(circle->GetPath().GetSize(), 3);
    const double h = circle->GetRunMaxLineHeight(0);
    // The middle line lies at half the line height of the first run, rounded to a whole unit: a
    // height of 8001 would give 4000.5 and so 4001.
    EXPECT_NEAR(circle->GetPath().GetAt(1).GetPoint(0).y, std::lround(h / 2.0), 1);
}

} // namespace curve_text_test
