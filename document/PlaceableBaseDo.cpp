/*
 * Holds draw objects until a rectangle is chosen, then fits them into it and passes them one by
 * one to a process-wide insertion hook. SetInsertHook installs that hook under a lock and Place
 * copies it out under the same lock. SetInsertStep is called before Place when the insertions
 * should form one undo step. The CPlaceable bodies here only report a kind that failed to override
 * them.
 */
#include "document/PlaceableBaseDo.h"

#include "document/CmdGroupScope.h"
#include "objects/BaseDo.h"

#include "platform/common/OCResString.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Verify.h"

#include <mutex>
#include <optional>

namespace {

constexpr unsigned kIdsSelectionDescription = 266;

std::mutex& placeableHookLock()
{
    static std::mutex lock;
    return lock;
}

CPlaceableBaseDo::InsertHook& placeableInsertHook()
{
    static CPlaceableBaseDo::InsertHook hook;
    return hook;
}

} // namespace

QString CPlaceable::GetDescription() const
{
    OC_VERIFY(!"a placeable kind describes itself");
    return {};
}

bool CPlaceable::Place(CVantilView*, int, const CRect&, int)
{
    OC_VERIFY(!"a placeable kind places itself");
    return false;
}

CPlaceableBaseDo::CPlaceableBaseDo(const CPtr<CBaseDo>& object)
{
    if (object)
        m_objects.push_back(object);
}

// Null entries and failed clones are dropped here, because GetBounds, GetDescription and Place use
// the stored pointers without a check.
CPlaceableBaseDo::CPlaceableBaseDo(const std::vector<CPtr<CBaseDo>>& objects, bool clone)
{
    for (const CPtr<CBaseDo>& object : objects) {
        if (!object)
            continue;
        CPtr<CBaseDo> placed = clone ? object->Clone() : object;
        if (placed)
            m_objects.push_back(placed);
    }
}

CPlaceableBaseDo::~CPlaceableBaseDo() = default;

CRect CPlaceableBaseDo::GetBounds() const
{
    CRect bounds;
    for (const CPtr<CBaseDo>& object : m_objects)
        bounds = UnionOf(bounds, object->GetRenderBounds(), UnionSkips::Null);
    return bounds;
}

QString CPlaceableBaseDo::GetDescription() const
{
    if (m_objects.size() > 1)
        return LoadResString(kIdsSelectionDescription);
    return m_objects.empty() ? QString() : m_objects.front()->GetFullName(0);
}

bool CPlaceableBaseDo::Place(CVantilView* view, int spreadIndex, const CRect& rect, int position)
{
    const CRect bounds = GetBounds();
    if (m_objects.empty() || bounds.IsRectEmpty() || rect.IsRectEmpty())
        return false;
    // One transform, built from the union of the bounds, serves every object, so a group keeps its
    // arrangement.
    const O2DLtGeneral fit(rect, bounds);
    for (const CPtr<CBaseDo>& object : m_objects)
        object->Transform(fit);
    InsertHook hook;
    {
        const std::lock_guard lock(placeableHookLock());
        // The hook is copied so that it runs with the lock released; a hook that called
        // SetInsertHook under this non-recursive mutex would deadlock.
        hook = placeableInsertHook();
    }
    if (!hook)
        return false;
    const bool oneStep = m_stepDocument && !m_stepDescription.isEmpty();
    const QString description = oneStep  ? m_stepDescription
                                : IsPaste() ? QStringLiteral("Paste")
                                            : QStringLiteral("Insert Picture");
    // Stays open until Place returns, so it spans every hook call below.
    std::optional<CCmdGroupScope> step;
    if (oneStep)
        step.emplace(m_stepDocument, m_stepDescription);
    bool placed = false;
    // The hook stands left of || so that it runs for each object even after a success: results
    // false, true, false give true.
    for (const CPtr<CBaseDo>& object : m_objects)
        placed = hook(view, object, spreadIndex, position, description) || placed;
    return placed;
}

void CPlaceableBaseDo::SetInsertStep(CVantilDoc* document, const QString& description)
{
    m_stepDocument = document;
    m_stepDescription = description;
}

void CPlaceableBaseDo::SetInsertHook(InsertHook hook)
{
    const std::lock_guard lock(placeableHookLock());
    placeableInsertHook() = std::move(hook);
}
