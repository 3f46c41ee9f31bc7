#pragma once
// An arrow pointing up: a head of some height over a shaft of some thickness.
#include "attributes/QuickShapeInfo.h"

class CQuickShapeArrow : public CQuickShapeInfo {
public:
    CQuickShapeArrow();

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

protected:
    explicit CQuickShapeArrow(int defaultNameId);

    // The measures of the outline in a box of the given size: the margin beside the shaft, the head's height
    // and the inset of its barbs. The double arrow halves the height before taking the head from it.
    struct Parts {
        int margin = 0;
        int head = 0;
        int inset = 0;
    };
    Parts MeasureParts(int width, int height, bool halveHeight) const;
};
