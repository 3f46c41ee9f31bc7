/*
 * Lets the user recolour and fade a selected rule-of-thirds guide through its context bar. Colour
 * and opacity both work on the guide's pen fill, and both depend on the guide being the only
 * selected object. A colour picked in the popup arrives as a notification and becomes a document
 * command, while the update handler shows the guide's current colour on the button.
 */
#include "tools/ThirdsSelectMt.h"

#include "commands/CmdDesignObjectFill.h"
#include "controls/XtpColourPopupButton.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/ThirdsDo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/uicore/CmdUI.h"

namespace {

constexpr int kThirdsSelectBar[] = {1084, 0, CThirdsSelectMt::kColourButton, 0, 2009, CGuideSelectMt::kOpacityField, 0,
                              CGuideSelectMt::kResetCommand, 0, 33501};
constexpr int kThirdsSelectHelp = 54;
constexpr unsigned kThirdsSelectColourText = 50064;

// A null or non-solid fill yields 0xFFFFFFFF, which no ordinary 0x00bbggrr colour equals. Two such
// fills therefore compare as the same colour.
COLORREF thirdsColourOf(const OrvexGDI::CFill* fill)
{
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(fill);
    return solid ? solid->GetColour().GetRGB() : 0xFFFFFFFFu;
}

} // namespace

BEGIN_MESSAGE_MAP(CThirdsSelectMt, CGuideSelectMt)
    ON_NOTIFY(XtpColourPopupButton::kNotifyFillChanged, CThirdsSelectMt::kColourButton,
              &CThirdsSelectMt::OnColourChanged)
    ON_UPDATE_COMMAND_UI(CThirdsSelectMt::kColourButton, &CThirdsSelectMt::OnUpdateColour)
END_MESSAGE_MAP()

std::vector<int> CThirdsSelectMt::BuildContextBarCommands(int* helpTopic) const
{
    if (helpTopic)
        *helpTopic = kThirdsSelectHelp;
    return std::vector<int>(std::begin(kThirdsSelectBar), std::end(kThirdsSelectBar));
}

CFilledDo* CThirdsSelectMt::SelectedGuide() const
{
    const CSelection* selection = GetSelection();
    // The count check guards front() against an empty selection. A single object of another type
    // gives null through the cast, so callers must test the result.
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return dynamic_cast<CThirdsDo*>(selection->GetObjects().front().get());
}

const OrvexGDI::CFill* CThirdsSelectMt::OpacityFill(CFilledDo& guide) const
{
    return guide.GetPenFill();
}

void CThirdsSelectMt::ApplyOpacity(CFilledDo& guide, const OrvexGDI::CFill& fill)
{
    guide.SetPenFill(&fill);
}

void CThirdsSelectMt::SetColour(const OrvexGDI::CFill& fill)
{
    CVantilDoc* document = GetDocument();
    CFilledDo* guide = SelectedGuide();
    // Picking the colour the guide already has stops here, so no command reaches the document and
    // no empty undo step is left.
    if (!document || !guide || thirdsColourOf(guide->GetPenFill()) == thirdsColourOf(&fill))
        return;
    document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdDesignObjectFill>(kThirdsSelectColourText, fill, false, -1)));
}

void CThirdsSelectMt::OnColourChanged(NMHDR* header, LRESULT*)
{
    // A notification that yields no fill is ignored.
    if (const OrvexGDI::CFill* fill = NotifiedFill(header))
        SetColour(*fill);
}

void CThirdsSelectMt::OnUpdateColour(CCmdUI* cmdUI)
{
    if (!cmdUI)
        return;
    const CSelection* selection = GetSelection();
    cmdUI->Enable(selection && selection->GetCount() == 1 ? TRUE : FALSE);
    CFilledDo* guide = SelectedGuide();
    // Without a guide the button is given a null fill rather than the colour of some other object.
    ShowColour(cmdUI, guide ? guide->GetPenFill() : nullptr);
    SyncPopupPalette(cmdUI);
}
