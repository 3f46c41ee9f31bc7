/*
 * Collects the flat shapes of a container's children and hands them as parts to one group
 * renderer. Changes to the list go through storeShapes, which stores first and then updates the
 * renderer, while FeedRenderer gives the stored list to a renderer made later.
 */
#include "objects/Do3dGroupEffects.h"

#include "platform/threed/Group.h"

#include <utility>

namespace {

std::vector<O3dApplet::Group::Part> GroupPartsOf(const std::vector<CDo3dBaseEffects::Shape>& shapes)
{
    std::vector<O3dApplet::Group::Part> parts;
    parts.reserve(shapes.size());
    for (const CDo3dBaseEffects::Shape& shape : shapes)
        parts.push_back({shape.outline, shape.bounds, shape.fill, shape.transparency});
    return parts;
}

} // namespace

CDo3dGroupEffects::CDo3dGroupEffects(const CDo3dGroupEffects& other)
    : CDo3dBaseEffects(other)
{
    std::lock_guard guard(other.m_shapesLock);
    m_shapes = other.m_shapes;
}

CDo3dGroupEffects& CDo3dGroupEffects::operator=(const CDo3dGroupEffects& other)
{
    if (this == &other)
        return *this;
    CDo3dBaseEffects::operator=(other);
    // Copied out under the other's lock and stored under this one's, so two effects assigned to
    // each other cannot block one another.
    std::vector<Shape> shapes;
    {
        std::lock_guard guard(other.m_shapesLock);
        shapes = other.m_shapes;
    }
    std::lock_guard guard(m_shapesLock);
    m_shapes = std::move(shapes);
    return *this;
}

std::shared_ptr<O3dApplet::BaseEffects> CDo3dGroupEffects::MakeRenderer() const { return std::make_shared<O3dApplet::Group>(); }

std::unique_ptr<CDo3dBaseEffects> CDo3dGroupEffects::MakeEmpty() const { return std::make_unique<CDo3dGroupEffects>(); }

void CDo3dGroupEffects::FeedRenderer(O3dApplet::BaseEffects& renderer) const
{
    auto* group = dynamic_cast<O3dApplet::Group*>(&renderer);
    if (!group)
        return;
    // The effect's own lock is already held here, which fixes the order of the two. For that
    // reason storeShapes lets go of m_shapesLock before it calls Renderer.
    std::lock_guard guard(m_shapesLock);
    group->SetParts(GroupPartsOf(m_shapes));
}

void CDo3dGroupEffects::storeShapes(std::vector<Shape> shapes)
{
    {
        std::lock_guard guard(m_shapesLock);
        m_shapes = std::move(shapes);
    }
    // A renderer made meanwhile was fed the new shapes already; handing them again changes nothing.
    const std::shared_ptr<O3dApplet::BaseEffects> own = Renderer();
    if (auto* group = dynamic_cast<O3dApplet::Group*>(own.get())) {
        // Read again, since the argument has been moved from and another thread may have stored a
        // newer list.
        std::vector<Shape> copy;
        {
            std::lock_guard guard(m_shapesLock);
            copy = m_shapes;
        }
        group->SetParts(GroupPartsOf(copy));
    }
}

void CDo3dGroupEffects::RemoveEffects() { storeShapes({}); }

void CDo3dGroupEffects::AddEffectsFrom(const CDo3dBaseEffects* child)
{
    // A nested group is passed over: its children's shapes sit in its own list, which GetShape
    // does not return.
    if (!child || dynamic_cast<const CDo3dGroupEffects*>(child))
        return;
    Shape shape = child->GetShape();
    if (!shape.outline)
        return;
    std::vector<Shape> shapes;
    {
        std::lock_guard guard(m_shapesLock);
        shapes = m_shapes;
    }
    shapes.push_back(std::move(shape));
    storeShapes(std::move(shapes));
}

void CDo3dGroupEffects::SetChildShapes(const std::vector<Shape>& shapes)
{
    // Shapes without an outline are dropped, as in AddEffectsFrom: three shapes with one lacking
    // give a part count of 2.
    std::vector<Shape> kept;
    for (const Shape& shape : shapes)
        if (shape.outline)
            kept.push_back(shape);
    storeShapes(std::move(kept));
}

int CDo3dGroupEffects::GetPartCount() const
{
    std::lock_guard guard(m_shapesLock);
    return static_cast<int>(m_shapes.size());
}
