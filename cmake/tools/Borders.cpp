// Build tool: copies the installation's predefined borders (corner and side pictures of our own drawing) into
// its "Borders" folder and lists them, with that folder, in the installation's values.
// Usage: mivora_borders <source folder> <installation folder>
#include "platform/common/OCRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

struct LibraryBorder {
    const char* name;
    const char* corner;
    const char* side;
    int pictureSize;   // 1/72000 inch
    int style;
};

const LibraryBorder kBorders[] = {
    {"Double Line", "double-line-corner.svg", "double-line-side.svg", 36000, 1},
    {"Dots", "dots-corner.svg", "dots-side.svg", 36000, 0},
    {"Leaves", "leaves-corner.svg", "leaves-side.svg", 36000, 8},
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: mivora_borders <source folder> <installation folder>\n");
        return 2;
    }
    const QDir source(QString::fromLocal8Bit(argv[1]));
    const QDir install(QString::fromLocal8Bit(argv[2]));
    if (!install.mkpath(QStringLiteral("Borders"))) {
        std::fprintf(stderr, "mivora_borders: the Borders folder could not be made\n");
        return 1;
    }
    OCRegistry values(install.filePath(QStringLiteral("install.ini")), false);
    OCRegistryBatch batch(&values);
    for (const LibraryBorder& border : kBorders) {
        for (const char* file : {border.corner, border.side}) {
            const QString target = install.filePath(QStringLiteral("Borders/") + QString::fromLatin1(file));
            QFile::remove(target);
            if (!QFile::copy(source.filePath(QString::fromLatin1(file)), target)) {
                std::fprintf(stderr, "mivora_borders: %s could not be copied\n", file);
                return 1;
            }
        }
        const QString value = QStringLiteral("%1,%2,%3,%4")
                                  .arg(QString::fromLatin1(border.corner), QString::fromLatin1(border.side))
                                  .arg(border.pictureSize)
                                  .arg(border.style);
        values.Set(QStringLiteral("Borders"), QString::fromLatin1(border.name), value);
    }
    // A relative folder is taken from the installation folder.
    values.Set(QStringLiteral("Directories"), QStringLiteral("BorderImagesDir"), QStringLiteral("Borders"));
    if (!batch.Commit()) {
        std::fprintf(stderr, "mivora_borders: the borders could not be listed\n");
        return 1;
    }
    return 0;
}
