#pragma once
// What the online content services need of the program: where the content web service is, the user's account,
// the locale, where downloads are cached and where the program is installed, and whether anything may be asked
// of the web at all (never while SchoolMode or CleanMode is on). Program() answers from the preferences, the
// user-file service and the web address the application installs; tests give answers of their own.
#include "platform/net/WebUrl.h"

#include <QString>

#include <functional>

class CPreferences;

class OnlineContentAccess {
public:
    // The streaming queue's cache channel of online content (previews, tags).
    static constexpr const char* kCacheChannel = "OnlineContent";

    virtual ~OnlineContentAccess() = default;

    // The content web service ("https://host"); empty: none known.
    virtual QString GetWebBase() const;
    virtual OCWebAccount GetAccount() const;
    // The locale the catalogues are asked in ("en_GB").
    virtual QString GetLocale() const;
    // Whether online content may be requested.
    virtual bool IsAllowed() const;
    // The per-user folder of downloaded data ("DownloadedData"); empty when it cannot be made.
    virtual QString GetCacheFolder() const;
    // The installation's folder.
    virtual QString GetInstallFolder() const;

    static const OnlineContentAccess& Program();
    // Whether these preferences let online content be requested.
    static bool IsAllowedBy(const CPreferences& preferences);
    // The application's website address, installed at start-up (empty hook: none).
    static void SetWebBaseHook(std::function<QString()> hook);
};
