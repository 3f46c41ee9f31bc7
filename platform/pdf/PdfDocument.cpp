/*
 * Opens a PDF from a path or from bytes, answers questions about it and starts the walk over a
 * page's objects. Two parses of the same shared bytes sit side by side: a poppler::document for
 * lock state, permissions, title, page count and fonts, and a detail::PopplerFile for version,
 * page boxes, output intent and the walk. OpenData closes what was open, makes the first parse
 * and, when the file is not locked, the second; a locked file gets both anew from SetPassword. The
 * thumbnail is drawn from a further parse in a child process, so the two kept here are not touched
 * by it.
 */
#include "platform/pdf/PdfDocument.h"

#include "platform/common/OCBoundedChild.h"
#include "platform/gdi/ChildPicture.h"
#include "platform/pdf/PdfElements.h"
#include "platform/pdf/PdfErrorHandler.h"
#include "platform/pdf/detail/PopplerFile.h"

#include <poppler-document.h>
#include <poppler-font.h>
#include <poppler-image.h>
#include <poppler-page-renderer.h>
#include <poppler-page.h>

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>

namespace OrvexPdfImport {

namespace {

// The category lets warnings through by default, so the debug line of OnErrorDefault appears only
// once debug output is switched on for it.
Q_LOGGING_CATEGORY(lcPdfDocument, "mivora.pdf", QtWarningMsg)

// Files larger than this are not read into memory at all.
constexpr qint64 kMaxPdfFileBytes = qint64(1) << 30;
constexpr qint64 kPdfHeaderWindow = 1024;

// The marker must lie whole inside the window: at offset 1019 it still fits (1019 + 5 = 1024), at
// 1020 its last byte is cut off and the data is refused.
bool hasPdfHeader(const QByteArray& head)
{
    return head.left(kPdfHeaderWindow).contains("%PDF-");
}

// Poppler reads from the caller's buffer for as long as the document lives and makes no copy, so
// bytes must outlive the result.
std::unique_ptr<poppler::document> loadCppDocument(const QByteArray& bytes, const QByteArray& owner,
                                                    const QByteArray& user)
{
    // The length is passed on as an int; a larger size is refused here before the cast could
    // change it.
    if (bytes.size() > std::numeric_limits<int>::max())
        return nullptr;
    return std::unique_ptr<poppler::document>(poppler::document::load_from_raw_data(
        bytes.constData(), int(bytes.size()), owner.toStdString(), user.toStdString()));
}

QImage renderThumbnail(const QByteArray& bytes, const QByteArray& password, int size)
{
    std::unique_ptr<poppler::document> doc = loadCppDocument(bytes, password, password);
    if (!doc || doc->is_locked() || doc->pages() < 1)
        return QImage();
    std::unique_ptr<poppler::page> page(doc->create_page(0));
    if (!page)
        return QImage();
    const poppler::rectf box = page->page_rect(poppler::crop_box);
    const double longer = std::max(box.width(), box.height());
    // Written as a negated comparison so that a NaN length fails it as well as zero; the value is
    // the divisor below.
    if (!(longer > 0))
        return QImage();
    // There are 72 points to the inch: a page 842 points high asked for at 100 pixels is drawn at
    // 72 * 100 / 842, about 8.6 dpi. The clamp keeps extreme page sizes within 1 to 600 dpi.
    const double dpi = std::clamp(72.0 * size / longer, 1.0, 600.0);
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing);
    renderer.set_render_hint(poppler::page_renderer::text_antialiasing);
    renderer.set_image_format(poppler::image::format_argb32);
    const poppler::image image = renderer.render_page(page.get(), dpi, dpi);
    if (!image.is_valid() || image.format() != poppler::image::format_argb32)
        return QImage();
    const QImage view(reinterpret_cast<const uchar*>(image.const_data()), image.width(), image.height(),
                      image.bytes_per_row(), QImage::Format_ARGB32);
    // The view only borrows the pixels of the Poppler image, which is freed on return, so a deep
    // copy leaves the function.
    return view.copy();
}

} // namespace

void CErrorHandler::OnErrorDefault(int type)
{
    qCDebug(lcPdfDocument) << "PDF problem of type" << type;
}

LOGFONT CFont::GetLogFont() const
{
    LOGFONT font;
    font.lfWeight = weight;
    font.lfItalic = italic ? 1 : 0;
    // A LOGFONT face name has room for 32 UTF-16 units with its terminator, which leaves 31 for
    // the name.
    const QString face = family.left(31);
    for (qsizetype i = 0; i < face.size(); ++i)
        font.lfFaceName[i] = face[i].unicode();
    return font;
}

struct CPdfDocument::Private {
    CErrorHandler* errors = nullptr;
    std::shared_ptr<const QByteArray> bytes;
    QString path;
    QByteArray password;
    std::unique_ptr<poppler::document> doc;
    std::unique_ptr<detail::PopplerFile> file;   // made once the document is unlocked
    int textFidelity = 0;
    int pageClipArea = 3;
    CWalkLimits limits;

    bool Unlocked() const { return doc && !doc->is_locked(); }

    // Makes the second parse on first need and keeps it; null while nothing is open or the file is
    // locked. A failed attempt is not remembered, so the next call tries again. The const methods
    // can call it because constness does not reach through the d pointer.
    detail::PopplerFile* File()
    {
        if (!file && Unlocked())
            file = detail::PopplerFile::Open(bytes, password);
        return file.get();
    }
};

CPdfDocument::CPdfDocument() : d(std::make_unique<Private>())
{
    detail::EnsurePopplerReady();
}

// Defaulted here, where Private is complete. Its members go in reverse order of declaration, so
// both parses are gone before the bytes they read.
CPdfDocument::~CPdfDocument() = default;

bool CPdfDocument::IsPdfFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && hasPdfHeader(file.read(kPdfHeaderWindow));
}

void CPdfDocument::SetErrorHandler(CErrorHandler* handler)
{
    d->errors = handler;
}

CErrorHandler* CPdfDocument::GetErrorHandler() const
{
    return d->errors;
}

bool CPdfDocument::OpenFile(const QString& path)
{
    Close();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPdfFileBytes)
        return false;
    // The path is stored after OpenData has succeeded, since the Close inside OpenData would clear
    // it. Data opened without a path leaves it empty.
    const bool opened = OpenData(file.readAll());
    if (opened)
        d->path = path;
    return opened;
}

bool CPdfDocument::OpenData(const QByteArray& bytes)
{
    Close();
    if (bytes.isEmpty() || bytes.size() > kMaxPdfFileBytes || !hasPdfHeader(bytes))
        return false;
    detail::ErrorRouting routing(d->errors);
    d->bytes = std::make_shared<const QByteArray>(bytes);
    // Parsed from the stored copy and not from the argument, because the document goes on reading
    // it after this call.
    d->doc = loadCppDocument(*d->bytes, QByteArray(), QByteArray());
    if (!d->doc) {
        Close();
        return false;
    }
    // A file whose pages cannot be parsed is refused now rather than during the import.
    if (d->Unlocked() && !d->File()) {
        Close();
        return false;
    }
    return true;
}

// Drops both parses before the bytes under them. The error handler, the walk options and the
// limits stay for the next file.
void CPdfDocument::Close()
{
    d->file.reset();
    d->doc.reset();
    d->bytes.reset();
    d->path.clear();
    d->password.clear();
}

bool CPdfDocument::IsOpen() const
{
    return d->doc != nullptr;
}

bool CPdfDocument::IsLocked() const
{
    return d->doc && d->doc->is_locked();
}

bool CPdfDocument::SetPassword(const QByteArray& password)
{
    if (!d->doc)
        return false;
    detail::ErrorRouting routing(d->errors);
    // Opened again with the password, so that an owner's password also lifts the restrictions that a user's
    // password (or none) left; a password that fits neither keeps what was open.
    std::unique_ptr<poppler::document> doc = loadCppDocument(*d->bytes, password, password);
    if (!doc || doc->is_locked())
        return false;
    // Opened directly and not through File(), which would use the old password. Both new parses
    // are held in locals until they have succeeded, so a failure leaves the open document as it
    // was.
    std::unique_ptr<detail::PopplerFile> file = detail::PopplerFile::Open(d->bytes, password);
    if (!file)
        return false;
    d->doc = std::move(doc);
    d->file = std::move(file);
    d->password = password;
    return true;
}

// Asking for 0 tests only that the file is unlocked.
bool CPdfDocument::HasPermissions(int permissions) const
{
    if (!d->Unlocked())
        return false;
    if ((permissions & kPermissionCopy) && !d->doc->has_permission(poppler::perm_copy))
        return false;
    return true;
}

int CPdfDocument::GetPageCount() const
{
    return d->Unlocked() ? std::max(0, d->doc->pages()) : 0;
}

QString CPdfDocument::GetDocName() const
{
    if (!d->Unlocked())
        return QString();
    const poppler::byte_array utf8 = d->doc->get_title().to_utf8();
    const QString title = QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).trimmed();
    // A title of blanks alone is empty after trimming and falls through to the file name:
    // report.v2.pdf gives report.v2, and a document opened from bytes gives an empty name.
    if (!title.isEmpty())
        return title;
    return QFileInfo(d->path).completeBaseName();
}

int CPdfDocument::GetVersion() const
{
    // Poppler's C++ interface cannot tell the version of a locked file.
    detail::PopplerFile* file = d->File();
    return file ? file->Version() : 0;
}

int CPdfDocument::GetDefaultColourChannels() const
{
    detail::PopplerFile* file = d->File();
    return file ? file->OutputIntentChannels() : 3;
}

std::vector<CFont> CPdfDocument::GetFonts() const
{
    std::vector<CFont> fonts;
    if (!d->Unlocked())
        return fonts;
    detail::ErrorRouting routing(d->errors);
    for (const poppler::font_info& info : d->doc->fonts()) {
        CFont font;
        font.name = QString::fromStdString(info.name());
        if (font.name.isEmpty())
            continue;
        detail::ParseFontName(font.name, font.family, font.weight, font.italic);
        font.embedded = info.is_embedded();
        // An embedded TrueType font ends up supported and drawnFromFile, an embedded Type 1 font
        // supported but not drawnFromFile, and a Type 3 font neither.
        font.supported = info.type() != poppler::font_info::unknown && info.type() != poppler::font_info::type3;
        font.drawnFromFile = font.embedded && font.supported && info.type() != poppler::font_info::type1 &&
                             info.type() != poppler::font_info::cid_type0;
        fonts.push_back(std::move(font));
    }
    return fonts;
}

std::optional<CPageBox> CPdfDocument::GetPageBox(int page) const
{
    detail::PopplerFile* file = d->File();
    return file ? file->PageBox(page) : std::nullopt;
}

QImage CPdfDocument::GetThumbnail(int timeoutMs, int size) const
{
    if (!d->Unlocked() || size <= 0)
        return QImage();
    // Drawn in a child process over its own parse of the bytes, within the walk's bounds for a picture's
    // decoder, so that a page that takes too long or too much is stopped while the caller goes on without a
    // picture.
    const QByteArray& bytes = *d->bytes;
    const QByteArray& password = d->password;
    // A thumbnail at a hundred pixels needs little beyond its decoders: held like a picture of a few megapixels.
    constexpr qint64 kThumbnailPixels = qint64(4) << 20;
    // With the default limits this is 96 MiB + 4 Mi pixels * 16 bytes = 160 MiB, well under the
    // cap of 768 MiB.
    const qint64 memory = std::min(d->limits.maxDecodeBytes,
                                   d->limits.decodeBaseBytes + kThumbnailPixels * d->limits.decodeBytesPerPixel);
    // The output may hold a square of size + 2 pixels a side, which leaves room for the page's
    // sides being rounded up. A negative timeout counts as 0.
    const OCBoundedChild::Bounds bounds{memory, std::max(0, timeoutMs),
                                        OrvexGDI::ChildPictureBytes(qint64(size + 2) * (size + 2))};
    const OCBoundedChild::Result child = OCBoundedChild::Run(
        [&](int fd) {
            const QImage image = renderThumbnail(bytes, password, size);
            return !image.isNull() && OrvexGDI::WriteChildPicture(fd, image);
        },
        bounds, nullptr);
    if (child.outcome != OCBoundedChild::Outcome::Finished)
        return QImage();
    return OrvexGDI::ReadChildPicture(child.output).value_or(QImage());
}

void CPdfDocument::SetTextFidelity(int fidelity)
{
    d->textFidelity = fidelity;
}

int CPdfDocument::GetTextFidelity() const
{
    return d->textFidelity;
}

void CPdfDocument::SetPageClipArea(int area)
{
    d->pageClipArea = area;
}

int CPdfDocument::GetPageClipArea() const
{
    return d->pageClipArea;
}

void CPdfDocument::SetLimits(const CWalkLimits& limits)
{
    d->limits = limits;
}

const CWalkLimits& CPdfDocument::GetLimits() const
{
    return d->limits;
}

CPdfDocument::WalkResult CPdfDocument::VisitPageObjects(int page, CVisitor& visitor)
{
    detail::PopplerFile* file = d->File();
    if (!file)
        return WalkResult::Failed;
    // Gathered anew for each walk, so a change made through the setters takes effect at the next
    // one. Any clip area other than 0 clips to the page.
    detail::PopplerFile::WalkOptions options;
    options.textFidelity = d->textFidelity;
    options.clipToPage = d->pageClipArea != 0;
    options.limits = d->limits;
    return file->Walk(page, visitor, options, d->errors);
}

} // namespace OrvexPdfImport
