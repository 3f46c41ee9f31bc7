/*
 * Runs a colour flyout below a button and returns the chosen colour as a copy the caller owns. The
 * palette cells, the "More" picker and the wheel are attached as handlers before the flyout is
 * tracked, and the result is read from its fill afterwards.
 */
#include "dialogs/ColourFlyoutChoice.h"

#include "attributes/FillTableBase.h"
#include "dialogs/ColourPickerDlg.h"
#include "document/VantilDoc.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/FillSolid.h"
#include "platform/ui/ColourControlFlyout.h"
#include "platform/ui/GridCategoryCtrl.h"

#include <QWidget>

namespace {

constexpr int kChoiceFlyoutWidth = 185;
constexpr int kChoiceFlyoutHeight = 500;

} // namespace

std::unique_ptr<OrvexGDI::CColour> ChooseColourInFlyout(QWidget& button, const OrvexGDI::CColour& colour,
                                                        const CVantilDoc* document, CWnd* parent,
                                                        const std::function<void(const OrvexGDI::CColour&)>& onWheel)
{
    OrvexUiGdi::CColourControlFlyout flyout{OrvexGDI::CFillSolid(colour)};
    flyout.SetCreateDim(CRect(0, 0, kChoiceFlyoutWidth, kChoiceFlyoutHeight));
    flyout.OnPopulatePalette.connect([document](OrvexUiGdi::CGridCategoryCtrl& grid) {
        CFillTableBase* palette = document ? document->GetFillTable() : nullptr;
        // A missing document or fill table leaves the palette part empty. Gradients and other
        // fills are skipped because the result has to be a single colour.
        for (int i = 0; palette && i < palette->GetCount(); ++i) {
            if (const OrvexGDI::CFill* fill = palette->GetFill(i); fill && fill->IsSolid())
                grid.AddCell(std::make_unique<OrvexUiGdi::CFillCell>(*fill));
        }
    });
    flyout.OnMoreClicked.connect([&button](OrvexUiGdi::CColourControlFlyout& open) {
        // When the current fill is not solid the picker starts without a colour.
        const auto* shown = dynamic_cast<const OrvexGDI::CFillSolid*>(open.GetFill());
        CColourPickerDlg picker(shown ? shown->GetColour().Clone() : nullptr, &button);
        picker.m_bShowName = true;
        if (picker.DoModal() == IDOK && picker.GetColour())
            open.SetFill(OrvexGDI::CFillSolid(*picker.GetColour()));
    });
    flyout.OnWheelChanged.connect([&onWheel](const OrvexGDI::CFill& fill, bool dragging) {
        // Changes during a drag are held back, so onWheel hears one colour per finished turn.
        if (!dragging && onWheel)
            if (const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(&fill))
                onWheel(solid->GetColour());
    });
    const QRect rect(button.mapToGlobal(QPoint(0, 0)), button.size());
    // QRect::right is one less than the true edge, hence the + 1. A button at x 300 and 100 wide
    // gives 399 + 1 - 185 = 215, so the flyout spans 215 to 400 and ends level with the button.
    flyout.TrackFlyout(CPoint(rect.right() + 1 - kChoiceFlyoutWidth, rect.bottom() + 1), parent);
    if (flyout.GetLBPressed())
        return nullptr;
    const auto* solid = dynamic_cast<const OrvexGDI::CFillSolid*>(flyout.GetFill());
    return solid ? solid->GetColour().Clone() : nullptr;
}
