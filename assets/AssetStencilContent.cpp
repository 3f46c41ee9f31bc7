/*
 * Holds the single set of stencil functions for the whole process; Install overwrites it entirely,
 * and Get returns a reference to it, so later installs show through.
 */
#include "assets/AssetStencilContent.h"

namespace AssetStencilContent {

namespace {

Hooks& installedStencilContentHooks()
{
    static Hooks hooks;
    return hooks;
}

} // namespace

void Install(const Hooks& hooks) { installedStencilContentHooks() = hooks; }

const Hooks& Get() { return installedStencilContentHooks(); }

} // namespace AssetStencilContent
