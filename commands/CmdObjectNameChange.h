#pragma once
// CCmdObjectNameChange: renames an object, and with it every object of its animation run.
#include "platform/common/OCCmd.h"
#include "platform/kernel/Ptr.h"

#include <QString>

class CBaseDo;

class CCmdObjectNameChange : public OCCmd {
public:
    CCmdObjectNameChange(const CPtr<CBaseDo>& object, const QString& name);

    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override;
    bool IsSelectOnly() const override;
    bool CanUndo() const override;
    bool CanMerge(const OCCmd* next) const override;
    bool CanClone() const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;
    // Neither is supported: a failed check.
    bool Merge(OCCmd* next) override;
    CPtr<OCCmd> Clone() const override;

private:
    void apply(const QString& name);

    CPtr<CBaseDo> m_object;
    QString m_newName;
    QString m_oldName;   // as stored, with its type, so that undo gives back exactly the name there was
};
