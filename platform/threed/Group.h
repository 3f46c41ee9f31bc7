#pragma once
// O3dApplet::Group: the renderer of a container's solid: its children's outlines turned and lit as one.
#include "platform/threed/BaseEffects.h"

#include <vector>

namespace O3dApplet {

class Effects;

class Group : public BaseEffects {
public:
    // One child's flat shape and paint, as the group is handed them.
    struct Part {
        std::shared_ptr<const O2DOutline> outline;
        CRect bounds;
        std::shared_ptr<const OrvexGDI::CFill> fill;
        std::shared_ptr<const OrvexGDI::CFill> transparency;
    };

    Group();

    void RemoveEffects();
    // Adds a copy of the child renderer's outline and paint.
    void AddEffects(const Effects& child);
    // Replaces every part at once. The last picture is kept when the parts are the ones it was drawn from, so
    // a group handed its children again before each drawing only renders when one of them changed.
    void SetParts(const std::vector<Part>& parts);
    int GetPartCount() const;
};

} // namespace O3dApplet
