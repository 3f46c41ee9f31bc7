#pragma once
// CAssetLetterAlignmentGrid: the letter origin editor's grid of letters. All letters are drawn at one ratio of
// document units to pixels, the largest filling its cell, and stand on one shared baseline.
#include "platform/common/OCUnit.h"
#include "platform/ui/GridCategoryCtrl.h"

class CAssetLetterAlignmentCell;

class CAssetLetterAlignmentGrid : public OrvexUiGdi::CGridCategoryCtrl {
public:
    // The cell of the first category whose letter is largest against its cell, at 750 document units a pixel;
    // null (index -1) when no letter is larger than its cell at that ratio.
    CAssetLetterAlignmentCell* FindLargestLetterCell(int* index = nullptr) const;
    // Every cell's scale from the largest letter's bounds; 1 for all without a largest letter.
    void UpdateCellScales();

    const OCUnit& GetBaseline() const { return m_baseline; }
    // Stored and given to every cell when it differs from the present one.
    void SetBaseline(const OCUnit& baseline);
    void ApplyBaseline();
    // The mean distance by which the letters' render bounds reach below their outlines (0 without cells),
    // set as the shared baseline.
    OCUnit ComputeBaseline();

    // The cells of the first category, in order.
    std::vector<CAssetLetterAlignmentCell*> LetterCells() const;

private:
    OCUnit m_baseline{0.0, {OCUnit::kInternal, 1.0}};
};
