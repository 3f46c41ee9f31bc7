#pragma once
// CQShapeMt: the QuickShape tool, which draws the quick shape of its shape type; the knife-shape (scissor
// shape) tool and the QuickShape node tool are of its kind and keep a shape type too.
#include "tools/PlaceholderMt.h"

class CQShapeMt : public CPlaceholderMt {
public:
    explicit CQShapeMt(QString className = QStringLiteral("CQShapeMt"))
        : CPlaceholderMt(std::move(className), {QStringLiteral("CQShapeMt")})
    {
    }
    int GetShapeType() const { return m_shapeType; }
    void SetShapeType(int type) { m_shapeType = type; }

private:
    int m_shapeType = 0;
};
