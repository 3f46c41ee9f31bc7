// The motion exporter: the records of a frame, the depth order of runs, the tween part of each frame, the
// marker variables, what reaches the render context per placement, and the movie it writes (or does not write
// when cancelled).
#include "AnimationTestSupport.h"

#include "animation/KeyCameraDo.h"
#include "animation/KeyFrameMorph.h"
#include "animation/MotionExporter.h"
#include "animation/StateDo.h"
#include "document/DocumentExternalFile.h"
#include "document/DocumentExternalFileTable.h"
#include "platform/common/OCFileName.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/SWFFormat.h"
#include "platform/gdi/SWFPlayer.h"
#include "platform/gdi/SWFReader.h"
#include "platform/geom/O2DCurve.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <set>

#include "support/TestMovie.h"

#include <cairo.h>

using namespace AnimationTest;

namespace {

// Writes down every call of the exporter, one word each.
class RecordingMotionRC : public CMotionRC {
public:
    // The drawing calls that are not overridden land on this 8 x 8 surface. No test reads its
    // pixels; only the recorded words, transforms and scripts count.
    RecordingMotionRC()
    {
        AttachSurface(OrvexGDI::detail::CairoSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8)), CSize(8, 8));
    }
    void SetMotionTransform(MotionTransform t) override { transforms.push_back(t); }
    void StartObject() override { calls.push_back("start"); }
    void EndObject() override { calls.push_back("end"); }
    void SetAnimationInfo(long, const QString&, const void* object) override
    {
        // A null object gets its own word, so a test can tell a ghost, which is placed without
        // content, from a key that brings its object.
        calls.push_back(object ? "info" : "info-null");
    }
    void EndButtonDrawStep() override { calls.push_back("button-step"); }
    void SetButtonDrawing(bool on) override { calls.push_back(on ? "button" : "button-off"); }
    void SetFrameActions(const QString& text) override { actions.push_back(text); }
    void EndAnimationFrame(const std::function<void(int)>&, bool, int outputFrames, bool, bool) override
    {
        // Only the number of output frames is kept. The callback is never run here, so whatever it
        // would draw for a single output frame leaves no trace in the calls.
        calls.push_back("frame:" + std::to_string(outputFrames));
    }
    std::vector<std::string> calls;
    std::vector<MotionTransform> transforms;
    std::vector<QString> actions;
};

class Export : public Movie {
protected:
    // Output frames at 24 per second to milliseconds that give them.
    static int Ms(int outputFrames) { return outputFrames * 1000 / 24 + 1; }
};

} // namespace

TEST_F(Export, TweenPartsFollowFrameCountsOrDurations)
{
    Make(6);
    std::vector<CPtr<CBaseDo>> members;
    // One member for each of the frames 2 to 5, so members[i] lies on frame i + 2. The x position
    // grows with the frame, which gives the two keys different centres to compare.
    for (int f = 2; f <= 5; ++f)
        members.push_back(Place(f, f * 1000));
    Join(members);
    // With the two middle members as ghosts, the keys on frames 2 and 5 bound a single tween
    // across frames 2, 3 and 4.
    members[1]->SetGhost(true);
    members[2]->SetGhost(true);
    doc.GetSpread(2)->SetDuration(100);
    doc.GetSpread(3)->SetDuration(200);
    doc.GetSpread(4)->SetDuration(300);
    MotionExporter exporter(doc);
    // The exporters in these tests collect the frames before anything else is asked of them; the
    // records, transforms and scripts are read after this step.
    exporter.CollectFrames();
    const qint32 run = static_cast<qint32>(members[0]->GetAnimationID());
    for (const bool durations : {true, false}) {
        SCOPED_TRACE(durations);
        OrvexGDI::CTweenOptions options;
        options.SetDurationTiming(durations);
        const MotionTransform t = exporter.ComputeMotionTransform(run, members[1]->GetID(), 3, options, {});
        // Frame 3 is the middle one of the three tweened frames. By duration the tween lasts 100 +
        // 200 + 300 = 600 ms and frame 3 covers 100 to 300 of it; by count it covers the second
        // third. The duration of frame 5, which holds the closing key, does not enter the sum.
        EXPECT_DOUBLE_EQ(t.tweenStart, durations ? 100.0 / 600 : 1.0 / 3);
        EXPECT_DOUBLE_EQ(t.tweenEnd, durations ? 300.0 / 600 : 2.0 / 3);
        // Start and end come from the keys around the ghost, not from the ghost's own place, and
        // they are the same under both timings.
        EXPECT_EQ(t.startX, CentreOf(members[0]).x);
        EXPECT_EQ(t.endX, CentreOf(members[3]).x);
        EXPECT_FALSE(t.morph);
    }
    // The last key stands alone: the whole tween is its own.
    const MotionTransform last = exporter.ComputeMotionTransform(run, members[3]->GetID(), 5, {}, {});
    EXPECT_DOUBLE_EQ(last.tweenStart, 0.0);
    EXPECT_DOUBLE_EQ(last.tweenEnd, 1.0);
    EXPECT_EQ(last.offsetX, 500);
    // The document keeps its ghosts as they were.
    EXPECT_TRUE(members[1]->IsGhost());
}

TEST_F(Export, MarkerNamesBecomeFirstFrameVariablesOfTheFirstOutputFrameAfterThem)
{
    Make(3);
    const int outputs[] = {10, 5, 7};
    // The durations become 417, 209 and 292 ms, just enough for 10, 5 and 7 output frames at 24
    // per second.
    for (int f = 0; f < 3; ++f)
        doc.GetSpread(f)->SetDuration(Ms(outputs[f]));
    doc.GetSpread(0)->GetFrameMarker().SetName(QStringLiteral("Start"));
    doc.GetSpread(2)->GetFrameMarker().SetName(QStringLiteral("End"));
    doc.GetSpread(1)->SetFrameActions(QStringLiteral("stop();"));
    MotionExporter exporter(doc);
    exporter.CollectFrames();
    EXPECT_EQ(exporter.OutputFrames(0), 10);
    // The value counts output frames from one and points past the marked frame. Start marks frame
    // 0, which takes output frames 1 to 10, so it is 11; End marks frame 2, which closes at 10 + 5
    // + 7 = 22, so it is 23.
    EXPECT_EQ(exporter.MarkerVariables(), QStringLiteral("var Start = 11;\r\nvar End = 23;\r\n"));
    RecordingMotionRC rc;
    exporter.RenderFrames(rc);
    // One script is sent per document frame, even for frame 2, which has none of its own. The size
    // is asserted first because the next lines index into the list.
    ASSERT_EQ(rc.actions.size(), 3u);
    EXPECT_EQ(rc.actions[0], exporter.MarkerVariables());
    EXPECT_EQ(rc.actions[1], QStringLiteral("stop();"));
}

// A marker named as a person names things still gives a script that runs: its variable keeps only what a
// variable name may hold.
TEST_F(Export, AMarkerNameThatIsNoVariableNameBecomesOne)
{
    Make(3);
    for (int f = 0; f < 3; ++f)
        doc.GetSpread(f)->SetDuration(Ms(1));
    doc.GetSpread(0)->GetFrameMarker().SetName(QStringLiteral("Scene 1"));
    doc.GetSpread(1)->GetFrameMarker().SetName(QStringLiteral("2nd \"take\";"));
    doc.GetSpread(2)->GetFrameMarker().SetName(QStringLiteral("end_$"));
    MotionExporter exporter(doc);
    exporter.CollectFrames();
    // The space, the quotes and the semicolon each turn into one underscore, and a leading digit
    // gets an underscore put before it. Underscore and dollar sign may stand in a name, so the
    // third marker is unchanged. With one output frame per document frame the values are 2, 3 and
    // 4.
    EXPECT_EQ(exporter.MarkerVariables(),
              QStringLiteral("var Scene_1 = 2;\r\nvar _2nd__take__ = 3;\r\nvar end_$ = 4;\r\n"));
}

TEST_F(Export, RunsMetInTurnedOrderTakeDepthsAroundEachOther)
{
    Make(2);
    const CPtr<CBaseDo> a0 = Place(0, 0);
    const CPtr<CBaseDo> b0 = Place(0, 3000);
    // Frame 1 is filled in the opposite order to frame 0: b first, then a.
    const CPtr<CBaseDo> b1 = Place(1, 3000);
    const CPtr<CBaseDo> a1 = Place(1, 0);
    Join({a0, a1});
    Join({b0, b1});
    MotionExporter exporter(doc);
    exporter.CollectFrames();
    exporter.BuildDepthOrder();
    const long a = a0->GetAnimationID(), b = b0->GetAnimationID();
    // Frame 0 needs a before b and frame 1 needs b before a. One depth per run cannot satisfy
    // both, so a is listed on either side of b.
    EXPECT_EQ(exporter.GetDepthList(), (std::vector<long>{a, b, a}));
}

TEST_F(Export, AGhostIsPlacedWithoutContentAndAShortFrameShowsNoOutputFrame)
{
    Make(3);
    const CPtr<CBaseDo> first = Place(0, 0);
    const CPtr<CBaseDo> ghost = Place(1, 1000);
    const CPtr<CBaseDo> last = Place(2, 2000);
    Join({first, ghost, last});
    ghost->SetGhost(true);
    // 30 ms is 0.72 of an output frame at 24 per second, which rounds down to none.
    doc.GetSpread(1)->RestoreDuration(30);
    MotionExporter exporter(doc);
    exporter.CollectFrames();
    ASSERT_EQ(exporter.GetFrameRecords().size(), 3u);
    EXPECT_FALSE(exporter.GetFrameRecords()[1].front().object) << "an in-between holds no object";
    EXPECT_TRUE(exporter.GetFrameRecords()[1].front().continues);
    EXPECT_FALSE(exporter.GetFrameRecords()[2].front().continues) << "nothing follows the last frame";
    RecordingMotionRC rc;
    exporter.RenderFrames(rc);
    // The ghost's frame still sends its start, info and end although it yields no output frame.
    // Dropping an empty frame altogether would lose the ghost's step.
    EXPECT_EQ(rc.calls, (std::vector<std::string>{"start", "info", "end", "frame:24", "start", "info-null", "end",
                                                  "frame:0", "start", "info", "end", "frame:24"}));
}

TEST_F(Export, AMultiStateObjectIsSentAsAButtonOfFourSteps)
{
    Make(1);
    const CPtr<CStateDo> button = MakePtr<CStateDo>();
    for (int s = 0; s < CStateDo::kStateCount; ++s) {
        O2DPolyCurve curves;
        // The width grows by 100 units from state to state, so no two states have the same
        // outline.
        curves.AddRect(CRect(0, 0, 1000 + s * 100, 1000));
        button->SetState(s, MakePtr<CPolyCurveDo>(curves));
    }
    LayerOf(0)->AddObject(button);
    button->SetOwners(LayerOf(0).get(), nullptr);
    button->SetID(doc.NextID());
    // The camera joins the layer after the button, so finding it at the head of the records shows
    // that it is put there and does not merely follow the layer's order.
    const CPtr<CKeyCameraDo> camera = CKeyCameraDo::Create(CRect(0, 0, 72000, 72000));
    LayerOf(0)->AddObject(camera);
    camera->SetOwners(LayerOf(0).get(), nullptr);
    MotionExporter exporter(doc);
    exporter.CollectFrames();
    ASSERT_EQ(exporter.GetFrameRecords()[0].size(), 2u);
    EXPECT_TRUE(exporter.GetFrameRecords()[0].front().keyCamera) << "the camera stands first";
    RecordingMotionRC rc;
    exporter.RenderFrames(rc);
    // Four steps are closed between button and button-off, but only the first three announce an
    // object; the fourth closes without an info of its own. Start and end enclose all the steps
    // once, not each step.
    EXPECT_EQ(rc.calls, (std::vector<std::string>{"info", "button", "start", "info", "button-step", "info",
                                                  "button-step", "info", "button-step", "button-step", "end",
                                                  "button-off", "frame:24"}));
}

TEST_F(Export, TheMovieIsWrittenWithEveryOutputFrameAndCancellingWritesNothing)
{
    Make(3);
    const CPtr<CBaseDo> first = Place(0, 0);
    const CPtr<CBaseDo> ghost = Place(1, 10000);
    const CPtr<CBaseDo> last = Place(2, 20000);
    Join({first, ghost, last});
    ghost->SetGhost(true);
    doc.GetSpread(0)->SetDuration(Ms(3));
    doc.GetSpread(1)->SetDuration(Ms(2));
    doc.GetSpread(2)->SetDuration(Ms(4));
    // 750 document units make one pixel of the movie, so this page comes out as 300 x 150 pixels.
    const CRect page(0, 0, 300 * 750, 150 * 750);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.swf"));
    {
        MotionExporter exporter(doc);
        exporter.CollectFrames();
        ASSERT_EQ(exporter.RunFlashExport(path, 6, page), MotionExporter::Result::Written);
    }
    SWFMovie movie;
    ASSERT_EQ(CSWFReader::ReadFile(path, movie), CSWFReader::Error::None);
    // CWS is the signature of a SWF file with a compressed body; an uncompressed one begins with
    // FWS.
    EXPECT_EQ(movie.signature, "CWS");
    // The three document frames give 3 + 2 + 4 output frames.
    EXPECT_EQ(movie.frameCount, 9);
    EXPECT_EQ(movie.shownFrames, 9);
    EXPECT_EQ(movie.Width(), 300);
    EXPECT_EQ(movie.Height(), 150);

    const QString cancelled = dir.filePath(QStringLiteral("cancelled.swf"));
    MotionExporter exporter(doc);
    exporter.CollectFrames();
    // RunFlashExport returns only when the export is over, so the abort has to come from inside
    // it, through the progress callback. The exporter is captured by reference and must live as
    // long as the callback can be called.
    exporter.SetProgress([&exporter](int frame, int) {
        if (frame == 1)
            exporter.Abort();
    });
    EXPECT_EQ(exporter.RunFlashExport(cancelled, 6, page), MotionExporter::Result::Cancelled);
    EXPECT_FALSE(QFile::exists(cancelled));
}

TEST_F(Export, AMovieThatCannotBeWrittenFailsAndLeavesNoFile)
{
    Make(1);
    Place(0, 0);
    QTemporaryDir dir;
    // Three ways to fail: a folder that does not exist, a page without width, and a page 9000
    // pixels wide.
    const std::pair<QString, CRect> cases[] = {
        {dir.filePath(QStringLiteral("missing/folder/m.swf")), CRect(0, 0, 100 * 750, 100 * 750)},
        {dir.filePath(QStringLiteral("empty.swf")), CRect(0, 0, 0, 100 * 750)},
        {dir.filePath(QStringLiteral("huge.swf")), CRect(0, 0, 9000 * 750, 100 * 750)},
    };
    for (const auto& [path, page] : cases) {
        MotionExporter exporter(doc);
        exporter.CollectFrames();
        EXPECT_EQ(exporter.RunFlashExport(path, 6, page), MotionExporter::Result::Failed) << path.toStdString();
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(Export, AFrameScriptErrorNamesItsFrameAndLine)
{
    Make(2);
    doc.GetSpread(1)->SetFrameActions(QStringLiteral("play();\nfly();"));
    MotionExporter exporter(doc);
    exporter.CollectFrames();
    // Neither starting value is a possible answer, so the checks below also show that the call
    // filled in both. The frame counts from zero and the line from one: fly() is on the second
    // line of frame 1.
    int frame = -1, line = 0;
    EXPECT_FALSE(exporter.CheckFrameScripts(frame, line));
    EXPECT_EQ(frame, 1);
    EXPECT_EQ(line, 2);
}

TEST_F(Export, AFramesSoundGoesInAsMp3OfItsLengthAndStartsWithTheFrame)
{
    Make(3);
    Place(0, 0);
    QTemporaryDir dir;
    const QString tone = dir.filePath(QStringLiteral("tone.avi"));
    ASSERT_TRUE(TestMovie::Write(tone, TestMovie::Spec{2, 10, 64, 48, true}));
    const QString junk = dir.filePath(QStringLiteral("junk.wav"));
    // The file exists and can be opened, so it is its content that fails to be read as sound.
    ASSERT_TRUE(OCFileName::Save(junk, QByteArray(1024, 'j')));
    // Frames 0 and 2 play the tone, frame 1 a file that is no sound.
    doc.GetSpread(0)->GetSound() = CDocumentExternalFile(doc.GetExternalFileTable(), OCFileName(tone), true);
    doc.GetSpread(1)->GetSound() = CDocumentExternalFile(doc.GetExternalFileTable(), OCFileName(junk), true);
    doc.GetSpread(2)->GetSound() = CDocumentExternalFile(doc.GetExternalFileTable(), OCFileName(tone), true);
    const QString path = dir.filePath(QStringLiteral("sound.swf"));
    {
        MotionExporter exporter(doc);
        exporter.CollectFrames();
        ASSERT_EQ(exporter.RunFlashExport(path, 6, CRect(0, 0, 100 * 750, 100 * 750)), MotionExporter::Result::Written)
            << "a sound that cannot be read is left out, the movie still written";
    }
    SWFMovie movie;
    ASSERT_EQ(CSWFReader::ReadFile(path, movie), CSWFReader::Error::None);
    const auto sounds = movie.TagsWithCode(OrvexGDI::SWF::TagDefineSound);
    // Frames 0 and 2 name the same file and share one definition; the unreadable file of frame 1
    // adds none.
    ASSERT_EQ(sounds.size(), 1u) << "one sound for both frames";
    OrvexGDI::SWF::BitReader r(movie.data, sounds[0].offset, sounds[0].offset + sounds[0].length);
    // Each read moves the reader on, so the fields have to be taken in the order they are stored.
    // The four bit fields fill exactly one byte (4 + 2 + 1 + 1), which leaves the sample count
    // after them on a byte boundary.
    const int id = r.U16();
    EXPECT_EQ(r.Bits(4), 2u) << "MP3";
    EXPECT_EQ(r.Bits(2), 2u) << "22050 Hz";
    EXPECT_EQ(r.Bits(1), 1u);
    EXPECT_EQ(r.Bits(1), 0u) << "mono";
    // 44100 samples are due. MP3 comes in whole frames, so the count is not exact; the margin of
    // 1200 samples is about 54 ms.
    EXPECT_NEAR(static_cast<double>(r.U32()), 2 * 22050, 1200) << "two seconds";
    // These two bytes tell a player how many samples to skip. They must be read past so that the
    // position stands on the first MP3 frame.
    r.U16();
    // MP3 frames follow: each starts with the frame sync.
    EXPECT_EQ(static_cast<unsigned char>(movie.data[r.Position()]), 0xFF);
    // Two seconds at 32 kbit/s are 8000 bytes; the check asks for more than half of that, 4000.
    EXPECT_GT(sounds[0].length, 2 * 32000 / 8 / 2) << "about 32 kbit/s over two seconds";

    // The sound starts on frames 0 and 2, each time before that frame's first output frame.
    std::vector<int> startedOn;
    // Counts the output frames already closed, which makes it the zero-based index of the output
    // frame that the current tag belongs to. Document frame 2 begins after 24 + 24 = 48 of them.
    int shown = 0;
    for (const SWFTag& tag : movie.tags) {
        if (tag.code == OrvexGDI::SWF::TagShowFrame)
            ++shown;
        if (tag.code == OrvexGDI::SWF::TagStartSound) {
            EXPECT_EQ(OrvexGDI::SWF::BitReader(movie.data, tag.offset, tag.offset + 2).U16(), id);
            startedOn.push_back(shown);
        }
    }
    EXPECT_EQ(startedOn, (std::vector<int>{0, 48}));
}

namespace {

// Pixels darker than mid-grey: the area a black shape covers in a frame drawn by our player.
int DarkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A fully transparent pixel has zero colour as well and would pass for black, so the
            // alpha test keeps the empty background out of the count.
            if (qAlpha(p) > 128 && qGray(p) < 128)
                ++dark;
        }
    }
    return dark;
}

} // namespace

TEST_F(Export, AMorphChangesItsShapeOnEveryOutputFrameFromTheSquareKeyToTheCircleKey)
{
    ASSERT_NE(KeyFrameMorph::Get(), nullptr);
    Make(3);
    const OrvexGDI::CFillSolid black(RGB(0, 0, 0), QString());
    O2DPolyCurve squareCurves;
    // The side of 90000 units is 120 pixels, and the centre lies at 75000, the same as the
    // circle's, so the shape changes without moving.
    squareCurves.AddRect(CRect(30000, 30000, 120000, 120000));
    const CPtr<CBaseDo> square = MakePtr<CPolyCurveDo>(squareCurves);
    O2DCurve circleCurve;
    // The radius of 45000 units is 60 pixels, which makes the circle just fit inside the square.
    circleCurve.AppendEllipse(45000, 45000, 0, -36000, 75000, 75000, true);
    circleCurve.AddClose();
    const CPtr<CBaseDo> circle = MakePtr<CPolyCurveDo>(circleCurve);
    const CPtr<CBaseDo> ghost = Place(1, 30000, 30000, 90000);
    for (const auto& [frame, object] : {std::pair{0, square}, std::pair{2, circle}}) {
        LayerOf(frame)->AddObject(object);
        object->SetOwners(LayerOf(frame).get(), nullptr);
        object->SetID(doc.NextID());
    }
    for (const CPtr<CBaseDo>& object : {square, ghost, circle}) {
        // Black fill without a pen: a stroke would add dark pixels outside the shape and spoil the
        // comparison with the computed areas.
        object->SetBrushFill(&black, false, false);
        object->SetPenFill(nullptr);
    }
    ghost->SetGhost(true);
    Join({square, ghost, circle});

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("morph.swf"));
    {
        MotionExporter exporter(doc);
        exporter.CollectFrames();
        ASSERT_EQ(exporter.RunFlashExport(path, 6, CRect(0, 0, 200 * 750, 200 * 750)), MotionExporter::Result::Written);
    }
    CSWFPlayer player;
    ASSERT_EQ(player.OpenFile(path), CSWFReader::Error::None);
    // Three frames of one second at 24 per second. Output frames 0 to 47 belong to the morph and
    // 48 to 71 to the circle key.
    ASSERT_EQ(player.GetFrameCount(), 72);
    std::vector<int> area;
    for (int f = 0; f < 72; ++f)
        area.push_back(DarkPixels(player.RenderFrame(f)));
    // 14400 and 11309 pixels. The margins of a fiftieth, 288 and 226, leave room for soft edges,
    // and the half-way limit below comes to 14400 - 1545 = 12855.
    const int squareArea = 120 * 120, circleArea = static_cast<int>(3.14159 * 60 * 60);
    EXPECT_NEAR(area[0], squareArea, squareArea / 50) << "the first moment shows the square key itself";
    EXPECT_NEAR(area[71], circleArea, circleArea / 50) << "the last frame shows the circle key";
    // Half-way between the keys the shape has left the square well behind.
    EXPECT_LT(area[24], squareArea - (squareArea - circleArea) / 2);
    // Every output frame of a morphing frame shows the next step, not one shape held for the whole frame.
    for (const int first : {0, 24}) {
        // The set drops equal areas, so a shape held for the whole frame would leave a single
        // entry.
        const std::set<int> steps(area.begin() + first, area.begin() + first + 24);
        // Not all 24 need to differ, as two neighbouring steps may happen to cover the same number
        // of pixels.
        EXPECT_GE(steps.size(), 20u) << "frame " << first / 24;
    }
    // The last key is drawn as it is once reached.
    EXPECT_EQ(std::set<int>(area.begin() + 48, area.end()).size(), 1u);
}

TEST_F(Export, AMaskLayerOverTwoLayersIsListedOnceAndAheadOfWhatItClips)
{
    Make(1);
    const CPtr<CSpread> spread = doc.GetSpread(0);
    while (spread->GetLayerCount() < 3) {
        const CPtr<CLayer> layer = MakePtr<CLayer>();
        spread->AddLayer(layer, false);
    }
    const CPtr<CLayer> maskLayer = spread->GetLayer(2);
    maskLayer->SetFlag(CLayer::kMask, true);
    // The mask on layer 2 reaches over two layers, which are layers 1 and 0.
    maskLayer->SetMaskDepth(2);
    std::vector<CPtr<CBaseDo>> objects;
    for (int l = 0; l < 3; ++l) {
        O2DPolyCurve curves;
        curves.AddRect(CRect(0, 0, 1000, 1000));
        const CPtr<CBaseDo> object = MakePtr<CPolyCurveDo>(curves);
        spread->GetLayer(l)->AddObject(object);
        object->SetOwners(spread->GetLayer(l).get(), nullptr);
        object->SetID(doc.NextID());
        // Each object becomes a run of its own, which gives it the animation ID that the mask
        // record refers to.
        Join({object});
        objects.push_back(object);
    }
    std::vector<MotionExportRecord> records;
    KeyFrameHelper::CollectFrameObjects(doc, records, 0);
    ASSERT_EQ(records.size(), 3u);
    const qint32 topmostClipped = qint32(objects[1]->GetAnimationID());
    struct Expected {
        CPtr<CBaseDo> object;
        qint32 maskId;
        int layer;
    };
    // The mask's record comes first although its layer has the highest index, and it names the run
    // of the uppermost object it clips. It shares layer index 0 with the lowest clipped object
    // instead of taking an index of its own. The clipped objects carry -1, since they mask
    // nothing.
    const Expected expected[] = {{objects[2], topmostClipped, 0}, {objects[0], -1, 0}, {objects[1], -1, 1}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].object, expected[i].object);
        EXPECT_EQ(records[i].maskId, expected[i].maskId);
        EXPECT_EQ(records[i].maskEnd, expected[i].maskId);
        EXPECT_EQ(records[i].layerIndex, expected[i].layer);
        EXPECT_FALSE(records[i].continues) << "nothing follows the last frame";
    }
}
