/*
 * Turns clicks and popup colours into document commands on a single selected guide, and shows that
 * guide's state in the buttons. An index ties each button to its curve set through every step: 0
 * spiral, 1 rectangles, 2 tangents. Colours can come full circle, as showing a fill makes the
 * button send a notice, so SetCurveColour drops a colour the guide already has.
 */
#include "tools/DivineSelectMt.h"

#include "commands/CmdDesignObjectFill.h"
#include "commands/CmdDivineHideShowCurve.h"
#include "controls/XtpColourPopupButton.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/DivineDo.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/uicore/CmdUI.h"

namespace {

constexpr int kDivineSelectBar[] = {1090, 0, 33499, CDivineSelectMt::kSpiralButton, CDivineSelectMt::kRectanglesButton,
                              CDivineSelectMt::kTangentsButton, 0, 2009, CGuideSelectMt::kOpacityField, 0,
                              CGuideSelectMt::kResetCommand, 0, 33504};
constexpr int kDivineSelectHelp = 52;
constexpr unsigned kDivineSelectColourText = 50063;

COLORREF divineColourOf(const OrvexGDI::CFill* fill)
{
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(fill);
    // A missing or non-solid fill gets a value outside the RGB range, whose high byte is zero, so
    // it differs from every solid colour, while two such fills count as equal.
    return solid ? solid->GetColour().GetRGB() : 0xFFFFFFFFu;
}

} // namespace

// Each button id has three entries: the click arrives as a command and toggles, the popup's fill
// arrives as a notice and colours, and the update refreshes the button.
BEGIN_MESSAGE_MAP(CDivineSelectMt, CGuideSelectMt)
    ON_COMMAND(CDivineSelectMt::kSpiralButton, &CDivineSelectMt::OnToggleSpiral)
    ON_COMMAND(CDivineSelectMt::kRectanglesButton, &CDivineSelectMt::OnToggleRectangles)
    ON_COMMAND(CDivineSelectMt::kTangentsButton, &CDivineSelectMt::OnToggleTangents)
    ON_NOTIFY(XtpColourPopupButton::kNotifyFillChanged, CDivineSelectMt::kSpiralButton,
              &CDivineSelectMt::OnSpiralColour)
    ON_NOTIFY(XtpColourPopupButton::kNotifyFillChanged, CDivineSelectMt::kRectanglesButton,
              &CDivineSelectMt::OnRectanglesColour)
    ON_NOTIFY(XtpColourPopupButton::kNotifyFillChanged, CDivineSelectMt::kTangentsButton,
              &CDivineSelectMt::OnTangentsColour)
    ON_UPDATE_COMMAND_UI(CDivineSelectMt::kSpiralButton, &CDivineSelectMt::OnUpdateSpiral)
    ON_UPDATE_COMMAND_UI(CDivineSelectMt::kRectanglesButton, &CDivineSelectMt::OnUpdateRectangles)
    ON_UPDATE_COMMAND_UI(CDivineSelectMt::kTangentsButton, &CDivineSelectMt::OnUpdateTangents)
END_MESSAGE_MAP()

std::vector<int> CDivineSelectMt::BuildContextBarCommands(int* helpTopic) const
{
    if (helpTopic)
        *helpTopic = kDivineSelectHelp;
    return std::vector<int>(std::begin(kDivineSelectBar), std::end(kDivineSelectBar));
}

CDivineDo* CDivineSelectMt::selectedDivine() const
{
    const CSelection* selection = GetSelection();
    // Exactly one object is required, which also makes front() valid below; a guide selected
    // together with other objects gives null.
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return dynamic_cast<CDivineDo*>(selection->GetObjects().front().get());
}

CFilledDo* CDivineSelectMt::SelectedGuide() const
{
    return selectedDivine();
}

const OrvexGDI::CFill* CDivineSelectMt::OpacityFill(CFilledDo& guide) const
{
    // The unchecked cast relies on being handed the guide from SelectedGuide, which is a CDivineDo
    // or null. The first pen's fill stands for the whole guide here, while ApplyOpacity goes
    // through SetPenFillsAlpha.
    return static_cast<CDivineDo&>(guide).GetFirstPenFill();
}

void CDivineSelectMt::ApplyOpacity(CFilledDo& guide, const OrvexGDI::CFill& fill)
{
    static_cast<CDivineDo&>(guide).SetPenFillsAlpha(fill);
}

void CDivineSelectMt::ToggleCurve(int index)
{
    CVantilDoc* document = GetDocument();
    // The command receives just the index, so the presence of a guide is checked before it is
    // issued.
    if (document && selectedDivine())
        document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdDivineHideShowCurve>(index)));
}

// The comparison is by RGB, so a fill that differs in opacity alone issues no command.
void CDivineSelectMt::SetCurveColour(int index, const OrvexGDI::CFill& fill)
{
    CVantilDoc* document = GetDocument();
    CDivineDo* guide = selectedDivine();
    // The button tells of every fill it is shown, the guide's own colour too: that is no change.
    if (!document || !guide || divineColourOf(guide->GetPenFill(index)) == divineColourOf(&fill))
        return;
    document->DoCommand(CPtr<OCCmd>(MakePtr<CCmdDesignObjectFill>(kDivineSelectColourText, fill, false, index)));
}

void CDivineSelectMt::OnSpiralColour(NMHDR* header, LRESULT*)
{
    // A notice that yields no fill changes nothing.
    if (const OrvexGDI::CFill* fill = NotifiedFill(header))
        SetCurveColour(0, *fill);
}

void CDivineSelectMt::OnRectanglesColour(NMHDR* header, LRESULT*)
{
    if (const OrvexGDI::CFill* fill = NotifiedFill(header))
        SetCurveColour(1, *fill);
}

void CDivineSelectMt::OnTangentsColour(NMHDR* header, LRESULT*)
{
    if (const OrvexGDI::CFill* fill = NotifiedFill(header))
        SetCurveColour(2, *fill);
}

void CDivineSelectMt::updateCurveButton(CCmdUI* cmdUI, int index)
{
    if (!cmdUI)
        return;
    const CSelection* selection = GetSelection();
    cmdUI->Enable(selection && selection->GetCount() == 1 ? TRUE : FALSE);
    const CDivineDo* guide = selectedDivine();
    // A hidden curve set is shown as no colour, so the button also tells visibility: with the
    // rectangles hidden, index 1 passes null even though their pen fill still exists.
    ShowColour(cmdUI, guide && guide->IsCurveShown(index) ? guide->GetPenFill(index) : nullptr);
    SyncPopupPalette(cmdUI);
}
