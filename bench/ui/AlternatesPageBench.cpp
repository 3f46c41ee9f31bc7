// The Text Style dialog's Alternates page on a text in DejaVu Sans: showing the page with every row's sample
// drawn (as the list paints them), against drawing the same samples in a bare list; the heap the open dialog
// holds with the page and its samples (goal: under 20 MB).
#include "bench/LiveHeapBytes.h"
#include "bench/ui/ViewBenchSupport.h"
#include "controls/OtFeatureList.h"
#include "dialogs/TextStyleOptionsManager.h"
#include "dialogs/TextStyleOptionsOtPages.h"
#include "document/Selection.h"
#include "objects/ArtTextDo.h"
#include "platform/textengine/Delta.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Kinds.h"
#include "platform/textengine/Story.h"
#include "text/TextAtt.h"

#include <functional>
#include <vector>

namespace {

constexpr int kAlternatesRowHeight = 24;

// A selected text in DejaVu Sans on a page of doc.
void AddAlternatesText(CVantilDoc& doc)
{
    CLayer* layer = AddBenchSpread(doc, CRect(0, 0, 720000, 576000));
    auto text = MakePtr<CArtTextDo>();
    text->SetText(QStringLiteral("a stoic cat sat"));
    if (!layer)
        return;
    layer->AddObject(CPtr<CBaseDo>(text));
    Lettrix::CStory& story = text->GetTextAtts()->GetStory();
    story.ApplyGlyphDelta(0, story.GetClientGlyphCount() + 1,
                          *Lettrix::Delta(Lettrix::GlyphStringFace, QStringLiteral("DejaVu Sans")));
    if (CSelection* selection = doc.GetSelection())
        selection->SelectOnly(CPtr<CBaseDo>(text));
}

// Every row's sample, as the list's painting asks for them; the rows drawn.
int DrawAllSamples(const OtFeatureList& list)
{
    int drawn = 0;
    for (int row = 0; row < list.RowCount(); ++row) {
        if (list.IsGroupRow(row))
            continue;
        benchmark::DoNotOptimize(list.RenderSample(row, kAlternatesRowHeight));
        ++drawn;
    }
    return drawn;
}

// Opens the dialog on the Alternates page and runs act while it is open.
void WithAlternatesPage(CVantilDoc& doc, const std::function<void(TextStyleOptionsManager&, OtFeatureList&)>& act)
{
    TextStyleOptionsManager dialog(&doc, TextStyleOptionsManager::kOpenTypeAlternatesPage,
                                   TextStyleOptionsManager::kModeSelection, true);
    const CDialog::ModalHook previous = CDialog::SetModalHook([&](CDialog& shown) {
        auto& manager = static_cast<TextStyleOptionsManager&>(shown);
        auto* page = manager.FindPageAs<TextStyleOptionsOtAlternates>(TextStyleOptionsManager::kOpenTypeAlternatesPage);
        if (page && manager.ShowPage(page) && page->GetList())
            act(manager, *page->GetList());
        shown.OnCancel();
    });
    dialog.DoModal();
    CDialog::SetModalHook(previous);
}

// Showing the page again (its list filled anew for the text's font) and drawing every sample.
void BM_AlternatesPageShow(benchmark::State& state)
{
    CVantilDoc doc;
    AddAlternatesText(doc);
    int samples = 0;
    WithAlternatesPage(doc, [&](TextStyleOptionsManager& manager, OtFeatureList&) {
        auto* page = manager.FindPageAs<TextStyleOptionsOtAlternates>(TextStyleOptionsManager::kOpenTypeAlternatesPage);
        for (auto _ : state) {
            page->OnSetActive();
            samples = DrawAllSamples(*page->GetList());
        }
    });
    state.counters["samples"] = samples;
}
BENCHMARK(BM_AlternatesPageShow)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(50));

// The floor: a bare list with the same rows, base attributes and sample texts, its samples drawn.
void BM_AlternatesSamplesAlone(benchmark::State& state)
{
    CVantilDoc doc;
    AddAlternatesText(doc);
    std::vector<OtFeatureList::Row> rows;
    std::vector<QString> texts;
    Lettrix::CGlyphAttsFlat base;
    WithAlternatesPage(doc, [&](TextStyleOptionsManager&, OtFeatureList& list) {
        for (int row = 0; row < list.RowCount(); ++row) {
            rows.push_back(list.GetRow(row));
            texts.push_back(list.GetRowText(row, list.columnCount() - 1));
        }
    });
    base.Set(Lettrix::GlyphStringFace, QStringLiteral("DejaVu Sans"));
    base.Set(Lettrix::GlyphIntSize, 12000);
    base.Set(Lettrix::GlyphIntLanguage, 1033);
    OtFeatureList list;
    list.setColumnCount(2);
    list.SetGlyphAtts(base);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = rows[i].feature ? list.AddFeatureRow(rows[i].feature, rows[i].setting, rows[i].hasSample)
                                        : list.AddGroupRow(texts[i], rows[i].hasSample);
        list.SetRowText(row, 1, texts[i]);
    }
    int samples = 0;
    for (auto _ : state) {
        // A new base empties the cached pictures, as the page's fill does.
        list.SetGlyphAtts(base);
        samples = DrawAllSamples(list);
    }
    state.counters["samples"] = samples;
}
BENCHMARK(BM_AlternatesSamplesAlone)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(50));

// The heap the open dialog holds on the Alternates page with every sample drawn, against before it was made.
void BM_AlternatesPageMemory(benchmark::State& state)
{
    CVantilDoc doc;
    AddAlternatesText(doc);
    double heldMB = 0;
    for (auto _ : state) {
        const long long start = bench_heap::LiveBytes();
        WithAlternatesPage(doc, [&](TextStyleOptionsManager&, OtFeatureList& list) {
            DrawAllSamples(list);
            heldMB = double(bench_heap::LiveBytes() - start) / (1024.0 * 1024.0);
        });
    }
    state.counters["page_MB"] = heldMB;
}
BENCHMARK(BM_AlternatesPageMemory)->Unit(benchmark::kMillisecond)->Iterations(BenchIterations(3));

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunBenchmarksAndReportPeak(argc, argv);
}
