/*
 * Keeps one process-wide store pointer in an atomic, so registering and looking up need no lock;
 * the store is never deleted through it.
 */
#include "text/TextStyleKeys.h"

#include "platform/kernel/Verify.h"

#include <atomic>

namespace {

std::atomic<ITextStyleKeys*>& TextStyleKeysStore()
{
    static std::atomic<ITextStyleKeys*> store {nullptr};
    return store;
}

} // namespace

ITextStyleKeys* ITextStyleKeys::Get()
{
    ITextStyleKeys* store = TextStyleKeysStore().load();
    OC_VERIFY(store);
    return store;
}

void ITextStyleKeys::Register(ITextStyleKeys* store) { TextStyleKeysStore().store(store); }
