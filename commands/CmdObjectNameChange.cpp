#include "commands/CmdObjectNameChange.h"

#include "document/BroadcastCodes.h"
#include "document/VantilDoc.h"
#include "objects/AnimationRun.h"
#include "objects/BaseDo.h"
#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "view/ObjectsEditHint.h"

namespace {
constexpr unsigned kNameChangedText = 286;

// The name as the user gave it: without the " (type)" that naming appends.
QString plainNameOf(CBaseDo& object)
{
    const QString name = object.GetName();
    const QString suffix = QStringLiteral(" (") + object.GetTypeName() + QLatin1Char(')');
    return name.endsWith(suffix) ? name.left(name.size() - suffix.size()) : name;
}
} // namespace

CCmdObjectNameChange::CCmdObjectNameChange(const CPtr<CBaseDo>& object, const QString& name)
    : m_object(object), m_newName(name), m_oldName(object ? plainNameOf(*object) : QString())
{
}

QString CCmdObjectNameChange::GetDescription(int) const { return LoadResString(kNameChangedText); }
bool CCmdObjectNameChange::BaseDo(IOCCmdTarget*) { return Redo(); }

bool CCmdObjectNameChange::Redo()
{
    apply(m_newName);
    return true;
}

bool CCmdObjectNameChange::Undo()
{
    apply(m_oldName);
    return true;
}

void CCmdObjectNameChange::apply(const QString& name)
{
    if (!m_object)
        return;
    m_object->SetNameWithType(name);
    if (const CPtr<CAnimationRun> run = m_object->GetAnimationRun()) {
        for (CBaseDo* member : run->GetObjects()) {
            if (OC_VERIFY(member))
                member->SetNameWithType(name);
        }
    }
    if (CVantilDoc* document = m_object->GetDocument()) {
        CObjectsEditHint hint(document, CObjectsEditHint::Edited);
        hint.AddObject(m_object);
        document->BroadcastHint(Broadcast::ObjectsEditedHint, &hint);
    }
}
