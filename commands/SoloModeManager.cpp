/*
 * Keeps a stack of containers opened for isolated editing and changes the document as levels are
 * entered and left. The getters first drop levels that can no longer be reached from their layer.
 * Entering pushes one container, wrapping the object in a new group where needed; leaving pops one
 * and may ungroup it or lift its stencils out. EnterSolo, LeaveLevels and ExitSolo end in
 * finishChange unless told to be quiet, while LeaveLevel leaves that to its caller. m_busy is set
 * around the grouping and ungrouping commands, so IsBusy tells them from other commands.
 */
#include "commands/SoloModeManager.h"

#include "commands/CmdEmptyContainer.h"
#include "commands/CmdFillContainer.h"
#include "commands/CmdMoveObjects.h"
#include "document/BroadcastCodes.h"
#include "document/Layer.h"
#include "document/VantilCmdStack.h"
#include "document/VantilDoc.h"
#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "objects/GroupDo.h"
#include "objects/StencilShape.h"
#include "platform/common/OCResString.h"
#include "render/ObjectKinds.h"
#include "document/Selection.h"

#include <algorithm>

namespace {

constexpr unsigned kUngroupText = 778;   // "Ungroup"
// A group with fewer children is no group worth keeping once the user leaves it.
constexpr int kGroupMinimumChildren = 2;

// Containers whose inside is no place to edit on its own: solo mode wraps them in a group instead.
bool IsClosedToIsolation(const CBaseDo& container)
{
    return ObjectKind::Is(&container, ObjectKind::Blend) || ObjectKind::Is(&container, ObjectKind::Rotate3d) ||
           ObjectKind::Is(&container, ObjectKind::Roughen);
}

// Whether the object is still reachable from its layer through its parents.
bool IsStillInDocument(const CBaseDo& object)
{
    // A parent link alone is not enough: each parent must also list the object as a child, and the
    // topmost one must be among its layer's objects. Group B inside A counts as gone once A is off
    // the layer, even if A still lists B.
    const CBaseDo* at = &object;
    while (const CBaseDo* parent = at->GetParentLink()) {
        const CPtr<CContainerDo> container = const_cast<CBaseDo*>(parent)->AsContainer();
        if (!container || container->IndexOf(at) < 0)
            return false;
        at = parent;
    }
    const CLayer* layer = at->GetLayerLink();
    if (!layer)
        return false;
    const auto& objects = layer->GetObjects();
    return std::any_of(objects.begin(), objects.end(), [at](const CPtr<CBaseDo>& o) { return o.get() == at; });
}

} // namespace

CSoloModeManager::CSoloModeManager(ISoloModeHost& host) : m_host(host) {}

CSoloModeManager::~CSoloModeManager() = default;

void CSoloModeManager::dropDeletedLevels()
{
    // The levels run from outermost to innermost, so the first unreachable one marks the cut: with
    // A, B, C and B deleted, only A stays.
    const auto gone = std::find_if(m_levels.begin(), m_levels.end(),
                                   [](const CPtr<CContainerDo>& level) { return !IsStillInDocument(*level); });
    // Everything inside a deleted level went with it.
    m_levels.erase(gone, m_levels.end());
}

CNodeScope* CSoloModeManager::GetSoloScope()
{
    dropDeletedLevels();
    return m_levels.empty() ? nullptr : m_levels.back().get();
}

CPtr<CContainerDo> CSoloModeManager::GetSoloContainer()
{
    dropDeletedLevels();
    return m_levels.empty() ? nullptr : m_levels.back();
}

const std::vector<CPtr<CContainerDo>>& CSoloModeManager::GetLevels()
{
    // The caller gets a reference to the live stack, so a later call that reads, enters or leaves
    // levels can change it in the middle of a loop.
    dropDeletedLevels();
    return m_levels;
}

bool CSoloModeManager::IsActive() { return GetLevelCount() > 0; }

int CSoloModeManager::GetLevelCount()
{
    dropDeletedLevels();
    return static_cast<int>(m_levels.size());
}

void CSoloModeManager::EnterSolo(CSelection& selection, bool quiet)
{
    CVantilDoc* document = selection.GetDocument();
    if (!document || selection.GetCount() != 1)
        return;
    const CPtr<CBaseDo> object = selection.GetObjects().front();
    CPtr<CContainerDo> container = object ? object->GetChildContainer() : nullptr;
    if (!container || IsClosedToIsolation(*container)) {
        // The fill command runs on a temporary selection of just this object, and the new group
        // becomes the level. If the command fails, no level is added.
        CSelection alone(document, object);
        const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
        m_busy = true;
        const bool grouped = document->DoCommand(MakePtr<CCmdFillContainer>(group, document), &alone);
        m_busy = false;
        if (!grouped)
            return;
        container = CPtr<CContainerDo>(group.get());
    }
    // Stale levels must go before the push: dropping cuts everything from the first deleted level
    // on, so a new level above a stale one would be lost at the next read.
    dropDeletedLevels();
    m_levels.push_back(container);
    m_host.DeselectAll();
    if (!quiet)
        finishChange();
}

void CSoloModeManager::LeaveLevel()
{
    CVantilDoc* document = m_host.GetSoloDocument();
    dropDeletedLevels();
    if (!document || m_levels.empty())
        return;
    const CPtr<CContainerDo> group = m_levels.back();
    CSelection* selection = document->GetSelection();
    // The ungroup command is given this selection, so the group has to be the one selected object
    // first.
    if (selection)
        selection->SelectOnly(group);
    const bool dissolve = group->GetCount() < kGroupMinimumChildren;
    if (dissolve && selection) {
        m_busy = true;
        document->DoCommand(MakePtr<CCmdEmptyContainer>(document, LoadResString(kUngroupText)), selection);
        m_busy = false;
    }
    m_host.DeselectAll();
    // The level is still on the stack here, so a size below 2 means that the outermost level is
    // being left.
    if (!dissolve && m_levels.size() < 2)
        moveStencilsToTop(group);
    m_levels.pop_back();
}

void CSoloModeManager::moveStencilsToTop(const CPtr<CContainerDo>& group)
{
    CVantilDoc* document = m_host.GetSoloDocument();
    const CPtr<CLayer> layer = group->GetLayer();
    if (!document || !layer || group->GetCount() < kGroupMinimumChildren || layer->GetObjectCount() == 0)
        return;
    // The index advances only past children that stay. With stencils S1 and S2 and then a plain
    // shape, S1 moves out and S2 slides to index 0, S2 moves out too, and the shape is then passed
    // over.
    for (int i = 0; i < group->GetCount();) {
        const CPtr<CBaseDo> child = group->GetChild(i);
        const CPtr<CContainerDo> inner = child ? child->AsContainer() : nullptr;
        // Nested groups are searched as well, though one with fewer than two children returns at
        // once.
        if (inner && inner.get() == child.get()) {
            moveStencilsToTop(inner);
        } else if (AsStencilShape(child.get())) {
            auto move = MakePtr<CCmdMoveObjects>(document, group.get());
            // The object count is read afresh for each move, so each stencil goes to the end of
            // the layer and the stencils keep their order among themselves.
            move->SetTargetLayer(layer, layer->GetObjectCount());
            move->AddObject(child);
            document->DoCommand(move);
            // The next child has moved into this index; a stencil that stayed is passed over.
            if (group->GetChild(i) != child)
                continue;
        }
        ++i;
    }
}

void CSoloModeManager::LeaveLevels(int count)
{
    if (count <= 0)
        return;
    // A count above the number of levels does no harm: LeaveLevel returns early on an empty stack.
    for (int i = 0; i < count; ++i)
        LeaveLevel();
    finishChange();
}

void CSoloModeManager::ExitSolo(bool quiet)
{
    // Bounded: without a document LeaveLevel leaves nothing.
    for (int levels = GetLevelCount(); levels > 0; --levels)
        LeaveLevel();
    if (!quiet)
        finishChange();
}

void CSoloModeManager::GetInsertionTarget(int& position, CPtr<CBaseDo>& parent, CPtr<CLayer>& layer)
{
    // Without a level the three outputs stay as the caller set them, so defaults can be filled in
    // beforehand.
    const CPtr<CContainerDo> group = GetSoloContainer();
    if (!group)
        return;
    position = -1;
    parent = CPtr<CBaseDo>(group.get());
    layer = group->GetLayer();
}

void CSoloModeManager::NotifyScopeChanged()
{
    if (CVantilDoc* document = m_host.GetSoloDocument())
        document->BroadcastHint(Broadcast::SoloModeChanged);
}

void CSoloModeManager::ClearUndoStack()
{
    CVantilDoc* document = m_host.GetSoloDocument();
    if (document && document->GetCmdStack())
        document->GetCmdStack()->Clear();
}

void CSoloModeManager::finishChange()
{
    // This runs after the grouping, ungrouping and moving commands, so their undo steps are
    // cleared along with the older ones.
    ClearUndoStack();
    m_host.CrossFadeRedraw();
    NotifyScopeChanged();
}
