// The sliced web page: read back by a strict HTML5 parser (Debian's python3-html5lib) it has no error, every
// picture and area has its alt text, and links, texts and names from the document cannot break out of their
// attributes or run script.
#include "document/HtmlGenerator.h"
#include "exchange/WebPage.h"
#include "support/FileBytes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Parses the page strictly (the first error stops it) and reports what the tests look at.
constexpr const char* kChecker = R"(
import sys, json, html5lib
out = {"error": "", "hrefs": [], "noalt": 0, "events": [], "scripts": 0, "titles": [], "rowspans": [], "maps": 0}
try:
    doc = html5lib.HTMLParser(strict=True, namespaceHTMLElements=False).parse(open(sys.argv[1], "rb").read())
except Exception as e:
    out["error"] = repr(e)
    print(json.dumps(out))
    sys.exit(0)
for el in doc.iter():
    if not isinstance(el.tag, str):
        continue
    if el.tag in ("img", "area") and "alt" not in el.attrib:
        out["noalt"] += 1
    if el.tag in ("a", "area"):
        out["hrefs"].append(el.get("href"))
    if el.tag == "script":
        out["scripts"] += 1
    if el.tag == "map":
        out["maps"] += 1
    if "rowspan" in el.attrib:
        out["rowspans"].append(int(el.get("rowspan")))
    if el.tag != "title" and "title" in el.attrib:
        out["titles"].append(el.get("title"))
    for name, value in el.attrib.items():
        if name.startswith("on"):
            out["events"].append(value)
print(json.dumps(out))
)";

// Writes the page to a temporary folder, runs the checker on it and returns its report, after
// failing the test for a parse error or a picture or area without an alt attribute. An empty alt
// passes, since only its presence is counted. The checks here are EXPECT, because a fatal
// assertion needs a function that returns void.
QJsonObject ParseWebPage(const CHTMLGenerator& generator, int* leftOut = nullptr)
{
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("page.html"));
    EXPECT_TRUE(WebPage::Write(generator, page, leftOut));
    const QString checker = dir.filePath(QStringLiteral("check.py"));
    WriteAll(checker, QByteArray(kChecker));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {checker, page});
    EXPECT_TRUE(python.waitForFinished(-1));
    const QByteArray output = python.readAllStandardOutput();
    const QJsonObject result = QJsonDocument::fromJson(output).object();
    // The checker prints its report even when the page does not parse, so an empty one means that
    // Python or its parser library failed to run; the error output then tells why.
    EXPECT_FALSE(result.isEmpty()) << "no report from the parser: " << python.readAllStandardError().toStdString();
    EXPECT_EQ(result.value(QStringLiteral("error")).toString(), QString()) << ReadAll(page).toStdString();
    EXPECT_EQ(result.value(QStringLiteral("noalt")).toInt(), 0);
    return result;
}

// The page is 1000 units square, so coordinates read as thousandths of its sides. The title is
// also the stem of the picture names, and slices and maps must be added before Generate lays out
// the cells at the given pixel size.
CHTMLGenerator WebPageOf(const QString& title)
{
    CHTMLGenerator generator;
    generator.SetPageRect(CRect(0, 0, 1000, 1000));
    generator.SetTitle(title);
    generator.SetExtension(QStringLiteral("png"));
    return generator;
}

// A link without an href arrives as null and becomes an empty string here, so it stays in the list
// and does not match "#".
QStringList JsonStrings(const QJsonValue& value)
{
    QStringList list;
    for (const QJsonValue& item : value.toArray())
        list << item.toString();
    return list;
}

} // namespace

TEST(WebPageTest, OneCellIsOnePictureWithoutTableOrScript)
{
    CHTMLGenerator generator = WebPageOf(QStringLiteral("card"));
    generator.AddSlice(CRect(0, 0, 1000, 1000), QStringLiteral("https://example.org/"), QStringLiteral("Card"), 1, false);
    generator.Generate(CSize(200, 100));
    const QJsonObject page = ParseWebPage(generator);
    EXPECT_EQ(JsonStrings(page.value(QStringLiteral("hrefs"))), QStringList{QStringLiteral("https://example.org/")});
    EXPECT_EQ(page.value(QStringLiteral("scripts")).toInt(), 0);
    const QString text = WebPage::Build(generator);
    EXPECT_FALSE(text.contains(QStringLiteral("<table")));
    // With a single cell the picture takes the bare title as its name, without a cell number, and
    // its size comes from Generate and not from the page rectangle.
    EXPECT_TRUE(text.contains(QStringLiteral("src=\"card.png\" width=\"200\" height=\"100\"")));
}

TEST(WebPageTest, ATableHoldsItsRowSpansAndSpacers)
{
    CHTMLGenerator generator = WebPageOf(QStringLiteral("page"));
    // The slice cuts the page into columns of 20, 40 and 40 pixels and rows of 30, 40 and 30. The
    // band above it takes the whole first row.
    generator.AddSlice(CRect(200, 300, 600, 700), QStringLiteral("http://a"), {}, 1, false);
    generator.Generate(CSize(100, 100));
    const QJsonObject page = ParseWebPage(generator);
    // The left and right bands span the slice's row and the one below it.
    EXPECT_EQ(page.value(QStringLiteral("rowspans")).toArray().size(), 2);
    for (const QJsonValue& span : page.value(QStringLiteral("rowspans")).toArray())
        EXPECT_EQ(span.toInt(), 2);
    const QString text = WebPage::Build(generator);
    // 20 is the width of the left column: 200 of 1000 units on a page 100 pixels wide. The 30
    // below is the height of the first row, worked out the same way.
    EXPECT_TRUE(text.contains(QStringLiteral("<td><img src=\"shim.gif\" width=\"20\" height=\"1\" alt=\"\"></td>")))
        << "the first row holds the columns to their widths";
    EXPECT_TRUE(text.contains(QStringLiteral("<td><img src=\"shim.gif\" width=\"1\" height=\"30\" alt=\"\"></td>")))
        << "each row ends with a spacer as high as the row";
    // These attributes are no syntax errors, so the parser would let them through and the text has
    // to be searched.
    EXPECT_FALSE(text.contains(QStringLiteral("border=")));
    EXPECT_FALSE(text.contains(QStringLiteral("cellpadding")));
}

TEST(WebPageTest, MapsAndRolloversParseAndCallTheScript)
{
    CHTMLGenerator generator = WebPageOf(QStringLiteral("menu"));
    // The first slice has all four states and belongs to a navigation bar, while the second has
    // only the normal and over states. The hotspot lies in the lower half, clear of both, so its
    // map goes with a picture that has no rollover.
    generator.AddSlice(CRect(0, 0, 500, 500), QStringLiteral("http://one"), QStringLiteral("One"), 1 | 2 | 4 | 8, true);
    generator.AddSlice(CRect(500, 0, 1000, 500), QStringLiteral("mailto:me@example.org"), {}, 1 | 2, false);
    generator.AddMap({{600, 600}, {900, 600}, {900, 900}}, QStringLiteral("https://spot"), QStringLiteral("Spot"));
    generator.Generate(CSize(100, 100));
    ASSERT_TRUE(generator.HasRollovers());
    const QJsonObject page = ParseWebPage(generator);
    EXPECT_EQ(page.value(QStringLiteral("scripts")).toInt(), 2) << "the library in the head, the preloads in the body";
    EXPECT_EQ(page.value(QStringLiteral("maps")).toInt(), 1);
    const QStringList hrefs = JsonStrings(page.value(QStringLiteral("hrefs")));
    EXPECT_TRUE(hrefs.contains(QStringLiteral("mailto:me@example.org")));
    EXPECT_TRUE(hrefs.contains(QStringLiteral("https://spot")));
    const QStringList events = JsonStrings(page.value(QStringLiteral("events")));
    // The over call names the plain over picture and the one for over while down. The down call
    // below also carries the bar's name, navbar1.
    EXPECT_TRUE(events.contains(QStringLiteral("Orvex_navBar('over', 'menu_00', 'menu_00_h.png', 'menu_00_hd.png', 1);")))
        << events.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(events.contains(QStringLiteral("Orvex_navBar('down', 'navbar1', 'menu_00', 'menu_00_d.png', 1);")));
    const QString text = WebPage::Build(generator);
    // The HTML parser does not look inside scripts, so the functions are searched for in the text.
    EXPECT_TRUE(text.contains(QStringLiteral("function Orvex_LoadInit()")));
    EXPECT_TRUE(text.contains(QStringLiteral("function Orvex_HookLoad()")));
}

TEST(WebPageTest, HostileLinksTextsAndTitlesStayInTheirPlace)
{
    // The text tries to end its attribute with a double quote and to bring in a script element and
    // an onerror handler. The apostrophe at its end does the same for attributes or script strings
    // in single quotes.
    const QString alt = QStringLiteral("\"><script>alert(2)</script><img src=x onerror=alert(3) alt='");
    CHTMLGenerator generator = WebPageOf(QStringLiteral("it's \"<b>\""));
    generator.AddSlice(CRect(0, 0, 500, 1000), QStringLiteral("javascript:alert(1)"), alt, 1 | 2, false);
    // The leading space and the mixed case must not hide the scheme.
    generator.AddSlice(CRect(500, 0, 1000, 1000), QStringLiteral(" JavaScript:alert(4)"), {}, 1, false);
    generator.AddMap({{600, 100}, {900, 100}, {900, 400}}, QStringLiteral("data:text/html,<script>"), alt);
    generator.Generate(CSize(100, 100));
    int leftOut = 0;
    const QJsonObject page = ParseWebPage(generator, &leftOut);
    // Both slices and the hotspot lose their link, and each is counted once.
    EXPECT_EQ(leftOut, 3);
    for (const QString& href : JsonStrings(page.value(QStringLiteral("hrefs"))))
        EXPECT_EQ(href, QStringLiteral("#"));
    EXPECT_EQ(page.value(QStringLiteral("scripts")).toInt(), 2) << "no script of the document's own";
    // Escaping must change only the markup, so the parser gives back the exact text. The second
    // slice has no text and must write no title attribute, since an empty one would fail here.
    for (const QString& title : JsonStrings(page.value(QStringLiteral("titles"))))
        EXPECT_EQ(title, alt) << "the text reads back as typed";
    // The handlers name pictures after the title, whose apostrophe would end the script string
    // early and leave an odd number of quotes. A handler smuggled in through the text, such as
    // alert(3), would fail the check on how the call starts.
    for (const QString& event : JsonStrings(page.value(QStringLiteral("events")))) {
        EXPECT_EQ(event.count(QLatin1Char('\'')) % 2, 0) << event.toStdString();
        EXPECT_FALSE(event.contains(QLatin1Char('"'))) << event.toStdString();
        EXPECT_TRUE(event.startsWith(QStringLiteral("Orvex_navBar("))) << event.toStdString();
    }
    const QString text = WebPage::Build(generator);
    // The title is percent-encoded in the address: the apostrophe becomes %27, the space %20, the
    // double quote %22, and the angle brackets %3C and %3E.
    EXPECT_TRUE(text.contains(QStringLiteral("src=\"it%27s%20%22%3Cb%3E%22_00.png\""))) << text.toStdString();
}

TEST(WebPageTest, OnlyWebAndMailLinksAreKept)
{
    struct Case { const char* url; const char* href; bool leftOut; };
    // The scheme is compared without regard to case, and a link that is kept comes back unchanged,
    // with its capitals and a bare ampersand, so escaping for the attribute is a separate step. An
    // empty link gives "#" without counting as left out, while an address without a scheme does
    // count.
    const Case kCases[] = {
        {"http://example.org", "http://example.org", false},
        {"HTTPS://Example.org/a?b=1&c=2", "HTTPS://Example.org/a?b=1&c=2", false},
        {"mailto:a@b.org", "mailto:a@b.org", false},
        {"", "#", false},
        {"javascript:alert(1)", "#", true},
        {"JaVaScRiPt:alert(1)", "#", true},
        {"file:///etc/passwd", "#", true},
        {"vbscript:x", "#", true},
        {"www.example.org", "#", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.url);
        // Starts false for each link, so one that was left out cannot colour the next row.
        bool leftOut = false;
        EXPECT_EQ(WebPage::SafeHref(QString::fromUtf8(c.url), &leftOut), QString::fromUtf8(c.href));
        EXPECT_EQ(leftOut, c.leftOut);
    }
}

TEST(WebPageTest, TheSpacerIsATransparentPixelAndAPageInAMissingFolderFails)
{
    const QByteArray shim = WebPage::ShimPicture();
    ASSERT_EQ(shim.size(), 43);
    EXPECT_TRUE(shim.startsWith("GIF89a"));
    QTemporaryDir dir;
    CHTMLGenerator generator = WebPageOf(QStringLiteral("p"));
    generator.Generate(CSize(10, 10));
    // The folder is not created on the way: both the page and the spacer report failure.
    EXPECT_FALSE(WebPage::Write(generator, dir.filePath(QStringLiteral("missing/p.html"))));
    EXPECT_FALSE(WebPage::WriteShim(dir.filePath(QStringLiteral("missing"))));
    // WriteShim takes the folder and chooses the name shim.gif itself, the one the table's spacer
    // cells refer to.
    EXPECT_TRUE(WebPage::WriteShim(dir.path()));
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("shim.gif"))), shim);
}
