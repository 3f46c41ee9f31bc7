#pragma once
// The solid of one or more flat outlines: rings of the bevel and extrusion profiles joined by quads, front and
// back caps, turned and seen through the lens; and its painting with Cairo, faces back to front.
#include "platform/threed/Parameters.h"
#include "platform/win/Rect.h"

#include <cstdint>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace O3dApplet::detail {

struct Point2 {
    double x = 0.0;
    double y = 0.0;
};
using Contour = std::vector<Point2>;

// One flat outline with its paint: a colour for the walls, and for the front face either the colour or a
// picture of the fill over the outline's box (premultiplied ARGB32, pixelsPerUnit pixels per unit).
struct Part {
    std::vector<Contour> contours;   // document units, closed (no repeated last point)
    std::uint32_t colour = 0xFF808080;   // 0xAARRGGBB, alpha the part's opacity
    cairo_surface_t* texture = nullptr;  // not owned; may be null
    CRect textureBox;                    // the document box the texture covers
};

struct Face {
    enum Kind { Front, Back, Wall };
    Kind kind = Wall;
    int part = 0;
    std::vector<Orvex3D::Vector> points;    // view space after projection: x, y in units, z the distance
    std::vector<Orvex3D::Vector> normals;   // view space; one per corner for walls, one for caps
    std::vector<int> counts;                // caps: points per contour
    double depth = 0.0;                     // mean distance from the eye
    // Walls: where each corner takes the fill's picture from, in widths and heights of the part's box (beyond
    // 0..1 the picture repeats, or its edge stretches when it does not tile).
    std::vector<Point2> uv;
};

using Vector3 = Orvex3D::Vector;

class Solid {
public:
    // Builds and projects the faces of the parts about their common centre; hidden faces are dropped.
    Solid(const std::vector<Part>& parts, const Parameters& parameters);

    bool IsEmpty() const { return m_faces.empty(); }
    // The projected box, document units (grown to whole units).
    CRect GetBBox() const;
    // Paints the faces into cr, whose user space is document units.
    void Paint(cairo_t* cr, const std::vector<Part>& parts) const;
    const std::vector<Face>& Faces() const { return m_faces; }

    // The colour a surface of this normal (view space) and base colour gets under the parameters' lights.
    static std::uint32_t Shade(const Parameters& p, const Orvex3D::Vector& normal, std::uint32_t colour);

private:
    struct Ring {
        double inset = 0.0;   // towards the inside, units; negative grows
        double z = 0.0;       // 0 at the front, negative further back
    };
    std::vector<Ring> Rings(double maxInset) const;
    void AddPart(const Part& part, int index);
    // The picture coordinates of a wall's corner: p in model space, s its distance along the contour.
    Point2 WallUv(const Vector3& p, double s, const Point2& wallNormal) const;
    void PaintPictureWall(cairo_t* cr, const Face& face, const Part& part, double grow) const;
    Orvex3D::Vector Project(const Orvex3D::Vector& model) const;
    Orvex3D::Vector Turn(const Orvex3D::Vector& normal) const;
    bool FacesEye(const Orvex3D::Vector& viewNormal, const Orvex3D::Vector& viewPoint) const;

    Parameters m_p;
    Point2 m_centre;
    // The part being added: its box, the solid's whole depth and the contour's length.
    double m_left = 0.0, m_top = 0.0, m_width = 1.0, m_height = 1.0, m_depth = 1.0, m_perimeter = 1.0;
    double m_eye = 1.0;
    std::vector<Face> m_faces;
};

} // namespace O3dApplet::detail
