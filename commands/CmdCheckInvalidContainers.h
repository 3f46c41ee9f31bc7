#pragma once
// CCmdCheckInvalidContainers: dissolves containers that were left with fewer children than they need after
// objects were taken out of them. A container with one child too few hands its place to that child; one with
// none left goes. Everything it changes is recorded, so that undo puts the containers back around their
// children. Deletes run it after their removals; cutting tools build it, run BaseDo and add the done step.
#include "objects/ObjectPosition.h"
#include "platform/common/OCCmd.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CVantilDoc;

class CCmdCheckInvalidContainers : public OCCmd {
public:
    // The exempt container is never dissolved, even when empty; it is only compared, never used.
    CCmdCheckInvalidContainers(CVantilDoc* document, const CBaseDo* exempt);
    ~CCmdCheckInvalidContainers() override;

    // Lists the object (its parent instead, with useParent, when it has one) when that is a container not
    // listed yet.
    void AddContainer(const CPtr<CBaseDo>& object, bool useParent);
    void AddContainers(const std::vector<CPtr<CBaseDo>>& objects, bool useParent);

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override;
    bool IsSelectOnly() const override;
    bool CanMerge(const OCCmd* next) const override;
    bool CanClone() const override;
    // Checks every listed container, children first; the target is not used.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;
    // Neither is supported: a failed check.
    bool Merge(OCCmd* next) override;
    CPtr<OCCmd> Clone() const override;

    const std::vector<CPtr<CBaseDo>>& GetContainers() const { return m_containers; }
    const ObjectPositionList& GetRecords() const { return m_records; }

private:
    void check(const CPtr<CBaseDo>& object);
    void undoRecord(CObjectPosition& record);
    void broadcastWith(int code, const CPtr<CBaseDo>& object);
    void broadcast(int code);

    CVantilDoc* m_document = nullptr;
    std::vector<CPtr<CBaseDo>> m_containers;
    ObjectPositionList m_records;
    const CBaseDo* m_exempt = nullptr;
};
