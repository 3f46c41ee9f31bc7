/*
 * Sorts addresses into pages shown here and addresses for the desktop. A click arrives as
 * anchorClicked in onAnchor, which resolves it against m_location and passes local ones to
 * Navigate; Navigate records the new m_location, the base for later links and for the pictures
 * loadResource lets through.
 */
#include "platform/ui/WebBrowser2.h"

#include "platform/ui/OUIControl.h"

#include <QDesktopServices>
#include <QFileInfo>

CWebBrowser2::CWebBrowser2(QWidget* parent) : QTextBrowser(parent)
{
    // With link opening off in the base class, a click only raises anchorClicked and onAnchor
    // decides.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { onAnchor(url); });
}

bool CWebBrowser2::Create(QWidget* parent, int id, const QRect& rect)
{
    return OUIPlaceAsChild(*this, id, parent, rect);
}

bool CWebBrowser2::CreateFromStatic(QWidget* parent, int staticId)
{
    return OUIPlaceInsteadOfStatic(*this, parent, staticId);
}

bool CWebBrowser2::IsLocalAddress(const QUrl& url)
{
    // An address without a scheme is a relative link and counts as local.
    return url.isLocalFile() || url.scheme().isEmpty() || url.scheme() == QLatin1String("qrc");
}

bool CWebBrowser2::IsRemoteAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

bool CWebBrowser2::Navigate(const QString& address)
{
    if (address.isEmpty())
        return false;
    QUrl url = QUrl::fromUserInput(address, QString(), QUrl::AssumeLocalFile);
    if (!IsLocalAddress(url)) {
        if (IsRemoteAddress(url))
            QDesktopServices::openUrl(url);
        return false;
    }
    // A missing file or a folder empties the pane and the location together.
    if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isFile()) {
        clear();
        m_location = QUrl();
        return false;
    }
    // Set before setSource, which calls loadResource while the page loads.
    m_location = url;
    setSource(url);
    return true;
}

QVariant CWebBrowser2::loadResource(int type, const QUrl& name)
{
    // Pictures and style sheets of a page come from beside it, never from the network.
    const QUrl resolved = m_location.resolved(name);
    if (!IsLocalAddress(resolved))
        return QVariant();
    return QTextBrowser::loadResource(type, name);
}

void CWebBrowser2::onAnchor(const QUrl& url)
{
    const QUrl resolved = m_location.resolved(url);
    if (!IsLocalAddress(resolved)) {
        if (IsRemoteAddress(resolved))
            QDesktopServices::openUrl(resolved);
        return;
    }
    Navigate(resolved.toString());
}
