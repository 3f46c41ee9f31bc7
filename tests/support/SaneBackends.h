#pragma once
// SANE's configuration for tests. SANE reads SANE_CONFIG_DIR once per process, so the whole test program shares
// one private folder, whose dll.conf each test writes with the backends it wants ("test\n": SANE's test
// scanner).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Writes one file of the private configuration folder.
inline bool WriteSaneConfig(const QString& name, const QByteArray& text)
{
    static QTemporaryDir folder;
    static const bool named = [] {
        qputenv("SANE_CONFIG_DIR", folder.path().toUtf8());
        return true;
    }();
    QFile file(QDir(folder.path()).filePath(name));
    if (!named || !folder.isValid() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text) == text.size();
}

inline bool SetSaneBackends(const QByteArray& backends)
{
    return WriteSaneConfig(QStringLiteral("dll.conf"), backends);
}

// The test scanner's starting options, one "name value" a line (test.conf), read at each SANE session.
inline bool SetSaneTestScanner(const QByteArray& options)
{
    return WriteSaneConfig(QStringLiteral("test.conf"), options);
}
