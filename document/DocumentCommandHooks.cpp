/*
 * Keeps the makers in a function-local static, constructed on first use, so Install can run during
 * static initialisation.
 */
#include "document/DocumentCommandHooks.h"

namespace DocumentCommandHooks {

namespace {

Makers& installedMakers()
{
    static Makers makers;
    return makers;
}

} // namespace

void Install(const Makers& makers) { installedMakers() = makers; }

const Makers& Get() { return installedMakers(); }

} // namespace DocumentCommandHooks
