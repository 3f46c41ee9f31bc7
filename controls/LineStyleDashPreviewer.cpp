/*
 * Hands a given style to the shared line previewer and draws centred text for a null one; the
 * style is only pointed to, so it must outlive this object.
 */
#include "controls/LineStyleDashPreviewer.h"

#include "platform/common/OCResString.h"
#include "platform/ui/LineStylePreviewer.h"

#include <QPainter>

namespace {
constexpr unsigned kCustomDashText = 1127;
}

void CLineStyleDashPreviewer::DrawForeground(QPainter& painter, const QRect& rect, const QColor& colour) const
{
    if (m_style) {
        OrvexUiGdi::CLineStylePreviewer(*m_style, 0).Draw(painter, rect, colour);
        return;
    }
    painter.save();
    painter.setPen(colour);
    painter.drawText(rect, Qt::AlignCenter, LoadResString(kCustomDashText));
    painter.restore();
}
