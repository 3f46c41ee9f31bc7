#pragma once
// CFillBitmapMesh: the mesh of a mesh fill with the settings it is drawn with: how the colours of its points
// blend (bilinear, global bicubic, local bicubic), how finely the blend is drawn, and what Delete takes away
// through a point. Point colours are kept as the net's four channels (red, green, blue, alpha 0..255).
#include "platform/geom/O2DMesh.h"
#include "platform/win/WinTypes.h"

namespace OrvexGDI {

class CColour;

class CFillBitmapMesh : public O2DMesh_Net {
public:
    enum Interpolation { Bilinear = 0, GlobalBicubic = 1, LocalBicubic = 2 };
    static constexpr int kMaxQuality = 10;

    int GetInterpolation() const { return m_interpolation; }
    // Out of range becomes bilinear.
    void SetInterpolation(int interpolation);
    int GetQuality() const { return m_quality; }
    // Clamped to 0..kMaxQuality.
    void SetQuality(int quality);
    int GetDeleteMode() const { return m_deleteMode; }
    void SetDeleteMode(int mode);

    COLORREF GetColour(O2DMesh_NodeId id) const;
    BYTE GetNodeAlpha(O2DMesh_NodeId id) const;
    void SetNodeColour(O2DMesh_NodeId id, const CColour& colour);
    void SetNodeColour(O2DMesh_NodeId id, COLORREF rgb, BYTE alpha);
    bool HasSelection() const;
    // Every selected point takes the colour; false when none is selected.
    bool SetSelectedNodesColour(const CColour& colour);
    // The colour of the first selected point; false when none is selected.
    bool GetSelectedNodesColour(COLORREF& rgb) const;

    friend bool operator==(const CFillBitmapMesh& a, const CFillBitmapMesh& b)
    {
        return static_cast<const O2DMesh_Net&>(a) == static_cast<const O2DMesh_Net&>(b)
               && a.m_interpolation == b.m_interpolation && a.m_quality == b.m_quality
               && a.m_deleteMode == b.m_deleteMode;
    }

private:
    int m_interpolation = Bilinear;
    int m_quality = 2;
    int m_deleteMode = DeleteBoth;
};

} // namespace OrvexGDI

using OrvexGDI::CFillBitmapMesh;
