#include "tools/EnvelopeMt.h"

#include "blends/CmdEnvelope.h"
#include "blends/EnvelopeDo.h"
#include "document/BroadcastCodes.h"
#include "document/Selection.h"
#include "platform/geom/O2DEnvelope.h"
#include "view/ui/VantilView.h"

namespace {

constexpr int kEnvelopeHelpTopic = 27;
constexpr int kUserStyle = 1;
// Envelope Tool, Remove Envelope, Preset Envelopes, then the line's colour, width and style, Straighten Line
// and Sharp Corner; 0 starts a group.
constexpr int kEnvelopeContextBar[] = {1867, 0, 32848, 0, 1176, 0, 1199, 183, 0, 184, 0, 32896, 32893};

} // namespace

bool CEnvelopeMt::AcceptsSelection(const CSelection* selection) const
{
    return CCmdEnvelope::GetSingleEnvelope(selection) != nullptr;
}

void CEnvelopeMt::BuildContextBar()
{
    for (const int command : kEnvelopeContextBar)
        AddContextBarControl(command);
    if (CVantilView* view = GetView())
        view->SetHowToTopic(kEnvelopeHelpTopic);
}

void CEnvelopeMt::OnUpdate(void* sender, int hint, void* object)
{
    // Removed objects may take the envelope with them: the node tool that fits what is left takes over.
    HandOverAfterRemoval(hint);
    if (hint == Broadcast::ObjectsEdited)
        KeepUserStyle();
    CCurveNodeMt::OnUpdate(sender, hint, object);
}

bool CEnvelopeMt::KeepUserStyle() const
{
    const CPtr<CEnvelopeDo> envelope = CCmdEnvelope::GetSingleEnvelope(GetSelection());
    if (!envelope || envelope->GetStyle() != kUserStyle)
        return false;
    O2DEnvelope user = envelope->GetEnvelope();
    const std::optional<O2DLtGeneral> undo = envelope->GetAccumulatedTransform().GetInverse();
    if (!undo)
        return false;
    user.Transform(*undo);
    O2DGetDefaultEnvelopeStyles().SetAt(kUserStyle, user);
    return true;
}
