/*
 * Provides the single set of stencil collections and brings newly installed stencils into the
 * user's data. GetInstance makes the set on the first call and arranges for its unloading, while
 * CheckIfMoreToInstall compares a stamp from the installation with the user's own and copies files
 * when the installation is ahead.
 */
#include "decor/stencil/StencilSet.h"

#include "decor/stencil/StencilCollection.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCRegistry.h"

#include <QCoreApplication>

namespace {

constexpr const char* kStencilInstallSection = "Install";
constexpr const char* kStencilInstallTime = "Stencils Install Time";

OCRegistry* stencilRegistry(int kind)
{
    return OCAppRegistry::Instance()->GetRegistry(kind);
}

} // namespace

StencilSet& StencilSet::GetInstance()
{
    static StencilSet set;
    // Collections hold draw objects, which must go while the application's services still stand.
    static const bool releasedAtExit = [] {
        if (QCoreApplication::instance())
            qAddPostRoutine([] { GetInstance().Unload(); });
        return true;
    }();
    (void)releasedAtExit;
    return set;
}

CPtr<OCConfigurableCollection> StencilSet::CreateCollection() const
{
    return Kernel::MakePtr<StencilCollection>();
}

QString StencilSet::GetFolderName() const
{
    return QStringLiteral("Stencils");
}

bool StencilSet::ShouldCopyToAppData() const
{
    const OCRegistry* install = stencilRegistry(OCAppRegistry::kInstallValues);
    // Copying is the rule: a missing registry or a missing value also gives true.
    return !install || install->GetInt(QStringLiteral("Misc"), QStringLiteral("ThriftyUserData"), 0) != 1;
}

void StencilSet::CheckIfMoreToInstall()
{
    const OCRegistry* install = stencilRegistry(OCAppRegistry::kInstallValues);
    OCRegistry* user = stencilRegistry(OCAppRegistry::kUserSettings);
    if (!install || !user)
        return;
    // The defaults differ on purpose: with neither stamp present, -1 is below 0 and the files are
    // copied once. The user's stamp then becomes 0, and equal stamps end the next check early.
    const int installed = install->GetInt(kStencilInstallSection, kStencilInstallTime, 0);
    const int checked = user->GetInt(kStencilInstallSection, kStencilInstallTime, -1);
    if (checked >= installed)
        return;
    user->Set(kStencilInstallSection, kStencilInstallTime, installed);
    OCAppUserFile::Instance()->CopyNewFiles(GetKey(), GetFolderName());
}
