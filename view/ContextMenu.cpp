#include "view/ContextMenu.h"

#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "document/CommandRouting.h"

namespace {

constexpr unsigned kContextMenuPropertiesLabel = 8127;

} // namespace

CCmContext& CContextMenu::GetContext(int id)
{
    for (const auto& context : m_contexts) {
        if (context->id == id)
            return *context;
    }
    auto context = std::make_unique<CCmContext>();
    context->id = id;
    m_contexts.push_back(std::move(context));
    return *m_contexts.back();
}

const CCmContext* CContextMenu::FindContext(int id) const
{
    for (const auto& context : m_contexts) {
        if (context->id == id)
            return context.get();
    }
    return nullptr;
}

void CContextMenu::SetText(int id, UINT command, const QString* label)
{
    CCmContext& context = GetContext(id);
    if (context.textSet)
        return;
    context.textSet = true;
    context.textCommand = command;
    context.text = label ? *label : LoadResString(kContextMenuPropertiesLabel);
}

void CContextMenu::SetDefaultCommand(int id, UINT command)
{
    CCmContext& context = GetContext(id);
    if (context.defaultCommand == 0)
        context.defaultCommand = command;
}

bool CContextMenu::HasDefaultCommand(int id) const
{
    const CCmContext* context = FindContext(id);
    return context && context->defaultCommand != 0;
}

bool CContextMenu::RunDefaultCommand(int id)
{
    const CCmContext* context = FindContext(id);
    if (!context)
        return false;
    if (context->defaultCommand != 0)
        SendMainFrameCommand(context->defaultCommand);
    return true;
}

bool CContextMenu::RunCompanion(int id, CVantilView* /*view*/)
{
    // The main window routes to the active view, which is the view the context command came from.
    const CCmContext* context = FindContext(id);
    if (!context || context->defaultCommand == 0)
        return false;
    SendMainFrameCommand(context->defaultCommand);
    return true;
}

void CContextMenu::RemoveContexts(int first, int count)
{
    const int size = GetSize();
    if (first < 0 || first >= size || count <= 0)
        return;
    if (!OC_VERIFY(first + count <= size))
        count = size - first;
    m_contexts.erase(m_contexts.begin() + first, m_contexts.begin() + first + count);
}

CContextMenu& GetContextMenu()
{
    static CContextMenu table;
    return table;
}
