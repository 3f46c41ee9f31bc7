#pragma once
// InsertLayerCommand: puts a layer on top of a spread and makes it the current layer; undo takes it out again.
// Every frame of a keyframe animation has the same layers, so there each other frame takes a copy at the same place.
#include "commands/SpreadCommand.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CLayer;

class InsertLayerCommand : public SpreadCommand {
public:
    // The layer goes at the spread's layer count as it is now.
    InsertLayerCommand(const CPtr<CLayer>& layer, CSpread* spread);
    // The layer goes at position in the spread's list (held inside it when it is done). Without makeCurrent the
    // layer that was current stays current (a paper layer slipped in beneath the others).
    InsertLayerCommand(const CPtr<CLayer>& layer, CSpread* spread, int position, bool makeCurrent = true);
    ~InsertLayerCommand() override;

    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override;
    bool CanUndo() const override;
    bool Do(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

    const CPtr<CLayer>& GetLayer() const { return m_layer; }

private:
    struct Placed {
        CPtr<CSpread> spread;
        CPtr<CLayer> layer;
        int previousCurrent = -1;
    };
    // The spreads the layer goes to, with the layer each takes: made at the first run, kept for redo.
    std::vector<Placed>& placements();
    void insert(Placed& placed);
    void remove(Placed& placed);
    // The frames of a keyframe animation are drawn again once each has its layer.
    void redrawFrames(size_t frames) const;

    CPtr<CLayer> m_layer;
    // Counted: a page setup takes spreads out of the document while this step is still on the stack.
    CPtr<CSpread> m_keptSpread;
    int m_position;
    bool m_makeCurrent = true;
    std::vector<Placed> m_placed;
};
