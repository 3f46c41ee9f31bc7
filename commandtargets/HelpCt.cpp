/*
 * Brings the menu command and the project-opened notice together in CheckForUpdate, which gathers
 * product name, version and settings and hands them to a fresh CUpdateProduct. The result comes
 * back through a callback to reportResult, which decides what the user sees. The manual flag
 * travels with the callback, so a check started by a notice stays quiet unless it finds a newer
 * version.
 */
#include "commandtargets/HelpCt.h"

#include "controls/DesktopOpen.h"
#include "document/Misc.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/common/OCVersionString.h"
#include "platform/net/CUpdateProduct.h"

namespace {

constexpr UINT kUpdateNewerVersionText = 61900;
constexpr UINT kUpdateUpToDateText = 61901;
constexpr UINT kUpdateFailedText = 61902;
constexpr UINT kUpdateNotSetUpText = 61903;

} // namespace

BEGIN_MESSAGE_MAP(CHelpCt, CBaseCt)
    ON_COMMAND(CHelpCt::kCheckForUpdate, &CHelpCt::OnCheckForUpdateFromWeb)
END_MESSAGE_MAP()

CHelpCt::CHelpCt() = default;

// Defined here because the header only forward-declares CUpdateProduct, and unique_ptr needs the
// complete type to delete it.
CHelpCt::~CHelpCt() = default;

bool CHelpCt::IsChecking() const
{
    // m_check stays set after a check has finished, so a non-null pointer alone does not mean that
    // one is running.
    return m_check && m_check->IsBusy();
}

void CHelpCt::OnCheckForUpdateFromWeb()
{
    CheckForUpdate(false);
}

void CHelpCt::OnUpdate(CView*, int code, OCObject*)
{
    OnDocumentHint(code);
}

void CHelpCt::OnDocumentHint(int code)
{
    if (code == kDocumentOpenedHint)
        CheckForUpdate(true);
}

bool CHelpCt::CheckForUpdate(bool automatic)
{
    // One check per target at a time: a second request while one runs is dropped.
    if (IsChecking())
        return false;
    // Names and settings are read anew for each check, so a changed interval or switch counts from
    // the next one.
    OCAppRegistry* registries = OCAppRegistry::Instance();
    OCRegistry* user = registries->GetRegistry(OCAppRegistry::kUserSettings);
    OCRegistry* install = registries->GetRegistry(OCAppRegistry::kInstallValues);
    QString product = OCVersionString::Expand(QStringLiteral("%=ProductName%")).toUpper();
    const QString version = OCVersionString::Expand(QStringLiteral("%=FileVersion%"));
    QString named;
    // An installed product name replaces the expanded one as it is written: upper case was applied
    // only to the expanded name. An empty value is ignored.
    if (install && install->Get(QStringLiteral("Misc"), QStringLiteral("AutoUpdate Product"), named) && !named.isEmpty())
        product = named;
    const CMisc* misc = CMisc::Instance();
    const CUpdatePreferences preferences{misc->GetAutoUpdateInterval(), misc->GetAutoUpdateEnabled()};
    // This destroys the previous CUpdateProduct, which is why a busy one has to be ruled out
    // first.
    m_check = std::make_unique<CUpdateProduct>(install, user, product, version, QString(), preferences);
    const bool manual = !automatic;
    const auto done = [this, manual](const CUpdateCheckResult& result) { reportResult(manual, result); };
    const CUpdateProduct::Start start = automatic ? m_check->AutomaticCheck(done) : m_check->ManualCheck(done);
    // Without a usable address a manual request would otherwise end with no answer; an automatic
    // one ends silently.
    if (manual && (start == CUpdateProduct::Start::NoAddress || start == CUpdateProduct::Start::BadAddress))
        OCMessageBox(LoadResString(kUpdateNotSetUpText), MB_OK | MB_ICONINFORMATION);
    return false;
}

void CHelpCt::reportResult(bool manual, const CUpdateCheckResult& result)
{
    switch (result.outcome) {
    // The one outcome that is shown for automatic checks too.
    case CUpdateCheckResult::Outcome::NewerVersion: {
        QString text = LoadResString(kUpdateNewerVersionText);
        text.replace(QLatin1String("%1"), result.version);
        if (OCMessageBox(text, MB_YESNO | MB_ICONQUESTION) == IDYES)
            OpenOnDesktop(result.page.toString());
        break;
    }
    case CUpdateCheckResult::Outcome::UpToDate:
        if (manual)
            OCMessageBox(LoadResString(kUpdateUpToDateText), MB_OK | MB_ICONINFORMATION);
        break;
    case CUpdateCheckResult::Outcome::Failed:
        if (manual)
            OCMessageBox(LoadResString(kUpdateFailedText), MB_OK | MB_ICONWARNING);
        break;
    }
}
