/*
 * Two undo steps that move a layer between two states, its web flag before and after, or in and
 * out of a spread. The first execution is simply Redo, so doing and redoing cannot differ. Both
 * steps count their layer, which keeps a layer alive for Redo after Undo has taken it out of the
 * spread.
 */
#include "document/RolloverLayerSteps.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "platform/kernel/Verify.h"

#include <algorithm>

CRolloverStateStep::CRolloverStateStep(const CPtr<CLayer>& layer, quint32 before, quint32 after)
    : m_layer(layer), m_before(before), m_after(after)
{
}

bool CRolloverStateStep::BaseDo(IOCCmdTarget*)
{
    return Redo();
}

bool CRolloverStateStep::Undo()
{
    if (!OC_VERIFY(m_layer))
        return false;
    m_layer->SetWebFlag(m_before);
    return true;
}

bool CRolloverStateStep::Redo()
{
    if (!OC_VERIFY(m_layer))
        return false;
    m_layer->SetWebFlag(m_after);
    return true;
}

CInsertLayerStep::CInsertLayerStep(CSpread* spread, int index, const CPtr<CLayer>& layer)
    : m_spread(spread), m_index(index), m_layer(layer)
{
}

bool CInsertLayerStep::BaseDo(IOCCmdTarget*)
{
    return Redo();
}

bool CInsertLayerStep::Undo()
{
    if (!OC_VERIFY(m_spread && m_layer))
        return false;
    // The layer is removed by identity, not by m_index, which may have been clamped on insertion.
    m_spread->RemoveLayerObject(m_layer.get(), false);
    return true;
}

bool CInsertLayerStep::Redo()
{
    if (!OC_VERIFY(m_spread && m_layer))
        return false;
    // With three layers, an index of 9 becomes 3, behind the last one.
    m_spread->InsertLayer(std::clamp(m_index, 0, m_spread->GetLayerCount()), m_layer, false);
    return true;
}
