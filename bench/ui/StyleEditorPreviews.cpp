// The graphic style editor on a style that sets every value it can: a row changed and the four previews drawn
// again, against drawing the four samples unstyled (the floor, same run; goal: within 2x and under 50 ms);
// opening the editor (goal: under 300 ms); the heap the open editor holds (goal: under 40 MB).
#include "bench/BenchSupport.h"
#include "bench/LiveHeapBytes.h"
#include "dialogs/GraphicStyleDlg.h"
#include "document/ObjectPreviewHelper.h"
#include "objects/BaseDo.h"
#include "platform/gdi/LtBitmap.h"
#include "styles/GraphicStyle.h"
#include "styles/GraphicStyleEffectComponent.h"

#include <QApplication>

#include <functional>

namespace {

const CSize kPreviewSize(104, 104);

// Every effect switched on and every id in the mask.
CGraphicStyle FullStyle()
{
    CGraphicStyle style;
    style.InitNew();
    for (int kind = 5; kind <= 13; ++kind) {
        if (auto* effect = style.Find<CGraphicStyleEffectComponent>(kind))
            effect->SetValue(CGraphicStyleEffectComponent::IdRange(kind).first, 1.0);
    }
    PropertyMask all;
    FillPropertyMask(all);
    for (const auto& [id, on] : all)
        style.SetInMask(id, on);
    return style;
}

void WithEditor(const CGraphicStyle& style, const std::function<void(CGraphicStyleDlg&)>& act)
{
    CGraphicStyleDlg dialog(style, nullptr);
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog&) {
        act(dialog);
        dialog.OnCancel();
    });
    dialog.DoModal();
    CDialog::SetModalHook(previous);
}

int DrawPreviews(const CGraphicStyleDlg& dialog)
{
    int drawn = 0;
    for (int kind = 0; kind < CGraphicStyleDlg::kPreviewCount; ++kind) {
        const CPtr<OrvexGDI::CLtBitmap> picture =
            ObjectPreviewHelper::RenderObjectPreview(dialog.GetPreviewObject(kind), kPreviewSize, true);
        drawn += picture ? 1 : 0;
        benchmark::DoNotOptimize(picture.get());
    }
    return drawn;
}

// A row changed (the drop shadow's opacity, back and forth) and the four previews drawn again.
void BM_StyleCellChangePreviews(benchmark::State& state)
{
    const CGraphicStyle style = FullStyle();
    int drawn = 0;
    WithEditor(style, [&](CGraphicStyleDlg& dialog) {
        auto* opacity = dynamic_cast<OrvexUiGdi::COCUnitPropertyCell*>(dialog.GetGrid()->FindCell(28));
        bool high = false;
        for (auto _ : state) {
            high = !high;
            if (opacity)
                opacity->Enter(high ? QStringLiteral("60") : QStringLiteral("40"));
            drawn = DrawPreviews(dialog);
        }
    });
    state.counters["previews"] = drawn;
}
BENCHMARK(BM_StyleCellChangePreviews)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(30));

// The floor: the four samples made and drawn without a style.
void BM_StyleSamplesUnstyled(benchmark::State& state)
{
    int drawn = 0;
    for (auto _ : state) {
        drawn = 0;
        for (int kind = 0; kind < CGraphicStyleDlg::kPreviewCount; ++kind) {
            const CPtr<CBaseDo> sample = ObjectPreviewHelper::CreatePreviewSample(kind);
            ObjectPreviewHelper::PrepareObjectForPreview(sample.get(), false);
            const CPtr<OrvexGDI::CLtBitmap> picture =
                ObjectPreviewHelper::RenderObjectPreview(sample, kPreviewSize, true);
            drawn += picture ? 1 : 0;
        }
    }
    state.counters["previews"] = drawn;
}
BENCHMARK(BM_StyleSamplesUnstyled)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(30));

// Opening the editor on the full style: the grid built, the checks set and the previews made.
void BM_StyleEditorOpen(benchmark::State& state)
{
    const CGraphicStyle style = FullStyle();
    for (auto _ : state)
        WithEditor(style, [](CGraphicStyleDlg& dialog) { benchmark::DoNotOptimize(dialog.GetGrid()); });
}
BENCHMARK(BM_StyleEditorOpen)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(10));

// The heap the open editor holds with its previews drawn, against before it was made.
void BM_StyleEditorMemory(benchmark::State& state)
{
    const CGraphicStyle style = FullStyle();
    double heldMB = 0;
    for (auto _ : state) {
        const long long start = bench_heap::LiveBytes();
        WithEditor(style, [&](CGraphicStyleDlg& dialog) {
            DrawPreviews(dialog);
            heldMB = double(bench_heap::LiveBytes() - start) / (1024.0 * 1024.0);
        });
    }
    state.counters["editor_MB"] = heldMB;
}
BENCHMARK(BM_StyleEditorMemory)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
