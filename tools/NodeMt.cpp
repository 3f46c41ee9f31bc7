#include "tools/NodeMt.h"

#include <utility>

#include "objects/BaseDo.h"
#include "document/BroadcastCodes.h"
#include "render/ObjectKinds.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "view/ui/VantilView.h"

namespace {

// Close, break, delete node, then straighten and the corner kinds.
constexpr int kNodeContextBar[] = {32891, 32892, 0, 32890, 0, 32896, 32893, 32894, 32895, 1606};
constexpr int kNodeHelpTopic = 10;
constexpr UINT kNodeCursor = 148;

} // namespace

void CNodeMt::BuildContextBar()
{
    for (const int command : kNodeContextBar)
        AddContextBarControl(command);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kNodeHelpTopic);
}

void CNodeMt::OnDeactivate()
{
    // The picture inside a frame is edited only while a node tool is current: leaving gives the frame back.
    CSelection* selection = GetSelection();
    if (selection && selection->GetCount() == 1) {
        const CPtr<CBaseDo>& only = selection->GetObjects().front();
        CBaseDo* parent = only ? only->GetParentLink() : nullptr;
        if (ObjectKind::Is(parent, ObjectKind::Porthole))
            selection->SelectOnly(CPtr<CBaseDo>(parent));
    }
    CBaseMt::OnDeactivate();
}

bool CNodeMt::AdaptToSelection()
{
    if (AcceptsSelection(GetSelection()))
        return true;
    // Inside a step the selection may be on its way (a container taken apart is deselected before what it held
    // is selected): the node tool is picked for the selection the step leaves.
    if (stepOpen()) {
        m_handOverPending = true;
        return true;
    }
    m_handOverPending = false;
    SendMainFrameCommand(kEditNodesCommand);
    return true;
}

void CNodeMt::OnUpdate(void* sender, int hint, void* object)
{
    CBaseMt::OnUpdate(sender, hint, object);
    if (hint == Broadcast::GroupClosed && std::exchange(m_handOverPending, false) && IsCurrentTool())
        AdaptToSelection();
}

void CNodeMt::HandOverAfterRemoval(int hint)
{
    if (hint == Broadcast::ObjectsRemoved) {
        if (AcceptsSelection(GetSelection()))
            m_handOverPending = true;
        else
            AdaptToSelection();
        return;
    }
    if (hint == Broadcast::SelectionChanged && m_handOverPending && !stepOpen()) {
        m_handOverPending = false;
        AdaptToSelection();
    }
}

bool CNodeMt::stepOpen() const
{
    const CVantilDoc* document = GetDocument();
    return document && document->IsCommandOpen();
}

bool CNodeMt::GetCursor(HCURSOR& out) const
{
    if (m_hitMode == HitMode::None || m_hitMode == HitMode::Marquee) {
        out = LoadCursor(kNodeCursor);
        return true;
    }
    return CBaseMt::GetCursor(out);
}
