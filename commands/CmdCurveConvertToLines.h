#pragma once
// CCmdCurveConvertToLines: replaces every curve of the selected curve objects by straight segments through
// points on it (within 2000 units, 1/36 inch); undo gives the saved curves back.
#include "commands/CmdSelection.h"

#include <memory>
#include <vector>

class O2DCurve;

class CCmdCurveConvertToLines : public CCmdSelection {
public:
    CCmdCurveConvertToLines();
    // Copies the saved curves.
    CCmdCurveConvertToLines(const CCmdCurveConvertToLines& other);
    ~CCmdCurveConvertToLines() override;

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
    bool CanApplyTo(const CSelection* selection) const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    std::vector<std::unique_ptr<O2DCurve>> m_savedCurves;
};
