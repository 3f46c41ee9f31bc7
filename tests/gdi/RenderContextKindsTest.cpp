// The screen back buffer, the wire-frame view and printed documents.
#include "platform/gdi/BrushSession.h"
#include "BrushTestSupport.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/PenSession.h"
#include "platform/gdi/PrinterRC.h"
#include "platform/gdi/Renderer.h"
#include "platform/gdi/ScreenRC.h"
#include "platform/gdi/WireFrameRC.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr COLORREF kRenderContextKindsRed = RGB(255, 0, 0);


// Lets a test hand its drawing over as a lambda and see how often the context asked for it. The
// count goes up before the drawing runs.
struct FunctionRenderer : CRenderer {
    std::function<void(CRenderContextStack*)> draw;
    int calls = 0;
    explicit FunctionRenderer(std::function<void(CRenderContextStack*)> f) : draw(std::move(f)) {}
    void Render(CRenderContextStack* rc) override
    {
        ++calls;
        draw(rc);
    }
};

// The brush is selected only for this call; the session puts the earlier one back on return.
void RedSquare(CRenderContextStack* rc, const CRect& r)
{
    CBrushSession brush(*rc, SolidBrush(kRenderContextKindsRed));
    rc->Rectangle(r);
}

} // namespace

TEST(WireFrameRCTest, OnlyHairlineOutlines)
{
    CWireFrameRC rc;
    ASSERT_TRUE(rc.Create(CSize(20, 20), 32));
    {
        CBrushSession brush(rc, SolidBrush(kRenderContextKindsRed));
        // A pen 6 wide, centred on the edge at y = 4, would cover rows 1 to 6. Hence the look at
        // row 1, which must stay empty.
        CPenSession pen(rc, MakePtr<CGDIPen>(RGB(0, 0, 255), 255, 6.0));
        rc.Rectangle(CRect(4, 4, 16, 16));
    }
    CLtBitmap& b = *rc.GetBitmap();
    EXPECT_EQ(b.GetPixelARGB(10, 10), 0u);               // no fill
    EXPECT_EQ(b.GetPixelARGB(10, 1), 0u);                // no thick line
    EXPECT_EQ(b.GetPixelARGB(10, 4) & 0xFFFFFF, 0u);     // a black hairline on the edge
    // An untouched pixel has colour 0 as well, so only the alpha tells the black hairline from
    // nothing. How much of the pixel it covers is left open.
    EXPECT_GT(b.GetPixelARGB(10, 4) >> 24, 0u);

    // A picture shows as its frame.
    const CPtr<CLtBitmap> picture = CLtBitmap::Create(CSize(2, 2), Kernel::SupportedFormat::BGRA32);
    ASSERT_TRUE(picture);
    CWireFrameRC frame;
    ASSERT_TRUE(frame.Create(CSize(20, 20), 32));
    frame.DrawBitmap(picture.get(), CRect(2, 2, 18, 18));
    // The middle of the picture stays empty, and row 2, the top edge of its target rectangle,
    // carries the line.
    EXPECT_EQ(frame.GetBitmap()->GetPixelARGB(10, 10), 0u);
    EXPECT_GT(frame.GetBitmap()->GetPixelARGB(10, 2) >> 24, 0u);
}

TEST(ScreenRCTest, UpdateRendersOnlyInvalidRegions)
{
    CScreenRC screen;
    EXPECT_FALSE(screen.HasImage());
    EXPECT_TRUE(screen.ToImage().isNull());
    // The rectangle gives place and size, 30 x 20 here, but drawing and invalid regions count from
    // the area's own corner at (0, 0).
    ASSERT_TRUE(screen.SetRect(CRect(100, 50, 130, 70)));
    EXPECT_TRUE(screen.HasImage());
    screen.Erase();
    // Paints the whole client area each time, so whatever stays white was held back by the invalid
    // regions.
    FunctionRenderer renderer([](CRenderContextStack* rc) { RedSquare(rc, CRect(0, 0, 30, 20)); });

    screen.Update(&renderer);   // the whole client area is invalid after SetRect
    EXPECT_EQ(renderer.calls, 1);
    // Update uses up the regions it has drawn; without that the second Update below would draw
    // again.
    EXPECT_TRUE(screen.GetInvalidRegions().empty());
    QImage image = screen.ToImage();
    ASSERT_EQ(image.size(), QSize(30, 20));
    EXPECT_EQ(image.pixel(29, 19), 0xFFFF0000u);

    // Erasing makes the image white but marks nothing invalid, so the Update after it does not
    // call the renderer.
    screen.Erase();
    screen.Update(&renderer);   // nothing invalid: nothing drawn
    EXPECT_EQ(renderer.calls, 1);
    // The renderer still fills 30 x 20, but only this corner is let through: (5, 5) turns red and
    // (15, 5) does not.
    screen.AddInvalidRegion(CRect(0, 0, 10, 10));
    screen.Update(&renderer);
    image = screen.ToImage();
    EXPECT_EQ(image.pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(image.pixel(15, 5), 0xFFFFFFFFu);   // outside the region the erased white stays
}

TEST(PrinterRCTest, PagesGoToAPdfOrPostScriptFile)
{
    QTemporaryDir dir;
    struct Case { CPrinterRC::Output output; const char* magic; };
    // The first bytes by which each of the two formats is known.
    const Case kCases[] = {{CPrinterRC::OutputPDF, "%PDF-"}, {CPrinterRC::OutputPostScript, "%!PS"}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.magic);
        // The name has no extension, so the format can only come from the output argument.
        const QString path = dir.filePath(QStringLiteral("out-%1").arg(int(c.output)));
        CPrinterRC printer;
        // A document needs the page size that Create sets, so starting one before it fails.
        EXPECT_FALSE(printer.StartDocW(path));   // no page yet
        ASSERT_TRUE(printer.Create(CRect(0, 0, 144000, 72000)));
        ASSERT_TRUE(printer.StartDocW(path, c.output));
        // The page is given in 72000 units to the inch and reported in points: 144000 / 1000 = 144
        // and 72000 / 1000 = 72.
        EXPECT_EQ(printer.GetDCInfo(), CSize(144, 72));
        FunctionRenderer renderer([](CRenderContextStack* rc) { RedSquare(rc, CRect(0, 0, 72000, 72000)); });
        for (int page = 0; page < 2; ++page) {
            ASSERT_TRUE(printer.StartPage());
            printer.Render(&renderer);
            ASSERT_TRUE(printer.EndPage());
        }
        // Both pages are finished by now, yet the target appears only with EndDoc. A document
        // given up halfway therefore leaves nothing at the path.
        EXPECT_FALSE(QFile::exists(path));   // nothing written before the end
        ASSERT_TRUE(printer.EndDoc());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith(c.magic));
        EXPECT_EQ(renderer.calls, 2);
    }
}

// A sheet printed across the paper is a page of its own size, which later pages keep; and pictures are
// rasterised at the raster resolution, not at one pixel to the page's point.
TEST(PrinterRCTest, APageTakesItsOwnSizeAndPicturesTheRasterResolution)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("turned.pdf"));
    CPrinterRC printer;
    ASSERT_TRUE(printer.Create(CRect(0, 0, 72000, 144000)));
    ASSERT_TRUE(printer.StartDocW(path));
    // An upright page, a turned one and an empty rectangle, which asks for the size of the page
    // before it, as StartPage without an argument does further down.
    const CRect pages[] = {CRect(0, 0, 72000, 144000), CRect(0, 0, 144000, 72000), CRect()};
    CRect rastered;
    FunctionRenderer renderer([&rastered](CRenderContextStack* rc) {
        // ApplyToMaxRect changes the rectangle in place, so it is set back to one inch on each
        // page; otherwise the results would multiply.
        rastered = CRect(0, 0, 72000, 72000);
        rc->GetRasterTransform().ApplyToMaxRect(rastered);
    });
    for (const CRect& page : pages) {
        ASSERT_TRUE(printer.StartPage(page));
        printer.Render(&renderer);
        EXPECT_NEAR(rastered.Width(), 300, 1) << "an inch at the default 300 dpi (rounded outwards)";
        ASSERT_TRUE(printer.EndPage());
    }
    // Changed in the middle of the document, the resolution counts from the next page on: the same
    // inch is now 600 pixels wide.
    printer.SetRasterDpi(600);
    ASSERT_TRUE(printer.StartPage());
    printer.Render(&renderer);
    EXPECT_NEAR(rastered.Width(), 600, 1);
    ASSERT_TRUE(printer.EndPage());
    ASSERT_TRUE(printer.EndDoc());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so the binary parts of the file cannot upset the
    // search.
    const QString pdf = QString::fromLatin1(file.readAll());
    QStringList boxes;
    // Matches whole numbers only. A page size written with a fraction would be missing from the
    // list and fail the comparison.
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox\\s*\\[\\s*0 0 (\\d+) (\\d+)\\s*\\]"));
    for (auto m = mediaBox.globalMatch(pdf); m.hasNext();) {
        const QRegularExpressionMatch box = m.next();
        boxes << box.captured(1) + QLatin1Char('x') + box.captured(2);
    }
    // Four pages in order, in points: the upright one, the turned one, then two that took over the
    // turned size.
    EXPECT_EQ(boxes, QStringList({"72x144", "144x72", "144x72", "144x72"}));
}

TEST(PrinterRCTest, AbortedDocumentLeavesTheFileAlone)
{
    // Drawing stopped, or the whole document dropped (a failed page, Cancel between sheets).
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "drawing aborted");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keep.pdf"));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        CPrinterRC printer;
        ASSERT_TRUE(printer.Create(CRect(0, 0, 72000, 72000)));
        ASSERT_TRUE(printer.StartDocW(path));
        ASSERT_TRUE(printer.StartPage());
        // AbortDoc drops the document, while Abort only stops the drawing. EndDoc has to fail
        // after either, and must not replace the file that is already there.
        if (dropped)
            printer.AbortDoc();
        else
            printer.Abort();
        EXPECT_FALSE(printer.EndDoc());
        // Closed after writing, the same file object can be opened again to read what is on disk
        // now.
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old"));
    }
}
