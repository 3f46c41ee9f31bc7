#pragma once
// Writing a document as pictures: one picture of a spread, a numbered series (one per spread or per page), and
// the names such a series takes. The command that asks the user (CFileCt) drives it.
#include "exchange/ExportOptions.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/WinTypes.h"

#include <QString>
#include <QStringList>

class CVantilDoc;

namespace OrvexGDI {
class CLtBitmap;
}

namespace PictureExportNames {
// The path with its name part followed by a two-digit number ("card.png", 1 -> "card01.png"); the folder and
// the extension stay.
QString Numbered(const QString& path, int counter);
// The name taken when the numbered one exists: "card01_0.png", "card01_1.png", ...
QString NumberedAgain(const QString& path, int counter, int again);
// An object's name made fit to be a file name in the export folder: path separators, "..", control
// characters and leading dots go; empty when nothing usable is left.
QString SafeFileName(const QString& name);
}

class CPictureExport {
public:
    // Why an export stopped: WriteFailed when a picture was made but its file could not be written (a full
    // disk), with the reason in GetWriteError.
    enum class Result { Written, Cancelled, Failed, TooLarge, WriteFailed };

    CPictureExport(CVantilDoc& document, int currentSpread, const ExportOptions& settings);

    // Areas 0, 3, 4 and 5: the current spread, every spread, every page, or the pages of the current spread,
    // numbered when more than one picture is written. An existing file of the series is replaced only when
    // the user says so (string 3236: Yes replaces, No numbers the new file again, Cancel stops).
    Result ExportPages(const QString& path);

    // Whether the settings write more than one file for this document.
    bool WritesSeveralFiles() const;
    // Files written by the last export, in order.
    const QStringList& GetWrittenFiles() const { return m_written; }
    // Why the last file could not be written; S_OK when none failed.
    HRESULT GetWriteError() const { return m_writeError; }

private:
    Result SavePicture(const OrvexGDI::CLtBitmap* picture, const ExportOptions& settings, const QString& path);
    // Puts the picture's bytes in place of path, the file there kept when it fails.
    Result WritePicture(const QString& path, const QByteArray& bytes);

    CVantilDoc& m_document;
    int m_currentSpread;
    ExportOptions m_settings;
    QStringList m_written;
    HRESULT m_writeError = S_OK;
};

// One bitmap encoded through the settings' filter, on a white canvas, at the bitmap's size; empty when it could
// not be.
QByteArray EncodeBitmapWithFilter(const OrvexGDI::CLtBitmap* bitmap, const ExportOptions& settings);
// The same written to path: S_OK, E_FAIL when it could not be encoded, or the reason its file could not be
// written.
HRESULT SaveBitmapWithFilter(const QString& path, const OrvexGDI::CLtBitmap* bitmap, const ExportOptions& settings);
