/*
 * Requests the category catalogue and sorts the single completion callback into a failure, a
 * status error or a body to parse. Each outcome passes through a virtual method, and the redundant
 * variant overrides these to load the installed catalogue instead. Both variants raise Received
 * from the base class's Parse, so listeners get the same kind of tree whichever source was read.
 */
#include "assets/AssetCategoryService.h"

#include "platform/net/OCAsyncHttpSocket.h"

#include <QDir>

namespace Web {

namespace {

constexpr int kCategoryStatusOk = 200;
// The installed catalogue is small; this only bounds a damaged installation.
constexpr qint64 kMaxInstalledCatalogueBytes = OnlineCatalogueRequest::kMaxAnswerBytes;

} // namespace

CAssetCategoryService::CAssetCategoryService(const OnlineContentAccess& access) : m_request(access) {}

CAssetCategoryService::~CAssetCategoryService() = default;

bool CAssetCategoryService::RequestCategories()
{
    return m_request.Begin(QStringLiteral("/ws/categories.sha"), {},
                           [this](const OCAsyncHttpSocket& socket, bool answered, const QByteArray& body) {
                               onRequestFinished(socket, answered, body);
                           });
}

void CAssetCategoryService::onRequestFinished(const OCAsyncHttpSocket& socket, bool answered, const QByteArray& body)
{
    // The status counts only once an answer has come. A 200 with an empty body is reported as a
    // failure with code 0, so Parse is not handed an empty body from here.
    if (!answered)
        OnFailed(quint32(socket.GetErrorCode()));
    else if (socket.GetStatusCode() != kCategoryStatusOk)
        OnStatusError(quint32(socket.GetStatusCode()));
    else if (body.isEmpty())
        OnFailed(0);
    else
        Parse(body);
}

void CAssetCategoryService::OnFailed(quint32 code)
{
    FireValueEvent(Failed, this, code);
}

void CAssetCategoryService::OnReceived(IClassProperty* root)
{
    FireEvent(Received, this, root);
}

bool CAssetCategoryService::Parse(const QByteArray& bytes)
{
    const std::optional<CatalogueTree> tree = ReadCatalogue(bytes);
    if (!tree)
        return false;
    OnReceived(tree->root);
    return true;
}

void CAssetCategoryService::OnStatusError(quint32 status)
{
    FireValueEvent(StatusError, this, status);
}

bool CAssetCategoryServiceRedundant::RequestCategories()
{
    if (CAssetCategoryService::RequestCategories())
        return true;
    // Nothing was started, so no callback will come. Posting the load lets this call return before
    // listeners are told, as with a real answer.
    GetRequest().Post([this] { loadInstalledCategories(); });
    return true;
}

QString CAssetCategoryServiceRedundant::GetInstalledCategoriesPath() const
{
    const QString folder = GetRequest().GetAccess().GetInstallFolder();
    return QDir(folder).filePath(QStringLiteral("Program/AssetCategories.xml"));
}

void CAssetCategoryServiceRedundant::OnFailed(quint32)
{
    loadInstalledCategories();
}

bool CAssetCategoryServiceRedundant::Parse(const QByteArray&)
{
    loadInstalledCategories();
    return true;
}

void CAssetCategoryServiceRedundant::OnStatusError(quint32)
{
    loadInstalledCategories();
}

void CAssetCategoryServiceRedundant::loadInstalledCategories()
{
    // A file that cannot be read raises nothing. The base Parse is named explicitly, because the
    // virtual call would reach the override above, which calls this method again without end.
    const std::optional<QByteArray> installed = ReadWholeFile(GetInstalledCategoriesPath(), kMaxInstalledCatalogueBytes);
    if (installed)
        CAssetCategoryService::Parse(*installed);
}

} // namespace Web
