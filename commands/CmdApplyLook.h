#pragma once
// CCmdApplyLook: gives the selected objects the parts of a look under a mask as one step (containers pass it
// on to their children); undo gives every painted object and every holder back its own look under that mask,
// redo applies the same look again.
#include "attributes/LookParts.h"
#include "commands/CmdSelection.h"
#include "commands/LookRecord.h"

#include <QString>

#include <memory>

class CObjectLook;

class CCmdApplyLook : public CCmdSelection {
public:
    // description is the step's undo text.
    CCmdApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags, const QString& description);
    CCmdApplyLook(const CCmdApplyLook& other);
    ~CCmdApplyLook() override;

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override;
    CPtr<OCCmd> Clone() const override;

    // ---- CCmdSelection ----
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    std::unique_ptr<const CObjectLook> m_look;
    LookMask m_mask;
    LookFlags m_flags;
    QString m_description;
    CLookRecord m_old;
};
