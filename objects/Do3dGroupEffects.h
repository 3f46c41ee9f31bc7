#pragma once
// CDo3dGroupEffects: the 3-D effect of a container: its children's outlines turned and lit as one solid.
#include "objects/Do3dBaseEffects.h"

class CBaseDo;

class CDo3dGroupEffects : public CDo3dBaseEffects {
public:
    CDo3dGroupEffects() = default;
    CDo3dGroupEffects(const CDo3dGroupEffects& other) = default;
    CDo3dGroupEffects& operator=(const CDo3dGroupEffects& other) = default;

    // The group is rebuilt from the children: emptied, then each child's solid added.
    void RemoveEffects();
    void AddEffectsFrom(const CDo3dBaseEffects* child);

protected:
    std::shared_ptr<O3dApplet::BaseEffects> MakeRenderer() const override;
    std::unique_ptr<CDo3dBaseEffects> MakeEmpty() const override;
};
