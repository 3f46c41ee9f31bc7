#include "commands/CmdGroupBlendFlag.h"

#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/GroupDo.h"
#include "platform/common/OCResString.h"
#include "view/ObjectsEditHint.h"

namespace {
// The menu texts of the two switches name the steps.
constexpr unsigned kKnockoutGroupText = 35149;
constexpr unsigned kIsolatedBlendingText = 35150;

bool flagOf(const CGroupDo& group, CCmdGroupBlendFlag::Flag flag)
{
    return flag == CCmdGroupBlendFlag::Knockout ? group.GetKnockout() : group.GetIsolatedBlending();
}
} // namespace

CCmdGroupBlendFlag::CCmdGroupBlendFlag(const CPtr<CGroupDo>& group, Flag flag, bool on)
    : m_group(group), m_flag(flag), m_new(on), m_old(group ? flagOf(*group, flag) : false)
{
}

QString CCmdGroupBlendFlag::GetDescription(int) const
{
    return LoadResString(m_flag == Knockout ? kKnockoutGroupText : kIsolatedBlendingText);
}

bool CCmdGroupBlendFlag::BaseDo(IOCCmdTarget*)
{
    if (!m_group)
        return false;
    return Redo();
}

bool CCmdGroupBlendFlag::Redo()
{
    apply(m_new);
    return true;
}

bool CCmdGroupBlendFlag::Undo()
{
    apply(m_old);
    return true;
}

void CCmdGroupBlendFlag::apply(bool on)
{
    if (!m_group)
        return;
    if (m_flag == Knockout)
        m_group->SetKnockout(on);
    else
        m_group->SetIsolatedBlending(on);
    if (CVantilDoc* document = m_group->GetDocument()) {
        CObjectsEditHint hint(document, CObjectsEditHint::Edited);
        hint.AddObject(CPtr<CBaseDo>(m_group));
        document->BroadcastHint(Broadcast::ObjectsEditedHint, &hint);
    }
}
