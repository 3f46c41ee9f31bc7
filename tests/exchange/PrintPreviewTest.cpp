// The print preview's sheets: each page drawn where the imposition puts it, clipped to it, with the marks the
// settings ask for, on white paper; and the requests it refuses.
#include "ExchangeDocument.h"

#include "document/VnDocPrintInfo.h"
#include "document/Preferences.h"
#include "exchange/PreferencesAppAttributes.h"
#include "exchange/PrintPreview.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/print/AppAttributes.h"
#include "platform/print/PageMarksHelper.h"
#include "platform/print/Printer.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace ExchangeTest;

namespace {

// Letter paper, all of it printable.
class PreviewLetterPaper : public OCBasePrinter {
public:
    CRect GetPrintableRect() const override { return CRect(); }
    // Lengths are in thousandths of a point, 72000 to the inch, so this is 8.5 by 11 inches.
    CRect GetPaperRect() const override { return CRect(0, 0, 612000, 792000); }
    CSize GetPaperSize() const override { return CSize(612000, 792000); }
};

// As the cases below use it, mode 0 puts one whole page on a sheet and mode 2 puts columns times
// rows pages on it. The defaults give a single page without marks.
CVnDocPrintInfo PreviewSettings(int mode, int columns = 1, int rows = 1, bool marks = false)
{
    CVnDocPrintInfo info;
    CDocPrintInfoBase::Settings s;
    s.printMode = mode;
    s.nUpColumns = columns;
    s.nUpRows = rows;
    s.cropMarks = marks;
    info.SetSettings(s);
    return info;
}

// The pixel at dpi where a point of a placed page's spread lands on the sheet.
QPoint SheetPixel(const CPagePlacement& placement, CPoint spreadPoint, double dpi)
{
    // The transform changes the point in place; it is a copy, so the caller's point stays as it
    // was. Dividing by 72000 turns units into inches: a sheet position of 36000 at 36 dpi is pixel
    // 18.
    placement.transform.ApplyTo(spreadPoint);
    return QPoint(int(spreadPoint.x * dpi / 72000.0), int(spreadPoint.y * dpi / 72000.0));
}

// The area is cut to the image first, so callers may pass a rectangle that reaches past the
// sheet's edge. QRect's right and bottom are the last pixels inside it, hence the inclusive
// comparisons.
int NonWhitePixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            count += image.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}

} // namespace

TEST(PrintPreviewTest, EachPageIsDrawnWhereTheImpositionPutsIt)
{
    struct Case {
        const char* name;
        int mode;
        int columns;
        int rows;
        int sheets;
    };
    // The document has three pages: one to a sheet needs three sheets, two to a sheet needs two
    // with the second half filled, and four to a sheet needs one with a place left empty.
    const Case kCases[] = {
        {"whole pages", 0, 1, 1, 3},
        {"two up", 2, 1, 2, 2},
        {"four up", 2, 2, 2, 1},
    };
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(3);
    const PreviewLetterPaper paper;
    constexpr double kDpi = 36.0;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CPrintPreview preview(doc.get(), PreviewSettings(c.mode, c.columns, c.rows), &paper);
        // Sheets exist only after Impose has laid out the pages, so it comes before the count, the
        // size and the drawing.
        ASSERT_TRUE(preview.Impose());
        ASSERT_EQ(preview.GetSheetCount(), c.sheets);
        EXPECT_EQ(preview.GetSheetSize(), CSize(612000, 792000));
        for (int sheet = 0; sheet < c.sheets; ++sheet) {
            const QImage image = preview.RenderSheet(sheet, kDpi);
            // 612000 units are 8.5 inches, or 306 pixels at 36 dpi, and 792000 units are 11
            // inches, or 396 pixels.
            ASSERT_EQ(image.size(), QSize(306, 396));
            int pagesSeen = 0;
            for (const CPagePlacement& placement : preview.GetImposition()->GetPagePlacements(sheet)) {
                // The points are given in the spread's own coordinates and go through the
                // placement's transform, so the same three probes serve whole and shrunken pages.
                EXPECT_EQ(image.pixel(SheetPixel(placement, CPoint(36000, 36000), kDpi)), qRgb(255, 0, 0));
                EXPECT_EQ(image.pixel(SheetPixel(placement, CPoint(108000, 36000), kDpi)), qRgb(0, 0, 255));
                // Between the squares the page is bare paper.
                EXPECT_EQ(image.pixel(SheetPixel(placement, CPoint(72000, 36000), kDpi)), qRgb(255, 255, 255));
                ++pagesSeen;
            }
            // Without this a sheet with no placements would pass, since the loop above would check
            // nothing.
            EXPECT_GT(pagesSeen, 0);
            EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255)) << "the paper's corner stays white";
        }
    }
}

// A folded card's side, twice as wide as a panel, is shown across portrait paper too narrow for it upright: the
// sheet is as wide as the paper is long, and both panels are whole on it at full size.
TEST(PrintPreviewTest, AFoldedCardsSideIsPreviewedAcrossThePaper)
{
    class NarrowPaper : public OCBasePrinter {
    public:
        CRect GetPrintableRect() const override { return CRect(); }
        // The paper is 3 by 5 inches, upright.
        CRect GetPaperRect() const override { return CRect(0, 0, 216000, 360000); }
        CSize GetPaperSize() const override { return CSize(216000, 360000); }
    };
    // Four panels make two sides of two panels each, which is why two sheets are expected below.
    const std::unique_ptr<CVantilDoc> card = MakeDocument(4, CImposition::kCardType);
    const NarrowPaper paper;
    CPrintPreview preview(card.get(), PreviewSettings(0), &paper);
    ASSERT_TRUE(preview.Impose());
    ASSERT_EQ(preview.GetSheetCount(), 2);
    constexpr double kDpi = 36.0;
    for (int sheet = 0; sheet < 2; ++sheet) {
        SCOPED_TRACE(sheet);
        // Width and height are those of the paper swapped. At 36 dpi the 5 by 3 inches become 180
        // by 108 pixels.
        EXPECT_EQ(preview.GetSheetSize(sheet), CSize(360000, 216000));
        const QImage image = preview.RenderSheet(sheet, kDpi);
        ASSERT_EQ(image.size(), QSize(180, 108));
        const CPagePlacements& panels = preview.GetImposition()->GetPagePlacements(sheet);
        ASSERT_EQ(panels.size(), 2u);
        for (const CPagePlacement& panel : panels) {
            // An unchanged width rules out that the side was made to fit by shrinking it.
            EXPECT_EQ(panel.dataExtent.Width(), kPageWidth) << "full size";
            EXPECT_EQ(image.pixel(SheetPixel(panel, CPoint(36000, 36000), kDpi)), qRgb(255, 0, 0));
            EXPECT_EQ(image.pixel(SheetPixel(panel, CPoint(108000, 36000), kDpi)), qRgb(0, 0, 255));
        }
    }
}

TEST(PrintPreviewTest, ObjectsBeyondThePageAreClippedAndCropMarksShowOnlyWhenAsked)
{
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(1);
    // A square hanging off the page's right edge by an inch.
    doc->GetSpread(0)->GetLayer(1)->AddObject(FlatSquare(CRect(126000, 18000, 216000, 54000), RGB(0, 160, 0)));
    const PreviewLetterPaper paper;
    constexpr double kDpi = 72.0;
    for (const bool marks : {false, true}) {
        SCOPED_TRACE(marks ? "marks" : "no marks");
        CPrintPreview preview(doc.get(), PreviewSettings(0, 1, 1, marks), &paper);
        ASSERT_TRUE(preview.Impose());
        const QImage image = preview.RenderSheet(0, kDpi);
        const CPagePlacement& placement = preview.GetImposition()->GetPagePlacements(0).front();
        // The square runs from 126000 to 216000 and the page ends at 144000. The first probe,
        // 140000, lies just inside the page; the second, 180000, is still inside the square but
        // past the page, so white there can only come from clipping.
        EXPECT_EQ(image.pixel(SheetPixel(placement, CPoint(140000, 36000), kDpi)), qRgb(0, 160, 0));
        EXPECT_EQ(image.pixel(SheetPixel(placement, CPoint(180000, 36000), kDpi)), qRgb(255, 255, 255))
            << "nothing beyond the page";
        // The marks lie off the page's corners, outside what the page covers.
        const CRect page = placement.dataExtent;
        // At 72 dpi a pixel is 1000 units, which explains the divisions below. The area reaches
        // 3600 units beyond the marks' margin, and at its other end three pixels into the page's
        // corner, where the page itself draws nothing.
        const int reach = CPageMarksHelper::MarksMargin() + 3600;
        const QRect topLeft(QPoint(int((page.left - reach) / 1000), int((page.top - reach) / 1000)),
                            QPoint(int(page.left / 1000) + 3, int(page.top / 1000) + 3));
        if (marks)
            EXPECT_GT(NonWhitePixels(image, topLeft), 0);
        else
            EXPECT_EQ(NonWhitePixels(image, topLeft), 0);
    }
}

TEST(PrintPreviewTest, RefusesWhatItCannotDraw)
{
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(2);
    const PreviewLetterPaper paper;
    CPrintPreview preview(doc.get(), PreviewSettings(0), &paper);
    EXPECT_TRUE(preview.RenderSheet(0, 72.0).isNull()) << "nothing before the pages are laid out";
    // Before Impose there is no sheet to fit, and the answer is 0 rather than a guess from the
    // paper.
    EXPECT_EQ(preview.FitDpi(CSize(100, 100)), 0.0);
    ASSERT_TRUE(preview.Impose());
    // Two whole pages make sheets 0 and 1, so 2 is the first index past the end.
    EXPECT_TRUE(preview.RenderSheet(2, 72.0).isNull());
    EXPECT_TRUE(preview.RenderSheet(-1, 72.0).isNull());
    EXPECT_TRUE(preview.RenderSheet(0, 0.0).isNull());
    // At this resolution the sheet would be 170000 by 220000 pixels; the request gives a null
    // image like the other refusals.
    EXPECT_TRUE(preview.RenderSheet(0, 20000.0).isNull()) << "a picture over the pixel limit";
    // Fitting: the sheet's longer side decides.
    EXPECT_DOUBLE_EQ(preview.FitDpi(CSize(850, 1100)), 100.0);
    // A width of 1700 pixels over 8.5 inches would allow 200 dpi, but a height of 1100 over 11
    // inches allows only 100, and the smaller value is used so that the whole sheet fits.
    EXPECT_DOUBLE_EQ(preview.FitDpi(CSize(1700, 1100)), 100.0);

    // Without a printer there is no paper to lay pages on: Impose reports failure and the sheet
    // count stays 0.
    CPrintPreview noPaper(doc.get(), PreviewSettings(0), static_cast<const OCBasePrinter*>(nullptr));
    EXPECT_FALSE(noPaper.Impose());
    EXPECT_EQ(noPaper.GetSheetCount(), 0);
}

// Drawn in bands or whole, a sheet is the same picture: bands meet without seams, and the marks and the pages
// crossing a band's edge are whole.
TEST(PrintPreviewTest, TiledDrawingGivesTheSamePictureAsDrawingWhole)
{
    const std::unique_ptr<CVantilDoc> doc = MakeDocument(2);
    doc->GetSpread(0)->GetLayer(1)->AddObject(FlatSquare(CRect(10000, 5000, 130000, 70000), RGB(0, 160, 0)));
    const PreviewLetterPaper paper;
    CPrintPreview preview(doc.get(), PreviewSettings(2, 1, 2, true), &paper);
    ASSERT_TRUE(preview.Impose());
    CPreferences& preferences = *CPreferences::Instance();
    // The preferences are one shared instance, so the value found here is kept and put back after
    // both drawings.
    const bool tiled = preferences.GetTiledRenderer();
    // The preference is set first and the attributes object installed after it. The check before
    // drawing makes sure the switch has reached printing; otherwise both pictures might be drawn
    // the same way and the comparison would prove nothing.
    const auto drawn = [&](bool tiles) {
        preferences.SetTiledRenderer(tiles);
        CPreferencesAppAttributes::Install();
        EXPECT_EQ(OrvexPrint::AppAttributes::Get()->IsTiledRendering(), tiles);
        return preview.RenderSheet(0, 100.0);
    };
    const QImage whole = drawn(false);
    const QImage tiles = drawn(true);
    // Restoring comes before the assertions, because a failed ASSERT leaves the test at once and
    // later tests would inherit the changed settings.
    preferences.SetTiledRenderer(tiled);
    OrvexPrint::AppAttributes::Set(nullptr);
    ASSERT_FALSE(whole.isNull());
    // The sheet is 1100 pixels high at 100 dpi and must be taller than two bands, so that at least
    // one band has a neighbour both above and below.
    ASSERT_GT(whole.height(), 2 * CPrintPreview::kBandHeight);
    ASSERT_EQ(tiles.size(), whole.size());
    // This compares whole images without any tolerance, so a single differing pixel at a seam
    // fails the test.
    EXPECT_EQ(tiles, whole);
}

// Printing's questions about the print dialog and tiled drawing come from the preferences; what the user
// changes in the dialog goes back into them; the rest keeps printing's own answers.
TEST(PrintPreviewTest, PreferencesAnswerPrintingsQuestions)
{
    CPreferences& preferences = *CPreferences::Instance();
    const bool expanded = preferences.GetIsPrintDialogExpanded();
    const int page = preferences.GetPrintDialogCurrent();
    const bool tiled = preferences.GetTiledRenderer();
    struct Case {
        bool expanded;
        int page;
        bool tiled;
    };
    // The two cases hold opposite flags and different pages, so an attributes object with fixed
    // answers would fail one of them.
    const Case kCases[] = {{false, 0, true}, {true, 3, false}};
    // Fetched before Install, to compare the shadow and outline answers with those given once the
    // preferences are connected.
    const CPtr<OrvexPrint::AppAttributes> defaults = OrvexPrint::AppAttributes::Get();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.page);
        preferences.SetIsPrintDialogExpanded(c.expanded);
        preferences.SetPrintDialogCurrent(c.page);
        preferences.SetTiledRenderer(c.tiled);
        CPreferencesAppAttributes::Install();
        const CPtr<OrvexPrint::AppAttributes> attributes = OrvexPrint::AppAttributes::Get();
        EXPECT_EQ(attributes->IsPrintDialogExpanded(), c.expanded);
        EXPECT_EQ(attributes->GetPrintDialogPage(), c.page);
        EXPECT_EQ(attributes->IsTiledRendering(), c.tiled);
        // Parallel drawing is the same for both cases and doesn't follow the values set above;
        // after the object is removed, the answer is false.
        EXPECT_TRUE(attributes->IsRenderInParallel());
        EXPECT_EQ(attributes->IsPasteboardShowShadow(), defaults->IsPasteboardShowShadow());
        EXPECT_EQ(attributes->IsDrawPrintableOutline(), defaults->IsDrawPrintableOutline());

        // A change made through the attributes must show in the preferences at once, with no
        // further call to save it.
        attributes->SetPrintDialogExpanded(!c.expanded);
        attributes->SetPrintDialogPage(c.page + 1);
        EXPECT_EQ(preferences.GetIsPrintDialogExpanded(), !c.expanded);
        EXPECT_EQ(preferences.GetPrintDialogCurrent(), c.page + 1);
    }
    // Without an installed object printing answers for itself.
    OrvexPrint::AppAttributes::Set(nullptr);
    // Get() still returns an object after Set(nullptr), one that answers no to both questions.
    EXPECT_FALSE(OrvexPrint::AppAttributes::Get()->IsRenderInParallel());
    EXPECT_FALSE(OrvexPrint::AppAttributes::Get()->IsTiledRendering());
    // The checks above are EXPECTs, which don't leave the test on failure, so these lines still
    // run and the shared preferences get their earlier values back.
    preferences.SetIsPrintDialogExpanded(expanded);
    preferences.SetPrintDialogCurrent(page);
    preferences.SetTiledRenderer(tiled);
}
