/*
 * Flips the direction of curves in place through the curve editing interface of the selected
 * objects. Nothing is saved, because reversing twice restores the original; undo therefore runs
 * InnerDo again and needs the same objects selected.
 */
#include "commands/CmdReverseCurve.h"

#include "objects/BaseDo.h"
#include "objects/CurveEditInterface.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kReverseCurveText = 498;   // "Reverse Curve"

} // namespace

bool SelectionHasEditableCurves(const CSelection& selection)
{
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (dynamic_cast<CCurveEditInterface*>(object.get()))
            return true;
    }
    return false;
}

CCmdReverseCurve::CCmdReverseCurve() = default;
CCmdReverseCurve::CCmdReverseCurve(const CCmdReverseCurve& other) : Kernel::CRefCount(), CCmdSelection(other) {}
CCmdReverseCurve::~CCmdReverseCurve() = default;

QString CCmdReverseCurve::GetDescription(int) const { return LoadResString(kReverseCurveText); }
// There is no state to carry over, so a newly built command serves as the clone.
CPtr<OCCmd> CCmdReverseCurve::Clone() const { return MakePtr<CCmdReverseCurve>(); }

bool CCmdReverseCurve::CanApplyTo(const CSelection* selection) const
{
    return selection && SelectionHasEditableCurves(*selection);
}

void CCmdReverseCurve::InnerDo(CSelection& selection)
{
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        auto* curves = dynamic_cast<CCurveEditInterface*>(object.get());
        // A mixed selection is allowed: objects without curve editing are passed over here, and
        // CanApplyTo asks for just one that has it.
        if (!curves)
            continue;
        // The reference from BeginEdit is changed in place, and EndEdit must follow to close the
        // edit.
        O2DPolyCurve& edited = curves->BeginEdit();
        // Each curve is reversed on its own and keeps its index: A, B becomes reversed A, reversed
        // B, not B, A. That is why a second run gives back exactly the first arrangement.
        for (int i = 0; i < edited.GetSize(); ++i)
            edited.GetAt(i).Reverse();
        curves->EndEdit();
    }
}

void CCmdReverseCurve::InnerUndo(CSelection& selection) { InnerDo(selection); }
