// Build tool: packs the skin's files into the skin archive with the archive class the program reads it with.
// Usage: mivora_packskin <archive> <source folder> <file below the folder>... [--from <folder> @<list file>]...
// "--from" changes the folder of the files that follow; "@list" names a file that lists files, one per line.
#include "platform/common/OCCompressionArchive.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mivora_packskin <archive> <source folder> <file>...\n");
        return 2;
    }
    QString folder = QString::fromLocal8Bit(argv[2]);
    OCCompressionArchive archive;
    if (!archive.CreateArchive(QString::fromLocal8Bit(argv[1])))
        return 1;
    const auto pack = [&](const QString& name) {
        QFile file(folder + QLatin1Char('/') + name);
        // Pictures are compressed already: stored as they are, the program reads them without inflating each.
        const bool compress = !name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
        if (file.open(QIODevice::ReadOnly) && archive.AddFile(name, file.readAll(), compress))
            return true;
        std::fprintf(stderr, "mivora_packskin: cannot pack %s\n", qUtf8Printable(name));
        return false;
    };
    for (int i = 3; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--from") && i + 1 < argc) {
            folder = QString::fromLocal8Bit(argv[++i]);
            continue;
        }
        if (!argument.startsWith(QLatin1Char('@'))) {
            if (!pack(argument))
                return 1;
            continue;
        }
        QFile list(argument.mid(1));
        if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "mivora_packskin: cannot read %s\n", argv[i]);
            return 1;
        }
        for (const QByteArray& line : list.readAll().split('\n')) {
            if (!line.trimmed().isEmpty() && !pack(QString::fromUtf8(line.trimmed())))
                return 1;
        }
    }
    // The archive is written through a temporary file, so a failed pack leaves no half archive behind.
    QString error;
    if (!archive.CloseArchive()) {
        archive.GetError(&error);
        std::fprintf(stderr, "mivora_packskin: %s\n", qUtf8Printable(error));
        return 1;
    }
    return 0;
}
