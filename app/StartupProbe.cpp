#include "app/StartupProbe.h"

#include "platform/common/OCProcessMemory.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// Shown, and not waiting on a prompt (a modal dialog is not a program that has started).
bool ProbeMainWindowShown()
{
    if (QApplication::activeModalWidget())
        return false;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && qobject_cast<const QMainWindow*>(widget))
            return true;
    }
    return false;
}

} // namespace

void ArmStartupProbe()
{
    if (qgetenv("MIVORA_BENCH_EXIT_AFTER_SHOW") != "1")
        return;
    // A zero timer runs when the queue is empty; the second pass after the window shows lets it settle.
    auto* timer = new QTimer(qApp);
    auto passesShown = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, passesShown] {
        if (!ProbeMainWindowShown() || ++*passesShown < 2)
            return;
        timer->stop();
        std::printf("mivora: main window shown; VmRSS %lld kB; VmHWM %lld kB\n", OCProcessMemoryKB("VmRSS"),
                    OCProcessMemoryKB("VmHWM"));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    timer->start(0);
}
