// Text layout: 100 frames of 250 justified words each composed from nothing, one frame composed again after one
// word changes, and the same paragraphs shaped by our paragraph shaper and by HarfBuzz alone (hb_shape on the
// same runs and face). Prints the memory the 100 composed frames hold.
#include "bench/BenchSupport.h"
#include "platform/fonts/Font.h"
#include "platform/fonts/FontFace.h"
#include "platform/fonts/Shaper.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Paragraph.h"
#include "platform/textengine/ParagraphShaper.h"
#include "platform/textengine/Story.h"

#include <benchmark/benchmark.h>
#include <hb.h>


#include <cstdio>
#include <random>
#include <vector>

namespace {

using namespace Lettrix;

constexpr int kFrames = 100;
constexpr int kWords = 250;
const QString kFace = QStringLiteral("DejaVu Sans");

// 250 words of ordinary lengths in four paragraphs, different for every frame.
QString FrameText(int frame)
{
    // The list can grow freely, as its size is taken by std::size, but any change alters the text
    // of the frames and so the figures.
    static const char* const kWordList[] = {"the", "quick", "brown", "fox", "jumps", "over", "lazy", "dog", "while",
                                            "printing", "album", "pages", "with", "photos", "and", "borders", "of",
                                            "many", "colours", "card", "calendar", "festive", "greeting", "family"};
    // The seed depends on the frame alone (frame 0 gives 1, frame 1 gives 7920), and mt19937's
    // sequence is fixed by the standard, so each run lays out the same texts.
    std::mt19937 random(unsigned(frame) * 7919u + 1u);
    QString text;
    for (int w = 0; w < kWords; ++w) {
        // Word 0 has no separator before it; without this test 0 % 63 == 0 would open the text
        // with an empty paragraph. Line feeds come before words 63, 126 and 189, giving paragraphs
        // of 63, 63, 63 and 61 words.
        if (w > 0)
            text += (w % 63 == 0) ? QLatin1Char('\n') : QLatin1Char(' ');
        text += QLatin1String(kWordList[random() % std::size(kWordList)]);
    }
    return text;
}

// Keeps a reference to each of the three linked objects, because MakeFrame hands the story only a
// bare pointer to the layout. Members go in reverse order: column, layout, then story.
struct Frame {
    CPtr<CStory> story;
    CPtr<CLayout> layout;
    CPtr<CColumn> column;
};

CPtr<CStory> MakeFrameStory(int frame)
{
    auto story = MakePtr<CStory>();
    story->SetText(FrameText(frame));
    story->ApplyGlyphDelta(0, story->GetClientGlyphCount() + 1, *Delta(GlyphStringFace, kFace));
    story->ApplyParaDelta(0, story->GetParagraphCount() - 1, *Delta(ParaIntAlign, int(Align::Justify)));
    return story;
}

// Only links story, layout and column. Composing is left to the caller, which decides whether it
// falls inside the timed or measured part.
Frame MakeFrame(CPtr<CStory> story)
{
    Frame f {std::move(story), MakePtr<CLayout>(), MakePtr<CColumn>()};
    f.column->SetFlowBox({0, 0, 4 * 72000, 11 * 72000});
    f.layout->ClientAppend(f.column);
    f.story->Append(f.layout.get());
    return f;
}

// Built on the first call and shared afterwards. Callers that compose work on clones, so these
// stories never get a layout; the shaping benches only read them. Indexes up to 7 are used, so
// kFrames must be at least 8.
const std::vector<CPtr<CStory>>& Stories()
{
    static const std::vector<CPtr<CStory>> stories = [] {
        std::vector<CPtr<CStory>> out;
        for (int i = 0; i < kFrames; ++i)
            out.push_back(MakeFrameStory(i));
        return out;
    }();
    return stories;
}

void BM_Compose100FramesFromNothing(benchmark::State& state)
{
    const auto& stories = Stories();
    // Warm the face caches once: the bench measures composition, not opening font files.
    MakeFrame(stories[0]->Clone(true)).layout->Compose();
    for (auto _ : state) {
        // Cloning and linking are kept out of the time. Each iteration needs new frames, since
        // those of the last one are already composed.
        state.PauseTiming();
        std::vector<Frame> frames;
        for (const auto& story : stories)
            frames.push_back(MakeFrame(story->Clone(true)));
        state.ResumeTiming();
        for (Frame& f : frames)
            f.layout->Compose();
        benchmark::DoNotOptimize(frames.back().column->Lines().size());
        state.PauseTiming();
        // Cleared while the clock is stopped; left to the end of the scope, the destruction of 100
        // frames would be timed. Timing must run again before the next iteration pauses it.
        frames.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Compose100FramesFromNothing)->Unit(benchmark::kMillisecond);

void BM_ReLayFrameAfterOneWordChanges(benchmark::State& state)
{
    // Composed once before the loop, so that even the first timed pass is a new layout of an
    // existing one.
    Frame f = MakeFrame(Stories()[7]->Clone(true));
    f.layout->Compose();
    // A word in the third of four paragraphs.
    const int at = f.story->GetParagraph(2)->GetStart() + 10;
    bool bold = false;
    for (auto _ : state) {
        // Flipping the value makes each pass a real change: bold on, off, on. The letters stay the
        // same; only the attribute of this short range changes.
        bold = !bold;
        f.story->ApplyGlyphDelta(at, at + 4, *Delta(GlyphBoolBold, bold));
        f.layout->Compose();
        benchmark::DoNotOptimize(f.column->Lines().size());
    }
    // Read after the loop, so both counters describe the last Compose alone, not a sum or an
    // average.
    state.counters["shaped paragraphs"] = f.layout->GetLastShapedParagraphs();
    state.counters["kept lines"] = f.layout->GetLastKeptLines();
}
BENCHMARK(BM_ReLayFrameAfterOneWordChanges)->Unit(benchmark::kMicrosecond);

// A paragraph made ready for line breaking: itemised, shaped, split into clusters, with its bidi levels and
// break opportunities.
void BM_ShapeParagraphsOurs(benchmark::State& state)
{
    // The three shaping benches all take story 3, so their times are for the same text; one
    // iteration covers all its paragraphs.
    const CStory& story = *Stories()[3];
    for (auto _ : state) {
        for (int p = 0; p < story.GetParagraphCount(); ++p)
            benchmark::DoNotOptimize(ShapeParagraph(*story.GetParagraph(p), false).clusters.size());
    }
}
BENCHMARK(BM_ShapeParagraphsOurs)->Unit(benchmark::kMicrosecond);

// The shaping call the layout makes for each run (OCShape: HarfBuzz with our run description), on the runs
// HarfBuzz alone shapes below.
void BM_ShapeRunsThroughOCShape(benchmark::State& state)
{
    const CStory& story = *Stories()[3];
    // The first glyph's face serves for the whole story, because MakeFrameStory applied a single
    // face to it.
    const CPtr<OCFontFace> face = CLayout::FaceOf(*story.GetGlyph(0).GetAtts());
    // The runs, one for each paragraph, are prepared before the loop, so that fetching text is not
    // timed.
    std::vector<OCShapeRun> runs;
    for (int p = 0; p < story.GetParagraphCount(); ++p) {
        const CParagraph& para = *story.GetParagraph(p);
        OCShapeRun run;
        run.text = story.GetText(CLogRange(para.gbegin(), para.gend()));
        run.face = face;
        run.size = 12000.0;
        run.script = QStringLiteral("Latn");
        run.direction = OCTextDirection::LeftToRight;
        // Kerning is switched off here just as noKern does for HarfBuzz alone; if only one side
        // kerned, the two times would not compare.
        run.features = {{OCFontFeature::Tag('k', 'e', 'r', 'n'), 0}};
        runs.push_back(run);
    }
    for (auto _ : state) {
        for (const OCShapeRun& run : runs)
            benchmark::DoNotOptimize(OCShape(run).size());
    }
}
BENCHMARK(BM_ShapeRunsThroughOCShape)->Unit(benchmark::kMicrosecond);

void BM_ShapeParagraphsHarfBuzzAlone(benchmark::State& state)
{
    const CStory& story = *Stories()[3];
    const CPtr<OCFontFace> face = CLayout::FaceOf(*story.GetGlyph(0).GetAtts());
    std::vector<QString> texts;
    for (int p = 0; p < story.GetParagraphCount(); ++p) {
        const CParagraph& para = *story.GetParagraph(p);
        texts.push_back(story.GetText(CLogRange(para.gbegin(), para.gend())));
    }
    // Value 0 turns the feature off, and the range 0 to ~0u spans the whole buffer.
    hb_feature_t noKern {HB_TAG('k', 'e', 'r', 'n'), 0, 0, ~0u};
    struct Placed {
        unsigned glyph, cluster;
        int advance, dx, dy;
    };
    std::vector<Placed> placed;
    // Reserved ahead so that the vector need not grow while timed: the longest words have 8
    // letters, so a paragraph has at most about 63 * 9 = 567 characters. clear() keeps the
    // capacity.
    placed.reserve(4096);
    for (auto _ : state) {
        for (const QString& text : texts) {
            // Making and destroying a buffer for each text is part of the measured time.
            hb_buffer_t* buffer = hb_buffer_create();
            hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()), int(text.size()), 0, int(text.size()));
            // hb_shape does not work out direction or script by itself, so both are set before it
            // is called.
            hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
            hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
            hb_shape(face->GetShapingFont(), buffer, &noKern, 1);
            // Read the result out, as any caller must.
            unsigned count = 0;
            // Both arrays belong to the buffer, so their values must be copied out before it is
            // destroyed.
            const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
            const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
            placed.clear();
            for (unsigned i = 0; i < count; ++i)
                placed.push_back({infos[i].codepoint, infos[i].cluster, positions[i].x_advance, positions[i].x_offset,
                                  positions[i].y_offset});
            benchmark::DoNotOptimize(placed.data());
            hb_buffer_destroy(buffer);
        }
    }
}
BENCHMARK(BM_ShapeParagraphsHarfBuzzAlone)->Unit(benchmark::kMicrosecond);

// The memory the 100 composed frames hold: resident size with them, less without.
void PrintComposedMemory()
{
    const auto& stories = Stories();
    // Composing one throwaway frame first loads the face, which would otherwise be counted as
    // memory of the frames.
    MakeFrame(stories[0]->Clone(true)).layout->Compose();
    // The story copies are made before the first reading, so the difference leaves out their text
    // and covers what linking and composing add.
    std::vector<CPtr<CStory>> copies;
    for (const auto& story : stories)
        copies.push_back(story->Clone(true));
    const double before = ResidentMB();
    std::vector<Frame> frames;
    for (const auto& story : copies)
        frames.push_back(MakeFrame(story));
    for (Frame& f : frames)
        f.layout->Compose();
    // The frames must still be alive at this reading; they are released when the function returns.
    const double after = ResidentMB();
    std::printf("Memory of %d composed frames: %.1f MB\n", kFrames, after - before);
}

} // namespace

int main(int argc, char** argv)
{
    // Runs before the benchmarks, because memory they had freed could stay with the process and be
    // reused here, hiding the growth. It also builds the shared stories outside any timing.
    PrintComposedMemory();
    return RunBenchmarksAndReportPeak(argc, argv);
}
