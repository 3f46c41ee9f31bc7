/*
 * Runs one change on a blend's group and reverses it by exchanging values with the blend. BaseDo
 * asks CanBaseDo first and then hands over to apply, which Undo and Redo call without a further
 * check. For steps, profiles and colour mode the members hold the value to set before a run and
 * the replaced value after it, so runs have to alternate between doing and undoing.
 */
#include "blends/CmdBlendEdit.h"

#include "blends/BlendDo.h"
#include "blends/BlendGroup.h"
#include "document/BroadcastCodes.h"
#include "document/Selection.h"
#include "document/VantilDoc.h"
#include "platform/common/OCResString.h"
#include "platform/geom/O2DDblCurve.h"

#include <utility>

namespace {
constexpr unsigned kEditBlendText = 292;
}

CCmdBlendEdit::CCmdBlendEdit(int kind, CVantilDoc* document, const CPtr<CBlendDo>& blend, int startIndex,
                             int endIndex, int value, int spreadIndex)
    : m_kind(kind), m_value(value), m_spreadIndex(spreadIndex), m_startIndex(std::min(startIndex, endIndex)),
      m_endIndex(std::max(startIndex, endIndex)), m_document(document), m_blend(blend)
{
}

CCmdBlendEdit::~CCmdBlendEdit() = default;

// Has to come before BaseDo for the two profile kinds: after a run m_profile holds the curve taken
// from the blend, and the next run puts that one back.
void CCmdBlendEdit::SetProfile(std::unique_ptr<O2DDblCurve> profile)
{
    m_profile = std::move(profile);
}

QString CCmdBlendEdit::GetDescription(int) const
{
    return LoadResString(kEditBlendText);
}

bool CCmdBlendEdit::CanBaseDo(IOCCmdTarget*) const
{
    if (!m_document || !m_blend)
        return false;
    const int count = m_blend->GetCount();
    // The constructor has put the indices in order, so testing the smaller against 0 and the
    // larger against the count covers both. With 4 children, 0 and 3 pass, 1 and 4 do not.
    if (m_startIndex < 0 || m_endIndex >= count || m_startIndex == m_endIndex)
        return false;
    const bool exists = m_blend->HasGroup(m_startIndex, m_endIndex);
    switch (m_kind) {
    case AddGroup:
        return !exists && !m_blend->HasGroup(m_endIndex, m_startIndex) && m_value >= 0;
    case Steps:
        return exists && m_value >= 0;
    case PositionProfile:
    case AttributeProfile:
    case ColourBlend:
        return exists;
    default:
        return false;
    }
}

bool CCmdBlendEdit::BaseDo(IOCCmdTarget* target)
{
    if (!CanBaseDo(target))
        return false;
    apply(false);
    return true;
}

bool CCmdBlendEdit::Undo()
{
    apply(true);
    return true;
}

bool CCmdBlendEdit::Redo()
{
    apply(false);
    return true;
}

void CCmdBlendEdit::apply(bool undo)
{
    CSelection editing(m_document, CPtr<CBaseDo>(m_blend.get()));
    m_document->BroadcastHint(Broadcast::ObjectsEditing, &editing);
    switch (m_kind) {
    case AddGroup:
        // The one kind that needs the direction: it leaves m_value and m_colourBlend as they are,
        // so a redo adds the group with the same arguments.
        if (undo)
            m_blend->RemoveGroup(m_startIndex, m_endIndex);
        else
            m_blend->AddGroup(m_value, m_startIndex, m_endIndex, m_colourBlend);
        break;
    case Steps:
        // A group of 5 steps met with m_value 8 ends with 8 steps and m_value 5; the next run
        // turns that round.
        m_value = m_blend->SetSteps(m_value, m_startIndex, m_endIndex);
        break;
    case PositionProfile: {
        // Fetched before the set, which gives the command's own curve away; m_profile is empty
        // until the old one moves in.
        std::unique_ptr<O2DDblCurve> old = m_blend->GetPositionProfile(m_startIndex, m_endIndex);
        m_blend->SetPositionProfile(std::move(m_profile), m_startIndex, m_endIndex);
        m_profile = std::move(old);
        break;
    }
    case AttributeProfile: {
        std::unique_ptr<O2DDblCurve> old = m_blend->GetAttributeProfile(m_startIndex, m_endIndex);
        m_blend->SetAttributeProfile(std::move(m_profile), m_startIndex, m_endIndex);
        m_profile = std::move(old);
        break;
    }
    case ColourBlend: {
        const CPtr<CBlendGroup> group = m_blend->FindGroup(m_startIndex, m_endIndex);
        const int old = group ? group->GetColourBlend() : 0;
        m_blend->SetColourBlend(m_colourBlend, m_startIndex, m_endIndex);
        m_colourBlend = old;
        break;
    }
    default:
        break;
    }
    // Comes before ObjectsEdited, so that whoever hears that hint finds the geometry already
    // brought up to date.
    m_blend->UpdateCachedGeometry();
    m_document->BroadcastHint(Broadcast::ObjectsEdited, &editing);
    CSelection* selection = m_document->GetSelection();
    m_document->BroadcastHint(Broadcast::SelectionChanging);
    selection->SelectOnlyOnSpread(CPtr<CBaseDo>(m_blend.get()), m_spreadIndex);
    m_document->BroadcastHint(Broadcast::SelectionChanged);
}
