#pragma once
// CKnifeShapeToolCt: Cut (2670) and Inverse Cut (2671) of the knife-shape tool. Both cut the selection along the
// cutter's outline with the freehand scissors, which then become the view's tool with the pieces selected;
// Inverse Cut also removes the pieces that lie outside the cutter, in the same undo step.
#include "commandtargets/BaseCt.h"

class CKnifeShapeToolCt : public CBaseCt {
public:
    static constexpr UINT kCut = 2670;
    static constexpr UINT kInverseCut = 2671;

    // False, with a failed check, when nothing is selected or the knife-shape tool is not the view's tool.
    bool CutWithShape(bool inverse);

protected:
    void OnCut();
    void OnInverseCut();

    DECLARE_MESSAGE_MAP()
};
