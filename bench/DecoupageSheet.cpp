// A 12-megapixel photo made into a 5-layer 3D decoupage sheet cut into hexagons with shadows, on a 16 x 9 inch page
// drawn at screen zoom (the page fitted in 1920 x 1080) through the screen drawing engine as the view draws: the
// redraw of the sheet against the redraw of the photo alone (the baseline, same run), one move of a layer handle
// drag (a temporary edit through the document, then the redraw of the sheet's area), and the memory the sheet adds.
// Aims: the sheet redraws in under 50 ms and within 4x of the photo alone; a handle drag move takes under 16 ms; the
// layers share the photo's pixels, adding under 30 MB.
#include "bench/BenchSupport.h"
#include "bench/support/BenchPhoto.h"
#include "bench/ScreenPageDrawing.h"

#include "decor/DecoupageCommand.h"
#include "decor/DecoupageDrawObject.h"
#include "decor/EditDecoupageCommand.h"
#include "document/Layer.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "document/Preferences.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/DoFX.h"
#include "objects/NewBitmapDo.h"
#include "objects/PortholeDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/ScreenDrawing.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>


#include <chrono>
#include <cstdio>
#include <set>
#include <utility>

namespace {

constexpr int kDecoupageScreenWidth = 1920;
constexpr int kDecoupageScreenHeight = 1080;
// A short run uses a photo a tenth as wide and high.
const int kDecoupagePhotoWidth = BenchShortRun() ? 400 : 4000;
const int kDecoupagePhotoHeight = BenchShortRun() ? 300 : 3000;
constexpr int kDecoupagePageWidth = 16 * 72000;
constexpr int kDecoupagePageHeight = 9 * 72000;
constexpr int kHexagonShape = 3;

// The page with the photo fitted into 8 x 6 inches near its centre, drawn by a screen drawing engine.
struct DecoupageScene {
    QTemporaryDir dir;
    CVantilDoc doc;
    CPtr<CBaseDo> photo;
    CPtr<DecoupageDrawObject> sheet;
    double scale = std::min(double(kDecoupageScreenWidth) / kDecoupagePageWidth,
                            double(kDecoupageScreenHeight) / kDecoupagePageHeight);
    std::unique_ptr<BenchPageClient> client;
    OrvexGDI::ScreenDrawing engine;

    DecoupageScene()
    {
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(kDecoupagePageWidth, kDecoupagePageHeight));
        model.SetPageCount(1);
        doc.InitFromDocModel(model, false);
        PictureImportList list(&doc, doc.GetSpread(0).get());
        list.Files() << WriteBenchPhoto(dir, kDecoupagePhotoWidth, kDecoupagePhotoHeight);
        list.ImportAll();
        photo = list.Placements().front().placeable->GetObjects().front();
        photo->FitToRect(CRect(4 * 72000, 3 * 72000 / 2, 12 * 72000, 15 * 72000 / 2));
        doc.AddObject(photo, 0);
        client = std::make_unique<BenchPageClient>(doc, scale, CSize(kDecoupageScreenWidth, kDecoupageScreenHeight),
                                                   CSize(kDecoupagePageWidth, kDecoupagePageHeight));
        engine.SetClient(client.get());
        engine.SetWantSeparateBackground(true);
        engine.SetWantTiledRendering(true, 650);
        engine.Create(CSize(kDecoupageScreenWidth, kDecoupageScreenHeight));
    }

    // The photo made into a sheet as Tools > Decoupage does, then cut into hexagons with shadows.
    bool MakeSheet()
    {
        doc.GetSelection()->RemoveAll();
        doc.GetSelection()->AddObjectOnSpread(photo, 0);
        auto command = MakePtr<DecoupageCommand>();
        if (!doc.DoCommand(CPtr<OCCmd>(command.get())) || command->GetSheets().size() != 1)
            return false;
        sheet = command->GetSheets().front();
        DecoupageEdit edit;
        edit.CropShapeType = kHexagonShape;
        edit.ScaleLayers = false;
        edit.ShowShadow = true;
        auto hexagons = MakePtr<EditDecoupageCommand>();
        hexagons->Edit = edit;
        return doc.DoCommand(CPtr<OCCmd>(hexagons.get()));
    }

    double RedrawMs(const CRect& screenArea = CRect(0, 0, kDecoupageScreenWidth, kDecoupageScreenHeight))
    {
        const auto start = std::chrono::steady_clock::now();
        engine.AddInvalidDocRect(screenArea);
        engine.DrawInvalidRegion();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    CRect SheetOnScreen() const
    {
        const CRect bounds = sheet->GetRenderBounds();
        return CRect(int(bounds.left * scale) - 2, int(bounds.top * scale) - 2, int(bounds.right * scale) + 2,
                     int(bounds.bottom * scale) + 2);
    }

    // One move of the top layer's width handle: the temporary edit the drag submits, then the redraw it causes.
    double HandleMoveMs(float width)
    {
        const auto start = std::chrono::steady_clock::now();
        const CRect before = SheetOnScreen();
        auto command = MakePtr<EditDecoupageCommand>();
        command->Edit.LayerWidth = DecoupageEdit::Pair(1, width);
        command->SetTemporary(true);
        doc.DoCommand(CPtr<OCCmd>(command.get()));
        CRect area = SheetOnScreen();
        area.UnionRect(area, before);
        engine.AddInvalidDocRect(area);
        engine.DrawInvalidRegion();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    // Drawings of the layers' shadows served from their cached rasters, and rasters made.
    std::pair<int, int> EffectCacheCounts()
    {
        int hits = 0, made = 0;
        for (const CPtr<CBaseDo>& piece : sheet->GetDrawPieces()) {
            hits += piece->GetEffects().GetCacheHits();
            made += piece->GetEffects().GetRastersMade();
        }
        return {hits, made};
    }

    // The sub-sampling level the photo's pixels are held at (0: full resolution).
    int PhotoLevel() const
    {
        const auto* picture = dynamic_cast<const CNewBitmapDo*>(photo.get());
        const CPtr<OrvexGDI::BitmapResource> resource = picture ? picture->GetBitmapResource() : nullptr;
        return resource ? resource->GetSubSamplingIndex() : -1;
    }

    // Bytes the layers' cached shadow rasters hold.
    long long ShadowRasterBytes()
    {
        long long bytes = 0;
        for (const CPtr<CBaseDo>& piece : sheet->GetDrawPieces())
            bytes += static_cast<long long>(piece->GetEffects().MeasureCache());
        return bytes;
    }

    // The bitmap resources the sheet's pieces draw from.
    size_t DistinctPixelSources()
    {
        std::set<const void*> sources;
        for (const CPtr<CBaseDo>& piece : sheet->GetDrawPieces()) {
            CPtr<CNewBitmapDo> picture = piece.Cast<CNewBitmapDo>();
            if (!picture) {
                if (const CPtr<CPortholeDo> frame = piece.Cast<CPortholeDo>())
                    picture = frame->GetChildContainer() && frame->GetChildContainer()->GetCount() > 0
                                  ? frame->GetChildContainer()->GetChild(0).Cast<CNewBitmapDo>()
                                  : nullptr;
            }
            if (picture && picture->GetBitmapResource())
                sources.insert(picture->GetBitmapResource()->GetLtBitmap().get());
        }
        return sources.size();
    }
};

DecoupageScene* gDecoupageScene = nullptr;
// Resident sizes once the photo alone, then the sheet, has been drawn and its sub-sampling has settled.
double gPhotoMB = 0.0;
double gSheetMB = 0.0;
// The photo's sub-sampling level once drawn alone (0: full resolution).
int gPhotoLevel = -1;

// Draws until sub-sampling has settled, as a view does after a change.
void DrawSettled(DecoupageScene& scene)
{
    scene.RedrawMs();
    SettleBenchSubSampling(scene.doc);
    scene.RedrawMs();
}

// The baseline runs first (benchmarks run in the order they are written), before the photo becomes a sheet.
void PhotoAloneRedraw(benchmark::State& state)
{
    if (gDecoupageScene->sheet) {
        state.SkipWithError("the photo is a sheet already");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(gDecoupageScene->RedrawMs());
}
BENCHMARK(PhotoAloneRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

// Makes the sheet the first time a sheet bench runs.
bool EnsureSheet(benchmark::State& state)
{
    DecoupageScene& scene = *gDecoupageScene;
    if (scene.sheet)
        return true;
    if (!scene.MakeSheet()) {
        state.SkipWithError("the photo did not become a sheet");
        return false;
    }
    DrawSettled(scene);
    gSheetMB = ResidentMB();
    return true;
}

void SheetRedraw(benchmark::State& state)
{
    if (!EnsureSheet(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(gDecoupageScene->RedrawMs());
}
BENCHMARK(SheetRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void HandleDragMove(benchmark::State& state)
{
    if (!EnsureSheet(state))
        return;
    int step = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(gDecoupageScene->HandleMoveMs(0.6f + 0.01f * float(step++ % 15)));
}
BENCHMARK(HandleDragMove)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The shadows show as they do in the program, whatever this machine's settings say (put back at the end).
    const bool effectsWereShown = CPreferences::Instance()->GetDrawFilterEffects();
    CPreferences::Instance()->SetDrawFilterEffects(true);
    {
        DecoupageScene scene;
        gDecoupageScene = &scene;
        DrawSettled(scene);
        gPhotoMB = ResidentMB();
        gPhotoLevel = scene.PhotoLevel();
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        if (scene.sheet) {
            std::printf("Layers: %d; pixel sources the pieces draw from: %zu (aim: 1, the photo's); photo level "
                        "alone %d, under the sheet %d\n",
                        int(scene.sheet->GetLayerCount()), scene.DistinctPixelSources(), gPhotoLevel,
                        scene.PhotoLevel());
            const auto [hits, made] = scene.EffectCacheCounts();
            std::printf("Shadow rasters of the current pieces: %d drawn from the cache, %d made, holding %.1f MB\n", hits,
                        made, scene.ShadowRasterBytes() / 1048576.0);
            std::printf("Resident with the photo drawn: %.1f MB; with the sheet drawn: %.1f MB; added %.1f MB "
                        "(aim < 30 MB)\n",
                        gPhotoMB, gSheetMB, gSheetMB - gPhotoMB);
        }
        std::printf("Peak memory (ru_maxrss): %.1f MB\n", PeakResidentMB());
        gDecoupageScene = nullptr;
    }
    CPreferences::Instance()->SetDrawFilterEffects(effectsWereShown);
    return 0;
}
