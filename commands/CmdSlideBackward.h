#pragma once
// CCmdSlideBackward: Slide Forward toward the first frame.
#include "commands/CmdSlideForward.h"

class CCmdSlideBackward : public CCmdSlideForward {
public:
    // frameCount -1 slides the run to start on frame 0.
    explicit CCmdSlideBackward(int frameCount);
    CCmdSlideBackward(const CCmdSlideBackward& other);

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
};
