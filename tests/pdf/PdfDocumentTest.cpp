// The PDF reader on small files drawn with Cairo: page boxes, the elements of a page with their clips, text
// runs, pictures fitted to the limit, passwords and permissions, and the refusals of bad files.
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfElements.h"
#include "platform/pdf/PdfErrorHandler.h"
#include "platform/pdf/detail/PopplerFile.h"
#include "platform/pdf/detail/VisualOrder.h"

#include "platform/fonts/FontConfig.h"
#include "platform/fonts/FontFace.h"

#include "support/FileBytes.h"
#include "support/PdfFixtures.h"
#include "support/SystemFiles.h"

#include <cairo.h>

#include <gtest/gtest.h>

#include <QLineF>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using namespace OrvexPdfImport;

namespace {

struct Recorded {
    std::vector<CPathObject> paths;
    std::vector<ClipChain> pathClips;
    std::vector<CBitmapObject> bitmaps;
    std::vector<CColumnObject> columns;
    // Every element and group event in order: 'p'ath, 'b'itmap, 'c'olumn, '(' begin and ')' end of a group.
    std::string events;
    std::vector<CGroupStyle> groups;
};

class RecordingVisitor : public CVisitor {
public:
    Recorded got;
    int stopAfterChecks = -1;
    int checks = 0;

    void VisitPath(const CPathObject& path, const ClipChain& clips) override
    {
        got.paths.push_back(path);
        got.pathClips.push_back(clips);
        got.events += 'p';
    }
    void VisitBitmap(const CBitmapObject& bitmap, const ClipChain&) override
    {
        got.bitmaps.push_back(bitmap);
        got.events += 'b';
    }
    void VisitColumn(const CColumnObject& column, const ClipChain&) override
    {
        got.columns.push_back(column);
        got.events += 'c';
    }
    void BeginGroup() override { got.events += '('; }
    void EndGroup(const CGroupStyle& style) override
    {
        got.groups.push_back(style);
        got.events += ')';
    }
    bool CheckTimeout() override { return stopAfterChecks >= 0 && ++checks > stopAfterChecks; }
};

class CountingErrors : public CErrorHandler {
public:
    std::vector<int> types;
    void OnError(int type) override { types.push_back(type); }
};

QByteArray onePage(const std::function<void(cairo_t*)>& draw, QSizeF size = QSizeF(200, 100))
{
    return PdfFixtures::MakePdf({{size, draw}});
}

Recorded walk(const QByteArray& pdf, int clipArea = 3, int fidelity = 0)
{
    CPdfDocument doc;
    EXPECT_TRUE(doc.OpenData(pdf));
    doc.SetPageClipArea(clipArea);
    doc.SetTextFidelity(fidelity);
    RecordingVisitor visitor;
    EXPECT_EQ(doc.VisitPageObjects(0, visitor), CPdfDocument::WalkResult::Done);
    return visitor.got;
}

void drawText(cairo_t* cr, const char* text, double x, double y, double size)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text);
}

TEST(PdfDocumentTest, PagesKeepTheirSizesInOrder)
{
    const QByteArray pdf = PdfFixtures::MakePdf({{QSizeF(595, 842), {}}, {QSizeF(842, 595), {}}});
    CPdfDocument doc;
    ASSERT_TRUE(doc.OpenData(pdf));
    EXPECT_FALSE(doc.IsLocked());
    EXPECT_TRUE(doc.HasPermissions(CPdfDocument::kPermissionCopy));
    ASSERT_EQ(doc.GetPageCount(), 2);
    EXPECT_EQ(doc.GetPageBox(0)->size, QSizeF(595, 842));
    EXPECT_EQ(doc.GetPageBox(1)->size, QSizeF(842, 595));
    EXPECT_FALSE(doc.GetPageBox(2));
    EXPECT_FALSE(doc.GetPageBox(-1));
    EXPECT_EQ(doc.GetDefaultColourChannels(), 3);
}

// A page is its trim box as far as its crop box shows it: the page's size, and the corner its elements are placed
// from. A trim box reaching past the crop box is cut to it; one that misses it leaves the crop box.
TEST(PdfDocumentTest, PageIsTheTrimBoxTheCropBoxShows)
{
    struct Case {
        const char* name;
        const char* boxes;
        QSizeF size;
        std::optional<QPointF> square;   // the top-left corner of the square drawn at 100,100..120,120
    };
    const Case cases[] = {
        {"media box only", "", QSizeF(300, 300), QPointF(100, 180)},
        {"trim inside crop", "/CropBox [0 0 300 300] /TrimBox [50 50 250 200]", QSizeF(200, 150), QPointF(50, 80)},
        {"trim past crop", "/CropBox [50 50 250 250] /TrimBox [0 0 300 200]", QSizeF(200, 150), QPointF(50, 80)},
        {"trim beside crop", "/CropBox [0 0 100 100] /TrimBox [200 200 300 300]", QSizeF(100, 100), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray pdf = PdfFixtures::MakeRawPdf({
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] " + QByteArray(c.boxes) + " /Contents 4 0 R >>",
            PdfFixtures::Stream("", "0 0 1 rg 100 100 20 20 re f"),
        });
        CPdfDocument doc;
        ASSERT_TRUE(doc.OpenData(pdf));
        ASSERT_TRUE(doc.GetPageBox(0));
        EXPECT_EQ(doc.GetPageBox(0)->size, c.size);
        if (!c.square)
            continue;
        const Recorded got = walk(pdf);
        ASSERT_EQ(got.paths.size(), 1u);
        const std::optional<QRectF> r = got.paths[0].GetAsRect();
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->left(), c.square->x(), 1e-3);
        EXPECT_NEAR(r->top(), c.square->y(), 1e-3);
        // The page's own clip is the visible box.
        ASSERT_FALSE(got.pathClips[0].empty());
        EXPECT_EQ(got.pathClips[0].front()->path.GetAsRect(), QRectF(QPointF(0, 0), c.size));
    }
}

TEST(PdfDocumentTest, FilledRectangleAndStrokedCurveArriveInPagePoints)
{
    const Recorded got = walk(onePage([](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 10, 20, 100, 3);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
        cairo_set_line_width(cr, 4);
        cairo_move_to(cr, 10, 80);
        cairo_curve_to(cr, 40, 20, 80, 20, 150, 80);
        cairo_stroke(cr);
    }));
    ASSERT_EQ(got.paths.size(), 2u);
    const CPathObject& bar = got.paths[0];
    ASSERT_TRUE(bar.fill);
    EXPECT_FALSE(bar.stroke);
    EXPECT_EQ(bar.fill->rgb(), qRgb(255, 0, 0));
    const std::optional<QRectF> r = bar.GetAsRect();
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->left(), 10, 1e-3);
    EXPECT_NEAR(r->top(), 20, 1e-3);
    EXPECT_NEAR(r->width(), 100, 1e-3);
    EXPECT_NEAR(r->height(), 3, 1e-3);

    const CPathObject& curve = got.paths[1];
    ASSERT_TRUE(curve.stroke);
    EXPECT_FALSE(curve.fill);
    EXPECT_FALSE(curve.IsRect());
    EXPECT_NEAR(curve.stroke->alphaF(), 0.5, 0.01);
    EXPECT_NEAR(curve.lineStyle.width, 4, 1e-3);
    ASSERT_EQ(curve.path.SubPaths().size(), 1u);
    const CSubPath& sub = curve.path.SubPaths()[0];
    EXPECT_EQ(sub.segments, std::vector<CSubPath::Segment>{CSubPath::Segment::Curve});
    EXPECT_NEAR(sub.start.x(), 10, 1e-3);
    EXPECT_NEAR(sub.start.y(), 80, 1e-3);
    EXPECT_NEAR(sub.points.back().x(), 150, 1e-3);
}

TEST(PdfDocumentTest, ElementsCarryTheClipsTheyAreDrawnUnder)
{
    const QByteArray pdf = onePage([](cairo_t* cr) {
        cairo_save(cr);
        cairo_arc(cr, 50, 50, 30, 0, 2 * M_PI);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, 100, 100);
        cairo_fill(cr);
        cairo_rectangle(cr, 20, 20, 10, 10);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_rectangle(cr, 150, 10, 20, 20);
        cairo_fill(cr);
    });
    for (int area : {3, 0}) {
        SCOPED_TRACE(area);
        const Recorded got = walk(pdf, area);
        ASSERT_EQ(got.paths.size(), 3u);
        // Both filled under the circle carry the same clip.
        ASSERT_FALSE(got.pathClips[0].empty());
        ASSERT_FALSE(got.pathClips[1].empty());
        EXPECT_TRUE(*got.pathClips[0].back() == *got.pathClips[1].back());
        EXPECT_FALSE(got.pathClips[0].back()->path.IsRect());
        const QRectF circle = got.pathClips[0].back()->path.Bounds();
        EXPECT_NEAR(circle.left(), 20, 0.5);
        EXPECT_NEAR(circle.right(), 80, 0.5);
        // After the restore only rectangles remain: the page's own first when asked for.
        for (const auto& clip : got.pathClips[2])
            EXPECT_TRUE(clip->path.IsRect());
        const bool pageFirst = !got.pathClips[2].empty() &&
                               got.pathClips[2][0]->path.GetAsRect() == QRectF(0, 0, 200, 100);
        EXPECT_EQ(pageFirst, area == 3);
    }
}

TEST(PdfDocumentTest, TextArrivesAsRunsWithFontSizeAndPlace)
{
    const QByteArray pdf = onePage([](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0, 0.5, 0);
        drawText(cr, "Hello PDF", 20, 40, 18);
        cairo_save(cr);
        cairo_translate(cr, 100, 90);
        cairo_rotate(cr, -M_PI / 2);
        drawText(cr, "Up", 0, 0, 10);
        cairo_restore(cr);
    });
    const Recorded got = walk(pdf);
    ASSERT_EQ(got.columns.size(), 2u);
    const CColumnObject& hello = got.columns[0];
    EXPECT_EQ(hello.text, QStringLiteral("Hello PDF"));
    EXPECT_TRUE(hello.family.contains(QStringLiteral("DejaVu"))) << hello.family.toStdString();
    EXPECT_NEAR(hello.size, 18, 0.01);
    EXPECT_TRUE(hello.fill);
    EXPECT_FALSE(hello.stroke);
    EXPECT_EQ(hello.fill->rgb(), qRgb(0, 128, 0));
    const QPointF origin = hello.transform.map(QPointF(0, 0));
    EXPECT_NEAR(origin.x(), 20, 0.01);
    EXPECT_NEAR(origin.y(), 40, 0.01);
    EXPECT_TRUE(hello.transform.isAffine());
    EXPECT_NEAR(hello.transform.m11(), 1, 1e-6);
    EXPECT_NEAR(hello.transform.m12(), 0, 1e-6);
    EXPECT_GT(hello.box.width(), 50);
    EXPECT_LT(hello.box.top(), 0);

    // Rotated a quarter turn: the baseline runs up the page.
    const CColumnObject& up = got.columns[1];
    EXPECT_EQ(up.text, QStringLiteral("Up"));
    EXPECT_NEAR(up.transform.m11(), 0, 1e-6);
    EXPECT_NEAR(up.transform.m12(), -1, 1e-6);
}

// The file's own font program as a face of its own, written where a test can open it; null when the run has none.
// The glyphs of "Hag" in both faces have the same outlines, to half a unit of a 1000-unit em.
void ExpectSameOutlines(OCFontFace& mine, OCFontFace& theirs)
{
    for (const char32_t ch : {U'H', U'a', U'g'}) {
        SCOPED_TRACE(char(ch));
        const OCGlyphOutline drawn = mine.GetOutline(mine.GetGlyphIndex(ch), 1000);
        const OCGlyphOutline wanted = theirs.GetOutline(theirs.GetGlyphIndex(ch), 1000);
        ASSERT_FALSE(drawn.empty());
        ASSERT_EQ(drawn.ops, wanted.ops);
        ASSERT_EQ(drawn.points.size(), wanted.points.size());
        for (size_t i = 0; i < drawn.points.size(); ++i) {
            EXPECT_NEAR(drawn.points[i].x, wanted.points[i].x, 0.5);
            EXPECT_NEAR(drawn.points[i].y, wanted.points[i].y, 0.5);
        }
    }
}

CPtr<OCFontFace> embeddedFace(const CColumnObject& column, const QTemporaryDir& dir)
{
    if (!column.embeddedFont)
        return nullptr;
    const CEmbeddedFont& font = *column.embeddedFont;
    const QString suffix = font.type1 ? QStringLiteral(".t1") : font.openType ? QStringLiteral(".otf") : QStringLiteral(".ttf");
    const QString path = dir.filePath(font.family + suffix);
    WriteAll(path, column.embeddedFont->program);
    return OCFontFace::Open(path);
}

// A font the file embeds arrives as a font of its own, under a name of its own, whose characters reach the
// glyphs the file draws: here a TrueType program without a character map, whose glyphs only its post table names.
TEST(PdfDocumentTest, TextInAnEmbeddedFontCarriesTheFontWithTheFilesGlyphs)
{
    const Recorded got = walk(PdfFixtures::MakePdfWithTrueTypeWithoutCmap());
    ASSERT_EQ(got.columns.size(), 1u);
    const CColumnObject& column = got.columns[0];
    EXPECT_EQ(column.text, QStringLiteral("ABC"));
    ASSERT_TRUE(column.embeddedFont);
    EXPECT_TRUE(column.embeddedFont->family.startsWith(QStringLiteral("Bars "))) << column.embeddedFont->family.toStdString();
    EXPECT_FALSE(column.embeddedFont->openType);
    QTemporaryDir dir;
    const CPtr<OCFontFace> face = embeddedFace(column, dir);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->GetFamily(), column.embeddedFont->family);
    struct Case {
        char32_t character;
        unsigned glyph;
        int advance;
    };
    for (const Case& c : {Case{U'A', 2, 300}, Case{U'B', 3, 700}, Case{U'C', 1, 600}}) {
        SCOPED_TRACE(char(c.character));
        EXPECT_EQ(face->GetGlyphIndex(c.character), c.glyph);
        EXPECT_EQ(face->GetAdvance(face->GetGlyphIndex(c.character)), c.advance);
    }
    EXPECT_EQ(face->GetGlyphIndex(U'D'), 0u) << "a character the file never names has no glyph";
}

// What Cairo embeds of installed faces (a TrueType subset as a CID font, a CFF subset bare): the made font draws
// each character with the installed face's own outline.
TEST(PdfDocumentTest, EmbeddedSubsetsDrawTheOutlinesOfTheFaceTheyCameFrom)
{
    struct Source {
        const char* family;
        bool openType;
        const char* package;
    };
    for (const Source& c : {Source{"DejaVu Sans", false, "fonts-dejavu-core"}, Source{"Nimbus Sans", true, "fonts-urw-base35"}}) {
        SCOPED_TRACE(c.family);
        const std::vector<OCFaceMatch> installed = OCFontConfig::Match(QString::fromLatin1(c.family), 400, false);
        ASSERT_FALSE(installed.empty());
        ASSERT_TRUE(installed.front().familyFound) << MissingSystemFaceMessage(c.family, c.package);
        const CPtr<OCFontFace> original = OCFontFace::Open(installed.front().file, installed.front().index);
        ASSERT_TRUE(original);
        const Recorded got = walk(onePage([&c](cairo_t* cr) {
            cairo_select_font_face(cr, c.family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 20);
            cairo_move_to(cr, 10, 50);
            cairo_show_text(cr, "Hag");
        }));
        ASSERT_EQ(got.columns.size(), 1u);
        ASSERT_TRUE(got.columns[0].embeddedFont);
        EXPECT_EQ(got.columns[0].embeddedFont->openType, c.openType);
        QTemporaryDir dir;
        const CPtr<OCFontFace> face = embeddedFace(got.columns[0], dir);
        ASSERT_TRUE(face);
        ExpectSameOutlines(*face, *original);
    }
}

namespace {

QString installedType1File()
{
    for (const OCFaceMatch& face : OCFontConfig::ListFaces(QStringLiteral("Nimbus Sans"))) {
        if (face.file.endsWith(QLatin1String(".t1")) && !face.italic && face.weight == 400)
            return face.file;
    }
    return QString();
}

} // namespace

// A Type 1 program the file embeds whole is drawn from too: the kept font answers the text's characters with the
// installed face's own outlines, under a family of its own.
TEST(PdfDocumentTest, AnEmbeddedType1ProgramDrawsItsOwnOutlines)
{
    const QString file = installedType1File();
    ASSERT_FALSE(file.isEmpty()) << MissingSystemFaceMessage("Nimbus Sans (its Type 1 file)", "fonts-urw-base35");
    const Recorded got = walk(PdfFixtures::MakePdfWithType1Program(ReadAll(file), "/Encoding /WinAnsiEncoding"));
    ASSERT_EQ(got.columns.size(), 1u);
    ASSERT_TRUE(got.columns[0].embeddedFont);
    EXPECT_TRUE(got.columns[0].embeddedFont->type1);
    QTemporaryDir dir;
    const CPtr<OCFontFace> face = embeddedFace(got.columns[0], dir);
    ASSERT_TRUE(face);
    EXPECT_EQ(face->GetFamily(), got.columns[0].embeddedFont->family);
    const CPtr<OCFontFace> original = OCFontFace::Open(file);
    ASSERT_TRUE(original);
    ExpectSameOutlines(*face, *original);
}

// A Type 1 font whose glyph names say nothing of the characters drawn with them: the file's encoding sends "H"
// to the glyph named Q and "a" to the one named z, and its character map says they are H and a. The kept font
// answers H and a with those glyphs, whether the program's encrypted part is binary or hexadecimal.
TEST(PdfDocumentTest, AType1FontWhoseGlyphNamesAreNotItsCharactersDrawsTheFilesGlyphs)
{
    const QString file = installedType1File();
    ASSERT_FALSE(file.isEmpty()) << MissingSystemFaceMessage("Nimbus Sans (its Type 1 file)", "fonts-urw-base35");
    const QByteArray binary = ReadAll(file);
    const qsizetype data = binary.indexOf("eexec") + 6;
    const qsizetype zeros = binary.indexOf(QByteArray(64, '0'), data);
    ASSERT_GT(zeros, data);
    // The same program with its encrypted part written out in hexadecimal, up to the trailer's zeros.
    const QByteArray cipher = binary.mid(data, zeros - data);
    QByteArray hex = binary.left(data);
    for (qsizetype at = 0; at < cipher.size(); at += 32)
        hex += cipher.mid(at, 32).toHex() + '\n';
    hex += binary.mid(zeros);

    const QByteArray toUnicode = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                                 "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                                 "/CMapName /Hag-UCS def /CMapType 2 def\n"
                                 "1 begincodespacerange <00> <FF> endcodespacerange\n"
                                 "3 beginbfchar <48> <0048> <61> <0061> <67> <0067> endbfchar\n"
                                 "endcmap CMapName currentdict /CMap defineresource pop end end";
    const CPtr<OCFontFace> original = OCFontFace::Open(file);
    ASSERT_TRUE(original);
    for (const auto& [form, program] : {std::pair{"binary", binary}, std::pair{"hexadecimal", hex}}) {
        SCOPED_TRACE(form);
        const Recorded got = walk(PdfFixtures::MakePdfWithType1Program(
            program, "/Encoding << /Type /Encoding /BaseEncoding /WinAnsiEncoding /Differences [72 /Q 97 /z] >>"
                     " /ToUnicode 8 0 R",
            toUnicode));
        ASSERT_EQ(got.columns.size(), 1u);
        EXPECT_EQ(got.columns[0].text, QStringLiteral("Hag"));
        ASSERT_TRUE(got.columns[0].embeddedFont);
        EXPECT_TRUE(got.columns[0].embeddedFont->type1);
        QTemporaryDir dir;
        const CPtr<OCFontFace> face = embeddedFace(got.columns[0], dir);
        ASSERT_TRUE(face);
        for (const auto& [character, drawn] : {std::pair{U'H', U'Q'}, std::pair{U'a', U'z'}, std::pair{U'g', U'g'}}) {
            SCOPED_TRACE(char(character));
            const OCGlyphOutline mine = face->GetOutline(face->GetGlyphIndex(character), 1000);
            const OCGlyphOutline wanted = original->GetOutline(original->GetGlyphIndex(drawn), 1000);
            ASSERT_FALSE(mine.empty());
            EXPECT_EQ(mine.ops, wanted.ops);
            EXPECT_EQ(mine.points.size(), wanted.points.size());
        }
        EXPECT_EQ(face->GetGlyphIndex(U'Q'), 0u) << "the glyph named Q now answers H alone";
    }
}

// Right-to-left text comes off the page in the order it is drawn, left to right: the runs hold it in reading order
// (the text engine sets it right to left again), letters keeping their marks, numbers and Latin words forwards.
TEST(PdfDocumentTest, RightToLeftTextArrivesInReadingOrder)
{
    const QString beh = QString(QChar(0x0628)), seen = QString(QChar(0x0633)), meem = QString(QChar(0x0645));
    const QString fatha = QString(QChar(0x064E));
    struct Case {
        const char* name;
        QString visual;
        QString logical;
    };
    const Case kCases[] = {
        {"a word", meem + seen + beh, beh + seen + meem},
        {"a mark stays after its letter", meem + seen + beh + fatha, beh + fatha + seen + meem},
        {"a number reads forwards", QStringLiteral("12 ") + seen + beh, beh + seen + QStringLiteral(" 12")},
        {"Latin words read forwards", beh + QStringLiteral(" Hi there ") + seen,
         seen + QStringLiteral(" Hi there ") + beh},
        {"no right-to-left letter", QStringLiteral("abc 12"), QStringLiteral("abc 12")},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OrvexPdfImport::detail::LogicalFromVisual(c.visual), c.logical);
    }

    // The walk: a font the file names, not embedded, whose codes a, b and c stand for three Arabic letters.
    const QByteArray toUnicode = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                                 "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                                 "/CMapName /Arabic-UCS def /CMapType 2 def\n"
                                 "1 begincodespacerange <00> <FF> endcodespacerange\n"
                                 "6 beginbfchar <61> <0628> <62> <0633> <63> <0645> <20> <0020> <31> <0031> <32> <0032>"
                                 " endbfchar\nendcmap CMapName currentdict /CMap defineresource pop end end";
    const QByteArray pdf = PdfFixtures::MakeRawPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        PdfFixtures::Stream("", "BT /F1 20 Tf 10 50 Td (12 cba) Tj ET"),
        "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans /FirstChar 32 /LastChar 99 /ToUnicode 6 0 R >>",
        PdfFixtures::Stream("", toUnicode),
    });
    const Recorded got = walk(pdf);
    ASSERT_EQ(got.columns.size(), 1u) << got.events;
    EXPECT_EQ(got.columns[0].text, beh + seen + meem + QStringLiteral(" 12"));
}

TEST(PdfDocumentTest, OutlinedTextCarriesItsOutline)
{
    const Recorded got = walk(onePage([](cairo_t* cr) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 30);
        cairo_move_to(cr, 10, 60);
        cairo_text_path(cr, "O");
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }));
    // Cairo writes a text path as a path, not as text: it must come through as a stroked curve.
    ASSERT_FALSE(got.paths.empty());
    EXPECT_TRUE(got.paths[0].stroke);
    EXPECT_TRUE(got.columns.empty());
}

TEST(PdfDocumentTest, PictureArrivesWithItsPlaceAndIsFittedToTheLimit)
{
    const auto picture = [](cairo_t* cr) {
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 400, 200);
        cairo_t* ic = cairo_create(image);
        cairo_set_source_rgb(ic, 0, 0, 1);
        cairo_paint(ic);
        cairo_destroy(ic);
        cairo_save(cr);
        cairo_translate(cr, 10, 20);
        cairo_scale(cr, 0.25, 0.25);   // 100 x 50 points
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(image);
    };
    const QByteArray pdf = onePage(picture);
    for (qint64 limit : {qint64(3145728), qint64(5000)}) {
        SCOPED_TRACE(limit);
        CPdfDocument doc;
        ASSERT_TRUE(doc.OpenData(pdf));
        CWalkLimits limits;
        limits.maxPicturePixels = limit;
        doc.SetLimits(limits);
        RecordingVisitor visitor;
        ASSERT_EQ(doc.VisitPageObjects(0, visitor), CPdfDocument::WalkResult::Done);
        ASSERT_EQ(visitor.got.bitmaps.size(), 1u);
        const CBitmapObject& bitmap = visitor.got.bitmaps[0];
        EXPECT_EQ(bitmap.sourceSize, QSize(400, 200));
        EXPECT_LE(qint64(bitmap.image.width()) * bitmap.image.height(), limit);
        EXPECT_NEAR(double(bitmap.image.width()) / bitmap.image.height(), 2.0, 0.05);
        EXPECT_EQ(bitmap.image.pixel(bitmap.image.width() / 2, bitmap.image.height() / 2), qRgb(0, 0, 255));
        const QRectF place = bitmap.transform.mapRect(QRectF(0, 0, 1, 1));
        EXPECT_NEAR(place.left(), 10, 0.01);
        EXPECT_NEAR(place.top(), 20, 0.01);
        EXPECT_NEAR(place.width(), 100, 0.01);
        EXPECT_NEAR(place.height(), 50, 0.01);
        // The first row of the picture is at its top.
        EXPECT_NEAR(bitmap.transform.map(QPointF(0, 0)).y(), 20, 0.01);
    }
}

TEST(PdfDocumentTest, WalkStopsWhenCancelledOrOverTheLimits)
{
    const QByteArray pdf = onePage([](cairo_t* cr) {
        for (int i = 0; i < 400; ++i) {
            cairo_rectangle(cr, i % 20 * 10, i / 20 * 5, 4, 4);
            cairo_fill(cr);
        }
    });
    {
        CPdfDocument doc;
        ASSERT_TRUE(doc.OpenData(pdf));
        RecordingVisitor visitor;
        visitor.stopAfterChecks = 5;
        EXPECT_EQ(doc.VisitPageObjects(0, visitor), CPdfDocument::WalkResult::Cancelled);
        EXPECT_LT(visitor.got.paths.size(), 400u);
    }
    {
        CPdfDocument doc;
        CountingErrors errors;
        doc.SetErrorHandler(&errors);
        ASSERT_TRUE(doc.OpenData(pdf));
        CWalkLimits limits;
        limits.maxElements = 50;
        doc.SetLimits(limits);
        RecordingVisitor visitor;
        EXPECT_EQ(doc.VisitPageObjects(0, visitor), CPdfDocument::WalkResult::Truncated);
        EXPECT_EQ(visitor.got.paths.size(), 50u);
        EXPECT_EQ(errors.types, std::vector<int>{ErrorContentLimit});
    }
    {
        CPdfDocument doc;
        ASSERT_TRUE(doc.OpenData(pdf));
        CWalkLimits limits;
        limits.maxOperations = 300;
        doc.SetLimits(limits);
        RecordingVisitor visitor;
        EXPECT_EQ(doc.VisitPageObjects(0, visitor), CPdfDocument::WalkResult::Truncated);
    }
}

// A JBIG2 picture decodes its whole page before its first row: a small file can make that take gigabytes or
// minutes. The decoder is watched and stopped at the bounds (the walk is over its bounds) or when the user
// cancels; a sound one gives its picture.
TEST(PdfDocumentTest, PictureDecoderIsBoundedInMemoryAndTimeAndCancellable)
{
    struct Case {
        const char* name;
        QByteArray jbig2;
        qint64 memoryBytes;
        int milliseconds;
        bool cancel;
        CPdfDocument::WalkResult result;
        size_t bitmaps;
    };
    // 40000 x 40000 pixels take 200 MB; a 20000 x 20000 region keeps the decoder busy for seconds.
    const QByteArray memoryBomb = PdfFixtures::Jbig2Page(40000, 40000);
    const QByteArray timeBomb = PdfFixtures::Jbig2Page(20000, 20000, 20000, 20000);
    const Case cases[] = {
        {"sound", PdfFixtures::Jbig2Page(64, 64), 32 << 20, 60000, false, CPdfDocument::WalkResult::Done, 1},
        {"over memory", memoryBomb, 32 << 20, 600000, false, CPdfDocument::WalkResult::OverBounds, 0},
        {"over time", timeBomb, qint64(1) << 30, 300, false, CPdfDocument::WalkResult::OverBounds, 0},
        {"cancelled", timeBomb, qint64(1) << 30, 600000, true, CPdfDocument::WalkResult::Cancelled, 0},
        // The usual bounds: a stream that declares a 64 x 64 picture is held to what such a picture needs.
        {"small picture, huge page", memoryBomb, 0, 0, false, CPdfDocument::WalkResult::OverBounds, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPdfDocument doc;
        CountingErrors errors;
        doc.SetErrorHandler(&errors);
        ASSERT_TRUE(doc.OpenData(PdfFixtures::MakePdfWithJbig2Picture(c.jbig2)));
        CWalkLimits limits;
        if (c.memoryBytes > 0) {
            limits.maxDecodeBytes = limits.decodeBaseBytes = c.memoryBytes;
            limits.maxDecodeMilliseconds = limits.decodeBaseMilliseconds = c.milliseconds;
        }
        doc.SetLimits(limits);
        // Cancelled a few checks after the square before the picture: while the picture decodes.
        class CancelDuringPicture : public RecordingVisitor {
        public:
            bool cancel = false;
            int checksAtSquare = -1;
            bool CheckTimeout() override
            {
                ++checks;
                if (checksAtSquare < 0 && !got.paths.empty())
                    checksAtSquare = checks;
                return cancel && checksAtSquare >= 0 && checks > checksAtSquare + 2;
            }
        } visitor;
        visitor.cancel = c.cancel;
        EXPECT_EQ(doc.VisitPageObjects(0, visitor), c.result);
        EXPECT_EQ(visitor.got.paths.size(), 1u);
        EXPECT_EQ(visitor.got.bitmaps.size(), c.bitmaps);
        if (c.result == CPdfDocument::WalkResult::OverBounds)
            EXPECT_NE(std::find(errors.types.begin(), errors.types.end(), int(ErrorContentLimit)), errors.types.end());
    }
}

// A page's content stream may name any decoder, and Poppler decodes it while it reads the operators, before the
// walk can count one: a JBIG2 page of 100000 x 100000 pixels as content takes gigabytes and minutes. The page is
// read apart first and stopped at its bounds or when the user cancels, before anything of it is visited; the
// file's other pages read as ever.
TEST(PdfDocumentTest, PageContentThatDecodesWithoutEndIsStoppedBeforeItsWalk)
{
    struct Case {
        const char* name;
        QByteArray jbig2;
        qint64 memoryBytes;   // 0: the usual bounds
        int milliseconds;
        bool cancel;
        CPdfDocument::WalkResult result;
    };
    const Case cases[] = {
        {"over memory", PdfFixtures::Jbig2Page(40000, 40000), 32 << 20, 600000, false,
         CPdfDocument::WalkResult::OverBounds},
        {"over time", PdfFixtures::Jbig2Page(20000, 20000, 20000, 20000), qint64(1) << 30, 300, false,
         CPdfDocument::WalkResult::OverBounds},
        {"cancelled", PdfFixtures::Jbig2Page(20000, 20000, 20000, 20000), qint64(1) << 30, 600000, true,
         CPdfDocument::WalkResult::Cancelled},
        {"the usual bounds", PdfFixtures::Jbig2Page(100000, 100000, 100000, 100000), 0, 0, false,
         CPdfDocument::WalkResult::OverBounds},
        // A small page of garbage is read, and its walk finds nothing to visit.
        {"small", PdfFixtures::Jbig2Page(64, 64, 64, 64), 0, 0, false, CPdfDocument::WalkResult::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPdfDocument doc;
        CountingErrors errors;
        doc.SetErrorHandler(&errors);
        ASSERT_TRUE(doc.OpenData(PdfFixtures::MakePdfWithJbig2Content(c.jbig2)));
        CWalkLimits limits;
        if (c.memoryBytes > 0) {
            limits.maxPageReadBytes = c.memoryBytes;
            limits.maxPageReadMilliseconds = c.milliseconds;
        }
        doc.SetLimits(limits);
        RecordingVisitor visitor;
        visitor.stopAfterChecks = c.cancel ? 3 : -1;
        EXPECT_EQ(doc.VisitPageObjects(0, visitor), c.result);
        if (c.result != CPdfDocument::WalkResult::Done) {
            EXPECT_TRUE(visitor.got.events.empty());
        }
        const bool toldLimit =
            std::find(errors.types.begin(), errors.types.end(), int(ErrorContentLimit)) != errors.types.end();
        EXPECT_EQ(toldLimit, c.result == CPdfDocument::WalkResult::OverBounds);

        RecordingVisitor next;
        EXPECT_EQ(doc.VisitPageObjects(1, next), CPdfDocument::WalkResult::Done);
        EXPECT_EQ(next.got.paths.size(), 1u);
    }
}

// Blend modes reach each element; a transparency group arrives around its content with the opacity and blend
// it is painted with; a soft mask's own drawing never arrives as content.
TEST(PdfDocumentTest, BlendModesAndTransparencyGroupsArriveWithTheirContent)
{
    const Recorded got = walk(onePage([](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_rectangle(cr, 10, 10, 40, 40);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_rectangle(cr, 30, 30, 40, 40);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_push_group(cr);
        cairo_set_source_rgb(cr, 0, 1, 0);
        cairo_rectangle(cr, 100, 10, 40, 40);
        cairo_fill(cr);
        cairo_rectangle(cr, 120, 30, 40, 40);
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.5);
        // Black through a gradient mask: the mask's own shading is no content.
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_pattern_t* mask = cairo_pattern_create_linear(0, 80, 0, 100);
        cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 1);
        cairo_rectangle(cr, 10, 80, 60, 20);
        cairo_clip(cr);
        cairo_mask(cr, mask);
        cairo_pattern_destroy(mask);
    }));
    ASSERT_EQ(got.paths.size(), 5u) << got.events;
    EXPECT_EQ(got.paths[0].blend, CBlend::Normal);
    EXPECT_EQ(got.paths[1].blend, CBlend::Multiply);
    const size_t open = got.events.find('(');
    ASSERT_NE(open, std::string::npos) << got.events;
    EXPECT_EQ(got.events.substr(open, 4), "(pp)") << got.events;
    const bool halfSeen = std::any_of(got.groups.begin(), got.groups.end(), [](const CGroupStyle& g) {
        return std::abs(g.opacity - 0.5) < 0.01 && g.blend == CBlend::Normal;
    });
    EXPECT_TRUE(halfSeen) << got.events;
}

// A smooth shading along a line or out from a centre arrives as one path filling its clip with a gradient of the
// file's own colours (a ramp needs only its two ends); circles that are not concentric are left to bands.
TEST(PdfDocumentTest, SmoothShadingsArriveAsOneGradientPath)
{
    const Recorded got = walk(onePage([](cairo_t* cr) {
        PdfFixtures::FillWithRamp(cr, QRectF(10, 10, 100, 40), qRgb(110, 145, 0), qRgb(0, 0, 255));
        cairo_pattern_t* radial = cairo_pattern_create_radial(150, 50, 0, 150, 50, 30);
        cairo_pattern_add_color_stop_rgb(radial, 0, 1, 1, 0);
        cairo_pattern_add_color_stop_rgb(radial, 0.5, 1, 0, 0);
        cairo_pattern_add_color_stop_rgb(radial, 1, 0, 0, 0);
        cairo_set_source(cr, radial);
        cairo_arc(cr, 150, 50, 30, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(radial);
    }));
    ASSERT_EQ(got.paths.size(), 2u) << got.events;
    const CPathObject& ramp = got.paths[0];
    ASSERT_TRUE(ramp.gradient);
    EXPECT_FALSE(ramp.fill);
    EXPECT_EQ(ramp.gradient->kind, CGradient::Kind::Linear);
    EXPECT_NEAR(ramp.gradient->start.x(), 10, 1e-3);
    EXPECT_NEAR(ramp.gradient->end.x(), 110, 1e-3);
    ASSERT_EQ(ramp.gradient->stops.size(), 2u);
    EXPECT_EQ(ramp.gradient->stops.front().second.rgb(), qRgb(110, 145, 0));
    EXPECT_EQ(ramp.gradient->stops.back().second.rgb(), qRgb(0, 0, 255));
    // The shading fills the rectangle it was clipped to.
    ASSERT_FALSE(got.pathClips[0].empty());
    const QRectF area = got.pathClips[0].back()->path.Bounds();
    EXPECT_NEAR(area.left(), 10, 1e-3);
    EXPECT_NEAR(area.right(), 110, 1e-3);

    const CPathObject& disc = got.paths[1];
    ASSERT_TRUE(disc.gradient);
    EXPECT_EQ(disc.gradient->kind, CGradient::Kind::Radial);
    EXPECT_NEAR(disc.gradient->start.x(), 150, 1e-3);
    EXPECT_NEAR(QLineF(disc.gradient->start, disc.gradient->end).length(), 30, 1e-3);
    ASSERT_EQ(disc.gradient->stops.size(), 3u);
    EXPECT_EQ(disc.gradient->stops[1].second.rgb(), qRgb(255, 0, 0));
    EXPECT_NEAR(disc.gradient->stops[1].first, 0.5, 1e-3);
}

// A mesh shading arrives as one picture of its patches, coloured from its corners and covering its square
// without a gap, in place of the slivers whose anti-aliased edges show seams.
// Shadings no gradient holds, a function of the point and circles that are not concentric, arrive as one picture
// in their colours, clear where the shading paints nothing.
TEST(PdfDocumentTest, FunctionShadingsAndCirclesApartArriveAsOnePictureInTheirColours)
{
    const QByteArray function = PdfFixtures::MakeRawPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R"
        " /Resources << /Shading << /Sh1 5 0 R >> >> >>",
        PdfFixtures::Stream("", "q 10 10 100 50 re W n /Sh1 sh Q"),
        "<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Matrix [100 0 0 50 10 10] /Function 6 0 R >>",
        // Red rises from left to right, blue falls.
        PdfFixtures::Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]", "{ pop dup 1 exch sub 0 exch }"),
    });
    const QByteArray circles = onePage([](cairo_t* cr) {
        cairo_pattern_t* radial = cairo_pattern_create_radial(60, 50, 5, 100, 50, 40);
        cairo_pattern_add_color_stop_rgb(radial, 0, 1, 0, 0);
        cairo_pattern_add_color_stop_rgb(radial, 1, 0, 0, 1);
        cairo_pattern_set_extend(radial, CAIRO_EXTEND_NONE);
        cairo_set_source(cr, radial);
        cairo_rectangle(cr, 10, 10, 180, 80);
        cairo_fill(cr);
        cairo_pattern_destroy(radial);
    });
    struct Spot {
        QPointF at;
        QRgb colour;   // alpha 0: nothing painted
    };
    struct Case {
        const char* what;
        QByteArray pdf;
        std::vector<Spot> spots;
    };
    const Case cases[] = {
        {"function", function, {{QPointF(15, 65), qRgba(13, 0, 242, 255)}, {QPointF(105, 85), qRgba(242, 0, 13, 255)}}},
        // Through (120, 50) passes the circle 0.733 of the way, through (70, 50) the one 0.067 of the way; the
        // first circle lies inside the last, and nothing paints beyond the last.
        {"circles apart", circles,
         {{QPointF(120, 50), qRgba(68, 0, 187, 255)}, {QPointF(70, 50), qRgba(238, 0, 17, 255)},
          {QPointF(30, 50), qRgba(0, 0, 0, 0)}, {QPointF(150, 50), qRgba(0, 0, 0, 0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Recorded got = walk(c.pdf);
        EXPECT_TRUE(got.paths.empty()) << got.events;
        ASSERT_EQ(got.bitmaps.size(), 1u) << got.events;
        const CBitmapObject& picture = got.bitmaps[0];
        const QTransform toUnit = picture.transform.inverted();
        for (const Spot& spot : c.spots) {
            SCOPED_TRACE(QStringLiteral("%1,%2").arg(spot.at.x()).arg(spot.at.y()).toStdString());
            const QPointF unit = toUnit.map(spot.at);
            const QRgb pixel = picture.image.pixel(int(unit.x() * picture.image.width()),
                                                   int(unit.y() * picture.image.height()));
            EXPECT_EQ(qAlpha(pixel), qAlpha(spot.colour));
            if (qAlpha(spot.colour) == 0)
                continue;
            EXPECT_NEAR(qRed(pixel), qRed(spot.colour), 8);
            EXPECT_NEAR(qGreen(pixel), qGreen(spot.colour), 8);
            EXPECT_NEAR(qBlue(pixel), qBlue(spot.colour), 8);
        }
    }
}

// Type 3 glyphs are drawings: a glyph's own shape and a glyph that sets text in another Type 3 font both arrive as
// paths where the text puts them, in the text's colour, and no text run stands for them.
TEST(PdfDocumentTest, Type3GlyphsAndTheGlyphsNestedInThemArriveAsTheirDrawings)
{
    const QByteArray pdf = PdfFixtures::MakeRawPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << /Font << /T1 5 0 R >> >> >>",
        PdfFixtures::Stream("", "0 0 1 rg BT /T1 10 Tf 20 20 Td (ab) Tj ET"),
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 97"
        " /LastChar 98 /Widths [1000 1000] /Encoding << /Type /Encoding /Differences [97 /square /nested] >>"
        " /CharProcs << /square 6 0 R /nested 7 0 R >> /Resources << /Font << /T2 8 0 R >> >> >>",
        PdfFixtures::Stream("", "1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f"),
        PdfFixtures::Stream("", "1000 0 0 0 1000 1000 d1 BT /T2 1000 Tf (c) Tj ET"),
        "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 99"
        " /LastChar 99 /Widths [1000] /Encoding << /Type /Encoding /Differences [99 /bar] >>"
        " /CharProcs << /bar 9 0 R >> >>",
        PdfFixtures::Stream("", "1000 0 0 0 1000 1000 d1 0 0 500 1000 re f"),
    });
    const Recorded got = walk(pdf);
    EXPECT_TRUE(got.columns.empty()) << got.events;
    ASSERT_EQ(got.paths.size(), 2u) << got.events;
    const QRectF expected[] = {QRectF(20, 70, 10, 10), QRectF(30, 70, 5, 10)};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QRectF bounds = got.paths[i].path.Bounds();
        EXPECT_NEAR(bounds.left(), expected[i].left(), 0.01);
        EXPECT_NEAR(bounds.top(), expected[i].top(), 0.01);
        EXPECT_NEAR(bounds.width(), expected[i].width(), 0.01);
        EXPECT_NEAR(bounds.height(), expected[i].height(), 0.01);
        ASSERT_TRUE(got.paths[i].fill);
        EXPECT_EQ(got.paths[i].fill->rgb(), qRgb(0, 0, 255));
    }
}

TEST(PdfDocumentTest, MeshShadingArrivesAsOnePictureWithoutSeams)
{
    const Recorded got = walk(onePage([](cairo_t* cr) {
        cairo_pattern_t* mesh = cairo_pattern_create_mesh();
        cairo_mesh_pattern_begin_patch(mesh);
        cairo_mesh_pattern_move_to(mesh, 20, 10);
        cairo_mesh_pattern_line_to(mesh, 100, 10);
        cairo_mesh_pattern_line_to(mesh, 100, 90);
        cairo_mesh_pattern_line_to(mesh, 20, 90);
        cairo_mesh_pattern_set_corner_color_rgb(mesh, 0, 1, 0, 0);
        cairo_mesh_pattern_set_corner_color_rgb(mesh, 1, 0, 1, 0);
        cairo_mesh_pattern_set_corner_color_rgb(mesh, 2, 0, 0, 1);
        cairo_mesh_pattern_set_corner_color_rgb(mesh, 3, 1, 1, 0);
        cairo_mesh_pattern_end_patch(mesh);
        cairo_set_source(cr, mesh);
        cairo_rectangle(cr, 20, 10, 80, 80);
        cairo_fill(cr);
        cairo_pattern_destroy(mesh);
    }));
    EXPECT_TRUE(got.paths.empty()) << got.events;
    ASSERT_EQ(got.bitmaps.size(), 1u) << got.events;
    const CBitmapObject& picture = got.bitmaps[0];
    const QRectF placed = picture.transform.mapRect(QRectF(0, 0, 1, 1));
    EXPECT_NEAR(placed.left(), 20, 0.5);
    EXPECT_NEAR(placed.top(), 10, 0.5);
    EXPECT_NEAR(placed.width(), 80, 0.5);
    EXPECT_NEAR(placed.height(), 80, 0.5);
    const QImage& image = picture.image;
    ASSERT_GE(image.width(), 80);
    int gaps = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            gaps += qAlpha(image.pixel(x, y)) < 255 ? 1 : 0;
    EXPECT_EQ(gaps, 0);
    struct Corner {
        int x, y;
        QRgb colour;
    };
    const int right = image.width() - 1, bottom = image.height() - 1;
    const Corner corners[] = {
        {0, 0, qRgb(255, 0, 0)}, {right, 0, qRgb(0, 255, 0)}, {right, bottom, qRgb(0, 0, 255)}, {0, bottom, qRgb(255, 255, 0)}};
    for (const Corner& c : corners) {
        SCOPED_TRACE(c.x * 1000 + c.y);
        const QRgb p = image.pixel(c.x, c.y);
        EXPECT_NEAR(qRed(p), qRed(c.colour), 12);
        EXPECT_NEAR(qGreen(p), qGreen(c.colour), 12);
        EXPECT_NEAR(qBlue(p), qBlue(c.colour), 12);
    }
}

TEST(PdfDocumentTest, EncryptedFileOpensLockedUntilThePasswordFits)
{
    const QByteArray plain = onePage([](cairo_t* cr) { drawText(cr, "secret", 10, 50, 12); });
    const QByteArray locked = PdfFixtures::Encrypt(plain, "user", "owner", false);
    CPdfDocument doc;
    ASSERT_TRUE(doc.OpenData(locked));
    EXPECT_TRUE(doc.IsLocked());
    EXPECT_FALSE(doc.HasPermissions(CPdfDocument::kPermissionCopy));
    EXPECT_EQ(doc.GetPageCount(), 0);
    RecordingVisitor visitor;
    EXPECT_EQ(doc.VisitPageObjects(0, visitor), CPdfDocument::WalkResult::Failed);
    EXPECT_FALSE(doc.SetPassword("wrong"));
    EXPECT_TRUE(doc.IsLocked());
    // The user's password opens it, but the file forbids taking out its content.
    ASSERT_TRUE(doc.SetPassword("user"));
    EXPECT_EQ(doc.GetPageCount(), 1);
    EXPECT_FALSE(doc.HasPermissions(CPdfDocument::kPermissionCopy));
    // The owner's password grants everything.
    CPdfDocument owned;
    ASSERT_TRUE(owned.OpenData(locked));
    ASSERT_TRUE(owned.SetPassword("owner"));
    EXPECT_TRUE(owned.HasPermissions(CPdfDocument::kPermissionCopy));
    ASSERT_EQ(owned.VisitPageObjects(0, visitor), CPdfDocument::WalkResult::Done);
    ASSERT_EQ(visitor.got.columns.size(), 1u);
    EXPECT_EQ(visitor.got.columns[0].text, QStringLiteral("secret"));
}

TEST(PdfDocumentTest, BadFilesAreRefused)
{
    const QByteArray good = onePage([](cairo_t* cr) { cairo_paint(cr); });
    struct Case {
        const char* name;
        QByteArray bytes;
        bool opens;
    };
    const Case cases[] = {
        {"empty", QByteArray(), false},
        {"not a pdf", QByteArray("hello, world"), false},
        {"header only", QByteArray("%PDF-1.4\n"), false},
        {"first half", good.left(good.size() / 2), false},
        {"no pages", PdfFixtures::MakePdfWithoutPages(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPdfDocument doc;
        EXPECT_EQ(doc.OpenData(c.bytes), c.opens);
        EXPECT_EQ(doc.GetPageCount(), 0);
        RecordingVisitor visitor;
        EXPECT_EQ(doc.VisitPageObjects(0, visitor), CPdfDocument::WalkResult::Failed);
    }
}

TEST(PdfDocumentTest, ThumbnailFitsTheAskedSize)
{
    const QByteArray pdf = onePage([](cairo_t* cr) {
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_paint(cr);
    }, QSizeF(400, 200));
    CPdfDocument doc;
    EXPECT_TRUE(doc.GetThumbnail(2000, 100).isNull());
    ASSERT_TRUE(doc.OpenData(pdf));
    const QImage thumbnail = doc.GetThumbnail(2000, 100);
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_EQ(thumbnail.width(), 100);
    EXPECT_EQ(thumbnail.height(), 50);
    EXPECT_EQ(thumbnail.pixel(50, 25), qRgb(255, 0, 0));
}

TEST(PdfDocumentTest, FontNamesSplitIntoFamilyAndStyle)
{
    struct Case {
        const char* name;
        const char* family;
        int weight;
        bool italic;
    };
    const Case cases[] = {
        {"ABCDEF+Minion-BoldItalic", "Minion", 700, true},
        {"Arial,Bold", "Arial", 700, false},
        {"TimesNewRomanPSMT", "TimesNewRoman", 400, false},
        {"Helvetica-Oblique", "Helvetica", 400, true},
        {"DejaVuSans", "DejaVuSans", 400, false},
        {"QWERTY+Inter-Light", "Inter", 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString family;
        int weight = 0;
        bool italic = false;
        detail::ParseFontName(QString::fromLatin1(c.name), family, weight, italic);
        EXPECT_EQ(family, QString::fromLatin1(c.family));
        EXPECT_EQ(weight, c.weight);
        EXPECT_EQ(italic, c.italic);
    }
}

} // namespace
