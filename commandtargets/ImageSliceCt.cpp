/*
 * Places slices over the selection and edits the properties of a single slice. Insertion hands the
 * bounds to WebToolLayer::Insert. Editing first restricts the rollover states to what the spread
 * allows, then writes the dialog's values, adds the layers for the chosen states and restores the
 * current layer, and refreshes the web layer and the view overlay last.
 */
#include "commandtargets/ImageSliceCt.h"

#include "dialogs/ImageSlicePropertiesDlg.h"
#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/WebLayer.h"
#include "objects/ImageSliceDo.h"
#include "platform/common/OCResString.h"
#include "platform/uicore/CmdUI.h"
#include "tools/WebToolLayer.h"
#include "view/ContextMenu.h"
#include "view/SelectionEditScope.h"
#include "view/ui/VantilView.h"

#include <algorithm>

namespace {

constexpr unsigned kCreateSliceText = 1031;
constexpr unsigned kSlicePropertiesText = 1037;
constexpr int kSliceContext = 33261;

} // namespace

BEGIN_MESSAGE_MAP(CImageSliceCt, CBaseCt)
    ON_COMMAND(CImageSliceCt::kInsertSlice, &CImageSliceCt::OnInsertSlice)
    ON_UPDATE_COMMAND_UI(CImageSliceCt::kInsertSlice, &CImageSliceCt::OnUpdateInsertSlice)
    ON_COMMAND(CImageSliceCt::kSliceProperties, &CImageSliceCt::OnSliceProperties)
    ON_UPDATE_COMMAND_UI(CImageSliceCt::kSliceProperties, &CImageSliceCt::OnUpdateSliceProperties)
END_MESSAGE_MAP()

CImageSliceCt::CImageSliceCt()
{
    GetContextMenu().SetDefaultCommand(kSliceContext, kSliceProperties);
}

// Several selected objects give null even if the first is a slice, so the properties command works
// on exactly one.
CImageSliceDo* CImageSliceCt::selectedSlice() const
{
    const CSelection* selection = GetSelection();
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return dynamic_cast<CImageSliceDo*>(selection->GetObjects().front().get());
}

void CImageSliceCt::OnUpdateInsertSlice(CCmdUI* ui)
{
    const CSelection* selection = GetSelection();
    ui->Enable(selection && !selection->IsEmpty() && GetView());
}

void CImageSliceCt::OnUpdateSliceProperties(CCmdUI* ui)
{
    ui->Enable(selectedSlice() != nullptr);
}

void CImageSliceCt::OnInsertSlice()
{
    CSelection* selection = GetSelection();
    CVantilView* view = GetView();
    if (!selection || selection->IsEmpty() || !view || !GetDocument())
        return;
    const CRect bounds = selection->GetVisualBounds();
    // Bounds without width or height, say 200 by 0, would make a slice without area.
    if (bounds.IsRectEmpty())
        return;
    view->ClearTrackedRect();
    const int spread = selection->GetSpreadIndex() >= 0 ? selection->GetSpreadIndex() : GetCurrentSpreadIndex();
    WebToolLayer::Insert(*view, spread, CPtr<CBaseDo>(MakePtr<CImageSliceDo>(bounds)), kCreateSliceText, false);
}

void CImageSliceCt::OnSliceProperties()
{
    CImageSliceDo* slice = selectedSlice();
    CVantilDoc* document = GetDocument();
    CSpread* spread = slice ? slice->GetSpread() : nullptr;
    if (!slice || !document || !spread)
        return;
    // Local copies are restricted here, so cancelling the dialog leaves the slice's own states as
    // they were.
    quint32 states = slice->GetStates();
    bool down = slice->IsInitDown();
    spread->RestrictWebStates(states, down);
    CImageSlicePropertiesDlg dialog;
    dialog.m_url = slice->GetURL();
    dialog.m_text = slice->GetAlt();
    dialog.SetStates(states);
    dialog.m_initialState = down ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return;
    const bool initDown = dialog.m_initialState == 1;
    // The last test catches states that the slice already stores but the spread restricted.
    // Suppose the slice stores 5 and the restriction leaves 1. If the user ticks the missing state
    // again, the dialog returns 5, equal to the stored value, yet 5 & ~1 is 4, so the edit goes on
    // and the layers are added.
    if (dialog.m_url == slice->GetURL() && dialog.m_text == slice->GetAlt() && dialog.GetStates() == slice->GetStates()
        && initDown == slice->IsInitDown() && (dialog.GetStates() & ~states) == 0)
        return;
    // Remembered by pointer, not by index, because adding layers can shift positions in the list.
    const CPtr<CLayer> current(spread->GetCurrentLayer());
    {
        // The outer group joins the property edit and the added layers into one undo step; the
        // inner scope closes before the layers are added.
        const CCmdGroupScope group(document);
        {
            const CSelectionEditScope scope(document, LoadResString(kSlicePropertiesText));
            slice->SetURL(dialog.m_url);
            slice->SetAlt(dialog.m_text);
            slice->SetInitDown(initDown);
            slice->SetStates(dialog.GetStates());
        }
        const int spreadIndex = document->GetSpreadIndex(spread);
        document->AddRolloverLayers(spreadIndex, dialog.GetStates());
        if (current) {
            const auto& layers = spread->GetLayers();
            const auto found = std::find(layers.begin(), layers.end(), current);
            // If the remembered layer is no longer in the list, the current layer is left alone.
            if (found != layers.end())
                spread->SetCurrentLayer(static_cast<int>(found - layers.begin()), true);
        }
    }
    if (const CPtr<CWebLayer>& web = spread->GetWebLayer())
        web->UpdateSlices();
    if (CVantilView* view = GetView())
        view->InvalidateOverlay();
}
