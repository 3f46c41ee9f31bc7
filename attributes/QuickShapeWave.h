#pragma once
// A band whose top and bottom edges are waves of half-period cubics; its handles are the zigzag's.
#include "attributes/QuickShapeZigZag.h"

class CQuickShapeWave : public CQuickShapeZigZag {
public:
    CQuickShapeWave();

    QString GetRuntimeClassName() const override;
    std::unique_ptr<CQuickShapeInfo> CreateNew() const override;
    void BuildOutline(O2DPolyPolyCurve& out) const override;
};
