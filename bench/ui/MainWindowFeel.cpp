// What a person feels in the real main window (offscreen, fresh settings): a project of 300 filled boxes and a
// 12-megapixel photo opened from its file, then wheel steps, Ctrl+wheel zoom steps and switches between two
// project tabs, each timed from its dispatch until the view has painted its first frame after it and until the
// whole pass is presented; at the end File > Exit, timed until the program has ended its instance.
// Aims: a first frame under 50 ms after each step, a whole pass under 300 ms, Exit under 300 ms.
#include "bench/ui/StartupScreenOff.h"
#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "app/VNTemplate.h"
#include "bench/BenchSupport.h"
#include "document/PictureImportList.h"
#include "document/Layer.h"
#include "document/PlaceableBaseDo.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "objects/PolyCurveDo.h"
#include "platform/geom/O2DCurve.h"
#include "platform/gdi/FillSolid.h"
#include "app/ChildFrame.h"
#include "view/ui/VantilView.h"
#include "view/ui/ViewRenderer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Runs the real application through one scripted session and prints its timings. RunFeel first
// writes two projects to a temporary folder, then starts MivoApplication, opens the photo project,
// sends wheel events, switches tabs and exits. For a timed step it notes the paint count and the
// clock, triggers the action and lets TimeStep turn the event loop until the view has caught up.
// SettleView runs between phases so that leftover rendering is not charged to the next one. A
// failed setup step ends the run with status 1.
constexpr int kFeelSteps = 12;
constexpr UINT kFeelAppExit = 57665;
using FeelClock = std::chrono::steady_clock;

double FeelMsSince(FeelClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(FeelClock::now() - start).count();
}

// Paints red rising to the right and green rising downwards, with noise on top so that the JPEG
// keeps a realistic amount of detail. The seed is fixed, so each run gets the same pixels.
QString MakeFeelPhoto(const QString& folder)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    quint32 seed = 777;
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // A linear congruential step; the unsigned overflow is intended and acts as the
            // modulus 2^32.
            seed = seed * 1664525u + 1013904223u;
            // The top five bits give 0 to 31, so grain lies between -16 and 15. At x = 2000 the
            // red base is 127 and ends between 111 and 142; the clamps matter near the edges,
            // where the sum can leave 0 to 255.
            const int grain = int(seed >> 27) - 16;
            row[x] = qRgb(std::clamp(x * 255 / image.width() + grain, 0, 255),
                          std::clamp(y * 255 / image.height() + grain, 0, 255), std::clamp(140 + grain, 0, 255));
        }
    }
    const QString path = folder + QStringLiteral("/feel.jpg");
    image.save(path, "JPG", 92);
    return path;
}

// A letter-size page with 300 boxes and, over its top half, the photo.
QString MakeFeelProject(const QString& folder, const QString& photo, const QString& name)
{
    CVantilDoc doc;
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(612000, 792000));
    model.SetPageCount(1);
    doc.InitFromDocModel(model, false);
    const CFillSolid fill(RGB(40, 120, 200), QString());
    for (int i = 0; i < 300; ++i) {
        // Twenty columns and fifteen rows. The last box, 299, starts at x 552000, y 736000 and
        // ends at 574000, 756000, still inside the sheet.
        const int x = 20000 + (i % 20) * 28000, y = 400000 + (i / 20) * 24000;
        auto box = MakePtr<CPolyCurveDo>(O2DCurve(CRect(x, y, x + 22000, y + 20000)));
        box->SetBrushFill(&fill, false, false);
        doc.AddObject(CPtr<CBaseDo>(box.get()), 0);
    }
    // An empty photo path makes the plain project, with the boxes alone.
    if (!photo.isEmpty()) {
        PictureImportList list(&doc, doc.GetSpread(0).get());
        list.Files() << photo;
        list.ImportAll();
        if (!list.Placements().empty()) {
            CPtr<CBaseDo> object = list.Placements().front().placeable->GetObjects().front();
            // The target is 540000 by 405000, the same 4:3 shape as the photo. It reaches down to
            // 441000 and so overlaps the first two rows of boxes, which start at 400000.
            object->FitToRect(CRect(36000, 36000, 576000, 36000 + 405000));
            doc.AddObject(object, 0);
        }
    }
    const QString path = folder + QLatin1Char('/') + name;
    // An empty result means that saving failed; RunFeel tests for it.
    return doc.DoSave(path, true) ? path : QString();
}

// Counts the paints of one widget.
class PaintCounter : public QObject {
public:
    // Never reset. A step remembers the value from before its action and waits for a larger one.
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the widget still paints. The count rises just
        // before that paint, within the same event dispatch.
        return false;
    }
};

// Milliseconds, with one entry per step in both lists. Both are measured from the same start, so
// the whole pass is never shorter than the first frame.
struct StepTimes {
    std::vector<double> first;
    std::vector<double> whole;
};

// Serves events until the view has painted once more than `paints`, then until its pass is presented.
void TimeStep(CVantilView& view, PaintCounter& counter, int paints, FeelClock::time_point start, StepTimes& times)
{
    // One limit of 20 seconds covers both waits. A step that runs into it is still recorded, with
    // the time spent so far.
    QElapsedTimer limit;
    limit.start();
    while (counter.paints <= paints && limit.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    times.first.push_back(FeelMsSince(start));
    CRenderSchedule& schedule = view.GetRenderer()->Schedule();
    while (limit.elapsed() < 20000) {
        QApplication::processEvents(QEventLoop::AllEvents, 1);
        // Idle alone is not enough: a schedule can be idle with a redraw still requested.
        if (schedule.GetState() == CRenderSchedule::State::Idle && !schedule.NeedsRedraw())
            break;
    }
    times.whole.push_back(FeelMsSince(start));
}

// Waits for 20 idle rounds in a row, because one idle reading may fall between two passes. A busy
// round after 19 quiet ones starts the count again at 0. After 30 seconds it returns whatever the
// state.
void SettleView(CVantilView& view)
{
    CRenderSchedule& schedule = view.GetRenderer()->Schedule();
    QElapsedTimer limit;
    limit.start();
    int quiet = 0;
    while (limit.elapsed() < 30000 && quiet < 20) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        const bool idle = schedule.GetState() == CRenderSchedule::State::Idle && !schedule.NeedsRedraw();
        quiet = idle ? quiet + 1 : 0;
    }
}

// One notch is 120 units of angle delta, the usual step of a mouse wheel, so -1 sends -120.
// sendEvent calls the handler directly, which means the view has already reacted when this
// returns.
void SendWheel(CVantilView& view, int notches, Qt::KeyboardModifiers modifiers)
{
    QWidget* viewport = view.GetViewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

// Takes a copy because it sorts. With an even count it picks the upper of the two middle values:
// 4, 1, 3, 2 gives 3, and twelve steps give the seventh smallest. No values give 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Slowest(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void Report(const char* what, const StepTimes& times)
{
    std::printf("%-22s first frame: median %6.1f ms, slowest %6.1f ms; whole pass: median %6.1f ms, slowest %6.1f ms\n",
                what, Median(times.first), Slowest(times.first), Median(times.whole), Slowest(times.whole));
}

// Finds the tab to activate through the document's first view. The result is null without a
// document or a view, or when the parent is not a CChildFrame.
CChildFrame* FeelFrameOf(CVantilDoc* document)
{
    if (!document || document->GetViewCount() == 0)
        return nullptr;
    return dynamic_cast<CChildFrame*>(document->GetView(0)->GetParentFrame());
}

int RunFeel()
{
    QTemporaryDir dir;
    const QString photo = MakeFeelPhoto(dir.path());
    const QString withPhoto = MakeFeelProject(dir.path(), photo, QStringLiteral("photo.mivo"));
    const QString plain = MakeFeelProject(dir.path(), QString(), QStringLiteral("plain.mivo"));
    if (withPhoto.isEmpty() || plain.isEmpty()) {
        std::printf("the projects could not be made\n");
        return 1;
    }

    // Started before the application object is made, so its construction counts as part of the
    // start.
    auto clock = FeelClock::now();
    auto app = std::make_unique<MivoApplication>();
    SwitchStartupScreenOff();
    if (!app->InitInstance()) {
        std::printf("the program did not start\n");
        return 1;
    }
    QApplication::processEvents();
    std::printf("%-22s %6.1f ms\n", "Start (InitInstance)", FeelMsSince(clock));

    clock = FeelClock::now();
    auto* photoDoc = static_cast<CVantilDoc*>(app->OpenDocumentFile(withPhoto));
    CVantilView* view = GetActiveVantilView();
    if (!photoDoc || !view) {
        std::printf("the project did not open\n");
        return 1;
    }
    PaintCounter counter;
    view->GetViewport()->installEventFilter(&counter);
    StepTimes open;
    // The counter was attached after OpenDocumentFile returned, so it starts at 0 and waits for
    // the next paint. The clock has been running since before the file was opened, so loading is
    // included.
    TimeStep(*view, counter, 0, clock, open);
    Report("Open photo project", open);
    SettleView(*view);

    StepTimes wheel;
    for (int i = 0; i < kFeelSteps; ++i) {
        // Must be read before the event is sent: a paint during the dispatch would otherwise be
        // counted as old and the step would wait for another.
        const int paints = counter.paints;
        const auto start = FeelClock::now();
        // Six notches one way, then six back.
        SendWheel(*view, i < kFeelSteps / 2 ? -1 : 1, Qt::NoModifier);
        TimeStep(*view, counter, paints, start, wheel);
    }
    Report("Wheel step", wheel);

    StepTimes zoom;
    for (int i = 0; i < kFeelSteps; ++i) {
        const int paints = counter.paints;
        const auto start = FeelClock::now();
        // Alternates in and out, so the steps do not add up to an extreme zoom.
        SendWheel(*view, i % 2 == 0 ? 1 : -1, Qt::ControlModifier);
        TimeStep(*view, counter, paints, start, zoom);
    }
    Report("Ctrl+wheel step", zoom);

    auto* plainDoc = static_cast<CVantilDoc*>(app->OpenDocumentFile(plain));
    CVantilView* plainView = GetActiveVantilView();
    // An unchanged active view means that the second project did not come to the front.
    if (!plainDoc || !plainView || plainView == view) {
        std::printf("the second project did not open\n");
        return 1;
    }
    PaintCounter plainCounter;
    plainView->GetViewport()->installEventFilter(&plainCounter);
    SettleView(*plainView);
    StepTimes tabs;
    for (int i = 0; i < kFeelSteps / 2; ++i) {
        // The plain project is in front after opening, so the even steps go to the photo and each
        // of the six steps is a real switch.
        const bool toPhoto = i % 2 == 0;
        CVantilView& target = toPhoto ? *view : *plainView;
        PaintCounter& targetCounter = toPhoto ? counter : plainCounter;
        const int paints = targetCounter.paints;
        const auto start = FeelClock::now();
        app->GetMainFrame()->MDIActivate(FeelFrameOf(toPhoto ? photoDoc : plainDoc));
        TimeStep(target, targetCounter, paints, start, tabs);
        SettleView(target);
    }
    Report("Tab switch", tabs);
    // The filters come off while both views still exist, since the exit command follows.
    view->GetViewport()->removeEventFilter(&counter);
    plainView->GetViewport()->removeEventFilter(&plainCounter);

    clock = FeelClock::now();
    // SendMessage returns once the command has been handled, so closed holds the time of the
    // closing alone.
    app->GetMainFrame()->SendMessage(WM_COMMAND, kFeelAppExit);
    const double closed = FeelMsSince(clock);
    // Ends the instance here only if handling the command has not done so already.
    if (app->IsStarted())
        app->ExitInstance();
    std::printf("%-22s %6.1f ms (main window closed after %.1f ms)\n", "File > Exit", FeelMsSince(clock), closed);
    // Destroyed after the figure is printed, and before main's QApplication goes.
    app.reset();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Fresh settings, as a first start: nothing of this machine's own configuration.
    QTemporaryDir home;
    // Each variable gets its own path below the temporary folder, for example HOME ends in /home.
    // They are set before QApplication exists, so that Qt and the program find them from the
    // start.
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(var, home.path().toLocal8Bit() + '/' + QByteArray(var).toLower());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Mivora"));
    QApplication::setApplicationName(QStringLiteral("Mivora"));
    const int status = RunFeel();
    std::printf("Peak memory (ru_maxrss): %.1f MB\n", PeakResidentMB());
    return status;
}
