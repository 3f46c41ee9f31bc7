#pragma once
// A ZIP archive on a file or in a memory file, either read or written, that keeps its first error as an HRESULT
// and a text. One thread uses an archive at a time.
#include "platform/win/WinTypes.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>

class OCCompressionArchive {
public:
    // Limits for reading (and, so that everything written can be read back, for writing).
    static constexpr int kMaxEntries = 100000;
    static constexpr qint64 kMaxEntrySize = qint64(1) << 30;
    static constexpr qint64 kMaxTotalSize = qint64(4) << 30;
    // An entry of more than kRatioCheckFrom bytes may expand at most kMaxExpansion times its stored size. Our
    // fast deflate never passes about 230 (a run of zeros); a crafted "bomb" reaches a thousand and more, so
    // reading one would cost memory out of all proportion to the file. The archive as a whole, once its entries
    // pass kRatioCheckFrom bytes in all, is held to the same ratio, so that many small bombs are refused too.
    static constexpr qint64 kRatioCheckFrom = qint64(1) << 20;
    static constexpr qint64 kMaxExpansion = 300;

    OCCompressionArchive();
    // An archive still open for writing is dropped unwritten: only CloseArchive writes.
    ~OCCompressionArchive();
    OCCompressionArchive(const OCCompressionArchive&) = delete;
    OCCompressionArchive& operator=(const OCCompressionArchive&) = delete;

    // Recognise: the data starts like a ZIP archive (a local entry or an empty archive); nothing more is parsed.
    static bool IsArchiveFile(const QString& path);
    static bool IsArchiveData(const QByteArray& data);

    // Open. The flags are the callers' and change nothing: a new archive is always written whole, and reading is
    // always read-only and checked.
    // A new archive on a file: nothing is made before CloseArchive, which writes the archive through one temporary
    // file beside it (OCReplaceFile), so the old content (or no file) survives a failed or killed write.
    bool CreateArchive(const QString& path, bool = true, bool = true);
    // Read-only; false with the error (also given to hr and text) when the file is missing or damaged.
    bool OpenArchive(const QString& path, bool = false, bool = false, HRESULT* hr = nullptr, QString* text = nullptr,
                     bool = true);
    bool OpenArchive(const QString& path, bool, bool, bool) { return OpenArchive(path, false, false, nullptr, nullptr); }
    // A new archive whose ZIP bytes are put into *memFile at CloseArchive; memFile must outlive the close.
    bool NewArchive(QByteArray* memFile);
    // A new archive whose ZIP bytes are written into the open file fd at CloseArchive; the caller owns fd, flushes
    // and names the file (path only names it in messages and GetFilePath).
    bool NewArchive(int fd, const QString& path);
    // Reads an archive held in memory (the bytes are copied).
    bool OpenArchive(const QByteArray& memFile);

    // Write. "\" in names becomes "/"; a name that is already there is replaced. Empty names, absolute names and
    // names with a ".." segment are refused.
    bool AddFile(const QString& name, const QByteArray& data, bool compress = true);
    bool AddFile(const QString& name, const void* data, qint64 size, bool compress);

    // Read: the whole entry; false and an error when it is absent or damaged.
    bool Extract(QByteArray& bytes, const QString& name);

    // Inspect. Indexes run from 0 to GetFileCount() - 1 in archive order. FindNext gives the first entry after
    // start (-1: from the first) whose name matches pattern ("*" any run, crossing "/"; "?" one character;
    // case-sensitive), or -1.
    int FindNext(const QString& pattern, int start = -1) const;
    bool FindFile(int index, QString* name, qint64* size = nullptr) const;
    int GetFileCount() const;
    bool FileExists(const QString& name) const;
    bool IsOpen() const;
    bool IsWriting() const;

    // Close; an archive being written is written now, unless an error is pending (it would be incomplete) or
    // discard is set: then it is dropped and no file is touched. False with the error when the archive was not
    // written.
    bool CloseArchive(bool discard = false);

    // Errors: the first failure is kept until ResetError.
    HRESULT GetError(QString* text = nullptr) const;
    void SetIfError(HRESULT hr, const QString& text);
    void ResetError();
    QString GetFilePath() const;

    // Shows message followed by the text of hr in an error box.
    static void ReportError(HRESULT hr, const QString& message);
    // A readable text for an HRESULT ("" for success).
    static QString ErrorText(HRESULT hr);

private:
    bool AddEntry(const QString& name, const QByteArray& data, bool compress);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
