#pragma once
// CCmdMoveLayer: moves layers of a spread directly above or below a target layer, keeping their relative
// order. In a keyframe animation the layer at the same index moves in every spread of the document.
#include "platform/common/OCCmd.h"
#include "platform/kernel/Ptr.h"

#include <map>
#include <vector>

class CLayer;

class CCmdMoveLayer : public OCCmd {
public:
    // placeBelow 0: the layers go directly above the target; otherwise directly below it.
    CCmdMoveLayer(const CPtr<CLayer>& target, int placeBelow);
    ~CCmdMoveLayer() override;

    // Layers to move, in the order given.
    void AddLayer(const CPtr<CLayer>& layer);

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    // A move whose target is among the layers, or lies on no spread, changes nothing and still succeeds.
    bool Redo() override;
    bool Undo() override;
    // A copy moves nothing: it has no target and no layers.
    CPtr<OCCmd> Clone() const override;

    // Each moved layer by its index before the last move.
    const std::map<int, CPtr<CLayer>>& GetOldPositions() const { return m_oldPositions; }

private:
    struct Frame;

    CCmdMoveLayer(const CCmdMoveLayer& other);

    bool isMovingTarget() const;
    // The layers' copies in every spread the move touches, one list per moved layer (in list order).
    std::map<CLayer*, std::vector<CPtr<CLayer>>> removeLayers(const Frame& frame);
    void insertLayer(const Frame& frame, const std::vector<CPtr<CLayer>>& copies, int index);

    int m_placeBelow = 0;
    CPtr<CLayer> m_target;
    std::vector<CPtr<CLayer>> m_layers;
    std::map<int, CPtr<CLayer>> m_oldPositions;
};
