#pragma once
// CCmdRepeatBackward: Repeat Forward before the run's first frame.
#include "commands/CmdRepeatForward.h"

class CCmdRepeatBackward : public CCmdRepeatForward {
public:
    // frameCount -1 repeats to frame 0.
    explicit CCmdRepeatBackward(int frameCount);
    CCmdRepeatBackward(const CCmdRepeatBackward& other);

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
};
