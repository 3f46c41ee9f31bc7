#include "platform/ui/WebBrowser2.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

TEST(WebBrowser2Test, ShowsALocalPageItselfAndLeavesWebAddressesToTheDesktop)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("help.html"));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body><p>Local help</p></body></html>");
    file.close();

    CWebBrowser2 browser;
    ASSERT_TRUE(browser.Create(QString(), WS_CHILD, CRect(0, 0, 300, 200), nullptr, 0));
    EXPECT_TRUE(browser.Navigate(page));
    EXPECT_EQ(browser.GetLocationUrl(), QUrl::fromLocalFile(page));
    EXPECT_TRUE(browser.GetBrowser()->toPlainText().contains(QStringLiteral("Local help")));
    EXPECT_FALSE(browser.Navigate(dir.filePath(QStringLiteral("missing.html"))));
    EXPECT_FALSE(browser.Navigate(QStringLiteral("ftp://example.org/page")));
    EXPECT_EQ(browser.GetLocationUrl(), QUrl::fromLocalFile(page)) << "a refused address leaves the page";

    const std::pair<const char*, bool> addresses[] = {
        {"https://example.org/", true}, {"http://example.org/a", true}, {"mailto:someone@example.org", true},
        {"file:///tmp/a.html", false},  {"help.html", false},            {"qrc:/help.html", false},
    };
    for (const auto& [address, remote] : addresses)
        EXPECT_EQ(CWebBrowser2::IsRemoteAddress(QUrl(QString::fromLatin1(address))), remote) << address;
    browser.DestroyWindow();
}
