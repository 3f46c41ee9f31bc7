#pragma once
// The undo steps of adding rollover-state layers to a spread: a layer given a rollover state, and a layer
// inserted into a spread.
#include "platform/common/OCCmd.h"
#include "platform/kernel/Ptr.h"

#include <QtGlobal>

class CLayer;
class CSpread;

// Gives the layer a rollover state; undo gives back the one it had.
class CRolloverStateStep : public OCCmd {
public:
    CRolloverStateStep(const CPtr<CLayer>& layer, quint32 before, quint32 after);
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    CPtr<CLayer> m_layer;
    quint32 m_before;
    quint32 m_after;
};

// Inserts the layer into the spread at the index (at the top when the index is past it).
class CInsertLayerStep : public OCCmd {
public:
    // The spread is not counted: it outlives the steps of its document's stack that name it.
    CInsertLayerStep(CSpread* spread, int index, const CPtr<CLayer>& layer);
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    CSpread* m_spread;
    int m_index;
    CPtr<CLayer> m_layer;
};
