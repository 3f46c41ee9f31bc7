#pragma once
// CCmdBlendRemove ("Remove Blend"): replaces the selected blend by copies of its key objects, in child order,
// at the blend's place; the steps go. Undo puts the same blend back and selects it.
#include "platform/common/OCCmd.h"
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CVantilDoc;

class CCmdBlendRemove : public OCCmd {
public:
    explicit CCmdBlendRemove(CVantilDoc* document);
    ~CCmdBlendRemove() override;

    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override { return true; }
    bool IsSelectOnly() const override { return false; }
    bool CanUndo() const override { return true; }
    bool CanMerge(const OCCmd*) const override { return false; }
    bool CanClone() const override { return false; }
    // One selected blend that lies on a layer or in a container.
    bool CanBaseDo(IOCCmdTarget* target) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

    const std::vector<CPtr<CBaseDo>>& GetCopies() const { return m_copies; }

private:
    void swapIn(const std::vector<CPtr<CBaseDo>>& leaving, const std::vector<CPtr<CBaseDo>>& coming);

    CVantilDoc* m_document;
    int m_spreadIndex = -1;
    CPtr<CBaseDo> m_blend;
    std::vector<CPtr<CBaseDo>> m_copies;
};
