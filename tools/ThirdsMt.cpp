/*
 * Supplies the thirds-specific parts of the composition guide tool: recognising its guide, finding
 * the one the view remembers, building a new one and making the reset command. Once a guide is
 * shown, it becomes the sole selection.
 */
#include "tools/ThirdsMt.h"

#include "commands/CmdResetThirds.h"
#include "document/BroadcastCodes.h"
#include "document/CmdGroupScope.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/GuideLines.h"
#include "objects/ThirdsDo.h"
#include "view/ui/VantilView.h"

bool CThirdsMt::IsOwnGuide(const CBaseDo* object) const
{
    return dynamic_cast<const CThirdsDo*>(object) != nullptr;
}

CPtr<CBaseDo> CThirdsMt::RememberedGuide() const
{
    const CVantilView* view = GetView();
    return view ? view->GetSelectedThirdsGuide() : nullptr;
}

CPtr<CBaseDo> CThirdsMt::MakeGuide(const CRect& pages) const
{
    return CPtr<CBaseDo>(MakePtr<CThirdsDo>(BuildThirdsCurve(pages)));
}

CPtr<OCCmd> CThirdsMt::MakeResetCommand() const
{
    return CPtr<OCCmd>(MakePtr<CCmdResetThirds>());
}

void CThirdsMt::OnGuideShown(CBaseDo& guide)
{
    CVantilDoc* document = GetDocument();
    CSelection* selection = GetSelection();
    if (!document || !selection)
        return;
    // The scope lasts until the method returns, so the selection change and both broadcasts happen
    // inside it. SelectionChanging must go out before SelectOnly and SelectionChanged after it,
    // since listeners are told of both sides of the change.
    const CCmdGroupScope group(document);
    document->BroadcastHint(Broadcast::SelectionChanging);
    selection->SelectOnly(CPtr<CBaseDo>(&guide));
    // The guide shown again is selected: the Layers pane catches up when the user leaves the guide tools.
    if (CVantilView* view = GetView())
        view->RequestLayersRefresh();
    document->BroadcastHint(Broadcast::SelectionChanged);
}
