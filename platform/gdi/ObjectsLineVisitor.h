#pragma once
// CObjectsLineVisitor: a line style visitor that takes every piece as a polygon set for OnPolygon, which the
// deriving class implements.
#include "platform/gdi/LineStyleVisitor.h"

namespace OrvexGDI {

class CObjectsLineVisitor : public CLineStyleVisitor {
public:
    // Fewer than three points give nothing.
    void OnPointArray(const O2DArrayDblPoint& points) override;
};

} // namespace OrvexGDI

using OrvexGDI::CObjectsLineVisitor;
