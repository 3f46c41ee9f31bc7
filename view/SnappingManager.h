#pragma once
// SnappingManager: snapping of a drawing view. What the view calls of it: whether it is on and snaps to
// objects, the objects it snaps to, the selection it leaves out, and forgetting everything when the spread
// changes.
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"

#include <optional>
#include <utility>

#include <vector>

class CBaseDo;
class CSelection;

class SnappingManager {
public:
    SnappingManager();
    ~SnappingManager();
    SnappingManager(const SnappingManager&) = delete;
    SnappingManager& operator=(const SnappingManager&) = delete;

    bool IsOn() const { return m_on; }
    void SetOn(bool on) { m_on = on; }
    // The option "SnapObject".
    bool SnapsToObjects() const { return m_snapObjects; }
    void SetSnapsToObjects(bool on) { m_snapObjects = on; }

    void AcquireObject(const CPtr<CBaseDo>& object);
    void ForgetObject(const CPtr<CBaseDo>& object);
    // The selection is left out of snapping (null: none).
    void UpdateSelection(const CSelection* selection) { m_selection = selection; }
    // Forgets the remembered objects and snap points.
    void Reset()
    {
        m_objects.clear();
        m_horizontalFeedback.reset();
        m_verticalFeedback.reset();
    }

    const std::vector<CPtr<CBaseDo>>& GetObjects() const { return m_objects; }

    // The guide lines shown while snapping to objects, as two end points in spread space; none when absent.
    using FeedbackLine = std::optional<std::pair<CPoint, CPoint>>;
    const FeedbackLine& GetHorizontalFeedback() const { return m_horizontalFeedback; }
    const FeedbackLine& GetVerticalFeedback() const { return m_verticalFeedback; }
    void SetFeedback(const FeedbackLine& horizontal, const FeedbackLine& vertical)
    {
        m_horizontalFeedback = horizontal;
        m_verticalFeedback = vertical;
    }

private:
    bool m_on = false;
    bool m_snapObjects = false;
    const CSelection* m_selection = nullptr;
    std::vector<CPtr<CBaseDo>> m_objects;
    FeedbackLine m_horizontalFeedback;
    FeedbackLine m_verticalFeedback;
};
