#pragma once
// CmdColourMode: changes a document's colour management: its colour mode alone, or every setting (mode, RGB
// and CMYK profile names, what to do with pictures that carry their own profile). The document's settings are
// copied at the first performance; undo puts them back (only the mode, for a mode-only change).
#include "platform/common/OCCmd.h"

#include <memory>

class CColourManagement;
class CVantilDoc;

class CmdColourMode : public OCCmd {
public:
    // A mode alone: the new settings are the defaults with that mode. A mode other than RGB or CMYK is a failed
    // check; such a command is refused and changes nothing.
    explicit CmdColourMode(int colourMode);
    // Every setting, copied.
    explicit CmdColourMode(const CColourManagement& settings);
    ~CmdColourMode() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override;
    bool IsSelectOnly() const override;
    bool CanBaseDo(IOCCmdTarget* target) const override;
    bool CanUndo() const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    bool CanMerge(const OCCmd* next) const override;
    bool CanClone() const override;
    // Takes the target's document and its settings, then applies the new ones.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;
    // Not supported: null.
    CPtr<OCCmd> Clone() const override;

private:
    void apply(const CColourManagement& settings);

    CVantilDoc* m_document = nullptr;   // not counted: the document owns the stack that owns the command
    std::unique_ptr<CColourManagement> m_oldSettings;
    std::unique_ptr<CColourManagement> m_newSettings;
    bool m_modeOnly;
    bool m_valid = true;
};
