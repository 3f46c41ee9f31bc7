#include "platform/uicore/CmdTarget.h"

#include "platform/uicore/CmdUI.h"

namespace {

bool entryMatches(const MessageMapEntry& entry, UINT message, UINT code, UINT id)
{
    return entry.message == message && entry.code == code && id >= entry.firstId && id <= entry.lastId;
}

} // namespace

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    static const MessageMapEntry kEntries[] = {MessageMapEntry{}};
    static const MessageMap kMap{nullptr, kEntries};
    return &kMap;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const MessageMapEntry* CCmdTarget::FindMessageEntry(const MessageMap* map, UINT message, UINT code, UINT id)
{
    for (; map; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry && entry->handler; ++entry) {
            if (entryMatches(*entry, message, code, id))
                return entry;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    UINT message = WM_COMMAND;
    UINT entryCode = static_cast<UINT>(code);
    if (code != CN_UPDATE_COMMAND_UI && HIWORD(static_cast<UINT>(code)) != 0) {
        message = HIWORD(static_cast<UINT>(code));
        entryCode = LOWORD(static_cast<UINT>(code));
    }
    const MessageMapEntry* entry = FindMessageEntry(GetMessageMap(), message, entryCode, id);
    if (!entry)
        return FALSE;
    if (handlerInfo) {
        handlerInfo->pTarget = this;
        handlerInfo->pEntry = entry;
        return TRUE;
    }

    MessageCall call;
    call.message = message;
    call.id = id;
    call.extra = extra;
    switch (entry->kind) {
    case MessageEntryKind::UpdateUI: {
        auto* cmdUI = static_cast<CCmdUI*>(extra);
        if (!cmdUI)
            return FALSE;
        cmdUI->m_bContinueRouting = FALSE;
        entry->handler(this, call);
        return !cmdUI->m_bContinueRouting;
    }
    case MessageEntryKind::Notify:
    case MessageEntryKind::NotifyEx:
        if (!extra)
            return FALSE;
        return entry->handler(this, call) != 0;
    case MessageEntryKind::CommandEx:
        return entry->handler(this, call) != 0;
    case MessageEntryKind::Command:
    case MessageEntryKind::Message:
        entry->handler(this, call);
        return TRUE;
    }
    return FALSE;
}
