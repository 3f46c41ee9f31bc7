#include "assets/OnlineContentAccess.h"

#include "document/Preferences.h"
#include "platform/common/OCAppUserFile.h"

#include <QLocale>

#include <mutex>

namespace {

std::mutex& WebBaseHookLock()
{
    static std::mutex lock;
    return lock;
}

std::function<QString()>& WebBaseHook()
{
    static std::function<QString()> hook;
    return hook;
}

} // namespace

QString OnlineContentAccess::GetWebBase() const
{
    std::function<QString()> hook;
    {
        const std::lock_guard<std::mutex> guard(WebBaseHookLock());
        hook = WebBaseHook();
    }
    return hook ? hook() : QString();
}

OCWebAccount OnlineContentAccess::GetAccount() const
{
    // The program keeps no account with the web services yet.
    return {};
}

QString OnlineContentAccess::GetLocale() const
{
    return QLocale::system().name();
}

bool OnlineContentAccess::IsAllowed() const
{
    const CPreferences* preferences = CPreferences::Instance();
    return preferences && IsAllowedBy(*preferences);
}

bool OnlineContentAccess::IsAllowedBy(const CPreferences& preferences)
{
    return !preferences.GetSchoolMode() && !preferences.GetCleanMode();
}

QString OnlineContentAccess::GetCacheFolder() const
{
    return OCAppUserFile::Instance()->GetUserFolderName(QStringLiteral("DownloadedData"), true);
}

QString OnlineContentAccess::GetInstallFolder() const
{
    return OCAppUserFile::Instance()->GetInstallFolder();
}

const OnlineContentAccess& OnlineContentAccess::Program()
{
    static const OnlineContentAccess program;
    return program;
}

void OnlineContentAccess::SetWebBaseHook(std::function<QString()> hook)
{
    const std::lock_guard<std::mutex> guard(WebBaseHookLock());
    WebBaseHook() = std::move(hook);
}
