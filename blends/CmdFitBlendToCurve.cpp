/*
 * Gives a blend the shape of a second selected object, a curve, and takes that curve out of the
 * document as one undoable step. The first InnerDo picks the two objects from the selection, and
 * every redo uses the same two. The old path and the curve's place are saved before either is
 * changed, and InnerUndo does nothing without them.
 */
#include "blends/CmdFitBlendToCurve.h"

#include "blends/BlendDo.h"
#include "commands/StackingIndex.h"
#include "document/BroadcastCodes.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "objects/ObjectPosition.h"
#include "objects/PolyCurveDo.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DPolyCurve.h"

namespace {

constexpr unsigned kFitBlendText = 2031;

// Returns the first match in selection order, classes derived from T included, or null.
template <class T>
T* fitFirstOf(const CSelection& selection)
{
    for (const CPtr<CBaseDo>& object : selection.GetObjects()) {
        if (auto* found = dynamic_cast<T*>(object.get()))
            return found;
    }
    return nullptr;
}

} // namespace

CCmdFitBlendToCurve::CCmdFitBlendToCurve(CVantilDoc* document) : m_document(document) {}

CCmdFitBlendToCurve::~CCmdFitBlendToCurve() = default;

QString CCmdFitBlendToCurve::GetDescription(int) const
{
    return LoadResString(kFitBlendText);
}

bool CCmdFitBlendToCurve::Fits(const CSelection* selection)
{
    if (!selection || selection->GetCount() != 2)
        return false;
    // The order of the two objects does not matter. Two curves fail for want of a blend, two
    // blends for want of a curve.
    CBlendDo* blend = fitFirstOf<CBlendDo>(*selection);
    return blend && blend->GetGroupCount() > 0 && fitFirstOf<CPolyCurveDo>(*selection);
}

bool CCmdFitBlendToCurve::CanApplyTo(const CSelection* selection) const
{
    return m_document && Fits(selection);
}

bool CCmdFitBlendToCurve::BaseDo(IOCCmdTarget* target)
{
    return CanBaseDo(target) && CCmdSelection::BaseDo(target);
}

void CCmdFitBlendToCurve::InnerDo(CSelection& selection)
{
    if (!m_blend) {
        if (!Fits(&selection))
            return;
        m_blend = CPtr<CBlendDo>(fitFirstOf<CBlendDo>(selection));
        m_curve = CPtr<CPolyCurveDo>(fitFirstOf<CPolyCurveDo>(selection));
    }
    const CPtr<CBaseDo> curve(m_curve.get());
    m_savedPath = std::make_unique<O2DPolyCurve>(*m_blend->GetTransformedCurves());
    // The place is recorded while the curve is still in it; m_curve then keeps the curve alive
    // while it is out of the document.
    m_curvePlace = RecordPlace(curve);
    m_blend->CopyEditCurveFrom(*m_curve);
    m_blend->UpdateCachedGeometry();
    CSelection going(m_document, curve);
    m_document->BroadcastHint(Broadcast::ObjectsRemoving, &going);
    TakeOutOfPlace(curve);
    m_document->BroadcastHint(Broadcast::ObjectsRemoved, &going);
    selection.ReplaceAll({CPtr<CBaseDo>(m_blend.get())}, selection.GetSpreadIndex());
}

void CCmdFitBlendToCurve::InnerUndo(CSelection& selection)
{
    if (!m_blend || !m_savedPath || !m_curvePlace)
        return;
    // The assignment writes straight into the blend's own path, so CurvesChanged has to follow
    // before the geometry is measured again.
    m_blend->BakeTransforms() = *m_savedPath;
    m_blend->CurvesChanged();
    m_blend->UpdateCachedGeometry();
    // The curve is back in its place before ObjectsAdded announces it.
    m_curvePlace->Restore(true);
    const CPtr<CBaseDo> curve(m_curve.get());
    CSelection coming(m_document, curve);
    m_document->BroadcastHint(Broadcast::ObjectsAdded, &coming);
    selection.ReplaceAll({CPtr<CBaseDo>(m_blend.get()), curve}, selection.GetSpreadIndex());
}
