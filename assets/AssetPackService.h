#pragma once
// Web::CAssetPackService fetches the online pack list (designers and their packs) and hands it to its listeners
// as a property tree. The last good answer is kept in "AssetPacks.xml" of the user's downloaded data, and the
// server is asked whether it changed since (a 304 answer reads the cache). A request that gave no usable answer is
// repeated, at most three times in all in the life of the process (repeats are shared by every service).
// Runs on the thread that made it; events are raised there.
#include "assets/OnlineCatalogueRequest.h"
#include "assets/OnlineContentAccess.h"
#include "platform/common/ListenerSet.h"

#include <QByteArray>
#include <QString>

class IClassProperty;
class OCAsyncHttpSocket;

namespace Web {

// The repeats failing requests may still make; one per process unless a caller keeps its own.
class RequestRepeats {
public:
    static constexpr int kMaxRepeats = 3;
    static RequestRepeats& Process();
    // Whether one more repeat may be made; counts it.
    bool Take() { return m_used++ < kMaxRepeats; }
    // How many times Take was asked.
    int Used() const { return m_used; }

private:
    int m_used = 0;
};

class CAssetPackService : public OCEventDispatcher {
public:
    // A 304 answer for which no cache is held.
    static constexpr quint32 kNoCacheStatus = 418;

    explicit CAssetPackService(const OnlineContentAccess& access = OnlineContentAccess::Program(),
                               RequestRepeats& repeats = RequestRepeats::Process());
    ~CAssetPackService() override;

    // The list read; the tree lives through the raise only.
    ListenerSet<IClassProperty*> Received;
    // No usable answer: the network error code, or 0 when the answer did not read.
    ListenerSet<quint32> Failed;
    // An unexpected HTTP status (418: a 304 answer without cache).
    ListenerSet<quint32> StatusError;

    // Starts the request, dropping one in flight; false when nothing could be requested (online content is off
    // or no web address is known), and then nothing is raised.
    bool RequestPackList();

    // The cache file when it exists, otherwise empty.
    QString GetCachePath() const;
    // The cache file's name.
    static QString CacheFileName();   // "AssetPacks.xml"

protected:
    virtual void OnFailed(quint32 code);
    virtual void OnNotModified();
    virtual void OnReceived(IClassProperty* root);
    virtual bool Parse(const QByteArray& bytes);
    virtual void OnStatusError(quint32 status);

private:
    void onRequestFinished(const OCAsyncHttpSocket& socket, bool answered, const QByteArray& body);
    void writeCache(const QByteArray& bytes) const;

    OnlineCatalogueRequest m_request;
    RequestRepeats& m_repeats;
};

} // namespace Web
