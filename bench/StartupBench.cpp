// Start-up: the time from starting the program (build/bin/mivora, offscreen, fresh settings, one empty project on
// its command line) until its main window is shown and the event loop has caught up, beside the time a bare
// QMainWindow takes in the same conditions, in one run; then their ratio and the program's resident size at that
// moment. Aims: under 1 s, under 150 MB.
//
// The program says when it is there through MIVORA_BENCH_EXIT_AFTER_SHOW=1 (one line with its VmRSS and VmHWM, then
// it quits). This program, started with --bare-window, is the bare window, and says the same.
// MIVORA_PROGRAM names another program to start in place of the one beside this bench.
#include "bench/BenchSupport.h"
#include "document/VantilDoc.h"
#include "platform/common/OCProcessMemory.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

constexpr int kStartupRuns = 5;
constexpr int kStartupLimitMs = 60000;
const QByteArray kShownMarker = "main window shown";

// The bare window: shown, then, two empty passes of the event loop later, the same line the program prints.
int RunBareWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1024, 768);
    window.show();
    int passes = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!window.isVisible() || ++passes < 2)
            return;
        timer.stop();
        std::printf("bare: main window shown; VmRSS %lld kB; VmHWM %lld kB\n", OCProcessMemoryKB("VmRSS"),
                    OCProcessMemoryKB("VmHWM"));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    timer.start(0);
    return QApplication::exec();
}

struct StartupResult {
    double seconds = 0;
    double rssMB = 0;
    double hwmMB = 0;
};

double FieldMB(const QByteArray& line, const QByteArray& field)
{
    const int at = line.indexOf(field + ' ');
    return at < 0 ? 0 : line.mid(at + field.size() + 1).split(' ').value(0).toDouble() / 1024.0;
}

// Starts program with arguments in a fresh home, configuration, data, cache and runtime folder, offscreen; waits for
// its "shown" line. Empty when it did not get there.
std::optional<StartupResult> StartOnce(const QString& program, const QStringList& arguments)
{
    QTemporaryDir home;
    if (!home.isValid())
        return std::nullopt;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    const std::pair<const char*, const char*> folders[] = {{"XDG_CONFIG_HOME", "config"},
                                                           {"XDG_DATA_HOME", "data"},
                                                           {"XDG_CACHE_HOME", "cache"},
                                                           {"XDG_RUNTIME_DIR", "runtime"}};
    for (const auto& [var, name] : folders) {
        QDir(home.path()).mkdir(QString::fromLatin1(name));
        env.insert(QString::fromLatin1(var), home.filePath(QString::fromLatin1(name)));
    }
    QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("MIVORA_BENCH_EXIT_AFTER_SHOW"), QStringLiteral("1"));

    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    if (!child.waitForStarted(kStartupLimitMs))
        return std::nullopt;
    QByteArray out;
    std::optional<StartupResult> result;
    while (!result && clock.elapsed() < kStartupLimitMs) {
        if (!child.waitForReadyRead(int(kStartupLimitMs - clock.elapsed())))
            break;
        out += child.readAllStandardOutput();
        for (const QByteArray& line : out.split('\n')) {
            if (line.contains(kShownMarker)) {
                result = StartupResult{double(clock.nsecsElapsed()) / 1e9, FieldMB(line, "VmRSS"),
                                       FieldMB(line, "VmHWM")};
                break;
            }
        }
    }
    if (!child.waitForFinished(kStartupLimitMs)) {
        child.kill();
        child.waitForFinished();
    }
    return result;
}

QString ProgramPath()
{
    const QByteArray chosen = qgetenv("MIVORA_PROGRAM");
    if (!chosen.isEmpty())
        return QString::fromLocal8Bit(chosen);
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/mivora"));
}

// The empty project the program opens, made once for the run.
const QString& EmptyProjectPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("Empty.mivo"));
        CVantilDoc doc;
        return doc.OnNewDocument() && doc.DoSave(file, true) ? file : QString();
    }();
    return path;
}

StartupResult g_programBest;
StartupResult g_bareBest;

void RunStartups(benchmark::State& state, const QString& program, const QStringList& arguments, StartupResult& best)
{
    for (auto _ : state) {
        const std::optional<StartupResult> result = StartOnce(program, arguments);
        if (!result) {
            state.SkipWithError("the main window was not shown");
            return;
        }
        state.SetIterationTime(result->seconds);
        if (best.seconds == 0 || result->seconds < best.seconds)
            best = *result;
    }
    state.counters["RssMB"] = best.rssMB;
    state.counters["HwmMB"] = best.hwmMB;
}

void BM_StartProgram(benchmark::State& state)
{
    const QString program = ProgramPath();
    if (!QFileInfo(program).isExecutable() || EmptyProjectPath().isEmpty()) {
        state.SkipWithError("no program to start, or the empty project could not be saved");
        return;
    }
    RunStartups(state, program, {EmptyProjectPath()}, g_programBest);
}
BENCHMARK(BM_StartProgram)->Iterations(kStartupRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StartBareWindow(benchmark::State& state)
{
    RunStartups(state, QCoreApplication::applicationFilePath(), {QStringLiteral("--bare-window")}, g_bareBest);
}
BENCHMARK(BM_StartBareWindow)->Iterations(kStartupRuns)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0)
        return RunBareWindow(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int status = RunBenchmarksAndReportPeak(argc, argv, "Peak memory of the bench itself (ru_maxrss)");
    if (g_programBest.seconds > 0 && g_bareBest.seconds > 0) {
        std::printf("Start-up to the shown main window (best of %d): program %.0f ms, bare QMainWindow %.0f ms, "
                    "ratio %.1f (aim: program under 1000 ms)\n",
                    kStartupRuns, g_programBest.seconds * 1000, g_bareBest.seconds * 1000,
                    g_programBest.seconds / g_bareBest.seconds);
        std::printf("Program's resident size once shown, one empty project: VmRSS %.1f MB, VmHWM %.1f MB "
                    "(aim: under 150 MB)\n",
                    g_programBest.rssMB, g_programBest.hwmMB);
    }
    return status;
}
