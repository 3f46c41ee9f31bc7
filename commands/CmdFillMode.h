#pragma once
// CCmdFillMode: sets the fill rule of every filled object of the selection: even-odd (alternate) or non-zero
// winding. Each object's own rule is captured at every performance and given back to it by undo.
#include "commands/CmdSelection.h"

#include <vector>

class CCmdFillMode : public CCmdSelection {
public:
    static constexpr int kFillModeAlternate = 1;
    static constexpr int kFillModeWinding = 2;

    explicit CCmdFillMode(int mode);
    CCmdFillMode(const CCmdFillMode& other);

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    CPtr<OCCmd> Clone() const override;

    // The Lua text that replays the command in a recorded script.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    qint32 m_mode;
    std::vector<qint32> m_oldRules;   // winding flags (0 or 1), one per filled object in selection order
};
