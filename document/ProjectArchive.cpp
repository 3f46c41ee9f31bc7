#include "document/ProjectArchive.h"

#include "platform/common/OCFileName.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include <unistd.h>

HRESULT MoveFileReplacing(const QString& source, const QString& target)
{
    // The new bytes are on disk before the name replaces the old file, and the rename once the folder is.
    if (!OCFileName::FlushToDisk(source))
        return HResultFromLastErrno();
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        return HResultFromLastErrno();
    OCFileName::FlushToDisk(QFileInfo(target).absolutePath());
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
