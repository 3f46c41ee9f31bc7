#pragma once
// CPageTypeCategoryGrid: one picture cell per top-level page-type category (its preview and name), for the
// choosers to jump to a category's page types. Flags hide content-only, non-layout or unrestricted categories.
#include "document/PageTypeLoader.h"
#include "platform/ui/GridCategoryCtrl.h"

#include <vector>

class MivoPageTypeGrid;

class CPageTypeCategoryGrid : public OrvexUiGdi::CGridCategoryCtrl {
public:
    static constexpr int kCellSize = 122;

    class Cell : public OrvexUiGdi::CBitmapCell {
    public:
        Cell(const QString& text, int key) : CBitmapCell(text, true, false), m_key(key) {}
        int GetKey() const { return m_key; }

    private:
        int m_key;
    };

    explicit CPageTypeCategoryGrid(QWidget* parent = nullptr);

    bool includeContentCategories = true;
    bool layoutOnly = false;
    bool restrictedTypes = false;

    void Fill(const std::vector<PageTypeLoader::PageTypeCategory>& categories);
    void FillFromManager();
    void FillFromLoader(const MivoPageTypeGrid& grid);
    // Selects the first cell whose key (the category's project kind) is key; false when none.
    bool SelectByDocumentType(int key);
    // The selected category's name; empty when none.
    QString GetSelectedName() const;
};
