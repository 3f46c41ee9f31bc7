#include "platform/gdi/PDFDevice.h"

#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCReplaceFile.h"
#include "platform/gdi/RenderTree.h"
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/gdi/detail/PdfFinishing.h"
#include "platform/win/WinTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>

#include <unistd.h>

namespace OrvexGDI {

namespace {

constexpr double kPdfUnitsPerPoint = 1000.0;   // 72000 units to the inch, 72 points

// The PDF text annotation icons for the names the program gives its notes.
std::string PdfNoteIcon(const QString& name)
{
    return name.compare(QStringLiteral("comment"), Qt::CaseInsensitive) == 0 ? "/Comment" : "/Note";
}

// A box in PDF points (origin bottom left) of a rectangle on the sheet, cut to the media; none when nothing of
// it lies on the media.
std::optional<detail::PdfBox> PdfBoxOf(const CRect& sheet, const CRect& rect, const CRect& within)
{
    CRect r = rect;
    r.NormalizeRect();
    const CRect cut = IntersectionOf(r, within);
    if (cut.IsRectEmpty())
        return std::nullopt;
    return detail::PdfBox{(cut.left - sheet.left) / kPdfUnitsPerPoint, (sheet.bottom - cut.bottom) / kPdfUnitsPerPoint,
                                 (cut.right - sheet.left) / kPdfUnitsPerPoint, (sheet.bottom - cut.top) / kPdfUnitsPerPoint};
}

} // namespace

// The trim and bleed boxes of one page; a box that is not there is left out of the file. The bleed lies on the
// media and the trim inside the bleed, as readers of the boxes expect.
detail::PdfPageBoxesRecord CPDFDevice::PageBoxesOf(const CRect& sheet, const CRect& data, const CRect& bleed)
{
    CRect media = sheet;
    media.NormalizeRect();
    CRect bleedOnMedia = bleed;
    bleedOnMedia.NormalizeRect();
    if (bleedOnMedia.IsRectEmpty())
        bleedOnMedia = data;
    detail::PdfPageBoxesRecord boxes;
    boxes.bleed = PdfBoxOf(media, bleedOnMedia, media);
    if (!boxes.bleed)
        return boxes;
    boxes.trim = PdfBoxOf(media, data, IntersectionOf(bleedOnMedia, media));
    return boxes;
}

// The open file: Cairo streams the pages into the replacement's temporary beside the final file. Cairo hands
// its output over in small pieces: they are gathered and written to the descriptor in large ones, so that a
// failed write keeps the system's reason.
struct CPDFDevice::File {
    static constexpr qsizetype kGathered = qsizetype(1) << 16;

    OCReplaceFile replacement;
    detail::CairoSurface surface;
    detail::CairoContext cairo;
    QByteArray pending;
    HRESULT writeError = S_OK;

    bool WriteFailed() const { return FAILED(writeError); }

    // Writes what was gathered; false once a write failed.
    bool Drain()
    {
        const char* at = pending.constData();
        qsizetype left = pending.size();
        while (left > 0 && !WriteFailed()) {
            const ssize_t written = ::write(replacement.GetDescriptor(), at, size_t(left));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                writeError = HRESULT_FROM_WIN32(written < 0 ? Win32ErrorFromErrno(errno) : ERROR_WRITE_FAULT);
                break;
            }
            at += written;
            left -= written;
        }
        pending.clear();
        return !WriteFailed();
    }

    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length)
    {
        auto* file = static_cast<File*>(closure);
        if (file->WriteFailed())
            return CAIRO_STATUS_WRITE_ERROR;
        file->pending.append(reinterpret_cast<const char*>(data), qsizetype(length));
        if (file->pending.size() >= kGathered && !file->Drain())
            return CAIRO_STATUS_WRITE_ERROR;
        return CAIRO_STATUS_SUCCESS;
    }
};

// A note waits for the finished file: page index and rectangle in PDF points (origin bottom left).
struct CPDFDevice::Note {
    int page = 0;
    double left = 0, bottom = 0, right = 0, top = 0;
    QString text;
    QString title;
    QString name;
    bool open = false;
};

CPDFDevice::CPDFDevice() = default;

CPDFDevice::~CPDFDevice()
{
    if (m_file)
        Close(false);
}

bool CPDFDevice::Open(const QString& path, const PDFOpenOptions& options)
{
    if (m_file || path.isEmpty())
        return false;
    const QFileInfo target(path);
    if (target.isDir() || (target.exists() && !target.isWritable())) {
        AddReport(QStringLiteral("Cannot write %1").arg(path));
        return false;
    }
    auto file = std::make_unique<File>();
    const HRESULT begun = file->replacement.Begin(path);
    if (FAILED(begun)) {
        AddReport(QStringLiteral("Cannot write %1: %2").arg(path, OCCompressionArchive::ErrorText(begun)));
        return false;
    }
    file->surface = detail::CairoSurface(cairo_pdf_surface_create_for_stream(&File::Write, file.get(), 612.0, 792.0));
    if (cairo_surface_status(file->surface.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    const std::pair<cairo_pdf_metadata_t, QString> metadata[] = {
        {CAIRO_PDF_METADATA_TITLE, options.title},       {CAIRO_PDF_METADATA_AUTHOR, options.author},
        {CAIRO_PDF_METADATA_SUBJECT, options.subject},   {CAIRO_PDF_METADATA_KEYWORDS, options.keywords},
        {CAIRO_PDF_METADATA_CREATOR, options.creator},
    };
    for (const auto& [key, value] : metadata)
        if (!value.isEmpty())
            cairo_pdf_surface_set_metadata(file->surface.get(), key, value.toUtf8().constData());
    file->cairo = detail::CairoContext(cairo_create(file->surface.get()));
    m_file = std::move(file);
    m_path = target.absoluteFilePath();
    m_pages = 0;
    m_writeErrorReported = false;
    m_notes.clear();
    m_boxes.clear();
    return true;
}

bool CPDFDevice::IsOpen() const { return m_file != nullptr; }

void CPDFDevice::SetColourManager(IColourManager* manager, bool enable)
{
    m_colourManager = enable ? manager : nullptr;
}

bool CPDFDevice::BeginPage(const CRect& sheetArea, const CRect& dataExtent, const CRect& bleedExtent)
{
    if (!m_file || m_inPage || sheetArea.IsRectEmpty())
        return false;
    m_boxes.push_back(PageBoxesOf(sheetArea, dataExtent, bleedExtent));
    cairo_pdf_surface_set_size(m_file->surface.get(), sheetArea.Width() / kPdfUnitsPerPoint,
                               sheetArea.Height() / kPdfUnitsPerPoint);
    m_sheet = sheetArea;
    m_inPage = true;
    return true;
}

namespace {

// Cairo writes a page that it rasterises in part as a knockout group ("/K true" in its dictionary) under which
// the rasterised parts lie. The stream watches for it and, once told to stop, refuses the rest of the file.
struct RasterWatch {
    QByteArray tail;
    bool found = false;
    bool stop = false;

    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length)
    {
        auto* watch = static_cast<RasterWatch*>(closure);
        if (watch->stop)
            return CAIRO_STATUS_WRITE_ERROR;
        if (!watch->found) {
            watch->tail.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
            watch->found = watch->tail.contains("/K true");
            watch->tail = watch->tail.right(8);
        }
        return CAIRO_STATUS_SUCCESS;
    }
};

} // namespace

bool CPDFDevice::RasterisesPartOf(const RenderTree& tree) const
{
    if (!m_inPage || !tree.GetRecording())
        return false;
    RasterWatch watch;
    detail::CairoSurface pdf(cairo_pdf_surface_create_for_stream(&RasterWatch::Write, &watch,
                                                                 m_sheet.Width() / kPdfUnitsPerPoint,
                                                                 m_sheet.Height() / kPdfUnitsPerPoint));
    if (cairo_surface_status(pdf.get()) != CAIRO_STATUS_SUCCESS)
        return true;
    bool written = false;
    {
        const detail::CairoContext cr(cairo_create(pdf.get()));
        PaintTree(cr.get(), tree);
        cairo_show_page(cr.get());
        written = cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS;
    }
    // The page is written by now; the fonts and the rest that the file would end with are not needed.
    watch.stop = true;
    pdf = detail::CairoSurface();
    return watch.found || !written;
}

void CPDFDevice::DrawTree(const RenderTree& tree)
{
    if (!m_inPage || !tree.GetRecording())
        return;
    PaintTree(m_file->cairo.get(), tree);
}

void CPDFDevice::PaintTree(cairo_t* cr, const RenderTree& tree) const
{
    cairo_save(cr);
    const double scale = 72.0 / tree.GetUnitsPerInch();
    // The tree's origin is the world's origin; the page starts at the sheet's corner.
    cairo_translate(cr, -m_sheet.left / kPdfUnitsPerPoint, -m_sheet.top / kPdfUnitsPerPoint);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, tree.GetRecording().get(), 0.0, 0.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool CPDFDevice::EndPage()
{
    if (!m_inPage)
        return false;
    m_inPage = false;
    cairo_show_page(m_file->cairo.get());
    ++m_pages;
    ReportWriteError(*m_file);
    return cairo_status(m_file->cairo.get()) == CAIRO_STATUS_SUCCESS && !m_file->WriteFailed();
}

void CPDFDevice::ReportWriteError(const File& file)
{
    if (!file.WriteFailed() || m_writeErrorReported)
        return;
    m_writeErrorReported = true;
    AddReport(QStringLiteral("Cannot write %1: %2").arg(m_path, OCCompressionArchive::ErrorText(file.writeError)));
}

void CPDFDevice::AddNote(const POINT& pos, const CSize& size, const QString& text, const QString& title,
                         const QString& name, bool open)
{
    if (!m_inPage)
        return;
    Note note;
    note.page = m_pages;
    note.left = (pos.x - m_sheet.left) / kPdfUnitsPerPoint;
    note.top = (m_sheet.bottom - pos.y) / kPdfUnitsPerPoint;
    note.right = note.left + size.cx / kPdfUnitsPerPoint;
    note.bottom = note.top - size.cy / kPdfUnitsPerPoint;
    note.text = text;
    note.title = title;
    note.name = name;
    note.open = open;
    m_notes.push_back(note);
}

int CPDFDevice::GetNoteCount() const { return static_cast<int>(m_notes.size()); }

bool CPDFDevice::WriteNotesAndBoxes(const QString& from, const QString& to)
{
    std::vector<detail::PdfNoteRecord> notes;
    for (const Note& note : m_notes)
        notes.push_back({note.page, {note.left, note.bottom, note.right, note.top}, note.text.toStdString(),
                         note.title.toStdString(), PdfNoteIcon(note.name), note.open});
    std::string error;
    if (detail::FinishPdf(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), notes, m_boxes,
                          error))
        return true;
    AddReport(QStringLiteral("Notes and page boxes could not be added: %1").arg(QString::fromLocal8Bit(error.c_str())));
    return false;
}

bool CPDFDevice::Close(bool keep)
{
    if (!m_file)
        return false;
    std::unique_ptr<File> file = std::move(m_file);
    if (m_inPage)
        EndPage();
    m_inPage = false;
    file->cairo = detail::CairoContext();
    cairo_surface_finish(file->surface.get());
    file->Drain();
    const bool drawn = cairo_surface_status(file->surface.get()) == CAIRO_STATUS_SUCCESS && !file->WriteFailed();
    file->surface = detail::CairoSurface();
    if (keep)
        ReportWriteError(*file);
    if (keep && !drawn && !file->WriteFailed())
        AddReport(QStringLiteral("Writing %1 failed").arg(m_path));
    if (!keep || !drawn || m_pages <= 0)
        return false;   // the temporary file goes with it
    // Notes and page boxes are added by rewriting the whole file, into a second replacement of the target; the
    // first one's temporary then goes unused.
    OCReplaceFile annotated;
    OCReplaceFile* published = &file->replacement;
    const bool boxes = std::any_of(m_boxes.begin(), m_boxes.end(), [](const detail::PdfPageBoxesRecord& b) { return b.bleed || b.trim; });
    if (!m_notes.empty() || boxes) {
        if (FAILED(annotated.Begin(m_path))
            || !WriteNotesAndBoxes(file->replacement.GetTemporaryPath(), annotated.GetTemporaryPath()))
            return false;
        published = &annotated;
    }
    if (const HRESULT hr = published->Commit(); FAILED(hr)) {
        AddReport(QStringLiteral("Cannot write %1: %2").arg(m_path, OCCompressionArchive::ErrorText(hr)));
        return false;
    }
    return true;
}

} // namespace OrvexGDI
