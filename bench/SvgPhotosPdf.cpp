// A drawing of 20 photos of 2000 x 1500 (embedded JPEGs of an SVG file, five by four) imported and published as PDF.
// In the same run Cairo alone draws the same photos into a PDF page of the same size, each painted with its JPEG
// kept, as any Cairo program would. Each side runs in a process of its own, so that each memory peak is its own: the
// time, the file size, the pictures written as JPEG and the peak resident size of both are printed.
// Aim: importing and publishing within 1.2x of Cairo alone in time and file size.
#include "bench/BenchSupport.h"
#include "bench/support/BenchPhoto.h"

#include "document/Layer.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "exchange/PublishPdf.h"
#include "objects/BaseDo.h"
#include "platform/gdi/PDFSettings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

// A short run publishes two photos a tenth as wide and high.
const int kPhotos = BenchShortRun() ? 2 : 20;
const int kPhotoWidth = BenchShortRun() ? 200 : 2000;
const int kPhotoHeight = BenchShortRun() ? 150 : 1500;
constexpr int kColumns = 5;
// Each photo is shown 480 x 360 pixels of the drawing, 5 inches wide: the whole photo is needed at 400 dpi.
constexpr int kCellWidth = 480;
constexpr int kCellHeight = 360;

struct Figures {
    double seconds = 0;
    double fileMB = 0;
    double peakMB = 0;
    int jpegs = 0;
};

int Rows() { return (kPhotos + kColumns - 1) / kColumns; }

Figures InChild(const std::function<Figures()>& work) { return BenchInChild(work); }

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteDrawing(const QTemporaryDir& dir, const QString& svgPath)
{
    QByteArray svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                    "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"%1\" height=\"%2\">\n")
                         .arg(kColumns * kCellWidth)
                         .arg(Rows() * kCellHeight)
                         .toUtf8();
    for (int i = 0; i < kPhotos; ++i) {
        const QByteArray jpeg = ReadAll(WriteBenchPhoto(dir, kPhotoWidth, kPhotoHeight, i + 1));
        svg += QStringLiteral("<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" xlink:href=\"data:image/jpeg;base64,")
                   .arg(i % kColumns * kCellWidth)
                   .arg(i / kColumns * kCellHeight)
                   .arg(kCellWidth)
                   .arg(kCellHeight)
                   .toUtf8();
        svg += jpeg.toBase64() + "\"/>\n";
    }
    svg += "</svg>\n";
    QFile file(svgPath);
    if (file.open(QIODevice::WriteOnly))
        file.write(svg);
}

void Measure(Figures& f, const QString& out, const QElapsedTimer& clock)
{
    f.seconds = clock.nsecsElapsed() / 1e9;
    const QByteArray pdf = ReadAll(out);
    f.fileMB = pdf.isEmpty() ? -1 : pdf.size() / (1024.0 * 1024.0);
    f.jpegs = int(pdf.count("/DCTDecode"));
}

Figures PublishWithMivora(const QString& svgPath, const QString& out)
{
    QElapsedTimer clock;
    clock.start();
    CVantilDoc doc;
    CVnDocModel model(CVnDocModel::TypeNormal);
    // 750 units a pixel of the drawing (96 to the inch).
    model.SetSheetSize(CSize(kColumns * kCellWidth * 750, Rows() * kCellHeight * 750));
    model.SetPageCount(1);
    doc.InitFromDocModel(model, false);
    PictureImportList list(&doc, doc.GetSpread(0).get());
    list.Files() << svgPath;
    list.ImportAll();
    for (PictureImportList::Placement& placement : list.Placements())
        for (const CPtr<CBaseDo>& object : placement.placeable->GetObjects())
            doc.AddObject(object, 0);
    OrvexGDI::PDFSettings settings;
    settings.fileName = out;
    settings.notes = false;
    Figures f;
    if (!PublishPdf(nullptr, &doc, &settings))
        return f;
    Measure(f, out, clock);
    return f;
}

void CairoPhoto(cairo_t* cr, const QByteArray& bytes, int index)
{
    QImage image;
    image.loadFromData(bytes, "JPG");
    image = image.convertToFormat(QImage::Format_RGB32);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width(), image.height());
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(cairo_image_surface_get_data(surface) + size_t(y) * stride, image.constScanLine(y),
                    size_t(image.width()) * 4);
    cairo_surface_mark_dirty(surface);
    auto* kept = new QByteArray(bytes);
    cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(kept->constData()),
                                kept->size(), [](void* p) { delete static_cast<QByteArray*>(p); }, kept);
    // Points: three quarters of a pixel of the drawing.
    cairo_save(cr);
    cairo_translate(cr, index % kColumns * kCellWidth * 0.75, index / kColumns * kCellHeight * 0.75);
    cairo_scale(cr, kCellWidth * 0.75 / image.width(), kCellHeight * 0.75 / image.height());
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

Figures PublishWithCairo(const QTemporaryDir& dir, const QString& out)
{
    QElapsedTimer clock;
    clock.start();
    cairo_surface_t* pdf =
        cairo_pdf_surface_create(out.toUtf8().constData(), kColumns * kCellWidth * 0.75, Rows() * kCellHeight * 0.75);
    cairo_t* cr = cairo_create(pdf);
    for (int i = 0; i < kPhotos; ++i)
        CairoPhoto(cr, ReadAll(dir.filePath(QStringLiteral("photo-%1.jpg").arg(i + 1))), i);
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
    Figures f;
    Measure(f, out, clock);
    return f;
}

void Print(const char* who, const Figures& f)
{
    std::printf("%-16s time %.2f s   file %.2f MB   %d JPEG pictures   peak %.1f MB\n", who, f.seconds, f.fileMB,
                f.jpegs, f.peakMB);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const QString svgPath = dir.filePath(QStringLiteral("photos.svg"));
    InChild([&] {
        QGuiApplication app(argc, argv);
        WriteDrawing(dir, svgPath);
        return Figures();
    });
    std::printf("%d photos of %d x %d in an SVG drawing of %.1f MB\n", kPhotos, kPhotoWidth, kPhotoHeight,
                QFileInfo(svgPath).size() / (1024.0 * 1024.0));
    const Figures cairoAlone = InChild([&] {
        QGuiApplication app(argc, argv);
        return PublishWithCairo(dir, dir.filePath(QStringLiteral("cairo.pdf")));
    });
    const Figures mivora = InChild([&] {
        QGuiApplication app(argc, argv);
        return PublishWithMivora(svgPath, dir.filePath(QStringLiteral("mivora.pdf")));
    });
    Print("Cairo alone", cairoAlone);
    Print("Import + publish", mivora);
    if (cairoAlone.seconds > 0 && cairoAlone.fileMB > 0)
        std::printf("ratios: time %.2fx (aim 1.2x)   file %.2fx (aim 1.2x)\n", mivora.seconds / cairoAlone.seconds,
                    mivora.fileMB / cairoAlone.fileMB);
    return 0;
}
