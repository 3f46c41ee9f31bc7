/*
 * Plugs into the base edit through RecordOpposite and RestoreKept. The objects to select again and
 * the changed lines are separate lists: the first is filled from the selection, the second by
 * KeepLine, which must run before a line's profile is changed.
 */
#include "view/UndoPressureEdit.h"

#include "document/Selection.h"
#include "objects/FilledDo.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/PressureProfile.h"

// The base starts empty: its constructor taking a selection would record the objects as whole
// copies.
CUndoPressureEdit::CUndoPressureEdit(const CSelection& selection)
    : CUndoEdit(selection.GetDocument(), selection.GetSpreadIndex())
{
    Record(selection);
}

CUndoPressureEdit::~CUndoPressureEdit() = default;

void CUndoPressureEdit::RecordObject(const CPtr<CBaseDo>& object)
{
    if (object)
        KeepObject(object);
}

void CUndoPressureEdit::KeepLine(const CPtr<CBaseDo>& object, const OrvexGDI::CLineStyle& line)
{
    if (!object)
        return;
    const OrvexGDI::CPressureProfile* profile = line.GetPressureProfile();
    m_lines.push_back({object, profile ? std::make_unique<OrvexGDI::CPressureProfile>(*profile) : nullptr});
}

std::unique_ptr<CUndoEdit> CUndoPressureEdit::RecordOpposite(const CSelection& selection) const
{
    // Its lines come from RestoreKept, as each is given back.
    return std::make_unique<CUndoPressureEdit>(selection);
}

bool CUndoPressureEdit::RestoreKept(CVantilDoc&, CUndoEdit& oppositeEdit)
{
    auto* opposite = dynamic_cast<CUndoPressureEdit*>(&oppositeEdit);
    // Last kept first, so that a line met twice ends with what it had before the first change.
    for (size_t i = m_lines.size(); i-- > 0;) {
        auto* filled = dynamic_cast<CFilledDo*>(m_lines[i].object.get());
        OrvexGDI::CLineStyle* line = filled ? filled->GetLineStyle() : nullptr;
        if (!line)
            continue;
        // If a line went from none to A to B, the list holds none, A. Going backwards, the
        // opposite keeps B, then A, and its own backward pass therefore ends at B.
        if (opposite)
            opposite->KeepLine(m_lines[i].object, *line);
        line->SetPressureProfile(m_lines[i].profile.get());
        // The profile was changed through the line style directly, so the object's cached geometry
        // has to be dropped here.
        filled->InvalidateCachedGeometry();
    }
    bool reroute = false;
    for (const CPtr<CBaseDo>& object : GetObjects())
        reroute = (object && RoutesConnectors(*object)) || reroute;
    return reroute;
}
