#pragma once
// CCmdReverseCurve: reverses the direction of every curve of the selected curve objects; undo reverses again.
#include "commands/CmdSelection.h"

class CCmdReverseCurve : public CCmdSelection {
public:
    CCmdReverseCurve();
    CCmdReverseCurve(const CCmdReverseCurve& other);
    ~CCmdReverseCurve() override;

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
    // True when a selected object offers curve editing.
    bool CanApplyTo(const CSelection* selection) const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;
};

// Whether any selected object offers curve editing.
bool SelectionHasEditableCurves(const CSelection& selection);
