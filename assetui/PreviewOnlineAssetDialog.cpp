/*
 * Shows an online pack's preview, name and contents, and lets the user browse it, get it or
 * cancel. The constructor fetches the picture and, if it is still downloading, listens on the
 * queue until the dialog goes. OnBlobReceived and OnInitDialog may come in either order: both end
 * in ShowPicture, which draws whatever m_picture holds. The functions at the end build the web
 * addresses of the shop and of a designer's page.
 */
#include "assetui/PreviewOnlineAssetDialog.h"

#include "assets/AssetPackDesigner.h"
#include "assets/OnlineContentAccess.h"
#include "assets/OnlinePreviewSource.h"
#include "assets/RemoteAssetPack.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/net/OCBlob.h"
#include "platform/net/OCStreamingQueue.h"
#include "platform/common/OCResString.h"
#include "platform/net/WebUrl.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

namespace {

constexpr int kTitleId = 5260;
constexpr int kMessageId = 5255;
constexpr unsigned kFreeBrowseText = 3151;
constexpr unsigned kFreeText = 3152;
constexpr unsigned kForSaleBrowseText = 3153;
constexpr unsigned kForSaleText = 3154;
constexpr unsigned kContainsText = 3155;
constexpr unsigned kDownloadText = 2192;

// The counts the message lists, in its order, with the line of each.
struct PreviewContentLine {
    AssetType type;
    unsigned text;
};
// The order here is the order in the message. A type without a row is not mentioned there.
constexpr PreviewContentLine kPreviewContentLines[] = {
    {AssetType::Scrap, 3156},  {AssetType::Background, 3157}, {AssetType::Frame, 3158}, {AssetType::Material, 3159},
    {AssetType::Letter, 3160}, {AssetType::Layout, 3161},     {AssetType::Brush, 3162}, {AssetType::Palette, 3163},
};

} // namespace

CPreviewOnlineAssetDialog::CPreviewOnlineAssetDialog(const CRemoteAssetPack& pack, bool canBrowse, QWidget* parent,
                                                     const OnlinePreviewSource* source)
    : OCBaseDialog(IDD, parent), m_pack(pack), m_canBrowse(canBrowse)
{
    const OnlinePreviewSource program;
    // The source is used in the constructor alone and may go afterwards. The queue's address is
    // kept for the destructor, so the queue has to outlive the dialog.
    const OnlinePreviewSource& from = source ? *source : program;
    OnlinePreviewSource::Preview preview = from.Fetch(pack.GetName(), -1, 0, nullptr);
    m_picture = preview.bitmap->ToImage();
    if (!preview.download)
        return;
    // Set before the listener is attached, so that a blob reported straight away is already
    // recognised.
    m_awaited = std::move(preview.download);
    m_queue = &from.GetQueue();
    m_queue->AttachListener(this);
}

CPreviewOnlineAssetDialog::~CPreviewOnlineAssetDialog()
{
    // m_queue is null when the constructor found nothing to wait for, and then no listener was
    // attached.
    if (m_queue)
        m_queue->DetachListener(this);
}

bool CPreviewOnlineAssetDialog::OnBlobReceived(const std::shared_ptr<OCBlob>& blob)
{
    if (!blob || blob != m_awaited)
        return false;
    const CPtr<OrvexGDI::CLtBitmap> arrived = OnlinePreviewSource::Decode(blob->GetData());
    // Data that is no picture leaves the first picture on show, and m_awaited stays set.
    if (!arrived)
        return false;
    m_awaited.reset();
    m_picture = arrived->ToImage();
    ShowPicture();
    return true;
}

void CPreviewOnlineAssetDialog::ShowPicture()
{
    QWidget* window = GetDialogWindow();
    // There may be no window or label yet. The picture then stays in m_picture until OnInitDialog
    // calls this again.
    auto* label = window ? window->findChild<QLabel*>(QStringLiteral("picture")) : nullptr;
    if (!label)
        return;
    // At its own size from the corner; what does not fit is cut.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setPixmap(QPixmap::fromImage(m_picture));
}

QString CPreviewOnlineAssetDialog::ComposeMessage(const CRemoteAssetPack& pack, bool canBrowse)
{
    const unsigned offer = pack.IsFree() ? (canBrowse ? kFreeBrowseText : kFreeText)
                                         : (canBrowse ? kForSaleBrowseText : kForSaleText);
    QString message = LoadResString(offer);
    QString contents;
    for (const PreviewContentLine& line : kPreviewContentLines) {
        // A count of zero gives no line: with 12 scraps, 0 backgrounds and 3 frames, the message
        // lists the scraps and the frames.
        if (const quint32 count = pack.GetCatalogueCount(line.type))
            contents += LoadResString(line.text).replace(QLatin1String("%d"), QString::number(count));
    }
    // With nothing to list, the heading of the list is left out too and the offer stands alone.
    if (contents.isEmpty())
        return message;
    if (!message.isEmpty())
        message += QStringLiteral("\n\n");
    return message + LoadResString(kContainsText) + contents;
}

BOOL CPreviewOnlineAssetDialog::OnInitDialog()
{
    OCBaseDialog::OnInitDialog();
    auto* browse = qobject_cast<QPushButton*>(GetDlgItem(kBrowse));
    auto* shop = qobject_cast<QPushButton*>(GetDlgItem(kShop));
    auto* title = qobject_cast<QLabel*>(GetDlgItem(kTitleId));
    auto* message = qobject_cast<QLabel*>(GetDlgItem(kMessageId));
    if (!browse || !shop || !title || !message)
        return TRUE;
    // The button is also the connection's context, so the handler is dropped with it. The dialog
    // ends with the id of the button pressed.
    QObject::connect(browse, &QPushButton::clicked, browse, [this] { EndDialog(kBrowse); });
    QObject::connect(shop, &QPushButton::clicked, shop, [this] { EndDialog(kShop); });
    if (!m_canBrowse) {
        browse->hide();
        // Closes the hole left by the hidden button. It comes before the buttons are moved down
        // below, so the shop button gets that shift as well.
        shop->setGeometry(browse->geometry());
    }
    if (m_pack.IsFree())
        shop->setText(LoadResString(kDownloadText));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setText(m_pack.GetName());
    const QString text = ComposeMessage(m_pack, m_canBrowse);
    // A long message makes the dialog taller and keeps the buttons below it.
    const QRect needed = QFontMetrics(message->font())
                             .boundingRect(QRect(0, 0, message->width(), 100000), Qt::TextWordWrap | Qt::TextExpandTabs,
                                           text);
    // Text that needs 90 pixels in a label of 60 gives 30, which is added to the window, the label
    // and the position of the buttons. Shorter text gives 0 and shrinks nothing.
    const int grow = std::max(0, needed.height() - message->height());
    if (grow > 0) {
        QWidget* window = GetDialogWindow();
        window->resize(window->width(), window->height() + grow);
        message->resize(message->width(), message->height() + grow);
        for (int id : {kBrowse, kShop, static_cast<int>(IDCANCEL)}) {
            if (QWidget* button = GetDlgItem(id))
                button->move(button->x(), button->y() + grow);
        }
    }
    message->setText(text);
    ShowPicture();
    shop->setFocus();
    // By the usual OnInitDialog convention FALSE says that the focus has been set here; TRUE would
    // leave it to the default.
    return FALSE;
}

QUrl PackShopAddress(const CRemoteAssetPack& pack)
{
    return BuildWebUrl(OnlineContentAccess::Program().GetWebBase(), QStringLiteral("/buy_pack.sha"),
                       {{QStringLiteral("target"), pack.GetBaseUrl()}});
}

QUrl DesignerPageAddress(const AssetPackDesigner& designer, const QString& webBase)
{
    const QUrl page(designer.GetShopUrl(), QUrl::StrictMode);
    const QUrl base(webBase, QUrl::StrictMode);
    // An empty or malformed address on either side ends here with an empty QUrl, which callers
    // have to check for.
    if (!page.isValid() || !base.isValid() || !IsAllowedWebAddress(page) || !IsAllowedWebAddress(base))
        return QUrl();
    // The designer's page must be on the same host and port as the web base. port() gives -1 when
    // the address names none, so a port written out on one side only does not match, even if it is
    // the scheme's default.
    if (page.host().compare(base.host(), Qt::CaseInsensitive) != 0 || page.port() != base.port())
        return QUrl();
    return page;
}
