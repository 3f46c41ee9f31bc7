#pragma once
// CCmdDivineHideShowCurve: shows or hides one curve set of the divine-proportion guide (the first object of the
// selection); undo flips it back. The last shown set stays, and so its undo changes nothing either.
#include "commands/CmdSelection.h"

class CCmdDivineHideShowCurve : public CCmdSelection {
public:
    explicit CCmdDivineHideShowCurve(int curveIndex) : m_curveIndex(curveIndex) {}
    CCmdDivineHideShowCurve(const CCmdDivineHideShowCurve& other) = default;

    QString GetDescription(int maxLen) const override;
    bool CanUndo() const override { return true; }
    CPtr<OCCmd> Clone() const override;

    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;

private:
    qint32 m_curveIndex;
    bool m_changed = false;   // whether the last do flipped the set
};
