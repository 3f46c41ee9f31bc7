#pragma once
// CCmdBlendMode: sets the blend mode (0 Normal to 16 Erase) of the brush fill, the pen fill or both of the
// selected objects, and the group blend mode of selected groups. Undo gives each group its own previous mode
// back, and each painted object (each child of a container on its own) its look under the parts changed.
#include "commands/CmdSelection.h"
#include "commands/LookRecord.h"

#include <vector>

class CCmdBlendMode : public CCmdSelection {
public:
    static constexpr int kBrushPart = 0x1;
    static constexpr int kPenPart = 0x2;
    static constexpr int kLastBlendMode = 16;

    // A mode outside 0..16 is a failed check; such a command is refused and changes nothing.
    CCmdBlendMode(int mode, int parts, bool toText);

    // ---- OCCmd ----
    // "Blend Mode (name)".
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    bool CanBaseDo(IOCCmdTarget* target) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    // Not supported: null.
    CPtr<OCCmd> Clone() const override;

    // The Lua text that replays the command in a recorded script.
    bool GenerateScript(OrvexRegression::RecordTarget& record, const OCObject* context,
                        QByteArray& text) const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    qint32 m_toText;
    qint32 m_parts;
    qint32 m_mode;
    bool m_valid;
    CLookRecord m_oldLooks;
    std::vector<qint32> m_oldGroupModes;   // selection order
};
