/*
 * Declares a shape with two handles, one for the middle of the tail and one for the tip, both in
 * percent of the width. It does not override GetHandleRange, so the base class supplies the
 * limits.
 */
#pragma once
// A chevron pointing right.
#include "attributes/QuickShapeInfo.h"

class CQuickShapeChevron : public CQuickShapeInfo {
public:
    CQuickShapeChevron();

    QString GetRuntimeClassName() const override;
    std::unique_ptr<CQuickShapeInfo> CreateNew() const override;
    void BuildOutline(O2DPolyPolyCurve& out) const override;
    void GetHandleTooltip(QString& out, int handle) const override;
    int GetHandleDefault(int handle) const override;
    void GetHandleName(QString& out, int handle) const override;
    int GetHandleUnit(int handle) const override;
    void GetHandleUnitValue(int handle, OCUnit& out) const override;
    void SetHandleFromUnit(int handle, const OCUnit& value) override;
};
