#include "platform/gdi/FillBitmapMesh.h"

#include "platform/gdi/Colour.h"

#include <algorithm>
#include <cmath>

namespace OrvexGDI {

void CFillBitmapMesh::SetInterpolation(int interpolation)
{
    m_interpolation = interpolation >= Bilinear && interpolation <= LocalBicubic ? interpolation : Bilinear;
}

void CFillBitmapMesh::SetQuality(int quality) { m_quality = std::clamp(quality, 0, kMaxQuality); }

void CFillBitmapMesh::SetDeleteMode(int mode)
{
    m_deleteMode = mode >= DeleteBoth && mode <= DeleteColumn ? mode : DeleteBoth;
}

COLORREF CFillBitmapMesh::GetColour(O2DMesh_NodeId id) const
{
    if (!Contains(id))
        return 0;
    const std::array<double, 4>& v = Node(id).value;
    const auto byte = [](double c) { return BYTE(std::lround(std::clamp(c, 0.0, 255.0))); };
    return RGB(byte(v[0]), byte(v[1]), byte(v[2]));
}

BYTE CFillBitmapMesh::GetNodeAlpha(O2DMesh_NodeId id) const
{
    return Contains(id) ? BYTE(std::lround(std::clamp(Node(id).value[3], 0.0, 255.0))) : BYTE(0);
}

void CFillBitmapMesh::SetNodeColour(O2DMesh_NodeId id, COLORREF rgb, BYTE alpha)
{
    if (Contains(id))
        Node(id).value = {double(GetRValue(rgb)), double(GetGValue(rgb)), double(GetBValue(rgb)), double(alpha)};
}

void CFillBitmapMesh::SetNodeColour(O2DMesh_NodeId id, const CColour& colour)
{
    SetNodeColour(id, colour.GetRGB(), colour.GetAlpha());
}

bool CFillBitmapMesh::HasSelection() const
{
    return std::any_of(Nodes().begin(), Nodes().end(), [](const O2DMesh_Node& n) { return n.selected; });
}

bool CFillBitmapMesh::SetSelectedNodesColour(const CColour& colour)
{
    bool any = false;
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < Cols(); ++c) {
            if (Node({r, c}).selected) {
                SetNodeColour({r, c}, colour);
                any = true;
            }
        }
    }
    return any;
}

bool CFillBitmapMesh::GetSelectedNodesColour(COLORREF& rgb) const
{
    for (int r = 0; r < Rows(); ++r) {
        for (int c = 0; c < Cols(); ++c) {
            if (Node({r, c}).selected) {
                rgb = GetColour({r, c});
                return true;
            }
        }
    }
    return false;
}

} // namespace OrvexGDI
