/*
 * Gives the letters of the grid's first category a common scale and baseline. UpdateCellScales
 * measures each letter against the one that overflows its cell the most, and ComputeBaseline
 * averages the space below the outlines and passes it on through SetBaseline and ApplyBaseline.
 */
#include "assetui/AssetLetterAlignmentGrid.h"

#include "assetui/AssetLetterAlignmentCell.h"

#include <algorithm>

namespace {

// The ratio at which a letter counts as larger than its cell.
constexpr double kAlignmentUnitsPerPixel = 750.0;
constexpr OCUnit::UnitId kAlignmentGridUnit{OCUnit::kInternal, 1.0};

} // namespace

std::vector<CAssetLetterAlignmentCell*> CAssetLetterAlignmentGrid::LetterCells() const
{
    // An empty grid gives an empty list, and cells of other kinds are left out.
    std::vector<CAssetLetterAlignmentCell*> cells;
    const auto* category = GetRoot().GetCount() > 0
                               ? dynamic_cast<const OrvexUiGdi::CGridCategoryInfo*>(GetRoot().GetAt(0))
                               : nullptr;
    for (int i = 0; category && i < category->GetCount(); ++i)
        if (auto* cell = dynamic_cast<CAssetLetterAlignmentCell*>(category->GetAt(i)))
            cells.push_back(cell);
    return cells;
}

CAssetLetterAlignmentCell* CAssetLetterAlignmentGrid::FindLargestLetterCell(int* index) const
{
    if (index)
        *index = -1;
    const auto* category = GetRoot().GetCount() > 0
                               ? dynamic_cast<const OrvexUiGdi::CGridCategoryInfo*>(GetRoot().GetAt(0))
                               : nullptr;
    if (!category)
        return nullptr;
    CAssetLetterAlignmentCell* largest = nullptr;
    // Starting at 1.0 means that only a letter larger than its cell can win; if all fit, the
    // result is null and the index stays -1. In a 100 x 100 cell, bounds of 150000 x 75000 units
    // are 200 x 100 pixels, so r is 0.5.
    double smallest = 1.0;
    for (int i = 0; i < category->GetCount(); ++i) {
        auto* cell = dynamic_cast<CAssetLetterAlignmentCell*>(category->GetAt(i));
        if (!cell)
            continue;
        const CRect bounds = cell->GetObjectsBounds();
        if (bounds.Width() <= 0 || bounds.Height() <= 0)
            continue;
        const double r = std::min(category->GetCellHeight() / (bounds.Height() / kAlignmentUnitsPerPixel),
                                  category->GetCellWidth() / (bounds.Width() / kAlignmentUnitsPerPixel));
        if (r < smallest) {
            smallest = r;
            largest = cell;
            // Counts every cell of the category, so it can differ from the position in
            // LetterCells.
            if (index)
                *index = i;
        }
    }
    return largest;
}

void CAssetLetterAlignmentGrid::UpdateCellScales()
{
    CAssetLetterAlignmentCell* largest = FindLargestLetterCell();
    const CRect reference = largest ? largest->GetObjectsBounds() : CRect();
    for (CAssetLetterAlignmentCell* cell : LetterCells()) {
        const CRect bounds = cell->GetObjectsBounds();
        // With no letter too large, all are drawn at full scale.
        if (!largest || reference.Width() <= 0 || reference.Height() <= 0) {
            cell->SetScale(1.0);
            continue;
        }
        // Against a reference of 1000 x 800, a letter of 500 x 600 gets min(0.5, 0.75) = 0.5. The
        // reference itself gets 1.0.
        cell->SetScale(std::min(double(bounds.Width()) / reference.Width(),
                                double(bounds.Height()) / reference.Height()));
    }
}

void CAssetLetterAlignmentGrid::SetBaseline(const OCUnit& baseline)
{
    // An equal value does not reach the cells, so cells added later need ApplyBaseline.
    if (baseline.GetValue(kAlignmentGridUnit.type) == m_baseline.GetValue(kAlignmentGridUnit.type))
        return;
    m_baseline = baseline;
    ApplyBaseline();
}

void CAssetLetterAlignmentGrid::ApplyBaseline()
{
    for (CAssetLetterAlignmentCell* cell : LetterCells())
        cell->SetBaseline(m_baseline);
    update();
}

OCUnit CAssetLetterAlignmentGrid::ComputeBaseline()
{
    const std::vector<CAssetLetterAlignmentCell*> cells = LetterCells();
    long long reach = 0;
    for (CAssetLetterAlignmentCell* cell : cells)
        reach += cell->GetObjectsBounds().bottom - cell->GetObjectsOutlineBounds().bottom;
    // Gaps of 30, 0 and 60 units give 90 / 3 = 30; the division drops any remainder. No cells give
    // 0.
    const long long mean = cells.empty() ? 0 : reach / static_cast<long long>(cells.size());
    SetBaseline(OCUnit(double(mean), kAlignmentGridUnit));
    return m_baseline;
}
