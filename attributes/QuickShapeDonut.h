#pragma once
// A ring, or a part of one cut by an enclosed angle; a pie without a hole.
#include "attributes/QuickShapeInfo.h"

class CQuickShapeDonut : public CQuickShapeInfo {
public:
    CQuickShapeDonut();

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
