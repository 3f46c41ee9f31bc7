// Opening PDF files as projects, on small files drawn with Cairo: pages and their sizes, thin bars and
// rectangles, grouped fragments, clips, text and pictures, and the refusals (no pages, locked, damaged,
// cancelled) that leave no half-made document behind.
#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "exchange/PdfEmbeddedFonts.h"
#include "exchange/PdfImportErrorHandler.h"
#include "exchange/PdfImportOptionsDlg.h"
#include "exchange/PdfImporter.h"
#include "exchange/PictureExport.h"
#include "exchange/PublishPdf.h"
#include "objects/ArtTextDo.h"
#include "objects/FilledDo.h"
#include "objects/FrameTextDo.h"
#include "objects/GroupDo.h"
#include "objects/NewBitmapDo.h"
#include "objects/PolyCurveDo.h"
#include "objects/PortholeDo.h"
#include "objects/QsGroupDo.h"
#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCMessageResponder.h"
#include "platform/common/OCRegistry.h"
#include "platform/common/OCResString.h"
#include "platform/fonts/FontConfig.h"
#include "platform/fonts/FontFace.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/BlendMode.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/PDFSettings.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RenderTargetContext.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/gdi/LineStyle.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/detail/FontProgram.h"
#include "platform/textengine/GlyphAtts.h"
#include "platform/textengine/GlyphAttsFlat.h"
#include "platform/textengine/Story.h"
#include "support/FileBytes.h"
#include "support/PdfFixtures.h"
#include "support/QtPrinters.h"
#include "support/SystemFiles.h"
#include "support/TinyTrueType.h"
#include "text/TextAtt.h"
#include "platform/textengine/Layout.h"

#include <QDir>
#include <array>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QUuid>

#include <cairo.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

class PdfMessageRecorder : public OCMessageResponder {
public:
    std::vector<QString>* texts;
    explicit PdfMessageRecorder(std::vector<QString>* out) : texts(out) {}
    int Respond(const OCModalRequest& request) override
    {
        texts->push_back(request.text);
        return IDOK;
    }
};

// Every message shown while it lives.
class PdfMessages {
public:
    PdfMessages() { m_previous = OCSetResponder(std::make_unique<PdfMessageRecorder>(&texts)); }
    ~PdfMessages() { OCSetResponder(std::move(m_previous)); }
    std::vector<QString> texts;

private:
    std::unique_ptr<OCMessageResponder> m_previous;
};

class PdfImportTest : public ::testing::Test {
protected:
    QString Write(const QByteArray& bytes, const char* name = "file.pdf")
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        WriteAll(path, bytes);
        return path;
    }

    // The top-level objects of a page's spread after importing the file into a new document.
    std::vector<CPtr<CBaseDo>> ImportObjects(const QByteArray& pdf, int page = 0)
    {
        PdfImporter importer;
        EXPECT_TRUE(importer.Open(Write(pdf)));
        EXPECT_TRUE(importer.Import(&m_doc, nullptr, -1));
        return PageObjects(page);
    }

    std::vector<CPtr<CBaseDo>> PageObjects(int page)
    {
        std::vector<CPtr<CBaseDo>> out;
        CSpread* spread = m_doc.GetDocModel()->GetSpreadObjectForPage(page);
        if (!spread)
            return out;
        CLayer* layer = spread->GetCurrentLayer();
        for (int i = 0; layer && i < layer->GetObjectCount(); ++i)
            out.push_back(layer->GetObject(i));
        return out;
    }

    // The first page drawn into a picture of size pixels, on white.
    CPtr<OrvexGDI::CLtBitmap> DrawFirstPage(const CSize& size)
    {
        CPtr<OrvexGDI::BitmapRenderTarget> target = OrvexGDI::BitmapRenderTarget::Create(size);
        if (!target)
            return nullptr;
        target->SetViewTransform(O2DLtGeneral(target->GetDeviceClipRect(), m_doc.GetDocModel()->GetPageRect(0)));
        target->Clear(RGB(255, 255, 255), 255);
        CPtr<OrvexGDI::RenderTargetContext> context =
            MakePtr<OrvexGDI::RenderTargetContext>(CPtr<OrvexGDI::IRenderTarget>(target.get()), nullptr);
        m_doc.DrawSpread(context.get(), 0);
        return target->GetBitmap();
    }

    QTemporaryDir m_dir;
    CVantilDoc m_doc;
};

QByteArray OnePagePdf(const std::function<void(cairo_t*)>& draw, QSizeF size = QSizeF(300, 300))
{
    return PdfFixtures::MakePdf({{size, draw}});
}

template <class T>
int CountOf(const std::vector<CPtr<CBaseDo>>& objects)
{
    return int(std::count_if(objects.begin(), objects.end(),
                             [](const CPtr<CBaseDo>& o) { return dynamic_cast<T*>(o.get()) != nullptr; }));
}

TEST_F(PdfImportTest, EveryPageBecomesAPageOfItsSize)
{
    struct Case {
        const char* name;
        std::vector<QSizeF> pages;
        CSize sheet;   // units
    };
    const Case cases[] = {
        // A4 is found among the standard sizes (8.27 x 11.69 inches), upright or lying.
        {"A4", {QSizeF(595, 842), QSizeF(595, 842)}, CSize(8268 * 72, 11693 * 72)},
        {"A4 landscape", {QSizeF(842, 595)}, CSize(11693 * 72, 8268 * 72)},
        // Sizes of no standard: the largest width and height over the pages.
        {"custom", {QSizeF(200, 300), QSizeF(250, 100)}, CSize(250000, 300000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PdfFixtures::Page> pages;
        for (const QSizeF& size : c.pages)
            pages.push_back({size, {}});
        CVantilDoc doc;
        PdfImporter importer;
        ASSERT_TRUE(importer.Open(Write(PdfFixtures::MakePdf(pages))));
        ASSERT_TRUE(importer.Import(&doc, nullptr, -1));
        EXPECT_EQ(doc.GetPageCount(), int(c.pages.size()));
        EXPECT_EQ(doc.GetOrigin(), CVantilDoc::ImportedPdf);
        const CSize sheet = doc.GetDocModel()->GetSheetSize();
        EXPECT_NEAR(sheet.cx, c.sheet.cx, 72 * 5);
        EXPECT_NEAR(sheet.cy, c.sheet.cy, 72 * 5);
    }
}

TEST_F(PdfImportTest, ThinFilledBarBecomesALineAndAWideOneARectangle)
{
    const std::vector<CPtr<CBaseDo>> objects = ImportObjects(OnePagePdf([](cairo_t* cr) {
        cairo_set_source_rgb(cr, 0, 0, 1);
        cairo_rectangle(cr, 10, 10, 100, 3);
        cairo_fill(cr);
        cairo_rectangle(cr, 10, 100, 100, 60);
        cairo_fill(cr);
    }));
    ASSERT_EQ(objects.size(), 2u);
    auto* line = dynamic_cast<CPolyCurveDo*>(objects[0].get());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->GetNodeCount(), 2);
    ASSERT_TRUE(line->GetLineStyle());
    EXPECT_NEAR(line->GetLineStyle()->GetWidth(), 3000, 1);
    const CRect lineBox = line->GetTransformedCurves()->GetBBox();
    EXPECT_NEAR(lineBox.left, 10000, 2);
    EXPECT_NEAR(lineBox.right, 110000, 2);
    EXPECT_NEAR(lineBox.top, 11500, 2);

    auto* box = dynamic_cast<CQsGroup1Do*>(objects[1].get());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->GetShapeType(), 0);
    const CRect frame = box->GetFrameRect();
    EXPECT_NEAR(frame.left, 10000, 2);
    EXPECT_NEAR(frame.top, 100000, 2);
    EXPECT_NEAR(frame.Width(), 100000, 2);
    EXPECT_NEAR(frame.Height(), 60000, 2);
}

TEST_F(PdfImportTest, SmallNeighbouringFragmentsOfOneKindAreGrouped)
{
    // Glyph-like curves 5 points across: five close together, then three far away from them.
    const auto blob = [](cairo_t* cr, double x, double y) {
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 5, y, x + 5, y + 5, x, y + 5);
        cairo_close_path(cr);
        cairo_fill(cr);
    };
    const std::vector<CPtr<CBaseDo>> objects = ImportObjects(OnePagePdf([&](cairo_t* cr) {
        for (int i = 0; i < 5; ++i)
            blob(cr, 10 + i * 8, 10);
        for (int i = 0; i < 3; ++i)
            blob(cr, 10 + i * 8, 250);
    }));
    ASSERT_EQ(objects.size(), 4u);
    auto* group = dynamic_cast<CGroupDo*>(objects[0].get());
    ASSERT_TRUE(group);
    EXPECT_EQ(group->GetCount(), 5);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_TRUE(dynamic_cast<CPolyCurveDo*>(objects[i].get()));
}

TEST_F(PdfImportTest, ClipsDropFrameOrLeaveObjects)
{
    const std::vector<CPtr<CBaseDo>> objects = ImportObjects(OnePagePdf([](cairo_t* cr) {
        // Inside a rectangular clip: left as it is.
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, 150, 150);
        cairo_clip(cr);
        cairo_rectangle(cr, 20, 20, 60, 60);
        cairo_fill(cr);
        // Outside the same clip: dropped.
        cairo_rectangle(cr, 200, 200, 50, 50);
        cairo_fill(cr);
        cairo_restore(cr);
        // Cut by a circle: framed.
        cairo_save(cr);
        cairo_arc(cr, 200, 80, 40, 0, 2 * M_PI);
        cairo_clip(cr);
        cairo_rectangle(cr, 150, 30, 100, 100);
        cairo_fill(cr);
        cairo_restore(cr);
    }));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_TRUE(dynamic_cast<CQsGroup1Do*>(objects[0].get()));
    auto* frame = dynamic_cast<CPortholeDo*>(objects[1].get());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetCount(), 2);
    EXPECT_EQ(frame->GetOrder(), 1);
    EXPECT_EQ(frame->GetStyle(), 1);
    EXPECT_TRUE(dynamic_cast<CPolyCurveDo*>(frame->GetChild(0).get()));
    EXPECT_TRUE(dynamic_cast<CQsGroup1Do*>(frame->GetChild(1).get()));
    const CRect clip = frame->GetChild(0)->GetBounds();
    EXPECT_NEAR(clip.left, 160000, 500);
    EXPECT_NEAR(clip.right, 240000, 500);
}

TEST_F(PdfImportTest, TextAndPicturesBecomeTextAndPictureObjects)
{
    const std::vector<CPtr<CBaseDo>> objects = ImportObjects(OnePagePdf([](cairo_t* cr) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 24);
        cairo_move_to(cr, 20, 50);
        cairo_show_text(cr, "Greetings");
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20);
        cairo_t* ic = cairo_create(image);
        cairo_set_source_rgb(ic, 1, 0, 0);
        cairo_paint(ic);
        cairo_destroy(ic);
        cairo_save(cr);
        cairo_translate(cr, 50, 150);
        cairo_scale(cr, 2, 2);
        cairo_set_source_surface(cr, image, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(image);
    }));
    ASSERT_EQ(objects.size(), 2u);
    auto* text = dynamic_cast<CFrameTextDo*>(objects[0].get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetTextAttsConst()->GetText(), QStringLiteral("Greetings"));
    const CRect textBox = text->GetBounds();
    EXPECT_NEAR(textBox.left, 20000, 3000);
    EXPECT_LT(textBox.top, 50000);
    EXPECT_GT(textBox.bottom, 40000);

    auto* picture = dynamic_cast<CNewBitmapDo*>(objects[1].get());
    ASSERT_TRUE(picture);
    const CRect pictureBox = picture->GetRenderBounds();
    EXPECT_NEAR(pictureBox.left, 50000, 50);
    EXPECT_NEAR(pictureBox.top, 150000, 50);
    EXPECT_NEAR(pictureBox.Width(), 80000, 50);
    EXPECT_NEAR(pictureBox.Height(), 40000, 50);
}

// A subset font that a PDF carries has no space: the end of the paragraph after its text shows nothing, not the
// font's missing-glyph box.
TEST_F(PdfImportTest, TextInTheFilesSubsetFontEndsWithoutABoxAfterIt)
{
    const std::vector<CPtr<CBaseDo>> objects = ImportObjects(OnePagePdf([](cairo_t* cr) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 20);
        cairo_move_to(cr, 20, 60);
        cairo_show_text(cr, "Fuzz");
    }));
    ASSERT_EQ(objects.size(), 1u);
    ASSERT_EQ(objects[0]->GetTextAttsConst()->GetText(), QStringLiteral("Fuzz"));
    const CRect box = objects[0]->GetBounds();
    // One pixel a point; the band after the last letter (past the pixel it ends in), over the letters' height.
    const CPtr<OrvexGDI::CLtBitmap> page = DrawFirstPage(CSize(300, 300));
    ASSERT_TRUE(page);
    int inked = 0;
    int letters = 0;
    for (int y = 40; y < 64; ++y) {
        for (int x = box.left / 1000; x < box.right / 1000 + 8; ++x) {
            if (x != box.right / 1000)
                (x < box.right / 1000 ? letters : inked) += qRed(page->GetPixelARGB(x, y)) < 128;
        }
    }
    EXPECT_GT(letters, 20) << "the letters are drawn";
    EXPECT_EQ(inked, 0) << "nothing after them";
}

// Plain text, upright or turned, flows in a frame tall enough for all its composed lines (set tighter in the file
// than the program sets it, it wraps and the frame grows); text drawn scaled or mirrored stays artistic.
TEST_F(PdfImportTest, PlainTextBecomesFrameTextThatHoldsItAndScaledTextStaysArtistic)
{
    struct Case {
        const char* name;
        double rotate;          // radians
        double scaleX, scaleY;
        double spacing;         // the file's glyph advances as a part of the font's
        double opacity;
        bool frame;
        int lines;
    };
    const Case cases[] = {
        {"upright", 0.0, 1, 1, 1.0, 1.0, true, 1},
        {"turned", M_PI / 6, 1, 1, 1.0, 1.0, true, 1},
        {"set tight", 0.0, 1, 1, 0.85, 1.0, true, 2},
        {"see-through", 0.0, 1, 1, 1.0, 0.5, true, 1},
        {"stretched", 0.0, 2, 1, 1.0, 0.5, false, 0},
        {"mirrored", 0.0, -1, 1, 1.0, 1.0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.DeleteContents();
        const std::vector<CPtr<CBaseDo>> objects = ImportObjects(OnePagePdf([&c](cairo_t* cr) {
            cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, 20);
            cairo_translate(cr, 250, 120);
            cairo_rotate(cr, c.rotate);
            cairo_scale(cr, c.scaleX, c.scaleY);
            cairo_set_source_rgba(cr, 0, 0, 0, c.opacity);
            cairo_glyph_t* glyphs = nullptr;
            int count = 0;
            cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, "Happy birthday", -1, &glyphs, &count,
                                             nullptr, nullptr, nullptr);
            for (int i = 0; i < count; ++i)
                glyphs[i].x *= c.spacing;
            cairo_show_glyphs(cr, glyphs, count);
            cairo_glyph_free(glyphs);
        }, QSizeF(600, 300)));
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects[0]->GetTextAttsConst()->GetText(), QStringLiteral("Happy birthday"));
        auto* filled = dynamic_cast<CFilledDo*>(objects[0].get());
        ASSERT_TRUE(filled);
        const auto* see = dynamic_cast<const CTransparencyFlat*>(filled->GetTransparency());
        EXPECT_EQ(see ? see->GetLevel() : 255, int(std::lround(c.opacity * 255))) << "the text's opacity";
        auto* frame = dynamic_cast<CFrameTextDo*>(objects[0].get());
        ASSERT_EQ(frame != nullptr, c.frame);
        if (!frame) {
            EXPECT_TRUE(dynamic_cast<CArtTextDo*>(objects[0].get()));
            continue;
        }
        // The frame holds every composed line: nothing overflows and the frame is no taller than its lines.
        CTextAtt& text = *frame->GetTextAtts();
        EXPECT_FALSE(text.IsOverflowed());
        const double used = text.GetColumn().GetTextHeightUsed();
        const CRect rect = frame->GetFrameRect();
        EXPECT_EQ(int(text.GetColumn().Lines().size()), c.lines);
        EXPECT_GE(rect.Height(), used - 1);
        EXPECT_LT(rect.Height(), used + 10000);
        // The frame turns with the text about the start of its baseline.
        const O2DLtGeneral& t = frame->GetLocalTransform();
        EXPECT_NEAR(std::atan2(t.GetM21(), t.GetM11()), c.rotate, 1e-3);
        const CRect bounds = frame->GetBounds();
        EXPECT_LT(bounds.top, 120000);
        if (c.rotate == 0.0) {
            EXPECT_NEAR(bounds.left, 250000, 1000);
        } else {
            // Turned clockwise, the frame's lower-left corner swings left of the baseline's start.
            EXPECT_LT(bounds.left, 250000);
            EXPECT_GT(bounds.left, 250000 - rect.Height());
        }
    }
}

// The first line of imported frame text stands on the file's baseline, whatever the size and face.
TEST_F(PdfImportTest, FrameTextSitsOnTheFilesBaseline)
{
    struct Case {
        const char* face;
        double size;
    };
    const Case cases[] = {{"DejaVu Sans", 24}, {"DejaVu Serif", 12}, {"DejaVu Sans Mono", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        m_doc.DeleteContents();
        const std::vector<CPtr<CBaseDo>> objects = ImportObjects(OnePagePdf([&c](cairo_t* cr) {
            cairo_select_font_face(cr, c.face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cr, c.size);
            cairo_move_to(cr, 20, 150);
            cairo_show_text(cr, "Baseline");
        }));
        ASSERT_EQ(objects.size(), 1u);
        auto* frame = dynamic_cast<CFrameTextDo*>(objects[0].get());
        ASSERT_TRUE(frame);
        CTextAtt& text = *frame->GetTextAtts();
        const auto guard = text.Lock();
        const Lettrix::CLinePart* line = text.GetColumn().GetFirstLine();
        ASSERT_TRUE(line);
        O2DDblPoint baseline(line->GetBaselinePos().x, line->GetBaselinePos().y);
        text.GetTextTransform().ApplyTo(baseline);
        // A tenth of a point: what rounding to units leaves.
        EXPECT_NEAR(baseline.y, 150000, 100);
        EXPECT_NEAR(baseline.x, 20000, 100);
    }
}

// The file's faces are set in the installed family of their name, or of their metrics, or at least of their
// kind: never in fontconfig's default face, whose other widths make fixed frames wrap and words overlap.
TEST_F(PdfImportTest, TextTakesTheInstalledFaceNearestTheFilesFont)
{
    const auto firstFace = [](const QString& family) {
        const std::vector<OCFaceMatch> matches = OCFontConfig::Match(family, 400, false);
        return matches.empty() ? QString() : matches.front().family;
    };
    struct Case {
        const char* family;   // as the reader splits it from the file's font name
        bool serif;
        bool fixedPitch;
        const char* face;     // the face fontconfig then draws with
    };
    const Case cases[] = {
        {"LiberationSerif", false, false, "Liberation Serif"},
        {"Liberation Sans", false, false, "Liberation Sans"},
        {"TimesNewRoman", false, false, "Liberation Serif"},   // a face of the same metrics
        {"Arial", false, false, "Liberation Sans"},
        {"CourierNew", false, false, "Liberation Mono"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        OrvexPdfImport::CColumnObject column;
        column.family = QString::fromLatin1(c.family);
        column.serif = c.serif;
        column.fixedPitch = c.fixedPitch;
        EXPECT_EQ(firstFace(PdfImporter::InstalledFamily(column)), QString::fromLatin1(c.face));
    }
    // A face nobody has: the descriptor's kind, else the name's, picks the generic family.
    struct Kind {
        const char* family;
        bool serif;
        bool fixedPitch;
        const char* generic;
    };
    const Kind kinds[] = {
        {"Frobnitz", true, false, "serif"},
        {"Frobnitz", false, true, "monospace"},
        {"FrobnitzMono", false, false, "monospace"},
        {"Frobnitz", false, false, "sans-serif"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(std::string(k.family) + " " + k.generic);
        OrvexPdfImport::CColumnObject column;
        column.family = QString::fromLatin1(k.family);
        column.serif = k.serif;
        column.fixedPitch = k.fixedPitch;
        EXPECT_EQ(PdfImporter::InstalledFamily(column), firstFace(QString::fromLatin1(k.generic)));
    }
    EXPECT_NE(firstFace(QStringLiteral("serif")), firstFace(QStringLiteral("sans-serif")));

    // Through a whole import: the file names the face without spaces and does not embed it.
    const std::vector<CPtr<CBaseDo>> objects = ImportObjects(PdfFixtures::MakePdfWithNamedFont());
    ASSERT_EQ(objects.size(), 1u);
    const CTextAtt* text = objects[0]->GetTextAttsConst();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetStory().GetGlyph(0).GetAtts()->GetFlat().Get(Lettrix::GlyphStringFace),
              QStringLiteral("Liberation Serif"));
}

// The standard fonts a file may name without embedding them are set in the URW faces of the same metrics, never in
// the heavier, wider default sans or serif face: the lines keep the width the file laid them out at.
TEST_F(PdfImportTest, StandardFontsTheFileDoesNotEmbedTakeTheFacesOfTheirMetrics)
{
    struct Case {
        const char* baseFont;
        const char* face;
        int weight;
        bool italic;
    };
    const Case cases[] = {
        {"Helvetica", "Nimbus Sans", 400, false},
        {"Helvetica-BoldOblique", "Nimbus Sans", 700, true},
        {"Times-Roman", "Nimbus Roman", 400, false},
        {"Times-Bold", "Nimbus Roman", 700, false},
        {"Courier", "Nimbus Mono PS", 400, false},
        {"Courier-Oblique", "Nimbus Mono PS", 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseFont);
        m_doc.DeleteContents();
        const QByteArray pdf = PdfFixtures::MakeRawPdf({
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Contents 4 0 R /Resources << /Font << /F1 5 0 R "
            ">> >> >>",
            PdfFixtures::Stream("", "BT /F1 20 Tf 20 250 Td (Standard words) Tj ET"),
            "<< /Type /Font /Subtype /Type1 /BaseFont /" + QByteArray(c.baseFont) + " >>",
        });
        const std::vector<CPtr<CBaseDo>> objects = ImportObjects(pdf);
        ASSERT_EQ(objects.size(), 1u);
        const CTextAtt* text = objects[0]->GetTextAttsConst();
        ASSERT_TRUE(text);
        const auto& atts = text->GetStory().GetGlyph(0).GetAtts()->GetFlat();
        EXPECT_EQ(atts.Get(Lettrix::GlyphStringFace), QString::fromLatin1(c.face));
        // The face has the style asked for, so nothing is made bold or slanted by hand.
        const std::vector<OCFaceMatch> matches = OCFontConfig::Match(QString::fromLatin1(c.face), c.weight, c.italic);
        ASSERT_FALSE(matches.empty());
        EXPECT_EQ(matches.front().family, QString::fromLatin1(c.face));
        EXPECT_FALSE(matches.front().syntheticBold);
        EXPECT_FALSE(matches.front().syntheticItalic);
    }
}

// The files of the embedded-font cases: one font program, embedded as a simple font and as a CID font whose codes
// are not its CIDs.
struct EmbeddedFontCase {
    const char* name;
    QByteArray (*pdf)();
};

class PdfEmbeddedFontTest : public PdfImportTest, public ::testing::WithParamInterface<EmbeddedFontCase> {};

// Text in a font the file embeds is set in that font, kept among the user's imported fonts: it draws the file's
// glyphs (here the bars of a TrueType program without a character map) at the file's advances, and the font is
// not told as missing.
TEST_P(PdfEmbeddedFontTest, TextIsSetAndDrawnInTheFilesOwnFont)
{
    PdfImporter importer;
    ASSERT_TRUE(importer.Open(Write(GetParam().pdf())));
    CPdfImportOptionsDlg options(importer, nullptr);
    EXPECT_FALSE(options.ApplyStoredOptions()) << "an embedded font is no missing font";
    ASSERT_TRUE(importer.Import(&m_doc, nullptr, -1));
    const std::vector<CPtr<CBaseDo>> objects = PageObjects(0);
    ASSERT_EQ(objects.size(), 1u);
    auto* frame = dynamic_cast<CFrameTextDo*>(objects[0].get());
    ASSERT_TRUE(frame);
    CTextAtt& text = *frame->GetTextAtts();
    EXPECT_EQ(text.GetText(), QStringLiteral("ABC"));
    const QString face = text.GetStory().GetGlyph(0).GetAtts()->GetFlat().Get(Lettrix::GlyphStringFace);
    EXPECT_TRUE(face.startsWith(QStringLiteral("Bars "))) << face.toStdString();
    const std::vector<OCFaceMatch> kept = OCFontConfig::ListFaces(face);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(QFileInfo(kept[0].file).absolutePath(), QDir(CPdfEmbeddedFonts::Folder()).absolutePath());
    // 300 + 700 + 600 units of a 1000-unit em at 40 points.
    EXPECT_NEAR(text.GetTextWidth(), 64000, 100);

    // Drawn at a point to a pixel: the tall bar of A, the flat bar of B low on the line, the square of C.
    const CPtr<OrvexGDI::CLtBitmap> picture = DrawFirstPage(CSize(300, 100));
    ASSERT_TRUE(picture);
    struct Spot {
        const char* what;
        int x, y;
        bool inked;
    };
    const Spot spots[] = {
        {"A's bar", 24, 50, true}, {"above B's bar", 44, 55, false}, {"B's bar", 44, 68, true},
        {"C's square", 70, 60, true}, {"above C", 70, 45, false}, {"after the text", 90, 60, false},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.what);
        EXPECT_EQ(qRed(picture->GetPixelARGB(spot.x, spot.y)) < 128, spot.inked);
    }
}

INSTANTIATE_TEST_SUITE_P(Fonts, PdfEmbeddedFontTest,
                         ::testing::Values(EmbeddedFontCase{"SimpleTrueType", PdfFixtures::MakePdfWithTrueTypeWithoutCmap},
                                           EmbeddedFontCase{"CidFontOfItsOwnEncoding", PdfFixtures::MakePdfWithShuffledCidFont}),
                         [](const ::testing::TestParamInfo<EmbeddedFontCase>& info) { return std::string(info.param.name); });

// Text in a Type 1 program the file embeds is set in the kept program and drawn from its outlines, at the
// program's advances: H, a and g of Nimbus Sans at 20 points, with nothing beyond them.
TEST_F(PdfImportTest, TextInAnEmbeddedType1FontIsDrawn)
{
    const QString file = QStringLiteral("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1");
    ASSERT_TRUE(HasSystemFile(file)) << MissingSystemFileMessage(file);
    PdfImporter importer;
    ASSERT_TRUE(importer.Open(Write(PdfFixtures::MakePdfWithType1Program(ReadAll(file), "/Encoding /WinAnsiEncoding"))));
    ASSERT_TRUE(importer.Import(&m_doc, nullptr, -1));
    const std::vector<CPtr<CBaseDo>> objects = PageObjects(0);
    ASSERT_EQ(objects.size(), 1u);
    CTextAtt* text = objects[0]->GetTextAtts();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), QStringLiteral("Hag"));
    const QString face = text->GetStory().GetGlyph(0).GetAtts()->GetFlat().Get(Lettrix::GlyphStringFace);
    const std::vector<OCFaceMatch> kept = OCFontConfig::ListFaces(face);
    ASSERT_EQ(kept.size(), 1u) << face.toStdString();
    EXPECT_TRUE(kept[0].file.endsWith(QLatin1String(".t1")));
    // 722 + 556 + 556 units of a 1000-unit em at 20 points.
    EXPECT_NEAR(text->GetTextWidth(), 36680, 150);

    const CPtr<OrvexGDI::CLtBitmap> picture = DrawFirstPage(CSize(400, 200));
    ASSERT_TRUE(picture);
    // In pixels of half a point: the text's ink between x 20 and 94, from the cap height to the g's descender.
    int inside = 0, outside = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 400; ++x) {
            if (qRed(picture->GetPixelARGB(x, y)) >= 128)
                continue;
            (x >= 18 && x < 96 && y >= 66 && y < 112 ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 400) << "the glyphs are drawn";
    EXPECT_EQ(outside, 0);
    // H's two stems are inked and the counter between them is not.
    for (const auto& [x, inked] : {std::pair{25, true}, std::pair{33, false}, std::pair{44, true}}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(qRed(picture->GetPixelARGB(x, 80)) < 128, inked);
    }

    // Exported as a picture and published as a PDF, the page shows the same glyphs where the screen does.
    ExportOptions png;
    png.formatGuid = OrvexGDI::ContainerFormat::Png;
    png.dpi = 144.0;
    png.area = 0;
    const QString pngPath = m_dir.filePath(QStringLiteral("page.png"));
    ASSERT_EQ(CPictureExport(m_doc, 0, png).ExportPages(pngPath), CPictureExport::Result::Written);
    OrvexGDI::PDFSettings published;
    published.fileName = m_dir.filePath(QStringLiteral("published.pdf"));
    ASSERT_TRUE(PublishPdf(nullptr, &m_doc, &published));
    OrvexPdfImport::CPdfDocument reread;
    ASSERT_TRUE(reread.OpenFile(published.fileName));
    const struct Output {
        const char* what;
        QImage image;
    } outputs[] = {{"picture export", QImage(pngPath)}, {"published PDF", reread.GetThumbnail(60000, 400)}};
    for (const Output& output : outputs) {
        SCOPED_TRACE(output.what);
        ASSERT_EQ(output.image.size(), QSize(400, 200));
        // Another rasteriser (Poppler's, for the PDF) may shade the edges apart: the ink covers the same box.
        QRect screenInk, outputInk;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 400; ++x) {
                screenInk |= qRed(picture->GetPixelARGB(x, y)) < 128 ? QRect(x, y, 1, 1) : QRect();
                outputInk |= qRed(output.image.pixel(x, y)) < 128 ? QRect(x, y, 1, 1) : QRect();
            }
        }
        EXPECT_FALSE(outputInk.isEmpty()) << "the glyphs are drawn";
        EXPECT_LE(std::abs(outputInk.left() - screenInk.left()), 1);
        EXPECT_LE(std::abs(outputInk.right() - screenInk.right()), 1);
        EXPECT_LE(std::abs(outputInk.top() - screenInk.top()), 1);
        EXPECT_LE(std::abs(outputInk.bottom() - screenInk.bottom()), 1);
        for (const auto& [x, inked] : {std::pair{25, true}, std::pair{33, false}, std::pair{44, true}}) {
            SCOPED_TRACE(x);
            EXPECT_EQ(qRed(output.image.pixel(x, 80)) < 128, inked);
        }
    }
}

// The file's character and word spacing stay with the text: a justified line keeps its wide word gaps, and the
// words after them stand where the file puts them (Helvetica's a and b are 556 units, its space 278).
TEST_F(PdfImportTest, CharacterAndWordSpacingKeepTheFilesGaps)
{
    struct Case {
        const char* what;
        const char* content;
        double width;            // points
        double inkFrom, inkTo;   // where b is drawn
        double blankFrom, blankTo;
    };
    const Case cases[] = {
        {"word spacing", "BT /F1 20 Tf 10 50 Td 30 Tw (a b) Tj ET", 57.8, 58.5, 66, 23, 56},
        {"character spacing", "BT /F1 20 Tf 10 50 Td 5 Tc (a b) Tj ET", 42.8, 38.5, 46, 22, 36.5},
        {"word spacing of scaled text", "BT /F1 10 Tf 2 0 0 2 10 50 Tm 15 Tw (a b) Tj ET", 57.8, 58.5, 66, 23, 56},
        {"no spacing", "BT /F1 20 Tf 10 50 Td (a b) Tj ET", 27.8, 28.5, 36, 22, 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_doc.DeleteContents();
        const std::vector<CPtr<CBaseDo>> objects = ImportObjects(PdfFixtures::MakeRawPdf({
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R /Resources << /Font << /F1 5 0 R "
            ">> >> >>",
            PdfFixtures::Stream("", c.content),
            "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        }));
        ASSERT_EQ(objects.size(), 1u);
        CTextAtt* text = objects[0]->GetTextAtts();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->GetText(), QStringLiteral("a b"));
        EXPECT_NEAR(text->GetTextWidth(), c.width * 1000, 150);
        const CPtr<OrvexGDI::CLtBitmap> picture = DrawFirstPage(CSize(400, 200));
        ASSERT_TRUE(picture);
        // Dark pixels of the line (y 30..52 points) in a band of x, in points.
        const auto inked = [&picture](double from, double to) {
            int count = 0;
            for (int y = 60; y < 104; ++y)
                for (int x = int(from * 2); x < int(to * 2); ++x)
                    count += qRed(picture->GetPixelARGB(x, y)) < 128;
            return count;
        };
        EXPECT_GT(inked(c.inkFrom, c.inkTo), 40) << "b stands where the file puts it";
        EXPECT_EQ(inked(c.blankFrom, c.blankTo), 0) << "the gap before it is kept";
    }
}

// A kept font answers the program's own glyph for a character the file draws with several (an Arabic letter's
// joined forms), which the font's layout tables turn into the forms, and the program's glyphs for characters the
// file's map leaves out (the letters of a lam-alef ligature's code), where it answered nothing.
TEST_F(PdfImportTest, AKeptFontTakesTheProgramsOwnGlyphsWhereTheFilesMapFallsShort)
{
    using namespace OrvexPdfImport::detail;
    const QString path = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const CPtr<OCFontFace> original = OCFontFace::Open(path);
    ASSERT_TRUE(original) << "install " << PackageOfSystemFile(path).toStdString();
    const QByteArray program = ReadAll(path);
    const quint32 beh = original->GetGlyphIndex(U'\u0628'), behFinal = original->GetGlyphIndex(U'\uFE90');
    const quint32 behMiddle = original->GetGlyphIndex(U'\uFE92');
    const quint32 lam = original->GetGlyphIndex(U'\u0644'), alef = original->GetGlyphIndex(U'\u0627');
    ASSERT_TRUE(beh && behFinal && behMiddle && lam && alef && beh != behFinal);
    // The file draws beh in its final and middle forms, never alone, and names lam and alef only together.
    const std::optional<LoadableFont> font =
        MakeLoadableFont(FontProgramKind::Sfnt, program,
                         {{U'\u0628', int(behFinal), {}}, {U'\u0628', int(behMiddle), {}}, {U'x', int(original->GetGlyphIndex(U'x')), {}}},
                         QStringLiteral("Kept Arabic"));
    ASSERT_TRUE(font);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kept.ttf"));
    WriteAll(file, font->program);
    const CPtr<OCFontFace> kept = OCFontFace::Open(file);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetGlyphIndex(U'\u0628'), beh);
    EXPECT_EQ(kept->GetGlyphIndex(U'\u0644'), lam);
    EXPECT_EQ(kept->GetGlyphIndex(U'\u0627'), alef);
    EXPECT_EQ(kept->GetGlyphIndex(U'x'), original->GetGlyphIndex(U'x'));
}

// Arabic set in an embedded CID TrueType font, its joined forms drawn left to right as the page shows them: the
// text comes in in reading order, and drawn in the kept font it shows the same joined glyphs where the file does.
TEST_F(PdfImportTest, ArabicInAnEmbeddedCidFontComesInReadableAndJoined)
{
    const QString path = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const CPtr<OCFontFace> original = OCFontFace::Open(path);
    ASSERT_TRUE(original) << "install " << PackageOfSystemFile(path).toStdString();
    const QByteArray program = ReadAll(path);
    // Three behs: on the page the final form, the middle one and the initial one, from the left; the file's map
    // names all three beh.
    const char32_t forms[] = {U'\uFE90', U'\uFE92', U'\uFE91'};
    const char32_t letters[] = {U'\u0628', U'\u0628', U'\u0628'};
    QByteArray shown, toUnicode, widths;
    const double perThousand = 1000.0 / original->GetMetrics().unitsPerEm;
    for (int i = 0; i < 3; ++i) {
        const unsigned glyph = original->GetGlyphIndex(forms[i]);
        ASSERT_NE(glyph, 0u);
        const QByteArray code = QByteArray::number(glyph, 16).rightJustified(4, '0');
        shown += "<" + code + ">";
        widths += QByteArray::number(glyph) + " [" + QByteArray::number(std::lround(original->GetAdvance(glyph) * perThousand)) + "] ";
        toUnicode += "<" + code + "> <" + QByteArray::number(uint(letters[i]), 16).rightJustified(4, '0') + "> ";
    }
    const QByteArray cmap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                            "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                            "/CMapName /Arabic-UCS def /CMapType 2 def\n"
                            "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                            "3 beginbfchar " + toUnicode + "endbfchar\n"
                            "endcmap CMapName currentdict /CMap defineresource pop end end";
    const QByteArray pdf = PdfFixtures::MakeRawPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        PdfFixtures::Stream("", "BT /F1 40 Tf 10 40 Td [" + shown + "] TJ ET"),
        "<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+DejaVuSans /Encoding /Identity-H /DescendantFonts [6 0 R]"
        " /ToUnicode 8 0 R >>",
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /ABCDEF+DejaVuSans"
        " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor 7 0 R"
        " /CIDToGIDMap /Identity /W [" + widths + "] >>",
        "<< /Type /FontDescriptor /FontName /ABCDEF+DejaVuSans /Flags 32 /FontBBox [-1021 -463 1793 1232]"
        " /ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 /FontFile2 9 0 R >>",
        PdfFixtures::Stream("", cmap),
        PdfFixtures::Stream("/Length1 " + QByteArray::number(program.size()), program),
    });
    PdfImporter importer;
    ASSERT_TRUE(importer.Open(Write(pdf)));
    const CPtr<OrvexGDI::CLtBitmap> poppler = importer.GetThumbnail(60000);
    ASSERT_TRUE(importer.Import(&m_doc, nullptr, -1));
    const std::vector<CPtr<CBaseDo>> objects = PageObjects(0);
    ASSERT_EQ(objects.size(), 1u);
    ASSERT_TRUE(objects[0]->GetTextAttsConst());
    EXPECT_EQ(objects[0]->GetTextAttsConst()->GetText(), QString::fromUcs4(U"\u0628\u0628\u0628", 3));
    const CPtr<OrvexGDI::CLtBitmap> picture = DrawFirstPage(CSize(100, 100));
    ASSERT_TRUE(picture && poppler);
    // The ink of each: where it starts and ends along the line, and how much there is.
    const auto ink = [](const CPtr<OrvexGDI::CLtBitmap>& drawn) {
        int left = 100, right = -1, count = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (qGreen(drawn->GetPixelARGB(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    ++count;
                }
        return std::array<int, 3>{left, right, count};
    };
    const std::array<int, 3> ours = ink(picture), file = ink(poppler);
    ASSERT_GT(file[2], 50);
    EXPECT_NEAR(ours[1] - ours[0], file[1] - file[0], 3) << "as long as the file's joined word";
    EXPECT_NEAR(ours[2], file[2], file[2] / 5) << "the same glyphs";
    EXPECT_NEAR(ours[0], file[0], 4);
}

// A font kept from an earlier import is read only when a text asks for its family: another kept font that nothing
// asks for stays out of the program's fonts.
TEST_F(PdfImportTest, AKeptFontIsReadOnlyWhenItsFamilyIsAskedFor)
{
    using namespace OrvexPdfImport::detail;
    const QString folder = CPdfEmbeddedFonts::Folder();
    ASSERT_FALSE(folder.isEmpty());
    const auto keep = [&folder](const QString& family) {
        const std::optional<LoadableFont> font =
            MakeLoadableFont(FontProgramKind::Sfnt, TinyTrueType::WithoutCmap(), {{U'A', 2, {}}, {U'B', 3, {}}}, family);
        const QString path = font ? CPdfEmbeddedFonts::FileFor(folder, family, QStringLiteral(".ttf")) : QString();
        EXPECT_FALSE(path.isEmpty());
        if (!path.isEmpty())
            WriteAll(path, font->program);
        return path;
    };
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper();
    const QString asked = QStringLiteral("Kept Bars %1").arg(tag);
    const QString notAsked = QStringLiteral("Other Bars %1").arg(tag);
    const QString askedPath = keep(asked);
    keep(notAsked);
    const auto listed = [](const QString& family) {
        const std::vector<OCFaceMatch> all = OCFontConfig::ListFaces();
        return std::any_of(all.begin(), all.end(), [&family](const OCFaceMatch& face) { return face.family == family; });
    };
    CPdfEmbeddedFonts::LoadWhenAskedFor();
    EXPECT_FALSE(listed(asked));

    const std::vector<OCFaceMatch> matches = OCFontConfig::Match(asked, 400, false);
    ASSERT_FALSE(matches.empty());
    EXPECT_TRUE(matches.front().familyFound);
    EXPECT_EQ(QFileInfo(matches.front().file).absoluteFilePath(), QFileInfo(askedPath).absoluteFilePath());
    EXPECT_TRUE(listed(asked));
    EXPECT_FALSE(listed(notAsked));
    EXPECT_FALSE(OCFontConfig::IsInstalled(QStringLiteral("No Kept Font %1").arg(tag)));
}

// A family asked for before its kept file is there is found once the file is: a missed family is looked for
// again when its files change, not given up for the rest of the run.
TEST_F(PdfImportTest, AKeptFontWrittenAfterItsFamilyWasMissedIsFoundWhenAskedAgain)
{
    using namespace OrvexPdfImport::detail;
    const QString folder = CPdfEmbeddedFonts::Folder();
    ASSERT_FALSE(folder.isEmpty());
    const QString family =
        QStringLiteral("Late Bars %1").arg(QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper());
    CPdfEmbeddedFonts::LoadWhenAskedFor();
    EXPECT_FALSE(OCFontConfig::IsInstalled(family));
    EXPECT_FALSE(OCFontConfig::IsInstalled(family)) << "asked twice, still missing";

    const std::optional<LoadableFont> font =
        MakeLoadableFont(FontProgramKind::Sfnt, TinyTrueType::WithoutCmap(), {{U'A', 2, {}}}, family);
    ASSERT_TRUE(font);
    WriteAll(CPdfEmbeddedFonts::FileFor(folder, family, QStringLiteral(".ttf")), font->program);
    const std::vector<OCFaceMatch> matches = OCFontConfig::Match(family, 400, false);
    ASSERT_FALSE(matches.empty());
    EXPECT_TRUE(matches.front().familyFound);
}

// A font that could not be kept is kept on the next request once the cause is gone: here a folder stood where
// its file goes. A kept file that is damaged is written again rather than given up.
TEST_F(PdfImportTest, AFontThatFailedToInstallIsInstalledOnTheNextRequest)
{
    using namespace OrvexPdfImport::detail;
    const QString folder = CPdfEmbeddedFonts::Folder();
    ASSERT_FALSE(folder.isEmpty());
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper();
    const auto embedded = [](const QString& family) {
        OrvexPdfImport::CEmbeddedFont font;
        font.family = family;
        if (const std::optional<LoadableFont> made =
                MakeLoadableFont(FontProgramKind::Sfnt, TinyTrueType::WithoutCmap(), {{U'A', 2, {}}}, family))
            font.program = made->program;
        return font;
    };

    const OrvexPdfImport::CEmbeddedFont blocked = embedded(QStringLiteral("Blocked Bars %1").arg(tag));
    ASSERT_FALSE(blocked.program.isEmpty());
    const QString blockedPath = CPdfEmbeddedFonts::FileFor(folder, blocked.family, QStringLiteral(".ttf"));
    ASSERT_TRUE(QDir().mkpath(blockedPath));
    EXPECT_TRUE(CPdfEmbeddedFonts::Install(blocked).isEmpty());
    ASSERT_TRUE(QDir(blockedPath).removeRecursively());
    EXPECT_EQ(CPdfEmbeddedFonts::Install(blocked), blocked.family);
    EXPECT_TRUE(OCFontConfig::IsInstalled(blocked.family));

    const OrvexPdfImport::CEmbeddedFont damaged = embedded(QStringLiteral("Damaged Bars %1").arg(tag));
    const QString damagedPath = CPdfEmbeddedFonts::FileFor(folder, damaged.family, QStringLiteral(".ttf"));
    WriteAll(damagedPath, QByteArray("not a font"));
    EXPECT_EQ(CPdfEmbeddedFonts::Install(damaged), damaged.family);
    EXPECT_TRUE(OCFontConfig::IsInstalled(damaged.family));
    EXPECT_EQ(ReadAll(damagedPath), damaged.program);
}

// Content drawn with a blend mode becomes a group of that mode; a transparency group becomes a group with its
// opacity; both keep what they hold.
TEST_F(PdfImportTest, BlendedContentAndTransparencyGroupsBecomeGroupsThatKeepThem)
{
    const std::vector<CPtr<CBaseDo>> objects = ImportObjects(OnePagePdf([](cairo_t* cr) {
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
        cairo_rectangle(cr, 150, 150, 40, 40);
        cairo_fill(cr);
        cairo_rectangle(cr, 170, 170, 40, 40);
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.5);
    }));
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_TRUE(dynamic_cast<CQsGroup1Do*>(objects[0].get()));
    // The blended square: a group of Multiply holding it, at its place.
    CGroupDo* multiply = dynamic_cast<CGroupDo*>(objects[1].get());
    ASSERT_TRUE(multiply);
    EXPECT_EQ(multiply->GetBlendMode(), int(Fill::Multiply));
    const CRect square = multiply->GetBounds();
    EXPECT_NEAR(square.left, 30000, 100);
    EXPECT_NEAR(square.right, 70000, 100);
    // The half-transparent group with both its squares.
    CGroupDo* group = dynamic_cast<CGroupDo*>(objects[2].get());
    ASSERT_TRUE(group);
    EXPECT_NEAR(group->GetOpacity(), 128, 1);
    EXPECT_EQ(group->GetBlendMode(), int(Fill::Normal));
    const CRect both = group->GetBounds();
    EXPECT_NEAR(both.left, 150000, 100);
    EXPECT_NEAR(both.right, 210000, 100);

    // Drawn as the file draws them: red times blue is black where the squares meet; the group is made whole,
    // then half shown, so its squares' overlap is no darker than the rest of it.
    const CPtr<OrvexGDI::CLtBitmap> picture = DrawFirstPage(CSize(300, 300));
    ASSERT_TRUE(picture);
    struct Spot {
        const char* what;
        int x, y;
        QRgb colour;
    };
    const Spot spots[] = {
        {"red alone", 20, 20, qRgb(255, 0, 0)},       {"red times blue", 40, 40, qRgb(0, 0, 0)},
        {"blue on white", 60, 60, qRgb(0, 0, 255)},   {"half green", 160, 160, qRgb(128, 255, 128)},
        {"overlap in the group", 180, 180, qRgb(128, 255, 128)},
    };
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.what);
        const QRgb got = picture->GetPixelARGB(spot.x, spot.y);
        EXPECT_NEAR(qRed(got), qRed(spot.colour), 4);
        EXPECT_NEAR(qGreen(got), qGreen(spot.colour), 4);
        EXPECT_NEAR(qBlue(got), qBlue(spot.colour), 4);
    }
}

// Content blended with what lies below blends with the page's own content alone, as the file draws it, not with
// the white paper: a red square blended over nothing stays red (Difference with white would make it cyan), and
// over a green bar it takes the blend of the two.
TEST_F(PdfImportTest, BlendsStartFromThePagesContentNotFromThePaper)
{
    struct Case {
        const char* what;
        const char* content;
        QRgb overGreen;
        QRgb overNothing;
    };
    const Case cases[] = {
        {"difference", "/G1 gs 1 0 0 rg 10 10 40 40 re f", qRgb(255, 255, 0), qRgb(255, 0, 0)},
        {"exclusion", "/G2 gs 1 0 0 rg 10 10 40 40 re f", qRgb(255, 255, 0), qRgb(255, 0, 0)},
        {"screen", "/G3 gs 1 0 0 rg 10 10 40 40 re f", qRgb(255, 255, 0), qRgb(255, 0, 0)},
        {"a group painted with difference", "/G1 gs /X1 Do", qRgb(255, 255, 0), qRgb(255, 0, 0)},
        {"normal", "1 0 0 rg 10 10 40 40 re f", qRgb(255, 0, 0), qRgb(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_doc.DeleteContents();
        const QByteArray pdf = PdfFixtures::MakeRawPdf({
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R /Resources << /XObject << /X1 5 0 R >>"
            " /ExtGState << /G1 6 0 R /G2 7 0 R /G3 8 0 R >> >> >>",
            PdfFixtures::Stream("", QByteArray("0 1 0 rg 0 0 30 100 re f ") + c.content),
            PdfFixtures::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Group << /S /Transparency /I true >>",
                                "1 0 0 rg 10 10 40 40 re f"),
            "<< /Type /ExtGState /BM /Difference >>",
            "<< /Type /ExtGState /BM /Exclusion >>",
            "<< /Type /ExtGState /BM /Screen >>",
        });
        PdfImporter importer;
        ASSERT_TRUE(importer.Open(Write(pdf)));
        const CPtr<OrvexGDI::CLtBitmap> poppler = importer.GetThumbnail(60000);
        ASSERT_TRUE(importer.Import(&m_doc, nullptr, -1));
        const CPtr<OrvexGDI::CLtBitmap> picture = DrawFirstPage(CSize(100, 100));
        ASSERT_TRUE(picture && poppler);
        struct Spot {
            const char* where;
            int x, y;
            QRgb colour;
        };
        for (const Spot& spot : {Spot{"over the green bar", 20, 70, c.overGreen}, Spot{"over nothing", 40, 70, c.overNothing},
                                 Spot{"the bar alone", 20, 20, qRgb(0, 255, 0)}, Spot{"the paper", 70, 20, qRgb(255, 255, 255)}}) {
            SCOPED_TRACE(spot.where);
            for (const CPtr<OrvexGDI::CLtBitmap>& drawn : {picture, poppler}) {
                const QRgb got = drawn->GetPixelARGB(spot.x, spot.y);
                EXPECT_NEAR(qRed(got), qRed(spot.colour), 4);
                EXPECT_NEAR(qGreen(got), qGreen(spot.colour), 4);
                EXPECT_NEAR(qBlue(got), qBlue(spot.colour), 4);
            }
        }
    }
}

// A line of no width is a hairline, one device pixel wide whatever the zoom, where it used to vanish; a thin line
// of some width keeps it. Both are drawn over the rows the file puts them on.
TEST_F(PdfImportTest, HairlinesAreDrawnOneDevicePixelWide)
{
    const QByteArray pdf = PdfFixtures::MakeRawPdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>",
        PdfFixtures::Stream("", "0 0 0 RG 0 w 10 60.5 m 90 60.5 l S 2 w 10 30 m 90 30 l S"),
    });
    PdfImporter importer;
    ASSERT_TRUE(importer.Open(Write(pdf)));
    ASSERT_TRUE(importer.Import(&m_doc, nullptr, -1));
    for (const int scale : {1, 4}) {
        SCOPED_TRACE(scale);
        const CPtr<OrvexGDI::CLtBitmap> picture = DrawFirstPage(CSize(100 * scale, 100 * scale));
        ASSERT_TRUE(picture);
        const auto inkedRows = [&](int from, int to) {
            int rows = 0;
            for (int y = from * scale; y < to * scale; ++y)
                rows += qGreen(picture->GetPixelARGB(50 * scale, y)) < 128 ? 1 : 0;
            return rows;
        };
        EXPECT_GE(inkedRows(37, 42), 1) << "the hairline shows";
        EXPECT_LE(inkedRows(37, 42), 2) << "one device pixel, perhaps split over two";
        EXPECT_NEAR(inkedRows(65, 75), 2 * scale, 1) << "the 2 point line keeps its width";
    }
}

// A smooth shading becomes one object with a gradient fill, drawn in the file's own colours: bands of it would
// show lighter seams where their edges meet.
TEST_F(PdfImportTest, ASmoothShadingBecomesOneGradientFilledObjectInItsColours)
{
    const std::vector<CPtr<CBaseDo>> objects = ImportObjects(OnePagePdf(
        [](cairo_t* cr) { PdfFixtures::FillWithRamp(cr, QRectF(0, 0, 200, 100), qRgb(110, 145, 0), qRgb(0, 0, 255)); },
        QSizeF(200, 100)));
    ASSERT_EQ(objects.size(), 1u);
    const OrvexGDI::CFill* fill = objects[0]->GetBrushFill(false, false);
    ASSERT_TRUE(fill);
    EXPECT_EQ(fill->GetFillType(), OrvexGDI::CFill::TypeLinear);

    // Drawn at a point to a pixel: the colours of the ramp where the file puts them.
    const CPtr<OrvexGDI::CLtBitmap> picture = DrawFirstPage(CSize(200, 100));
    ASSERT_TRUE(picture);
    for (const int x : {10, 100, 190}) {
        SCOPED_TRACE(x);
        const double f = (x + 0.5) / 200.0;
        const QRgb got = picture->GetPixelARGB(x, 50);
        EXPECT_NEAR(qRed(got), 110 * (1 - f), 4);
        EXPECT_NEAR(qGreen(got), 145 * (1 - f), 4);
        EXPECT_NEAR(qBlue(got), 255 * f, 4);
    }
}

// Letters larger than a document can hold come only from a damaged or hostile file: left out, the rest stays.
TEST_F(PdfImportTest, TextTooLargeForADocumentIsLeftOut)
{
    const std::vector<CPtr<CBaseDo>> objects = ImportObjects(OnePagePdf([](cairo_t* cr) {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 20);
        cairo_move_to(cr, 20, 50);
        cairo_show_text(cr, "Kept");
        cairo_set_font_size(cr, 1e7);
        cairo_move_to(cr, 20, 150);
        cairo_show_text(cr, "Huge");
    }));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0]->GetTextAttsConst()->GetText(), QStringLiteral("Kept"));
}

TEST_F(PdfImportTest, OnePageOfSeveralGoesToAOnePageDocument)
{
    const QByteArray pdf = PdfFixtures::MakePdf({{QSizeF(100, 100), {}},
                                                 {QSizeF(200, 150), [](cairo_t* cr) {
                                                      cairo_rectangle(cr, 10, 10, 50, 50);
                                                      cairo_fill(cr);
                                                  }}});
    PdfImporter importer;
    ASSERT_TRUE(importer.Open(Write(pdf)));
    EXPECT_EQ(importer.GetPageCount(), 2);
    ASSERT_TRUE(importer.Import(&m_doc, nullptr, 1));
    EXPECT_EQ(m_doc.GetPageCount(), 1);
    EXPECT_EQ(m_doc.GetDocModel()->GetSheetSize(), CSize(200000, 150000));
    EXPECT_EQ(PageObjects(0).size(), 1u);
    EXPECT_FALSE(importer.Import(&m_doc, nullptr, 2));
}

// A file without pages would have left a document without pages: it is refused and the document keeps its own.
TEST_F(PdfImportTest, FileWithoutPagesIsRefusedAndTheDocumentKeepsItsPages)
{
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(72000, 72000));
    model.SetPageCount(3);
    m_doc.InitFromDocModel(model, false);
    ASSERT_EQ(m_doc.GetPageCount(), 3);

    PdfImporter importer;
    ASSERT_TRUE(importer.Open(Write(PdfFixtures::MakePdfWithoutPages())));
    EXPECT_EQ(importer.GetPageCount(), 0);
    EXPECT_FALSE(importer.Import(&m_doc, nullptr, -1));
    EXPECT_FALSE(importer.WasCancelled());
    EXPECT_EQ(m_doc.GetPageCount(), 3);
}

// A page tree that loops back on itself hides the pages behind the loop: the pages before it are imported and
// the loss is told as a problem.
TEST_F(PdfImportTest, PagesBeforeALoopInThePageTreeAreImported)
{
    PdfImporter importer;
    ASSERT_TRUE(importer.Open(Write(PdfFixtures::MakePdfWithPageTreeLoop())));
    ASSERT_TRUE(importer.Import(&m_doc, nullptr, -1));
    EXPECT_GE(m_doc.GetPageCount(), 1);
    EXPECT_LT(m_doc.GetPageCount(), 3);
    EXPECT_EQ(m_doc.GetDocModel()->GetSheetSize(), CSize(200000, 100000));
    ASSERT_EQ(PageObjects(0).size(), 1u);
    const CRect square = PageObjects(0)[0]->GetBounds();
    EXPECT_NEAR(square.left, 10000, 100);
    EXPECT_NEAR(square.bottom, 90000, 100);
    EXPECT_FALSE(importer.ErrorsText().isEmpty());
}

TEST_F(PdfImportTest, OpeningBadFilesShowsTheImportFailure)
{
    const QByteArray good = OnePagePdf([](cairo_t* cr) { cairo_paint(cr); });
    // Each message says why after the path.
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"no pages", PdfFixtures::MakePdfWithoutPages(), "It has no pages."},
        {"damaged", good.left(good.size() / 3) + QByteArray(200, '\0'), "It is damaged."},
        {"locked without a prompt", PdfFixtures::Encrypt(good, "user", "owner", true), "It is encrypted with a password."},
        {"forbidding its content", PdfFixtures::Encrypt(good, "", "owner", false),
         "It does not let its content be copied without its owner's password."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(c.bytes, "bad.pdf");
        PdfMessages messages;
        CVantilDoc doc;
        EXPECT_FALSE(doc.OnOpenDocument(path));
        EXPECT_EQ(doc.GetPageCount(), 0);
        ASSERT_EQ(messages.texts.size(), 1u);
        EXPECT_EQ(messages.texts[0], PdfImporter::OpenFailureText(path) + QStringLiteral("\n\n") + QLatin1String(c.reason));
        EXPECT_TRUE(messages.texts[0].contains(path));
    }
}

TEST_F(PdfImportTest, LockedFileAsksForThePasswordUntilItFits)
{
    const QByteArray locked = PdfFixtures::Encrypt(OnePagePdf([](cairo_t* cr) {
        cairo_rectangle(cr, 10, 10, 50, 50);
        cairo_fill(cr);
    }), "user", "owner", false);
    const QString path = Write(locked);
    struct Case {
        const char* name;
        std::vector<std::optional<QString>> answers;
        bool opens;
        int asked;
    };
    const Case cases[] = {
        // The user's password opens the file, but it forbids taking the content out: asked again.
        {"owner after wrong ones", {QStringLiteral("nope"), QStringLiteral("user"), QStringLiteral("owner")}, true, 3},
        {"cancelled", {QStringLiteral("nope"), std::nullopt}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0;
        PdfImporter::SetPasswordPrompt([&](const QString& prompted) -> std::optional<QString> {
            EXPECT_EQ(prompted, path);
            return asked < int(c.answers.size()) ? c.answers[size_t(asked++)] : std::nullopt;
        });
        PdfMessages messages;
        CVantilDoc doc;
        EXPECT_EQ(doc.OnOpenDocument(path), c.opens);
        EXPECT_EQ(asked, c.asked);
        // A cancelled prompt cancels the open without a message.
        EXPECT_TRUE(messages.texts.empty());
        EXPECT_EQ(doc.GetPageCount(), c.opens ? 1 : 0);
    }
    PdfImporter::SetPasswordPrompt({});
}

TEST_F(PdfImportTest, APasswordBeyondAsciiOpensTheFile)
{
    const QByteArray locked = PdfFixtures::Encrypt(OnePagePdf([](cairo_t* cr) {
        cairo_rectangle(cr, 10, 10, 50, 50);
        cairo_fill(cr);
    }), "user", "Gr\xc3\xbc\xc3\x9f" "e\xe2\x82\xac", false);
    const QString path = Write(locked);
    int asked = 0;
    PdfImporter::SetPasswordPrompt([&](const QString&) -> std::optional<QString> {
        ++asked;
        return QStringLiteral("Gr\u00fc\u00dfe\u20ac");
    });
    CVantilDoc doc;
    EXPECT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(doc.GetPageCount(), 1);
    PdfImporter::SetPasswordPrompt({});
}

TEST_F(PdfImportTest, CancelledWalkLeavesNoDocument)
{
    const QByteArray pdf = OnePagePdf([](cairo_t* cr) {
        for (int i = 0; i < 300; ++i) {
            cairo_rectangle(cr, i % 30 * 10, i / 30 * 10, 5, 5);
            cairo_fill(cr);
        }
    });
    PdfImporter importer;
    ASSERT_TRUE(importer.Open(Write(pdf)));
    importer.SetCancelCheck([] { return true; });
    EXPECT_FALSE(importer.Import(&m_doc, nullptr, -1));
    EXPECT_TRUE(importer.WasCancelled());
}

// A picture whose decoder runs over its bounds refuses the import (not a cancel); the busy window's cancel
// stops it while it decodes.
TEST_F(PdfImportTest, APictureBombRefusesTheImportOrIsCancelled)
{
    const QString path = Write(PdfFixtures::MakePdfWithJbig2Picture(PdfFixtures::Jbig2Page(40000, 40000)));
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "over memory");
        PdfImporter importer;
        ASSERT_TRUE(importer.Open(path));
        OrvexPdfImport::CWalkLimits limits = importer.GetPdfDocument().GetLimits();
        limits.maxDecodeBytes = limits.decodeBaseBytes = cancel ? qint64(1) << 30 : 32 << 20;
        importer.GetPdfDocument().SetLimits(limits);
        importer.SetCancelCheck([cancel] { return cancel; });
        CVantilDoc doc;
        EXPECT_FALSE(importer.Import(&doc, nullptr, -1));
        EXPECT_EQ(importer.WasCancelled(), cancel);
    }
}

// A page whose content decodes without end (a JBIG2 page of 100000 x 100000 pixels as its content stream) is
// stopped at the usual bounds and refuses the import, and the message says why.
TEST_F(PdfImportTest, APageWhoseContentRunsOverItsBoundsRefusesTheImportAndSaysWhy)
{
    const QString path = Write(PdfFixtures::MakePdfWithJbig2Content(PdfFixtures::Jbig2Page(100000, 100000, 100000, 100000)));
    PdfMessages messages;
    CVantilDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.texts[0], PdfImporter::OpenFailureText(path) +
                                     QStringLiteral("\n\nReading page 1 of it takes more memory or time than any page may."));
}

// Answers the import window's question: cancelled once it was asked that often.
class CancelAfterAsking : public PdfImporter::CancelWindow {
public:
    CancelAfterAsking(int cancelAt, int& asked, QString& caption, const QString& shown)
        : m_cancelAt(cancelAt), m_asked(asked)
    {
        caption = shown;
    }
    bool IsCancelled() override { return ++m_asked >= m_cancelAt; }

private:
    int m_cancelAt;
    int& m_asked;
};

TEST_F(PdfImportTest, CancelInTheImportWindowLeavesAnEmptyDocumentWithoutAMessage)
{
    const QString path = Write(OnePagePdf([](cairo_t* cr) {
        for (int i = 0; i < 300; ++i) {
            cairo_rectangle(cr, i % 30 * 10, i / 30 * 10, 5, 5);
            cairo_fill(cr);
        }
    }));
    for (const int cancelAt : {1, 1000000}) {
        SCOPED_TRACE(cancelAt);
        int asked = 0;
        QString caption;
        PdfImporter::SetCancelWindowFactory([&](const QString& shown) {
            return std::make_unique<CancelAfterAsking>(cancelAt, asked, caption, shown);
        });
        PdfMessages messages;
        CVantilDoc doc;
        const bool opened = doc.OnOpenDocument(path);
        PdfImporter::SetCancelWindowFactory({});
        EXPECT_FALSE(caption.isEmpty());
        EXPECT_GT(asked, 0) << "the walk asks the window";
        EXPECT_TRUE(messages.texts.empty());
        if (cancelAt == 1) {
            EXPECT_FALSE(opened);
            EXPECT_EQ(doc.GetPageCount(), 0);
        } else {
            EXPECT_TRUE(opened);
            EXPECT_EQ(doc.GetPageCount(), 1);
        }
    }
}

// Counts the busy windows open while it lives; never cancels.
class CountedImportWindow : public PdfImporter::CancelWindow {
public:
    explicit CountedImportWindow(int& open) : m_open(open) { ++m_open; }
    ~CountedImportWindow() override { --m_open; }
    bool IsCancelled() override { return false; }

private:
    int& m_open;
};

// The busy window is modal over every other, so a message shown under it could never be answered: the
// missing-font notice after a successful import and the refusal of a damaged file both come after it closed.
TEST_F(PdfImportTest, MessagesAfterAnImportComeOnceItsBusyWindowIsGone)
{
    const QByteArray missingFont = PdfFixtures::MakePdfWithMissingFont();
    const QByteArray noPages = PdfFixtures::MakePdfWithoutPages();
    for (const QByteArray* bytes : {&missingFont, &noPages}) {
        SCOPED_TRACE(bytes == &missingFont ? "missing font" : "no pages");
        int open = 0;
        PdfImporter::SetCancelWindowFactory([&](const QString&) { return std::make_unique<CountedImportWindow>(open); });
        struct Recorder : OCMessageResponder {
            int& open;
            std::vector<int> openAtMessage;
            explicit Recorder(int& o) : open(o) {}
            int Respond(const OCModalRequest&) override
            {
                openAtMessage.push_back(open);
                return IDOK;
            }
        };
        auto recorder = std::make_unique<Recorder>(open);
        Recorder* seen = recorder.get();
        std::unique_ptr<OCMessageResponder> previous = OCSetResponder(std::move(recorder));
        {
            CVantilDoc doc;
            doc.OnOpenDocument(Write(*bytes));
        }
        PdfImporter::SetCancelWindowFactory({});
        EXPECT_FALSE(seen->openAtMessage.empty()) << "a message was expected";
        for (const int openThen : seen->openAtMessage)
            EXPECT_EQ(openThen, 0);
        OCSetResponder(std::move(previous));
    }
}

TEST_F(PdfImportTest, ProblemsAreToldOnceWithTheirPages)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> errors;   // page, type
        unsigned message;
        int count, pages, firstPage;
    };
    const Case cases[] = {
        {"newer version only", {{-1, OrvexPdfImport::ErrorNewerVersion}}, 1696, 1, 0, -1},
        {"third and fifth pages", {{2, OrvexPdfImport::ErrorSyntax}, {4, OrvexPdfImport::ErrorUnimplemented}}, 1697, 2, 2, 2},
        {"two on one page", {{1, OrvexPdfImport::ErrorSyntax}, {1, OrvexPdfImport::ErrorSyntax}}, 1697, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdfImporter importer;
        // A name with a message insert in it must come through as it is.
        ASSERT_TRUE(importer.Open(Write(OnePagePdf({}), "report%3.pdf")));
        auto& errors = const_cast<PdfImportErrorHandler&>(importer.GetErrorHandler());
        for (const auto& [page, type] : c.errors) {
            errors.SetCurrentPage(page);
            errors.OnError(type);
        }
        errors.SetCurrentPage(-1);
        EXPECT_EQ(errors.GetErrorCount(), c.count);
        EXPECT_EQ(errors.GetAffectedPages(), c.pages);
        EXPECT_EQ(errors.GetFirstErrorPage(), c.firstPage);
        const QString expected =
            c.message == 1696 ? LoadResString(1696).arg(errors.GetPath())
                              : LoadResString(1697).arg(errors.GetPath(), QString::number(c.count),
                                                        QString::number(c.pages), QString::number(c.firstPage + 1));
        EXPECT_EQ(importer.ErrorsText(), expected);
        EXPECT_TRUE(expected.contains(QStringLiteral("report%3.pdf")));
        PdfMessages messages;
        importer.ReportErrors();
        EXPECT_EQ(messages.texts, std::vector<QString>{expected});
    }
    // No problem, no message.
    PdfImporter clean;
    ASSERT_TRUE(clean.Open(Write(OnePagePdf({}))));
    PdfMessages messages;
    clean.ReportErrors();
    EXPECT_TRUE(messages.texts.empty());
}

TEST_F(PdfImportTest, StoredOptionsReachTheReader)
{
    // The user's settings in the test's private home.
    OCAppRegistry::Instance()->Init(QStringLiteral("Mivora"), QStringLiteral("Common"), QStringLiteral("Mivora"),
                                    QStringLiteral("PdfImportTest"), QStringLiteral("Misc"));
    OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings)->DeleteKey(QStringLiteral("Settings"));
    PdfImporter importer;
    ASSERT_TRUE(importer.Open(Write(OnePagePdf({}))));
    CPdfImportOptionsDlg options(importer, nullptr);
    EXPECT_FALSE(options.GetTextFidelity());
    EXPECT_TRUE(options.GetPageCrop());
    options.SetTextFidelity(true);
    options.SetPageCrop(false);
    // A file without text uses no font: nothing to substitute.
    EXPECT_FALSE(options.ApplyStoredOptions());
    EXPECT_EQ(importer.GetPdfDocument().GetTextFidelity(), 1);
    EXPECT_EQ(importer.GetPdfDocument().GetPageClipArea(), 0);
    // Written back and read by the next import.
    CPdfImportOptionsDlg next(importer, nullptr);
    EXPECT_TRUE(next.GetTextFidelity());
    EXPECT_FALSE(next.GetPageCrop());
}

} // namespace

// A one-bit picture placed between pixels covers every pixel it touches, as Poppler draws it: its rows no longer
// start a pixel lower and its columns a pixel further right than the file's drawing.
TEST_F(PdfImportTest, OneBitPicturesBetweenPixelsCoverThePixelsTheyTouch)
{
    // 8 x 8 samples, the top row and the left column set.
    QByteArray oneBit(1, char(0xFF));
    for (int i = 1; i < 8; ++i)
        oneBit.append(char(0x80));
    struct Case {
        const char* place;
        bool wholePicture;   // else only its extent: Poppler gives some samples a pixel more than others
    };
    for (const Case& c : {Case{"40 0 0 40 10.3 50.3 cm", true}, Case{"40 0 0 40 10.7 50.7 cm", true},
                          Case{"37 0 0 37 10.5 50.5 cm", false}}) {
        const char* place = c.place;
        for (const char* kind : {"/ImageMask true /Decode [1 0]", "/BitsPerComponent 1 /ColorSpace /DeviceGray /Decode [1 0]"}) {
            SCOPED_TRACE(std::string(place) + " " + kind);
            m_doc.DeleteContents();
            const QByteArray pdf = PdfFixtures::MakeRawPdf({
                "<< /Type /Catalog /Pages 2 0 R >>",
                "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R"
                " /Resources << /XObject << /I1 5 0 R >> >> >>",
                PdfFixtures::Stream("", QByteArray("0 0 0 rg q ") + place + " /I1 Do Q"),
                PdfFixtures::Stream("/Type /XObject /Subtype /Image /Width 8 /Height 8 " + QByteArray(kind), oneBit),
            });
            PdfImporter importer;
            ASSERT_TRUE(importer.Open(Write(pdf)));
            const CPtr<OrvexGDI::CLtBitmap> poppler = importer.GetThumbnail(60000);
            ASSERT_TRUE(importer.Import(&m_doc, nullptr, -1));
            const CPtr<OrvexGDI::CLtBitmap> ours = DrawFirstPage(CSize(100, 100));
            ASSERT_TRUE(poppler && ours);
            ASSERT_EQ(poppler->GetWidth(), 100);
            int differing = 0;
            QRect popplerInk, ourInk;
            for (int y = 0; y < 100; ++y) {
                for (int x = 0; x < 100; ++x) {
                    const bool theirs = qRed(poppler->GetPixelARGB(x, y)) < 128;
                    const bool mine = qRed(ours->GetPixelARGB(x, y)) < 128;
                    differing += theirs != mine;
                    popplerInk |= theirs ? QRect(x, y, 1, 1) : QRect();
                    ourInk |= mine ? QRect(x, y, 1, 1) : QRect();
                }
            }
            EXPECT_EQ(ourInk, popplerInk);
            if (c.wholePicture)
                EXPECT_EQ(differing, 0);
        }
    }
}

// A picture of one bit a sample (a stencil, a black-and-white scan) keeps its hard edges when enlarged, as Poppler
// draws it: smoothed, its rows would bleed into the next ones and it would look moved. A picture of more bits is
// smoothed as before.
TEST_F(PdfImportTest, OneBitPicturesKeepTheirHardEdgesAsPopplerDrawsThem)
{
    // 8 x 8 samples, the top row and the left column set, placed at 10..50 points both ways (5 points a sample).
    QByteArray oneBit(1, char(0xFF));
    for (int i = 1; i < 8; ++i)
        oneBit.append(char(0x80));
    QByteArray eightBits;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            eightBits.append(char(y == 0 || x == 0 ? 0 : 255));
    struct Case {
        const char* what;
        QByteArray dictionary;
        QByteArray samples;
        bool sharp;
    };
    const Case cases[] = {
        {"stencil", "/ImageMask true /Decode [1 0]", oneBit, true},
        {"one-bit grey", "/BitsPerComponent 1 /ColorSpace /DeviceGray /Decode [1 0]", oneBit, true},
        {"eight-bit grey", "/BitsPerComponent 8 /ColorSpace /DeviceGray", eightBits, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray pdf = PdfFixtures::MakeRawPdf({
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R"
            " /Resources << /XObject << /I1 5 0 R >> >> >>",
            PdfFixtures::Stream("", "0 0 0 rg q 40 0 0 40 10 50 cm /I1 Do Q"),
            PdfFixtures::Stream("/Type /XObject /Subtype /Image /Width 8 /Height 8 " + c.dictionary, c.samples),
        });
        m_doc.DeleteContents();
        PdfImporter importer;
        ASSERT_TRUE(importer.Open(Write(pdf)));
        const CPtr<OrvexGDI::CLtBitmap> poppler = importer.GetThumbnail(60000);
        ASSERT_TRUE(importer.Import(&m_doc, nullptr, -1));
        const std::vector<CPtr<CBaseDo>> objects = PageObjects(0);
        ASSERT_EQ(objects.size(), 1u);
        auto* picture = dynamic_cast<CNewBitmapDo*>(objects[0].get());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->GetQuality() == 0, c.sharp);
        if (!c.sharp)
            continue;
        const CPtr<OrvexGDI::CLtBitmap> ours = DrawFirstPage(CSize(100, 100));
        ASSERT_TRUE(poppler && ours);
        ASSERT_EQ(poppler->GetWidth(), 100);
        // Poppler's own drawing paints such a picture one pixel past its far edges (to 50 inclusive); up to
        // there the two agree pixel for pixel.
        int differing = 0;
        for (int y = 5; y < 50; ++y)
            for (int x = 5; x < 50; ++x)
                differing += (qRed(poppler->GetPixelARGB(x, y)) < 128) != (qRed(ours->GetPixelARGB(x, y)) < 128);
        EXPECT_EQ(differing, 0);
    }
}

// A photo the file holds as a JPEG comes in keeping that file, as the program's own photos do, so that it is saved
// and published as it came; a photo painted faded has other pixels than its file, and comes in as pixels.
TEST_F(PdfImportTest, APhotoTheFileHoldsAsAJpegKeepsItsFile)
{
    QImage photo(120, 80, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(30 + x, 150 + (x ^ y) % 40, 60 + y));
    const QString photoPath = m_dir.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(photo.save(photoPath, "JPG", 90));
    const QByteArray jpeg = ReadAll(photoPath);
    const QImage decoded = QImage::fromData(jpeg, "JPG").convertToFormat(QImage::Format_RGB32);
    for (const double alpha : {1.0, 0.5}) {
        SCOPED_TRACE(alpha);
        const QByteArray pdf = OnePagePdf([&](cairo_t* cr) {
            cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, decoded.width(), decoded.height());
            cairo_surface_flush(image);
            for (int y = 0; y < decoded.height(); ++y)
                std::memcpy(cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image),
                            decoded.constScanLine(y), size_t(decoded.width()) * 4);
            cairo_surface_mark_dirty(image);
            cairo_surface_set_mime_data(image, CAIRO_MIME_TYPE_JPEG,
                                        reinterpret_cast<const unsigned char*>(jpeg.constData()),
                                        static_cast<unsigned long>(jpeg.size()), nullptr, nullptr);
            cairo_translate(cr, 30, 40);
            cairo_set_source_surface(cr, image, 0, 0);
            cairo_paint_with_alpha(cr, alpha);
            cairo_surface_destroy(image);
        });
        CVantilDoc doc;
        PdfImporter importer;
        ASSERT_TRUE(importer.Open(Write(pdf, alpha == 1.0 ? "plain.pdf" : "faded.pdf")));
        ASSERT_TRUE(importer.Import(&doc, nullptr, -1));
        CLayer* layer = doc.GetDocModel()->GetSpreadObjectForPage(0)->GetCurrentLayer();
        ASSERT_TRUE(layer);
        ASSERT_EQ(layer->GetObjectCount(), 1);
        auto* picture = dynamic_cast<CNewBitmapDo*>(layer->GetObject(0).get());
        ASSERT_TRUE(picture);
        const CPtr<OrvexGDI::BitmapResource> resource = picture->GetBitmapResource();
        ASSERT_TRUE(resource);
        const CPtr<Kernel::RefRawData> kept = resource->GetResourceData();
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->GetData() == jpeg, alpha == 1.0);
        EXPECT_EQ(resource->GetLtBitmap()->GetSourceJpeg() == jpeg, alpha == 1.0);
        EXPECT_EQ(resource->GetOriginalSize(), CSize(120, 80));
    }
}


namespace {

// A page of 100 x 100 points: its content, the resources' entries and the objects from 5 on.
QByteArray PageOfContent(const QByteArray& content, const QByteArray& resources, const std::vector<QByteArray>& objects)
{
    std::vector<QByteArray> all = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R /Resources << " + resources + " >> >>",
        PdfFixtures::Stream("", content),
    };
    all.insert(all.end(), objects.begin(), objects.end());
    return PdfFixtures::MakeRawPdf(all);
}

} // namespace

// A transparency group keeps its colours whatever space it blends in (RGB, CMYK, a profile), isolated or knockout,
// painted whole or faded: red stays red, as Poppler draws it.
TEST_F(PdfImportTest, TransparencyGroupsKeepTheirColoursInEveryBlendingSpace)
{
    // Red at 10..50 points, blue over it at 30..70, in the group.
    const QByteArray squares = "1 0 0 rg 10 10 40 40 re f 0 0 1 rg 30 30 40 40 re f";
    const QByteArray cmykSquares = "0 1 1 0 k 10 10 40 40 re f 1 1 0 0 k 30 30 40 40 re f";
    struct Case {
        const char* what;
        QByteArray group;
        QByteArray content;
        bool faded;
    };
    const Case cases[] = {
        {"RGB", "/CS /DeviceRGB", squares, false},
        {"RGB isolated", "/CS /DeviceRGB /I true", squares, false},
        {"RGB knockout", "/CS /DeviceRGB /K true", squares, false},
        {"CMYK", "/CS /DeviceCMYK", squares, false},
        {"CMYK isolated knockout", "/CS /DeviceCMYK /I true /K true", squares, false},
        {"CMYK colours in CMYK", "/CS /DeviceCMYK /I true", cmykSquares, false},
        {"profile", "/CS [/ICCBased 7 0 R]", squares, false},
        {"CMYK faded", "/CS /DeviceCMYK /I true", squares, true},
        {"RGB knockout faded", "/CS /DeviceRGB /K true", squares, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_doc.DeleteContents();
        const QByteArray pdf = PageOfContent(
            c.faded ? "/G1 gs /X1 Do" : "/X1 Do", "/XObject << /X1 5 0 R >> /ExtGState << /G1 6 0 R >>",
            {PdfFixtures::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Group << /S /Transparency " +
                                     c.group + " >>",
                                 c.content),
             "<< /ca 0.5 >>", PdfFixtures::Stream("/N 3 /Alternate /DeviceRGB", "not a profile")});
        OrvexPdfImport::CPdfDocument reference;
        ASSERT_TRUE(reference.OpenData(pdf));
        const QImage poppler = reference.GetThumbnail(60000, 100);
        PdfImporter importer;
        ASSERT_TRUE(importer.Open(Write(pdf)));
        ASSERT_TRUE(importer.Import(&m_doc, nullptr, -1));
        const CPtr<OrvexGDI::CLtBitmap> ours = DrawFirstPage(CSize(100, 100));
        ASSERT_TRUE(ours && poppler.width() == 100);
        // Red alone, blue alone, the two overlapping, and the page outside.
        for (const QPoint& at : {QPoint(15, 85), QPoint(65, 35), QPoint(40, 60), QPoint(90, 10)}) {
            SCOPED_TRACE(at.x() * 1000 + at.y());
            const QRgb theirs = poppler.pixel(at);
            const QRgb mine = ours->GetPixelARGB(at.x(), at.y());
            EXPECT_NEAR(qRed(mine), qRed(theirs), 6);
            EXPECT_NEAR(qGreen(mine), qGreen(theirs), 6);
            EXPECT_NEAR(qBlue(mine), qBlue(theirs), 6);
        }
        const QRgb red = ours->GetPixelARGB(15, 85);
        EXPECT_GT(qRed(red), 200) << "red is no cyan";
        EXPECT_LT(qGreen(red), c.faded ? 160 : 60);
    }
}

// Type 3 glyphs that draw a form, or a glyph of another Type 3 font, come in as those drawings, where Poppler
// draws them, and nothing beyond.
TEST_F(PdfImportTest, Type3GlyphsThatDrawFormsOrOtherType3GlyphsComeInAsTheirDrawings)
{
    const QByteArray outer = "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0]"
                             " /FirstChar 97 /LastChar 97 /Widths [1000] /Encoding << /Type /Encoding /Differences [97 /a] >>"
                             " /CharProcs << /a 6 0 R >> /Resources << /XObject << /X1 7 0 R >> /Font << /T2 7 0 R >> >> >>";
    const QByteArray inner = "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0]"
                             " /FirstChar 99 /LastChar 99 /Widths [1000] /Encoding << /Type /Encoding /Differences [99 /c] >>"
                             " /CharProcs << /c 8 0 R >> >>";
    struct Case {
        const char* what;
        QByteArray content;
        QByteArray glyph;
        QByteArray seventh;
        QByteArray eighth;
    };
    const Case cases[] = {
        {"a form", "0 0 1 rg", "1000 0 d0 /X1 Do",
         PdfFixtures::Stream("/Type /XObject /Subtype /Form /BBox [0 0 1000 1000]", "0 0 500 1000 re f"), "null"},
        {"a filled glyph of another font", "0 0 1 rg", "1000 0 d0 BT /T2 1000 Tf (c) Tj ET", inner,
         PdfFixtures::Stream("", "1000 0 0 0 1000 1000 d1 0 0 500 1000 re f")},
        {"a stroked glyph of another font", "0 0 1 RG", "1000 0 d0 BT /T2 1000 Tf (c) Tj ET", inner,
         PdfFixtures::Stream("", "1000 0 d0 50 w 0 0 m 500 1000 l S")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_doc.DeleteContents();
        const QByteArray pdf = PageOfContent(c.content + " BT /T1 10 Tf 20 20 Td (a) Tj ET", "/Font << /T1 5 0 R >>",
                                             {outer, PdfFixtures::Stream("", c.glyph), c.seventh, c.eighth});
        OrvexPdfImport::CPdfDocument reference;
        ASSERT_TRUE(reference.OpenData(pdf));
        const QImage poppler = reference.GetThumbnail(60000, 400);
        PdfImporter importer;
        ASSERT_TRUE(importer.Open(Write(pdf)));
        ASSERT_TRUE(importer.Import(&m_doc, nullptr, -1));
        const CPtr<OrvexGDI::CLtBitmap> ours = DrawFirstPage(CSize(400, 400));
        ASSERT_TRUE(ours && poppler.width() == 400);
        QRect theirInk, ourInk;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x) {
                theirInk |= qBlue(poppler.pixel(x, y)) > qRed(poppler.pixel(x, y)) + 40 ? QRect(x, y, 1, 1) : QRect();
                const QRgb p = ours->GetPixelARGB(x, y);
                ourInk |= qBlue(p) > qRed(p) + 40 ? QRect(x, y, 1, 1) : QRect();
            }
        }
        // The glyph's box is 10 points at (20, 70): 80..120 by 280..320 pixels.
        ASSERT_FALSE(ourInk.isEmpty());
        EXPECT_TRUE(QRect(79, 279, 42, 42).contains(ourInk)) << ourInk.x() << "," << ourInk.y() << " " << ourInk.width();
        EXPECT_LE(std::abs(ourInk.left() - theirInk.left()), 1);
        EXPECT_LE(std::abs(ourInk.top() - theirInk.top()), 2);
        EXPECT_LE(std::abs(ourInk.right() - theirInk.right()), 2);
        EXPECT_LE(std::abs(ourInk.bottom() - theirInk.bottom()), 2);
    }
}
