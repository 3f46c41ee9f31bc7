// A PDF whose one picture is a decompression bomb, imported as a project: the picture says it is 64 x 64 pixels,
// but its JBIG2 stream describes a page of 60000 x 60000 pixels and a region that fills it from a few bytes, which
// an unbounded decoder takes gigabytes and minutes to build. The import must give up on its own. Printed: the time
// until it gave up, the peak resident size of the program and of the child process that decoded the picture.
// Aims: the import ends within 5 s, program and decoder together within 500 MB.
#include "bench/BenchSupport.h"

#include "document/VantilDoc.h"
#include "exchange/PdfImporter.h"
#include "support/PdfFixtures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bomb.pdf"));
    const quint32 side = BenchShortRun() ? 6000 : 60000;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(PdfFixtures::MakePdfWithJbig2Picture(PdfFixtures::Jbig2Page(side, side, side, side)));
    }
    const double startMB = PeakResidentMB();
    QElapsedTimer timer;
    timer.start();
    PdfImporter importer;
    CVantilDoc document;
    const bool imported = importer.Open(path) && importer.Import(&document, nullptr, -1);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const double childMB = double(children.ru_maxrss) / 1024.0;
    std::printf("import %s after %.2f s (aim 5 s)\n", imported ? "finished" : "refused", seconds);
    std::printf("peak resident: program %.1f MB (%.1f MB before), decoder %.1f MB, together %.1f MB (aim 500 MB)\n",
                PeakResidentMB(), startMB, childMB, PeakResidentMB() + childMB);
    return 0;
}
