#include "platform/ui/WebBrowser2.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>

CWebBrowser2::CWebBrowser2() = default;

CWebBrowser2::~CWebBrowser2() = default;

QWidget* CWebBrowser2::CreateWidget(QWidget* parent)
{
    auto* browser = new QTextBrowser(parent);
    // Links to the web leave for the desktop's browser; local ones stay here.
    browser->setOpenLinks(false);
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser,
                     [this](const QUrl& url) { Navigate(url.toString()); });
    return browser;
}

BOOL CWebBrowser2::Create(const QString& windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(nullptr, windowName, style, rect, parent, id);
}

QTextBrowser* CWebBrowser2::GetBrowser() const { return qobject_cast<QTextBrowser*>(GetWidget()); }

bool CWebBrowser2::IsRemoteAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

BOOL CWebBrowser2::Navigate(const QString& address)
{
    QUrl url(address);
    if (IsRemoteAddress(url))
        return QDesktopServices::openUrl(url) ? TRUE : FALSE;
    if (url.isRelative() || url.scheme().size() == 1)
        url = QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath());
    QTextBrowser* browser = GetBrowser();
    if (!browser || !(url.isLocalFile() || url.scheme() == QLatin1String("qrc")))
        return FALSE;
    if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isFile())
        return FALSE;
    browser->setSource(url);
    return TRUE;
}

QUrl CWebBrowser2::GetLocationUrl() const
{
    const QTextBrowser* browser = GetBrowser();
    return browser ? browser->source() : QUrl();
}
