#pragma once
// CCmdTruncateBackward ("Delete Backward"): Delete Forward for the members before the current frame.
#include "commands/CmdTruncateForward.h"

class CCmdTruncateBackward : public CCmdTruncateForward {
public:
    CCmdTruncateBackward();
    CCmdTruncateBackward(const CCmdTruncateBackward& other);

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
};
