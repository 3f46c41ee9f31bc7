#pragma once
// The quick-shape type groups: quick shapes that differ only in which preset types they offer. Each is a class
// of its own so that documents keep it by name; geometry, handles and persistence are the quick shape's.
#include "objects/QShapeDo.h"

class CQsGroup1Do : public CQShapeDo {
    OC_DECLARE_DYNCREATE()
public:
    CQsGroup1Do() = default;
    // A negative type keeps the rectangle description with its handles at 0.
    explicit CQsGroup1Do(int type);

    // Types 0 to 24.
    int GetShapeTypeCount() const override;
};

class CQsGroup2Do : public CQShapeDo {
    OC_DECLARE_DYNCREATE()
public:
    // Indexes 0 to 5 offer web, tear, cloud, chevron, badge and petal first.
    int GetShapeTypeAt(int index) const override;
};

class CQsGroup3Do : public CQShapeDo {
    OC_DECLARE_DYNCREATE()
public:
    // Types beyond the presets; setting one gives the last preset type.
    int GetShapeTypeAt(int index) const override;
};
