// The page written beside an exported picture: it names the picture so that the two work together in their
// folder, whatever the names hold, and it is written whole or not at all.
#include "exchange/HtmlPage.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

// Two kinds of escaping are at work: the picture's name is percent-encoded as a relative address,
// while the title is escaped as HTML text.
TEST(HtmlPageTest, ThePageShowsThePictureBesideItWithNamesMadeSafe)
{
    QTemporaryDir dir;
    // The picture is never created. The page is written from the name and the size passed in
    // alone.
    const QString picture = dir.filePath(QStringLiteral("my card \"1\".png"));
    const QString page = HtmlPage::PagePathFor(picture);
    EXPECT_EQ(page, dir.filePath(QStringLiteral("my card \"1\".html")));
    ASSERT_TRUE(HtmlPage::WritePage(page, picture, QSize(320, 200), QStringLiteral("<Tom & Jerry>")));
    const QString text = QString::fromUtf8(ReadAll(page));
    // A quote left as it is would end the src attribute early; as %22 it stays part of the name.
    EXPECT_TRUE(text.contains(QStringLiteral("src=\"my%20card%20%221%22.png\" width=\"320\" height=\"200\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("<title>&lt;Tom &amp; Jerry&gt;</title>")));
    EXPECT_FALSE(text.contains(dir.path())) << "the page names the picture without its folder";
}

TEST(HtmlPageTest, APageThatCannotBeWrittenFailsAndLeavesNothing)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("missing/folder/card.html"));
    EXPECT_FALSE(HtmlPage::WritePage(page, dir.filePath(QStringLiteral("card.png")), QSize(10, 10), QString()));
    // AllEntries lists folders as well as files, so this also shows that the missing folders were
    // not created on the way.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST(HtmlPageTest, AnEncodedNameIsWrittenAsItIs)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("a<b>;c.png"));
    ASSERT_TRUE(HtmlPage::WritePage(HtmlPage::PagePathFor(picture), picture, QSize(7, 9), QStringLiteral("t")));
    const QString text = QString::fromUtf8(ReadAll(HtmlPage::PagePathFor(picture)));
    // The semicolon is encoded along with the angle brackets, and the size in the attributes is
    // the one passed in.
    EXPECT_TRUE(text.contains(QStringLiteral("src=\"a%3Cb%3E%3Bc.png\" width=\"7\" height=\"9\""))) << text.toStdString();
}

// Unlike the picture page, this one gives full file addresses for both the movie and the picture.
TEST(HtmlPageTest, AMoviePageNamesTheMovieByItsEscapedAddressWithThePictureInItsPlace)
{
    QTemporaryDir dir;
    const QString movie = dir.filePath(QStringLiteral("a b\"&<c>.swf"));
    const QString picture = dir.filePath(QStringLiteral("frames.gif"));
    const QString page = dir.filePath(QStringLiteral("preview.html"));
    ASSERT_TRUE(HtmlPage::WriteMoviePage(page, movie, picture, QSize(1152, 768)));
    const QString text = QString::fromUtf8(ReadAll(page));
    // Full encoding turns the space, quote and angle brackets into percent codes but leaves the
    // ampersand, which is why the expected attribute is HTML-escaped as well.
    const QString address = QUrl::fromLocalFile(movie).toString(QUrl::FullyEncoded);
    EXPECT_TRUE(address.startsWith(QStringLiteral("file:///")));
    EXPECT_FALSE(address.contains(QLatin1Char('"')));
    // The address holds sequences such as %20, which a further arg() call on the result could take
    // for place markers. The sizes are therefore written into the pattern.
    EXPECT_TRUE(text.contains(QStringLiteral("data=\"%1\" width=\"1152\" height=\"768\"").arg(address.toHtmlEscaped())))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<img src=\"%1\"").arg(QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded))));
    EXPECT_TRUE(text.contains(QStringLiteral(" SWF Preview</title>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<c>"))) << "nothing of the name reaches the page unescaped";
}
