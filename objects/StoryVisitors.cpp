#include "objects/StoryVisitors.h"

#include "objects/DoContainer.h"
#include "objects/CurveTextDo.h"
#include "objects/FilledDo.h"
#include "platform/textengine/Cmd.h"
#include "platform/textengine/VisitorLogical.h"
#include "text/TextAtt.h"

CStoryVisitor::CStoryVisitor()
{
    // Containers hand their children on by themselves; shown to VisitObject too they would be walked twice.
    SetVisitContainers(false);
}

void CStoryVisitor::VisitObject(const CPtr<CBaseDo>& object)
{
    if (!object)
        return;
    if (dynamic_cast<CFilledDo*>(object.get())) {
        if (CTextAtt* text = object->GetTextAtts())
            VisitStory(*text);
        return;
    }
    if (auto* container = dynamic_cast<CDoContainer*>(object.get()))
        VisitChildren(container);
}

void CStoryLogicalVisitor::VisitStory(CTextAtt& text)
{
    const auto guard = text.Lock();
    m_logicalVisitor.VisitStory(text.GetStory());
}

void CRegisterStoriesVisitor::VisitStory(CTextAtt& text)
{
    text.SetRoot(m_root);
    // Text on a path keeps a story per run; they all join the root.
    if (auto* curved = dynamic_cast<CCurveTextDo*>(text.GetOwner()))
        for (int i = 0; i < curved->GetTextCurveCount(); ++i)
            if (const auto run = curved->GetTextCurve(i); run && run->TextAtts)
                run->TextAtts->SetRoot(m_root);
}

void CStoryApplyer::VisitStory(CTextAtt& text)
{
    if (!m_command)
        return;
    // Each story gets a command of its own: a command keeps what it did to one story for undo.
    CPtr<Lettrix::CCmd> command(dynamic_cast<Lettrix::CCmd*>(m_command->Clone().get()));
    if (command && text.ApplyToAll(command)) {
        ++m_changed;
        text.NotifyOwner();
    }
}

CStoryPermissionCounter::CStoryPermissionCounter() { SetVisitContainers(false); }

int CStoryPermissionCounter::Count(CDoContainer* container, int kind)
{
    m_kind = kind;
    m_count = 0;
    VisitChildrenEx(container);
    return m_count;
}

void CStoryPermissionCounter::VisitChildrenEx(CDoContainer* container)
{
    if (!container)
        return;
    for (int i = container->GetCount() - 1; i >= 0 && !IsStopped(); --i) {
        if (const CPtr<CBaseDo> child = container->GetChild(i))
            VisitObjectEx(child);
    }
}

void CStoryPermissionCounter::VisitObjectEx(const CPtr<CBaseDo>& object)
{
    if (!object)
        return;
    if (dynamic_cast<CFilledDo*>(object.get())) {
        m_count += object->IsPermitted(m_kind) ? 1 : 0;
        return;
    }
    auto* container = dynamic_cast<CDoContainer*>(object.get());
    if (container && container->IsPermitted(m_kind))
        VisitChildrenEx(container);
}
