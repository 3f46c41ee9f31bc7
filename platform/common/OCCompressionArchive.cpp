/*
 * Reads and writes ZIP archives with libzip, on a named file, a caller's descriptor or a byte
 * array. Opening for reading checks the whole directory first and lists its entries; their data is
 * inflated when asked for. Writing collects entries in memory, and CloseArchive builds the ZIP and
 * stores it in one go. Both modes share the entry list and the name index, so listing and lookup
 * work alike in either. The first failure is kept until ResetError or the next successful start of
 * an archive, and while it stands CloseArchive writes nothing.
 */
#include "platform/common/OCCompressionArchive.h"

#include "platform/common/OCFileName.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/common/OCWildcard.h"

#include "platform/common/OCMessageResponder.h"
#include "platform/kernel/Verify.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <zip.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Fast deflate: property forks are large XML that compresses well at any level, and saving must stay quick
// (libzip's default would be its slowest level).
constexpr zip_uint32_t kDeflateLevel = 1;


// libzip turns every entry's date into a time with mktime as it opens an archive, and with TZ unset the C
// library checks /etc/localtime on disk at each call, under a lock all threads share: packs opened side by side
// queued there. Naming that same zone lets each call see it unchanged. Set while the library loads, before any
// thread of ours runs; a zone the person set is kept.
[[maybe_unused]] const bool kSteadyTimeZone = [] {
    // A TZ that is set but empty counts as set here, because getenv then returns a non-null
    // pointer.
    if (!std::getenv("TZ"))
        setenv("TZ", ":/etc/localtime", 0);
    return true;
}();

// The end record of an archive without entries; libzip writes nothing at all for one.
const char kEmptyZip[22] = {'P', 'K', 5, 6};

// zip_discard frees the archive and drops its changes, so an early return while building writes
// nothing.
struct ZipDiscard {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipDiscard>;

// Sources are reference counted and this gives back one reference. A successful
// zip_open_from_source takes over the caller's reference; a failed one leaves it with the caller.
struct ZipSourceFree {
    void operator()(zip_source_t* src) const { zip_source_free(src); }
};
using ZipSourcePtr = std::unique_ptr<zip_source_t, ZipSourceFree>;

struct ZipFileClose {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using ZipFilePtr = std::unique_ptr<zip_file_t, ZipFileClose>;

// Pairs init with fini, because the error may own a message string that libzip allocated. A copy
// would free that string twice, so copying is ruled out.
struct ZipError {
    zip_error_t error;
    ZipError() { zip_error_init(&error); }
    ~ZipError() { zip_error_fini(&error); }
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;
};

// A file descriptor closed on scope exit.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd() { if (m_fd >= 0) ::close(m_fd); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
private:
    int m_fd;
};

// An errno of 0 says nothing about the cause and would map to a success code, so it becomes
// E_FAIL.
HRESULT HResultFromErrno(int err)
{
    return err == 0 ? E_FAIL : HRESULT_FROM_WIN32(Win32ErrorFromErrno(err));
}

// The libzip code is looked at first, and errno only when the error is of the system type, since
// the second number means something else for other types. Whatever has no closer match becomes
// E_FAIL; the text from libzip then carries the detail.
HRESULT HResultFromZip(const zip_error_t* error)
{
    const int code = zip_error_code_zip(error);
    if (code == ZIP_ER_MEMORY)
        return E_OUTOFMEMORY;
    if (code == ZIP_ER_NOENT)
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    if (zip_error_system_type(error) == ZIP_ET_SYS)
        return HResultFromErrno(zip_error_code_system(error));
    return E_FAIL;
}

// The text belongs to the error object, which may build it on demand, hence the non-const pointer.
// The QString is a copy and outlives both.
QString ZipErrorText(zip_error_t* error)
{
    return QString::fromUtf8(zip_error_strerror(error));
}

// Applied to names as they are stored and as they are looked up, so "a\b" finds the entry "a/b".
QString NormaliseName(const QString& name)
{
    QString ret = name;
    ret.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return ret;
}

// Names are paths inside the archive; none may point outside wherever it could ever be unpacked.
bool IsSafeEntryName(const QString& name)
{
    // Expects a normalised name: a leading backslash is a slash by now. A NUL would cut the name
    // short when it is handed to libzip as a C string.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
    // Catches drive prefixes, "C:x" as well as "C:/x".
    if (name.size() >= 2 && name[1] == QLatin1Char(':') && name[0].isLetter())
        return false;
    // Whole segments are compared: "a..b/c" passes, while "a/../b" is refused even though it would
    // stay inside.
    const auto segments = QStringView(name).split(QLatin1Char('/'));
    for (const auto& segment : segments) {
        if (segment == QLatin1String(".."))
            return false;
    }
    // The ZIP format stores the length of a name in 16 bits, counted in bytes. 40,000 letters "é"
    // are 80,000 bytes in UTF-8 and are refused.
    return name.toUtf8().size() <= 0xFFFF;
}


// write may take less than it is given, so the loop goes on from where it stopped. On false, the
// first part of the data may already be in the file.
bool WriteAll(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t done = ::write(fd, data, static_cast<size_t>(size));
        // A signal came before anything was written: the same bytes are tried again.
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        data += done;
        size -= done;
    }
    return true;
}

} // namespace

// The state of one archive. The index maps a normalised name to its position in entries; entries
// are appended or replaced in place, so a position stays valid until Clear.
struct OCCompressionArchive::Impl {
    enum class Mode { Closed, Reading, Writing };
    // When reading, size is what the directory claims and data stays empty. When writing, size is
    // the length of data.
    struct Entry {
        QString name;
        qint64 size = 0;
        zip_uint64_t zipIndex = 0;   // reading
        QByteArray data;             // writing
        bool compress = true;
    };

    Mode mode = Mode::Closed;
    QString path;                    // empty for memory archives
    QByteArray* memOut = nullptr;
    // Not owned: Clear forgets it without closing it.
    int outFd = -1;                  // a file the caller gives, written at close
    QByteArray memIn;                // the bytes a memory archive reads from; libzip does not copy them
    // Declared after memIn and therefore destroyed before it, while the bytes it reads from still
    // exist.
    ZipPtr zip;
    std::vector<Entry> entries;
    QHash<QString, int> index;
    // Sum of the entry sizes, held at or below kMaxTotalSize in an open archive. When reading,
    // entries that repeat a name count too.
    qint64 total = 0;
    HRESULT hr = S_OK;
    QString text;

    // The first error wins, since later ones are often just its results. A success code passed in
    // is stored as E_FAIL, so a failure can't look like success. The result is false throughout,
    // which lets callers return the call itself.
    bool Fail(HRESULT error, const QString& message)
    {
        if (SUCCEEDED(hr)) {
            hr = FAILED(error) ? error : E_FAIL;
            text = message;
        }
        return false;
    }

    // Ends the session but keeps path, hr and text, so GetFilePath and GetError still answer after
    // closing. The zip goes before memIn because it reads from those bytes.
    void Clear()
    {
        zip.reset();
        entries.clear();
        index.clear();
        memIn.clear();
        memOut = nullptr;
        outFd = -1;
        total = 0;
        mode = Mode::Closed;
    }

    // Also forgets the last path and error. Called at the start of a new archive, after the check
    // that none is open.
    void Reset()
    {
        Clear();
        path.clear();
        hr = S_OK;
        text.clear();
    }

    // The pointer leads into the entries vector: adding an entry or closing the archive can
    // invalidate it.
    const Entry* Find(const QString& name) const
    {
        const auto it = index.constFind(NormaliseName(name));
        return it == index.constEnd() ? nullptr : &entries[static_cast<size_t>(*it)];
    }

    bool ReadDirectory(const QString& where);
    bool OpenFrom(ZipSourcePtr source, const QString& where);
    bool ExtractEntry(QByteArray& bytes, const Entry& entry);
    bool AddEntries(zip_t* za);
    bool BuildZip(QByteArray& out);
    bool WriteInto(int fd);
    bool WriteFile();
};

// Takes over the source and finishes opening for both files and memory. ZIP_CHECKCONS makes libzip
// run extra consistency checks and refuse an archive that fails them.
bool OCCompressionArchive::Impl::OpenFrom(ZipSourcePtr source, const QString& where)
{
    ZipError error;
    zip_t* za = zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, &error.error);
    if (!za)
        return Fail(HResultFromZip(&error.error),
                    QStringLiteral("%1 is not a readable ZIP archive: %2.").arg(where, ZipErrorText(&error.error)));
    source.release();   // the archive owns it now
    zip.reset(za);
    mode = Mode::Reading;
    if (ReadDirectory(where))
        return true;
    // The directory was refused: the archive counts as closed again, while the error stays for
    // GetError.
    Clear();
    return false;
}

// Fills entries, index and total, and stops at the first entry that breaks a limit. A partly
// filled list is left for OpenFrom to clear.
bool OCCompressionArchive::Impl::ReadDirectory(const QString& where)
{
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    zip_uint64_t totalStored = 0;
    // Checked before the reserve calls, so that the claimed count can't ask for any amount of
    // memory.
    if (count < 0 || count > kMaxEntries)
        return Fail(E_FAIL, QStringLiteral("%1 holds too many entries (%2).").arg(where).arg(count));
    entries.reserve(static_cast<size_t>(count));
    index.reserve(static_cast<qsizetype>(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0)
            return Fail(E_FAIL, QStringLiteral("%1 is damaged: %2.").arg(where, QString::fromUtf8(zip_strerror(zip.get()))));
        // libzip marks which fields it filled in; without these two flags st.name and st.size mean
        // nothing.
        if (!(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
            return Fail(E_FAIL, QStringLiteral("%1 is damaged: an entry has no name or size.").arg(where));
        Entry entry;
        entry.name = NormaliseName(QString::fromUtf8(st.name));
        // A size beyond the signed range would turn negative in the cast and pass the limits
        // below. Clamped to kMaxTotalSize + 1, it still breaks the limit on the total.
        entry.size = static_cast<qint64>(qMin<zip_uint64_t>(st.size, kMaxTotalSize + 1));
        entry.zipIndex = static_cast<zip_uint64_t>(i);
        if (entry.size > kMaxEntrySize)
            return Fail(E_FAIL, QStringLiteral("The entry \"%1\" of %2 is too large.").arg(entry.name, where));
        // Refused before anything is inflated; the sizes read here are checked again while inflating.
        const zip_uint64_t stored = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        // Dividing the size avoids an overflow that multiplying the stored size could cause. If
        // kMaxExpansion were 100, an entry of 5,000,000 bytes would be refused with 50,000 bytes
        // stored and pass with 50,001. An unknown stored size counts as 0, so a large entry
        // without one is refused.
        if (entry.size > kRatioCheckFrom && zip_uint64_t(entry.size) / kMaxExpansion >= stored)
            return Fail(E_FAIL, QStringLiteral("The entry \"%1\" of %2 expands too far.").arg(entry.name, where));
        total += entry.size;
        totalStored += stored;
        // Tested after each entry rather than once at the end, so the sum can't run over.
        if (total > kMaxTotalSize)
            return Fail(E_FAIL, QStringLiteral("The entries of %1 are too large in all.").arg(where));
        // A damaged or crafted archive may repeat a name: the first one is the one found by name.
        if (!index.contains(entry.name))
            index.insert(entry.name, static_cast<int>(entries.size()));
        // A repeated name stays in the list: counting and listing by position include it, though
        // lookup by name gives the first.
        entries.push_back(std::move(entry));
    }
    // Many entries each small enough to pass alone may still add up to a bomb.
    if (total > kRatioCheckFrom && zip_uint64_t(total) / kMaxExpansion >= totalStored)
        return Fail(E_FAIL, QStringLiteral("The entries of %1 expand too far in all.").arg(where));
    return true;
}

// Works in both modes: while writing it hands back the data as it was added. The caller's bytes
// are changed only on success.
bool OCCompressionArchive::Impl::ExtractEntry(QByteArray& bytes, const Entry& entry)
{
    if (mode == Mode::Writing) {
        bytes = entry.data;
        return true;
    }
    ZipFilePtr file(zip_fopen_index(zip.get(), entry.zipIndex, 0));
    if (!file)
        return Fail(HResultFromZip(zip_get_error(zip.get())),
                    QStringLiteral("The entry \"%1\" cannot be read: %2.").arg(entry.name, QString::fromUtf8(zip_strerror(zip.get()))));
    // The data grows with what actually comes out (a first 16 MiB, then at most twice what came), never at once to
    // any size the entry claims, and stops one byte past that size. Growing only when full, and by doubling, keeps
    // a large entry from being copied and faulted in over and over.
    constexpr qint64 kChunk = qint64(16) << 20;
    QByteArray data;
    qint64 got = 0;
    try {
        // An entry of 40 MiB gets a buffer of 16, then 32, then 40 MiB. An empty entry skips the
        // loop and goes straight to the check at the end.
        while (got < entry.size) {
            if (got == data.size())
                data.resize(qMin(entry.size, got + qMax(kChunk, got)));
            const zip_int64_t n = zip_fread(file.get(), data.data() + got, static_cast<zip_uint64_t>(data.size() - got));
            // Covers both an early end (0) and a read error (negative); either leaves got short of
            // entry.size, which is tested below.
            if (n <= 0)
                break;
            got += n;
        }
    } catch (const std::bad_alloc&) {
        return Fail(E_OUTOFMEMORY, QStringLiteral("There is not enough memory to read \"%1\".").arg(entry.name));
    }
    // Reading past the end makes libzip check the CRC, and shows an entry longer than it claims.
    char extra = 0;
    // A sound entry gives 0 here. A wrong CRC gives a negative result, and a byte beyond the
    // claimed size gives 1.
    if (got != entry.size || zip_fread(file.get(), &extra, 1) != 0)
        return Fail(E_FAIL, QStringLiteral("The entry \"%1\" is damaged: %2.")
                                .arg(entry.name, QString::fromUtf8(zip_file_strerror(file.get()))));
    bytes = std::move(data);
    return true;
}

// Hands each entry to libzip. The compressing itself happens in zip_close.
bool OCCompressionArchive::Impl::AddEntries(zip_t* za)
{
    for (const Entry& entry : entries) {
        // The final 0 tells libzip not to free the buffer. It isn't copied either, so entries must
        // stay unchanged until zip_close has returned.
        zip_source_t* src = zip_source_buffer(za, entry.data.constData(), static_cast<zip_uint64_t>(entry.size), 0);
        if (!src)
            return Fail(HResultFromZip(zip_get_error(za)), QString::fromUtf8(zip_strerror(za)));
        const QByteArray name = entry.name.toUtf8();
        // On success the archive owns src; on failure it is still ours and must be freed. Without
        // the overwrite flag libzip refuses a name it already has, so this relies on AddEntry
        // keeping names unique.
        const zip_int64_t at = zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8);
        if (at < 0) {
            zip_source_free(src);
            return Fail(HResultFromZip(zip_get_error(za)), QString::fromUtf8(zip_strerror(za)));
        }
        zip_set_file_compression(za, static_cast<zip_uint64_t>(at), entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 entry.compress ? kDeflateLevel : 0);
    }
    return true;
}

// Puts the finished archive into out, which is left as it was on any failure.
bool OCCompressionArchive::Impl::BuildZip(QByteArray& out)
{
    if (entries.empty()) {
        // The length is given explicitly because the record contains zero bytes.
        out = QByteArray(kEmptyZip, sizeof kEmptyZip);
        return true;
    }
    // Built in memory: libzip writing a file would make a temporary file of its own beside it.
    ZipError error;
    ZipSourcePtr buffer(zip_source_buffer_create(nullptr, 0, 0, &error.error));
    if (!buffer)
        return Fail(HResultFromZip(&error.error), ZipErrorText(&error.error));
    // Declared after buffer, so on an early return the archive is discarded before our reference
    // to its source is given back.
    ZipPtr za(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error.error));
    if (!za)
        return Fail(HResultFromZip(&error.error), ZipErrorText(&error.error));
    // The open took over the one reference there was. This adds a second, so that the archive and
    // buffer each give back their own; done before a successful open, it would leave one too many
    // on the failure path.
    zip_source_keep(buffer.get());   // we read the bytes after the archive is closed
    if (!AddEntries(za.get()))
        return false;
    if (zip_close(za.get()) != 0)
        return Fail(HResultFromZip(zip_get_error(za.get())), QString::fromUtf8(zip_strerror(za.get())));
    // A successful zip_close has freed the handle, so it mustn't be discarded as well. After a
    // failed one the handle still exists, and ZipPtr discards it.
    za.release();

    zip_stat_t st;
    zip_stat_init(&st);
    // The size is known only now that zip_close has written the archive into the buffer. The
    // source has to be opened before it can be read, and closed again on each path after that.
    if (zip_source_stat(buffer.get(), &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(buffer.get()) != 0)
        return Fail(E_FAIL, ZipErrorText(zip_source_error(buffer.get())));
    QByteArray bytes;
    try {
        bytes.resize(static_cast<qsizetype>(st.size));
    } catch (const std::bad_alloc&) {
        zip_source_close(buffer.get());
        return Fail(E_OUTOFMEMORY, QStringLiteral("There is not enough memory for the archive."));
    }
    const zip_int64_t n = zip_source_read(buffer.get(), bytes.data(), st.size);
    zip_source_close(buffer.get());
    // One read must deliver everything; a short read counts as a failure.
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size)
        return Fail(E_FAIL, ZipErrorText(zip_source_error(buffer.get())));
    out = std::move(bytes);
    return true;
}

// The whole archive is built before the first byte is written, so a failed build leaves the
// descriptor untouched. Writing starts at its current position, and it is not closed here.
bool OCCompressionArchive::Impl::WriteInto(int fd)
{
    QByteArray bytes;
    if (!BuildZip(bytes))
        return false;
    if (!WriteAll(fd, bytes.constData(), bytes.size()))
        return Fail(HResultFromErrno(errno), QStringLiteral("%1 cannot be written: %2.")
                                                  .arg(path, QString::fromLocal8Bit(strerror(errno))));
    return true;
}

// Commit is what puts the new content in place at path. A failed build or write returns before it.
bool OCCompressionArchive::Impl::WriteFile()
{
    OCReplaceFile file;
    HRESULT result = file.Begin(path);
    if (FAILED(result))
        return Fail(result, QStringLiteral("%1 cannot be written: %2.").arg(path, ErrorText(result)));
    if (!WriteInto(file.GetDescriptor()))
        return false;
    result = file.Commit();
    if (FAILED(result))
        return Fail(result, QStringLiteral("%1 cannot be replaced: %2.").arg(path, ErrorText(result)));
    return true;
}

OCCompressionArchive::OCCompressionArchive() : m_impl(std::make_unique<Impl>()) {}

// An archive still being written is thrown away. To keep it, call CloseArchive without discard
// before the object goes.
OCCompressionArchive::~OCCompressionArchive()
{
    if (m_impl->mode == Impl::Mode::Writing)
        CloseArchive(true);
}

// A file shorter than four bytes just fails to match. One that can't be opened gives false without
// recording an error.
bool OCCompressionArchive::IsArchiveFile(const QString& path)
{
    QFile file(NormaliseName(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return IsArchiveData(file.read(4));
}

// Looks at the first bytes only: the signature of a first entry, or of the end record that an
// archive without entries starts with. A ZIP with other data in front of it isn't recognised, and
// a match doesn't mean that the archive is sound.
bool OCCompressionArchive::IsArchiveData(const QByteArray& data)
{
    return data.startsWith(QByteArrayLiteral("PK\x03\x04")) || data.startsWith(QByteArrayLiteral("PK\x05\x06"));
}

// The two flags are ignored. Called while an archive is open, it records its error in that
// archive, and a pending write is then not stored at close.
bool OCCompressionArchive::CreateArchive(const QString& path, bool, bool)
{
    if (!OC_VERIFY(!IsOpen()))
        return m_impl->Fail(E_UNEXPECTED, QStringLiteral("The archive is already open."));
    m_impl->Reset();
    m_impl->path = NormaliseName(path);
    const QFileInfo info(m_impl->path);
    if (info.exists() && !info.isFile())
        return m_impl->Fail(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), QStringLiteral("%1 is not a file.").arg(m_impl->path));
    // Nothing is made yet: the file appears only once the whole archive is written.
    const QString folder = info.absolutePath();
    // An existing file must itself be writable, with links followed to the real one; for a new
    // file it is the folder that counts. This reports a hopeless target before the entries are
    // collected.
    const QByteArray probe = QFile::encodeName(info.exists() ? OCReplaceFile::ResolveLinks(m_impl->path) : folder);
    if (::access(probe.constData(), W_OK) != 0)
        return m_impl->Fail(HResultFromErrno(errno), QStringLiteral("%1 cannot be written: %2.")
                                                        .arg(m_impl->path, QString::fromLocal8Bit(strerror(errno))));
    // Set last, so that a refused path leaves the archive closed.
    m_impl->mode = Impl::Mode::Writing;
    return true;
}

bool OCCompressionArchive::OpenArchive(const QString& path, bool, bool, HRESULT* hr, QString* text, bool)
{
    // Copies the outcome to the optional results on each way out, success included, where they
    // become S_OK and an empty text.
    const auto report = [&](bool ok) {
        if (hr)
            *hr = m_impl->hr;
        if (text)
            *text = m_impl->text;
        return ok;
    };
    if (!OC_VERIFY(!IsOpen()))
        return report(m_impl->Fail(E_UNEXPECTED, QStringLiteral("The archive is already open.")));
    m_impl->Reset();
    m_impl->path = NormaliseName(path);
    const QFileInfo info(m_impl->path);
    if (!info.exists())
        return report(m_impl->Fail(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), QStringLiteral("%1 does not exist.").arg(m_impl->path)));
    // libzip takes an empty file for an empty archive; for us it is no archive at all.
    if (!info.isFile() || info.size() == 0)
        return report(m_impl->Fail(E_FAIL, QStringLiteral("%1 is not a ZIP archive.").arg(m_impl->path)));
    ZipError error;
    // Start 0 and length -1 mean the whole file.
    ZipSourcePtr source(zip_source_file_create(QFile::encodeName(m_impl->path).constData(), 0, -1, &error.error));
    if (!source)
        return report(m_impl->Fail(HResultFromZip(&error.error), QStringLiteral("%1 cannot be opened: %2.")
                                                                     .arg(m_impl->path, ZipErrorText(&error.error))));
    return report(m_impl->OpenFrom(std::move(source), m_impl->path));
}

// The array is not owned. It must live until CloseArchive, which fills it if the build succeeds.
bool OCCompressionArchive::NewArchive(QByteArray* memFile)
{
    if (!OC_VERIFY(!IsOpen()) || !OC_VERIFY(memFile))
        return m_impl->Fail(E_UNEXPECTED, QStringLiteral("The archive cannot be made."));
    m_impl->Reset();
    m_impl->memOut = memFile;
    m_impl->mode = Impl::Mode::Writing;
    return true;
}

// The descriptor must stay open until CloseArchive. The path serves for messages and GetFilePath;
// nothing is opened by it.
bool OCCompressionArchive::NewArchive(int fd, const QString& path)
{
    if (!OC_VERIFY(!IsOpen()) || !OC_VERIFY(fd >= 0))
        return m_impl->Fail(E_UNEXPECTED, QStringLiteral("The archive cannot be made."));
    m_impl->Reset();
    m_impl->path = NormaliseName(path);
    m_impl->outFd = fd;
    m_impl->mode = Impl::Mode::Writing;
    return true;
}

bool OCCompressionArchive::OpenArchive(const QByteArray& memFile)
{
    if (!OC_VERIFY(!IsOpen()))
        return m_impl->Fail(E_UNEXPECTED, QStringLiteral("The archive is already open."));
    m_impl->Reset();
    const QString where = QStringLiteral("The data");
    if (memFile.isEmpty())
        return m_impl->Fail(E_FAIL, QStringLiteral("The data is not a ZIP archive."));
    // Holds a share of the bytes before libzip gets a pointer to them. If the caller changes its
    // array later, that array detaches and the bytes here stay put.
    m_impl->memIn = memFile;
    ZipError error;
    ZipSourcePtr source(zip_source_buffer_create(m_impl->memIn.constData(), static_cast<zip_uint64_t>(m_impl->memIn.size()), 0, &error.error));
    if (!source)
        return m_impl->Fail(HResultFromZip(&error.error), ZipErrorText(&error.error));
    return m_impl->OpenFrom(std::move(source), where);
}

bool OCCompressionArchive::AddFile(const QString& name, const QByteArray& data, bool compress)
{
    // Kept as a shared copy: large entries (a whole fork) are not duplicated until the archive is written.
    return AddEntry(name, data, compress);
}

bool OCCompressionArchive::AddFile(const QString& name, const void* data, qint64 size, bool compress)
{
    // A negative size must not reach QByteArray, which would take it to mean a zero-terminated
    // string. Null data with size 0 is allowed and makes an empty entry.
    if (size < 0 || (size > 0 && !data))
        return m_impl->Fail(E_INVALIDARG, QStringLiteral("The data of \"%1\" is missing.").arg(NormaliseName(name)));
    // Tested before the copy is made, so an oversized entry costs no memory.
    if (size > kMaxEntrySize)
        return m_impl->Fail(HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE),
                            QStringLiteral("\"%1\" is too large for an archive.").arg(NormaliseName(name)));
    QByteArray bytes;
    try {
        bytes = QByteArray(static_cast<const char*>(data), size);
    } catch (const std::bad_alloc&) {
        return m_impl->Fail(E_OUTOFMEMORY, QStringLiteral("There is not enough memory for \"%1\".").arg(NormaliseName(name)));
    }
    return AddEntry(name, bytes, compress);
}

// Adds an entry, or replaces the one of the same name at its old position. A refused entry leaves
// the list as it was, but its error is kept, and CloseArchive then writes nothing unless
// ResetError is called first.
bool OCCompressionArchive::AddEntry(const QString& name, const QByteArray& data, bool compress)
{
    Impl& d = *m_impl;
    if (d.mode != Impl::Mode::Writing)
        return d.Fail(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), QStringLiteral("The archive is not open for writing."));
    const QString entryName = NormaliseName(name);
    if (!IsSafeEntryName(entryName))
        return d.Fail(HRESULT_FROM_WIN32(ERROR_INVALID_NAME), QStringLiteral("\"%1\" is not a valid entry name.").arg(name));
    const qint64 size = data.size();
    if (size > kMaxEntrySize)
        return d.Fail(HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE), QStringLiteral("\"%1\" is too large for an archive.").arg(entryName));

    const auto it = d.index.constFind(entryName);
    // The entry being replaced gives its size back first. With a total of 100, replacing 30 bytes
    // by 50 is tested as 100 - 30 + 50 = 120, and total then grows by 20.
    const qint64 replaced = it == d.index.constEnd() ? 0 : d.entries[static_cast<size_t>(*it)].size;
    if (d.total - replaced + size > kMaxTotalSize)
        return d.Fail(HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE), QStringLiteral("The archive would grow too large."));
    // Replacing doesn't raise the count, so it still works in a full archive.
    if (it == d.index.constEnd() && d.entries.size() >= static_cast<size_t>(kMaxEntries))
        return d.Fail(E_FAIL, QStringLiteral("The archive cannot hold more entries."));

    Impl::Entry entry;
    entry.name = entryName;
    entry.size = size;
    entry.compress = compress;
    entry.data = data;
    d.total += size - replaced;
    // The iterator is still valid, as nothing has been inserted into the index since the lookup.
    if (it != d.index.constEnd()) {
        d.entries[static_cast<size_t>(*it)] = std::move(entry);
        return true;
    }
    // Must come before push_back: the current size is the position the entry is about to get.
    d.index.insert(entryName, static_cast<int>(d.entries.size()));
    d.entries.push_back(std::move(entry));
    return true;
}

// A missing name is recorded as an error, which in an archive being written also stops it from
// being stored. Where an entry is optional, ask FileExists first.
bool OCCompressionArchive::Extract(QByteArray& bytes, const QString& name)
{
    if (!IsOpen())
        return m_impl->Fail(E_UNEXPECTED, QStringLiteral("The archive is not open."));
    const Impl::Entry* entry = m_impl->Find(name);
    if (!entry)
        return m_impl->Fail(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), QStringLiteral("The archive has no entry \"%1\".").arg(name));
    return m_impl->ExtractEntry(bytes, *entry);
}

// The search starts after start, so begin with -1 and pass the last result to get the next match;
// -1 comes back at the end. The pattern meets normalised names and needs forward slashes itself.
int OCCompressionArchive::FindNext(const QString& pattern, int start) const
{
    const int count = GetFileCount();
    for (int i = qMax(start + 1, 0); i < count; ++i) {
        if (OCMatchWildcard(pattern, m_impl->entries[static_cast<size_t>(i)].name))
            return i;
    }
    return -1;
}

// Either result may be null. For an index out of range, both are left alone.
bool OCCompressionArchive::FindFile(int index, QString* name, qint64* size) const
{
    if (index < 0 || index >= GetFileCount())
        return false;
    const Impl::Entry& entry = m_impl->entries[static_cast<size_t>(index)];
    if (name)
        *name = entry.name;
    if (size)
        *size = entry.size;
    return true;
}

// The cast can't overflow, since both reading and adding hold the count to kMaxEntries. A closed
// archive has 0.
int OCCompressionArchive::GetFileCount() const
{
    return static_cast<int>(m_impl->entries.size());
}

bool OCCompressionArchive::FileExists(const QString& name) const
{
    return m_impl->Find(name) != nullptr;
}

bool OCCompressionArchive::IsOpen() const
{
    return m_impl->mode != Impl::Mode::Closed;
}

bool OCCompressionArchive::IsWriting() const
{
    return m_impl->mode == Impl::Mode::Writing;
}

// For an archive open for reading, or none at all, this just lets go and returns true, even if an
// error was recorded. For writing, true means stored or discarded as asked; after false, GetError
// tells why.
bool OCCompressionArchive::CloseArchive(bool discard)
{
    Impl& d = *m_impl;
    if (d.mode != Impl::Mode::Writing) {
        d.Clear();
        return true;
    }
    // An archive that already failed is incomplete: keep what was there instead.
    const bool write = !discard && SUCCEEDED(d.hr);
    bool written = false;
    // At most one of memOut and outFd is set, because each start resets both. With neither, the
    // target is the file at path.
    if (write && d.memOut)
        written = d.BuildZip(*d.memOut);
    else if (write && d.outFd >= 0)
        written = d.WriteInto(d.outFd);
    else if (write)
        written = d.WriteFile();
    d.Clear();
    return written || discard;
}

HRESULT OCCompressionArchive::GetError(QString* text) const
{
    if (text)
        *text = m_impl->text;
    return m_impl->hr;
}

// Lets a caller put a failure of its own into the archive, so that a pending write is dropped at
// close. An error already recorded stays, and success codes are ignored.
void OCCompressionArchive::SetIfError(HRESULT hr, const QString& text)
{
    if (FAILED(hr))
        m_impl->Fail(hr, text);
}

// While writing, this also lifts the block on storing: CloseArchive then writes the entries that
// were accepted, without any that were refused.
void OCCompressionArchive::ResetError()
{
    m_impl->hr = S_OK;
    m_impl->text.clear();
}

QString OCCompressionArchive::GetFilePath() const
{
    return m_impl->path;
}

// Success gives an empty string, which ReportError relies on. E_ACCESSDENIED also serves
// ERROR_ACCESS_DENIED, as both are 0x80070005.
QString OCCompressionArchive::ErrorText(HRESULT hr)
{
    if (SUCCEEDED(hr))
        return QString();
    struct Known { HRESULT hr; const char* text; };
    static const Known kKnown[] = {
        {E_FAIL, "The operation failed."},
        {E_OUTOFMEMORY, "There is not enough memory."},
        {E_INVALIDARG, "A value is not valid."},
        {E_ACCESSDENIED, "Access is denied."},
        {E_ABORT, "The operation was cancelled."},
        {E_UNEXPECTED, "An unexpected error occurred."},
        {E_NOTIMPL, "The operation is not available."},
        {E_POINTER, "A value is missing."},
        {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "The file was not found."},
        {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), "The folder was not found."},
        {HRESULT_FROM_WIN32(ERROR_INVALID_DATA), "The data is not valid."},
        {HRESULT_FROM_WIN32(ERROR_WRITE_FAULT), "The file could not be written."},
        {HRESULT_FROM_WIN32(ERROR_READ_FAULT), "The file could not be read."},
        {HRESULT_FROM_WIN32(ERROR_SHARING_VIOLATION), "The file is in use."},
        {HRESULT_FROM_WIN32(ERROR_HANDLE_EOF), "The file ended too early."},
        {HRESULT_FROM_WIN32(ERROR_FILE_EXISTS), "The file exists already."},
        {HRESULT_FROM_WIN32(ERROR_ALREADY_EXISTS), "The file exists already."},
        {HRESULT_FROM_WIN32(ERROR_DISK_FULL), "The disk is full."},
        {HRESULT_FROM_WIN32(ERROR_INVALID_NAME), "The name is not valid."},
        {HRESULT_FROM_WIN32(ERROR_FILE_TOO_LARGE), "The file is too large."},
        {HRESULT_FROM_WIN32(ERROR_CANT_RESOLVE_FILENAME), "The name is a link that leads round in a loop."},
    };
    for (const Known& known : kKnown) {
        if (known.hr == hr)
            return QString::fromLatin1(known.text);
    }
    // The cast makes the negative code print as eight plain hex digits, such as "Error
    // 0x80070006.".
    return QStringLiteral("Error 0x%1.").arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0'));
}

// The explanation follows the message after a blank line; with a success code the message stands
// alone.
void OCCompressionArchive::ReportError(HRESULT hr, const QString& message)
{
    const QString detail = ErrorText(hr);
    OCMessageBox(detail.isEmpty() ? message : message + QStringLiteral("\n\n") + detail, MB_OK | MB_ICONERROR);
}
