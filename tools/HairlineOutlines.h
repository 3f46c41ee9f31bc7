#pragma once
// Outlines that follow every move of a drag, drawn as aliased one-pixel lines straight into a bitmap context's
// pixels. Cairo stroking the tens of thousands of segments of hundreds of outlines built a polygon of its own on
// every move, a heap grown and given back each time, and cost most of the move.
#include "platform/geom/O2DLtGeneral.h"

#include <QPoint>
#include <QtGlobal>

#include <initializer_list>
#include <vector>

class O2DPolyPolygon;
namespace OrvexGDI {
class CRenderContextStack;
}

class CHairlineOutlines {
public:
    // Draws every contour of the outlines under place and the context's own transform in colour (0x00BBGGRR)
    // with alpha. False when the context has no pixels of its own: the caller strokes the outlines itself.
    bool Draw(OrvexGDI::CRenderContextStack& context, const O2DLtGeneral& place, quint32 colour, int alpha,
              std::initializer_list<const O2DPolyPolygon*> outlines);
    bool Draw(OrvexGDI::CRenderContextStack& context, const O2DLtGeneral& place, quint32 colour, int alpha,
              const std::vector<const O2DPolyPolygon*>& outlines);

private:
    // Kept between moves, so that a drag allocates nothing per contour.
    std::vector<QPoint> m_points;
};
