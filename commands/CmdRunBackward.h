#pragma once
// CCmdRunBackward: Run Forward toward the first frame; the copy on the farthest frame is the key object.
#include "commands/CmdRunForward.h"

class CCmdRunBackward : public CCmdRunForward {
public:
    // frameCount -1 runs to frame 0.
    explicit CCmdRunBackward(int frameCount);
    CCmdRunBackward(const CCmdRunBackward& other);

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
};
