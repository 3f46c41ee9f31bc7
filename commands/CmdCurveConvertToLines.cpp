/*
 * Flattens each curve of the selected editable objects into a polyline, after putting a copy of it
 * aside. The copies form one flat list across all objects, with no note of where each came from;
 * undo walks the selection in the same order and hands them back by position. Objects and curves
 * must therefore stand in the same order and number at undo as they did at do.
 */
#include "commands/CmdCurveConvertToLines.h"

#include "commands/CmdReverseCurve.h"
#include "objects/BaseDo.h"
#include "objects/CurveEditInterface.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DCurve.h"
#include "platform/geom/O2DPolyCurve.h"
#include "document/Selection.h"

namespace {

constexpr unsigned kMakeStraightText = 303;   // "Make Straight"
constexpr int kStraightenFlatness = 2000;

} // namespace

CCmdCurveConvertToLines::CCmdCurveConvertToLines() = default;

CCmdCurveConvertToLines::CCmdCurveConvertToLines(const CCmdCurveConvertToLines& other)
    : Kernel::CRefCount(), CCmdSelection(other)
{
    // The list owns its curves through unique pointers, so a copy of the command needs clones of
    // its own.
    for (const std::unique_ptr<O2DCurve>& curve : other.m_savedCurves)
        m_savedCurves.push_back(curve->Clone());
}

CCmdCurveConvertToLines::~CCmdCurveConvertToLines() = default;

QString CCmdCurveConvertToLines::GetDescription(int) const { return LoadResString(kMakeStraightText); }
CPtr<OCCmd> CCmdCurveConvertToLines::Clone() const { return MakePtr<CCmdCurveConvertToLines>(*this); }

bool CCmdCurveConvertToLines::CanApplyTo(const CSelection* selection) const
{
    return selection && SelectionHasEditableCurves(*selection);
}

void CCmdCurveConvertToLines::InnerDo(CSelection& selection)
{
    // A redo straightens the restored curves again; the saved copies are those of this performance.
    m_savedCurves.clear();
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        auto* curves = dynamic_cast<CCurveEditInterface*>(object.get());
        if (!curves)
            continue;
        O2DPolyCurve& edited = curves->BeginEdit();
        for (int i = 0; i < edited.GetSize(); ++i) {
            O2DCurve& curve = edited.GetAt(i);
            // Saved before the curve is rewritten in place below; afterwards its original shape
            // could not be read back.
            m_savedCurves.push_back(curve.Clone());
            // Read before ReInit, because the polyline brings only points and the closed state has
            // to be set again after it.
            const bool closed = curve.IsClosed();
            O2DArrayPoint points;
            curve.ExpandAdaptive(points, kStraightenFlatness);
            curve.ReInit();
            curve.AddPolyline(points);
            if (closed)
                curve.SetIsClosed(true);
        }
        curves->EndEdit();
    }
}

void CCmdCurveConvertToLines::InnerUndo(CSelection& selection)
{
    if (m_savedCurves.empty() || selection.IsEmpty())
        return;
    // Runs on across objects: with two curves in the first and three in the second, the first
    // takes copies 0 and 1 and the second 2 to 4.
    size_t next = 0;
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        auto* curves = dynamic_cast<CCurveEditInterface*>(object.get());
        // Skips the same objects as InnerDo, which saved nothing for them; a different test here
        // would shift every later copy.
        if (!curves)
            continue;
        O2DPolyCurve& edited = curves->BeginEdit();
        for (int i = 0; i < edited.GetSize() && next < m_savedCurves.size(); ++i, ++next) {
            O2DCurve& curve = edited.GetAt(i);
            curve.ReInit();
            curve.AddCurve(*m_savedCurves[next], false);
        }
        curves->EndEdit();
    }
}
