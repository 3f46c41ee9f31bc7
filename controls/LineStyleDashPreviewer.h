#pragma once
// CLineStyleDashPreviewer: draws an entry of the dash-pattern list: the pattern as a line sample, or the text
// "Custom..." for the entry that stands for a pattern of the person's own.
#include <QColor>
#include <QRect>

class QPainter;
namespace OrvexGDI {
class CLineStyle;
}

class CLineStyleDashPreviewer {
public:
    // style may be null (the custom entry).
    explicit CLineStyleDashPreviewer(const OrvexGDI::CLineStyle* style) : m_style(style) {}
    void DrawForeground(QPainter& painter, const QRect& rect, const QColor& colour) const;

private:
    const OrvexGDI::CLineStyle* m_style;
};
