#pragma once
// CCmdMoveObjects: moves objects to another layer, or into a container, at an index. Containers the objects
// leave are handed to the container clean-up.
#include "commands/SingleEditCmd.h"
#include "objects/ObjectPosition.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CCmdCheckInvalidContainers;
class CLayer;
class CVantilDoc;

class CCmdMoveObjects : public CSingleEditCmd {
public:
    // exempt: a container the clean-up must leave alone (the one being edited), or null.
    CCmdMoveObjects(CVantilDoc* document, const CBaseDo* exempt = nullptr);
    ~CCmdMoveObjects() override;

    // The destination, set before the objects: a container object or a layer, and the index there.
    void SetTargetContainer(const CPtr<CBaseDo>& container, int index);
    void SetTargetLayer(const CPtr<CLayer>& layer, int index);
    // Accepted only once a destination and an index of 0 or more are set.
    void AddObject(const CPtr<CBaseDo>& object);

    QString GetDescription(int maxLen) const override;
    // False (nothing done) without objects or destination.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    void detachAll();
    void insertAll();
    void finish(bool select);

    int m_index = -1;
    CPtr<CBaseDo> m_targetContainer;
    CPtr<CLayer> m_targetLayer;
    CVantilDoc* m_document;   // not owned
    const CBaseDo* m_exempt;  // only compared
    CPtr<CCmdCheckInvalidContainers> m_cleanUp;
    std::vector<CPtr<CBaseDo>> m_objects;
    ObjectPositionList m_positions;
    int m_insertIndex = -1;
};
