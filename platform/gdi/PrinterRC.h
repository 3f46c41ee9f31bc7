#pragma once
// CPrinterRC: a context that prints pages into a PDF or PostScript document (a Cairo vector surface). The
// world rectangle given at creation fills each page unless a page is started with its own. Pictures and
// effects are rasterised at the raster resolution (300 dpi unless set), not at the page's points. Draw modes 2
// and 5 are draft printing. The print dialog and the Qt print device live in the ui layer; they hand this
// context the file to write.
#include "platform/gdi/RenderContext.h"

#include <QString>

#include <memory>

namespace OrvexGDI {

class CRenderer;

class CPrinterRC : public CRenderContext {
public:
    enum Output { OutputPDF = 0, OutputPostScript = 1 };

    CPrinterRC();
    ~CPrinterRC() override;

    // The world rectangle each page shows; false when it is empty.
    bool Create(const CRect& pageWorld);
    const CRect& GetPageWorld() const { return m_page; }
    // Opens the document; pages are pagePoints (1/72 inch) large, or the world rectangle's size when empty.
    // Nothing is written until EndDoc. False before Create or when Cairo refuses.
    bool StartDocW(const QString& path, Output output = OutputPDF, const CSize& pagePoints = CSize());
    // Starts a page (the one before it must have ended); false outside a document. A page given its own world
    // rectangle is as large as that rectangle (1000 units to the point) and shows it; later pages keep it.
    bool StartPage(const CRect& pageWorld = CRect());
    // The renderer draws the current page.
    void Render(CRenderer* renderer);
    bool EndPage();
    // Finishes the document and writes the file whole (through a temporary file); false when drawing or
    // writing failed, and the file is then left untouched.
    bool EndDoc();

    // Drops the document: nothing is written and the file is left as it was.
    void AbortDoc();
    // Back to the page's own transform with nothing pushed and the abort flag clear, ready for a new job.
    void Init();

    // How transparency and effects reach the page: kind 0 as drawn, 1 flattened to a picture, 2 masked; the
    // resolution they are rasterised at (dpi) also becomes the context's raster resolution.
    struct TransparentOptions {
        int kind = 0;
        int resolution = 300;
        bool polyClip = false;
    };
    void SetTransparentOptions(const TransparentOptions& options);
    const TransparentOptions& GetTransparentOptions() const { return m_transparent; }
    // Everything as one picture per page, and effects rasterised as needed; kept for the drawing to ask.
    void SetAllAsBitmap(bool on) { m_allAsBitmap = on; }
    bool GetAllAsBitmap() const { return m_allAsBitmap; }
    void SetAutoRasterise(bool on) { m_autoRasterise = on; }
    bool GetAutoRasterise() const { return m_autoRasterise; }

    bool IsDraft() const { return GetDrawMode() == 2 || GetDrawMode() == 5; }
    // Page size in points of the open document.
    const CSize& GetDCInfo() const { return m_points; }

private:
    bool setPageWorld(const CRect& pageWorld);
    // The open document's pages become points large, showing the world rectangle.
    void attachPage(const CSize& points);

    struct Sink;
    std::unique_ptr<Sink> m_sink;
    detail::CairoSurface m_document;
    CRect m_page;
    CSize m_points;
    O2DLtGeneral m_pageTransform;
    bool m_inPage = false;
    Output m_output = OutputPDF;
    TransparentOptions m_transparent;
    bool m_allAsBitmap = false;
    bool m_autoRasterise = false;
};

} // namespace OrvexGDI

using OrvexGDI::CPrinterRC;
