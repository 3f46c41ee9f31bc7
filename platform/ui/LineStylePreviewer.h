#pragma once
// CLineStylePreviewer: draws a line style as a short horizontal sample: its dashes, its double or triple lines
// and its ends. The mask says which ends show: starts (16) or ends (32) alone, both otherwise.
#include <QColor>
#include <QRect>

class QPainter;

namespace OrvexGDI {
class CLineStyle;
}

namespace OrvexUiGdi {

class CLineStylePreviewer {
public:
    static constexpr int kMaskStarts = 16;
    static constexpr int kMaskEnds = 32;

    CLineStylePreviewer(const OrvexGDI::CLineStyle& style, int mask) : m_style(style), m_mask(mask) {}

    // Draws the sample across rect, vertically centred, in colour.
    void Draw(QPainter& painter, const QRect& rect, const QColor& colour) const;

private:
    const OrvexGDI::CLineStyle& m_style;
    int m_mask;
};

} // namespace OrvexUiGdi
