// The Text Style dialog: opening it with every page on a 250-word text (and cancelling), and one refresh of the
// character preview after an edit against laying out and drawing the same sample text on its own.
#include "bench/ui/ViewBenchSupport.h"
#include "controls/StoryPreviewChar.h"
#include "dialogs/TextStyleOptionsManager.h"
#include "document/ObjectPreviewHelper.h"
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
}
BENCHMARK(BM_OpenTextStyleDialog)->Unit(benchmark::kMillisecond);

// What a page does after an edit: the attributes and the font's name into the preview, and its picture.
void BM_CharacterPreviewRefresh(benchmark::State& state)
{
    StoryPreviewChar preview;
    preview.resize(428, 38);
    int size = 12000;
    for (auto _ : state) {
        size = size == 12000 ? 14000 : 12000;
        preview.SetCharAtts(BenchAtts(size));
        preview.InsertText(kBenchFace);
        benchmark::DoNotOptimize(preview.Render());
    }
}
BENCHMARK(BM_CharacterPreviewRefresh)->Unit(benchmark::kMillisecond);

// The floor: the same sample text given the same attributes, laid out and drawn, with no preview around it.
void BM_PreviewSampleAlone(benchmark::State& state)
{
    auto sample = MakePtr<CArtTextDo>();
    int size = 12000;
    for (auto _ : state) {
        size = size == 12000 ? 14000 : 12000;
        auto delta = Lettrix::CGlyphAttsDelta::Make();
        delta->AddAll(BenchAtts(size));
        sample->SetText(kBenchFace);
        sample->ApplyGlyphDelta(*delta);
        const CPtr<CBaseDo> object(sample);
        benchmark::DoNotOptimize(ObjectPreviewHelper::RenderObjectPreview(object, CSize(428, 38), false));
    }
}
BENCHMARK(BM_PreviewSampleAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
