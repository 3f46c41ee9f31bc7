/*
 * Supplies the divine-proportion parts of the shared guide tool: recognising its guide, fetching
 * the one the view remembers, and building a new one from curves computed over the page rectangle.
 */
#include "tools/DivineMt.h"

#include "commands/CmdResetDivine.h"
#include "objects/DivineDo.h"
#include "objects/GuideLines.h"
#include "view/ui/VantilView.h"

bool CDivineMt::IsOwnGuide(const CBaseDo* object) const
{
    // Goes by class alone; null gives false.
    return dynamic_cast<const CDivineDo*>(object) != nullptr;
}

CPtr<CBaseDo> CDivineMt::RememberedGuide() const
{
    const CVantilView* view = GetView();
    return view ? view->GetSelectedDivineGuide() : nullptr;
}

CPtr<CBaseDo> CDivineMt::MakeGuide(const CRect& pages) const
{
    const DivineCurves curves = BuildDivineCurves(pages);
    return CPtr<CBaseDo>(MakePtr<CDivineDo>(curves.spiral, curves.rectangles, curves.tangents));
}

CPtr<OCCmd> CDivineMt::MakeResetCommand() const
{
    return CPtr<OCCmd>(MakePtr<CCmdResetDivine>());
}

void CDivineMt::OnGuideShown(CBaseDo& guide)
{
    guide.SetEmphasis(false);
}
