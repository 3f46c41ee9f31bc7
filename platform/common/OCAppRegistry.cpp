#include "platform/common/OCAppRegistry.h"

#include "platform/common/OCRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QVersionNumber>

namespace {

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString defaultInstallFolder(const QString& product)
{
    const QString programFolder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir::cleanPath(programFolder + QStringLiteral("/../share/") + product);
}

// The settings file an earlier version kept under its own number ("0.1.ini") beside where the user's settings now
// live: the newest one not newer than this version; empty when there is none.
QString olderVersionsSettings(const QString& folder, const QString& version)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+(?:\\.\\d+)*)\\.ini$"));
    const QVersionNumber running = QVersionNumber::fromString(version);
    QString newest;
    QVersionNumber newestVersion;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.ini")}, QDir::Files);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = numbered.match(name);
        if (!match.hasMatch())
            continue;
        const QVersionNumber found = QVersionNumber::fromString(match.captured(1));
        if ((!running.isNull() && found > running) || (!newest.isEmpty() && found <= newestVersion))
            continue;
        newest = QDir(folder).filePath(name);
        newestVersion = found;
    }
    return newest;
}

// A first start under the one settings name takes the settings an earlier version left, once: the copy is made
// beside and renamed into place, so that a start cut short never leaves half a file, and the earlier version keeps
// its own file.
void readSettingsForward(const QString& settingsPath, const QString& version)
{
    const QFileInfo settings(settingsPath);
    if (settings.exists())
        return;
    const QString older = olderVersionsSettings(settings.absolutePath(), version);
    if (older.isEmpty())
        return;
    const QString part = settingsPath + QStringLiteral(".part");
    QFile::remove(part);
    if (QFile::copy(older, part) && !QFile::rename(part, settingsPath))
        QFile::remove(part);
}

} // namespace

OCAppRegistry* OCAppRegistry::Instance()
{
    static OCAppRegistry instance;
    return &instance;
}

OCAppRegistry::OCAppRegistry() = default;
OCAppRegistry::~OCAppRegistry() = default;

void OCAppRegistry::Init(const QString& company, const QString& common, const QString& product,
                         const QString& version, const QString& misc)
{
    std::lock_guard lock(m_mutex);
    m_company = company;
    m_common = common;
    m_product = product;
    m_version = version;
    m_misc = misc;
    const QString companyFolder = configFolder() + QLatin1Char('/') + company;
    const QString settings =
        companyFolder + QLatin1Char('/') + product + QLatin1Char('/') + QLatin1String(kUserSettingsFileName);
    readSettingsForward(settings, version);
    m_stores[kUserSettings] = std::make_unique<OCRegistry>(settings, false);
    m_stores[kSharedUserValues] =
        std::make_unique<OCRegistry>(companyFolder + QLatin1Char('/') + common + QStringLiteral(".ini"), false);
    openInstallStores();
}

void OCAppRegistry::SetInstallFolder(const QString& folder)
{
    std::lock_guard lock(m_mutex);
    m_installFolder = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (!m_product.isEmpty())
        openInstallStores();
}

void OCAppRegistry::openInstallStores()
{
    const QString folder = installFolder();
    m_stores[kInstallValues] = std::make_unique<OCRegistry>(folder + QStringLiteral("/install.ini"), true);
    m_stores[kSharedInstallValues] = std::make_unique<OCRegistry>(folder + QStringLiteral("/common.ini"), true);
}

QString OCAppRegistry::installFolder() const
{
    return m_installFolder.isEmpty() ? defaultInstallFolder(m_product) : m_installFolder;
}

QString OCAppRegistry::GetInstallFolder() const
{
    std::lock_guard lock(m_mutex);
    return installFolder();
}

QString OCAppRegistry::GetProduct() const
{
    std::lock_guard lock(m_mutex);
    return m_product;
}

QString OCAppRegistry::GetMiscKey() const
{
    std::lock_guard lock(m_mutex);
    return m_misc;
}

OCRegistry* OCAppRegistry::GetRegistry(int kind) const
{
    std::lock_guard lock(m_mutex);
    if (kind < 0 || kind >= static_cast<int>(m_stores.size()))
        return nullptr;
    return m_stores[kind].get();
}

bool OCResetUserRegistry()
{
    return true;
}

bool OCResetOldUserRegistry()
{
    return true;
}
