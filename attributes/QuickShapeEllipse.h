#pragma once
// An ellipse, or a pie cut from it by an enclosed angle from a start angle.
#include "attributes/QuickShapeInfo.h"

class CQuickShapeEllipse : public CQuickShapeInfo {
public:
    CQuickShapeEllipse();

    QString GetRuntimeClassName() const override;
    std::unique_ptr<CQuickShapeInfo> CreateNew() const override;
    void BuildOutline(O2DPolyPolyCurve& out) const override;
    void GetHandleTooltip(QString& out, int handle) const override;
    int GetHandleDefault(int handle) const override;
    void GetHandleName(QString& out, int handle) const override;
    int GetHandleUnit(int handle) const override;
    void GetHandleRange(int handle, OCUnit& min, OCUnit& max) const override;
    void GetHandleUnitValue(int handle, OCUnit& out) const override;
    void SetHandleFromUnit(int handle, const OCUnit& value) override;
};
