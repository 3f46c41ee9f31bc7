#pragma once
// SANE's configuration for tests. SANE reads SANE_CONFIG_DIR once per process, so the whole test program shares
// one private folder, whose dll.conf each test writes with the backends it wants ("test\n": SANE's test
// scanner).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

inline bool SetSaneBackends(const QByteArray& backends)
{
    static QTemporaryDir folder;
    static const bool named = [] {
        qputenv("SANE_CONFIG_DIR", folder.path().toUtf8());
        return true;
    }();
    QFile file(QDir(folder.path()).filePath(QStringLiteral("dll.conf")));
    if (!named || !folder.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(backends) == backends.size();
}
