#pragma once
// CCmdTransformBase: the frame of the commands that change the geometry of the selected objects. It refuses
// empty selections and locked objects, and replaces the frame's notifications with the geometry ones: 31 (or
// 6) before, 7 after, with the selection's reference point kept through the after-edit notification.
#include "commands/CmdSelection.h"

class CCmdTransformBase : public CCmdSelection {
public:
    CCmdTransformBase();
    CCmdTransformBase(const CCmdTransformBase& other);
    ~CCmdTransformBase() override;

    // ---- CCmdSelection ----
    // False for an empty selection or one holding a locked object, quiet or not.
    bool CanApplyTo(const CSelection* selection) const override;
    void ApplyToSelection(CSelection& selection, Step step) override;

    // ---- Own operations ----
    // With the flag cleared, the first performance announces a transform only (31) instead of an edit (6).
    virtual int IsFullEdit() const;
    virtual void SetFullEdit(int fullEdit);

private:
    int m_fullEdit = 1;
};
