#pragma once
// The benches start the application and expect New to make a project at once, as it does for a user who switched
// the start-up screen off; with the screen on, start-up would wait for a person at its modal screen.
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCVersionString.h"

inline void SwitchStartupScreenOff()
{
    OCAppRegistry* registry = OCAppRegistry::Instance();
    // The stores the application opens at start-up, opened the same way.
    if (registry->GetProduct().isEmpty())
        registry->Init(OCVersionString(QStringLiteral("%=CompanyName%")), QStringLiteral("Common"),
                       OCVersionString(QStringLiteral("%=ProductName%")),
                       OCVersionString(QStringLiteral("%=ProductVersion%")), QStringLiteral("Misc"));
    if (OCRegistry* user = registry->GetRegistry(OCAppRegistry::kUserSettings))
        user->Set(QStringLiteral("Preferences"), QStringLiteral("Startup Wizard"), false);
}
