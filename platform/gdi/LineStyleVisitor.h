#pragma once
// CLineStyleVisitor: what CLineStyle::Generate and the line-end shapes report the pieces of a line to, in the
// path's units.
class O2DArrayDblPoint;
class O2DLtGeneral;
class O2DPolyPolygon;

namespace OrvexGDI {

class CChain;

class CLineStyleVisitor {
public:
    virtual ~CLineStyleVisitor() = default;

    // A piece as one closed contour.
    virtual void OnPointArray(const O2DArrayDblPoint& points) = 0;
    // A piece as a polygon set filled with the winding rule: a ring's hole runs the other way, and contours
    // running the same way add up to their union.
    virtual void OnPolygon(const O2DPolyPolygon& polygon) = 0;
    // A chain's item index laid where t (from the item's own units into the path's) puts it. Visitors that
    // only take shapes ignore it.
    virtual void OnDisplayListItem(const O2DLtGeneral& /*t*/, const CChain& /*chain*/, int /*index*/) {}
};

} // namespace OrvexGDI

using OrvexGDI::CLineStyleVisitor;
