/*
 * Scans the kernel's status text for one field and returns its number.
 */
#include "platform/common/OCProcessMemory.h"

#include <QFile>
#include <QList>

long long OCProcessMemoryKB(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon keeps a name from matching a longer one.
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}
