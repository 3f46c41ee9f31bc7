// The resize utilities: each anchor nibble moves or grows a control by the whole or half of the dialog's growth,
// the dialog cannot shrink below its template, and a kept rectangle restores it. The help browser shows local
// pages only.
#include "platform/ui/CtrlId.h"
#include "platform/ui/OUIResizeDlg.h"
#include "platform/ui/WebBrowser2.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

TEST(ResizeDialog, AnchorNibblesPlaceControlsAsTheirFlagsSay)
{
    const QRect original(10, 20, 100, 50);
    const QSize grown(40, 20);
    struct Case {
        int flags;
        QRect placed;
    };
    // From the lowest nibble up, the flags act on x, y, width and height; 1 takes the whole growth
    // and 2 takes half. With a growth of 40 by 20, 0x2020 moves y from 20 to 30 and stretches the
    // height from 50 to 60.
    const Case cases[] = {
        {0x0, QRect(10, 20, 100, 50)},      {0x1, QRect(50, 20, 100, 50)},   {0x11, QRect(50, 40, 100, 50)},
        {0x1100, QRect(10, 20, 140, 70)},   {0x1000, QRect(10, 20, 100, 70)}, {0x1001, QRect(50, 20, 100, 70)},
        {0x2020, QRect(10, 30, 100, 60)},   {0x22, QRect(30, 30, 100, 50)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OUIResizeDlgUtils::RzPlace(original, c.flags, grown), c.placed) << std::hex << c.flags;
}

TEST(ResizeDialog, ALiveDialogFollowsItsSizeNeverShrinksBelowItsTemplateAndRestoresAKeptPlace)
{
    QWidget dialog;
    dialog.resize(300, 200);
    auto* grid = new QWidget(&dialog);
    grid->setGeometry(10, 10, 200, 150);
    SetDlgCtrlID(grid, 4998);
    auto* ok = new QWidget(&dialog);
    ok->setGeometry(220, 170, 70, 20);
    SetDlgCtrlID(ok, 1);
    OUIResizeDlgUtils utils;
    // Must run while the dialog is still 300 by 200, since growth and the minimum size checked
    // below are both counted from that size.
    utils.RzInit(&dialog, false);
    ASSERT_TRUE(utils.RzAddControl(4998, 0x1100));
    ASSERT_TRUE(utils.RzAddControl(1, 0x11));
    // No child carries id 77, so there is nothing to anchor.
    EXPECT_FALSE(utils.RzAddControl(77, 0x11));
    // Qt holds back resize events for a hidden widget. Once shown, resize() delivers its event at
    // once, so the geometry can be checked without running the event loop.
    dialog.show();
    dialog.resize(400, 260);
    // The growth is 100 by 60: 0x1100 turns 200 by 150 into 300 by 210, and 0x11 takes 220, 170 to
    // 320, 230.
    EXPECT_EQ(grid->geometry(), QRect(10, 10, 300, 210));
    EXPECT_EQ(ok->geometry(), QRect(320, 230, 70, 20));
    EXPECT_EQ(dialog.minimumSize(), QSize(300, 200));
    QRect kept;
    ASSERT_TRUE(utils.RzSavePosition(kept));
    EXPECT_EQ(kept.size(), QSize(400, 260));
    dialog.resize(300, 200);
    utils.RzLoadPosition(kept);
    EXPECT_EQ(dialog.size(), QSize(400, 260));
    utils.RzLoadPosition(QRect());
    EXPECT_EQ(dialog.size(), QSize(400, 260)) << "an empty rectangle leaves the dialog as it is";
}

// Makes loadResource public, so a refusal can be checked directly.
class LocalOnlyBrowser : public CWebBrowser2 {
public:
    using CWebBrowser2::loadResource;
};

TEST(WebBrowser2, ShowsLocalPagesAndLoadsNothingFromTheNetwork)
{
    struct Case {
        const char* address;
        bool local;
    };
    // An address without a scheme, such as help/a.htm, counts as local.
    const Case cases[] = {{"file:///tmp/a.htm", true}, {"help/a.htm", true}, {"http://example.com/a.htm", false},
                          {"https://example.com/", false}, {"ftp://example.com/x", false}};
    for (const Case& c : cases)
        EXPECT_EQ(CWebBrowser2::IsLocalAddress(QUrl(QString::fromLatin1(c.address))), c.local) << c.address;

    QTemporaryDir dir;
    QFile page(dir.filePath("intro.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><p>Local words</p><img src=\"http://example.com/x.png\"></body></html>");
    // Closing flushes QFile's buffer, so the browser finds the whole page on disk.
    page.close();
    LocalOnlyBrowser browser;
    ASSERT_TRUE(browser.Navigate(page.fileName()));
    EXPECT_TRUE(browser.toPlainText().contains("Local words"));
    EXPECT_FALSE(browser.loadResource(QTextDocument::ImageResource, QUrl("http://example.com/x.png")).isValid());
    // A failed load also clears the text of the page shown before.
    EXPECT_FALSE(browser.Navigate(dir.filePath("missing.htm")));
    EXPECT_TRUE(browser.toPlainText().isEmpty());
}

} // namespace
