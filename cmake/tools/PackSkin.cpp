// Build tool: packs the skin's files into the skin archive with the archive class the program reads it with.
// Usage: mivora_packskin <archive> <source folder> <file below the folder>...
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
    const QString folder = QString::fromLocal8Bit(argv[2]);
    OCCompressionArchive archive;
    if (!archive.CreateArchive(QString::fromLocal8Bit(argv[1])))
        return 1;
    for (int i = 3; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        QFile file(folder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly) || !archive.AddFile(name, file.readAll())) {
            std::fprintf(stderr, "mivora_packskin: cannot pack %s\n", argv[i]);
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
