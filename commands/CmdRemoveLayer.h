#pragma once
// CCmdRemoveLayer: deletes layers and objects of one spread as one step. Objects taken out of containers leave
// those containers to the container clean-up; a spread left without layers gets "Layer 1" and "Background".
#include "commands/SingleEditCmd.h"
#include "objects/ObjectPosition.h"
#include "platform/kernel/Ptr.h"

#include <memory>
#include <vector>

class CBaseDo;
class CCmdCheckInvalidContainers;
class CLayer;
class CSpread;
class CVantilDoc;

class CCmdRemoveLayer : public CSingleEditCmd {
public:
    CCmdRemoveLayer(const CPtr<CSpread>& spread, CVantilDoc* document);
    ~CCmdRemoveLayer() override;

    // Null is ignored.
    void AddLayer(const CPtr<CLayer>& layer);
    void AddObject(const CPtr<CBaseDo>& object);

    QString GetDescription(int maxLen) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

    // The Lua text that replays the command in a recorded script.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

private:
    void redrawAfter();

    int m_spreadIndex;
    CPtr<CSpread> m_spread;
    CVantilDoc* m_document;   // not owned
    CPtr<CCmdCheckInvalidContainers> m_cleanUp;
    std::vector<int> m_removedIndices;
    std::vector<CPtr<CLayer>> m_layers;
    std::vector<CPtr<CBaseDo>> m_objects;
    ObjectPositionList m_positions;
    std::vector<CPtr<CLayer>> m_createdLayers;
    int m_currentLayer = -1;
};
