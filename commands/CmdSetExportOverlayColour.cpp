/*
 * Sets the marker colour of the overlay found through the selection and keeps the old colour for
 * undo. Both directions look the overlay up again instead of storing a pointer to it, and change
 * no colour if none is found.
 */
#include "commands/CmdSetExportOverlayColour.h"

#include "commands/DesignGuideTarget.h"
#include "objects/ExportOverlayDo.h"
#include "platform/common/OCResString.h"

CCmdSetExportOverlayColour::CCmdSetExportOverlayColour(const CCmdSetExportOverlayColour& other)
    : Kernel::CRefCount(), CCmdSelection(other), m_textId(other.m_textId), m_colour(other.m_colour)
{
}

QString CCmdSetExportOverlayColour::GetDescription(int) const { return LoadResString(m_textId); }

CPtr<OCCmd> CCmdSetExportOverlayColour::Clone() const { return MakePtr<CCmdSetExportOverlayColour>(*this); }

void CCmdSetExportOverlayColour::InnerDo(CSelection& selection)
{
    CExportOverlayDo* overlay = FirstGuideOf<CExportOverlayDo>(selection);
    if (!overlay)
        return;
    m_oldColour = overlay->GetMarkerColour();
    overlay->SetMarkerColour(m_colour);
}

void CCmdSetExportOverlayColour::InnerUndo(CSelection& selection)
{
    CExportOverlayDo* overlay = FirstGuideOf<CExportOverlayDo>(selection);
    if (overlay && m_oldColour)
        overlay->SetMarkerColour(*m_oldColour);
    // Emptied so that a second undo without a do between changes nothing.
    m_oldColour.reset();
}
