#pragma once
// CCmdDelete: takes the selected objects out of the document (Clear). Containers that the removal leaves
// with too few children are dissolved as part of the step; undo first puts them back, then every object at
// its old place.
#include "commands/CmdSelection.h"
#include "objects/ObjectPosition.h"

#include <memory>

class CBaseDo;
class CCmdCheckInvalidContainers;
class CLayerRemovalBatch;
class CVantilDoc;

class CCmdDelete : public CCmdSelection {
public:
    // The excluded container is left alone by the clean-up (a tool that empties it on purpose); may be null.
    explicit CCmdDelete(const CPtr<CBaseDo>& excluded = nullptr);
    // For Clone: a delete without an excluded container, clean-up or records.
    CCmdDelete(const CCmdDelete& other);
    ~CCmdDelete() override;

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // Inspect
    const ObjectPositionList& GetRecords() const { return m_records; }
    CCmdCheckInvalidContainers* GetContainerCheck() const { return m_check.get(); }

    // The Lua text that replays the command in a recorded script.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

private:
    void removeObject(const CPtr<CBaseDo>& object, CVantilDoc* document, CLayerRemovalBatch& batch);

    CPtr<CBaseDo> m_excluded;
    CPtr<CCmdCheckInvalidContainers> m_check;
    ObjectPositionList m_records;
};
