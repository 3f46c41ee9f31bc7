#pragma once
// CDo3dGroupEffects: the 3-D effect of a container: its children's outlines turned and lit as one solid. The
// container hands it its children's flat shapes; it keeps them for a renderer made later.
#include "objects/Do3dBaseEffects.h"

#include <mutex>
#include <vector>

class CDo3dGroupEffects : public CDo3dBaseEffects {
public:
    CDo3dGroupEffects() = default;
    CDo3dGroupEffects(const CDo3dGroupEffects& other);
    CDo3dGroupEffects& operator=(const CDo3dGroupEffects& other);

    // The group is rebuilt from the children: emptied, then each child's solid added.
    void RemoveEffects();
    void AddEffectsFrom(const CDo3dBaseEffects* child);
    // Every child's shape at once (children whose own solid is off are left out by the caller); the last
    // picture stays when nothing changed.
    void SetChildShapes(const std::vector<Shape>& shapes);
    int GetPartCount() const;

protected:
    std::shared_ptr<O3dApplet::BaseEffects> MakeRenderer() const override;
    std::unique_ptr<CDo3dBaseEffects> MakeEmpty() const override;
    void FeedRenderer(O3dApplet::BaseEffects& renderer) const override;

private:
    void storeShapes(std::vector<Shape> shapes);

    mutable std::mutex m_shapesLock;   // taken after the effect's own lock, never before
    std::vector<Shape> m_shapes;
};
