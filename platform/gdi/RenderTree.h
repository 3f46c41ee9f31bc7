#pragma once
// RenderTree: a drawing recorded once and replayed into any surface (a PDF page, a bitmap) at any scale. The
// drawing is held as Cairo's recording of it, so pictures, clips and groups replay exactly as drawn.
// TreeRenderTarget is the render target that records one.
#include "platform/gdi/CairoRenderTarget.h"
#include "platform/kernel/RefCount.h"

#include <vector>

namespace OrvexGDI {

class RenderTree : public virtual Kernel::CRefCount {
public:
    // carried: the surfaces of the pictures drawn as their files, which the recording refers to.
    RenderTree(detail::CairoSurface recording, const CSize& size, double unitsPerInch,
               std::vector<detail::CairoSurface> carried = {});
    ~RenderTree() override;

    // The recording; its device units are unitsPerInch to the inch and it covers (0, 0, size).
    const detail::CairoSurface& GetRecording() const { return m_recording; }
    const CSize& GetSize() const { return m_size; }
    double GetUnitsPerInch() const { return m_unitsPerInch; }
    // How many pictures the recording holds as their files alone, without pixels.
    int GetCarriedFileCount() const { return static_cast<int>(m_carried.size()); }

private:
    // Before the recording, so that the recording goes first: a picture's surface that went before the recording
    // referring to it would have its pixels copied.
    std::vector<detail::CairoSurface> m_carried;
    detail::CairoSurface m_recording;
    CSize m_size;
    double m_unitsPerInch;
};

class TreeRenderTarget : public CairoRenderTarget {
public:
    // Records a drawing of size device units, unitsPerInch to the inch (the resolution pictures and effects
    // are rasterised at); shares abort (a fresh flag when null). Null when Cairo refuses the size.
    static CPtr<TreeRenderTarget> Create(const CSize& size, CPtr<AbortFlag> abort, double unitsPerInch = 72.0);

    // Pictures that the output embeds as their JPEG files are drawn as the files alone, without being decoded
    // (IRenderTarget::DrawPictureFile): for output that never rasterises them.
    void SetCarriesPictureFiles(bool on);
    // The recording so far; drawing after it goes nowhere.
    CPtr<RenderTree> GetTree();

private:
    TreeRenderTarget(detail::CairoSurface surface, const CSize& size, double unitsPerInch);

    detail::CairoSurface m_recording;
    CSize m_size;
    double m_unitsPerInch;
    CPtr<RenderTree> m_tree;
};

} // namespace OrvexGDI

using OrvexGDI::RenderTree;
using OrvexGDI::TreeRenderTarget;
