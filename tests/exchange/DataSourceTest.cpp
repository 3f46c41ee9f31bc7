// The data source: what each export area covers, pictures of a spread in PNG, JPEG and SVG, the refusal of
// pictures over the size limit, and the clipboard's formats of a copied selection.
#include "ExchangeTestDocument.h"
#include "connectors/ConnectorDo.h"
#include "connectors/ConnectorRouter.h"
#include "connectors/DimensionLineDo.h"
#include "connectors/DimensionRouter.h"
#include "objects/Connector.h"
#include "objects/GroupDo.h"
#include "platform/geom/O2DLtGeneral.h"
#include "document/VantilCmdStack.h"
#include "exchange/ClipboardPaste.h"
#include "exchange/FilterManager.h"
#include "exchange/VantilDataSource.h"
#include "objects/ArtTextDo.h"
#include "objects/ExportOverlayDo.h"
#include "platform/textengine/LogPos.h"
#include "platform/textengine/Root.h"
#include "platform/textengine/Selection.h"
#include "text/TextAtt.h"
#include "platform/gdi/ContainerFormat.h"
#include "platform/gdi/LtBitmap.h"

#include <gtest/gtest.h>

#include <cmath>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-image.h>
#include <poppler/cpp/poppler-page-renderer.h>
#include <poppler/cpp/poppler-page.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QXmlStreamReader>

using namespace exchange_test;

namespace {

namespace CF = OrvexGDI::ContainerFormat;

// Leaves the size unset, so the pixel size follows from the area and the resolution. Area 0, the
// default, is the whole spread.
OrvexGDI::Filter::tagExportInfo exportAt(const QUuid& format, double dpi, int area = 0)
{
    OrvexGDI::Filter::tagExportInfo info;
    info.formatGuid = format;
    info.dpi = dpi;
    info.area = area;
    return info;
}

QImage decodeExport(const QByteArray& bytes, const char* format)
{
    QImage image;
    // Naming the format makes Qt use that codec alone. Bytes of another kind give a null image, so
    // a decoded picture also proves which format was written.
    image.loadFromData(bytes, format);
    return image;
}

// The limits leave room for JPEG losses and blending at edges. White and black both fail: white
// has too much red and green, black too little blue.
bool isBlue(const QColor& c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; }
bool isRed(const QColor& c) { return c.red() > 200 && c.blue() < 60 && c.green() < 60; }

} // namespace

TEST(DataSource, EachExportAreaCoversItsContent)
{
    ExchangeDocument t;
    // The two boxes share the area from (40000, 20000) to (50000, 50000). The red box is added
    // later and drawn on top, and only the blue one is selected.
    const CRect blueRect(10000, 10000, 50000, 50000);
    const CRect redRect(40000, 20000, 100000, 60000);
    t.AddBox(blueRect, RGB(0, 0, 255), 0, true);
    t.AddBox(redRect, RGB(255, 0, 0));
    struct Case {
        int area;
        bool selected;
        bool coversSelection;   // the area is the selection's bounds (else the spread's pages)
        bool drawsRed;          // the unselected box shows in the overlap
    };
    // Areas 0 and 3 take the whole spread, area 1 the selection's bounds with everything that
    // shows in them, and area 2 the selected objects alone. The cases without a selection must
    // stay last, because the loop clears the selection and does not restore it.
    const Case cases[] = {
        {0, true, false, true}, {3, true, false, true}, {1, true, true, true}, {2, true, true, false},
        // Without selected objects both selection areas fall back to the whole spread.
        {1, false, false, true}, {2, false, false, true},
    };
    for (const Case& c : cases) {
        // Packs the case into one number for the failure message: 11 is area 1 with a selection,
        // 20 is area 2 without.
        SCOPED_TRACE(c.area * 10 + c.selected);
        if (!c.selected)
            t.doc.GetSelection()->RemoveAll();
        CVantilDataSource source(&t.doc, 0, exportAt(CF::Png, 72.0, c.area));
        EXPECT_EQ(source.GetArea(), c.coversSelection ? t.doc.GetSelection()->GetVisualBounds() : CRect(0, 0, 2 * kInch, kInch));
        // The source holds a selection only when it draws nothing but the selected objects. In the
        // other cases it draws the spread itself.
        EXPECT_EQ(source.GetSelection() != nullptr, c.area == 2 && c.selected);
        const CPtr<CLtBitmap> bitmap = source.RenderBitmap(exportAt(CF::Png, 72.0, c.area));
        ASSERT_TRUE(bitmap);
        // A point of the red box inside the blue one's bounds, in the source's own pixels.
        const CRect area = source.GetArea();
        // Scales the document point (45000, 45000) to the bitmap. For the whole spread, 144 by 72
        // pixels, that is 45000 * 144 / 144000 = 45 across and 45 down. Going through the area
        // keeps it right when the area does not begin at the origin.
        const int x = (45000 - area.left) * bitmap->GetWidth() / area.Width();
        const int y = (45000 - area.top) * bitmap->GetHeight() / area.Height();
        const QColor overlap = bitmap->ToImage().pixelColor(x, y);
        EXPECT_EQ(isRed(overlap), c.drawsRed) << overlap.name().toStdString();
    }
}

TEST(DataSource, AnExportOverlaySelectedAloneExportsItsRectangleWithoutTheMarksAroundIt)
{
    ExchangeDocument t;
    t.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255));
    const CRect rect(10000, 10000, 60000, 40000);
    O2DPolyCurve curve;
    curve.AddRect(rect);
    const CPtr<CExportOverlayDo> overlay = MakePtr<CExportOverlayDo>(curve);
    t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(overlay.get()));
    t.doc.GetSelection()->AddObjectOnSpread(CPtr<CBaseDo>(overlay.get()), 0);
    // The special area applies when the overlay is the whole selection, so this is checked before
    // the area is.
    ASSERT_TRUE(t.doc.GetSelection()->IsExportOverlay());
    // If the marks did not reach beyond the rectangle, both bounds would be the same and the test
    // would prove nothing.
    ASSERT_NE(overlay->GetRenderBounds(), overlay->GetRectRenderBounds()) << "the marks reach beyond the rectangle";

    CVantilDataSource source(&t.doc, 0, exportAt(CF::Png, 72.0, 1));
    EXPECT_EQ(source.GetArea(), overlay->GetRectRenderBounds());
    const CRect area = source.GetArea();
    // The area must hold the whole rectangle and may exceed it by up to 5000 units, about 0.07
    // inch, on the left and right.
    EXPECT_LE(area.left, rect.left);
    EXPECT_GE(area.left, rect.left - 5000) << "no crop-mark margin";
    EXPECT_GE(area.right, rect.right);
    EXPECT_LE(area.right, rect.right + 5000);
}

TEST(DataSource, ASpreadExportsAsPngJpegAndSvgOfItsSize)
{
    ExchangeDocument t;
    t.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255));
    struct Case {
        QUuid format;
        const char* codec;
        double dpi;
        int width, height;
    };
    // The spread is 2 by 1 inch, so the sizes are twice and once the resolution: 150 dpi gives 300
    // by 150.
    const Case cases[] = {
        {CF::Png, "PNG", 72.0, 144, 72}, {CF::Png, "PNG", 150.0, 300, 150}, {CF::Jpeg, "JPEG", 96.0, 192, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codec);
        CVantilDataSource source(&t.doc, 0, exportAt(c.format, c.dpi));
        const QByteArray bytes = source.RenderToMemory(exportAt(c.format, c.dpi));
        const QImage image = decodeExport(bytes, c.codec);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(c.width, c.height));
        // A quarter of the width is the middle of the left inch, which the blue box fills; three
        // quarters is the middle of the empty right inch.
        EXPECT_TRUE(isBlue(image.pixelColor(c.width / 4, c.height / 2))) << image.pixelColor(c.width / 4, c.height / 2).name().toStdString();
        const QColor right = image.pixelColor(3 * c.width / 4, c.height / 2);
        EXPECT_TRUE(!isBlue(right));
    }

    // The drawing: 144 by 72 points, read back as a picture with the box on its left half.
    CVantilDataSource source(&t.doc, 0, exportAt(ExportFormat::Svg, 72.0));
    const QByteArray svg = source.RenderToMemory(exportAt(ExportFormat::Svg, 72.0));
    ASSERT_FALSE(svg.isEmpty());
    QXmlStreamReader xml(svg);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QLatin1String("svg"));
    EXPECT_EQ(xml.attributes().value(QLatin1String("width")), QLatin1String("144pt"));
    EXPECT_EQ(xml.attributes().value(QLatin1String("height")), QLatin1String("72pt"));
    // Qt reads SVG through a plugin. Checked first, so that a missing plugin is not taken for a
    // broken drawing.
    ASSERT_TRUE(QImageReader::supportedImageFormats().contains("svg"));
    const QImage drawn = decodeExport(svg, "SVG");
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.size(), QSize(144, 72));
    // Pixel (36, 36) is the middle of the blue box, and (108, 36) is the same spot in the empty
    // right inch.
    EXPECT_TRUE(isBlue(drawn.pixelColor(36, 36))) << drawn.pixelColor(36, 36).name().toStdString();
    EXPECT_FALSE(isBlue(drawn.pixelColor(108, 36)));
}

TEST(DataSource, ASpreadExportsAsAPdfPageThatMatchesItsPicture)
{
    ExchangeDocument t;
    t.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255));
    t.AddBox(CRect(kInch, kInch / 2, 2 * kInch, kInch), RGB(255, 0, 0));
    CVantilDataSource source(&t.doc, 0, exportAt(ExportFormat::Pdf, 72.0));
    const QByteArray pdf = source.RenderToMemory(exportAt(ExportFormat::Pdf, 72.0));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // Poppler reads straight from these bytes without copying them, so pdf must live as long as
    // the document does.
    std::unique_ptr<poppler::document> document(poppler::document::load_from_raw_data(pdf.constData(), int(pdf.size())));
    ASSERT_TRUE(document);
    ASSERT_EQ(document->pages(), 1);
    std::unique_ptr<poppler::page> page(document->create_page(0));
    EXPECT_NEAR(page->page_rect().width(), 144.0, 0.5);
    EXPECT_NEAR(page->page_rect().height(), 72.0, 0.5);
    poppler::page_renderer renderer;
    // At 72 dpi one point is one pixel, so the page comes out 144 by 72, the same as the PNG it is
    // compared with.
    const poppler::image rendered = renderer.render_page(page.get(), 72.0, 72.0);
    ASSERT_TRUE(rendered.is_valid());
    // This QImage only wraps Poppler's buffer, with Poppler's own row length. The copy gives drawn
    // pixels of its own, no longer tied to the rendered image.
    const QImage drawn = QImage(reinterpret_cast<const uchar*>(rendered.const_data()), rendered.width(), rendered.height(),
                                rendered.bytes_per_row(), QImage::Format_ARGB32).copy();
    const QImage picture = decodeExport(source.RenderToMemory(exportAt(CF::Png, 72.0)), "PNG").convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawn.size(), picture.size());
    // The page as Poppler draws it and the PNG differ by antialiasing only.
    long long difference = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor a = drawn.pixelColor(x, y), b = picture.pixelColor(x, y);
            difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        }
    // The sum is spread over 144 * 72 * 3 = 31104 channel values, so the average may differ by
    // less than 4 of 255. The blank quarter is part of it, so the backgrounds must agree as well.
    EXPECT_LT(double(difference) / (drawn.width() * drawn.height() * 3), 4.0);
    // Two pictures that are wrong in the same way would pass the comparison, so the middle of each
    // box is checked for its colour too.
    EXPECT_TRUE(isBlue(drawn.pixelColor(36, 36)));
    EXPECT_TRUE(isRed(drawn.pixelColor(108, 54)));
}

TEST(DataSource, PicturesOverTheSizeLimitAreRefusedBeforeAnyPixelIsMade)
{
    ExchangeDocument t;
    t.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255));
    struct Case {
        double dpi;
        CSize size;
        bool allowed;
    };
    // An empty size means that the area and the resolution decide. The cases place the limit
    // between 63,980,672 and 8000 * 8001 = 64,008,000 pixels. In the last one the product is
    // 4,295,032,832, which would wrap to 65,536 in 32 bits and look tiny.
    const Case cases[] = {
        {5656.0, CSize(), true},            // 11312 x 5656 = 63,980,672 pixels
        {5658.0, CSize(), false},           // 11316 x 5658 = 64,025,928
        {72.0, CSize(8000, 8001), false},   // the settings' own size
        // 2,000,000 x 1,000,000 pixels: its 32-bit product would wrap below the limit.
        {1000000.0, CSize(), false},
        {72.0, CSize(65536, 65537), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        OrvexGDI::Filter::tagExportInfo info = exportAt(CF::Png, c.dpi);
        info.SetSize(c.size);
        CVantilDataSource source(&t.doc, 0, info);
        EXPECT_EQ(CVantilDataSource::IsSizeAllowed(source.GetExportSize(info)), c.allowed);
        // The allowed case stops at the size check. Drawing it would take about 256 MB at four
        // bytes a pixel.
        if (c.allowed)
            continue;
        EXPECT_FALSE(source.RenderBitmap(info));
        // An empty bitmap could have other causes, so the reason for the refusal is checked as
        // well.
        EXPECT_EQ(source.GetLastFailure(), CVantilDataSource::Failure::TooLarge);
        EXPECT_TRUE(source.RenderToMemory(info).isEmpty());
    }
}

// Without a size of its own the picture is as large as the export dialog makes it (the nearest pixel), so that the
// preview's size is the written file's.
TEST(DataSource, APictureWithoutASizeIsTheAreaRoundedToTheNearestPixel)
{
    ExchangeDocument t;
    t.AddBox(CRect(0, 0, kInch, kInch), RGB(0, 0, 255));
    // Chosen so that both sides need rounding: the width of 200.8 pixels goes up to 201 and the
    // height of 100.4 down to 100. Cutting off would give 200 for the width, and always rounding
    // up 101 for the height.
    const double dpi = 100.4;
    const OrvexGDI::Filter::tagExportInfo info = exportAt(CF::Png, dpi);
    CVantilDataSource source(&t.doc, 0, info);
    const CRect area = source.GetArea();
    const CSize expected(LONG(std::lround(area.Width() * dpi / 72000.0)), LONG(std::lround(area.Height() * dpi / 72000.0)));
    EXPECT_EQ(source.GetExportSize(info), expected);
    const CPtr<OrvexGDI::CLtBitmap> bitmap = source.RenderBitmap(info);
    ASSERT_TRUE(bitmap);
    // The computed size and the bitmap really made are both checked, since a preview relies on
    // them being equal.
    EXPECT_EQ(CSize(bitmap->GetWidth(), bitmap->GetHeight()), expected);
}

TEST(DataSource, ACopyOffersTheSelectionThenPicturesAndKeepsWhatWasCopied)
{
    ExchangeDocument t;
    const CPtr<CBaseDo> box = t.AddBox(CRect(2 * kInch / 4, 0, kInch, kInch / 2), RGB(0, 0, 255), 0, true);
    auto source = std::make_unique<CVantilDataSource>(t.doc.GetSelection());
    // Detaching gives the source its own copy of the objects. It has to come before the document
    // changes, or the removal below would reach what was copied.
    ASSERT_TRUE(source->DetachFromDocument());
    // OfferFormats takes over the source, and the test owns the mime data it returns.
    std::unique_ptr<QMimeData> data(CVantilDataSource::OfferFormats(std::move(source)));
    // The order is part of the check. A program that takes the first format it knows gets the
    // objects themselves before a drawing, and a drawing before pixels.
    EXPECT_EQ(data->formats(), (QStringList{QStringLiteral("application/x-mivora-selection"),
                                            QStringLiteral("application/x-mivora-positional-selection"),
                                            QStringLiteral("image/svg+xml"), QStringLiteral("image/png")}));

    // Changing the original after the copy changes nothing of what was copied.
    t.doc.GetSpread(0)->GetCurrentLayer()->RemoveObject(box);
    t.doc.GetSelection()->RemoveAll();

    // The picture of a selection 36000 by 36000 units is 36 by 36 pixels at 72 dpi.
    const QImage png = decodeExport(data->data(QStringLiteral("image/png")), "PNG");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(36, 36));
    EXPECT_TRUE(isBlue(png.pixelColor(18, 18)));

    ASSERT_TRUE(ClipboardPaste::CanPasteNative(data.get()));
    ASSERT_TRUE(ClipboardPaste::PasteNative(data.get(), t.doc, 0));
    ASSERT_EQ(t.doc.GetSpread(0)->GetObjectCount(), 1);
    const CPtr<CBaseDo> pasted = t.doc.GetSpread(0)->GetCurrentLayer()->GetObject(0);
    // The original has been removed from its layer, so the one object there must be a new one and
    // not the old one put back.
    EXPECT_NE(pasted, box);
    // Pasted without a position, the copy lands where the original lay, at (36000, 0).
    EXPECT_EQ(pasted->GetBounds().TopLeft(), CPoint(2 * kInch / 4, 0));
    // The whole paste is one step on the command stack: a single undo empties the spread and a
    // single redo fills it again.
    t.doc.GetCmdStack()->Undo();
    EXPECT_EQ(t.doc.GetSpread(0)->GetObjectCount(), 0);
    t.doc.GetCmdStack()->Redo();
    EXPECT_EQ(t.doc.GetSpread(0)->GetObjectCount(), 1);
}

// A connector copied with some of its objects is pasted joined to the copies of those, and to the objects it left
// behind at its other ends; the copies are objects of their own, with identifiers of their own.
TEST(DataSource, APastedConnectorJoinsTheCopiesPastedWithItAndTheObjectsLeftBehind)
{
    struct Case {
        const char* name;
        bool copyA;
        bool copyB;
    };
    const Case kCases[] = {{"the connector alone", false, false}, {"with one of its objects", true, false},
                           {"with both", true, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ExchangeDocument t;
        const CPtr<CBaseDo> a = t.AddBox(CRect(0, 0, kInch / 4, kInch / 4), RGB(0, 0, 255));
        const CPtr<CBaseDo> b = t.AddBox(CRect(kInch, 0, kInch + kInch / 4, kInch / 4), RGB(255, 0, 0));
        const CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
        connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::Straight, connector.get()), false);
        // End 0 belongs to a and end 1 to b. The checks after the paste rely on this numbering.
        connector->SetConnection(0, a.get(), 3);
        connector->SetConnection(1, b.get(), 4);
        t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(CPtr<CBaseDo>(connector.get()));
        // The connector is brought up to date only once it and both boxes are on the layer, so
        // that it is copied with its route in place.
        connector->UpdateConnections();
        connector->Reroute(false);
        CSelection& selection = *t.doc.GetSelection();
        // The connector is selected after a and before b. With both boxes copied, one end's object
        // thus comes earlier in the selection than the connector and the other comes later.
        if (c.copyA)
            selection.AddObjectOnSpread(a, 0);
        selection.AddObjectOnSpread(CPtr<CBaseDo>(connector.get()), 0);
        if (c.copyB)
            selection.AddObjectOnSpread(b, 0);
        auto source = std::make_unique<CVantilDataSource>(&selection);
        ASSERT_TRUE(source->DetachFromDocument());
        std::unique_ptr<QMimeData> data(CVantilDataSource::OfferFormats(std::move(source)));
        // The selection is emptied so that the paste can draw only on the mime data.
        selection.RemoveAll();

        ASSERT_TRUE(ClipboardPaste::PasteNative(data.get(), t.doc, 0));
        const CPtr<CLayer> layer = t.doc.GetSpread(0)->GetCurrentLayer();
        const int copies = 1 + (c.copyA ? 1 : 0) + (c.copyB ? 1 : 0);
        // The three originals stay and the copies are added: with one box copied there are 3 + 2 =
        // 5 objects.
        ASSERT_EQ(layer->GetObjectCount(), 3 + copies);
        std::vector<CPtr<CBaseDo>> pasted;
        CConnectorDo* pastedConnector = nullptr;
        // Pasted objects go to the end of the layer, so everything from index 3 on is a copy.
        for (int i = 3; i < layer->GetObjectCount(); ++i) {
            pasted.push_back(layer->GetObject(i));
            if (CConnectorDo* found = AsConnectorDo(pasted.back().get()))
                pastedConnector = found;
            for (const CBaseDo* original : {a.get(), b.get(), static_cast<CBaseDo*>(connector.get())})
                EXPECT_NE(pasted.back()->GetID(), original->GetID()) << "a copy has an identifier of its own";
        }
        ASSERT_NE(pastedConnector, nullptr);
        const CPtr<CBaseDo> endA = pastedConnector->GetEndObject(0);
        const CPtr<CBaseDo> endB = pastedConnector->GetEndObject(1);
        ASSERT_TRUE(endA && endB) << "no end is left free";
        // An end may meet the original box only if that box was not copied along. Otherwise it
        // must have moved over to the copy.
        EXPECT_EQ(endA == a, !c.copyA);
        EXPECT_EQ(endB == b, !c.copyB);
        // The link has to exist on both sides: the box must know the connector too, or it could
        // not tell it about a move.
        EXPECT_TRUE(endA->HasConnector(pastedConnector));
        EXPECT_TRUE(endB->HasConnector(pastedConnector));
        EXPECT_EQ(connector->GetEndObject(0), a) << "the connector copied from keeps its own ends";
        EXPECT_EQ(connector->GetEndObject(1), b);
    }
}

// Two boxes joined by a connector or measured by a dimension line, pasted on their own or inside a group: the
// pasted line joins the pasted boxes and follows them, and every pasted object answers to animation ids of its
// own.
TEST(DataSource, APastedLineJoinsThePastedBoxesAlsoInsideAGroup)
{
    struct Case {
        const char* name;
        bool dimension;
        bool grouped;
    };
    const Case kCases[] = {{"connector", false, false}, {"connector in a group", false, true},
                           {"dimension line", true, false}, {"dimension line in a group", true, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ExchangeDocument t;
        const CPtr<CLayer> layer = t.doc.GetSpread(0)->GetCurrentLayer();
        // Builds a box without putting it on a layer, because in the grouped cases it goes into
        // the group instead.
        const auto box = [](const CRect& rect) {
            O2DPolyCurve curves;
            curves.AddRect(rect);
            return CPtr<CBaseDo>(MakePtr<CPolyCurveDo>(curves));
        };
        const CPtr<CBaseDo> a = box(CRect(0, 0, kInch / 4, kInch / 4));
        const CPtr<CBaseDo> b = box(CRect(kInch, 0, kInch + kInch / 4, kInch / 4));
        CPtr<CBaseDo> line;
        if (c.dimension) {
            const CPtr<CDimensionLineDo> dimension = MakePtr<CDimensionLineDo>();
            dimension->SetRouter(CDimensionRouter::Create(CDimensionRouter::kHorizontal));
            // The ends are placed in the gap between the boxes, at (18000, 9000) on the right edge
            // of a and (72000, 9000) on the left edge of b, each halfway down.
            dimension->SetLocation(0, CPoint(kInch / 4, kInch / 8));
            dimension->SetConnection(0, a.get(), -1);
            dimension->SetLocation(1, CPoint(kInch, kInch / 8));
            dimension->SetConnection(1, b.get(), -1);
            line = CPtr<CBaseDo>(dimension.get());
        } else {
            const CPtr<CConnectorDo> connector = MakePtr<CConnectorDo>();
            connector->SetRouter(*CreateConnectorRouter(CConnectorRouter::Straight, connector.get()), false);
            connector->SetConnection(0, a.get(), 3);
            connector->SetConnection(1, b.get(), 4);
            line = CPtr<CBaseDo>(connector.get());
        }
        // The order box, box, line is relied on after the paste, where the copies are found again
        // by their position.
        std::vector<CPtr<CBaseDo>> originals{a, b, line};
        CSelection& selection = *t.doc.GetSelection();
        if (c.grouped) {
            const CPtr<CGroupDo> group = MakePtr<CGroupDo>();
            for (const CPtr<CBaseDo>& object : originals)
                group->Add(object);
            layer->AddObject(CPtr<CBaseDo>(group.get()));
            selection.AddObjectOnSpread(CPtr<CBaseDo>(group.get()), 0);
            // The group is added last so that a, b and the line keep their places in the list. It
            // is there for the bounds, the count and the check of the ids.
            originals.push_back(CPtr<CBaseDo>(group.get()));
        } else {
            for (const CPtr<CBaseDo>& object : originals) {
                layer->AddObject(object);
                selection.AddObjectOnSpread(object, 0);
            }
        }
        IConnector* joiner = AsConnector(line.get());
        ASSERT_TRUE(joiner);
        // Routing waits until the objects are on the layer or in the group. The dimension line
        // only needs the new route, while the connector first has its connections updated.
        if (auto* dimension = dynamic_cast<CDimensionLineDo*>(line.get())) {
            dimension->Reroute(false);
        } else {
            dynamic_cast<CConnectorDo*>(line.get())->UpdateConnections();
            dynamic_cast<CConnectorDo*>(line.get())->Reroute(false);
        }
        // Both kinds of line join objects through IConnector but name the position of an end
        // differently, so the cast picks the right method. End 1 is the one at b.
        const auto endOf = [](const IConnector* joined) {
            const auto* dimension = dynamic_cast<const CDimensionLineDo*>(joined);
            return dimension ? dimension->GetConnectionLocation(1) : dynamic_cast<const CConnectorDo*>(joined)->GetLocation(1);
        };
        const CPoint originalEnd = endOf(joiner);
        // A line that was never routed could still lie at the origin, and the later comparisons of
        // its end would then say little.
        ASSERT_NE(originalEnd, CPoint());
        ASSERT_EQ(joiner->GetEndObject(0), a);
        ASSERT_EQ(joiner->GetEndObject(1), b);
        const int before = layer->GetObjectCount();
        auto source = std::make_unique<CVantilDataSource>(&selection);
        ASSERT_TRUE(source->DetachFromDocument());
        std::unique_ptr<QMimeData> data(CVantilDataSource::OfferFormats(std::move(source)));
        selection.RemoveAll();

        // Pasted half an inch lower than it was copied.
        CRect copied = a->GetBounds();
        for (const CPtr<CBaseDo>& object : originals)
            copied.UnionRect(copied, object->GetBounds());
        // The paste position is where the left top corner of the copied objects goes. Keeping x
        // and adding 36000 to y moves everything straight down by half an inch.
        const CPoint lower(copied.left, copied.top + kInch / 2);
        ASSERT_TRUE(ClipboardPaste::PasteNative(data.get(), t.doc, 0, &lower));
        // The layer holds 3 objects, or 1 when they are grouped, and the paste doubles that to 6
        // or 2. Members of a group are not counted here.
        ASSERT_EQ(layer->GetObjectCount(), before * 2);
        std::vector<CPtr<CBaseDo>> pasted;
        for (int i = before; i < layer->GetObjectCount(); ++i)
            pasted.push_back(layer->GetObject(i));
        // Flattens the paste: each object is followed by its members if it is a container. A
        // pasted group thus takes index 0 and its box, box and line indexes 1 to 3.
        std::vector<CPtr<CBaseDo>> all;
        for (const CPtr<CBaseDo>& object : pasted) {
            all.push_back(object);
            if (const CPtr<CContainerDo> group = object->AsContainer())
                all.insert(all.end(), group->GetObjects().begin(), group->GetObjects().end());
        }
        ASSERT_EQ(all.size(), originals.size());
        const size_t first = c.grouped ? 1 : 0;
        const CPtr<CBaseDo>& pastedA = all[first];
        const CPtr<CBaseDo>& pastedB = all[first + 1];
        IConnector* pastedLine = AsConnector(all[first + 2].get());
        ASSERT_TRUE(pastedLine);
        EXPECT_EQ(pastedLine->GetEndObject(0), pastedA) << "the pasted line joins the pasted copy, not the original";
        EXPECT_EQ(pastedLine->GetEndObject(1), pastedB);
        // Checked from the box as well, since the move below reaches the line through the box's
        // own list of connectors.
        EXPECT_TRUE(pastedB->HasConnector(all[first + 2].get()));
        EXPECT_EQ(joiner->GetEndObject(1), b) << "the line copied from keeps its own ends";

        // The pasted box moved down: the pasted line's end goes with it, the original's stays.
        const CPoint end = endOf(pastedLine);
        EXPECT_EQ(end, CPoint(originalEnd.x, originalEnd.y + kInch / 2)) << "the pasted end lies on the pasted box";
        // The matrix leaves x alone and adds 7200 to y, a tenth of an inch down.
        pastedB->Transform(O2DLtGeneral(1, 0, 0, 0, 1, kInch / 10));
        // Transforming the box is followed by telling its connectors, and that is what makes the
        // joined line take up the new position.
        pastedB->NotifyConnectors(ConnectorEvent::SelectionEdited, nullptr);
        // Only the copy of b moved, so end 1 of the pasted line goes down by 7200. The original
        // line is joined to the original b and must not stir.
        EXPECT_EQ(endOf(pastedLine), CPoint(end.x, end.y + kInch / 10));
        EXPECT_EQ(endOf(joiner), originalEnd);

        // Each copy is compared with every original, the group included, because an animation
        // refers to its object by this id.
        for (const CPtr<CBaseDo>& copy : all) {
            EXPECT_NE(copy->GetAnimationID(), CBaseDo::kNoId);
            for (const CPtr<CBaseDo>& original : originals)
                EXPECT_NE(copy->GetAnimationID(), original->GetAnimationID()) << "no two objects share an animation";
        }
    }
}

TEST(DataSource, DataThatIsNotAProjectPastesNothing)
{
    ExchangeDocument t;
    QMimeData data;
    // Both native formats are present and both are broken: one has a header line and then plain
    // text, the other starts like a ZIP archive and breaks off. Falling back from one to the other
    // must not help.
    data.setData(QStringLiteral("application/x-mivora-positional-selection"), QByteArray("BaseBox 1 2 3 4\nnot a project"));
    data.setData(QStringLiteral("application/x-mivora-selection"), QByteArray("PK\x03\x04 broken", 12));
    EXPECT_FALSE(ClipboardPaste::PasteNative(&data, t.doc, 0));
    EXPECT_EQ(t.doc.GetSpread(0)->GetObjectCount(), 0);
    // A failed paste must not leave an empty step behind that the user could undo.
    EXPECT_FALSE(t.doc.GetCmdStack()->CanUndo());
}

TEST(DataSource, ACopyWhileTextIsEditedCarriesTheSelectedTextOnly)
{
    ExchangeDocument t;
    auto text = MakePtr<CTextAtt>(false);
    text->SetText(QStringLiteral("hello world"));
    // The text shares the document's text root. The edited text is found through the current
    // selection of that root, which is set further down.
    text->SetRoot(t.doc.GetTextRoot());
    const CPtr<CBaseDo> object = MakePtr<CArtTextDo>(text);
    t.doc.GetSpread(0)->GetCurrentLayer()->AddObject(object);
    t.doc.GetSelection()->AddObjectOnSpread(object, 0);
    // A box is selected next to the text, so the edited text has to be picked out of a selection
    // of several objects.
    t.AddBox(CRect(0, 0, kInch, kInch), RGB(255, 0, 0), 0, true);
    EXPECT_EQ(CVantilDataSource::FindEditedText(t.doc.GetSelection()), nullptr) << "no text selection yet";

    Lettrix::CStory* story = &text->GetStory();
    auto selection = MakePtr<Lettrix::CSelection>(story);
    // In "hello world" the range from 6 up to but not including 11 is "world".
    selection->SetRange(Lettrix::CLogPos(story, 6), Lettrix::CLogPos(story, 11));
    t.doc.GetTextRoot()->SetCurrentSelection(selection.get());
    ASSERT_EQ(CVantilDataSource::FindEditedText(t.doc.GetSelection()), text.get());
    const std::unique_ptr<QMimeData> data = CVantilDataSource::RenderTextFormats(*text);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->text(), QStringLiteral("world"));
    EXPECT_FALSE(data->hasFormat(QString::fromLatin1(ClipboardFormat::kSelection))) << "text, not objects";

    // Start and end are the same position, so there is a text selection but no text in it, and
    // null is returned instead of empty data.
    selection->SetRange(Lettrix::CLogPos(story, 3), Lettrix::CLogPos(story, 3));
    EXPECT_EQ(CVantilDataSource::RenderTextFormats(*text), nullptr) << "a caret copies nothing";
    // Without a current text selection the object counts as selected but not as edited, so a copy
    // would take the objects again.
    t.doc.GetTextRoot()->SetCurrentSelection(nullptr);
    EXPECT_EQ(CVantilDataSource::FindEditedText(t.doc.GetSelection()), nullptr);
}

TEST(DataSource, ADragOutOffersAPictureFileAsWell)
{
    ExchangeDocument t;
    t.AddBox(CRect(0, 0, kInch, kInch / 2), RGB(0, 0, 255), 0, true);
    auto source = std::make_unique<CVantilDataSource>(t.doc.GetSelection());
    ASSERT_TRUE(source->DetachFromDocument());
    // Does what OfferFormats does for the clipboard and adds the picture as a file, for targets
    // that only accept files.
    std::unique_ptr<QMimeData> data(CVantilDataSource::OfferDragFormats(std::move(source)));
    EXPECT_TRUE(data->hasFormat(QStringLiteral("text/uri-list")));
    EXPECT_TRUE(data->hasFormat(QStringLiteral("application/x-mivora-selection")));
    const QList<QUrl> urls = data->urls();
    // Fatal, because the next lines use the first entry of the list.
    ASSERT_EQ(urls.size(), 1);
    ASSERT_TRUE(urls[0].isLocalFile());
    // One inch by half an inch at 96 dpi.
    const QImage picture(urls[0].toLocalFile());
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(96, 48));
    EXPECT_TRUE(isBlue(picture.pixelColor(48, 24)));
    // Asking again must give the same file, not write another picture each time the target looks
    // at the data.
    EXPECT_EQ(data->urls(), urls) << "written once";
    // The test deletes the picture itself, so that no file stays behind from the run.
    QFile::remove(urls[0].toLocalFile());

    // The same selection offered as a copy. Only the list of formats is looked at, so this source
    // is not detached first.
    std::unique_ptr<QMimeData> copy(CVantilDataSource::OfferFormats(std::make_unique<CVantilDataSource>(t.doc.GetSelection())));
    EXPECT_FALSE(copy->hasFormat(QStringLiteral("text/uri-list"))) << "the clipboard carries no files";
}
