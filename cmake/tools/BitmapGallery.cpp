// Build tool: draws the installation's small gallery of textures for bitmap fills, transparencies and paper
// textures: full-size pictures in "Bitmaps/Originals/<category>/" and their thumbnails, written by the program's
// own gallery table, in "Bitmaps/Thumbnails/<category>/", recording their originals relative to that root.
// Usage: mivora_bitmapgallery <install folder>
#include "controls/BitmapCategoryTable.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/LtBitmap.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>

namespace {

// Side of each square original, in pixels.
constexpr int kSide = 256;

using Shade = std::function<int(int x, int y, std::mt19937& random)>;

struct Texture {
    const char* category;
    const char* name;
    QRgb tint;
    Shade shade;   // 0..255, multiplied into the tint
};

int Grain(int, int, std::mt19937& random)
{
    return 215 + int(random() % 41);
}

// About one pixel in 97 becomes a dark fleck of 120, and the others lie in 235..255. A pixel that
// is no fleck draws a second random number, so each fleck also shifts what the later pixels get.
int Flecks(int, int, std::mt19937& random)
{
    return random() % 97 == 0 ? 120 : 235 + int(random() % 21);
}

// A checkerboard of 4 x 4 pixel squares lies under the noise: at (0, 0) the cell numbers add up to
// 0 and nothing is added, at (4, 0) they add up to 1 and 30 is added. The brightest result is 200
// + 30 + 25 = 255.
int Canvas(int x, int y, std::mt19937& random)
{
    const int weave = ((x / 4 + y / 4) % 2) ? 30 : 0;
    return 200 + weave + int(random() % 26);
}

int Linen(int x, int y, std::mt19937& random)
{
    return 205 + (x % 3 == 0 ? 20 : 0) + (y % 5 == 0 ? 15 : 0) + int(random() % 16);
}

// Squaring the sine keeps the term in 0..1 and gives two bright bands per period, about 16 pixels
// apart; the inner sine bends them by up to 12 pixels. Shades stay in 150..229.
int Wood(int x, int y, std::mt19937& random)
{
    const double ring = std::sin((x + 12.0 * std::sin(y / 23.0)) / 5.0);
    return 150 + int(60 * ring * ring) + int(random() % 20);
}

// One generator runs through the whole picture row by row, so the same seed repeats the picture
// only while the order of the pixels and of their random draws stays the same.
QImage Draw(const Texture& texture, unsigned seed)
{
    std::mt19937 random(seed);
    QImage image(kSide, kSide, QImage::Format_RGB32);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int shade = std::clamp(texture.shade(x, y, random), 0, 255);
            image.setPixel(x, y, qRgb(qRed(texture.tint) * shade / 255, qGreen(texture.tint) * shade / 255,
                                      qBlue(texture.tint) * shade / 255));
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mivora_bitmapgallery <install folder>\n");
        return 2;
    }
    // Must come before the application object, which picks its platform when constructed. A
    // platform already set by the caller is kept.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    OrvexGDI::FilterManager filters;
    OrvexGDI::FilterManager::SetInstance(&filters);
    const QDir install(QString::fromLocal8Bit(argv[1]));
    const QString thumbnails = install.filePath(QStringLiteral("Bitmaps/Thumbnails"));
    const QString originals = install.filePath(QStringLiteral("Bitmaps/Originals"));
    const Texture textures[] = {
        {"Paper", "Fine Grain", qRgb(255, 252, 244), Grain},
        {"Paper", "Recycled", qRgb(240, 232, 214), Flecks},
        {"Fabric", "Canvas", qRgb(236, 226, 204), Canvas},
        {"Fabric", "Linen", qRgb(230, 228, 220), Linen},
        {"Wood", "Oak", qRgb(196, 150, 98), Wood},
    };
    for (const Texture& texture : textures) {
        if (!QDir().mkpath(thumbnails + QLatin1Char('/') + QLatin1String(texture.category))
            || !QDir().mkpath(originals + QLatin1Char('/') + QLatin1String(texture.category)))
            return 1;
    }
    CBitmapCategoryTable table;
    // The thumbnail folders made above supply the categories that FindCategory looks up below.
    table.AddCategoriesFromFolder(thumbnails, true);
    CBitmapCategoryTable::SetRecordRelativePaths(true);
    // Seeds follow the position in the list: a texture inserted in the middle changes the pictures
    // of those after it.
    unsigned seed = 1;
    for (const Texture& texture : textures) {
        const QImage image = Draw(texture, seed++);
        const QString path = originals + QLatin1Char('/') + QLatin1String(texture.category) + QLatin1Char('/')
                             + QLatin1String(texture.name) + QStringLiteral(".png");
        const int category = table.FindCategory(QLatin1String(texture.category));
        const CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::FromImage(image);
        // The original is saved before the table is handed its path.
        if (!image.save(path, "PNG") || category < 0 || !bitmap
            || !table.AddBitmapToCategory(path, category, *bitmap)) {
            std::fprintf(stderr, "mivora_bitmapgallery: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    OrvexGDI::FilterManager::SetInstance(nullptr);
    return 0;
}
