/*
 * Exchanges one selected blend for clones of its children, and back. BaseDo fills m_blend,
 * m_copies and m_spreadIndex, and from then on Undo and Redo only pass the two sides to swapIn in
 * opposite order. The clones are made once, so a redo brings back the same objects.
 */
#include "blends/CmdBlendRemove.h"

#include "blends/BlendDo.h"
#include "commands/StackingIndex.h"
#include "document/BroadcastCodes.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"


namespace {

constexpr unsigned kRemoveBlendText = 862;

// Takes the generic target, so a target that is not a selection gives null just as a wrong
// selection does.
CPtr<CBlendDo> removeSelectedBlend(IOCCmdTarget* target)
{
    const auto* selection = dynamic_cast<const CSelection*>(target);
    if (!selection || selection->GetCount() != 1)
        return nullptr;
    return CPtr<CBlendDo>(dynamic_cast<CBlendDo*>(selection->GetObjects().front().get()));
}

} // namespace

CCmdBlendRemove::CCmdBlendRemove(CVantilDoc* document) : m_document(document) {}

CCmdBlendRemove::~CCmdBlendRemove() = default;

QString CCmdBlendRemove::GetDescription(int) const
{
    return LoadResString(kRemoveBlendText);
}

bool CCmdBlendRemove::CanBaseDo(IOCCmdTarget* target) const
{
    const CPtr<CBlendDo> blend = removeSelectedBlend(target);
    return m_document && blend && (blend->GetParent() || blend->GetLayerLink());
}

bool CCmdBlendRemove::BaseDo(IOCCmdTarget* target)
{
    if (!CanBaseDo(target))
        return false;
    const CPtr<CBlendDo> blend = removeSelectedBlend(target);
    m_blend = CPtr<CBaseDo>(blend.get());
    // The plain cast holds because CanBaseDo has already found a blend through a checked cast of
    // the same target.
    m_spreadIndex = static_cast<CSelection*>(target)->GetSpreadIndex();
    for (const CPtr<CBaseDo>& child : blend->GetObjects()) {
        // Clones leave the blend its own children, so Undo can put it back complete. Empty child
        // slots are skipped, and if nothing is left the command fails before any hint goes out.
        if (child)
            m_copies.push_back(child->Clone());
    }
    if (m_copies.empty())
        return false;
    swapIn({m_blend}, m_copies);
    return true;
}

bool CCmdBlendRemove::Undo()
{
    swapIn(m_copies, {m_blend});
    return true;
}

bool CCmdBlendRemove::Redo()
{
    swapIn({m_blend}, m_copies);
    return true;
}

// Works for either direction: one blend out and several copies in, or the reverse. The leaving
// objects are gathered before the replacement because both removal hints refer to them, and the
// selection is filled before ObjectsAdded, which passes it on.
void CCmdBlendRemove::swapIn(const std::vector<CPtr<CBaseDo>>& leaving, const std::vector<CPtr<CBaseDo>>& coming)
{
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    CSelection going(m_document);
    for (const CPtr<CBaseDo>& object : leaving)
        going.AddObjectOnSpread(object, m_spreadIndex);
    m_document->BroadcastHint(Broadcast::ObjectsRemoving, &going);
    ReplaceInPlace(leaving, coming);
    m_document->BroadcastHint(Broadcast::ObjectsRemoved, &going);
    CSelection* selection = m_document->GetSelection();
    selection->ReplaceAll(coming, m_spreadIndex);
    m_document->BroadcastHint(Broadcast::ObjectsAdded, selection);
    m_document->BroadcastHint(Broadcast::SelectionChanged);
}
