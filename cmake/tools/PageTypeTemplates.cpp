// Build tool: writes the template projects of the page-type folder with the program's own saver, from the
// table that names them (resources/pagetypes/templates.txt), and copies the folder's other files beside them.
// Usage: mivora_pagetypes <source folder> <output folder>
#include "commands/CmdPageSetup.h"
#include "document/VantilDoc.h"
#include "document/VnDocModel.h"
#include "document/DocumentSummary.h"
#include "document/ProjectSummary.h"
#include "document/VnDocPrintInfo.h"
#include "platform/gdi/LtBitmap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Expects at least six fields, which the caller checks: file, width, height, type, page count and
// a flag that is non-zero when pages may be added. A number that does not parse counts as 0.
bool WritePageTypeTemplate(const QString& path, const QStringList& fields)
{
    CVantilDoc doc;
    if (!doc.OnNewDocument())
        return false;
    CVnDocModel model(*doc.GetDocModel());
    model.SetType(fields[3].toInt());
    model.SetSheetSize(CSize(fields[1].toInt(), fields[2].toInt()));
    // With 12 pages and the flag set, the project opens with 12 and its least count is 1; with the
    // flag at 0 the least count is 12 too.
    model.SetPageCount(fields[4].toInt());
    // A model that cannot grow keeps exactly its least page count.
    model.SetMinPageCount(fields[5].toInt() != 0 ? 1 : fields[4].toInt());
    model.SetCanAddPages(fields[5].toInt() != 0);
    // The edited model is a copy, and this command applies it, so it must succeed before the save.
    if (!doc.DoCommand(CPtr<OCCmd>(MakePtr<CCmdPageSetup>(&doc, model, *doc.GetPrintInfo()))))
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return doc.DoSave(path, true);
}

// Writes the saved template's thumbnail as a category's preview picture.
bool WritePageTypePreview(const QString& templatePath, const QString& previewPath)
{
    // Reads the file back from disk, so the template has to be saved already.
    DocumentSummary summary;
    if (!ReadProjectSummary(templatePath, summary))
        return false;
    const auto* thumbnail = dynamic_cast<const OrvexGDI::CLtBitmap*>(summary.GetThumbnail().get());
    return thumbnail && thumbnail->ToImage().save(previewPath);
}

// Draws a blank page of the given proportions, its margins dashed, as the preview of a category whose page
// types have no template (the custom page).
bool WriteBlankPagePreview(const QString& previewPath, int width, int height)
{
    // Also keeps the divisions below from dividing by zero.
    if (width <= 0 || height <= 0)
        return false;
    constexpr int kLongSide = 400;
    // The longer side becomes 400 and the other follows in whole numbers: 210 x 297 gives 400 x
    // 210 / 297 = 282 by 400. Multiplying first keeps the precision, but the product must fit an
    // int, so sides have to stay below about 5.3 million.
    const QSize size = width >= height ? QSize(kLongSide, kLongSide * height / width)
                                       : QSize(kLongSide * width / height, kLongSide);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 4));
    // The pen is 4 wide and centred on the line; moving the line in by 2 keeps its full width
    // inside the picture.
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(2, 2, -2, -2));
    painter.setPen(QPen(QColor(0xB0, 0xB0, 0xB0), 2, Qt::DashLine));
    // A tenth of the shorter side, so 28 for a picture of 282 x 400.
    const int margin = std::min(size.width(), size.height()) / 10;
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(margin, margin, -margin, -margin));
    // Painting ends before the image is saved.
    painter.end();
    return image.save(previewPath);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: mivora_pagetypes <source folder> <output folder>\n");
        return 2;
    }
    // Has to be set before the application object is made, which picks its platform then. A value
    // already in the environment is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QDir output(QString::fromLocal8Bit(argv[2]));
    QDir().mkpath(output.path());
    for (const QString& name : source.entryList({QStringLiteral("*.xml"), QStringLiteral("*.htm")}, QDir::Files)) {
        // QFile::copy does not overwrite, so a copy from an earlier run is removed first.
        QFile::remove(output.filePath(name));
        if (!QFile::copy(source.filePath(name), output.filePath(name))) {
            std::fprintf(stderr, "mivora_pagetypes: cannot copy %s\n", qUtf8Printable(name));
            return 1;
        }
    }
    QFile table(source.filePath(QStringLiteral("templates.txt")));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return 1;
    QTextStream in(&table);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        // The word "blank" in the first column marks a row of picture, width and height; other
        // rows start with a template's file. value gives an empty string for a missing column,
        // where plain indexing needs the column to exist.
        if (fields.value(0) == QLatin1String("blank")) {
            if (fields.size() < 4 || !WriteBlankPagePreview(output.filePath(fields[1]), fields[2].toInt(), fields[3].toInt())) {
                std::fprintf(stderr, "mivora_pagetypes: cannot write %s\n", qUtf8Printable(fields.value(1)));
                return 1;
            }
            continue;
        }
        // The size test stands first, so that the indexing in the call is not reached for a short
        // row.
        if (fields.size() < 6 || !WritePageTypeTemplate(output.filePath(fields[0]), fields)) {
            std::fprintf(stderr, "mivora_pagetypes: cannot write %s\n", qUtf8Printable(fields.value(0)));
            return 1;
        }
        // The seventh column is optional and names the preview picture to make from the template
        // just saved.
        if (fields.size() > 6 && !WritePageTypePreview(output.filePath(fields[0]), output.filePath(fields[6]))) {
            std::fprintf(stderr, "mivora_pagetypes: cannot write %s\n", qUtf8Printable(fields[6]));
            return 1;
        }
    }
    return 0;
}
