// The product's own commands; the application's table is looked at after this one.
#include "app/MivoApplication.h"

#include "platform/ui/WinHelp.h"

namespace {

constexpr UINT kCmdGettingStartedFromScratch = 33262;
constexpr UINT kCmdGettingStartedWithTemplates = 40050;

// Help contexts of the getting-started pages.
constexpr DWORD kHelpGettingStartedFromScratch = 185;
constexpr DWORD kHelpGettingStartedWithTemplates = 184;

} // namespace

BEGIN_MESSAGE_MAP(MivoApplication, Application)
    ON_COMMAND(kCmdGettingStartedFromScratch, &MivoApplication::OnGettingStartedFromScratch)
    ON_COMMAND(kCmdGettingStartedWithTemplates, &MivoApplication::OnGettingStartedWithTemplates)
END_MESSAGE_MAP()

void MivoApplication::OnGettingStartedFromScratch()
{
    WinHelp(kHelpGettingStartedFromScratch, HELP_CONTEXT);
}

void MivoApplication::OnGettingStartedWithTemplates()
{
    WinHelp(kHelpGettingStartedWithTemplates, HELP_CONTEXT);
}
