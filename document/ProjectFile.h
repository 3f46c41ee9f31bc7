#pragma once
// CProjectFile: the one place where a document's project file is written and read. The document's save and open
// steps (OnSaveDocument, WriteArchive, LoadProjectArchive, ReadArchive) call it; it calls back the document's
// own parts (summary, properties, preview, layer pictures). Every write goes through one temporary file beside
// the project (OCReplaceFile), which is flushed and renamed over it, and every failure travels as one
// CProjectFileError up to the message the user sees.
#include "platform/win/WinTypes.h"

#include <QString>

class CVantilDoc;
class OCBinaryMarshall;
class OCCompressionArchive;
class OCReplaceFile;

// Why a save or an open failed: the system's or the archive's code and its own words.
class CProjectFileError {
public:
    CProjectFileError() = default;
    explicit CProjectFileError(HRESULT code, QString reason = QString());
    // The archive's first error (none when it has none).
    static CProjectFileError FromArchive(const OCCompressionArchive& archive);

    bool Failed() const { return FAILED(m_code); }
    HRESULT GetCode() const { return m_code; }
    const QString& GetReason() const { return m_reason; }
    // Shows the message of the string table's id, its "%s" filled with path, followed by the reason and the
    // code's text.
    void Report(unsigned messageId, const QString& path) const;

private:
    HRESULT m_code = S_OK;
    QString m_reason;
};

class CProjectFile {
public:
    explicit CProjectFile(CVantilDoc& document) : m_doc(document) {}

    // Writes the project to path (through a link, to the file it names), replacing an existing file safely and
    // keeping its permissions, with an optional backup; a failed rename offers Retry, and Cancel leaves the new
    // project in the temporary file named in the question. Failures are reported; true when the file was saved.
    bool Save(const QString& path);
    // One archive at path, replaced safely; verify reads it back and compares the spread count. A failed write
    // leaves the old file (or none).
    CProjectFileError Write(const QString& path, OCBinaryMarshall* marshall, bool verify);

    // Reads a project archive at path into the emptied document; when the file is no project or cannot be read,
    // the document is emptied again and the failure says why in the user's words. originalPath names the file
    // the user opened in the notices.
    CProjectFileError Load(const QString& path, const QString& originalPath);
    // Reads an open project archive; the object count of its summary (-1 when absent). Throws CArchiveLoadError
    // for an unusable project.
    int Read(OCCompressionArchive& archive);

    // Restoring autosaved copies (the cloakroom is told so while it lasts).
    class AutosaveRestoreScope {
    public:
        AutosaveRestoreScope();
        ~AutosaveRestoreScope();
        AutosaveRestoreScope(const AutosaveRestoreScope&) = delete;
        AutosaveRestoreScope& operator=(const AutosaveRestoreScope&) = delete;
    };
    static bool IsRestoringAutosaves();

private:
    CProjectFileError WriteInto(OCReplaceFile& file, OCBinaryMarshall* marshall, bool verify);
    CProjectFileError CommitWithRetry(OCReplaceFile& file);

    CVantilDoc& m_doc;
};

// Keeps a copy of target under backup (replacing an older backup) while target itself stays in place.
HRESULT CopyToBackup(const QString& target, const QString& backup);
