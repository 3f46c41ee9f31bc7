#pragma once
// CPreviewOnlineAssetDialog: "Bravane Not Installed", shown for a pack of the online catalogue: its picture, its
// name, whether it is free or for sale and what it holds. It ends with Browse (look at the pack's items), Visit
// Shop (or Download, for a free pack) or Close; the opener acts on the answer.
#include "platform/ui/Dialog.h"

class CRemoteAssetPack;
class QUrl;

class CPreviewOnlineAssetDialog : public OCBaseDialog {
public:
    static constexpr UINT IDD = 7141;
    static constexpr int kBrowse = 5246;
    static constexpr int kShop = 5251;

    CPreviewOnlineAssetDialog(const CRemoteAssetPack& pack, bool canBrowse, QWidget* parent = nullptr);

    // The message the dialog shows: the offer, then the pack's contents when it holds anything.
    static QString ComposeMessage(const CRemoteAssetPack& pack, bool canBrowse);

protected:
    BOOL OnInitDialog() override;

private:
    const CRemoteAssetPack& m_pack;
    bool m_canBrowse;
};

// The shop's page of a pack, on the configured web host; an invalid address when the host is not allowed.
QUrl PackShopAddress(const CRemoteAssetPack& pack);
