/*
 * Runs a print job on a Cairo vector surface whose bytes collect in memory. Create sets the page's
 * world rectangle, StartDocW opens the surface, and StartPage, Render and EndPage handle each
 * page. EndDoc then finishes the surface and hands the bytes to OCReplaceFile, while AbortDoc
 * discards them. An open document is marked by m_document and an open page by m_inPage. Cairo
 * calls back into the sink until the surface is finished, so the sink has to outlive it.
 */
#include "platform/gdi/PrinterRC.h"

#include "platform/common/OCReplaceFile.h"
#include "platform/gdi/Renderer.h"
#include "platform/gdi/detail/RenderCore.h"


#include <cairo-pdf.h>
#include <cairo-ps.h>

#include <cmath>

namespace OrvexGDI {

// The document's bytes gather here; the file is written whole when the document ends.
struct CPrinterRC::Sink {
    QString path;
    QByteArray bytes;

    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length)
    {
        auto* sink = static_cast<Sink*>(closure);
        // Subtracting from the limit holds the total to 2^31 bytes before anything is appended.
        // The error returned here reaches the surface's status, which EndDoc checks.
        if (sink->bytes.size() > (1LL << 31) - length)
            return CAIRO_STATUS_WRITE_ERROR;
        sink->bytes.append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    }
};

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr int kDefaultPrintRasterDpi = 300;
constexpr double kUnitsPerPoint = 1000.0;

// A width of 595276 units becomes 595 points. A side under 500 units rounds to 0, which the
// callers refuse as a page size.
CSize PointsOf(const CRect& world)
{
    return CSize(LONG(std::lround(world.Width() / kUnitsPerPoint)), LONG(std::lround(world.Height() / kUnitsPerPoint)));
}

} // namespace

CPrinterRC::CPrinterRC()
{
    // Cairo measures PDF and PostScript surfaces in points, so the device resolution is 72 while
    // pictures keep a finer one.
    SetDeviceDpi(kPointsPerInch);
    SetRasterDpi(kDefaultPrintRasterDpi);
}

CPrinterRC::~CPrinterRC()
{
    // Cairo writes into the sink until the surface is finished.
    if (m_document)
        cairo_surface_finish(m_document.get());
}

bool CPrinterRC::Create(const CRect& pageWorld)
{
    if (pageWorld.IsRectEmpty())
        return false;
    m_page = pageWorld;
    return true;
}

bool CPrinterRC::StartDocW(const QString& path, Output output, const CSize& pagePoints)
{
    if (m_page.IsRectEmpty() || m_document || path.isEmpty())
        return false;
    CSize points = pagePoints;
    if (points.cx <= 0 || points.cy <= 0)
        points = PointsOf(m_page);
    if (points.cx <= 0 || points.cy <= 0)
        return false;
    auto sink = std::make_unique<Sink>();
    sink->path = path;
    cairo_surface_t* raw = output == OutputPostScript
                               ? cairo_ps_surface_create_for_stream(&Sink::Write, sink.get(), points.cx, points.cy)
                               : cairo_pdf_surface_create_for_stream(&Sink::Write, sink.get(), points.cx, points.cy);
    // Declared after the sink, so on the early return it is destroyed first, while its closure
    // still exists.
    detail::CairoSurface surface(raw);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    // Moving the pointer does not move the Sink itself, so the address given to Cairo stays good.
    m_sink = std::move(sink);
    m_output = output;
    m_document = surface;
    attachPage(points);
    return true;
}

void CPrinterRC::attachPage(const CSize& points)
{
    m_points = points;
    AttachSurface(m_document, points);
    // Kept in a member so that Init can put it back after a reset.
    m_pageTransform = O2DLtGeneral(CRect(0, 0, points.cx, points.cy), m_page);
    SetViewTransform(m_pageTransform);
}

bool CPrinterRC::StartPage(const CRect& pageWorld)
{
    if (!m_document || m_inPage)
        return false;
    // An empty or unchanged rectangle keeps the current page size. When a new size is refused, no
    // page is opened.
    if (!pageWorld.IsRectEmpty() && pageWorld != m_page && !setPageWorld(pageWorld))
        return false;
    m_inPage = true;
    return true;
}

// Cairo takes a new page size only between pages; the drawing state starts afresh on it.
bool CPrinterRC::setPageWorld(const CRect& pageWorld)
{
    const CSize points = PointsOf(pageWorld);
    if (points.cx <= 0 || points.cy <= 0)
        return false;
    if (m_output == OutputPostScript)
        cairo_ps_surface_set_size(m_document.get(), points.cx, points.cy);
    else
        cairo_pdf_surface_set_size(m_document.get(), points.cx, points.cy);
    // The page rectangle and transform change only once Cairo has accepted the size.
    if (cairo_surface_status(m_document.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    m_page = pageWorld;
    attachPage(points);
    return true;
}

void CPrinterRC::Render(CRenderer* renderer)
{
    if (m_inPage && renderer && !AbortDraw())
        renderer->Render(this);
}

bool CPrinterRC::EndPage()
{
    if (!m_inPage)
        return false;
    m_inPage = false;
    cairo_show_page(Core()->Cairo());
    return true;
}

bool CPrinterRC::EndDoc()
{
    if (!m_document)
        return false;
    // A caller may go straight from Render to EndDoc; the open page is still emitted.
    if (m_inPage)
        EndPage();
    // Finishing writes the last bytes into the sink, so neither the status nor the bytes are
    // complete before it. Cairo errors stick, so one check of surface and context here covers the
    // whole job.
    cairo_surface_finish(m_document.get());
    const bool drawn = cairo_surface_status(m_document.get()) == CAIRO_STATUS_SUCCESS
                       && cairo_status(Core()->Cairo()) == CAIRO_STATUS_SUCCESS;
    m_document.reset();
    // Taking the sink into a local frees it on each return below and leaves the context ready for
    // another StartDocW.
    const std::unique_ptr<Sink> sink = std::move(m_sink);
    if (!drawn || AbortDraw())
        return false;
    return SUCCEEDED(OCReplaceFile::Replace(sink->path, sink->bytes));
}

void CPrinterRC::AbortDoc()
{
    if (!m_document)
        return;
    m_inPage = false;
    cairo_surface_finish(m_document.get());
    m_document.reset();
    m_sink.reset();
}

void CPrinterRC::Init()
{
    Reset();
    // Follows the reset, so the page's transform is the one in force afterwards.
    SetViewTransform(m_pageTransform);
}

void CPrinterRC::SetTransparentOptions(const TransparentOptions& options)
{
    m_transparent = options;
    // A resolution of 0 or less is stored with the options but leaves the raster resolution as it
    // was.
    if (options.resolution > 0)
        SetRasterDpi(options.resolution);
}

} // namespace OrvexGDI
