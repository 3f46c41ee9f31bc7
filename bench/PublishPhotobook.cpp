// A 20-page photobook published to PDF: each 8.5 x 11 in page holds two 3000 x 2000 JPEG photos, a caption and a
// framed shape. In the same run Cairo alone draws the same pages into a PDF from the same JPEG files (each photo
// decoded, painted with its JPEG kept, as any Cairo program would). Each side runs in a process of its own, so
// that each memory peak is its own: the time, the file size and the peak resident size of both are printed.
// Aims: publishing within 1.3x of Cairo alone in time and file size, and within 1.5x in memory.
#include "bench/BenchSupport.h"

#include "document/Layer.h"
#include "document/Spread.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/PictureImportList.h"
#include "document/PlaceableBaseDo.h"
#include "exchange/PublishPdf.h"
#include "objects/ArtTextDo.h"
#include "objects/PolyCurveDo.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/PDFSettings.h"
#include "platform/geom/O2DPolyCurve.h"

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

// A short run publishes two pages of photos a tenth as wide and high.
const int kBookPages = BenchShortRun() ? 2 : 20;
const int kPhotoWidth = BenchShortRun() ? 300 : 3000;
const int kPhotoHeight = BenchShortRun() ? 200 : 2000;
constexpr int kBookPageWidth = 612000;    // 8.5 in
constexpr int kBookPageHeight = 792000;   // 11 in
// Where things go on a page (1/72000 inch): two photos one above the other, a caption, a framed shape.
const CRect kPhotoBoxes[2] = {CRect(36000, 36000, 576000, 396000), CRect(36000, 414000, 576000, 774000)};
const CRect kCaptionBox(72000, 380000, 540000, 410000);
const CRect kShapeBox(470000, 660000, 560000, 750000);

struct Figures {
    double seconds = 0;
    double fileMB = 0;
    double peakMB = 0;
    double startMB = 0;
};

// A photo-like picture, different for each seed.
void WritePhoto(const QString& path, int seed)
{
    QImage image(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    for (int y = 0; y < kPhotoHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kPhotoWidth; ++x)
            row[x] = qRgb((x * 255 / kPhotoWidth + seed * 37) & 0xFF, (y * 255 / kPhotoHeight + ((x ^ y) & 15)) & 0xFF,
                          (128 + seed * 23 + ((x / 40 + y / 40) % 2) * 40) & 0xFF);
    }
    image.save(path, "JPG", 85);
}

QString PhotoPath(const QString& folder, int page, int slot)
{
    return QStringLiteral("%1/photo-%2-%3.jpg").arg(folder).arg(page).arg(slot);
}

Figures InChild(const std::function<Figures()>& work) { return BenchInChild(work); }

Figures PublishWithMivora(const QString& folder, const QString& out)
{
    CVantilDoc doc;
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(kBookPageWidth, kBookPageHeight));
    model.SetPageCount(kBookPages);
    doc.InitFromDocModel(model, false);
    const OrvexGDI::CFillSolid frameFill(RGB(240, 200, 60), QString());
    const OrvexGDI::CFillSolid frameLine(RGB(40, 40, 120), QString());
    for (int page = 0; page < kBookPages; ++page) {
        PictureImportList list(&doc, doc.GetSpread(page).get());
        list.Files() << PhotoPath(folder, page, 0) << PhotoPath(folder, page, 1);
        list.ImportAll();
        int slot = 0;
        for (PictureImportList::Placement& placement : list.Placements()) {
            CPtr<CBaseDo> photo = placement.placeable->GetObjects().front();
            photo->FitToRect(kPhotoBoxes[slot++]);
            doc.AddObject(photo, page);
        }
        auto caption = MakePtr<CArtTextDo>();
        caption->SetText(QStringLiteral("Summer %1: the lake in the morning").arg(page + 1));
        caption->FitToRect(kCaptionBox);
        doc.AddObject(CPtr<CBaseDo>(caption.get()), page);
        O2DPolyCurve curves;
        curves.AddRect(kShapeBox);
        CPtr<CBaseDo> shape = MakePtr<CPolyCurveDo>(curves);
        shape->SetBrushFill(&frameFill, false, false);
        shape->SetPenFill(&frameLine);
        doc.AddObject(shape, page);
    }
    Figures f;
    f.startMB = ResidentMB();
    OrvexGDI::PDFSettings settings;
    settings.fileName = out;
    settings.notes = false;
    QElapsedTimer clock;
    clock.start();
    const bool ok = PublishPdf(nullptr, &doc, &settings);
    f.seconds = clock.nsecsElapsed() / 1e9;
    f.fileMB = ok ? QFileInfo(out).size() / (1024.0 * 1024.0) : -1;
    return f;
}

void CairoPhoto(cairo_t* cr, const QString& path, const CRect& box)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    QImage image;
    image.loadFromData(bytes, "JPG");
    image = image.convertToFormat(QImage::Format_RGB32);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width(), image.height());
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(cairo_image_surface_get_data(surface) + size_t(y) * stride, image.constScanLine(y), size_t(image.width()) * 4);
    cairo_surface_mark_dirty(surface);
    auto* kept = new QByteArray(bytes);
    cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(kept->constData()),
                                kept->size(), [](void* p) { delete static_cast<QByteArray*>(p); }, kept);
    // Fitted into the box, keeping the photo's shape.
    const double scale = std::min(box.Width() / 1000.0 / image.width(), box.Height() / 1000.0 / image.height());
    const double w = image.width() * scale, h = image.height() * scale;
    cairo_save(cr);
    cairo_translate(cr, box.left / 1000.0 + (box.Width() / 1000.0 - w) / 2, box.top / 1000.0 + (box.Height() / 1000.0 - h) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(surface);
}

Figures PublishWithCairo(const QString& folder, const QString& out)
{
    Figures f;
    f.startMB = ResidentMB();
    QElapsedTimer clock;
    clock.start();
    cairo_surface_t* pdf = cairo_pdf_surface_create(out.toUtf8().constData(), kBookPageWidth / 1000.0, kBookPageHeight / 1000.0);
    cairo_t* cr = cairo_create(pdf);
    for (int page = 0; page < kBookPages; ++page) {
        CairoPhoto(cr, PhotoPath(folder, page, 0), kPhotoBoxes[0]);
        CairoPhoto(cr, PhotoPath(folder, page, 1), kPhotoBoxes[1]);
        cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 18);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, kCaptionBox.left / 1000.0, kCaptionBox.bottom / 1000.0);
        cairo_show_text(cr, QStringLiteral("Summer %1: the lake in the morning").arg(page + 1).toUtf8().constData());
        cairo_rectangle(cr, kShapeBox.left / 1000.0, kShapeBox.top / 1000.0, kShapeBox.Width() / 1000.0, kShapeBox.Height() / 1000.0);
        cairo_set_source_rgb(cr, 240 / 255.0, 200 / 255.0, 60 / 255.0);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 40 / 255.0, 40 / 255.0, 120 / 255.0);
        cairo_stroke(cr);
        cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
    f.seconds = clock.nsecsElapsed() / 1e9;
    f.fileMB = QFileInfo(out).size() / (1024.0 * 1024.0);
    return f;
}

void Print(const char* who, const Figures& f)
{
    std::printf("%-14s time %.2f s   file %.1f MB   peak %.1f MB (%.1f MB at the start)\n", who, f.seconds, f.fileMB,
                f.peakMB, f.startMB);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const QString folder = dir.path();
    // The photos are written by a child too, so that neither side starts with their pixels.
    InChild([&] {
        QGuiApplication app(argc, argv);
        for (int page = 0; page < kBookPages; ++page)
            for (int slot = 0; slot < 2; ++slot)
                WritePhoto(PhotoPath(folder, page, slot), page * 2 + slot);
        return Figures();
    });
    const Figures cairoAlone = InChild([&] {
        QGuiApplication app(argc, argv);
        return PublishWithCairo(folder, folder + QStringLiteral("/cairo.pdf"));
    });
    const Figures mivora = InChild([&] {
        QGuiApplication app(argc, argv);
        return PublishWithMivora(folder, folder + QStringLiteral("/mivora.pdf"));
    });
    Print("Cairo alone", cairoAlone);
    Print("Publish to PDF", mivora);
    if (cairoAlone.seconds > 0 && cairoAlone.fileMB > 0 && cairoAlone.peakMB > 0)
        std::printf("ratios: time %.2fx (aim 1.3x)   file %.2fx (aim 1.3x)   peak memory %.2fx (aim 1.5x)\n",
                    mivora.seconds / cairoAlone.seconds, mivora.fileMB / cairoAlone.fileMB, mivora.peakMB / cairoAlone.peakMB);
    return 0;
}
