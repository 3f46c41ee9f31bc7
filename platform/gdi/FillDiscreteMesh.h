#pragma once
// CFillDiscreteMesh: a fill drawn from a mesh of coloured points (CFillBitmapMesh). The mesh lies in the unit
// square of the rectangle its two controls span (top left, bottom right), so that fitting and moving the fill
// move the whole mesh. Each cell is drawn as a Cairo Coons patch, cut finer for the bicubic blends.
#include "platform/gdi/Fill.h"
#include "platform/gdi/FillBitmapMesh.h"
#include "platform/gdi/detail/RasterCache.h"

namespace OrvexGDI {

class CFillDiscreteMesh : public CFill {
    OC_DECLARE_DYNCREATE()
public:
    CFillDiscreteMesh();
    std::unique_ptr<CFill> Clone() const override;
    int GetFillType() const override { return TypeMesh; }

    const CFillBitmapMesh& GetMesh() const { return m_mesh; }
    CFillBitmapMesh& GetMesh() { return m_mesh; }
    // An invalid mesh is refused (false) and the fill keeps its own.
    bool SetMesh(const CFillBitmapMesh& mesh);
    // The rectangle the mesh's unit square is mapped to (document units); empty when the controls are.
    O2DDblPoint GetOrigin() const;
    O2DDblPoint GetExtent() const;
    // Mesh position to document point and back.
    O2DDblPoint ToDocument(const O2DDblPoint& meshPoint) const;
    O2DDblPoint ToMesh(const O2DDblPoint& point) const;
    bool HasArea() const;

    bool IsUntransformedEqual(const CFill& other) const override;
    size_t GetHash() const override;
    detail::CairoPattern CreatePattern(const RECT& bounds, const O2DLtGeneral& toDevice) const override;
    // A large mesh on a pixel device is drawn at half resolution over the part that can be seen and scaled up:
    // its colours change smoothly, and the patch rasteriser's cost goes with the pixels it covers. The last
    // picture is kept and reused while the mesh, the transform and the part seen stay the same.
    detail::CairoPattern CreateRasterPattern(const RECT& bounds, const O2DLtGeneral& toDevice,
                                             const RECT& deviceClip) const override;

    // Persist: "Mesh" with "Rows", "Cols", "Points" (x y per point), "Colours" (r g b a per point), "Types",
    // "Across" and "Down" (the curves' handles), "Interpolation", "Quality", "DeleteMode". A mesh that does
    // not read as a valid one becomes the 3 x 3 grid.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    std::vector<O2DDblPoint> MakeDefaultControls(const CRect& r) const override;

private:
    // The half-resolution picture of the device box left..bottom, as a pattern scaled up to it.
    detail::CairoPattern RasterisePicture(const RECT& bounds, const O2DLtGeneral& toDevice, double left, double top,
                                          double right, double bottom) const;

    CFillBitmapMesh m_mesh;
    detail::RasterCache m_cache;
};

} // namespace OrvexGDI

using OrvexGDI::CFillDiscreteMesh;
