#include "objects/Do3dGroupEffects.h"

#include "objects/Do3dEffects.h"
#include "platform/threed/Effects.h"
#include "platform/threed/Group.h"

std::shared_ptr<O3dApplet::BaseEffects> CDo3dGroupEffects::MakeRenderer() const { return std::make_shared<O3dApplet::Group>(); }

std::unique_ptr<CDo3dBaseEffects> CDo3dGroupEffects::MakeEmpty() const { return std::make_unique<CDo3dGroupEffects>(); }

void CDo3dGroupEffects::RemoveEffects()
{
    if (auto* group = dynamic_cast<O3dApplet::Group*>(Renderer().get()))
        group->RemoveEffects();
}

void CDo3dGroupEffects::AddEffectsFrom(const CDo3dBaseEffects* child)
{
    const auto* single = dynamic_cast<const CDo3dEffects*>(child);
    if (!single)
        return;
    const std::shared_ptr<O3dApplet::BaseEffects> own = Renderer();
    auto* group = dynamic_cast<O3dApplet::Group*>(own.get());
    // The child's renderer carries its outline and paint even while the child's own effect is off.
    CDo3dEffects carrier(*single);
    carrier.SetActive(true);
    const std::shared_ptr<O3dApplet::BaseEffects> theirs = carrier.GetRenderer();
    if (group && theirs)
        group->AddEffects(static_cast<const O3dApplet::Effects&>(*theirs));
}
