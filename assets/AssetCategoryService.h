#pragma once
// Web::CAssetCategoryService fetches the asset category catalogue and hands it to its listeners as a property
// tree; nothing is repeated. Web::CAssetCategoryServiceRedundant always delivers the catalogue installed with the
// program ("Program/AssetCategories.xml" in the install folder) instead of the server's answer, once for every
// request, whether the server answered, failed or could not be asked at all.
// Runs on the thread that made it; events are raised there.
#include "assets/OnlineCatalogueRequest.h"
#include "assets/OnlineContentAccess.h"
#include "platform/common/ListenerSet.h"

#include <QByteArray>
#include <QString>

class IClassProperty;
class OCAsyncHttpSocket;

namespace Web {

class CAssetCategoryService : public OCEventDispatcher {
public:
    explicit CAssetCategoryService(const OnlineContentAccess& access = OnlineContentAccess::Program());
    ~CAssetCategoryService() override;

    // The catalogue read; the tree lives through the raise only.
    ListenerSet<IClassProperty*> Received;
    // No answer: the network error code (0: an empty answer).
    ListenerSet<quint32> Failed;
    // A status other than 200.
    ListenerSet<quint32> StatusError;

    // Starts the request, dropping one in flight; false when nothing could be requested.
    virtual bool RequestCategories();

protected:
    virtual void OnFailed(quint32 code);
    virtual void OnReceived(IClassProperty* root);
    // Raises Received when bytes read; a catalogue that does not read raises nothing.
    virtual bool Parse(const QByteArray& bytes);
    virtual void OnStatusError(quint32 status);

    OnlineCatalogueRequest& GetRequest() { return m_request; }
    const OnlineCatalogueRequest& GetRequest() const { return m_request; }

private:
    void onRequestFinished(const OCAsyncHttpSocket& socket, bool answered, const QByteArray& body);

    OnlineCatalogueRequest m_request;
};

class CAssetCategoryServiceRedundant : public CAssetCategoryService {
public:
    using CAssetCategoryService::CAssetCategoryService;

    // As the base; when nothing can be requested the installed catalogue is delivered later all the same.
    bool RequestCategories() override;

    // The installed catalogue's path.
    QString GetInstalledCategoriesPath() const;

protected:
    void OnFailed(quint32 code) override;
    bool Parse(const QByteArray& bytes) override;
    void OnStatusError(quint32 status) override;

private:
    void loadInstalledCategories();
};

} // namespace Web
