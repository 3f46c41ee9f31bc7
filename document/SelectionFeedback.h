#pragma once
// SelectionFeedback: the view's record of where the current selection lies (its frame and the transform it is
// drawn through, the spread, the rotation angle, the shear and two line flags), which mouse tools, rulers and the
// transform pane read, and which formats the selection's place and size for the tools' status line.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Rect.h"

#include <QString>

class SelectionFeedback {
public:
    // Spread, frame and transform; the angle back to 0.
    void Set(int spreadIndex, const CRect& bounds, const O2DLtGeneral& transform);
    void SetSpreadIndex(int index) { m_spreadIndex = index; }
    // The frame and the transform it is drawn through; spread and angle kept.
    void SetBounds(const CRect& bounds, const O2DLtGeneral& transform)
    {
        m_bounds = bounds;
        m_transform = transform;
    }
    // Hundredths of a degree.
    void SetAngle(int angle) { m_angle = angle; }
    void SetShear(double shear) { m_shear = shear; }
    // Whether every selected object is a horizontal, respectively vertical, line.
    void SetFlags(bool first, bool second)
    {
        m_first = first;
        m_second = second;
    }

    int GetSpreadIndex() const { return m_spreadIndex; }
    const CRect& GetBounds() const { return m_bounds; }
    const O2DLtGeneral& GetTransform() const { return m_transform; }
    int GetAngle() const { return m_angle; }
    double GetShear() const { return m_shear; }
    bool GetFirstFlag() const { return m_first; }
    bool GetSecondFlag() const { return m_second; }

    // The bounding rectangle of the frame mapped through the transform.
    CRect GetTransformedBounds() const;
    // The frame moved to where the transform puts its top-left corner, its size kept.
    CRect GetPlacedBounds() const;
    // "label: x, y" for a frame without size, else "label: x, y, w, h" in the current units, through display
    // (the tool's transform to displayed units); a rotation follows in degrees.
    bool FormatDescription(QString& out, const QString& label, const O2DLtGeneral& display) const;

private:
    int m_spreadIndex = -1;
    CRect m_bounds;
    O2DLtGeneral m_transform;
    int m_angle = 0;
    double m_shear = 0.0;
    bool m_first = false;
    bool m_second = false;
};
