/*
 * Keeps the selection's frame untransformed beside its transform and maps it again on each query,
 * so there is no derived rectangle to refresh when either changes.
 */
#include "document/SelectionFeedback.h"

#include "units/Units.h"

namespace {
constexpr int kDegreesUnit = 8;
} // namespace

void SelectionFeedback::Set(int spreadIndex, const CRect& bounds, const O2DLtGeneral& transform)
{
    m_spreadIndex = spreadIndex;
    m_bounds = bounds;
    m_transform = transform;
    m_angle = 0;
}

CRect SelectionFeedback::GetTransformedBounds() const
{
    CRect bounds = m_bounds;
    m_transform.ApplyToMaxRect(bounds);
    return bounds;
}

CRect SelectionFeedback::GetPlacedBounds() const
{
    CPoint corner = m_bounds.TopLeft();
    m_transform.ApplyTo(corner);
    return CRect(corner, m_bounds.Size());
}

bool SelectionFeedback::FormatDescription(QString& out, const QString& label, const O2DLtGeneral& display) const
{
    // Only the corner goes through the selection's transform, so a frame turned by 45 degrees
    // still reports its own width and height, not those of its larger bounding box.
    CRect shown = GetPlacedBounds();
    display.ApplyToMaxRect(shown);
    if (shown.IsRectEmpty())
        FormatUnitString(out, u"%s: %p", {label, POINT(shown.TopLeft())});
    else
        FormatUnitString(out, u"%s: %r", {label, RECT(shown)});
    if (m_angle != 0) {
        QString angle;
        FormatUnitString(angle, u" %u", {kDegreesUnit, m_angle});
        out += angle;
    }
    return true;
}
