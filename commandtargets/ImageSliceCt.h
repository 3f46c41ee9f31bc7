#pragma once
// CImageSliceCt: Image Slice (1346) puts a slice over the selection's bounds as one undo step; Slice Properties
// (1345, also a double click on a slice) edits the one selected slice's link, text and rollover states in its
// dialog, adding the rollover layers the states need, all one undo step.
#include "commandtargets/BaseCt.h"

class CImageSliceDo;

class CImageSliceCt : public CBaseCt {
public:
    static constexpr UINT kInsertSlice = 1346;
    static constexpr UINT kSliceProperties = 1345;

    CImageSliceCt();

    // Public so that tests and scripts can run them.
    void OnInsertSlice();
    void OnSliceProperties();

protected:
    void OnUpdateInsertSlice(CCmdUI* ui);
    void OnUpdateSliceProperties(CCmdUI* ui);

    DECLARE_MESSAGE_MAP()

private:
    CImageSliceDo* selectedSlice() const;
};
