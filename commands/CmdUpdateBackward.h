#pragma once
// CCmdUpdateBackward: Update Forward toward the first frame. Only key objects are replaced, never ghosts.
#include "commands/CmdUpdateForward.h"

class CCmdUpdateBackward : public CCmdUpdateForward {
public:
    // frameCount below 0 reaches the start of the object's stretch of frames; 0 updates nothing.
    CCmdUpdateBackward(int variant, int frameCount);
    CCmdUpdateBackward(const CCmdUpdateBackward& other);

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
};
