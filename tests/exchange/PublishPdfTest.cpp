// Publishing to PDF: the page as the screen draws it, the paper a bleed gives, notes from page hints, and a
// cancelled, failed or refused publication that leaves no partial file.
#include "ExchangeDocument.h"
#include "support/FileBytes.h"
#include "support/SystemFiles.h"
#include "support/FullDisk.h"

#include "document/PageHint.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "document/VnDocPrintInfo.h"
#include "exchange/PictureExport.h"
#include "exchange/PublishPdf.h"
#include "objects/ArtTextDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/ObjectVisitor.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/BlendMode.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PDFDevice.h"
#include "platform/gdi/PDFSettings.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/geom/O2DPolyCurve.h"
#include "platform/textengine/ColorAtt.h"
#include "platform/textengine/GlyphAttsDelta.h"
#include "platform/textengine/Kinds.h"
#include "render/DrawContext.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace ExchangeTest;

namespace {

// Answers publishing's questions as a test tells it.
class ScriptedPublishUi : public IPublishPdfUi {
public:
    // Refuses by default, so a test that sets nothing here gives up at the first question and
    // PublishPdf returns false.
    std::function<bool(const QString&)> onRetry = [](const QString&) { return false; };
    // A negative value turns cancelling off. With 0 the flag is set at the first PumpMessages,
    // before a sheet is counted; with 1 it is set at the first PumpMessages after StepSheet has
    // run once.
    int cancelAfterSheets = -1;   // Cancel once this many sheets were written
    int sheetsDone = 0;
    int statusSheets = 0;
    int retries = 0;
    QStringList report;
    // Stays empty until OpenFile is called, so an empty string means publishing never asked to
    // open the result.
    QString opened;
    // The publication's own flag, handed over in BeginStatus. It is null before that, and
    // PumpMessages dereferences it, so BeginStatus has to come first.
    CPtr<OrvexGDI::AbortFlag> abort;

    bool AskRetry(const QString& message) override
    {
        ++retries;
        return onRetry(message);
    }
    void BeginStatus(int sheets, const CPtr<OrvexGDI::AbortFlag>& flag) override
    {
        statusSheets = sheets;
        abort = flag;
    }
    // Plays the user's part between sheets: it sets the shared flag once enough sheets are
    // counted, then answers from the flag itself. False therefore means stop, whoever set the
    // flag.
    bool PumpMessages() override
    {
        if (cancelAfterSheets >= 0 && sheetsDone >= cancelAfterSheets)
            abort->Set();
        return !abort->IsSet();
    }
    void StepSheet() override { ++sheetsDone; }
    void EndStatus() override {}
    void ShowReport(const QStringList& lines) override { report = lines; }
    // Records the path and launches nothing, so openAfter can be tested without a viewer.
    void OpenFile(const QString& path) override { opened = path; }
};

// Renders one page, counted from 0, through Poppler, a reader independent of the code that wrote
// the file. A file that does not load, a page past the end and a failed rendering each give a null
// image, which callers check with isNull or by comparing sizes.
QImage RenderPdfPage(const QString& path, int page, double dpi)
{
    std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path.toStdString()));
    if (!pdf || page >= pdf->pages())
        return {};
    std::unique_ptr<poppler::page> p(pdf->create_page(page));
    poppler::page_renderer renderer;
    renderer.set_render_hint(poppler::page_renderer::antialiasing, true);
    const poppler::image image = renderer.render_page(p.get(), dpi, dpi);
    if (!image.is_valid())
        return {};
    // The QImage built here merely borrows Poppler's buffer, which is freed when this function
    // returns; copy() gives the result pixels of its own. The row length is passed explicitly, as
    // rows may be wider than the visible pixels.
    return QImage(reinterpret_cast<const uchar*>(image.const_data()), image.width(), image.height(),
                  image.bytes_per_row(), QImage::Format_ARGB32).copy();
}

// Gives -1 for a file that cannot be read, which keeps a broken file apart from one that has no
// pages.
int PdfPageCount(const QString& path)
{
    std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(path.toStdString()));
    return pdf ? pdf->pages() : -1;
}

// The spread as the screen draws it, on white, at dpi.
QImage ScreenDrawing(CVantilDoc& doc, int spread, double dpi)
{
    // Document units run 72000 to the inch, so a length of 36000 becomes 36 pixels at 72 dpi and
    // 72 pixels at 144 dpi. The cast drops any fraction of a pixel.
    const CSize size(LONG(kPageWidth * dpi / 72000), LONG(kPageHeight * dpi / 72000));
    CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(size);
    // Relates the whole page in document units to the whole bitmap in pixels, so that DrawSpread
    // can go on drawing in document units.
    target->SetViewTransform(O2DLtGeneral(CRect(0, 0, size.cx, size.cy), CRect(0, 0, kPageWidth, kPageHeight)));
    // Opaque white stands for the paper, matching the white on which Poppler renders a page by
    // default. Without it, empty places would differ between the two pictures.
    target->Clear(RGB(255, 255, 255), 255);
    CPtr<CDrawContext> context = MakePtr<CDrawContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr, nullptr);
    doc.DrawSpread(context.get(), spread);
    return target->GetBitmap()->ToImage().convertToFormat(QImage::Format_ARGB32);
}

// Returns the largest gap in red, green or blue at any one pixel, ignoring alpha: (250, 0, 0)
// against (255, 3, 0) gives 5. The loops run over the size of the first image, so the second must
// be at least as large; callers compare sizes first.
int LargestChannelDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// Lists hidden files too, so a temporary file left under a dotted name would show up as an extra
// entry.
QStringList PublishFolderEntries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(PublishPdfTest, APublishedPageLooksLikeTheScreenDrawing)
{
    QTemporaryDir dir;
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(2);
    OrvexGDI::PDFSettings settings;
    settings.fileName = dir.filePath(QStringLiteral("book.pdf"));
    settings.openAfter = true;
    // Left at its defaults, this script never cancels, so both sheets run through and the file is
    // opened at the end.
    ScriptedPublishUi ui;
    ASSERT_TRUE(PublishPdf(&ui, doc.get(), &settings));
    EXPECT_EQ(ui.statusSheets, 2);
    EXPECT_EQ(ui.opened, settings.fileName) << "opened once complete";
    ASSERT_EQ(PdfPageCount(settings.fileName), 2);
    // At 72 dpi the squares' edges fall on whole pixels, so anti-aliasing cannot tell the two apart.
    const QImage pdf = RenderPdfPage(settings.fileName, 1, 72.0);
    // Spreads and PDF pages are both counted from 0 here, so index 1 is the second page in each
    // picture.
    const QImage screen = ScreenDrawing(*doc, 1, 72.0);
    ASSERT_EQ(pdf.size(), screen.size());
    // A few steps out of 255 are allowed for rounding between two different renderers; a shape out
    // of place or of the wrong colour would differ by far more.
    EXPECT_LE(LargestChannelDifference(pdf, screen), 8);
    // Fixed samples guard against two pictures that agree because both are blank. They hit the red
    // square, the blue square and the white gap between them.
    EXPECT_EQ(pdf.pixel(36, 36), qRgb(255, 0, 0));
    EXPECT_EQ(pdf.pixel(108, 36), qRgb(0, 0, 255));
    EXPECT_EQ(pdf.pixel(72, 36), qRgb(255, 255, 255));
}

// Text shaped into glyphs the font's character map does not reach (joined Arabic forms, Devanagari conjuncts,
// ligatures) is published with the characters behind each glyph: it is searched and copied as written.
TEST(PublishPdfTest, PublishedTextCopiesAsWrittenInEveryScript)
{
    struct Case {
        const char* face;
        const char* text;
    };
    const Case cases[] = {
        {"Amiri", "\u0633\u0644\u0627\u0645 \u0639\u0644\u064a\u0643\u0645"},            // joined Arabic
        {"Lohit Devanagari", "\u0915\u094d\u0937\u0924\u094d\u0930\u093f\u092f"},          // conjuncts
        {"DejaVu Sans", "Greetings"},
    };
    // Each script gets a fresh document and folder, so the text read back can only come from this
    // case's object.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        QTemporaryDir dir;
        const std::unique_ptr<CVantilDoc> doc = MakeDocument(1);
        auto text = MakePtr<CArtTextDo>();
        const QString written = QString::fromUtf8(c.text);
        text->SetText(written);
        auto style = Lettrix::CGlyphAttsDelta::Make();
        style->Add(Lettrix::GlyphStringFace, QString::fromLatin1(c.face));
        style->Add(Lettrix::GlyphIntSize, 14000);
        text->ApplyGlyphDelta(*style);
        text->MoveArtisticOriginTo(CPoint(10000, 40000));
        doc->GetSpread(0)->GetLayer(1)->AddObject(CPtr<CBaseDo>(text.get()));
        OrvexGDI::PDFSettings settings;
        settings.fileName = dir.filePath(QStringLiteral("script.pdf"));
        // Publishing also has to work with no UI at all: there is then nobody to ask, to cancel or
        // to show a status.
        ASSERT_TRUE(PublishPdf(nullptr, doc.get(), &settings));
        std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(settings.fileName.toStdString()));
        ASSERT_TRUE(pdf);
        std::unique_ptr<poppler::page> page(pdf->create_page(0));
        const poppler::byte_array utf8 = page->text().to_utf8();
        // The length is passed along because Poppler's byte array carries no terminating zero.
        const QString copied = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        // U+FFFD is the replacement character, which stands where a reader found no proper
        // character for the bytes it was given.
        EXPECT_FALSE(copied.contains(QChar(0xFFFD))) << copied.toStdString();
        // Every word as written (a reader may give right-to-left words in either order).
        for (const QString& word : written.split(QLatin1Char(' ')))
            EXPECT_TRUE(copied.contains(word)) << word.toStdString() << " in " << copied.toStdString();
    }
}

// Emoji are drawn in colour from the colour emoji face, even where the text's own face has a plain glyph for one
// (DejaVu Sans has a smiling face, not a party popper): on screen, in an exported picture and in a published PDF,
// where they are pictures. Plain letters stay as they were.
TEST(PublishPdfTest, EmojiAreDrawnInColourOnScreenInPicturesAndInPdf)
{
    const QString emojiFont = QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf");
    // The colour font is a requirement of this test: a machine without it gets a failure that
    // names the missing file, not a silent pass.
    ASSERT_TRUE(HasSystemFile(emojiFont)) << MissingSystemFileMessage(emojiFont);
    struct Case {
        const char* what;
        const char* text;
        bool colour;
    };
    // The heart is followed by U+FE0F, the variation selector that asks for the emoji form of a
    // character that also has a plain text form. The letters are the counter-example and must gain
    // no colour.
    const Case cases[] = {
        {"a face DejaVu Sans draws plain", "\U0001F600", true},
        {"one DejaVu Sans lacks", "\U0001F389", true},
        {"a heart asked for as emoji", "\u2764\uFE0F", true},
        {"a pair", "\U0001F600\U0001F389", true},
        {"letters", "Ag", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const std::unique_ptr<CVantilDoc> doc = MakeDocument(1);
        // On a white page: the squares go.
        CLayer* layer = doc->GetSpread(0)->GetLayer(1);
        // Index 0 is removed again and again, since the remaining objects move down after each
        // removal. The squares are red and blue, so leaving them would count as coloured pixels
        // and break the case of plain letters.
        while (layer->GetObjectCount() > 0)
            layer->RemoveObjectAt(0, true);
        auto text = MakePtr<CArtTextDo>();
        text->SetText(QString::fromUtf8(c.text));
        auto style = Lettrix::CGlyphAttsDelta::Make();
        style->Add(Lettrix::GlyphStringFace, QStringLiteral("DejaVu Sans"));
        style->Add(Lettrix::GlyphIntSize, 36000);
        // With black text on white, smoothed glyph edges are greys whose three channels are equal.
        // Any strong colour found later must therefore come from an emoji.
        style->Add(Lettrix::GlyphAttFill, MakePtr<Lettrix::CColorRGBAtt>(RGB(0, 0, 0)).get());
        text->ApplyGlyphDelta(*style);
        text->MoveArtisticOriginTo(CPoint(20000, 50000));
        doc->GetSpread(0)->GetLayer(1)->AddObject(CPtr<CBaseDo>(text.get()));

        ExportOptions png;
        png.formatGuid = OrvexGDI::ContainerFormat::Png;
        // The same resolution is used for all three outputs, so one set of pixel counts serves as
        // the limit for each of them.
        png.dpi = 144.0;
        png.area = 0;
        const QString pngPath = dir.filePath(QStringLiteral("card.png"));
        ASSERT_EQ(CPictureExport(*doc, 0, png).ExportPages(pngPath), CPictureExport::Result::Written);
        OrvexGDI::PDFSettings settings;
        settings.fileName = dir.filePath(QStringLiteral("card.pdf"));
        ASSERT_TRUE(PublishPdf(nullptr, doc.get(), &settings));
        // Brings the three ways of drawing the same page to plain images, so that a single loop
        // can judge them by the same measure.
        const struct Output {
            const char* what;
            QImage image;
        } outputs[] = {{"screen", ScreenDrawing(*doc, 0, 144.0)},
                       {"picture", QImage(pngPath)},
                       {"PDF", RenderPdfPage(settings.fileName, 0, 144.0)}};
        for (const Output& output : outputs) {
            SCOPED_TRACE(output.what);
            ASSERT_FALSE(output.image.isNull());
            int coloured = 0, inked = 0;
            for (int y = 0; y < output.image.height(); ++y) {
                for (int x = 0; x < output.image.width(); ++x) {
                    const QRgb p = output.image.pixel(x, y);
                    const int high = std::max({qRed(p), qGreen(p), qBlue(p)});
                    const int low = std::min({qRed(p), qGreen(p), qBlue(p)});
                    // The spread between the strongest and weakest channel measures colour: a
                    // yellow of (255, 200, 40) has a spread of 215 and counts, a grey of (90, 90,
                    // 90) has 0 and does not. The comparison adds 1 or 0.
                    coloured += high - low > 100;
                    // Ink is judged by the weakest channel, so a bright yellow counts as well as
                    // black: its blue of 40 is below 200, while white stays at 255.
                    inked += low < 200;
                }
            }
            // Needed above all for the letters, where an empty picture would also show no coloured
            // pixel and pass the check below.
            EXPECT_GT(inked, 200) << "something is drawn";
            if (c.colour)
                EXPECT_GT(coloured, 400) << "in colour";
            else
                EXPECT_EQ(coloured, 0);
        }
    }
}

TEST(PublishPdfTest, ChosenPagesAloneArePublished)
{
    QTemporaryDir dir;
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(3);
    OrvexGDI::PDFSettings settings;
    settings.fileName = dir.filePath(QStringLiteral("some.pdf"));
    // Two of three pages, counted from 1 and listed out of order. The test looks at the number of
    // pages in the file and does not settle the order in which they come out.
    settings.pages = {3, 1};
    ASSERT_TRUE(PublishPdf(nullptr, doc.get(), &settings));
    EXPECT_EQ(PdfPageCount(settings.fileName), 2);
}

TEST(PublishPdfTest, AnEighthInchBleedGivesPaperOfEightAndThreeQuarterByElevenAndAQuarterInches)
{
    struct Case {
        const char* name;
        bool marks;
        CSize paper;
    };
    // The margin for the marks lies on both sides of the paper, hence twice its size in width and
    // in height.
    const LONG margin = 2 * CPageMarksHelper::MarksMargin();
    // A Letter page is 612000 by 792000 units. A bleed of 9000, an eighth of an inch, is added on
    // both sides: 612000 + 18000 = 630000 and 792000 + 18000 = 810000, which is 8.75 by 11.25
    // inches.
    const Case kCases[] = {
        {"bleed alone", false, CSize(630000, 810000)},
        {"bleed and crop marks", true, CSize(630000 + margin, 810000 + margin)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CVnDocPrintInfo info;
        CDocPrintInfoBase::Settings s;
        s.bleed = 9000;
        s.cropMarks = c.marks;
        info.SetSettings(s);
        // The printer is given the address of info, so the settings are filled in first and info
        // outlives the printer.
        const PdfPrinter printer(CSize(612000, 792000), &info);
        EXPECT_EQ(printer.GetPaperSize(), c.paper);
        EXPECT_EQ(printer.GetPaperRect(), CRect(0, 0, c.paper.cx, c.paper.cy));
    }
}

TEST(PublishPdfTest, CancelARefusedFileOrAFullDiskLeavesNoPartialPdf)
{
    QTemporaryDir dir;
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(3);
    OrvexGDI::PDFSettings settings;
    settings.fileName = dir.filePath(QStringLiteral("cards.pdf"));
    settings.openAfter = true;
    // An earlier file stands under the target name throughout. Its bytes must survive each
    // unsuccessful run below, which rules out writing straight into the target before the
    // publication is complete.
    WriteAll(settings.fileName, "the earlier publication");

    ScriptedPublishUi cancelling;
    // The first sheet goes through and the next PumpMessages sets the flag, so this run stops with
    // work already done that has to be thrown away.
    cancelling.cancelAfterSheets = 1;
    EXPECT_FALSE(PublishPdf(&cancelling, doc.get(), &settings));
    EXPECT_EQ(cancelling.sheetsDone, 1);
    EXPECT_TRUE(cancelling.opened.isEmpty());
    EXPECT_TRUE(cancelling.report.isEmpty()) << "no report for a cancelled publication";
    EXPECT_EQ(ReadAll(settings.fileName), QByteArray("the earlier publication"));
    // The earlier file must be the sole entry in the folder: a temporary file left behind would
    // make the list longer.
    EXPECT_EQ(PublishFolderEntries(dir), QStringList{QStringLiteral("cards.pdf")});

    ScriptedPublishUi beforeTheFirst;
    // Sets the flag before any sheet has been counted, the other end of the range: nothing is
    // stepped and the earlier file still has to be intact.
    beforeTheFirst.cancelAfterSheets = 0;
    EXPECT_FALSE(PublishPdf(&beforeTheFirst, doc.get(), &settings));
    EXPECT_EQ(beforeTheFirst.sheetsDone, 0);
    EXPECT_EQ(ReadAll(settings.fileName), QByteArray("the earlier publication"));

    // A full disk fails it with a report that names the cause.
    ScriptedPublishUi fullDisk;
    {
        // The inner braces end the full disk as soon as publishing returns, so the checks that
        // follow run under normal conditions.
        const FullDisk full;
        EXPECT_FALSE(PublishPdf(&fullDisk, doc.get(), &settings));
    }
    EXPECT_TRUE(fullDisk.opened.isEmpty());
    // The lines are joined so that the cause is found on whichever line of the report it stands.
    const QString report = fullDisk.report.join(QLatin1Char('\n'));
    EXPECT_TRUE(report.contains(QStringLiteral("The disk is full."))) << report.toStdString();
    EXPECT_EQ(ReadAll(settings.fileName), QByteArray("the earlier publication"));
    EXPECT_EQ(PublishFolderEntries(dir), QStringList{QStringLiteral("cards.pdf")});
}

TEST(PublishPdfTest, AFileThatCannotBeOpenedAsksToRetry)
{
    QTemporaryDir dir;
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(1);
    OrvexGDI::PDFSettings settings;
    // A folder stands where the file should go until the user clears it and presses Retry.
    settings.fileName = dir.filePath(QStringLiteral("blocked.pdf"));
    // A folder under the target name makes opening it as a file fail, whatever rights the test
    // runs with.
    ASSERT_TRUE(QDir().mkpath(settings.fileName));
    ScriptedPublishUi ui;
    QString asked;
    // The script clears the obstacle and then answers Retry, so the second attempt finds the name
    // free. rmdir removes the folder because it is empty. Everything is captured by reference,
    // which lets the test read the message afterwards.
    ui.onRetry = [&](const QString& message) {
        asked = message;
        QDir().rmdir(settings.fileName);
        return true;
    };
    ASSERT_TRUE(PublishPdf(&ui, doc.get(), &settings));
    // Exactly one question: the attempt after the folder is gone must succeed without asking
    // again.
    EXPECT_EQ(ui.retries, 1);
    // Just the beginning is compared, which leaves the message free to go on after naming the
    // file.
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Failed to open %1.").arg(settings.fileName)));
    EXPECT_EQ(PdfPageCount(settings.fileName), 1);

    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("again.pdf"))));
    settings.fileName = dir.filePath(QStringLiteral("again.pdf"));
    // This script keeps the default answer, and the folder stays in place, so the first question
    // is also the last one.
    ScriptedPublishUi giving;
    EXPECT_FALSE(PublishPdf(&giving, doc.get(), &settings)) << "Cancel ends it";
    EXPECT_EQ(giving.retries, 1);
}

TEST(PublishPdfTest, PageHintsOnThePageBecomeNotesWithTheTitleOfTheirKind)
{
    struct Case {
        int type;
        const char* title;
        const char* name;
    };
    // Type 7 lies outside the kinds 0 to 2 and falls back to the title and name of a plain note.
    const Case kCases[] = {{0, "Tip", "note"}, {1, "Note", "note"}, {2, "Comment", "comment"}, {7, "Note", "note"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(CPublishPdfRenderTarget::NoteTitle(c.type), QString::fromLatin1(c.title));
        EXPECT_EQ(CPublishPdfRenderTarget::NoteName(c.type), QString::fromLatin1(c.name));
    }

    QTemporaryDir dir;
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(1);
    // Bound by reference, so that the hints pushed below land in the spread's own list and not in
    // a copy of it.
    auto& hints = doc->GetSpread(0)->GetPageHints().GetHints();
    // The first two points lie on the page. The third, at 200000 units across, lies beyond its
    // right edge and must produce no note.
    const struct {
        CPoint at;
        int type;
        const char* text;
    } kHints[] = {{{1000, 2000}, 0, "Fold here"}, {{72000, 36000}, 2, "Lovely"}, {{200000, 0}, 1, "Off the page"}};
    for (const auto& h : kHints) {
        CPtr<CPageHint> hint = MakePtr<CPageHint>();
        hint->SetPosition(h.at);
        hint->SetType(h.type);
        hint->SetText(QString::fromLatin1(h.text));
        hints.push_back(hint);
    }
    OrvexGDI::PDFSettings settings;
    settings.fileName = dir.filePath(QStringLiteral("hints.pdf"));
    ASSERT_TRUE(PublishPdf(nullptr, doc.get(), &settings));
    const QByteArray pdf = ReadAll(settings.fileName);
    // Searches the raw bytes of the file, which works because the dictionaries of the notes are
    // written uncompressed. Three hints went in and two notes are expected.
    EXPECT_EQ(pdf.count("/Subtype /Text"), 2) << "the hint off the page gives none";
    EXPECT_TRUE(pdf.contains("/T (Tip)"));
    EXPECT_TRUE(pdf.contains("/T (Comment)"));
    EXPECT_FALSE(pdf.contains("Off the page"));

    // The same settings are used again with notes switched off. The document still holds its
    // hints, yet the file must carry no annotation entry at all.
    settings.notes = false;
    settings.fileName = dir.filePath(QStringLiteral("plain.pdf"));
    ASSERT_TRUE(PublishPdf(nullptr, doc.get(), &settings));
    EXPECT_FALSE(ReadAll(settings.fileName).contains("/Annots"));
}

// Publishing draws pictures at full detail; afterwards each picture holds the very pixels it held before, at
// the level it had, rather than a full-size copy or one scaled down again.
TEST(PublishPdfTest, PicturesGetTheirEarlierPixelsBackOncePublished)
{
    QTemporaryDir dir;
    QImage photo(800, 600, QImage::Format_RGB32);
    // One flat colour passes through JPEG compression almost unchanged, so a single pixel of the
    // published page is enough to recognise the photo.
    photo.fill(qRgb(20, 160, 40));
    const QString photoPath = dir.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(photo.save(photoPath, "JPG", 90));
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(1);
    PictureImportList list(doc.get(), doc->GetSpread(0).get());
    list.Files() << photoPath;
    list.ImportAll();
    ASSERT_EQ(list.Placements().size(), 1u);
    CPtr<CBaseDo> picture = list.Placements().front().placeable->GetObjects().front();
    // Stretched over the whole page, the photo covers the squares of the sample document, and the
    // middle of the page is sure to show it.
    picture->FitToRect(CRect(0, 0, kPageWidth, kPageHeight));
    doc->AddObject(picture, 0);
    // A cast to a reference throws if the object is of another type, so a wrong import fails the
    // test here and not through a null pointer later.
    const CPtr<OrvexGDI::BitmapResource> resource = dynamic_cast<CNewBitmapDo&>(*picture).GetBitmapResource();
    ASSERT_TRUE(resource);
    // Index 2 holds the picture at a quarter of its width: 800 / 4 = 200, as checked below.
    ASSERT_TRUE(resource->SetSubSamplingIndex(2, true));
    // Holding this pointer keeps the bitmap alive during publishing. A new bitmap therefore cannot
    // turn up at the same address and make the comparison below pass by chance.
    const CPtr<OrvexGDI::CLtBitmap> before = resource->GetLtBitmap();
    ASSERT_EQ(before->GetWidth(), 200);

    OrvexGDI::PDFSettings settings;
    settings.fileName = dir.filePath(QStringLiteral("photo.pdf"));
    ASSERT_TRUE(PublishPdf(nullptr, doc.get(), &settings));

    EXPECT_EQ(resource->GetSubSamplingIndex(), 2);
    // Compares addresses, not pixels: the resource must hold the same bitmap object again, since
    // an equal-looking copy scaled down anew would be a different one.
    EXPECT_EQ(resource->GetLtBitmap().get(), before.get());
    const QImage page = RenderPdfPage(settings.fileName, 0, 36.0);
    ASSERT_FALSE(page.isNull());
    const QRgb middle = page.pixel(page.width() / 2, page.height() / 2);
    // The tolerance of 12 leaves room for JPEG losses and for scaling to the small preview.
    EXPECT_NEAR(qGreen(middle), 160, 12);
    EXPECT_NEAR(qRed(middle), 20, 12);
}

// A large photo is read from a project only reduced, for the screen; publishing decodes from its bytes the detail
// the output needs, and the screen keeps its reduced copy.
TEST(PublishPdfTest, ALargePhotoReadReducedIsPublishedWithTheDetailTheOutputNeeds)
{
    QTemporaryDir dir;
    QImage photo(2400, 1800, QImage::Format_RGB32);
    photo.fill(qRgb(20, 160, 40));
    const QString photoPath = dir.filePath(QStringLiteral("large.jpg"));
    ASSERT_TRUE(photo.save(photoPath, "JPG", 90));
    const QString project = dir.filePath(QStringLiteral("large.mivo"));
    {
        // This document lives inside its own block and is gone before the project is opened again,
        // so the photo below has to come from the saved file.
        const std::unique_ptr<CVantilDoc> doc = MakeDocument(1);
        PictureImportList list(doc.get(), doc->GetSpread(0).get());
        list.Files() << photoPath;
        list.ImportAll();
        ASSERT_EQ(list.Placements().size(), 1u);
        CPtr<CBaseDo> picture = list.Placements().front().placeable->GetObjects().front();
        picture->FitToRect(CRect(0, 0, kPageWidth, kPageHeight));
        doc->AddObject(picture, 0);
        ASSERT_TRUE(doc->DoSave(project, true));
    }
    CVantilDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(project));
    CPtr<OrvexGDI::BitmapResource> resource;
    // Walks the objects of the spread and remembers the picture's resource. The page holds a
    // single picture, so it does not matter that a later match would replace an earlier one.
    CObjectVisitor find([&resource](const CPtr<CBaseDo>& object, CObjectVisitor&) {
        if (const auto* picture = dynamic_cast<const CNewBitmapDo*>(object.get()))
            resource = picture->GetBitmapResource();
    });
    find.VisitSpread(reopened.GetSpread(0).get());
    ASSERT_TRUE(resource);
    // The photo is held at the level that the resolution manager names, while its original size is
    // still known in full.
    EXPECT_EQ(resource->GetSubSamplingIndex(), BitmapResourceResolutionManager::GetLevel());
    EXPECT_EQ(resource->GetOriginalSize(), CSize(2400, 1800));
    const int heldWidth = resource->GetLtBitmap()->GetWidth();
    // Without a real reduction, the comparison of widths below would prove nothing, so the test
    // ends here if the photo came in whole.
    ASSERT_LT(heldWidth, 2400);

    // Publishes the reopened document under the given name and returns the pixel width of the
    // first image in the file, or 0 if it holds none. The result shows how much detail went out.
    const auto publishedWidth = [&](const QString& name) {
        OrvexGDI::PDFSettings settings;
        settings.fileName = dir.filePath(name);
        // EXPECT is used because ASSERT ends in a bare return, which does not compile in a lambda
        // that returns a value.
        EXPECT_TRUE(PublishPdf(nullptr, &reopened, &settings));
        const QByteArray pdf = ReadAll(settings.fileName);
        // The key with its space is 7 characters long, so the number begins at at + 7. The text up
        // to the next space is parsed: a width of 2400 followed by a space gives 2400.
        const int at = pdf.indexOf("/Width ");
        return at < 0 ? 0 : pdf.mid(at + 7, 8).split(' ').value(0).toInt();
    };
    const int fromReduced = publishedWidth(QStringLiteral("reduced.pdf"));
    EXPECT_GT(fromReduced, heldWidth) << "the output's detail, decoded from the photo's bytes";
    EXPECT_EQ(resource->GetLtBitmap()->GetWidth(), heldWidth) << "the screen keeps its reduced copy";
    // Held whole, the photo goes out whole, as its own JPEG bytes.
    ASSERT_TRUE(resource->SetSubSamplingIndex(0));
    EXPECT_EQ(publishedWidth(QStringLiteral("whole.pdf")), 2400);
}

// A photo held reduced goes out as its own JPEG file without being decoded, unless Cairo rasterises part of its
// page: under a half-transparent Erase it shows its own colours there, not the empty pixels of a photo that was
// never decoded.
TEST(PublishPdfTest, APhotoUnderARasterisedPartOfThePageShowsItsOwnColoursThere)
{
    QTemporaryDir dir;
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(qRgb(20, 160, 40));
    const QString photoPath = dir.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(photo.save(photoPath, "JPG", 90));
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(1);
    PictureImportList list(doc.get(), doc->GetSpread(0).get());
    list.Files() << photoPath;
    list.ImportAll();
    ASSERT_EQ(list.Placements().size(), 1u);
    CPtr<CBaseDo> picture = list.Placements().front().placeable->GetObjects().front();
    picture->FitToRect(CRect(0, 0, kPageWidth, kPageHeight));
    doc->AddObject(picture, 0);
    const CPtr<OrvexGDI::BitmapResource> resource = dynamic_cast<CNewBitmapDo&>(*picture).GetBitmapResource();
    // The && stops at a null resource, so the level is set only when there is one. From here on
    // the photo is held at a quarter of its width.
    ASSERT_TRUE(resource && resource->SetSubSamplingIndex(2, true));

    // Publishes the document in its present state and hands back the path. It runs twice, before
    // and after the eraser is added, so the two files differ by that object alone.
    const auto publish = [&](const QString& name) {
        OrvexGDI::PDFSettings settings;
        settings.fileName = dir.filePath(name);
        EXPECT_TRUE(PublishPdf(nullptr, doc.get(), &settings));
        return settings.fileName;
    };
    const QString plain = publish(QStringLiteral("plain.pdf"));
    // The bytes of the JPEG must appear in one unbroken run within the PDF, which cannot happen if
    // the photo was decoded and compressed again.
    EXPECT_TRUE(ReadAll(plain).contains(ReadAll(photoPath))) << "the photo's own file";

    O2DPolyCurve middle;
    // Covers the page from a quarter to three quarters in both directions. The sample at one half
    // therefore lies under the eraser, and the one at one eighth lies clear of it.
    middle.AddRect(CRect(kPageWidth / 4, kPageHeight / 4, kPageWidth * 3 / 4, kPageHeight * 3 / 4));
    CPtr<CBaseDo> eraser = MakePtr<CPolyCurveDo>(middle);
    // An opacity of 128 out of 255 takes away about half of what lies beneath.
    OrvexGDI::CFillSolid half(RGB(0, 0, 0), QString(), BYTE(128));
    half.SetBlendMode(OrvexGDI::Fill::Erase);
    eraser->SetBrushFill(&half, false, false);
    // Added after the photo, so that it lies above it and has something to erase.
    doc->AddObject(eraser, 0);
    const QString erased = publish(QStringLiteral("erased.pdf"));
    const QImage page = RenderPdfPage(erased, 0, 36.0);
    ASSERT_FALSE(page.isNull());
    const QRgb inside = page.pixel(page.width() / 2, page.height() / 2);
    const QRgb outside = page.pixel(page.width() / 8, page.height() / 8);
    // Half of (20, 160, 40) over white comes to about (137, 207, 147), where green leads red by
    // about 70. Empty pixels would leave a grey or white with no lead at all.
    EXPECT_GT(qGreen(inside) - qRed(inside), 40) << "half the photo's green over the paper";
    EXPECT_GT(qGreen(inside), qGreen(outside)) << "lighter than the photo, as half of it is taken away";
    EXPECT_NEAR(qGreen(outside), 160, 12);
    // Decoding for the rasterised part must not leave the photo at another level than before.
    EXPECT_EQ(resource->GetSubSamplingIndex(), 2);
}

// A printer trims the paper to the page and prints to the edge of the bleed: the file says where both lie.
TEST(PublishPdfTest, EachPageGivesItsTrimBoxAndItsBleedBox)
{
    struct Case {
        const char* name;
        int bleed;   // units
    };
    const Case kCases[] = {{"no bleed", 0}, {"an eighth of an inch", 9000}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const std::unique_ptr<CVantilDoc> doc = MakeDocument(2);
        // Works on a copy of the document's own print settings and changes the bleed alone, so
        // that everything else about the page stays as it was.
        CVnDocPrintInfo info = *doc->GetPrintInfo();
        CDocPrintInfoBase::Settings s = info.GetSettings();
        s.bleed = c.bleed;
        info.SetSettings(s);
        doc->SetPrintInfo(info);
        OrvexGDI::PDFSettings settings;
        settings.fileName = dir.filePath(QStringLiteral("boxes.pdf"));
        ASSERT_TRUE(PublishPdf(nullptr, doc.get(), &settings));

        std::unique_ptr<poppler::document> pdf(poppler::document::load_from_file(settings.fileName.toStdString()));
        ASSERT_TRUE(pdf);
        ASSERT_EQ(pdf->pages(), 2);
        // PDF boxes are given in points and the document has 1000 units to the point, so a bleed
        // of 9000 becomes 9 points.
        const double b = c.bleed / 1000.0;
        const double w = kPageWidth / 1000.0;
        const double h = kPageHeight / 1000.0;
        for (int i = 0; i < pdf->pages(); ++i) {
            std::unique_ptr<poppler::page> page(pdf->create_page(i));
            const poppler::rectf media = page->page_rect(poppler::media_box);
            const poppler::rectf trim = page->page_rect(poppler::trim_box);
            const poppler::rectf bleed = page->page_rect(poppler::bleed_box);
            // The paper grows by the bleed on both sides, 18 points in all for a bleed of 9. With
            // no bleed the three boxes coincide.
            EXPECT_NEAR(media.width(), w + 2 * b, 0.01);
            EXPECT_NEAR(media.height(), h + 2 * b, 0.01);
            // The trim box starts one bleed in from the edge of the paper and has exactly the size
            // of the page.
            EXPECT_NEAR(trim.left(), b, 0.01);
            EXPECT_NEAR(trim.top(), b, 0.01);
            EXPECT_NEAR(trim.width(), w, 0.01);
            EXPECT_NEAR(trim.height(), h, 0.01);
            // The bleed box reaches to the edges of the paper.
            EXPECT_NEAR(bleed.left(), 0, 0.01);
            EXPECT_NEAR(bleed.top(), 0, 0.01);
            EXPECT_NEAR(bleed.width(), w + 2 * b, 0.01);
            EXPECT_NEAR(bleed.height(), h + 2 * b, 0.01);
        }
    }
}

// A photo that an SVG drawing holds goes out as its own JPEG file, as the program's own photos do: the PDF holds
// the file's bytes and is about its size, and the picture keeps the file as its embedded copy. A faded photo's
// pixels are no longer the file's, so they go out as pixels.
TEST(PublishPdfTest, AJpegThatAnSvgDrawingHoldsIsPublishedAsItsOwnFile)
{
    QTemporaryDir dir;
    QImage photo(600, 300, QImage::Format_RGB32);
    // A fine pattern gives the JPEG real detail, so its bytes are distinctive and not tiny. The
    // channels stay within narrow bands, red 20 to 59, green 160 to 189 and blue 40 to 64, so the
    // photo is still recognisable by its average colour.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(20 + (x * 7 + y * 3) % 40, 160 + (x ^ y) % 30, 40 + (x * y) % 25));
    const QString photoPath = dir.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(photo.save(photoPath, "JPG", 90));
    const QByteArray jpeg = ReadAll(photoPath);
    const QString embedded = QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg.toBase64());
    struct Case {
        const char* name;
        QString image;   // the image element, the picture's address in %1
        QString href;
        int drawingHeight;
        bool keepsFile;
    };
    const QString plain = QStringLiteral("<image width=\"192\" height=\"96\" xlink:href=\"%1\"/>");
    // The first three cases differ in where the photo comes from and how it is fitted, neither of
    // which touches its pixels. The last one applies an opacity, which does.
    const Case kCases[] = {
        {"embedded in the drawing", plain, embedded, 96, true},
        {"a file beside the drawing", plain, QStringLiteral("photo.jpg"), 96, true},
        {"fitted into an area of another shape",
         QStringLiteral("<image width=\"192\" height=\"192\" preserveAspectRatio=\"xMidYMid meet\" xlink:href=\"%1\"/>"),
         embedded, 192, true},
        {"faded", QStringLiteral("<image width=\"192\" height=\"96\" opacity=\"0.5\" xlink:href=\"%1\"/>"), embedded,
         96, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Written to the same folder as photo.jpg, so the relative address in the second case
        // finds it. Each case overwrites the drawing of the one before.
        const QString svgPath = dir.filePath(QStringLiteral("drawing.svg"));
        // The picture's address is put into the image element first, and the finished element then
        // takes the place of %2, after the height has taken %1.
        WriteAll(svgPath, QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                         "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"192\" height=\"%1\">%2</svg>")
                              .arg(c.drawingHeight)
                              .arg(c.image.arg(c.href))
                              .toUtf8());
        const std::unique_ptr<CVantilDoc> doc = MakeDocument(1);
        PictureImportList list(doc.get(), doc->GetSpread(0).get());
        list.Files() << svgPath;
        list.ImportAll();
        ASSERT_EQ(list.Placements().size(), 1u);
        CPtr<CBaseDo> drawing = list.Placements().front().placeable->GetObjects().front();
        drawing->FitToRect(CRect(0, 0, kPageWidth, kPageHeight));
        doc->AddObject(drawing, 0);
        CPtr<OrvexGDI::BitmapResource> resource;
        // The photo is one part of the imported drawing, so the visitor has to look for it among
        // the objects of the spread.
        CObjectVisitor find([&resource](const CPtr<CBaseDo>& object, CObjectVisitor&) {
            if (const auto* picture = dynamic_cast<const CNewBitmapDo*>(object.get()))
                resource = picture->GetBitmapResource();
        });
        find.VisitSpread(doc->GetSpread(0).get());
        ASSERT_TRUE(resource);
        // The size is that of the file in pixels, not the 192 by 96 at which the drawing shows it.
        EXPECT_EQ(resource->GetOriginalSize(), CSize(600, 300));
        const CPtr<Kernel::RefRawData> kept = resource->GetResourceData();
        ASSERT_TRUE(kept);
        // Tested in both directions: an untouched photo must keep the very bytes of its file, and
        // a faded one must not.
        EXPECT_EQ(kept->GetData() == jpeg, c.keepsFile) << "the embedded copy is the file as it came";

        OrvexGDI::PDFSettings settings;
        settings.fileName = dir.filePath(QStringLiteral("drawing.pdf"));
        settings.notes = false;
        ASSERT_TRUE(PublishPdf(nullptr, doc.get(), &settings));
        const QByteArray pdf = ReadAll(settings.fileName);
        EXPECT_EQ(pdf.contains(jpeg), c.keepsFile);
        // The extra 16 KB leaves room for the PDF's own structure. The decoded pixels would come
        // to 600 * 300 * 3 = 540000 bytes before compression.
        if (c.keepsFile)
            EXPECT_LT(pdf.size(), jpeg.size() + 16 * 1024) << "about the photo's own size";
        const QImage page = RenderPdfPage(settings.fileName, 0, 72.0);
        ASSERT_FALSE(page.isNull());
        const QRgb middle = page.pixel(page.width() / 2, page.height() / 2);
        if (c.keepsFile) {
            // The limits lie around the middle of the pattern's bands for green and red, with room
            // for compression and scaling.
            EXPECT_NEAR(qGreen(middle), 175, 20);
            EXPECT_NEAR(qRed(middle), 40, 25);
        } else {
            // Red averages about 40 in the photo, so half of it over white gives about 147.
            // Without the fading it would stay below 60.
            EXPECT_GT(qRed(middle), 100) << "half of it over the white paper";
        }
    }
}

// Text of an SVG drawing goes out as text in an embedded font, as the program's own text does: the file is small
// and its words can be found and copied.
TEST(PublishPdfTest, TextThatAnSvgDrawingHoldsIsPublishedAsSearchableText)
{
    QTemporaryDir dir;
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"192\" height=\"96\">";
    // The baselines fall at 20, 40, 60 and 80, so all four lines fit into the drawing's height of
    // 96.
    for (int line = 0; line < 4; ++line)
        svg += "<text x=\"8\" y=\"" + QByteArray::number(20 + line * 20) +
               "\" font-family=\"DejaVu Sans\" font-size=\"12\">Line " + QByteArray::number(line + 1) +
               " of the summer card</text>";
    svg += "</svg>";
    const QString svgPath = dir.filePath(QStringLiteral("lines.svg"));
    WriteAll(svgPath, svg);
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(1);
    PictureImportList list(doc.get(), doc->GetSpread(0).get());
    list.Files() << svgPath;
    list.ImportAll();
    ASSERT_EQ(list.Placements().size(), 1u);
    CPtr<CBaseDo> drawing = list.Placements().front().placeable->GetObjects().front();
    // At its own size and place: the drawing is as large as the page.
    doc->AddObject(drawing, 0);

    OrvexGDI::PDFSettings settings;
    settings.fileName = dir.filePath(QStringLiteral("lines.pdf"));
    settings.notes = false;
    ASSERT_TRUE(PublishPdf(nullptr, doc.get(), &settings));
    const QByteArray pdf = ReadAll(settings.fileName);
    // Matches as a prefix too, so the entry is found whichever of the PDF's keys for embedded
    // fonts is used, such as FontFile2 or FontFile3.
    EXPECT_TRUE(pdf.contains("/FontFile")) << "an embedded font";
    EXPECT_LT(pdf.size(), 40 * 1024) << "a subset font, not the glyphs' outlines";
    std::unique_ptr<poppler::document> read(poppler::document::load_from_file(settings.fileName.toStdString()));
    ASSERT_TRUE(read);
    std::unique_ptr<poppler::page> page(read->create_page(0));
    ASSERT_TRUE(page);
    const QString words = QString::fromUtf8(page->text().to_utf8().data());
    for (int line = 1; line <= 4; ++line)
        EXPECT_TRUE(words.contains(QStringLiteral("Line %1 of the summer card").arg(line))) << words.toStdString();

    // It prints as the screen shows it: the ink stands in the same place, within a pixel or two.
    const QImage published = RenderPdfPage(settings.fileName, 0, 96.0);
    const QImage drawn = ScreenDrawing(*doc, 0, 96.0);
    // Finds the smallest rectangle around all dark pixels by uniting them one at a time. Pale edge
    // pixels of 128 and above are left out, and an image without ink gives an empty rectangle.
    const auto inkBox = [](const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    // The boxes are in pixels, so they can be compared only if both images have the same size.
    ASSERT_EQ(published.size(), drawn.size());
    const QRect a = inkBox(published);
    const QRect b = inkBox(drawn);
    // Two blank pages would have matching boxes, so the screen's drawing has to contain ink before
    // the edges are compared.
    ASSERT_FALSE(b.isEmpty());
    EXPECT_NEAR(a.left(), b.left(), 2);
    EXPECT_NEAR(a.top(), b.top(), 2);
    EXPECT_NEAR(a.right(), b.right(), 2);
    EXPECT_NEAR(a.bottom(), b.bottom(), 2);
}
