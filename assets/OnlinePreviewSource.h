#pragma once
// The pictures of packs the online catalogue offers, whose assets are not on the computer: a preview comes from
// the download cache when it is there; otherwise a white placeholder of the asked size stands in while the
// streaming queue downloads it from the content web service and caches it. Downloads are decoded as pictures
// only (PNG or JPEG XR within a size bound), never run. Nothing is asked of the web while online content is off.
#include "assets/OnlineContentAccess.h"
#include "platform/kernel/Ptr.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QUrl>

#include <memory>

class OCBlob;
class OCStreamingQueue;
namespace OrvexGDI {
class CLtBitmap;
}

class OnlinePreviewSource {
public:
    // The side of a preview asked without a size.
    static constexpr int kDefaultSide = 100;
    // Larger downloads are not decoded.
    static constexpr int kMaxSide = 4096;

    struct Preview {
        CPtr<OrvexGDI::CLtBitmap> bitmap;   // never null: the picture or the placeholder
        bool fromCache = false;
        // The blob the download fills; null on a cache hit or when nothing was asked.
        std::shared_ptr<OCBlob> download;
    };

    explicit OnlinePreviewSource(const OnlineContentAccess& access = OnlineContentAccess::Program());
    OnlinePreviewSource(const OnlineContentAccess& access, OCStreamingQueue& queue);

    // The preview of asset number of type in the pack (type -1: the pack's own preview), at size when given.
    Preview Fetch(const QString& packName, int type, int number, const QSize* size) const;
    // A designer's logo from the address the catalogue gives (https only), cached under the designer's name.
    Preview FetchLogo(const QString& designerName, const QString& logoUrl) const;

    // Where that preview lives below the web base and the download cache ("/packs/Roses/Scrap/7_256x200.wdp"):
    // the size suffix is width then height. Empty when the pack name cannot stand in a path.
    static QString PreviewPath(const QString& packName, int type, int number, const QSize* size);
    // A download's picture, or null when it is not a PNG or JPEG XR within kMaxSide.
    static CPtr<OrvexGDI::CLtBitmap> Decode(const QByteArray& bytes);

    // The queue whose listeners hear of this source's downloads.
    OCStreamingQueue& GetQueue() const { return m_queue; }

private:
    Preview FetchAddress(const QString& path, const QUrl& address, const QSize& side) const;

    const OnlineContentAccess& m_access;
    OCStreamingQueue& m_queue;
};
