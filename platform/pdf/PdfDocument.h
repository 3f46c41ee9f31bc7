#pragma once
// A PDF file opened for import: permissions and passwords, page sizes, fonts and thumbnails, and the walk that
// hands a page's paths, pictures and text to a visitor. Damaged, encrypted and hostile files are refused or
// read within bounds: every failure is a false or an empty answer, never an exception.
#include "platform/win/LogFont.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace OrvexPdfImport {

class CErrorHandler;
class CVisitor;

// A font a PDF uses, as the file names it.
class CFont {
public:
    QString name;       // as in the file, subset tag included
    QString family;     // the name without its subset tag and style suffixes
    int weight = 400;
    bool italic = false;
    bool embedded = false;
    bool supported = true;   // false for kinds the reader cannot read (Type 3 glyph procedures, unknown kinds)
    // Embedded in a kind (TrueType, CFF, OpenType) whose program the import draws the text with.
    bool drawnFromFile = false;

    LOGFONT GetLogFont() const;
};

// One page: its size in points with its rotation applied, and the rotation (0, 90, 180 or 270).
struct CPageBox {
    QSizeF size;
    int rotation = 0;
};

// Bounds of one page walk, so that no file can make it run away.
struct CWalkLimits {
    qint64 maxPicturePixels = 3145728;          // larger pictures are resampled to fit
    qint64 maxSourcePicturePixels = 400000000;  // larger ones are not read at all
    int maxElements = 250000;                   // paths, pictures and runs of text per page
    qint64 maxOperations = 20000000;            // content operators per page, forms included
    // A picture whose decoder builds it whole before handing out rows (JBIG2, JPEG 2000, JPEG) is decoded
    // apart, within the memory and time its declared size needs and never more than these caps; one that
    // passes its bounds fails the walk. A stream that declares a small picture and describes a huge one (a
    // decompression bomb) is so stopped within a few seconds and a hundred megabytes.
    qint64 maxDecodeBytes = qint64(768) << 20;
    int maxDecodeMilliseconds = 30000;
    qint64 decodeBaseBytes = qint64(96) << 20;
    qint64 decodeBytesPerPixel = 16;   // what JPEG 2000 takes per declared pixel, the hungriest decoder
    int decodeBaseMilliseconds = 2000;
    qint64 decodePixelsPerMillisecond = 40000;
    // Before its walk a page is read apart, within these: its content streams (and those of its forms, patterns,
    // glyph procedures and annotations), its shadings and the programs of its fonts. Poppler decodes a stream
    // before the walk can count its operators, so a stream that decodes to gigabytes (a JBIG2 page of 100000 x
    // 100000 pixels, Flate inside Flate) is stopped here, not after minutes.
    qint64 maxPageReadBytes = qint64(512) << 20;
    int maxPageReadMilliseconds = 30000;
};

class CPdfDocument {
public:
    // The permission to take the content out of the file (text and graphics).
    static constexpr int kPermissionCopy = 16;
    // OverBounds: reading the page, or a picture on it, ran over the memory or time it may take.
    enum class WalkResult { Done, Cancelled, Truncated, Failed, OverBounds };

    CPdfDocument();
    ~CPdfDocument();
    CPdfDocument(const CPdfDocument&) = delete;
    CPdfDocument& operator=(const CPdfDocument&) = delete;

    // True when the file starts like a PDF (its header within the first kilobyte).
    static bool IsPdfFile(const QString& path);

    // Problems are reported to the handler (not owned; null: only logged).
    void SetErrorHandler(CErrorHandler* handler);
    CErrorHandler* GetErrorHandler() const;

    // Open
    // False when the file cannot be read, is not a PDF or is damaged beyond repair. An encrypted file opens
    // locked until SetPassword gives a password that fits.
    bool OpenFile(const QString& path);
    bool OpenData(const QByteArray& bytes);
    void Close();
    bool IsOpen() const;
    bool IsLocked() const;
    // Tries the password as the owner's and as the user's; true when the file is then unlocked.
    bool SetPassword(const QByteArray& password);
    // True when the file is unlocked and grants every permission named (kPermissionCopy).
    bool HasPermissions(int permissions) const;

    // Inspect (an unopened or locked file answers empty)
    int GetPageCount() const;
    // The title of the file's information, else its file name without folder.
    QString GetDocName() const;
    // The PDF version of the file, as major * 10 + minor (17 for 1.7); 0 while locked.
    int GetVersion() const;
    // The colour channels of the file's output intent: 4 for CMYK, 3 otherwise.
    int GetDefaultColourChannels() const;
    std::vector<CFont> GetFonts() const;
    // The page's trim box (inside its crop box) with the page's rotation; none for a page that does not exist.
    std::optional<CPageBox> GetPageBox(int page) const;
    // The first page drawn so that its longer side has size pixels; null when not open, on failure, or when
    // it takes longer than timeoutMs.
    QImage GetThumbnail(int timeoutMs, int size) const;

    // Options of the walk
    // 1 keeps each run of text where the file places it; 0 joins the runs of a line into one.
    void SetTextFidelity(int fidelity);
    int GetTextFidelity() const;
    // 3 clips every element to the page; 0 keeps what lies outside the page.
    void SetPageClipArea(int area);
    int GetPageClipArea() const;
    void SetLimits(const CWalkLimits& limits);
    const CWalkLimits& GetLimits() const;

    // Walk a page (from 0): every element in drawing order to the visitor. Cancelled when the visitor's
    // CheckTimeout said so; Truncated when the page ran over the limits (what came before was visited);
    // OverBounds when reading its content, or a picture's decoder, ran over its memory or time (then nothing, or
    // what came before the picture, was visited); Failed when the page cannot be read.
    WalkResult VisitPageObjects(int page, CVisitor& visitor);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace OrvexPdfImport
