#pragma once
// CTemplateGrid: the middle of the template dialog. Two grids on top of each other, one shown at a time: the
// layouts by category (mode 0) and the layouts by pack (mode 1). It routes the dialog's requests to the grid of
// the current mode and turns the grids' notifications into the few the dialog listens to.
#include "assets/AssetLookup.h"
#include "newproject/AssetLayoutPageTypeGrid.h"
#include "newproject/ThemeGrid.h"
#include "platform/ui/OUIControl.h"

#include <QPointer>

#include <functional>

class CTemplateGrid : public OUIControl {
public:
    static constexpr int kLayoutsGridId = 7129;
    static constexpr int kThemeGridId = 7130;
    enum Mode { kModeCategories = 0, kModePacks = 1 };

    explicit CTemplateGrid(QWidget* parent = nullptr);
    ~CTemplateGrid() override;

    void ShowChild(int mode);
    int GetMode() const { return m_mode; }
    // The grid of the current mode.
    OrvexUiGdi::CGridCategoryCtrl* GetActiveChild() const;
    CAssetLayoutPageTypeGrid* GetLayoutsGrid() const { return m_layouts; }
    CThemeGrid* GetThemeGrid() const { return m_themes; }

    // The layouts grid takes the filter (mode 0); other modes ignore it.
    void SetFilter(int mode, CAssetLayoutPageTypeGrid::LayoutFilter filter);
    // Mode 0 lists the layouts again (the filter picks the category); mode 1 shows the pack of that id, or the
    // pack list. With switchChild the mode's grid is shown.
    void SetFolder(const QString& text, int mode, bool switchChild);
    void ShowFolder(const QString& text) { SetFolder(text, m_mode, false); }
    void Search(const QString& words, int dateFilter);
    // A category path of the layouts loaded (mode 0 only).
    void ShowCategoryPath(const QString& path);
    // The selected layout's key (mode 1 only inside a pack); empty without one.
    QString GetSelectedKey() const;
    // The selected key looked up as a layout, its pack locked while the result lives; empty without one.
    AssetLookupResult GetSelectedLayout() const;
    bool HasItems(int mode) const;
    int GetLocation() const { return m_location; }

    std::function<void(int location)> onLocationChanged;
    std::function<void(const ProgressValue*)> onProgress;
    std::function<void()> onSelectionChanged;
    std::function<void(OrvexUiGdi::CGridCategoryCell*)> onCellActivated;
    std::function<void()> onItemsLoaded;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    long OnChildNotify(OrvexUiGdi::CGridCategoryCtrl* child, int code);
    void SetLocation(int location);

    QPointer<CAssetLayoutPageTypeGrid> m_layouts;
    QPointer<CThemeGrid> m_themes;
    int m_mode = kModeCategories;
    int m_location = CThemeGrid::Location::Packs;
    QString m_searchText;
    int m_dateFilter = 0;
};
