/*
 * Stores the selection's displayed values as they are handed in, without computing or checking
 * them. Each setter replaces only its own part, so a caller that moves to another selection has to
 * refresh every part to keep the read-out consistent.
 */
#pragma once
// SelectionFeedback: the view's read-out of the selection (spread, frame, rotation, shear, line flags).
#include "platform/geom/O2DLtGeneral.h"
#include "platform/win/Rect.h"

class SelectionFeedback {
public:
    void SetSpreadIndex(int index) { m_spreadIndex = index; }
    // The frame and the transform it is drawn through.
    void SetBounds(const CRect& bounds, const O2DLtGeneral& transform)
    {
        // Kept untransformed beside its transform; whoever draws the frame applies one to the
        // other.
        m_bounds = bounds;
        m_transform = transform;
    }
    void SetRotation(int angle) { m_rotation = angle; }
    void SetShear(double shear) { m_shear = shear; }
    void SetLineFlags(bool allHorizontal, bool allVertical)
    {
        m_allHorizontal = allHorizontal;
        m_allVertical = allVertical;
    }

    int GetSpreadIndex() const { return m_spreadIndex; }
    const CRect& GetBounds() const { return m_bounds; }
    const O2DLtGeneral& GetTransform() const { return m_transform; }
    int GetRotation() const { return m_rotation; }
    double GetShear() const { return m_shear; }
    bool AllHorizontal() const { return m_allHorizontal; }
    bool AllVertical() const { return m_allVertical; }

private:
    // Stays -1 until a spread is set, so test it before using it as an index.
    int m_spreadIndex = -1;
    CRect m_bounds;
    O2DLtGeneral m_transform;
    int m_rotation = 0;
    double m_shear = 0.0;
    bool m_allHorizontal = false;
    bool m_allVertical = false;
};
