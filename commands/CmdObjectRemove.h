#pragma once
// CCmdObjectRemove: takes the selected objects out as part of a larger step (replacing, combining, moving
// to another document). It records the places at its first performance only; undo puts the objects back
// there and, when asked, makes them the current selection.
#include "commands/CmdSelection.h"
#include "objects/ObjectPosition.h"

#include <QString>

class CCmdObjectRemove : public CCmdSelection {
public:
    // An empty text titles the step "Clear".
    CCmdObjectRemove(const QString& description, bool selectOnUndo);
    // For Clone: the text and the flag; the copy records its own places when it is done.
    CCmdObjectRemove(const CCmdObjectRemove& other);
    ~CCmdObjectRemove() override;

    QString GetDescription(int maxLen) const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    const ObjectPositionList& GetRecords() const { return m_records; }

    // The Lua text that replays the command in a recorded script.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

private:
    bool m_selectOnUndo = false;
    QString m_description;
    ObjectPositionList m_records;
};
