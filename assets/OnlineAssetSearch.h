#pragma once
// The online search of the pack manager: asks the content web service which online packs and items match the
// search words ("/ws/asset.sha" with the pack, the asset type and the words), and hands the hits over once the
// answer has read. One search at a time: a new one, or Cancel, drops the one in flight. Nothing is asked while
// online content is off. Runs on the thread that made it.
#include "assets/OnlineCatalogueRequest.h"
#include "assets/OnlineContentAccess.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

class OnlineAssetSearch {
public:
    // The type of a hit that is a whole pack.
    static constexpr int kPackHit = 1000;
    // An answer names at most this many hits; the rest are left out.
    static constexpr int kMaxHits = 5000;

    struct Hit {
        QString pack;
        int type = 0;
        int index = 0;
    };
    using HitsHandler = std::function<void(const std::vector<Hit>& hits)>;

    explicit OnlineAssetSearch(const OnlineContentAccess& access = OnlineContentAccess::Program());

    // Asks for the hits of words in pack (empty: every pack) and type (kPackHit: packs); onHits is called once
    // with them. False when nothing was asked (online content is off, no address, no words).
    bool Begin(const QString& pack, int type, const QString& words, HitsHandler onHits);
    void Cancel() { m_request.Release(); }

    // The "asset" elements of an answer whose "pack", "type" and "index" all read; malformed answers give none.
    static std::vector<Hit> ReadHits(const QByteArray& answer);

private:
    Web::OnlineCatalogueRequest m_request;
};
