#pragma once
// An arrow pointing up and down; its handles are the arrow's.
#include "attributes/QuickShapeArrow.h"

class CQuickShapeDoubleArrow : public CQuickShapeArrow {
public:
    CQuickShapeDoubleArrow();

    QString GetRuntimeClassName() const override;
    std::unique_ptr<CQuickShapeInfo> CreateNew() const override;
    void BuildOutline(O2DPolyPolyCurve& out) const override;
    void GetHandleTooltip(QString& out, int handle) const override;
};
