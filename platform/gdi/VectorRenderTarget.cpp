/*
 * Collects the PDF or SVG stream that Cairo produces in a byte array and hands it over when the
 * document is finished. The creators make the sink first, then a surface that writes into it, and
 * the target owns both. Finish closes the drawing context, finishes the surface so that the last
 * bytes arrive, and only then checks the status and replaces the file.
 */
#include "platform/gdi/VectorRenderTarget.h"

#include "platform/common/OCReplaceFile.h"
#include "platform/gdi/detail/RenderCore.h"


#include <cairo-pdf.h>
#include <cairo-svg.h>

namespace OrvexGDI {

// Where Cairo's output goes: the bytes gather here and go to the file (if any) when the document is finished.
struct VectorRenderTarget::Sink {
    QString path;
    QByteArray bytes;
    bool failed = false;

    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length)
    {
        auto* sink = static_cast<Sink*>(closure);
        // Keeps the total at 2^31 bytes or less: a block of 4096 is accepted up to a size of
        // 2147479552. The flag lets Finish report the failure as well.
        if (sink->bytes.size() > (1LL << 31) - length) {
            sink->failed = true;
            return CAIRO_STATUS_WRITE_ERROR;
        }
        sink->bytes.append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    }
};

CPtr<VectorRenderTarget> VectorRenderTarget::CreateFile(Kind kind, const QString& path, const CSize& sizePoints)
{
    CPtr<VectorRenderTarget> target = CreateInMemory(kind, sizePoints);
    if (target)
        target->m_sink->path = path;
    return target;
}

CPtr<VectorRenderTarget> VectorRenderTarget::CreateInMemory(Kind kind, const CSize& sizePoints)
{
    if (sizePoints.cx <= 0 || sizePoints.cy <= 0)
        return nullptr;
    // Declared before the surface, so on an early return the surface goes first and its callback
    // target is still there. Moving the unique_ptr later does not change the address Cairo was
    // given.
    auto sink = std::make_unique<Sink>();
    cairo_surface_t* raw = kind == Pdf
                               ? cairo_pdf_surface_create_for_stream(&Sink::Write, sink.get(), sizePoints.cx, sizePoints.cy)
                               : cairo_svg_surface_create_for_stream(&Sink::Write, sink.get(), sizePoints.cx, sizePoints.cy);
    detail::CairoSurface surface(raw);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return CPtr<VectorRenderTarget>(new VectorRenderTarget(surface, sizePoints, std::move(sink)));   // private constructor
}

VectorRenderTarget::VectorRenderTarget(detail::CairoSurface surface, const CSize& size, std::unique_ptr<Sink> sink)
    : CairoRenderTarget(surface, size, 72.0)
    , m_document(std::move(surface))
    , m_sink(std::move(sink))
{
}

VectorRenderTarget::~VectorRenderTarget()
{
    // The stream callback points at the sink: the surface must be done with it first.
    if (!m_finished) {
        // A target dropped without Finish completes the surface but does not write the file.
        CloseCore();
        cairo_surface_finish(m_document.get());
    }
}

void VectorRenderTarget::ShowPage()
{
    if (!m_finished)
        cairo_show_page(Core().Cairo());
}

bool VectorRenderTarget::Finish()
{
    // Later calls repeat the first result and do not write the file again.
    if (m_finished)
        return m_ok;
    CloseCore();
    cairo_surface_finish(m_document.get());
    m_finished = true;
    // Read after the finish, since finishing can still push bytes through Write and fail there.
    m_ok = cairo_surface_status(m_document.get()) == CAIRO_STATUS_SUCCESS && !m_sink->failed;
    if (m_ok && !m_sink->path.isEmpty())
        m_ok = SUCCEEDED(OCReplaceFile::Replace(m_sink->path, m_sink->bytes));
    return m_ok;
}

const QByteArray& VectorRenderTarget::GetData() const { return m_sink->bytes; }

} // namespace OrvexGDI
