/*
 * Records drawing into a Cairo recording surface and hands the result over as a tree that can be
 * replayed. Create makes the surface and the target, drawing goes through the base class, and
 * GetTree ends the recording by moving the carried picture surfaces into the tree. The tree holds
 * them until its destructor drops the recording and, after it, the surfaces.
 */
#include "platform/gdi/RenderTree.h"

#include "platform/gdi/detail/RenderCore.h"

#include <cairo.h>

namespace OrvexGDI {

RenderTree::RenderTree(detail::CairoSurface recording, const CSize& size, double unitsPerInch,
                       std::vector<detail::CairoSurface> carried)
    : m_carried(std::move(carried))
    , m_recording(std::move(recording))
    , m_size(size)
    , m_unitsPerInch(unitsPerInch)
{
}

RenderTree::~RenderTree()
{
    // The recording first: it refers to the carried pictures' surfaces.
    m_recording = detail::CairoSurface();
    m_carried.clear();
}

CPtr<TreeRenderTarget> TreeRenderTarget::Create(const CSize& size, CPtr<AbortFlag> abort, double unitsPerInch)
{
    // Written as a negated comparison so that a NaN resolution is refused along with zero and
    // negatives.
    if (size.cx <= 0 || size.cy <= 0 || !(unitsPerInch > 0.0))
        return nullptr;
    const cairo_rectangle_t extents{0.0, 0.0, double(size.cx), double(size.cy)};
    detail::CairoSurface surface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    CPtr<TreeRenderTarget> target(new TreeRenderTarget(surface, size, unitsPerInch));   // private constructor
    target->SetAbortFlag(std::move(abort));
    target->SetRasterDpi(unitsPerInch);
    return target;
}

TreeRenderTarget::TreeRenderTarget(detail::CairoSurface surface, const CSize& size, double unitsPerInch)
    : CairoRenderTarget(surface, size, unitsPerInch)
    , m_recording(std::move(surface))
    , m_size(size)
    , m_unitsPerInch(unitsPerInch)
{
}

void TreeRenderTarget::SetCarriesPictureFiles(bool on)
{
    Core().SetCarriesFiles(on);
}

CPtr<RenderTree> TreeRenderTarget::GetTree()
{
    // Built once: later calls return the same tree, since the carried files have already been
    // taken out.
    if (!m_tree) {
        std::vector<detail::CairoSurface> carried = Core().TakeCarriedFiles();
        CloseCore();
        m_tree = MakePtr<RenderTree>(m_recording, m_size, m_unitsPerInch, std::move(carried));
    }
    return m_tree;
}

} // namespace OrvexGDI
