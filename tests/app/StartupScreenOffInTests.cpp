// The program's tests start the application many times and expect New to make a project at once, as it does for
// a user who switched the start-up screen off. Before every test the stored preference says so; a test of the
// start-up screen switches it on after start-up.
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCVersionString.h"

#include <gtest/gtest.h>

namespace {

class StartupScreenOffListener final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo& /*test*/) override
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
};

[[maybe_unused]] const bool g_startupScreenOffInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new StartupScreenOffListener);
    return true;
}();

} // namespace
