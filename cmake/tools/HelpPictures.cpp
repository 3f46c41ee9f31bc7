// Draws the user guide's pictures from the running program: the real main window and its dialogs, offscreen in a
// private home at a fixed size, each grabbed as a person would see it and saved as a PNG under the name the pages
// use. It also names the guide among the installation's values, so that the start-up screen offers it.
//   mivora_helppictures INSTALL_FOLDER
#include "app/HelpWindow.h"
#include "app/MainFrame.h"
#include "app/MivoApplication.h"
#include "document/DrawingScale.h"
#include "document/VnDocModel.h"
#include "document/VnDocPrintInfo.h"
#include "newproject/TemplateDialog.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCScriptedResponder.h"
#include "platform/ui/Wnd.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 800;
// The commands the pictures show.
constexpr unsigned kCmdNewFromWizard = 1978;
constexpr unsigned kCmdPageSetup = 57605;

void Settle(MivoApplication& app)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    for (LONG count = 0; count < 16 && app.OnIdle(count); ++count) {
    }
}

// The widget as it stands once its pictures have come in: grids load their previews on worker threads, so it is
// grabbed again after each event the program handles until three grabs in a row agree (at most a few seconds).
QImage SettledPicture(MivoApplication& app, QWidget& widget)
{
    constexpr int kAgreeing = 3;
    constexpr int kMostGrabs = 60;
    constexpr int kEventWaitMs = 100;
    QImage picture = widget.grab().toImage();
    for (int grabs = 0, agreeing = 0; grabs < kMostGrabs && agreeing < kAgreeing; ++grabs) {
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, kEventWaitMs);
        Settle(app);
        QImage next = widget.grab().toImage();
        agreeing = next == picture ? agreeing + 1 : 0;
        picture = std::move(next);
    }
    return picture;
}

bool Save(MivoApplication& app, QWidget& widget, const QString& path)
{
    if (!SettledPicture(app, widget).save(path, "PNG")) {
        std::fprintf(stderr, "mivora_helppictures: %s could not be written\n", qUtf8Printable(path));
        return false;
    }
    return true;
}

// Runs the step, which opens a modal dialog; once the dialog is up and drawn it is saved and closed as Escape
// would close it. False when no dialog came up or its picture was not written.
struct Grab {
    bool active = false;   // a dialog is awaited for a picture
};

Grab& TheGrab()
{
    static Grab grab;
    return grab;
}

bool GrabDialog(MivoApplication& app, const std::function<void()>& step, const QString& path)
{
    bool saved = false;
    bool seen = false;
    TheGrab().active = true;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (seen || !dialog || !dialog->isVisible())
            return;
        seen = true;
        Settle(app);
        saved = Save(app, *dialog, path);
        dialog->reject();
    });
    poll.start(0);
    step();
    poll.stop();
    TheGrab().active = false;
    if (!seen)
        std::fprintf(stderr, "mivora_helppictures: no dialog came up for %s\n", qUtf8Printable(path));
    return saved;
}

void RunCommand(unsigned command)
{
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, command);
}

int DrawPictures(MivoApplication& app, const QString& installFolder)
{
    const QDir help(installFolder + QStringLiteral("/Help"));
    if (!help.mkpath(QStringLiteral("pictures")))
        return 1;
    const QString pictures = help.filePath(QStringLiteral("pictures"));
    QMainWindow* window = app.GetMainFrame()->GetMainWindow();
    window->resize(kWindowWidth, kWindowHeight);
    window->show();
    window->activateWindow();
    Settle(app);
    bool ok = GrabDialog(app, [] { RunCommand(kCmdNewFromWizard); }, pictures + QStringLiteral("/start-up.png"));
    // Closing the start-up screen leaves a blank project open.
    Settle(app);
    ok = Save(app, *window, pictures + QStringLiteral("/main-window.png")) && ok;
    ok = GrabDialog(app, [] { RunCommand(kCmdPageSetup); }, pictures + QStringLiteral("/page-setup.png")) && ok;
    ok = GrabDialog(app,
                    [window] {
                        CTemplateDialog templates(window);
                        templates.DoModal();
                    },
                    pictures + QStringLiteral("/choose-a-template.png")) &&
         ok;
    if (CHelpWindow::ShowPage(help.filePath(QStringLiteral("Mivora.html")))) {
        CHelpWindow* helpWindow = CHelpWindow::Find();
        helpWindow->Search(QStringLiteral("calendar"));
        Settle(app);
        ok = Save(app, *helpWindow, pictures + QStringLiteral("/help-search.png")) && ok;
        helpWindow->close();
    } else {
        ok = false;
    }
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mivora_helppictures INSTALL_FOLDER\n");
        return 2;
    }
    // A private home: what the pictures show never depends on the settings of whoever builds.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/mivora-helppictures-XXXXXX"));
    if (!home.isValid())
        return 1;
    const QByteArray root = home.path().toUtf8();
    setenv("HOME", root.constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    setenv("XDG_STATE_HOME", (root + "/state").constData(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/run").constData(), 1);
    QDir().mkpath(home.path() + QStringLiteral("/run"));
    QFile::setPermissions(home.path() + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qtApp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Mivora"));
    QApplication::setApplicationName(QStringLiteral("Mivora"));
    const QString installFolder = QString::fromLocal8Bit(argv[1]);
    // A dialog the pictures do not ask for (a first start's question, a warning) is told and closed, so that the
    // build never waits for a person.
    QTimer stray;
    QObject::connect(&stray, &QTimer::timeout, &stray, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (TheGrab().active || !dialog || !dialog->isVisible())
            return;
        std::fprintf(stderr, "mivora_helppictures: closing \"%s\"\n", qUtf8Printable(dialog->windowTitle()));
        dialog->reject();
    });
    stray.start(0);
    // The guide is named first, so that the start-up screen's picture offers it as the installed program does. A
    // relative name is taken from the installation folder.
    {
        OCRegistry values(QDir(installFolder).filePath(QStringLiteral("install.ini")), false);
        if (!values.Set(QStringLiteral("Misc"), QStringLiteral("UserGuide"), QStringLiteral("Help/Mivora.html"))) {
            std::fprintf(stderr, "mivora_helppictures: the user guide could not be named\n");
            return 1;
        }
    }
    int result = 1;
    {
        MivoApplication app;
        if (app.InitInstance()) {
            app.CloseAllDocuments(FALSE);
            result = DrawPictures(app, installFolder);
            app.CloseAllDocuments(FALSE);
        }
        // Nothing of the pictures' projects is kept.
        OCScopedResponder leaving({IDNO, IDNO, IDNO});
        app.ExitInstance();
    }
    return result;
}
