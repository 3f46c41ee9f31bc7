#pragma once
// O3dApplet::Group: the renderer of a container's solid: its children's outlines turned and lit as one.
#include "platform/threed/BaseEffects.h"

namespace O3dApplet {

class Effects;

class Group : public BaseEffects {
public:
    Group();

    void RemoveEffects();
    // Adds a copy of the child renderer's outline and paint.
    void AddEffects(const Effects& child);
    int GetPartCount() const;
};

} // namespace O3dApplet
