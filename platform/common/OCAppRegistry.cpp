#include "platform/common/OCAppRegistry.h"

#include "platform/common/OCRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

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
    m_stores[kUserSettings] = std::make_unique<OCRegistry>(
        companyFolder + QLatin1Char('/') + product + QLatin1Char('/') + version + QStringLiteral(".ini"), false);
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
