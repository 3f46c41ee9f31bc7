// Build tool: draws the desktop's PNG icons from an SVG drawing, at the sizes of the hicolor theme, as
// <output>/<size>x<size>/<context>/<name>.png, for desktops and software centres that do not draw SVG icons.
// Usage: mivora_desktopicons <drawing.svg> <context> <name> <output folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// The fixed sizes hicolor defines that desktops and software centres look for.
constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: mivora_desktopicons <drawing.svg> <context> <name> <output folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer drawing(QString::fromLocal8Bit(argv[1]));
    if (!drawing.isValid()) {
        std::fprintf(stderr, "mivora_desktopicons: cannot read the drawing %s\n", argv[1]);
        return 1;
    }
    const QString context = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    const QDir output(QString::fromLocal8Bit(argv[4]));
    for (const int side : kIconSizes) {
        QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        {
            QPainter painter(&icon);
            painter.setRenderHint(QPainter::Antialiasing);
            drawing.render(&painter, QRectF(0, 0, side, side));
        }
        const QString folder = QStringLiteral("%1x%1/").arg(side) + context;
        const QString path = output.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (!output.mkpath(folder) || !icon.save(path, "PNG")) {
            std::fprintf(stderr, "mivora_desktopicons: cannot write %s\n", qUtf8Printable(path));
            return 1;
        }
    }
    return 0;
}
