#pragma once
// CDo3dEffects: the 3-D effect of a filled object; its renderer turns the object's own outline and fill.
#include "objects/Do3dBaseEffects.h"

class CDo3dEffects : public CDo3dBaseEffects {
public:
    CDo3dEffects() = default;
    CDo3dEffects(const CDo3dEffects& other) = default;
    CDo3dEffects& operator=(const CDo3dEffects& other) = default;

protected:
    std::shared_ptr<O3dApplet::BaseEffects> MakeRenderer() const override;
    std::unique_ptr<CDo3dBaseEffects> MakeEmpty() const override;
};
