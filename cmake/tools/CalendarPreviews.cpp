// Build tool: draws the preview picture of each calendar design, as a 6-row and a 5-row month of a fixed sample
// month, into "<design + 1>.<rows>.8.png" of the output folder, for the insert dialog's grid.
// Usage: mivora_calendarpreviews <output folder>
#include "decor/CalendarDrawObject.h"
#include "platform/gdi/BitmapRenderTarget.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/geom/O2DLtScale.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>

namespace {

// The picture's longer side: the grid's cells are 2^8 + 14 pixels square.
constexpr int kPreviewSide = 256;

bool WriteCalendarPreview(int type, int rows, const QString& path)
{
    CPtr<CalendarDrawObject> calendar = MakePtr<CalendarDrawObject>();
    calendar->Area = CRect(0, 0, CalendarDrawObjectImplementation::kPageWidth,
                           CalendarDrawObjectImplementation::kPageHeight);
    calendar->CalendarType = type;
    calendar->Options.FirstDayOfWeek = 0;
    calendar->Options.Month = 5;
    calendar->Options.Year = 2026;
    calendar->RowCount = quint8(rows);
    calendar->RebuildDesign();
    CalendarDrawObjectImplementation* design = calendar->GetDesign();
    if (!design)
        return false;
    const double scale = double(kPreviewSide) / CalendarDrawObjectImplementation::kPageWidth;
    const CSize size(kPreviewSide, int(CalendarDrawObjectImplementation::kPageHeight * scale + 0.5));
    const CPtr<BitmapRenderTarget> target = BitmapRenderTarget::Create(size, BitmapRenderTarget::FormatRGB, true, false);
    if (!target)
        return false;
    target->SetViewTransform(O2DLtGeneral(O2DLtScale(scale)));
    design->Render(*target);
    const CPtr<CLtBitmap> picture = target->GetBitmap();
    return picture && picture->ToImage().save(path);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mivora_calendarpreviews <output folder>\n");
        return 2;
    }
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path()))
        return 1;
    for (int type = 0; type < 10; ++type) {
        for (const int rows : {6, 5}) {
            const QString path = out.filePath(QStringLiteral("%1.%2.8.png").arg(type + 1).arg(rows));
            if (!WriteCalendarPreview(type, rows, path)) {
                std::fprintf(stderr, "mivora_calendarpreviews: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
