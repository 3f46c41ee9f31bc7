// Build tool: draws the skin's pictures that come from the desktop's icon theme. For each row of the table
// (<picture path><TAB><theme icon name>[<TAB><width>x<height>]) it finds the icon's SVG in the theme (any
// context, the smallest drawn size not below the target, else the largest) and renders it: command icons
// ("Icons/...") at 16, 18 and 24 pixels below "Icons/WxH/", the others below "Bitmaps/" at their size (16 by
// default); a path that already starts with "Bitmaps/" is kept as it is. It writes the list of files it made to
// <output>/files.txt and copies the theme's licence beside them. A name the theme lacks fails the build. A name
// ending in ".svg" is a drawing of our own, found from the table's folder, drawn at every size as it stands.
// A row naming several icons, comma-separated, makes one strip of them side by side, each cell the row's size
// ("-" leaves a cell empty): the studio panes' button pictures are such strips.
// Usage: mivora_skinicons <table> <theme folder> <licence file> <output folder>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <vector>

namespace {

struct IconRow {
    QString path;
    QString name;
    QSize size;
};

// Every SVG of the theme by icon name and drawn size (the size folder's number; "16@2x" and the like are left
// out: they are the same drawings).
using ThemeIndex = std::map<QString, std::map<int, QString>>;

ThemeIndex IndexTheme(const QString& root)
{
    ThemeIndex index;
    const QRegularExpression sizeFolder(QStringLiteral("^\\d+$"));
    for (const QString& context : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir contextDir(root + QLatin1Char('/') + context);
        for (const QString& size : contextDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (!sizeFolder.match(size).hasMatch())
                continue;
            const QDir sizeDir(contextDir.filePath(size));
            for (const QString& file : sizeDir.entryList({QStringLiteral("*.svg")}, QDir::Files)) {
                const QString name = file.chopped(4);
                index[name].emplace(size.toInt(), sizeDir.filePath(file));
            }
        }
    }
    return index;
}

// The SVG that draws name at side pixels: a drawing of our own or the theme's; empty (with a message) when
// neither has it.
QString FindDrawing(const QString& name, int side, const ThemeIndex& theme,
                    const QDir& tableFolder, const QString& forPath)
{
    if (name.endsWith(QLatin1String(".svg"))) {
        const QString file = tableFolder.filePath(name);
        if (QFileInfo(file).isFile())
            return file;
        std::fprintf(stderr, "mivora_skinicons: no drawing %s (for %s)\n", qUtf8Printable(file),
                     qUtf8Printable(forPath));
        return {};
    }
    const auto found = theme.find(name);
    if (found == theme.end()) {
        std::fprintf(stderr, "mivora_skinicons: the icon theme has no \"%s\" (for %s)\n", qUtf8Printable(name),
                     qUtf8Printable(forPath));
        return {};
    }
    const auto& sizes = found->second;
    const auto fit = sizes.lower_bound(side);
    return fit != sizes.end() ? fit->second : sizes.rbegin()->second;
}

// Draws the drawings side by side, each in a cell of cellSize (an empty drawing leaves its cell empty).
bool Render(const QStringList& drawings, const QSize& cellSize, const QString& out)
{
    QImage image(cellSize.width() * static_cast<int>(drawings.size()), cellSize.height(),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < drawings.size(); ++i) {
        if (drawings[i].isEmpty())
            continue;
        QSvgRenderer renderer(drawings[i]);
        if (!renderer.isValid())
            return false;
        renderer.render(&painter, QRectF(QPointF(cellSize.width() * i, 0), QSizeF(cellSize)));
    }
    painter.end();
    QDir().mkpath(QFileInfo(out).absolutePath());
    return image.save(out, "PNG");
}

bool ReadTable(const QString& path, std::vector<IconRow>& rows)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2)
            return false;
        QSize size(16, 16);
        if (fields.size() > 2) {
            const QStringList wh = fields[2].split(QLatin1Char('x'));
            size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        }
        rows.push_back({fields[0], fields[1], size});
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: mivora_skinicons <table> <theme folder> <licence file> <output folder>\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<IconRow> rows;
    if (!ReadTable(QString::fromLocal8Bit(argv[1]), rows)) {
        std::fprintf(stderr, "mivora_skinicons: cannot read %s\n", argv[1]);
        return 1;
    }
    const ThemeIndex theme = IndexTheme(QString::fromLocal8Bit(argv[2]));
    const QString output = QString::fromLocal8Bit(argv[4]);
    QStringList made;
    const QDir tableFolder = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteDir();
    for (const IconRow& row : rows) {
        std::vector<std::pair<QString, QSize>> targets;
        if (row.path.startsWith(QLatin1String("Bitmaps/"))) {
            targets.emplace_back(row.path, row.size);
        } else if (row.path.startsWith(QLatin1String("Buttons/"))) {
            targets.emplace_back(QStringLiteral("Bitmaps/") + row.path, row.size);
        } else {
            for (const int side : {16, 18, 24})
                targets.emplace_back(QStringLiteral("Icons/%1x%1/").arg(side) + row.path, QSize(side, side));
        }
        const QStringList names = row.name.split(QLatin1Char(','));
        for (const auto& [path, size] : targets) {
            QStringList drawings;
            for (const QString& name : names) {
                if (name == QLatin1String("-")) {
                    drawings << QString();
                    continue;
                }
                const QString drawing = FindDrawing(name, size.width(), theme, tableFolder, row.path);
                if (drawing.isEmpty())
                    return 1;
                drawings << drawing;
            }
            if (!Render(drawings, size, output + QLatin1Char('/') + path)) {
                std::fprintf(stderr, "mivora_skinicons: cannot draw %s\n", qUtf8Printable(path));
                return 1;
            }
            made << path;
        }
    }
    const QString licence = QStringLiteral("Icons/Icon theme licence.txt");
    QFile::remove(output + QLatin1Char('/') + licence);
    if (!QFile::copy(QString::fromLocal8Bit(argv[3]), output + QLatin1Char('/') + licence)) {
        std::fprintf(stderr, "mivora_skinicons: cannot copy the theme's licence %s\n", argv[3]);
        return 1;
    }
    made << licence;
    QFile list(output + QStringLiteral("/files.txt"));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate))
        return 1;
    list.write(made.join(QLatin1Char('\n')).toUtf8() + '\n');
    return 0;
}
