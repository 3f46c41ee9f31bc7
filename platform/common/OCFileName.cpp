/*
 * Takes paths apart, compares them, and creates, saves and deletes the files they name. Paths are
 * turned to forward slashes on the way in, so the splitting methods look for "/" alone. Unique
 * names are reserved by creating an empty file, which the caller then owns and must fill or
 * delete. Saving goes through OCReplaceFile, and the deleting methods treat a symbolic link as the
 * link, not its target.
 */
#include "platform/common/OCFileName.h"

#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCFindFiles.h"
#include "platform/common/OCPrivateFolders.h"
#include "platform/common/OCReplaceFile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String kInvalidCharacters("\\/:*?\"<>|");

QString Slashed(const QString& path)
{
    QString ret = path;
    ret.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return ret;
}

QString RandomPart()
{
    // A 64-bit number in base 36 takes at most 13 characters, all digits or lower-case letters, so
    // it is valid in a file name.
    return QString::number(QRandomGenerator::system()->generate64(), 36);
}

// Creates a new empty file at one of the names make() proposes; "" and errno when none could be had.
template <class MakeName>
QString ReserveName(MakeName make, int& err)
{
    err = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate = make();
        // O_EXCL makes the test for existence and the creation one step, so two processes can't
        // get the same name.
        const int fd = ::open(QFile::encodeName(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return candidate;
        }
        err = errno;
        // Only a name already taken is worth another try; a missing folder or a refused permission
        // would fail the same way 100 times.
        if (err != EEXIST)
            break;
    }
    return QString();
}

bool StatPath(const QString& path, struct stat& st)
{
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

OCFileName::OCFileName(const QString& path) : m_path(Slashed(path)) {}

void OCFileName::Set(const QString& path)
{
    m_path = Slashed(path);
}

QString OCFileName::GetTitle() const
{
    // Without a slash lastIndexOf gives -1, so the title starts at 0 and is the whole path.
    return m_path.mid(m_path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString OCFileName::GetExt() const
{
    const QString title = GetTitle();
    // The last dot counts: "a.tar.gz" has the extension "gz" and GetName gives "a.tar". For
    // ".profile" the extension is "profile" and the name is empty.
    const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : title.mid(dot + 1);
}

QString OCFileName::GetName() const
{
    const QString title = GetTitle();
    const qsizetype dot = title.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? title : title.left(dot);
}

QString OCFileName::GetPath() const
{
    // The final slash stays, so GetPath() + GetTitle() gives the whole path again; a bare file
    // name has an empty path.
    return m_path.left(m_path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool OCFileName::Exists() const
{
    return !m_path.isEmpty() && QFileInfo::exists(m_path);
}

bool OCFileName::IsSameFileAs(const QString& other) const
{
    const QString otherPath = Slashed(other);
    struct stat a {};
    struct stat b {};
    // Device and inode together identify a file, so links, including hard links, compare equal.
    // The path comparison below serves when either file can't be reached.
    if (StatPath(m_path, a) && StatPath(otherPath, b))
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    const auto canonical = [](const QString& path) {
        const QFileInfo info(path);
        const QString real = info.canonicalFilePath();
        // canonicalFilePath is empty for a file that does not exist, so the absolute path, with
        // "." and ".." resolved as text, stands in.
        return real.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : real;
    };
    return !m_path.isEmpty() && canonical(m_path) == canonical(otherPath);
}

bool OCFileName::GetModifiedTimeStamp(qint64& time) const
{
    struct stat st {};
    if (!StatPath(m_path, st))
        return false;
    time = static_cast<qint64>(st.st_mtim.tv_sec);
    return true;
}

bool OCFileName::SetToUnique(const QString& ext, const QString& folder)
{
    // The file exists on disk after this; on failure the old path is kept.
    const QString unique = GetUnique(ext, folder);
    if (unique.isEmpty())
        return false;
    m_path = unique;
    return true;
}

QString OCFileName::AddBackslash(const QString& path)
{
    const QString ret = Slashed(path);
    // An empty path becomes "/", the root, so callers test for empty first, as GetUnique does.
    return ret.endsWith(QLatin1Char('/')) ? ret : ret + QLatin1Char('/');
}

bool OCFileName::IsValid(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c.isNull() || kInvalidCharacters.contains(c))
            return false;
    }
    return true;
}

QString OCFileName::GetInvalidCharacters(bool, bool)
{
    return kInvalidCharacters;
}

QString OCFileName::GetTempPathName()
{
    return OCPrivateFolders::Instance();
}

QString OCFileName::GetNewTempFileName(const QString& ext, const QString& folder, bool)
{
    return GetUnique(ext, folder);
}

QString OCFileName::GetUnique(const QString& ext, const QString& folder)
{
    const QString dir = folder.isEmpty() ? GetTempPathName() : AddBackslash(folder);
    if (dir.isEmpty())
        return QString();
    // Accepts "txt" and ".txt" alike; an empty extension adds no dot.
    QString suffix = ext.startsWith(QLatin1Char('.')) ? ext.mid(1) : ext;
    if (!suffix.isEmpty())
        suffix.prepend(QLatin1Char('.'));
    int err = 0;
    return ReserveName([&] { return dir + QStringLiteral("tmp") + RandomPart() + suffix; }, err);
}

QString OCFileName::MakeUniqueBackupName(const QString& name, bool, HRESULT* hr)
{
    const QString base = Slashed(name);
    int err = 0;
    const QString ret = base.isEmpty() ? QString() : ReserveName([&] { return base + QStringLiteral(".~") + RandomPart(); }, err);
    // err stays 0 when the name was empty and nothing was tried, which gives E_FAIL; otherwise the
    // errno of the last attempt is passed on.
    if (hr)
        *hr = !ret.isEmpty() ? S_OK : err != 0 ? HRESULT_FROM_WIN32(Win32ErrorFromErrno(err)) : E_FAIL;
    return ret;
}

QString OCFileName::MakeBackupName(const QString& name, HRESULT* hr)
{
    if (hr)
        *hr = S_OK;
    // Only builds the name: no file is created, and an earlier backup may already have it.
    return Slashed(name) + QStringLiteral(".backup");
}

bool OCFileName::CreateFolder(const QString& path)
{
    const QString slashed = Slashed(path);
    // Only what stands before the last slash is made: "a/b/c" makes "a/b", while "a/b/c/" makes
    // "c" too.
    const QString folder = slashed.left(slashed.lastIndexOf(QLatin1Char('/')) + 1);
    if (folder.isEmpty())
        return true;
    QDir().mkpath(folder);
    // The folder's presence decides, not mkpath's result, so one that already exists counts as
    // success.
    return QFileInfo(folder).isDir();
}

bool OCFileName::DeleteDirectory(const QString& path)
{
    const QString slashed = Slashed(path);
    // An empty path would be the working folder, "/" everything.
    if (slashed.isEmpty() || QDir::cleanPath(QFileInfo(slashed).absoluteFilePath()) == QLatin1String("/"))
        return false;
    const QFileInfo info(slashed);
    // Must come before the isDir test, which follows links: removing recursively through a link
    // would empty the folder it points to.
    if (info.isSymLink())
        return QFile::remove(slashed);
    if (!info.isDir())
        return false;
    return QDir(slashed).removeRecursively();
}

bool OCFileName::DeleteFile(const QString& path)
{
    const QString slashed = Slashed(path);
    const QFileInfo info(slashed);
    // isDir is also true for a link to a folder, so isSymLink lets such a link be deleted.
    if (slashed.isEmpty() || (info.isDir() && !info.isSymLink()))
        return false;
    return QFile::remove(slashed);
}

bool OCFileName::FlushToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(Slashed(path)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The result is kept before close, so the descriptor is released whether or not fsync worked.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool OCFileName::Save(const QString& path, const void* data, qint64 size)
{
    // Null data is accepted with size 0, which saves an empty file.
    if (size < 0 || (size > 0 && !data))
        return false;
    return SUCCEEDED(OCReplaceFile::Replace(Slashed(path), QByteArrayView(static_cast<const char*>(data), size)));
}

bool OCFileName::Save(const QString& path, const QByteArray& data)
{
    return Save(path, data.constData(), data.size());
}

QStringList OCFileName::GetFilePaths(const QString& folderPattern)
{
    QStringList paths;
    OCFindFiles(folderPattern, paths, true, false, false, false, false);
    return paths;
}

bool OCFileName::IsCompressionArchiveFile(const QString& path)
{
    return OCCompressionArchive::IsArchiveFile(path);
}

bool OCFileName::IsCompressionArchiveFile(const QByteArray& data)
{
    return OCCompressionArchive::IsArchiveData(data);
}
