#pragma once
// An L-shaped corner piece, the vertical arm on the left and the horizontal arm at the top.
#include "attributes/QuickShapeInfo.h"

class CQuickShapeCorner : public CQuickShapeInfo {
public:
    CQuickShapeCorner();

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
