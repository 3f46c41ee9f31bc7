#pragma once
// CPreviewOnlineAssetDialog: "Bravane Not Installed", shown for a pack of the online catalogue: its picture, its
// name, whether it is free or for sale and what it holds. It ends with Browse (look at the pack's items), Visit
// Shop (or Download, for a free pack) or Close; the opener acts on the answer. The pack's picture comes from the
// download cache, or stands in white while it downloads and is drawn as soon as it arrives.
#include "platform/net/OCStreamingListener.h"
#include "platform/ui/Dialog.h"

#include <QImage>

#include <memory>

class AssetPackDesigner;
class CRemoteAssetPack;
class OCStreamingQueue;
class OnlinePreviewSource;
class QLabel;
class QUrl;

class CPreviewOnlineAssetDialog : public OCBaseDialog, public OCStreamingListener {
public:
    static constexpr UINT IDD = 7141;
    static constexpr int kBrowse = 5246;
    static constexpr int kShop = 5251;

    // The picture comes from source (the program's by default).
    CPreviewOnlineAssetDialog(const CRemoteAssetPack& pack, bool canBrowse, QWidget* parent = nullptr,
                              const OnlinePreviewSource* source = nullptr);
    ~CPreviewOnlineAssetDialog() override;

    // The pack's picture shown now (the white stand-in while it downloads).
    const QImage& GetPicture() const { return m_picture; }

    // OCStreamingListener: the picture's download has arrived.
    bool OnBlobReceived(const std::shared_ptr<OCBlob>& blob) override;

    // The message the dialog shows: the offer, then the pack's contents when it holds anything.
    static QString ComposeMessage(const CRemoteAssetPack& pack, bool canBrowse);

protected:
    BOOL OnInitDialog() override;

private:
    void ShowPicture();

    const CRemoteAssetPack& m_pack;
    bool m_canBrowse;
    QImage m_picture;
    // The download the picture waits for, and the queue that brings it; null once it is there.
    std::shared_ptr<OCBlob> m_awaited;
    OCStreamingQueue* m_queue = nullptr;
};

// The shop's page of a pack, on the configured web host; an invalid address when the host is not allowed.
QUrl PackShopAddress(const CRemoteAssetPack& pack);
// A designer's page from the catalogue, when it is an address the program may open: on the configured web host,
// over https (or http to the loopback interface), without user information. Otherwise an invalid address.
QUrl DesignerPageAddress(const AssetPackDesigner& designer, const QString& webBase);
