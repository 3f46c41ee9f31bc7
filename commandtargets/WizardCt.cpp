#include "commandtargets/WizardCt.h"

#include "commands/PageBorderSteps.h"
#include "dialogs/BorderWPage.h"
#include "dialogs/BorderWPredefined.h"
#include "dialogs/BorderWStyle.h"
#include "dialogs/BorderWType.h"
#include "dialogs/BorderWizardData.h"
#include "document/CmdGroupScope.h"
#include "document/PlaceableBaseDo.h"
#include "document/Selection.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "objects/BorderDo.h"
#include "platform/common/OCResString.h"
#include "platform/ui/OUIWizardPropSheet.h"
#include "view/ui/VantilView.h"

#include <QApplication>

namespace {
constexpr unsigned kBorderWizardCaption = 837;   // "Border Wizard"
constexpr unsigned kBorderStepText = 722;        // "Border"
} // namespace

BEGIN_MESSAGE_MAP(CWizardCt, CBaseCt)
    ON_COMMAND(CWizardCt::kBorderWizard, &CWizardCt::OnBorderWizard)
END_MESSAGE_MAP()

void CWizardCt::OnBorderWizard()
{
    CVantilDoc* document = GetDocument();
    CVantilView* view = GetView();
    CSelection* selection = document ? document->GetSelection() : nullptr;
    if (!selection || !view)
        return;
    const int spreadIndex = selection->GetSpreadIndex() >= 0 ? selection->GetSpreadIndex() : GetCurrentSpreadIndex();
    const CPtr<CSpread> spread = document->GetSpread(spreadIndex);
    if (!spread)
        return;

    const CPtr<CBorderDo> pageBorder = PageBorder::FindPageBorder(spread.get());
    const CPtr<CBorderDo> edited = PageBorder::FindEditedBorder(*selection, pageBorder);
    BorderWizardData data;
    data.hasSelection = !selection->IsEmpty();
    data.editing = bool(edited);
    data.placement = !data.hasSelection || edited ? PageBorder::WholePage : PageBorder::AroundSelection;
    data.document = document;
    data.border = MakePtr<CBorderDo>();
    if (edited)
        data.border->CopySettingsFrom(*edited);

    OUIWizardPropSheet sheet(LoadResString(kBorderWizardCaption), QApplication::activeWindow());
    CBorderWType type(data);
    CBorderWPage page(data);
    CBorderWPredefined predefined(data);
    CBorderWStyle style(data);
    for (OUIWizardPropPage* wizardPage : {static_cast<OUIWizardPropPage*>(&type), static_cast<OUIWizardPropPage*>(&page),
                                          static_cast<OUIWizardPropPage*>(&predefined), static_cast<OUIWizardPropPage*>(&style)})
        sheet.AddPage(wizardPage);
    sheet.m_psh.dwFlags = (sheet.m_psh.dwFlags | PSH_WIZARD) & ~PSH_HASHELP;
    if (sheet.DoModal() != ID_WIZFINISH)
        return;

    PageBorder::FinishChoice choice;
    choice.border = data.border;
    choice.editedBorder = edited;
    choice.pageBorder = pageBorder;
    choice.placement = data.placement;
    {
        const CCmdGroupScope group(document, LoadResString(kBorderStepText));
        if (PageBorder::Finish(*document, *spread, choice) == PageBorder::FinishFollowUp::Placement) {
            // The user drags the border's size and position out; the placement tool inserts it.
            view->StartPlacement(std::make_unique<CPlaceableBaseDo>(CPtr<CBaseDo>(data.border)), CSize(), 0);
            return;
        }
    }
    view->SetMouseToolByClass(QStringLiteral("CSelectMt"), true);
}

