#pragma once
// CCloneToolMt: copies the brushed area of shapes. For every shape under the stroke the part inside the painted
// area becomes new shapes with the same look, placed over the drawing, as one undo step "Vector Clone"; the
// shapes themselves stay as they are. Each outline becomes an object together with the holes inside it.
#include "tools/VectorManipulationToolMt.h"

class CCloneToolMt : public CVectorManipulationToolMt {
public:
    // Where the tool is chosen from: the tools menu and the brushing tools' context bars.
    static constexpr UINT kCloneToolCommand = 2406;

    CCloneToolMt();
    ~CCloneToolMt() override;

    QString GetToolClassName() const override { return QStringLiteral("CCloneToolMt"); }
    bool GetCursor(HCURSOR& out) const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;

protected:
    void ApplyStroke(O2DPolyCurve& outline, int spread, UINT flags, const CPoint& point) override;
};
