#pragma once
// CCmdFreeze: freezes or unfreezes layers and draw objects of one spread as one undoable step. Each entry's
// resolution is exchanged with the layer's or object's own when it runs, so a step that only gave a frozen
// layer a new resolution is undone and redone by freezing again.
#include "commands/SingleEditCmd.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CLayer;
class CSpread;
class CVantilDoc;

class CCmdFreeze : public CSingleEditCmd {
public:
    // Without a document the spread's is used.
    CCmdFreeze(bool freeze, const CPtr<CSpread>& spread, CVantilDoc* document = nullptr);
    ~CCmdFreeze() override;

    // A negative resolution leaves the entry out.
    void AddLayer(const CPtr<CLayer>& layer, int resolution);
    void AddObject(const CPtr<CBaseDo>& object, int resolution);

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

    // Whether a freeze step met a layer that was frozen already.
    bool ChangedResolutionOnly() const { return m_resolutionChange; }

private:
    void freezeStep();
    void unfreezeStep();
    bool onSpread(const CLayer* layer) const;

    bool m_resolutionChange = false;
    bool m_freeze;
    CPtr<CSpread> m_spread;   // counted: a page setup may take the spread out of the document
    CVantilDoc* m_document;   // not owned
    std::vector<CPtr<CLayer>> m_layers;
    std::vector<int> m_layerResolutions;
    std::vector<CPtr<CBaseDo>> m_objects;
    std::vector<int> m_objectResolutions;
};
