// The tool target's sentiment commands: Tools > Add Sentiment keeps the selection with text as a sentiment,
// Insert > Sentiment places a kept one on the current spread, scaled to its pages.
#include "commandtargets/ToolCt.h"

#include "decor/sentiment/Sentiment.h"
#include "dialogs/CreateSentimentDialog.h"
#include "dialogs/InsertSentimentDialog.h"
#include "document/PlaceableBaseDo.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "platform/uicore/CmdUI.h"
#include "view/ui/VantilView.h"

void CToolCt::OnAddSentiment()
{
    CSelection* selection = GetSelection();
    CVantilView* view = GetView();
    if (!selection || !view || !selection->HasTextObject())
        return;
    selection->SortObjects(CSelection::SortDepth, false);
    Sentiment sentiment(*selection);
    const CPtr<CSpread> spread = view->GetCurrentSpread();
    sentiment.SetSpreadRect(spread ? spread->GetPagesRect() : CRect());
    CCreateSentimentDialog dialog(&sentiment, nullptr);
    dialog.DoModal();
}

void CToolCt::OnInsertSentiment()
{
    CVantilView* view = GetView();
    const CPtr<CSpread> spread = view ? view->GetCurrentSpread() : nullptr;
    if (!spread)
        return;
    CInsertSentimentDialog dialog(spread.get(), nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    std::unique_ptr<CPlaceableBaseDo> placement = dialog.TakePlacement();
    if (!placement)
        return;
    // All the sentiment's pieces come back, and undo, together.
    placement->SetInsertStep(view->GetDocument(), QStringLiteral("Insert Sentiment"));
    view->StartPlacement(std::move(placement), dialog.GetPlacementSize(), 0);
}

void CToolCt::OnUpdateAddSentiment(CCmdUI* ui)
{
    const CSelection* selection = GetSelection();
    ui->Enable(GetView() && selection && selection->HasTextObject());
}

void CToolCt::OnUpdateInsertSentiment(CCmdUI* ui)
{
    const CVantilView* view = GetView();
    ui->Enable(view && view->GetCurrentSpread());
}
