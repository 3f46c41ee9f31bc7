/*
 * Builds small HTML pages around an exported picture or movie as strings, writes them as UTF-8
 * through OCReplaceFile, and opens a page through a replaceable opener. The two page writers
 * escape what they insert and report success as a bool. Opening goes through one function object
 * shared by the whole process, which SetOpener exchanges and OpenInBrowser calls.
 */
#include "exchange/HtmlPage.h"

#include "platform/common/OCReplaceFile.h"
#include "platform/common/OCVersionString.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The error number told when the desktop refuses the page (it gives no reason of its own).
constexpr int kBrowserNotOpened = 2;

int OpenPageOnDesktop(const QString& pagePath)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(pagePath)) ? 0 : kBrowserNotOpened;
}

// Returns a reference, so that SetOpener can replace the stored function. It starts as the
// desktop's opener on first use.
HtmlPage::Opener& BrowserOpener()
{
    static HtmlPage::Opener opener = OpenPageOnDesktop;
    return opener;
}

} // namespace

namespace HtmlPage {

QString PagePathFor(const QString& picturePath)
{
    const QFileInfo info(picturePath);
    // completeBaseName cuts at the last dot only: "plan.v2.png" becomes "plan.v2.html".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".html"));
}

bool WritePage(const QString& pagePath, const QString& picturePath, const QSize& size, const QString& title)
{
    // Percent-encoding leaves no quotes, ampersands or angle brackets, so the name needs no HTML
    // escaping on top.
    const QString picture = QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(picturePath).fileName()));
    const QString generator = OCVersionString::Expand(QStringLiteral("%=ProductName% %=VersionName%")).toHtmlEscaped();
    // One pass of arg: a percent-encoded name ("%3C") must never meet a later placeholder.
    const QString page =
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"generator\" content=\"%1\">\n"
                       "<title>%2</title>\n</head>\n<body style=\"margin:0\">\n"
                       "<img src=\"%3\" width=\"%4\" height=\"%5\" alt=\"%2\">\n</body>\n</html>\n")
            .arg(generator, title.toHtmlEscaped(), picture, QString::number(size.width()), QString::number(size.height()));
    return SUCCEEDED(OCReplaceFile::Replace(pagePath, page.toUtf8()));
}

bool WriteMoviePage(const QString& pagePath, const QString& moviePath, const QString& picturePath, const QSize& size)
{
    const QString title =
        (OCVersionString::Expand(QStringLiteral("%=ProductName% %=VersionName%")) + QStringLiteral(" SWF Preview")).toHtmlEscaped();
    // A full address may still contain an ampersand after URL encoding, so it is HTML-escaped as
    // well.
    const QString movie = QUrl::fromLocalFile(moviePath).toString(QUrl::FullyEncoded).toHtmlEscaped();
    const QString width = QString::number(size.width());
    const QString height = QString::number(size.height());
    QString fallback;
    // With no picture the fallback stays empty and the object element simply has no replacement
    // content.
    if (!picturePath.isEmpty()) {
        const QString picture = QUrl::fromLocalFile(picturePath).toString(QUrl::FullyEncoded).toHtmlEscaped();
        // The title was escaped above and must not be escaped a second time here.
        fallback = QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\">").arg(picture, width, height, title);
    }
    // The addresses, also the one inside the fallback, can hold sequences such as "%20", so all
    // values go in with a single arg call.
    const QString page =
        QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n</head>\n"
                       "<body style=\"background:#dddddd\">\n<object type=\"application/x-shockwave-flash\" data=\"%2\" "
                       "width=\"%3\" height=\"%4\">\n<param name=\"movie\" value=\"%2\">\n%5\n</object>\n</body>\n</html>\n")
            .arg(title, movie, width, height, fallback);
    return SUCCEEDED(OCReplaceFile::Replace(pagePath, page.toUtf8()));
}

Opener SetOpener(Opener opener)
{
    // The old opener is moved out and the slot filled on the next line. Passing the returned one
    // back to SetOpener restores the former state.
    Opener previous = std::move(BrowserOpener());
    BrowserOpener() = opener ? std::move(opener) : Opener(OpenPageOnDesktop);
    return previous;
}

int OpenInBrowser(const QString& pagePath)
{
    return BrowserOpener()(pagePath);
}

} // namespace HtmlPage
