#pragma once
// CCmdQuickShapeParameterChange: records the change of one handle value of a quick shape (the selection's first
// object). Do, undo and redo are one exchange of the stored value with the shape's, in the handle's unit, and
// each redraws the union of the shape's areas before and after.
#include "commands/CmdSelection.h"
#include "platform/common/OCUnit.h"

class CCmdQuickShapeParameterChange : public CCmdSelection {
public:
    // text is the undo text; empty: "Edit " and the shape's name. A selection whose first object is no quick
    // shape, or a handle index outside its handles, is a failed check; such a command is refused.
    CCmdQuickShapeParameterChange(int handle, const OCUnit& value, const CSelection& selection,
                                  const QString& text = QString());

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    bool CanMerge(const OCCmd* next) const override;
    bool CanClone() const override;
    bool CanBaseDo(IOCCmdTarget* target) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    // Not supported: a failed check and null.
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    // The frame's notifications are the command's own: it sends 6 and 7 around the exchange itself.
    void ApplyToSelection(CSelection& selection, Step step) override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    int m_handle;
    OCUnit m_value;
    QString m_text;
    bool m_valid;
};
