#pragma once
// CCmdObjectNameChange: renames an object, and with it every object of its animation run.
#include "commands/SingleEditCmd.h"
#include "platform/kernel/Ptr.h"

#include <QString>

class CBaseDo;

class CCmdObjectNameChange : public CSingleEditCmd {
public:
    CCmdObjectNameChange(const CPtr<CBaseDo>& object, const QString& name);

    QString GetDescription(int maxLen) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

    // The Lua text that replays the command in a recorded script.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

private:
    void apply(const QString& name);

    CPtr<CBaseDo> m_object;
    QString m_newName;
    QString m_oldName;   // as stored, with its type, so that undo gives back exactly the name there was
};
