#pragma once
// CCmdFlip: mirrors the selected objects across the middle of their bounds; a second flip restores them, so
// undo is the same step.
#include "commands/CmdTransformBase.h"

class CCmdFlip : public CCmdTransformBase {
public:
    // 0 horizontal, anything else vertical.
    explicit CCmdFlip(int vertical);
    CCmdFlip(const CCmdFlip& other);
    ~CCmdFlip() override;

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

    // The Lua text that replays the command in a recorded script.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

private:
    int m_vertical = 0;
};
