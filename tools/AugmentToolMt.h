#pragma once
// CAugmentToolMt: the "Freeform Paint Tool". The area brushed with the nib is added to the selected shapes it
// touches: they are merged into one shape with the look of the first, and the stroke is united with it, as one
// undo step "Freeform Paint". A stroke that touches no selected shape becomes a new shape of its own.
#include "tools/VectorManipulationToolMt.h"

class CAugmentToolMt : public CVectorManipulationToolMt {
public:
    CAugmentToolMt();
    ~CAugmentToolMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CAugmentToolMt"); }
    void BuildContextBar() override;
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

protected:
    int GetStrokeSpread() const override;
    void ApplyStroke(O2DPolyCurve& outline, int spread, UINT flags, const CPoint& point) override;

private:
    // Inserts a new shape of the painted area with the project's default look.
    void insertNewShape(const O2DPolyCurve& outline);
};
