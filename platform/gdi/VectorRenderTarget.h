#pragma once
// A render target that writes a PDF or an SVG document, into a file or into memory. Device units are points
// (1/72 inch). Pictures and effects that need pixels are drawn as the surface allows: groups that start from
// the backdrop start empty here.
#include "platform/gdi/CairoRenderTarget.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace OrvexGDI {

class VectorRenderTarget : public CairoRenderTarget {
public:
    enum Kind { Pdf, Svg };

    // A document whose (first) page is sizePoints; written to path when finished, through a temporary file so
    // that a failed export leaves no broken file. Null when the surface cannot be made.
    static CPtr<VectorRenderTarget> CreateFile(Kind kind, const QString& path, const CSize& sizePoints);
    // The same, kept in memory; GetData after Finish.
    static CPtr<VectorRenderTarget> CreateInMemory(Kind kind, const CSize& sizePoints);
    ~VectorRenderTarget() override;

    // PDF: ends the page and starts another of the same size (SVG has one page).
    void ShowPage();
    // Completes the document (and writes the file); false when Cairo or the file reported an error. Drawing
    // after it does nothing.
    bool Finish();
    bool IsFinished() const { return m_finished; }
    const QByteArray& GetData() const;

private:
    struct Sink;
    VectorRenderTarget(detail::CairoSurface surface, const CSize& size, std::unique_ptr<Sink> sink);

    detail::CairoSurface m_document;
    std::unique_ptr<Sink> m_sink;
    bool m_finished = false;
    bool m_ok = true;
};

} // namespace OrvexGDI

using OrvexGDI::VectorRenderTarget;
