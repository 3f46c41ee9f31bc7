// The dialog shown for a pack of the online catalogue: its message and buttons for free and priced packs, with
// and without the choice to browse, the answer each button gives, its picture arriving while it is open, and
// which designer pages may be opened.
#include "assets/AssetPackDesigner.h"
#include "assets/OnlineContentAccess.h"
#include "assets/OnlineCatalogueRequest.h"
#include "assets/OnlinePreviewSource.h"
#include "assets/RemoteAssetPack.h"
#include "assetui/PreviewOnlineAssetDialog.h"
#include "platform/net/OCStreamingQueue.h"

#include "support/LocalHttpResponder.h"
#include "support/SolidPng.h"
#include "support/StreamingListener.h"

#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

// Sends the text through ReadCatalogue and ReadPackList instead of filling in a pack by hand, so
// the pack under test has been through real parsing. cost lands between quotes as one attribute
// value, while counts is pasted in as whole attributes, such as scrapCount="12" layoutCount="3",
// and may be empty. The result is null when the text does not parse or yields no designer, so
// callers assert on it first.
std::shared_ptr<AssetPackDesigner> PreviewDesigner(const QString& cost, const QString& counts)
{
    // The ampersand in baseUrl is escaped for XML; once parsed, the pack's page is /packs/r&s, and
    // the shop address test depends on that bare ampersand.
    const QByteArray xml = QStringLiteral(R"(<_><Designer name="Ann" logoText="Ann's" logoUrl="https://a/l.png" )"
                                          R"(shopUrl="https://a/"><AssetPack name="Roses" tags="flowers" )"
                                          R"(timestamp="31/12/2010 10:00:00" id="12" cost="%1" baseUrl="/packs/r&amp;s" %2/>)"
                                          R"(</Designer></_>)")
                               .arg(cost, counts)
                               .toUtf8();
    const std::optional<Web::CatalogueTree> tree = Web::ReadCatalogue(xml);
    const auto designers = tree ? AssetPackDesigner::ReadPackList(tree->root)
                                : std::vector<std::shared_ptr<AssetPackDesigner>>{};
    return designers.empty() ? nullptr : designers.front();
}

// Permits online access unconditionally and takes its web base from the test, which sends the
// preview download to the local responder. base has to be set before the dialog asks for its
// picture.
class LocalDialogAccess : public OnlineContentAccess {
public:
    QString GetWebBase() const override { return base; }
    bool IsAllowed() const override { return true; }
    QString base;
};

} // namespace

TEST(PreviewOnlineAssetDialog, ButtonsAndMessageFollowThePriceAndTheChoiceToBrowse)
{
    // messageStart is only the opening of the message, because the hint about browsing comes and
    // goes with canBrowse and is checked separately.
    struct Case {
        const char* name;
        const char* cost;
        bool canBrowse;
        const char* shopText;
        const char* messageStart;
    };
    const Case cases[] = {
        {"free, browsable", "0", true, "Download", "This Bravane is available for free"},
        {"free, inside it", "0", false, "Download", "This Bravane is available for free"},
        {"for sale, browsable", "399", true, "Visit Shop", "This Bravane is available to buy"},
        {"for sale, inside it", "399", false, "Visit Shop", "This Bravane is available to buy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto designer = PreviewDesigner(QString::fromLatin1(c.cost), QStringLiteral(R"(scrapCount="12" layoutCount="3")"));
        ASSERT_TRUE(designer && designer->GetPacks().size() == 1);
        const CRemoteAssetPack& pack = *designer->GetPacks().front();
        QString message;
        bool browseShown = false;
        QString shopText;
        // Runs while DoModal has the dialog open, which is the one moment its widgets can be
        // examined. It writes to locals of this loop pass by reference, so the hook is cleared
        // before they go out of scope.
        CDialog::SetModalHook([&](CDialog& dialog) {
            QWidget* window = dialog.GetDialogWindow();
            // isHidden tells whether the button itself was hidden, whereas isVisible would also
            // depend on the window around it being on screen.
            browseShown = !window->findChild<QPushButton*>(QStringLiteral("browse"))->isHidden();
            auto* shop = window->findChild<QPushButton*>(QStringLiteral("shop"));
            shopText = shop->text();
            message = window->findChild<QLabel*>(QStringLiteral("message"))->text();
            // Clicked last, once the texts are copied out, because this click gives DoModal its
            // kShop answer.
            shop->click();
        });
        CPreviewOnlineAssetDialog dialog(pack, c.canBrowse);
        EXPECT_EQ(dialog.DoModal(), CPreviewOnlineAssetDialog::kShop);
        CDialog::SetModalHook({});
        EXPECT_EQ(browseShown, c.canBrowse);
        EXPECT_EQ(shopText, QString::fromLatin1(c.shopText));
        EXPECT_TRUE(message.startsWith(QString::fromLatin1(c.messageStart))) << qPrintable(message);
        EXPECT_EQ(message.contains(QStringLiteral("click Browse")), c.canBrowse);
        // The counts come from the attributes passed above: scrapCount 12 becomes "- 12
        // embellishments" and layoutCount 3 becomes "- 3 layouts".
        EXPECT_TRUE(message.endsWith(QStringLiteral("This pack contains:\n\n- 12 embellishments\n- 3 layouts\n")))
            << qPrintable(message);
    }
}

TEST(PreviewOnlineAssetDialog, APackWithoutCountsShowsTheOfferAloneAndTheShopAddressEncodesItsPage)
{
    const auto designer = PreviewDesigner(QStringLiteral("0"), QString());
    ASSERT_TRUE(designer && designer->GetPacks().size() == 1);
    const CRemoteAssetPack& pack = *designer->GetPacks().front();
    // ComposeMessage is static, so the wording can be checked without opening a dialog. With
    // neither count present the whole list goes, including its heading.
    EXPECT_FALSE(CPreviewOnlineAssetDialog::ComposeMessage(pack, true).contains(QStringLiteral("contains")));
    OnlineContentAccess::SetWebBaseHook([] { return QStringLiteral("https://shop.example"); });
    // Left unencoded, target=/packs/r&s would split into target=/packs/r and a second item s. The
    // address is built while the hook supplies the web base, and the hook is removed straight
    // after so that later tests do not inherit it.
    const QUrl address = PackShopAddress(pack);
    OnlineContentAccess::SetWebBaseHook({});
    ASSERT_TRUE(address.isValid());
    EXPECT_EQ(address.host(), QStringLiteral("shop.example"));
    EXPECT_EQ(address.path(), QStringLiteral("/buy_pack.sha"));
    // The pack's page travels as one value: its "&" cannot start another item of the query.
    EXPECT_EQ(QUrlQuery(address).queryItems(QUrl::FullyDecoded),
              (QList<QPair<QString, QString>>{{QStringLiteral("target"), QStringLiteral("/packs/r&s")}}));
}

TEST(PreviewOnlineAssetDialog, ThePacksPictureStandsInWhiteUntilItsDownloadArrives)
{
    QTemporaryDir cache;
    LocalHttpResponder server;
    ASSERT_TRUE(cache.isValid() && server.IsListening());
    OCStreamingQueue queue;
    queue.SetCacheLocation(cache.path());
    LocalDialogAccess access;
    access.base = server.UrlOf(QString()).toString();
    // The picture is fetched below the pack's name, Roses, not below its baseUrl. The body is a
    // PNG although the name ends in .wdp, so loading cannot depend on the extension.
    server.Serve(QStringLiteral("/packs/Roses/preview.wdp"), SolidPng(30, 20, 0, qRgb(200, 0, 0)));
    const auto designer = PreviewDesigner(QStringLiteral("0"), QString());
    ASSERT_TRUE(designer && designer->GetPacks().size() == 1);
    // access and queue are declared before source and the dialog, so they are destroyed after
    // them.
    const OnlinePreviewSource source(access, queue);

    QSize before;
    QSize after;
    QSize shown;
    // The cast holds because the only dialog opened while this hook is set is the preview below.
    CDialog::SetModalHook([&](CDialog& dialog) {
        auto& preview = static_cast<CPreviewOnlineAssetDialog&>(dialog);
        before = preview.GetPicture().size();
        // The size before must be read ahead of this wait. Once the queue has no active items the
        // download has been handled, and the same open dialog must hold the new picture.
        test_support::WaitForStreaming([&queue] { return queue.ActiveItems() == 0; });
        after = preview.GetPicture().size();
        // Checks the label as well as GetPicture, since a dialog could take in the new picture
        // without repainting what the user sees.
        shown = dialog.GetDialogWindow()->findChild<QLabel*>(QStringLiteral("picture"))->pixmap().size();
        // No button is pressed here, so the hook closes the dialog itself.
        dialog.EndDialog(IDCANCEL);
    });
    CPreviewOnlineAssetDialog dialog(*designer->GetPacks().front(), true, nullptr, &source);
    dialog.DoModal();
    CDialog::SetModalHook({});
    EXPECT_EQ(before, QSize(OnlinePreviewSource::kDefaultSide, OnlinePreviewSource::kDefaultSide));
    EXPECT_EQ(after, QSize(30, 20));
    EXPECT_EQ(shown, QSize(30, 20));
}

TEST(PreviewOnlineAssetDialog, OnlyDesignerPagesOnTheWebHostOpen)
{
    struct Case {
        const char* page;
        bool opens;
    };
    // A page opens only with https and the web host, without a user name or another port. Host
    // names ignore case and a query is allowed, so the SHOP.example address passes, while the same
    // host with port 8443 does not.
    const Case cases[] = {
        {"https://shop.example/designers/ann", true},
        {"https://SHOP.example/designers/ann?x=1", true},
        {"http://shop.example/designers/ann", false},
        {"https://elsewhere.example/ann", false},
        {"https://user:pw@shop.example/ann", false},
        {"https://shop.example:8443/ann", false},
        {"file:///etc/passwd", false},
        {"not an address", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const QByteArray xml = QStringLiteral(R"(<_><Designer name="Ann" logoText="Ann's" logoUrl="https://a/l.png" )"
                                              R"(shopUrl="%1"></Designer></_>)")
                                   .arg(QString::fromLatin1(c.page).toHtmlEscaped())
                                   .toUtf8();
        const std::optional<Web::CatalogueTree> tree = Web::ReadCatalogue(xml);
        ASSERT_TRUE(tree);
        const auto designers = AssetPackDesigner::ReadPackList(tree->root);
        // A refused page does not cost the designer its place in the list, even with no packs; the
        // verdict comes later, from DesignerPageAddress, as an invalid address.
        ASSERT_EQ(designers.size(), 1u);
        EXPECT_EQ(DesignerPageAddress(*designers.front(), QStringLiteral("https://shop.example")).isValid(), c.opens);
    }
}
