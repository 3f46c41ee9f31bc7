#pragma once
// The program's settings stores, by kind:
//   0 the user's settings           $XDG_CONFIG_HOME/<company>/<product>/settings.ini, one name for every version:
//     where it is missing, the newest <version>.ini there that is not newer than the running version (the name
//     earlier versions used) is copied to it once, and left as it was
//   2 the installation's values     <install folder>/install.ini, read-only
//   4 the user's values shared by the company's programs   $XDG_CONFIG_HOME/<company>/<common>.ini
//   5 the installation's shared values   <install folder>/common.ini, read-only
// Any other kind has no store. The install folder is <executable folder>/../share/<product> unless set.
#include <QString>

#include <array>
#include <memory>
#include <mutex>

class OCRegistry;

class OCAppRegistry {
public:
    static constexpr int kUserSettings = 0;
    static constexpr int kInstallValues = 2;
    static constexpr int kSharedUserValues = 4;
    static constexpr int kSharedInstallValues = 5;
    // The user's settings file in its folder.
    static constexpr const char* kUserSettingsFileName = "settings.ini";

    // The process's stores; never null. Any thread.
    static OCAppRegistry* Instance();

    OCAppRegistry();
    ~OCAppRegistry();
    OCAppRegistry(const OCAppRegistry&) = delete;
    OCAppRegistry& operator=(const OCAppRegistry&) = delete;

    // Names the stores and opens them. Stores given out before are invalid afterwards. The last argument is the
    // callers' section for miscellaneous values and is only kept.
    void Init(const QString& company, const QString& common, const QString& product, const QString& version,
              const QString& misc);
    // Moves the installation's files (tests point this at a fixture); reopens kinds 2 and 5.
    void SetInstallFolder(const QString& folder);
    QString GetInstallFolder() const;
    QString GetProduct() const;
    QString GetMiscKey() const;

    // The store of that kind, or null for other kinds and before Init.
    OCRegistry* GetRegistry(int kind) const;

private:
    void openInstallStores();
    QString installFolder() const;

    mutable std::mutex m_mutex;
    QString m_company;
    QString m_common;
    QString m_product;
    QString m_version;
    QString m_misc;
    QString m_installFolder;   // empty: the default
    std::array<std::unique_ptr<OCRegistry>, 6> m_stores;
};

// The user's settings are never migrated from older versions: both do nothing and succeed.
bool OCResetUserRegistry();
bool OCResetOldUserRegistry();
