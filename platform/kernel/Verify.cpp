/*
 * Counts, logs and forwards the failed checks of the whole process. The hook and the product name
 * share one mutex, while the failure count is atomic and needs no lock.
 */
#include "platform/kernel/Verify.h"

#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <atomic>
#include <mutex>

namespace {

std::mutex& checkMutex()
{
    static std::mutex m;
    return m;
}

QString& productName()
{
    static QString name = QStringLiteral("Mivora");
    return name;
}

OCAssertHook& hook()
{
    static OCAssertHook h;
    return h;
}

std::atomic<long> g_failures{0};

} // namespace

void OCAssertFailed(const char* file, int line, const char* text)
{
    ++g_failures;
    // Both are copied under the lock and used after its release: a hook that fails a check itself
    // or sets another hook would otherwise lock this non-recursive mutex twice.
    OCAssertHook current;
    QString name;
    {
        std::lock_guard lock(checkMutex());
        current = hook();
        name = productName();
    }
    qWarning("%s: Verify failed: %s (%s:%d)", qUtf8Printable(name), text ? text : "",
             qUtf8Printable(QFileInfo(QString::fromUtf8(file ? file : "")).fileName()), line);
    if (current)
        current(file, line, text);
}

void OCSetAssertProductName(const QString& name)
{
    std::lock_guard lock(checkMutex());
    productName() = name;
}

void OCSetRegressionAssertHook(OCAssertHook h)
{
    std::lock_guard lock(checkMutex());
    hook() = std::move(h);
}

long OCAssertFailureCount() { return g_failures.load(); }
