/*
 * Declares the star as a set of overrides that work through numbered handles: the getters turn a
 * stored value into a name, text or unit, SetHandleFromUnit stores an entered one, and
 * BuildOutline and GetOutlinePoints compute their points from the stored values when called.
 */
#pragma once
// A star of large and small tips with inner points that a twist turns.
#include "attributes/QuickShapeInfo.h"

class CQuickShapeStar : public CQuickShapeInfo {
public:
    CQuickShapeStar();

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
    void GetOutlinePoints(O2DArrayPoint& points) const override;
};
