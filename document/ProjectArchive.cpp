#include "document/ProjectArchive.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The bytes of a freshly written file must be on disk before its name replaces the old file.
bool flushToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// The folder entry of the rename is durable only once the folder itself is synced.
void flushFolder(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

HRESULT MoveFileReplacing(const QString& source, const QString& target)
{
    if (!flushToDisk(source))
        return HResultFromLastErrno();
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        return HResultFromLastErrno();
    flushFolder(target);
    return S_OK;
}

HRESULT CopyToBackup(const QString& target, const QString& backup)
{
    QFile::remove(backup);
    // A hard link costs nothing and keeps the old bytes whatever later happens to the name.
    if (::link(QFile::encodeName(target).constData(), QFile::encodeName(backup).constData()) == 0)
        return S_OK;
    if (!QFile::copy(target, backup))
        return E_FAIL;
    return S_OK;
}
