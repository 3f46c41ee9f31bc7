#pragma once
// CLineEndGridCell: a cell of the line-end flyout's grid; it shows one line style's end through a previewer.
// The style belongs to the flyout, which outlives its grid.
#include "platform/ui/GridCategoryCtrl.h"

namespace OrvexGDI {
class CLineStyle;
}

class CLineEndGridCell : public OrvexUiGdi::CGridCategoryCell {
public:
    CLineEndGridCell(const OrvexGDI::CLineStyle& style, int endMask) : m_endMask(endMask), m_style(style) {}

    const OrvexGDI::CLineStyle& GetLineStyle() const { return m_style; }
    void Draw(QPainter& painter, const QRect& rect, int state) override;

private:
    int m_endMask;
    const OrvexGDI::CLineStyle& m_style;
};
