#pragma once
// CCmdCurveTextEdit: one position value of one run of a text on a path (its start, its end or its distance
// from the curve), as the curved-text tool leaves it at the end of a drag. Do, undo and redo each exchange the
// stored value with the object's, so undo and redo are the same step.
#include "platform/common/OCCmd.h"
#include "platform/kernel/Ptr.h"

#include <QString>

class CBaseDo;

class CCmdCurveTextEdit : public OCCmd {
public:
    // The value kinds.
    static constexpr int kStartPosition = 24;
    static constexpr int kEndPosition = 25;
    static constexpr int kVerticalAdjust = 26;

    CCmdCurveTextEdit(int kind, double value, const CPtr<CBaseDo>& object, int curve, QString description);

    QString GetDescription(int maxLen) const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;
    CPtr<OCCmd> Clone() const override;
    bool CanClone() const override { return true; }

private:
    bool Exchange();

    QString m_description;
    CPtr<CBaseDo> m_object;
    double m_value;
    int m_kind;
    int m_curve;
};

// Puts a value of the kind on the object's run (other kinds and other objects are ignored); the tool uses it
// to put back the value a handle had before its drag.
void SetCurveTextValue(int kind, double value, CBaseDo* object, int curve);
