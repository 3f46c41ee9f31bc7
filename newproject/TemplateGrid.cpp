/*
 * Forwards each request to one of two stacked grids and passes their callbacks on through
 * std::function members. Searches, category paths and selection queries follow the current mode,
 * whereas SetFolder and HasItems take the mode as an argument and can therefore address the hidden
 * grid. Location changes from either side meet in SetLocation, which reports a value once.
 * Selection and double-click notifications pass through OnChildNotify, which lets through those of
 * the visible grid.
 */
#include "newproject/TemplateGrid.h"

#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/CtrlId.h"

using OrvexUiGdi::CGridCategoryCell;
using OrvexUiGdi::CGridCategoryCtrl;

namespace {
constexpr unsigned kIdsLayouts = 2164;
constexpr unsigned kIdsThemes = 63555;
} // namespace

CTemplateGrid::CTemplateGrid(QWidget* parent)
    : OUIControl(parent), m_layouts(new CAssetLayoutPageTypeGrid(this)), m_themes(new CThemeGrid(this))
{
    SetDlgCtrlID(m_layouts, kLayoutsGridId);
    SetDlgCtrlID(m_themes, kThemeGridId);
    m_layouts->setObjectName(QStringLiteral("layoutsGrid"));
    m_themes->setObjectName(QStringLiteral("themeGrid"));
    m_layouts->setAccessibleName(LoadResString(kIdsLayouts));
    m_themes->setAccessibleName(LoadResString(kIdsThemes));
    // The relays test their targets at the time of the call, so the owner may set or clear the
    // callbacks after construction.
    m_layouts->onTreeLoaded = [this] {
        if (onItemsLoaded)
            onItemsLoaded();
    };
    // The one relay of the layouts grid's progress, however often the dialog loads.
    m_layouts->onProgress = [this](const ProgressValue* value) {
        if (onProgress)
            onProgress(value);
    };
    m_themes->onLocationChanged = [this](CThemeGrid::Location::Value location) { SetLocation(location); };
    for (CGridCategoryCtrl* child : {static_cast<CGridCategoryCtrl*>(m_layouts.data()), static_cast<CGridCategoryCtrl*>(m_themes.data())})
        child->SetNotifyHandler([this, child](int code, CGridCategoryCell*, QPoint) { return OnChildNotify(child, code); });
    ShowChild(m_mode);
}

CTemplateGrid::~CTemplateGrid()
{
    // The grids' workers post to the grids: they stop before anything goes.
    if (m_layouts)
        m_layouts->StopWorkers();
    // StopPreviews joins the loader thread, so destruction can wait for the picture being drawn.
    // The theme grid's own destructor calls it again, which then finds no thread to join.
    if (m_themes)
        m_themes->StopPreviews();
}

void CTemplateGrid::ShowChild(int mode)
{
    m_mode = mode;
    m_layouts->setVisible(mode == kModeCategories);
    m_themes->setVisible(mode == kModePacks);
}

CGridCategoryCtrl* CTemplateGrid::GetActiveChild() const
{
    switch (m_mode) {
    case kModeCategories:
        return m_layouts;
    case kModePacks:
        return m_themes;
    default:
        return nullptr;
    }
}

void CTemplateGrid::SetFilter(int mode, CAssetLayoutPageTypeGrid::LayoutFilter filter)
{
    if (mode == kModeCategories)
        m_layouts->SetFilter(std::move(filter));
}

void CTemplateGrid::SetLocation(int location)
{
    // An unchanged location ends here, so SetFolder may report a location that the theme grid's
    // callback has already delivered without the listener hearing it twice.
    if (m_location == location)
        return;
    m_location = location;
    if (onLocationChanged)
        onLocationChanged(m_location);
}

void CTemplateGrid::SetFolder(const QString& text, int mode, bool switchChild)
{
    if (onProgress)
        onProgress(nullptr);
    if (mode == kModeCategories) {
        m_layouts->LoadAll();
        SetLocation(CThemeGrid::Location::Packs);
    } else if (mode == kModePacks) {
        m_themes->ShowPackById(text);
        // The theme grid's callback is not enough here. If pack A was open, mode 0 then set this
        // location to Packs, and pack B is opened now, the theme grid stays at Pack and calls
        // nobody; this line brings the two back in step.
        SetLocation(m_themes->GetLocation());
    }
    // The switch comes after the load, so until then OnChildNotify still judges notifications by
    // the previous mode.
    if (switchChild)
        ShowChild(mode);
}

void CTemplateGrid::Search(const QString& words, int dateFilter)
{
    m_searchText = words;
    m_dateFilter = dateFilter;
    if (onProgress)
        onProgress(nullptr);
    if (m_mode == kModeCategories)
        m_layouts->Search(words, dateFilter);
    else if (m_mode == kModePacks)
        m_themes->Search(words, dateFilter);
}

void CTemplateGrid::ShowCategoryPath(const QString& path)
{
    if (m_mode == kModeCategories)
        m_layouts->ShowPath(path);
    else if (m_mode == kModePacks)
        m_themes->ShowCategoryPath(path);
    else
        OC_VERIFY(!"no grid for the mode");
}

QString CTemplateGrid::GetSelectedKey() const
{
    if (m_mode == kModeCategories)
        return m_layouts->GetSelectedKey();
    if (m_mode == kModePacks)
        return m_themes->GetSelectedLayoutKey();
    return {};
}

AssetLookupResult CTemplateGrid::GetSelectedLayout() const
{
    const QString key = GetSelectedKey();
    // Without a selection the result is a default one and no lookup is made.
    if (key.isEmpty())
        return {};
    return LookupAssetByKey(key, AssetType::Layout, true, false);
}

bool CTemplateGrid::HasItems(int mode) const
{
    if (mode == kModeCategories)
        return !m_layouts->GetCells().empty();
    if (mode == kModePacks)
        return !m_themes->GetCells().empty();
    return false;
}

long CTemplateGrid::OnChildNotify(CGridCategoryCtrl* child, int code)
{
    // A hidden grid's changes are not the dialog's concern.
    if (child != GetActiveChild())
        return 0;
    if (code == CGridCategoryCtrl::kNotifySelectionChanged && onSelectionChanged)
        onSelectionChanged();
    // The listener gets the grid's current cell, not the one in the notification; with no current
    // cell the double click is dropped.
    if (code == CGridCategoryCtrl::kNotifyDoubleClick && onCellActivated && child->GetCurrentCell())
        onCellActivated(child->GetCurrentCell());
    return 0;
}

void CTemplateGrid::resizeEvent(QResizeEvent* event)
{
    OUIControl::resizeEvent(event);
    // Both grids take the full area, the hidden one too, so ShowChild needs no layout step.
    m_layouts->setGeometry(rect());
    m_themes->setGeometry(rect());
}
