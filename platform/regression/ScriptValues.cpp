/*
 * Builds plain values for scripts and forwards timers, watchers and resources to the current
 * ScriptCore, giving a default-constructed result when there is none.
 */
#include "platform/regression/ScriptValues.h"

#include "platform/regression/ScriptCore.h"

namespace OrvexRegression {

RECT MakeScriptRect(LONG left, LONG top, LONG right, LONG bottom) { return RECT{left, top, right, bottom}; }

SIZE MakeScriptSize(LONG cx, LONG cy) { return SIZE{cx, cy}; }

DrawObjectType MakeDrawObjectType(int value) { return DrawObjectType{value}; }

ScriptTicket StartScriptTimer(const char* label)
{
    ScriptCore* core = ScriptCore::GetCurrent();
    return core ? core->StartTimer(QByteArray(label ? label : "")) : ScriptTicket();
}

ScriptTicket CreateScriptMemoryWatcher(const char* label)
{
    ScriptCore* core = ScriptCore::GetCurrent();
    return core ? core->CreateMemoryWatcher(QByteArray(label ? label : "")) : ScriptTicket();
}

Resource GetScriptResource(const char* name)
{
    ScriptCore* core = ScriptCore::GetCurrent();
    // A null name isn't replaced by an empty one, as a null label is above: the core isn't asked
    // and the Resource is empty.
    return core && name ? core->GetResource(QString::fromUtf8(name)) : Resource();
}

} // namespace OrvexRegression
