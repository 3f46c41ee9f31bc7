#include "app/MivoDockFarm.h"

#include "assetui/AssetGrid.h"
#include "assetui/AssetPackManagerDialog.h"
#include "assetui/AssetPackSearchAccordion.h"
#include "assets/AssetLayout.h"
#include "commands/CmdAutoFlow.h"
#include "document/Spread.h"
#include "newproject/AddNewPageDialog.h"
#include "newproject/AutoFlowDialog.h"
#include "panes/AlbumPane.h"
#include "panes/AlignPane.h"
#include "panes/ArrangePane.h"
#include "panes/BackgroundPane.h"
#include "panes/BrushPane.h"
#include "panes/ColourPane.h"
#include "panes/FramePane.h"
#include "panes/GraphicStylePane.h"
#include "panes/LayersPane.h"
#include "panes/LayoutPane.h"
#include "panes/LettersPane.h"
#include "panes/LinePane.h"
#include "panes/MaterialPane.h"
#include "panes/MivoPagePane.h"
#include "panes/NavigatorPane.h"
#include "panes/PressurePane.h"
#include "panes/ScrapPane.h"
#include "panes/StencilPane.h"
#include "panes/TransformPane.h"
#include "panes/VNDockPane.h"
#include "platform/kernel/Verify.h"
#include "platform/ui/Breadcrumb.h"

#include <QGuiApplication>
#include <QScreen>

#include <initializer_list>
#include <memory>

namespace {

int scaledForScreen(int pixels)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double factor = screen ? screen->logicalDotsPerInchX() / 96.0 : 1.0;
    return static_cast<int>(pixels * factor + 0.5);
}

} // namespace

void MivoDockFarm::CreateFields()
{
    SetFieldSize(GetDefaultPaneWidth());
    InitFields();
    for (const int id : {kFieldRight, kFieldLeft, kFieldBottom})
        AddField(id);
    OUI::Dock::Field* left = GetField(kFieldLeft);
    left->SetExtent(scaledForScreen(125));
    left->SetFlag(true);
    OUI::Dock::Field* bottom = GetField(kFieldBottom);
    bottom->SetExtent(scaledForScreen(GetDefaultBottomHeight()));
    bottom->SetFlag(true);
}

namespace {

// A studio pane with its order in the Studio Tabs menu. The panes the default arrangement hides or puts behind
// another tab are made when first shown: their controls cost the start-up time and memory for nothing.
struct StudioPaneRow {
    int id;
    int order;
    std::unique_ptr<VNDockPane> (*make)();
    bool madeOnFirstShow = false;
};

template <class Pane>
std::unique_ptr<VNDockPane> makeStudioPane()
{
    return std::make_unique<Pane>();
}

// The brushes pane's Add opens the pack manager on the project's own brushes.
std::unique_ptr<VNDockPane> makeBrushPane()
{
    auto pane = std::make_unique<BrushPane>();
    pane->SetPackManagerOpener([](CVantilDoc& document, int assetType) {
        CAssetPackManagerDialog dialog(&document);
        dialog.InitialAssetType = assetType;
        dialog.InitialView = CAssetPackManagerDialog::kViewMyItems;
        dialog.DoModal();
    });
    return pane;
}

// The Pages pane's add-page item runs the add-new-page flow, which stands above the panes.
std::unique_ptr<VNDockPane> makePagePane()
{
    MivoPagePane::SetAddNewPageFlow(
        [](CVantilDoc& document, CVantilView& view, QWidget* parent) { return AddNewPage(document, view, parent); });
    return std::make_unique<MivoPagePane>();
}

// The Photos pane's AutoFlow asks its options in the auto-flow dialog.
std::unique_ptr<VNDockPane> makeAlbumPane()
{
    AlbumPane::SetAutoFlowChooser([](CVantilDoc& document, QWidget* parent, CCmdAutoFlowOptions& options) {
        CAutoFlowDialog dialog(&document, parent);
        if (dialog.DoModal() != IDOK)
            return false;
        options.AutoMatchOrientation = dialog.m_autoMatch;
        options.ReplaceExisting = dialog.m_replaceExisting;
        options.RandomOrder = dialog.m_randomize;
        options.InsertNewPages = dialog.m_insertPages;
        if (dialog.m_insertPages) {
            options.Layouts = dialog.m_layoutsToInsert;
            options.Spreads = dialog.m_pagesToInsert;
        }
        return true;
    });
    return std::make_unique<AlbumPane>();
}

// The Stencils and Punches panes are one pane class in two modes.
template <int Mode>
std::unique_ptr<VNDockPane> makeStencilPane()
{
    return std::make_unique<StencilPane>(Mode);
}

const StudioPaneRow kStudioPanes[] = {
    {ColourPane::kPaneId, 0, &makeStudioPane<ColourPane>},
    {LinePane::kPaneId, 1, &makeStudioPane<LinePane>, true},
    {BrushPane::kPaneId, 3, &makeBrushPane},
    {StencilPane::kStencilsPaneId, 4, &makeStencilPane<StencilPane::kStencilMode>, true},
    {StencilPane::kPunchesPaneId, 5, &makeStencilPane<StencilPane::kPunchMode>, true},
    {PressurePane::kPaneId, 6, &makeStudioPane<PressurePane>, true},
    {MivoDockFarm::kNavigatorPane, 11, &makeStudioPane<NavigatorPane>, true},
    {MivoDockFarm::kLayersPane, 10, &makeStudioPane<LayersPane>},
    {MivoDockFarm::kArrangePane, 7, &makeStudioPane<ArrangePane>},
    {MivoDockFarm::kTransformPane, 8, &makeStudioPane<TransformPane>, true},
    {MivoDockFarm::kAlignPane, 9, &makeStudioPane<AlignPane>, true},
    {AlbumPane::kPaneId, 13, &makeAlbumPane, true},
    {ScrapPane::kPaneId, 14, &makeStudioPane<ScrapPane>, true},
    {BackgroundPane::kPaneId, 15, &makeStudioPane<BackgroundPane>, true},
    {FramePane::kPaneId, 16, &makeStudioPane<FramePane>, true},
    {MaterialPane::kPaneId, 17, &makeStudioPane<MaterialPane>, true},
    {LettersPane::kPaneId, 18, &makeStudioPane<LettersPane>, true},
    {LayoutPane::kPaneId, 19, &makeStudioPane<LayoutPane>, true},
    {GraphicStylePane::kPaneId, 20, &makeStudioPane<GraphicStylePane>, true},
    {MivoPagePane::kPaneId, 12, &makePagePane},
};

} // namespace

void MivoDockFarm::CreatePanes()
{
    for (const StudioPaneRow& row : kStudioPanes) {
        std::unique_ptr<VNDockPane> pane = row.make();
        pane->SetOrder(row.order);
        InstallPane(std::move(pane), row.id, row.madeOnFirstShow);
    }
}

namespace {

// A shed of the default arrangement with those of its panes that this program has, front first when there.
void addDefaultShed(ApplicationDockFarm& farm, int fieldId, CSize size, std::initializer_list<int> paneIds,
                    int frontId, bool accordion = false)
{
    OUI::Dock::Field* field = farm.GetField(fieldId);
    if (!field)
        return;
    OUI::Dock::Shed* shed = field->AddShed(size, accordion);
    for (const int id : paneIds)
        if (VNDockPane* pane = farm.FindPane(id))
            shed->AddPane(pane, nullptr, true, true);
    shed->SetFrontPane(farm.FindPane(frontId));
    shed->InitBestSize();
}

} // namespace

void MivoDockFarm::CreateDefaultLayout()
{
    const int width = GetDefaultPaneWidth();
    addDefaultShed(*this, OUI::Dock::Farm::kFixedFieldRight, CSize(width, 236), {0, 1, 23, 31}, 0);
    addDefaultShed(*this, OUI::Dock::Farm::kFixedFieldRight, CSize(width, 300), {6, 9, kLayersPane}, 6);
    addDefaultShed(*this, OUI::Dock::Farm::kFixedFieldRight, CSize(width, 150),
                   {kArrangePane, kTransformPane, kAlignPane}, kArrangePane);
    addDefaultShed(*this, OUI::Dock::Farm::kFixedFieldRight, CSize(width, 100), {11, kNavigatorPane}, 11);
    for (const int hidden : {11, kNavigatorPane})
        if (VNDockPane* pane = FindPane(hidden))
            SetPaneVisibleWithoutLayout(pane, false, true);
    // The asset tabs stand as tabs: in the accordion's scrolled pages their grids resized each other without end.
    addDefaultShed(*this, OUI::Dock::Farm::kFixedFieldLeft, CSize(width, 150), {24, 25, 26, 27, 29, 30, 28}, 26);
    // They start hidden, leaving the page its whole width; View > Studio Tabs shows each.
    for (const int hidden : {24, 25, 26, 27, 28, 29, 30})
        if (VNDockPane* pane = FindPane(hidden))
            SetPaneVisibleWithoutLayout(pane, false, true);
    if (!OC_VERIFY(GetField(kFieldBottom)))
        return;
    addDefaultShed(*this, kFieldBottom, CSize(width, GetDefaultBottomHeight()), {13}, 13);
    Minimize(kFieldBottom, true, -1);
}
