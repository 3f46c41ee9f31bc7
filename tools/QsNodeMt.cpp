/*
 * Edits the parameters of a single quick shape, whether it stands on the page or is the content of
 * a picture frame. Activation moves the selection from a frame to its content, so the inherited
 * handle code finds the shape as the only selected object; deactivation moves it back to the
 * frame. In between, hit testing, status text and buttons adjust the inherited results, and a
 * selection that no longer qualifies sends a command to the main frame instead.
 */
#include "tools/QsNodeMt.h"

#include "objects/PortholeDo.h"
#include "objects/QShapeDo.h"
#include "document/Selection.h"
#include "view/ui/VantilView.h"

namespace {

constexpr int kQsNodeHelpTopic = 13;
constexpr int kQsNodeBackCommand = 2799;   // "Go back to the Select Tool."
constexpr UINT kQsNodeEditNodesCommand = 32803;

// The selection's only object when it is a picture frame.
CPtr<CPortholeDo> QsNodeSingleFrame(const CSelection* selection)
{
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return selection->GetObjects().front().Cast<CPortholeDo>();
}

} // namespace

bool CQsNodeMt::AcceptsSelection(const CSelection* selection) const
{
    if (!selection || selection->GetCount() != 1)
        return false;
    // The front object is read only after the count check, which also turns away an empty
    // selection.
    const CPtr<CBaseDo>& only = selection->GetObjects().front();
    if (only.Cast<CQShapeDo>())
        return true;
    const CPtr<CPortholeDo> frame = only.Cast<CPortholeDo>();
    return frame && dynamic_cast<const CQShapeDo*>(frame->GetContentConst().get());
}

void CQsNodeMt::OnActivate()
{
    CSelection* current = selection();
    // The swap comes before the base activation, so that the base already sees the content
    // selected. An empty frame stays selected itself.
    if (const CPtr<CPortholeDo> frame = QsNodeSingleFrame(current)) {
        if (const CPtr<CBaseDo> content = frame->GetContent())
            current->SelectOnly(content);
    }
    CQShapeMt::OnActivate();
}

void CQsNodeMt::OnDeactivate()
{
    CSelection* current = selection();
    if (current && current->GetCount() == 1) {
        // A shape with no frame as parent stays selected as it is.
        CBaseDo* parent = current->GetObjects().front()->GetParentLink();
        if (auto* frame = dynamic_cast<CPortholeDo*>(parent))
            current->SelectOnly(CPtr<CBaseDo>(frame));
    }
    CQShapeMt::OnDeactivate();
}

void CQsNodeMt::HitTest(UINT flags, const CPoint& point, int& feedback)
{
    CQShapeMt::HitTest(flags, point, feedback);
    const int mode = GetHitMode();
    const CSelection* current = selection();
    if (!current || current->GetCount() != 1)
        return;
    // Inside a frame the content's border moves the content instead of transforming it.
    const CPtr<CBaseDo>& only = current->GetObjects().front();
    // Runs after the base has set the mode, and leaves the shape's own parameter handles (mode 20)
    // alone.
    if (dynamic_cast<CPortholeDo*>(only->GetParentLink()) && (mode == HitMode::Handle || mode == HitMode::Border))
        setHitMode(HitMode::MoveArea);
}

std::vector<int> CQsNodeMt::BuildContextBarCommands(int* helpTopic) const
{
    std::vector<int> commands = CQShapeMt::BuildContextBarCommands(nullptr);
    if (helpTopic)
        *helpTopic = kQsNodeHelpTopic;
    return commands;
}

bool CQsNodeMt::GetStatusText(QString& out, SelectionFeedback& frame) const
{
    const int mode = GetHitMode();
    if (mode == kHitShapeHandle || mode == kHitShapeHandleDrag)
        return CQShapeMt::GetStatusText(out, frame);
    // Passes over the quick-shape tool's own text for other modes.
    return CBaseMt::GetStatusText(out, frame);
}

void CQsNodeMt::AddCanvasButtons(std::vector<int>& captions, std::vector<int>& icons, bool after)
{
    CQShapeMt::AddCanvasButtons(captions, icons, after);
    if (after)
        captions.push_back(kQsNodeBackCommand);
}

bool CQsNodeMt::AdaptToSelection()
{
    // No selection or several objects also end up here, not just an object of another kind.
    if (!AcceptsSelection(GetSelection())) {
        SendMainFrameCommand(kQsNodeEditNodesCommand);
        return true;
    }
    return CQShapeMt::AdaptToSelection();
}
