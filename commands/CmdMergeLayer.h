#pragma once
// CCmdMergeLayer: merges layers of a spread into the lowest of them. The merged layers' objects go above the
// target's own, keeping their stacking order, and the emptied layers leave the spread.
#include "commands/SingleEditCmd.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CLayer;
class CSpread;
class CVantilDoc;

class CCmdMergeLayer : public CSingleEditCmd {
public:
    CCmdMergeLayer(const CPtr<CSpread>& spread, CVantilDoc* document);
    ~CCmdMergeLayer() override;

    // Layers of the spread to merge; null is ignored.
    void AddLayer(const CPtr<CLayer>& layer);

    QString GetDescription(int maxLen) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    // One object moved between two layers; performing it again moves it back.
    struct ObjectMove {
        bool above = false;
        CPtr<CLayer> from;
        CPtr<CLayer> to;
        CPtr<CBaseDo> object;
        void Perform();
    };
    struct RemovedLayer {
        int index = -1;
        CPtr<CLayer> layer;
    };

    void finish();

    CPtr<CSpread> m_spread;   // counted: a page setup may take the spread out of the document
    CVantilDoc* m_document;   // not owned
    CPtr<CLayer> m_target;
    std::vector<CPtr<CLayer>> m_layers;
    std::vector<ObjectMove> m_moves;
    std::vector<RemovedLayer> m_removed;
    int m_previousCurrent = -1;
};
