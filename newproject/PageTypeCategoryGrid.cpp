/*
 * Builds a flat grid of categories under one heading and finds cells in it by project kind. Each
 * fill replaces the whole content and reads the filter flags as it goes, so the flags must be set
 * beforehand; changing one later has no effect until the next fill.
 */
#include "newproject/PageTypeCategoryGrid.h"

#include "newproject/MivoPageTypeGrid.h"
#include "platform/kernel/Verify.h"

using OrvexUiGdi::CGridCategoryInfo;

namespace {
constexpr int kCategoryGridHeadingStyle = 8;
constexpr int kCategoryGridCellStyle = 2;

// The first two flags only rule categories out. The last test differs by mode: with layoutOnly a
// layout category is shown even if it is empty, otherwise any category that has something in it.
bool ShowsPageTypeCategory(const CPageTypeCategoryGrid& grid, const PageTypeLoader::PageTypeCategory& category)
{
    if (grid.restrictedTypes && !PageTypeLoader::IsRestrictedType(category.documentType))
        return false;
    if (!grid.includeContentCategories && category.AllPageTypesHaveContent())
        return false;
    return grid.layoutOnly ? category.isLayoutType : !category.IsEmpty();
}
} // namespace

CPageTypeCategoryGrid::CPageTypeCategoryGrid(QWidget* parent) : CGridCategoryCtrl(parent) {}

void CPageTypeCategoryGrid::Fill(const std::vector<PageTypeLoader::PageTypeCategory>& categories)
{
    Lock();
    Clear();
    CGridCategoryInfo* heading = AddCategory(std::make_unique<CGridCategoryInfo>());
    heading->AddCategoryStyle(kCategoryGridHeadingStyle, true);
    heading->SetCellStyle(kCategoryGridCellStyle);
    heading->SetCellWidth(kCellSize);
    heading->SetCellHeight(kCellSize);
    for (const PageTypeLoader::PageTypeCategory& category : categories) {
        if (!ShowsPageTypeCategory(*this, category))
            continue;
        auto cell = std::make_unique<Cell>(category.name, category.documentType);
        cell->SetBitmap(category.preview);
        AddCell(std::move(cell), heading);
    }
    // When the filters let nothing through, the heading goes too, leaving no rows at all;
    // SelectByDocumentType then finds no heading and returns false.
    if (!heading->HasChildren())
        RemoveRow(heading);
    Unlock();
    RecalcScrollbar();
    update();
}

void CPageTypeCategoryGrid::FillFromManager()
{
    Fill(PageTypeManager::GetInstance().GetCategories());
}

void CPageTypeCategoryGrid::FillFromLoader(const MivoPageTypeGrid& grid)
{
    Fill(grid.GetCategories());
}

// Searches only the first heading, which is enough because Fill makes just one. Several categories
// may share a project kind, and the first in fill order wins.
bool CPageTypeCategoryGrid::SelectByDocumentType(int key)
{
    const CGridCategoryInfo* heading = nullptr;
    for (int i = 0; i < GetNumOfItems(nullptr) && !heading; ++i)
        if (GetAt(nullptr, i)->IsCategory())
            heading = static_cast<const CGridCategoryInfo*>(GetAt(nullptr, i));
    if (!heading)
        return false;
    for (int i = 0; i < heading->GetCount(); ++i) {
        auto* cell = dynamic_cast<Cell*>(heading->GetAt(i));
        if (!OC_VERIFY(cell))
            continue;
        if (cell->GetKey() == key) {
            SetCurSel(cell, true, false, true);
            return true;
        }
    }
    return false;
}

QString CPageTypeCategoryGrid::GetSelectedName() const
{
    const auto* cell = dynamic_cast<const Cell*>(GetCurSel());
    return cell ? cell->GetText() : QString();
}
