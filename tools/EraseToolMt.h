#pragma once
// CEraseToolMt: the "Erase Tool". The area brushed with the nib is cut out of the shapes under it: a curve stays
// a curve, other shapes become curves of what is left, a picture becomes a frame showing the rest, frames keep
// their pictures and groups are rebuilt from their members' pieces, each in place of what it replaces, as one
// undo step "Vector Erase". A stroke that traces to nothing selects at the pointer instead.
#include "tools/VectorManipulationToolMt.h"

class CEraseToolMt : public CVectorManipulationToolMt {
public:
    CEraseToolMt();
    ~CEraseToolMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CEraseToolMt"); }
    void BuildContextBar() override;
    int GetOverlayOpacity() const override { return 240; }
    // The erased area shows in the document's background colour.
    COLORREF GetStrokeColour() const override;
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

protected:
    void ApplyStroke(O2DPolyCurve& outline, int spread, UINT flags, const CPoint& point) override;
};
