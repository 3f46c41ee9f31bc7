/*
 * Saves the overlay's transform, resets the overlay, and on undo applies the saved transform to
 * the reset overlay; with no overlay found, neither direction does anything.
 */
#include "commands/CmdResetExportOverlay.h"

#include "commands/DesignGuideTarget.h"
#include "objects/ExportOverlayDo.h"
#include "platform/common/OCResString.h"

namespace {
constexpr unsigned kResetExportOverlayText = 50040;
}

QString CCmdResetExportOverlay::GetDescription(int) const { return LoadResString(kResetExportOverlayText); }

CPtr<OCCmd> CCmdResetExportOverlay::Clone() const { return MakePtr<CCmdResetExportOverlay>(*this); }

void CCmdResetExportOverlay::InnerDo(CSelection& selection)
{
    CExportOverlayDo* overlay = FirstGuideOf<CExportOverlayDo>(selection);
    if (!overlay)
        return;
    // Taken anew at each do and ahead of Reset, so that a redo records the placement it is about
    // to discard.
    m_transform = overlay->GetTransform();
    overlay->Reset();
}

void CCmdResetExportOverlay::InnerUndo(CSelection& selection)
{
    if (CExportOverlayDo* overlay = FirstGuideOf<CExportOverlayDo>(selection))
        overlay->Transform(m_transform);
}
