/*
 * Checks which addresses the browser opens itself and which count as remote. A page written to a
 * temporary directory is loaded first, then a refused address must leave it in place, and last the
 * static address check is run over a table of schemes.
 */
#include "platform/ui/WebBrowser2.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <utility>

TEST(WebBrowser2Test, ShowsALocalPageItselfAndLeavesOnlyWebAndMailAddressesToTheDesktop)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("help.html"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><p>Local help</p></body></html>");
    // Closing flushes the text to disk, so Navigate reads the whole page.
    file.close();

    CWebBrowser2 browser;
    EXPECT_TRUE(browser.Navigate(page));
    EXPECT_EQ(browser.GetLocationURL(), QUrl::fromLocalFile(page));
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("Local help")));
    // Neither a local page nor an address the desktop's browser takes: refused, the page stays.
    EXPECT_FALSE(browser.Navigate(QStringLiteral("ftp://example.org/page")));
    EXPECT_EQ(browser.GetLocationURL(), QUrl::fromLocalFile(page));

    const std::pair<const char*, bool> addresses[] = {
        {"https://example.org/", true}, {"http://example.org/a", true}, {"mailto:someone@example.org", true},
        {"file:///tmp/a.html", false},  {"help.html", false},            {"ftp://example.org/x", false},
        {"ms-settings:display", false},
    };
    // A bare "help.html" has no scheme, so it is not remote.
    for (const auto& [address, remote] : addresses)
        EXPECT_EQ(CWebBrowser2::IsRemoteAddress(QUrl(QString::fromLatin1(address))), remote) << address;
}
