#include "app/ProjectThumbnailer.h"

#include "document/DocumentSummary.h"
#include "document/ProjectSummary.h"

#include <QImage>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <cstring>

namespace {

// The largest picture file managers ask for ("xx-large"); a larger request is taken as that.
constexpr int kLargestThumbnail = 1024;

// A file's name: a path, or a file: address as file managers pass it. Any other address is refused (empty), so
// that a preview is never fetched from elsewhere; the names only ever name files to read and write.
QString localPath(const QString& argument)
{
    if (argument.isEmpty() || argument.startsWith(QLatin1Char('/')))
        return argument;
    const QUrl url(argument, QUrl::StrictMode);
    if (url.isLocalFile())
        return url.toLocalFile();
    return url.scheme().isEmpty() ? argument : QString();
}

} // namespace

int RunProjectThumbnailer(const QString& project, const QString& output, int size)
{
    const QString input = localPath(project);
    const QString target = localPath(output);
    if (size <= 0 || input.isEmpty() || target.isEmpty())
        return 1;
    DocumentSummary summary;
    QImage thumbnail;
    ReadProjectSummary(input, summary, thumbnail);
    if (thumbnail.isNull())
        return 1;
    const int side = std::min(size, kLargestThumbnail);
    // A preview smaller than asked stays as it is: file managers scale up what they show.
    if (thumbnail.width() > side || thumbnail.height() > side)
        thumbnail = thumbnail.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    if (!thumbnail.convertToFormat(QImage::Format_ARGB32).save(&file, "PNG"))
        return 1;
    return file.commit() ? 0 : 1;
}

int RunProjectThumbnailerIfAsked(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--thumbnail") != 0)
            continue;
        if (i + 3 >= argc)
            return 1;
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i + 3]).toInt(&ok);
        return ok ? RunProjectThumbnailer(QString::fromLocal8Bit(argv[i + 1]), QString::fromLocal8Bit(argv[i + 2]),
                                          size)
                  : 1;
    }
    return -1;
}
