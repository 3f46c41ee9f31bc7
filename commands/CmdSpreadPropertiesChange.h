#pragma once
// CCmdSpreadPropertiesChange: changes a spread's name, its frame duration and its background role. Each run
// exchanges the command's values with the spread's, so the same step serves as do, undo and redo.
#include "commands/SingleEditCmd.h"
#include "platform/kernel/Ptr.h"

#include <QString>

class CSpread;
class CVantilDoc;

class CCmdSpreadPropertiesChange : public CSingleEditCmd {
public:
    CCmdSpreadPropertiesChange(CVantilDoc* document, const CPtr<CSpread>& spread);

    // What to change; an empty name and a negative duration change nothing.
    void SetName(const QString& name) { m_name = name; }
    void SetDuration(int milliseconds) { m_duration = milliseconds; }
    void SetRole(int animationMode)
    {
        m_changeRole = true;
        m_role = animationMode;
    }
    void SetRefreshView(bool refresh) { m_refreshView = refresh; }

    QString GetDescription(int maxLen) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    void swap();

    int m_duration = -1;
    bool m_refreshView = false;
    bool m_changeRole = false;
    int m_role = 0;
    QString m_name;
    bool m_nameSwaps = false;
    bool m_durationSwaps = false;
    CPtr<CSpread> m_spread;
    CVantilDoc* m_document;   // not owned
};
