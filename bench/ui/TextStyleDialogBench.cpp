// The Text Style dialog: opening it with every page on a 250-word text (and cancelling), and one refresh of the
// character and of the paragraph preview after an edit, each against laying out and drawing the same sample on
// its own; the heap an open dialog holds (goal: under 30 MB) and the stories the text root holds before, while and
// after it is open (goal: as many after as before).
#include "bench/LiveHeapBytes.h"
#include "bench/ui/ViewBenchSupport.h"
#include "controls/StoryPreviewChar.h"
#include "controls/StoryPreviewPara.h"
#include "platform/gdi/BitmapRC.h"
#include "platform/textengine/Layout.h"
#include "platform/textengine/Story.h"
#include "platform/textengine/ParaAttsFlat.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/StyleSheet.h"
#include "text/PreviewTextRenderer.h"
#include "dialogs/TextStyleOptionsManager.h"
#include "objects/ArtTextDo.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Kinds.h"

namespace {

const QString kBenchFace = QStringLiteral("DejaVu Sans");

Lettrix::CGlyphAttsFlat BenchAtts(int size)
{
    Lettrix::CGlyphAttsFlat atts;
    atts.Set(Lettrix::GlyphStringFace, kBenchFace);
    atts.Set(Lettrix::GlyphIntSize, size);
    return atts;
}

void BM_OpenTextStyleDialog(benchmark::State& state)
{
    CVantilDoc doc;
    CLayer* layer = AddBenchSpread(doc, CRect(0, 0, 720000, 576000));
    QStringList words;
    for (int i = 0; i < 250; ++i)
        words << QStringLiteral("word%1").arg(i);
    auto text = MakePtr<CArtTextDo>();
    text->SetText(words.join(QLatin1Char(' ')));
    if (layer)
        layer->AddObject(CPtr<CBaseDo>(text));
    const CDialog::ModalHook previous = CDialog::SetModalHook([](CDialog& dialog) { dialog.OnCancel(); });
    for (auto _ : state) {
        TextStyleOptionsManager dialog(&doc, TextStyleOptionsManager::kFontPage,
                                       TextStyleOptionsManager::kModeSelection, true);
        dialog.DoModal();
    }
    CDialog::SetModalHook(previous);
    // The dialog's samples leave the root with it: what it holds after the last close.
    state.counters["root_stories_after"] = double(doc.GetTextRoot()->GetStories().size());
}
BENCHMARK(BM_OpenTextStyleDialog)->Unit(benchmark::kMillisecond);

// What a page does after an edit: the attributes and the font's name into the preview, and its picture.
void BM_CharacterPreviewRefresh(benchmark::State& state)
{
    CVantilDoc doc;
    StoryPreviewChar preview;
    preview.resize(428, 38);
    preview.Attach(doc.GetTextRoot());
    int size = 12000;
    for (auto _ : state) {
        size = size == 12000 ? 14000 : 12000;
        preview.SetCharAtts(BenchAtts(size));
        preview.SetSampleText(kBenchFace);
        preview.UpdatePreview();
        benchmark::DoNotOptimize(preview.GetBackBuffer());
    }
}
BENCHMARK(BM_CharacterPreviewRefresh)->Unit(benchmark::kMillisecond);

// The floor: a story alike in the same root, given the same attributes and text, laid out and drawn into a
// bitmap of the same size, with no preview around it.
void BM_PreviewSampleAlone(benchmark::State& state)
{
    CVantilDoc doc;
    Lettrix::CRoot& root = *doc.GetTextRoot();
    auto story = MakePtr<Lettrix::CStory>(&root);
    story->SetIsTemporary(true);
    {
        const Lettrix::StoryRootLock lock(root);
        root.Append(story.get());
    }
    auto layout = MakePtr<Lettrix::CLayout>();
    story->Append(layout.get());
    auto column = MakePtr<Lettrix::CColumn>();
    layout->Insert(0, column);
    layout->SetIsArtistic(true);
    const O2DLtGeneral screen(96.0 / 72000.0, 0.0, 20.0, 0.0, 96.0 / 72000.0, 19.0);
    int size = 12000;
    for (auto _ : state) {
        size = size == 12000 ? 14000 : 12000;
        auto delta = Lettrix::CGlyphAttsDelta::Make();
        delta->AddAll(BenchAtts(size));
        story->ApplyGlyphDelta(0, story->GetClientGlyphCount() + 1, *delta);
        if (story->GetText() != kBenchFace)
            story->SetText(kBenchFace);
        column->Compose(false);
        OrvexGDI::CBitmapRC rc;
        rc.Create(CSize(428, 38));
        CPreviewTextRenderer renderer(rc, &screen);
        renderer.DrawColumn(*column);
        benchmark::DoNotOptimize(rc.GetBitmap());
    }
    const Lettrix::StoryRootLock lock(root);
    root.Remove(story.get());
}
BENCHMARK(BM_PreviewSampleAlone)->Unit(benchmark::kMillisecond);

// What a paragraph page does after an edit: paragraph and character attributes into the sample, and its picture.
void BM_ParagraphPreviewRefresh(benchmark::State& state)
{
    CVantilDoc doc;
    StoryPreviewPara preview;
    preview.resize(428, 54);
    preview.Attach(doc.GetTextRoot());
    Lettrix::CParaAttsFlat paras = doc.GetTextRoot()->GetStyleSheet().GetDefaultParaAtts()->GetFlat();
    int indent = 0;
    for (auto _ : state) {
        indent = indent == 0 ? 36000 : 0;
        paras.Set(Lettrix::ParaIntStartIndent, indent);
        preview.SetParaAtts(paras);
        preview.SetGlyphAtts(BenchAtts(12000), true);
        preview.UpdatePreview();
    }
}
BENCHMARK(BM_ParagraphPreviewRefresh)->Unit(benchmark::kMillisecond);

// The floor: the same sample story changed alike, laid out and drawn into a bitmap of the same size.
void BM_ParagraphSampleAlone(benchmark::State& state)
{
    CVantilDoc doc;
    StoryPreviewPara sample;
    sample.resize(428, 54);
    sample.Attach(doc.GetTextRoot());
    Lettrix::CParaAttsFlat paras = doc.GetTextRoot()->GetStyleSheet().GetDefaultParaAtts()->GetFlat();
    int indent = 0;
    for (auto _ : state) {
        indent = indent == 0 ? 36000 : 0;
        paras.Set(Lettrix::ParaIntStartIndent, indent);
        sample.SetParaAtts(paras);
        sample.SetGlyphAtts(BenchAtts(12000), true);
        sample.ComposeColumn();
        OrvexGDI::CBitmapRC rc;
        rc.Create(CSize(428, 54));
        CPreviewTextRenderer renderer(rc);
        renderer.DrawColumn(*sample.GetColumn());
        benchmark::DoNotOptimize(rc.GetBitmap());
    }
}
BENCHMARK(BM_ParagraphSampleAlone)->Unit(benchmark::kMillisecond);

// The heap the open dialog holds (the modal loop's start against before it was made), and the text root's
// stories before, while it is open (its previews' samples) and after it closed.
void BM_OpenDialogMemory(benchmark::State& state)
{
    CVantilDoc doc;
    CLayer* layer = AddBenchSpread(doc, CRect(0, 0, 720000, 576000));
    QStringList words;
    for (int i = 0; i < 250; ++i)
        words << QStringLiteral("word%1").arg(i);
    auto text = MakePtr<CArtTextDo>();
    text->SetText(words.join(QLatin1Char(' ')));
    if (layer)
        layer->AddObject(CPtr<CBaseDo>(text));
    const double before = double(doc.GetTextRoot()->GetStories().size());
    double heldMB = 0;
    double whileOpen = 0;
    for (auto _ : state) {
        const long long start = bench_heap::LiveBytes();
        TextStyleOptionsManager dialog(&doc, TextStyleOptionsManager::kFontPage,
                                       TextStyleOptionsManager::kModeSelection, true);
        const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& shown) {
            // Every page shown once, so that each has made its controls and preview.
            auto& manager = static_cast<TextStyleOptionsManager&>(shown);
            for (const auto& page : manager.GetPages())
                manager.ShowPage(page.get());
            heldMB = double(bench_heap::LiveBytes() - start) / (1024.0 * 1024.0);
            whileOpen = double(doc.GetTextRoot()->GetStories().size());
            shown.OnCancel();
        });
        dialog.DoModal();
        CDialog::SetModalHook(previous);
    }
    state.counters["dialog_MB"] = heldMB;
    state.counters["root_stories_before"] = before;
    state.counters["root_stories_open"] = whileOpen;
    state.counters["root_stories_after"] = double(doc.GetTextRoot()->GetStories().size());
}
BENCHMARK(BM_OpenDialogMemory)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
