#include "app/StartupProbe.h"

#include <QApplication>
#include <QFile>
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

// "VmRSS" or "VmHWM" of this process in kB; -1 when unreadable.
long long ProbeResidentKB(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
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
        std::printf("mivora: main window shown; VmRSS %lld kB; VmHWM %lld kB\n", ProbeResidentKB("VmRSS"),
                    ProbeResidentKB("VmHWM"));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    timer->start(0);
}
