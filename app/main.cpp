// Process entry: the Qt application, then the application object's start-up, event loop and shutdown.
#include "app/MivoApplication.h"
#include "app/ProjectThumbnailer.h"
#include "app/StartupProbe.h"
#include "platform/common/OCLanguage.h"
#include "platform/kernel/HeapTuning.h"
#include "platform/video/SystemAudioOutput.h"

#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Qt aborts with a platform-plugin error when there is no display; say instead what to do.
bool HasPlatform(int argc, char** argv)
{
    for (const char* var : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(var);
        if (value && *value)
            return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    }
    return false;
}

// A regression script runs without a window: the offscreen platform, unless no script follows the switch (a
// person's recording session).
bool RunsRegressionScriptHeadless(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]).toLower();
        const bool regression = argument == QLatin1String("-regression") || argument == QLatin1String("--regression");
        // The script is the argument that follows; "--regression --record FILE" alone is a person's session.
        if (regression && argv[i + 1][0] != '-')
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    Kernel::TuneHeapForDrawing();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s\n", qUtf8Printable(GetVersionText()));
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s\n", qUtf8Printable(GetHelpText()));
            return 0;
        }
    }
    // File managers ask for a project's picture without a display.
    if (const int thumbnailed = RunProjectThumbnailerIfAsked(argc, argv); thumbnailed >= 0)
        return thumbnailed;
    if (RunsRegressionScriptHeadless(argc, argv))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!HasPlatform(argc, argv)) {
        std::fprintf(stderr, "mivora: no display found; start it through scripts/run, or set "
                             "QT_QPA_PLATFORM=offscreen to run it without a window\n");
        return 1;
    }
    QApplication qtApp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Mivora"));
    QApplication::setApplicationName(QStringLiteral("Mivora"));
    // Qt's own dialogs and buttons speak the language the program's texts are shown in.
    OCLanguage::InstallQtTranslations();
    // Movie sounds go to the sound card only in the running program; tests keep their own outputs.
    OCSystemAudioOutput::Install();
    MivoApplication app;
    app.PrepareStart(QCoreApplication::arguments());
    if (!app.InitApplication())
        return -1;
    if (!app.InitInstance())
        return app.ExitInstance();
    ArmStartupProbe();
    // The event loop ends with the shutdown, whose value is the exit code.
    return app.Run();
}
