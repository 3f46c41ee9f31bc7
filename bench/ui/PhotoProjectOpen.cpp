// A project of one page holding one 12-megapixel photo (a JPEG of some 6 MB, embedded), on a 1280 x 800 offscreen
// view at its first zoom: the time from opening the file until the view has presented its first whole frame, and
// the time from placing the same photo on an open page (as Insert Photo imports it) until the frame that shows it.
// The open also gives the time until the photo is drawn at the detail the view asked for (sharp_ms, the finer
// decode behind the first frame) and the pixels the photo holds then. Aim: each first frame under 300 ms.
#include "bench/ui/ViewBenchSupport.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "document/VnDocModel.h"
#include "objects/NewBitmapDo.h"
#include "platform/common/OCInUIThread.h"
#include "view/ui/ViewRenderer.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>

namespace {

constexpr int kOpenPhotoWidth = 4000;
constexpr int kOpenPhotoHeight = 3000;
constexpr int kOpenViewWidth = 1280;
constexpr int kOpenViewHeight = 800;

// A photo-like picture with grain, so that it weighs what a camera's does.
QString MakeGrainyPhoto(const QTemporaryDir& dir)
{
    QImage image(kOpenPhotoWidth, kOpenPhotoHeight, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < kOpenPhotoHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kOpenPhotoWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 27) - 16;
            row[x] = qRgb(std::clamp(x * 255 / kOpenPhotoWidth + grain, 0, 255),
                          std::clamp(y * 255 / kOpenPhotoHeight + grain, 0, 255),
                          std::clamp(128 + ((x / 40 + y / 40) % 2) * 50 + grain, 0, 255));
        }
    }
    const QString path = dir.filePath(QStringLiteral("photo.jpg"));
    image.save(path, "JPG", 92);
    return path;
}

// Imports the photo as Insert Photo does and adds it to spread 0, fitted to its pages.
CPtr<CBaseDo> PlacePhoto(CVantilDoc& doc, const QString& photo)
{
    PictureImportList list(&doc, doc.GetSpread(0).get());
    list.Files() << photo;
    list.ImportAll();
    if (list.Placements().empty())
        return nullptr;
    CPtr<CBaseDo> object = list.Placements().front().placeable->GetObjects().front();
    const CRect pages = doc.GetSpread(0)->GetPagesRect();
    object->FitToRect(CRect(pages.left + 36000, pages.top + 36000, pages.right - 36000, pages.top + 36000 + (pages.Width() - 72000) * 3 / 4));
    doc.AddObject(object, 0);
    return object;
}

struct OpenFixture {
    QTemporaryDir dir;
    QString photo;
    QString project;
    OpenFixture()
    {
        photo = MakeGrainyPhoto(dir);
        project = dir.filePath(QStringLiteral("photo.mivo"));
        CVantilDoc doc;
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(8 * 72000, 6 * 72000 + 36000));
        model.SetPageCount(1);
        doc.InitFromDocModel(model, false);
        if (!PlacePhoto(doc, photo) || !doc.DoSave(project, true))
            project.clear();
    }
};

OpenFixture& TheOpenFixture()
{
    static OpenFixture fixture;
    return fixture;
}

// Serves events until the view has presented a pass after `presented` and nothing is left to draw.
bool WaitForFrame(CVantilView& view, int presented)
{
    CRenderSchedule& schedule = view.GetRenderer()->Schedule();
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (schedule.GetPresentedPassCount() > presented && schedule.GetState() == CRenderSchedule::State::Idle &&
            !schedule.NeedsRedraw())
            return true;
    }
    return false;
}

long long HeldPhotoBytesOf(CVantilDoc& doc);

// Serves events until the photo holds the detail the view asked for and that frame is presented.
bool WaitForSharpFrame(CVantilView& view, CVantilDoc& doc, long long blurryBytes)
{
    CRenderSchedule& schedule = view.GetRenderer()->Schedule();
    QElapsedTimer limit;
    limit.start();
    while (limit.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (doc.GetPendingSubSampleCount() == 0 && HeldPhotoBytesOf(doc) > blurryBytes &&
            schedule.GetState() == CRenderSchedule::State::Idle && !schedule.NeedsRedraw())
            return true;
    }
    return false;
}

long long HeldPhotoBytesOf(CVantilDoc& doc)
{
    long long total = 0;
    const CPtr<CSpread> spread = doc.GetSpread(0);
    for (int l = 0; spread && l < spread->GetLayerCount(); ++l) {
        for (const CPtr<CBaseDo>& object : spread->GetLayer(l)->GetObjects()) {
            auto* picture = dynamic_cast<CNewBitmapDo*>(object.get());
            const CPtr<BitmapResource> resource = picture ? picture->GetBitmapResource() : nullptr;
            total += resource ? resource->Measure() : 0;
        }
    }
    return total;
}

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_OpenPhotoProjectToFirstFrame(benchmark::State& state)
{
    const OpenFixture& fixture = TheOpenFixture();
    if (fixture.project.isEmpty()) {
        state.SkipWithError("the project could not be made");
        return;
    }
    double openMs = 0;
    double sharpMs = 0;
    long long held = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CVantilDoc doc;
        if (!doc.OnOpenDocument(fixture.project)) {
            state.SkipWithError("the project did not open");
            return;
        }
        openMs = MsSince(start);
        const std::unique_ptr<CVantilView> view = OpenBenchView(doc, kOpenViewWidth, kOpenViewHeight);
        const bool shown = WaitForFrame(*view, 0);
        state.SetIterationTime(MsSince(start) / 1000.0);
        const long long firstHeld = HeldPhotoBytesOf(doc);
        state.PauseTiming();
        sharpMs = shown && WaitForSharpFrame(*view, doc, firstHeld) ? MsSince(start) : -1;
        state.ResumeTiming();
        held = HeldPhotoBytesOf(doc);
        CloseBenchView(doc, *view);
        if (!shown) {
            state.SkipWithError("no frame came");
            return;
        }
    }
    state.counters["open_ms"] = openMs;
    state.counters["sharp_ms"] = sharpMs;
    state.counters["photo_held_MB"] = double(held) / 1048576.0;
}
BENCHMARK(BM_OpenPhotoProjectToFirstFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PlacePhotoToFrame(benchmark::State& state)
{
    const OpenFixture& fixture = TheOpenFixture();
    long long held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CVantilDoc doc;
        CVnDocModel model(CVnDocModel::TypeNormal);
        model.SetSheetSize(CSize(8 * 72000, 6 * 72000 + 36000));
        model.SetPageCount(1);
        doc.InitFromDocModel(model, false);
        const std::unique_ptr<CVantilView> view = OpenBenchView(doc, kOpenViewWidth, kOpenViewHeight);
        WaitForFrame(*view, 0);
        const int presented = view->GetRenderer()->Schedule().GetPresentedPassCount();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const CPtr<CBaseDo> photo = PlacePhoto(doc, fixture.photo);
        const bool placed = photo != nullptr;
        // As the placing command's notice does: the photo's area is drawn again.
        if (placed)
            doc.RedrawSpreadRects({{doc.GetSpread(0).get(), photo->GetRenderBounds()}});
        const bool shown = placed && WaitForFrame(*view, presented);
        state.SetIterationTime(MsSince(start) / 1000.0);
        held = HeldPhotoBytesOf(doc);
        CloseBenchView(doc, *view);
        if (!shown) {
            state.SkipWithError(placed ? "no frame came after placing" : "the photo was not placed");
            return;
        }
    }
    state.counters["photo_held_MB"] = double(held) / 1048576.0;
}
BENCHMARK(BM_PlacePhotoToFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    OCInUIThreadInit();
    const int result = RunBenchmarksAndReportPeak(argc, argv);
    std::printf("Photo file: %.1f MB\n", QFileInfo(TheOpenFixture().photo).size() / 1048576.0);
    return result;
}
