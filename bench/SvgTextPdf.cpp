// A drawing of 200 lines of text (an SVG file, one text element a line) imported and published as PDF. In the same
// run Cairo alone shows the same lines in the same face and size on a PDF page of the same size, as any Cairo
// program would (its text in an embedded subset font). Each side runs in a process of its own: the time, the file
// size and the fonts the file embeds are printed. Aim: the published file within 2x of Cairo alone's size.
#include "bench/BenchSupport.h"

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
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <functional>

namespace {

const int kLines = BenchShortRun() ? 4 : 200;
constexpr int kLineHeight = 20;   // pixels of the drawing
constexpr int kFontPixels = 14;
constexpr int kWidth = 800;

struct Figures {
    double seconds = 0;
    double fileKB = 0;
    double peakMB = 0;
    int fonts = 0;
};

Figures InChild(const std::function<Figures()>& work) { return BenchInChild(work); }

int Height() { return (kLines + 2) * kLineHeight; }

QString LineText(int line)
{
    return QStringLiteral("Line %1: the quick brown fox jumps over the lazy dog, a summer card for grandmother.").arg(line + 1);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteDrawing(const QString& svgPath)
{
    QByteArray svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\">\n")
                         .arg(kWidth)
                         .arg(Height())
                         .toUtf8();
    for (int i = 0; i < kLines; ++i)
        svg += QStringLiteral("<text x=\"20\" y=\"%1\" font-family=\"DejaVu Sans\" font-size=\"%2\">%3</text>\n")
                   .arg((i + 1) * kLineHeight)
                   .arg(kFontPixels)
                   .arg(LineText(i))
                   .toUtf8();
    svg += "</svg>\n";
    QFile file(svgPath);
    if (file.open(QIODevice::WriteOnly))
        file.write(svg);
}

void Measure(Figures& f, const QString& out, const QElapsedTimer& clock)
{
    f.seconds = clock.nsecsElapsed() / 1e9;
    const QByteArray pdf = ReadAll(out);
    f.fileKB = pdf.isEmpty() ? -1 : pdf.size() / 1024.0;
    f.fonts = int(pdf.count("/FontFile"));
}

Figures PublishWithMivora(const QString& svgPath, const QString& out)
{
    QElapsedTimer clock;
    clock.start();
    CVantilDoc doc;
    CVnDocModel model(CVnDocModel::TypeNormal);
    model.SetSheetSize(CSize(kWidth * 750, Height() * 750));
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

Figures PublishWithCairo(const QString& out)
{
    QElapsedTimer clock;
    clock.start();
    cairo_surface_t* pdf = cairo_pdf_surface_create(out.toUtf8().constData(), kWidth * 0.75, Height() * 0.75);
    cairo_t* cr = cairo_create(pdf);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontPixels * 0.75);
    for (int i = 0; i < kLines; ++i) {
        cairo_move_to(cr, 20 * 0.75, (i + 1) * kLineHeight * 0.75);
        cairo_show_text(cr, LineText(i).toUtf8().constData());
    }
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
    std::printf("%-16s time %.2f s   file %.1f KB   %d embedded fonts   peak %.1f MB\n", who, f.seconds, f.fileKB, f.fonts,
                f.peakMB);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const QString svgPath = dir.filePath(QStringLiteral("lines.svg"));
    WriteDrawing(svgPath);
    const Figures cairoAlone = InChild([&] {
        QGuiApplication app(argc, argv);
        return PublishWithCairo(dir.filePath(QStringLiteral("cairo.pdf")));
    });
    const Figures mivora = InChild([&] {
        QGuiApplication app(argc, argv);
        return PublishWithMivora(svgPath, dir.filePath(QStringLiteral("mivora.pdf")));
    });
    Print("Cairo alone", cairoAlone);
    Print("Import + publish", mivora);
    if (cairoAlone.fileKB > 0)
        std::printf("ratio: file %.2fx (aim 2x)\n", mivora.fileKB / cairoAlone.fileKB);
    return 0;
}
