#include "platform/svg/SvgPrepare.h"

#include "platform/gdi/BlendMode.h"
#include "platform/svg/SvgCss.h"
#include "platform/svg/SvgDom.h"
#include "platform/svg/SvgFilterPicture.h"
#include "platform/svg/SvgPathVertices.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QSet>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSvgRenderer>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <span>

namespace OrvexSVG {

namespace {

constexpr QRgb kSvgMarkerMagic = 0xFF4D5652u;
constexpr int kSvgMaxUseDepth = 16;
// Markers drawn inside markers, at most this deep: each level multiplies the shapes by the vertices.
constexpr int kSvgMaxMarkerDepth = 4;
// A pattern tile is drawn at most this many pixels a side.
constexpr double kSvgMaxTilePixels = 1024.0;
constexpr double kSvgSmallTilePixels = 64.0;
constexpr std::size_t kSvgMaxDistinctTiles = 256;
// Elements with filter effects are drawn into pictures at 300 dots per inch (SVG's pixels are 96 to the inch), at
// most this many, of at most this many pixels a side; past this size of drawing they are left unfiltered.
constexpr double kSvgFilterPixelsPerUnit = 300.0 / 96.0;
constexpr int kSvgMaxFilterPictures = 64;
constexpr int kSvgMaxFilterPictureSide = 4096;
constexpr qsizetype kSvgMaxFilterContextBytes = 8 * 1024 * 1024;
constexpr qint64 kSvgMaxFilterPixels = 64LL * 1024 * 1024;   // of all such pictures
// The child process that draws them: what it may take beyond this process, and how long, all of them.
constexpr qint64 kSvgFilterChildBytes = qint64(1) << 30;
constexpr int kSvgFilterChildMilliseconds = 30000;
constexpr char kSvgFilteredId[] = "mivora-filtered";
// Pictures read from files beside the drawing, in all.
constexpr qsizetype kSvgMaxPictureFileBytes = 256LL * 1024 * 1024;
// Pictures that are SVG drawings themselves are drawn into at most this many pixels, in all.
constexpr qint64 kSvgMaxDrawnPicturePixels = 64LL * 1024 * 1024;

const QString kSvgXlinkNs = QStringLiteral("http://www.w3.org/1999/xlink");

QString svgNum(double v) { return QString::number(v, 'g', 12); }

bool svgParseNumber(QString text, double& value)
{
    text = text.trimmed();
    if (text.endsWith(QLatin1String("px")))
        text.chop(2);
    bool ok = false;
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

// A length against a reference for percentages.
double svgLength(const QString& text, double reference, double fallback)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return fallback;
    double v = 0;
    if (t.endsWith(QLatin1Char('%'))) {
        t.chop(1);
        return svgParseNumber(t, v) ? v / 100.0 * reference : fallback;
    }
    static const QHash<QString, double> units = {{QStringLiteral("pt"), 96.0 / 72.0},
                                                 {QStringLiteral("pc"), 16.0},
                                                 {QStringLiteral("mm"), 96.0 / 25.4},
                                                 {QStringLiteral("cm"), 96.0 / 2.54},
                                                 {QStringLiteral("in"), 96.0}};
    for (auto it = units.begin(); it != units.end(); ++it)
        if (t.endsWith(it.key()))
            return svgParseNumber(t.chopped(2), v) ? v * it.value() : fallback;
    return svgParseNumber(t, v) ? v : fallback;
}

std::vector<double> svgNumberList(const QString& text)
{
    std::vector<double> out;
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts)) {
        double v = 0;
        if (!svgParseNumber(part, v))
            return {};
        out.push_back(v);
    }
    return out;
}

// The id an url(#id) or #id reference names.
QString svgReferenceId(const QString& value)
{
    static const QRegularExpression url(QStringLiteral("^\\s*url\\(\\s*['\"]?#([^'\")\\s]+)['\"]?\\s*\\)"));
    if (const QRegularExpressionMatch m = url.match(value); m.hasMatch())
        return m.captured(1);
    const QString t = value.trimmed();
    return t.startsWith(QLatin1Char('#')) ? t.mid(1) : QString();
}

// The filter property as librsvg is to draw it: references to filter elements and filter functions, in order;
// empty for none, and for a list that names something missing or not a filter, or a function there is not,
// which the whole list then falls with.
QString svgFilterEffects(const QString& value, const std::function<bool(const QString& reference)>& isFilter)
{
    const QString t = value.trimmed();
    if (t.isEmpty() || t == QLatin1String("none"))
        return {};
    static const QRegularExpression item(QStringLiteral("\\G\\s*([a-zA-Z-]+)\\(((?:[^()]|\\([^()]*\\))*)\\)\\s*"));
    static const char* const kFunctions[] = {"blur", "brightness", "contrast", "drop-shadow", "grayscale",
                                             "hue-rotate", "invert", "opacity", "saturate", "sepia"};
    qsizetype at = 0;
    while (at < t.size()) {
        const QRegularExpressionMatch m = item.match(t, at);
        if (!m.hasMatch() || m.capturedLength() == 0)
            return {};
        const QString name = m.captured(1).toLower();
        if (name == QLatin1String("url")) {
            if (!isFilter(m.captured(0).trimmed()))
                return {};
        } else if (std::none_of(std::begin(kFunctions), std::end(kFunctions),
                                [&](const char* f) { return name == QLatin1String(f); })) {
            return {};
        }
        at = m.capturedEnd();
    }
    return t;
}

// Whether any element of the drawing is drawn with filter effects.
bool svgHasFilters(const SvgNode& e)
{
    if (e.isText)
        return false;
    if (const QString f = e.Get(QStringLiteral("filter")).trimmed(); !f.isEmpty() && f != QLatin1String("none"))
        return true;
    return std::any_of(e.children.begin(), e.children.end(), [](const auto& child) { return svgHasFilters(*child); });
}

// An SVG transform list (matrix, translate, scale, rotate, skewX, skewY); identity where any of it does not parse,
// since SVG leaves out an attribute in error as a whole.
QTransform svgParseTransform(const QString& text)
{
    static const QRegularExpression item(
        QStringLiteral("\\G[\\s,]*(matrix|translate|scale|rotate|skewX|skewY)\\s*\\(([^)]*)\\)"));
    QTransform result;
    qsizetype at = 0;
    for (QRegularExpressionMatch m = item.match(text, at); m.hasMatch(); m = item.match(text, at)) {
        at = m.capturedEnd();
        const std::vector<double> a = svgNumberList(m.captured(2));
        const QString fn = m.captured(1);
        const std::size_t n = a.size();
        QTransform t;
        if (fn == QLatin1String("matrix") && n == 6)
            t = QTransform(a[0], a[1], a[2], a[3], a[4], a[5]);
        else if (fn == QLatin1String("translate") && (n == 1 || n == 2))
            t = QTransform::fromTranslate(a[0], n > 1 ? a[1] : 0.0);
        else if (fn == QLatin1String("scale") && (n == 1 || n == 2))
            t = QTransform::fromScale(a[0], n > 1 ? a[1] : a[0]);
        else if (fn == QLatin1String("rotate") && (n == 1 || n == 3)) {
            if (n == 3)
                t.translate(a[1], a[2]);
            t.rotate(a[0]);
            if (n == 3)
                t.translate(-a[1], -a[2]);
        } else if (fn == QLatin1String("skewX") && n == 1)
            t = QTransform(1, 0, std::tan(a[0] * M_PI / 180.0), 1, 0, 0);
        else if (fn == QLatin1String("skewY") && n == 1)
            t = QTransform(1, std::tan(a[0] * M_PI / 180.0), 0, 1, 0, 0);
        else
            return {};
        // The list applies right to left to a point: the later item is innermost.
        result = t * result;
    }
    return text.mid(at).trimmed().isEmpty() ? result : QTransform();
}

// An element written out without the XML declaration.
QByteArray svgFragment(const SvgNode& node)
{
    const QByteArray xml = SvgWriteDom(node);
    const qsizetype declarationEnd = xml.indexOf("?>");
    return declarationEnd < 0 ? xml : xml.mid(declarationEnd + 2);
}

// #rgba and #rrggbbaa, which Qt reads as other colours or not at all.
bool svgHexAlphaColour(const QString& value, QColor& colour, double& alpha)
{
    static const QRegularExpression form(QStringLiteral("^\\s*#([0-9a-fA-F]{4}|[0-9a-fA-F]{8})\\s*$"));
    const QRegularExpressionMatch m = form.match(value);
    if (!m.hasMatch())
        return false;
    QString digits = m.captured(1);
    if (digits.size() == 4) {
        QString doubled;
        for (const QChar ch : digits)
            doubled += QString(2, ch);
        digits = doubled;
    }
    const uint rgba = digits.toUInt(nullptr, 16);
    colour = QColor(int(rgba >> 24), int((rgba >> 16) & 0xFF), int((rgba >> 8) & 0xFF));
    alpha = double(rgba & 0xFF) / 255.0;
    return true;
}

// rgb() (percentages held to range), rgba(), hsl(), hsla(), #rgba and #rrggbbaa; false for any other form.
bool svgFunctionalColour(const QString& value, QColor& colour, double& alpha)
{
    if (svgHexAlphaColour(value, colour, alpha))
        return true;
    static const QRegularExpression form(QStringLiteral("^\\s*(rgba?|hsla?)\\s*\\(([^)]*)\\)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(value);
    if (!m.hasMatch())
        return false;
    const QString fn = m.captured(1).toLower();
    const QStringList args =
        m.captured(2).split(QRegularExpression(QStringLiteral("[\\s,/]+")), Qt::SkipEmptyParts);
    if (args.size() != 3 && args.size() != 4)
        return false;
    auto part = [](QString a, double percentScale, double& out) {
        const bool percent = a.endsWith(QLatin1Char('%'));
        if (percent)
            a.chop(1);
        if (a.endsWith(QLatin1String("deg")))
            a.chop(3);
        bool ok = false;
        out = a.toDouble(&ok);
        if (percent)
            out = out / 100.0 * percentScale;
        return ok && std::isfinite(out);
    };
    double c[3];
    alpha = 1.0;
    if (args.size() == 4 && !part(args[3], 1.0, alpha))
        return false;
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (fn.startsWith(QLatin1String("rgb"))) {
        for (int i = 0; i < 3; ++i)
            if (!part(args[i], 255.0, c[i]))
                return false;
        colour = QColor::fromRgbF(float(std::clamp(c[0], 0.0, 255.0) / 255.0),
                                  float(std::clamp(c[1], 0.0, 255.0) / 255.0),
                                  float(std::clamp(c[2], 0.0, 255.0) / 255.0));
        return true;
    }
    for (int i = 0; i < 3; ++i)
        if (!part(args[i], i == 0 ? 360.0 : 100.0, c[i]))
            return false;
    const double hue = std::fmod(std::fmod(c[0], 360.0) + 360.0, 360.0) / 360.0;
    colour = QColor::fromHslF(float(hue), float(std::clamp(c[1], 0.0, 100.0) / 100.0),
                              float(std::clamp(c[2], 0.0, 100.0) / 100.0));
    return true;
}

// An opacity as a number 0..1, from a number or a percentage.
bool svgOpacity(QString text, double& value)
{
    text = text.trimmed();
    const bool percent = text.endsWith(QLatin1Char('%'));
    if (percent)
        text.chop(1);
    bool ok = false;
    value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    value = std::clamp(percent ? value / 100.0 : value, 0.0, 1.0);
    return true;
}

bool svgIsShape(const QString& local)
{
    static const QStringList shapes = {QStringLiteral("rect"),     QStringLiteral("circle"),
                                       QStringLiteral("ellipse"),  QStringLiteral("line"),
                                       QStringLiteral("polyline"), QStringLiteral("polygon"),
                                       QStringLiteral("path"),     QStringLiteral("text")};
    return shapes.contains(local);
}

bool svgHasRightToLeft(const QString& text)
{
    for (const QChar ch : text) {
        const QChar::Direction d = ch.direction();
        if (d == QChar::DirR || d == QChar::DirAL)
            return true;
    }
    return false;
}

// The transform a viewBox with preserveAspectRatio makes for a viewport of size w x h.
QTransform svgViewBoxTransform(const std::vector<double>& box, const QString& aspect, double w, double h)
{
    const double sx = w / box[2];
    const double sy = h / box[3];
    const QStringList words = aspect.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString align = words.value(words.value(0) == QLatin1String("defer") ? 1 : 0, QStringLiteral("xMidYMid"));
    if (align == QLatin1String("none"))
        return QTransform(sx, 0, 0, sy, -box[0] * sx, -box[1] * sy);
    const bool slice = words.contains(QLatin1String("slice"));
    const double s = slice ? std::max(sx, sy) : std::min(sx, sy);
    double tx = -box[0] * s;
    double ty = -box[1] * s;
    const double extraX = w - box[2] * s;
    const double extraY = h - box[3] * s;
    if (align.contains(QLatin1String("xMid")))
        tx += extraX / 2;
    else if (align.contains(QLatin1String("xMax")))
        tx += extraX;
    if (align.contains(QLatin1String("YMid")))
        ty += extraY / 2;
    else if (align.contains(QLatin1String("YMax")))
        ty += extraY;
    return QTransform(s, 0, 0, s, tx, ty);
}

QString svgMatrix(const QTransform& t)
{
    return QStringLiteral("matrix(%1 %2 %3 %4 %5 %6)")
        .arg(svgNum(t.m11()), svgNum(t.m12()), svgNum(t.m21()), svgNum(t.m22()), svgNum(t.dx()), svgNum(t.dy()));
}

// Whether SVG leaves the element out for a geometry error.
bool svgNotRendered(const SvgNode& e)
{
    const QString local = e.LocalName();
    auto negative = [&e](const char* name) {
        double v = 0;
        return e.Has(QLatin1String(name)) && svgParseNumber(e.Get(QLatin1String(name)), v) && v < 0;
    };
    if (local == QLatin1String("ellipse"))
        return negative("rx") || negative("ry");
    if (local == QLatin1String("circle"))
        return negative("r");
    if (local == QLatin1String("rect"))
        return negative("width") || negative("height") || negative("rx") || negative("ry");
    if (local == QLatin1String("path")) {
        const QString d = e.Get(QStringLiteral("d")).trimmed();
        return !d.isEmpty() && d[0] != QLatin1Char('M') && d[0] != QLatin1Char('m');
    }
    return false;
}

// Properties that flow from parents to children, as far as the rewrites need them.
struct SvgFlow {
    double fillOpacity = 1.0;    // as the author set it
    double fillAlpha = 1.0;      // the alpha of the fill colour
    double outFillOpacity = 1.0; // what the rewritten document hands down
    double strokeOpacity = 1.0;
    double strokeAlpha = 1.0;
    double outStrokeOpacity = 1.0;
    QColor colour = Qt::black;
    double colourAlpha = 1.0;
    double fontSize = 16.0;
    QString fontFamily;
    bool rightToLeft = false;
    QString fill = QStringLiteral("black");
    QString stroke = QStringLiteral("none");
    QSizeF viewport;
};

} // namespace

struct CSvgPrepared::Pattern {
    std::unique_ptr<SvgNode> node;   // with its attributes and content resolved through href
    QSizeF viewport;                 // of the first shape it paints: user-space percentages are of it
};

namespace {

// A filtered element waiting for its picture: the empty image that takes it, and what librsvg is to draw.
struct PendingFilter {
    SvgNode* picture;
    QSizeF viewport;
    QByteArray layer;   // the element, alone in a group of kSvgFilteredId with what it inherits
    std::vector<SvgEffectRegion> regions;
};

} // namespace

struct CSvgPrepared::Builder {
    CSvgPrepared& out;
    qsizetype maxElements;
    qsizetype made = 0;
    bool overLimit = false;
    QHash<QString, SvgNode*> ids;
    std::vector<std::unique_ptr<SvgNode>> detached;              // clipPath, mask and pattern definitions
    // Nodes taken out of the drawing while ids may still name them: kept alive until the rewrite ends.
    std::vector<std::unique_ptr<SvgNode>> retired;
    QHash<QString, std::shared_ptr<SvgNode>> viewportsById;      // nested svg and symbol, as written
    QHash<QString, int> patternIndex;
    int useDepth = 0;
    std::vector<const SvgNode*> openMarkers;   // the markers whose content is being walked, outermost first
    std::vector<const SvgNode*> openUses;      // what the uses being walked copied for their context paints
    const SvgNode* contextUseTarget = nullptr; // what the last such use copied
    int regionDepth = 0;            // clipping paths and masks inside the definitions of others
    std::vector<const SvgNode*> openRegions;   // the clipping paths and masks whose content is being copied
    QString folder;                 // where pictures named by a path may be read
    QByteArray filterContext;       // the drawing's elements, which filtered elements may name
    QByteArray filterNamespaces;    // declarations of the prefixes they use, but xlink's
    std::vector<PendingFilter> pendingFilters;
    int filterDepth = 0;            // inside an element whose picture is pending: no pictures of its content
    int textRewriteDepth = 0;       // inside a text split into glyphs or runs
    qsizetype pictureBytes = 0;     // read from files so far
    qint64 drawnPicturePixels = 0;  // of the pictures that are drawings, drawn so far

    // ---- Attributes ----

    double xHeight(const SvgFlow& flow) const
    {
        QFont font(flow.fontFamily.isEmpty() ? QStringLiteral("DejaVu Sans") : flow.fontFamily);
        font.setPixelSize(100);
        const double ratio = QFontMetricsF(font).xHeight() / 100.0;
        return (ratio > 0.1 && ratio < 1.0 ? ratio : 0.5) * flow.fontSize;
    }

    // ex and em lengths, and font sizes in percent, into pixels.
    void resolveFontUnits(SvgNode& e, const SvgFlow& parent, const SvgFlow& own) const
    {
        static const QRegularExpression fontUnit(QStringLiteral("(-?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)(ex|em)\\b"));
        static const QStringList lengths = {
            QStringLiteral("x"),         QStringLiteral("y"),              QStringLiteral("dx"),
            QStringLiteral("dy"),        QStringLiteral("width"),          QStringLiteral("height"),
            QStringLiteral("r"),         QStringLiteral("rx"),             QStringLiteral("ry"),
            QStringLiteral("cx"),        QStringLiteral("cy"),             QStringLiteral("x1"),
            QStringLiteral("y1"),        QStringLiteral("x2"),             QStringLiteral("y2"),
            QStringLiteral("font-size"), QStringLiteral("stroke-width"),   QStringLiteral("stroke-dasharray"),
            QStringLiteral("stroke-dashoffset"), QStringLiteral("letter-spacing"), QStringLiteral("word-spacing"),
            QStringLiteral("transform-origin")};
        for (auto& [name, value] : e.attributes) {
            if (!lengths.contains(name) || !value.contains(fontUnit))
                continue;
            // A font size in these units is relative to the parent's font.
            const SvgFlow& flow = name == QLatin1String("font-size") ? parent : own;
            const double ex = xHeight(flow);
            QString rewritten;
            qsizetype last = 0;
            auto it = fontUnit.globalMatch(value);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                rewritten += value.mid(last, m.capturedStart() - last);
                const double n = m.captured(1).toDouble();
                rewritten += svgNum(n * (m.captured(2) == QLatin1String("ex") ? ex : flow.fontSize));
                last = m.capturedEnd();
            }
            value = rewritten + value.mid(last);
        }
        // A font size in percent is of the parent's font too, where Qt SVG would read the number as pixels.
        const QString size = e.Get(QStringLiteral("font-size")).trimmed();
        if (size.endsWith(QLatin1Char('%')))
            e.Set(QStringLiteral("font-size"), svgNum(svgLength(size, parent.fontSize, parent.fontSize)));
    }

    // Lengths in absolute units (mm, cm, in, pt, pc) into pixels at 96 to the inch, as SVG reads them: Qt SVG
    // takes an inch for 90 pixels, which made a drawing sized in millimetres or points come in too small.
    static void resolveAbsoluteUnits(SvgNode& e)
    {
        static const QRegularExpression absolute(
            QStringLiteral("(-?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)(mm|cm|in|pt|pc)\\b"));
        static const QSet<QString> lengths = {
            QStringLiteral("x"),           QStringLiteral("y"),            QStringLiteral("dx"),
            QStringLiteral("dy"),          QStringLiteral("width"),        QStringLiteral("height"),
            QStringLiteral("r"),           QStringLiteral("rx"),           QStringLiteral("ry"),
            QStringLiteral("cx"),          QStringLiteral("cy"),           QStringLiteral("x1"),
            QStringLiteral("y1"),          QStringLiteral("x2"),           QStringLiteral("y2"),
            QStringLiteral("fx"),          QStringLiteral("fy"),           QStringLiteral("fr"),
            QStringLiteral("font-size"),   QStringLiteral("stroke-width"), QStringLiteral("stroke-dasharray"),
            QStringLiteral("stroke-dashoffset"), QStringLiteral("letter-spacing"), QStringLiteral("word-spacing"),
            QStringLiteral("refX"),        QStringLiteral("refY"),         QStringLiteral("markerWidth"),
            QStringLiteral("markerHeight"), QStringLiteral("startOffset"), QStringLiteral("baseline-shift"),
            QStringLiteral("transform-origin")};
        static const QHash<QString, double> perUnit = {{QStringLiteral("mm"), 96.0 / 25.4},
                                                       {QStringLiteral("cm"), 96.0 / 2.54},
                                                       {QStringLiteral("in"), 96.0},
                                                       {QStringLiteral("pt"), 96.0 / 72.0},
                                                       {QStringLiteral("pc"), 16.0}};
        for (auto& [name, value] : e.attributes) {
            if (!lengths.contains(name) || !value.contains(absolute))
                continue;
            QString rewritten;
            qsizetype last = 0;
            for (auto it = absolute.globalMatch(value); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                rewritten += value.mid(last, m.capturedStart() - last);
                rewritten += svgNum(m.captured(1).toDouble() * perUnit.value(m.captured(2)));
                last = m.capturedEnd();
            }
            value = rewritten + value.mid(last);
        }
    }

    double fontSizeOf(const SvgNode& e, const SvgFlow& parent) const
    {
        const QString size = e.Get(QStringLiteral("font-size")).trimmed();
        if (size.isEmpty())
            return parent.fontSize;
        if (size.endsWith(QLatin1String("em")))
            return size.chopped(2).toDouble() * parent.fontSize;
        if (size.endsWith(QLatin1String("ex")))
            return size.chopped(2).toDouble() * xHeight(parent);
        const double v = svgLength(size, parent.fontSize, parent.fontSize);
        return v > 0 ? v : parent.fontSize;
    }

    void flowFont(const SvgNode& e, const SvgFlow& parent, SvgFlow& flow) const
    {
        flow.fontSize = fontSizeOf(e, parent);
        if (e.Has(QStringLiteral("font-family")))
            flow.fontFamily = e.Get(QStringLiteral("font-family")).section(QLatin1Char(','), 0, 0).trimmed().remove(
                QRegularExpression(QStringLiteral("['\"]")));
    }

    // A paint property: functional colours and currentColor into #rrggbb, their alpha into alpha.
    static void resolvePaint(SvgNode& e, const QString& name, const SvgFlow& flow, double& alpha)
    {
        if (!e.Has(name))
            return;
        const QString value = e.Get(name).trimmed();
        QColor colour;
        double a = 1.0;
        if (value.compare(QLatin1String("currentColor"), Qt::CaseInsensitive) == 0) {
            e.Set(name, flow.colour.name());
            alpha = flow.colourAlpha;
        } else if (value.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0) {
            e.Set(name, QStringLiteral("#000000"));
            alpha = 0.0;
        } else if (svgFunctionalColour(value, colour, a)) {
            e.Set(name, colour.name());
            alpha = a;
        } else {
            alpha = 1.0;
        }
    }

    // One opacity property: the author's value, times the paint's alpha, written wherever it differs from what
    // the rewritten parent hands down.
    static void settleOpacity(SvgNode& e, const QString& name, double& authored, double alpha, double& handed)
    {
        double own = 0;
        const bool hasOwn = e.Has(name) && svgOpacity(e.Get(name), own);
        if (hasOwn)
            authored = own;
        const double wanted = authored * alpha;
        if (hasOwn || e.Has(name) || std::abs(wanted - handed) > 1e-9)
            e.Set(name, svgNum(wanted));
        handed = wanted;
    }

    void resolveTransformOrigin(SvgNode& e, const SvgFlow& flow) const
    {
        const QString origin = e.Get(QStringLiteral("transform-origin")).simplified();
        e.Remove(QStringLiteral("transform-origin"));
        const QString transform = e.Get(QStringLiteral("transform")).trimmed();
        if (origin.isEmpty() || transform.isEmpty())
            return;
        QStringList words = origin.split(QLatin1Char(' '));
        // A lone vertical keyword names y; a lone other value names x, y then centred.
        if (words.size() == 1)
            words << QStringLiteral("center");
        if (words[0] == QLatin1String("top") || words[0] == QLatin1String("bottom") ||
            words[1] == QLatin1String("left") || words[1] == QLatin1String("right"))
            std::swap(words[0], words[1]);
        auto axis = [](const QString& w, double reference) {
            if (w == QLatin1String("left") || w == QLatin1String("top"))
                return 0.0;
            if (w == QLatin1String("center"))
                return reference / 2;
            if (w == QLatin1String("right") || w == QLatin1String("bottom"))
                return reference;
            return svgLength(w, reference, 0.0);
        };
        const double ox = axis(words[0], flow.viewport.width());
        const double oy = axis(words[1], flow.viewport.height());
        if (ox == 0 && oy == 0)
            return;
        e.Set(QStringLiteral("transform"), QStringLiteral("translate(%1 %2) %3 translate(%4 %5)")
                                               .arg(svgNum(ox), svgNum(oy), transform, svgNum(-ox), svgNum(-oy)));
    }

    // SVG lays text out left to right unless told otherwise; a mark at its start keeps a line that opens with
    // right-to-left letters from turning the whole line.
    static void markTextDirection(SvgNode& text, bool rightToLeft)
    {
        if (!rightToLeft && !svgHasRightToLeft(text.AllText()))
            return;
        const QChar mark(rightToLeft ? 0x200F : 0x200E);
        std::vector<SvgNode*> stack{&text};
        while (!stack.empty()) {
            SvgNode* node = stack.back();
            stack.pop_back();
            if (node->isText) {
                const qsizetype first = node->text.indexOf(QRegularExpression(QStringLiteral("\\S")));
                if (first >= 0) {
                    node->text.insert(first, mark);
                    return;
                }
                continue;
            }
            for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
                stack.push_back(it->get());
        }
    }

    // Colours, opacities, font units, transform origins, text direction; drops what SVG does not render.
    void attributePass(SvgNode& e, const SvgFlow& parent)
    {
        SvgFlow flow = parent;
        flowFont(e, parent, flow);
        resolveFontUnits(e, parent, flow);
        resolveAbsoluteUnits(e);
        if (e.Has(QStringLiteral("direction")))
            flow.rightToLeft = e.Get(QStringLiteral("direction")).trimmed() == QLatin1String("rtl");
        if (e.Has(QStringLiteral("color"))) {
            QColor colour;
            double a = 1.0;
            if (svgFunctionalColour(e.Get(QStringLiteral("color")), colour, a)) {
                e.Set(QStringLiteral("color"), colour.name());
            } else if (QColor named(e.Get(QStringLiteral("color")).trimmed()); named.isValid()) {
                colour = named;
            } else {
                colour = parent.colour;
                a = parent.colourAlpha;
            }
            flow.colour = colour;
            flow.colourAlpha = a;
        }
        if (e.Has(QStringLiteral("fill")))
            resolvePaint(e, QStringLiteral("fill"), flow, flow.fillAlpha);
        if (e.Has(QStringLiteral("stroke")))
            resolvePaint(e, QStringLiteral("stroke"), flow, flow.strokeAlpha);
        settleOpacity(e, QStringLiteral("fill-opacity"), flow.fillOpacity, flow.fillAlpha, flow.outFillOpacity);
        settleOpacity(e, QStringLiteral("stroke-opacity"), flow.strokeOpacity, flow.strokeAlpha,
                      flow.outStrokeOpacity);
        for (const char* name : {"opacity", "stop-opacity"}) {
            double v = 0;
            if (e.Has(QLatin1String(name)) && svgOpacity(e.Get(QLatin1String(name)), v))
                e.Set(QLatin1String(name), svgNum(v));
        }
        double stopAlpha = 1.0;
        resolvePaint(e, QStringLiteral("stop-color"), flow, stopAlpha);
        if (stopAlpha < 1.0) {
            double stop = 1.0;
            if (e.Has(QStringLiteral("stop-opacity")))
                svgOpacity(e.Get(QStringLiteral("stop-opacity")), stop);
            e.Set(QStringLiteral("stop-opacity"), svgNum(stop * stopAlpha));
        }
        resolveTransformOrigin(e, flow);
        if (e.LocalName() == QLatin1String("text"))
            markTextDirection(e, flow.rightToLeft);

        for (std::size_t i = 0; i < e.children.size();) {
            SvgNode& child = *e.children[i];
            if (child.isText) {
                ++i;
                continue;
            }
            if (svgNotRendered(child)) {
                e.children.erase(e.children.begin() + std::ptrdiff_t(i));
                continue;
            }
            attributePass(child, flow);
            ++i;
        }
    }

    // ---- Structure ----

    void collectIds(SvgNode& e)
    {
        if (e.isText)
            return;
        const QString id = e.Get(QStringLiteral("id"));
        if (!id.isEmpty() && !ids.contains(id))
            ids.insert(id, &e);
        for (auto& child : e.children)
            collectIds(*child);
    }

    // A paint naming a server that is not there takes the colour given after it, else none; one that is there
    // loses the colour after it, which Qt SVG would not read.
    void resolvePaintReferences(SvgNode& e)
    {
        if (e.isText)
            return;
        static const QRegularExpression reference(QStringLiteral("^\\s*(url\\([^)]*\\))\\s*(.*)$"));
        for (const char* name : {"fill", "stroke"}) {
            const QRegularExpressionMatch m = reference.match(e.Get(QLatin1String(name)));
            if (!m.hasMatch())
                continue;
            const SvgNode* server = ids.value(svgReferenceId(m.captured(1)));
            const QString local = server ? server->LocalName() : QString();
            const bool found = local == QLatin1String("linearGradient") || local == QLatin1String("radialGradient") ||
                               local == QLatin1String("pattern");
            const QString fallback = m.captured(2).trimmed();
            e.Set(QLatin1String(name), found ? m.captured(1) : fallback.isEmpty() ? QStringLiteral("none") : fallback);
        }
        for (auto& child : e.children)
            resolvePaintReferences(*child);
    }

    // The root's own viewport, where Qt SVG would stretch its viewBox over a page of another shape or leave its
    // background colour out: its content moves into a nested viewport, which keeps the aspect as the root says,
    // behind it a rectangle of the background colour.
    void prepareRoot(SvgNode& root)
    {
        const QString prefix = prefixOf(root);
        const QString background = root.Get(QStringLiteral("background-color")).trimmed();
        root.Remove(QStringLiteral("background-color"));
        const std::vector<double> box = svgNumberList(root.Get(QStringLiteral("viewBox")));
        const QString w = root.Get(QStringLiteral("width")).trimmed();
        const QString h = root.Get(QStringLiteral("height")).trimmed();
        const double width = svgLength(w, 0, 0);
        const double height = svgLength(h, 0, 0);
        const bool sized = !w.endsWith(QLatin1Char('%')) && !h.endsWith(QLatin1Char('%')) && width > 0 && height > 0;
        const bool boxed = box.size() == 4 && box[2] > 0 && box[3] > 0;
        const QString aspect = root.Get(QStringLiteral("preserveAspectRatio")).simplified();
        if (sized && boxed && !aspect.startsWith(QLatin1String("none")) &&
            std::abs(width / height - box[2] / box[3]) > 1e-9 * (width / height)) {
            auto viewport = SvgMakeElement(prefix + QStringLiteral("svg"));
            viewport->Set(QStringLiteral("width"), svgNum(width));
            viewport->Set(QStringLiteral("height"), svgNum(height));
            viewport->Set(QStringLiteral("viewBox"), root.Get(QStringLiteral("viewBox")));
            if (!aspect.isEmpty())
                viewport->Set(QStringLiteral("preserveAspectRatio"), aspect);
            for (auto& child : root.children)
                viewport->Append(std::move(child));
            root.children.clear();
            root.Remove(QStringLiteral("viewBox"));
            root.Remove(QStringLiteral("preserveAspectRatio"));
            root.Append(std::move(viewport));
            ++made;
        }
        moveRootEffects(root, prefix);
        QColor colour;
        double alpha = 1.0;
        if (background.isEmpty())
            return;
        if (!svgFunctionalColour(background, colour, alpha)) {
            colour = QColor(background);
            alpha = colour.alphaF();
        }
        if (!colour.isValid() || alpha <= 0)
            return;
        const std::vector<double> area = root.Has(QStringLiteral("viewBox")) && boxed
                                             ? box
                                             : std::vector<double>{0, 0, sized ? width : 100, sized ? height : 100};
        auto rect = SvgMakeElement(prefix + QStringLiteral("rect"));
        rect->Set(QStringLiteral("x"), svgNum(area[0]));
        rect->Set(QStringLiteral("y"), svgNum(area[1]));
        rect->Set(QStringLiteral("width"), svgNum(area[2]));
        rect->Set(QStringLiteral("height"), svgNum(area[3]));
        rect->Set(QStringLiteral("fill"), colour.name());
        rect->Set(QStringLiteral("fill-opacity"), svgNum(alpha));
        rect->Set(QStringLiteral("stroke"), QStringLiteral("none"));
        root.Insert(0, std::move(rect));
        ++made;
    }

    // The root's clipping path and mask go on a group of its content, which the walk then clips like any other.
    void moveRootEffects(SvgNode& root, const QString& prefix)
    {
        auto group = SvgMakeElement(prefix + QStringLiteral("g"));
        for (const char* moved : {"clip-path", "mask"}) {
            if (root.Has(QLatin1String(moved))) {
                group->Set(QLatin1String(moved), root.Get(QLatin1String(moved)));
                root.Remove(QLatin1String(moved));
            }
        }
        if (group->attributes.empty())
            return;
        for (auto& child : root.children)
            group->Append(std::move(child));
        root.children.clear();
        root.Append(std::move(group));
        ++made;
    }

    // A picture file named by a path, relative to the drawing's folder (beside it, below or above it) or from the
    // root, read when it is a plain local file the person may read, within the bytes left, and a picture; empty
    // otherwise. Addresses (file: and every other scheme), devices, pipes and sockets are never read.
    QByteArray readBesidePicture(const QString& href)
    {
        if (folder.isEmpty() || href.isEmpty())
            return {};
        static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
        if (href.contains(scheme))
            return {};
        // A reference is read as an address is: backslashes as slashes, no query and no fragment.
        QString reference = href.section(QLatin1Char('#'), 0, 0).section(QLatin1Char('?'), 0, 0);
        reference.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString path = QUrl::fromPercentEncoding(reference.toUtf8());
        if (path.isEmpty())
            return {};
        const QString real = QFileInfo(QDir(folder).filePath(path)).canonicalFilePath();
        if (real.isEmpty())
            return {};
        // Opened without waiting (a pipe swapped in would block) and checked once open, so nothing can change
        // what is read between the check and the read.
        const int fd = ::open(QFile::encodeName(real).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return {};
        QFile file;
        if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return {};
        }
        struct stat status {};
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
            qsizetype(status.st_size) > kSvgMaxPictureFileBytes - pictureBytes)
            return {};
        QByteArray bytes = file.read(kSvgMaxPictureFileBytes - pictureBytes);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        if (!QImageReader(&buffer).canRead())
            return {};
        pictureBytes += bytes.size();
        return bytes;
    }

    // Pictures named by a path become embedded ones: the layout reads nothing from disk itself.
    void embedPictures(SvgNode& e)
    {
        if (e.isText)
            return;
        if (e.LocalName() == QLatin1String("image")) {
            const QString href = e.Href().trimmed();
            if (!href.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
                QByteArray bytes = readBesidePicture(href);
                e.Remove(QStringLiteral("href"));
                e.Remove(QStringLiteral("xlink:href"));
                if (const QByteArray drawn = drawnPicture(bytes, e); !drawn.isEmpty())
                    bytes = drawn;
                if (!bytes.isEmpty())
                    e.Set(QStringLiteral("xlink:href"), QStringLiteral("data:%1;base64,").arg(pictureType(bytes)) +
                                                            QString::fromLatin1(bytes.toBase64()));
            } else if (const qsizetype comma = href.indexOf(QLatin1Char(','));
                       comma > 0 && href.left(comma).contains(QLatin1String("svg"), Qt::CaseInsensitive) &&
                       href.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)) {
                const QByteArray drawn = drawnPicture(QByteArray::fromBase64(href.mid(comma + 1).toLatin1()), e);
                if (!drawn.isEmpty()) {
                    e.Remove(QStringLiteral("href"));
                    e.Set(QStringLiteral("xlink:href"),
                          QStringLiteral("data:image/png;base64,") + QString::fromLatin1(drawn.toBase64()));
                }
            }
        }
        for (auto& child : e.children)
            embedPictures(*child);
    }

    // A picture that is itself an SVG drawing, as a PNG drawn for its image at four pixels a user unit (sharp in
    // print), in its own aspect, at most kSvgMaxTilePixels * 4 a side and within the pixels left for such
    // pictures; empty where it is no drawing or does not draw (it is then read at its own size).
    QByteArray drawnPicture(QByteArray bytes, const SvgNode& image)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        const QByteArray format = reader.format();
        if (format != "svg" && format != "svgz")
            return {};
        const QSize own = reader.size();
        if (own.isEmpty())
            return {};
        const double w = svgLength(image.Get(QStringLiteral("width")), 0, own.width());
        const double h = svgLength(image.Get(QStringLiteral("height")), 0, own.height());
        double scale = 4.0 * std::max(w / own.width(), h / own.height());
        const double side = std::max(own.width(), own.height()) * scale;
        if (side > 4 * kSvgMaxTilePixels)
            scale *= 4 * kSvgMaxTilePixels / side;
        if (!(scale > 0) || !std::isfinite(scale))
            return {};
        const QSize size(std::max(1, int(std::ceil(own.width() * scale))), std::max(1, int(std::ceil(own.height() * scale))));
        if (drawnPicturePixels + qint64(size.width()) * size.height() > kSvgMaxDrawnPicturePixels)
            return {};
        drawnPicturePixels += qint64(size.width()) * size.height();
        reader.setScaledSize(size);
        const QImage drawn = reader.read();
        if (drawn.isNull())
            return {};
        QByteArray png;
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        return drawn.save(&out, "PNG") ? png : QByteArray();
    }

    static QString pictureType(QByteArray bytes)
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const QByteArray format = QImageReader::imageFormat(&buffer);
        return QStringLiteral("image/") + QString::fromLatin1(format.isEmpty() ? QByteArray("png") : format);
    }

    // The pixel size of an embedded picture; empty when it cannot be read.
    static QSize pictureSize(const QString& href)
    {
        const qsizetype comma = href.indexOf(QLatin1Char(','));
        if (!href.startsWith(QLatin1String("data:"), Qt::CaseInsensitive) || comma < 0 ||
            !href.left(comma).contains(QLatin1String(";base64"), Qt::CaseInsensitive))
            return {};
        QByteArray bytes = QByteArray::fromBase64(href.mid(comma + 1).toLatin1());
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        return reader.size();
    }

    // An image fitted into its area as its preserveAspectRatio says (Qt SVG stretches it): a nested viewport of
    // the picture's own size. False when the image is left as it is.
    bool fitImage(SvgNode& image, const SvgFlow& flow)
    {
        const QString aspect = image.Get(QStringLiteral("preserveAspectRatio")).simplified();
        if (aspect.startsWith(QLatin1String("none")))
            return false;
        const QSize size = pictureSize(image.Href().trimmed());
        if (size.isEmpty())
            return false;
        const double w = svgLength(image.Get(QStringLiteral("width")), flow.viewport.width(), size.width());
        const double h = svgLength(image.Get(QStringLiteral("height")), flow.viewport.height(), size.height());
        // Stretching a picture to its own shape is fitting it.
        if (w > 0 && h > 0 && std::abs(w / h - double(size.width()) / size.height()) < 1e-6 * (w / h) &&
            image.Has(QStringLiteral("width")) && image.Has(QStringLiteral("height")))
            return false;
        const QString prefix = prefixOf(image);
        auto picture = SvgMakeElement(prefix + QStringLiteral("image"));
        picture->Set(QStringLiteral("width"), QString::number(size.width()));
        picture->Set(QStringLiteral("height"), QString::number(size.height()));
        picture->Set(QStringLiteral("preserveAspectRatio"), QStringLiteral("none"));
        picture->Set(QStringLiteral("xlink:href"), image.Href());
        for (const char* gone : {"href", "xlink:href", "preserveAspectRatio"})
            image.Remove(QLatin1String(gone));
        // Without a size of its own the image takes the picture's.
        for (const auto& [name, value] : {std::pair{"width", size.width()}, std::pair{"height", size.height()}})
            if (!image.Has(QLatin1String(name)))
                image.Set(QLatin1String(name), QString::number(value));
        image.name = prefix + QStringLiteral("svg");
        image.Set(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height()));
        if (!aspect.isEmpty())
            image.Set(QStringLiteral("preserveAspectRatio"), aspect);
        image.Append(std::move(picture));
        ++made;
        return true;
    }

    // librsvg draws no drop shadow primitive (an element whose filter has one would vanish): each becomes the
    // primitives it stands for, the input's shape blurred, moved and flooded with the shadow's colour, under the
    // input.
    void expandDropShadows(SvgNode& e)
    {
        if (e.isText)
            return;
        if (e.LocalName() != QLatin1String("filter")) {
            for (auto& child : e.children)
                expandDropShadows(*child);
            return;
        }
        const QString prefix = prefixOf(e);
        QString previous = QStringLiteral("SourceGraphic");
        for (std::size_t i = 0; i < e.children.size(); ++i) {
            SvgNode& primitive = *e.children[i];
            if (primitive.isText)
                continue;
            if (primitive.LocalName() != QLatin1String("feDropShadow")) {
                if (!primitive.Has(QStringLiteral("result")))
                    primitive.Set(QStringLiteral("result"), QStringLiteral("mivora-step-%1").arg(made++));
                previous = primitive.Get(QStringLiteral("result"));
                continue;
            }
            const QString input = primitive.Has(QStringLiteral("in")) ? primitive.Get(QStringLiteral("in")) : previous;
            const QString name = QStringLiteral("mivora-shadow-%1-").arg(made++);
            auto step = [&](const char* local, std::initializer_list<std::pair<const char*, QString>> attributes) {
                auto node = SvgMakeElement(prefix + QLatin1String(local));
                for (const auto& [key, value] : attributes)
                    if (!value.isEmpty())
                        node->Set(QLatin1String(key), value);
                ++made;
                return node;
            };
            const auto get = [&primitive](const char* key, const char* fallback) {
                return primitive.Has(QLatin1String(key)) ? primitive.Get(QLatin1String(key)) : QString::fromLatin1(fallback);
            };
            std::vector<std::unique_ptr<SvgNode>> steps;
            steps.push_back(step("feGaussianBlur", {{"in", input}, {"stdDeviation", get("stdDeviation", "2")},
                                                    {"result", name + QLatin1Char('1')}}));
            steps.push_back(step("feOffset", {{"dx", get("dx", "2")}, {"dy", get("dy", "2")},
                                              {"result", name + QLatin1Char('2')}}));
            steps.push_back(step("feFlood", {{"flood-color", get("flood-color", "black")},
                                             {"flood-opacity", get("flood-opacity", "1")},
                                             {"result", name + QLatin1Char('3')}}));
            steps.push_back(step("feComposite", {{"in2", name + QLatin1Char('2')}, {"operator", QStringLiteral("in")},
                                                 {"result", name + QLatin1Char('4')}}));
            const QString result = primitive.Has(QStringLiteral("result")) ? primitive.Get(QStringLiteral("result"))
                                                                            : name + QLatin1Char('5');
            auto merge = step("feMerge", {{"result", result}, {"x", primitive.Get(QStringLiteral("x"))},
                                          {"y", primitive.Get(QStringLiteral("y"))},
                                          {"width", primitive.Get(QStringLiteral("width"))},
                                          {"height", primitive.Get(QStringLiteral("height"))}});
            merge->Append(step("feMergeNode", {{"in", name + QLatin1Char('4')}}));
            merge->Append(step("feMergeNode", {{"in", input}}));
            steps.push_back(std::move(merge));
            retired.push_back(e.Take(&primitive));
            for (auto& added : steps)
                e.Insert(i++, std::move(added));
            --i;
            previous = result;
        }
    }

    // What a filtered element drawn on its own may refer to: the whole drawing, as definitions. Empty when no
    // element has filters, or the drawing is too large to copy for each.
    void prepareFilterContext(const SvgNode& root)
    {
        const bool masksToDraw = std::any_of(detached.begin(), detached.end(), [](const auto& d) {
            return d->LocalName() == QLatin1String("mask") && !maskIsPlain(*d);
        });
        if (!masksToDraw && !svgHasFilters(root))
            return;
        for (const auto& child : root.children)
            if (!child->isText)
                filterContext += svgFragment(*child);
        for (const auto& definition : detached)
            filterContext += svgFragment(*definition);
        if (filterContext.size() > kSvgMaxFilterContextBytes) {
            filterContext.clear();
            return;
        }
        // librsvg refuses a document with a prefix it has no declaration of (an editor's own attributes).
        QSet<QString> prefixes;
        collectPrefixes(root, prefixes);
        for (const auto& definition : detached)
            collectPrefixes(*definition, prefixes);
        for (const QString& prefix : std::as_const(prefixes)) {
            const QString declared = root.Get(QStringLiteral("xmlns:") + prefix);
            const QString uri = declared.isEmpty() ? QStringLiteral("urn:x-undeclared:") + prefix : declared;
            filterNamespaces += " xmlns:" + prefix.toUtf8() + "=\"" + uri.toHtmlEscaped().toUtf8() + "\"";
        }
    }

    // The namespace prefixes of the names below e, but xml's, xmlns' and xlink's.
    static void collectPrefixes(const SvgNode& e, QSet<QString>& prefixes)
    {
        if (e.isText)
            return;
        auto note = [&prefixes](const QString& name) {
            const qsizetype colon = name.indexOf(QLatin1Char(':'));
            if (colon <= 0)
                return;
            // A declaration names its prefix after the colon.
            const QString prefix = name.startsWith(QLatin1String("xmlns:")) ? name.mid(colon + 1) : name.left(colon);
            if (prefix != QLatin1String("xml") && prefix != QLatin1String("xlink") && prefix != QLatin1String("xmlns"))
                prefixes.insert(prefix);
        };
        note(e.name);
        for (const auto& attribute : e.attributes)
            note(attribute.first);
        for (const auto& child : e.children)
            collectPrefixes(*child, prefixes);
    }

    // Whether the recording engine holds the mask as it is: shapes without lines and all of one paint, which give
    // the area and the fade (a gradient only in user space), each perhaps clipped or masked in turn. Images,
    // lines, groups and effects inside it, or shapes of different paints, librsvg draws.
    static bool maskIsPlain(const SvgNode& mask)
    {
        static const char* const kShapes[] = {"rect", "circle", "ellipse", "path", "polygon", "text"};
        const bool inBox = mask.Get(QStringLiteral("maskContentUnits")).trimmed() == QLatin1String("objectBoundingBox");
        QString paint;
        bool first = true;
        for (const auto& child : mask.children) {
            if (child->isText)
                continue;
            const QString local = child->LocalName();
            if (local == QLatin1String("title") || local == QLatin1String("desc") || local == QLatin1String("metadata"))
                continue;
            const auto isLocal = [&local](const char* shape) { return local == QLatin1String(shape); };
            if (std::none_of(std::begin(kShapes), std::end(kShapes), isLocal))
                return false;
            if (child->Has(QStringLiteral("filter")))
                return false;
            const QString stroke = inherited(child.get(), "stroke", QStringLiteral("none"));
            if (!stroke.isEmpty() && stroke != QLatin1String("none"))
                return false;
            const QString fill = inherited(child.get(), "fill", QStringLiteral("black")) + QLatin1Char('|') +
                                 inherited(child.get(), "fill-opacity", QStringLiteral("1")) + QLatin1Char('|') +
                                 child->Get(QStringLiteral("opacity")).trimmed();
            if (inBox && fill.startsWith(QLatin1String("url(")))
                return false;
            if (!first && fill != paint)
                return false;
            paint = fill;
            first = false;
        }
        return true;
    }

    // An element with filter effects becomes a picture of it, drawn with its effects where it stood; its clip,
    // mask and opacity go on a group around the picture, which the effects come before. The pictures are drawn
    // together once the walk is done (drawFilterPictures); until then the group also holds the element itself,
    // walked as if it had no filter, which stays when the pictures' pixels run out. The group, or null when the
    // element stays as it is.
    SvgNode* applyFilterPicture(SvgNode& e, const SvgFlow& flow)
    {
        const QString effects = svgFilterEffects(e.Get(QStringLiteral("filter")), [this](const QString& reference) {
            return definition(reference, "filter") != nullptr;
        });
        e.Remove(QStringLiteral("filter"));
        const SvgNode* mask = definition(e.Get(QStringLiteral("mask")), "mask");
        // librsvg draws the mask too where the recorded objects cannot hold it; the mask goes with the element
        // then, after its effects, as SVG applies them.
        const bool maskDrawn = mask && !maskIsPlain(*mask);
        if ((effects.isEmpty() && !maskDrawn) || filterContext.isEmpty() || filterDepth > 0 ||
            pendingFilters.size() >= std::size_t(kSvgMaxFilterPictures))
            return nullptr;
        static const char* const kInherited[] = {
            "fill", "fill-opacity", "fill-rule", "stroke", "stroke-width", "stroke-opacity", "stroke-linecap",
            "stroke-linejoin", "stroke-miterlimit", "stroke-dasharray", "stroke-dashoffset", "color",
            "font-family", "font-size", "font-weight", "font-style", "text-anchor", "visibility", "color-interpolation-filters"};
        auto layer = SvgMakeElement(QStringLiteral("g"));
        layer->Set(QStringLiteral("id"), QString::fromLatin1(kSvgFilteredId));
        for (const char* name : kInherited)
            if (const QString value = inherited(e.parent, name, QString()); !value.isEmpty())
                layer->Set(QLatin1String(name), value);
        std::unique_ptr<SvgNode> copy = e.Clone(made);
        stripIds(*copy);
        for (const char* gone : {"transform", "clip-path", "mask", "opacity"})
            copy->Remove(QLatin1String(gone));
        if (!effects.isEmpty())
            copy->Set(QStringLiteral("filter"), effects);
        if (maskDrawn) {
            copy->Set(QStringLiteral("mask"), QStringLiteral("url(#%1)").arg(mask->Get(QStringLiteral("id"))));
            e.Remove(QStringLiteral("mask"));
        }
        layer->Append(std::move(copy));
        const QString prefix = prefixOf(e);
        SvgNode* group = wrap(e);
        for (const char* moved : {"clip-path", "mask", "opacity", "visibility", "display"}) {
            if (e.Has(QLatin1String(moved))) {
                group->Set(QLatin1String(moved), e.Get(QLatin1String(moved)));
                e.Remove(QLatin1String(moved));
            }
        }
        SvgNode* picture = group->Insert(0, SvgMakeElement(prefix + QStringLiteral("image")));
        ++made;
        pendingFilters.push_back(
            {picture, flow.viewport, svgFragment(*layer), effectRegions(effects, maskDrawn ? mask : nullptr, flow.viewport)});
        return group;
    }

    // The element in a viewport of its own size, which does not cut it (percentages stay of it), in a drawing
    // three times as wide and high around it: librsvg cuts effects to the drawing's viewport, and an element
    // without its ancestors' transforms often stands beyond its own viewport. With an area, the drawing is that
    // area of the element's user space alone.
    QByteArray filterDocument(const PendingFilter& pending, const QRectF& area = QRectF()) const
    {
        auto number = [](double v) { return QByteArray::number(v, 'g', 12); };
        const QByteArray w = number(pending.viewport.width());
        const QByteArray h = number(pending.viewport.height());
        const QRectF outer = area.isEmpty() ? QRectF(-pending.viewport.width(), -pending.viewport.height(),
                                                     3 * pending.viewport.width(), 3 * pending.viewport.height())
                                            : area;
        return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'" + filterNamespaces +
               " width='" +
               number(outer.width()) + "' height='" + number(outer.height()) + "' viewBox='" + number(outer.x()) +
               " " + number(outer.y()) + " " + number(outer.width()) + " " + number(outer.height()) + "'><defs>" +
               filterContext + "</defs><svg width='" + w + "' height='" + h + "' overflow='visible'>" +
               pending.layer + "</svg></svg>";
    }

    // Draws the pictures of the filtered elements, all in one child process, and puts each in its group in place
    // of its element; past the pixels there are, the element stays, unfiltered; one with nothing to show, or that
    // librsvg could not draw, leaves its group empty.
    void drawFilterPictures()
    {
        if (pendingFilters.empty())
            return;
        SvgFilterBatch batch;
        batch.count = int(pendingFilters.size());
        batch.documentOf = [this](int index) { return filterDocument(pendingFilters[std::size_t(index)]); };
        batch.documentAround = [this](int index, const QRectF& area) {
            return filterDocument(pendingFilters[std::size_t(index)], area);
        };
        batch.id = kSvgFilteredId;
        batch.pixelsPerUnit = kSvgFilterPixelsPerUnit;
        for (const PendingFilter& pending : pendingFilters) {
            batch.pixelsPerUnitOf.push_back(kSvgFilterPixelsPerUnit * drawnScale(*pending.picture));
            batch.regionsOf.push_back(pending.regions);
        }
        batch.maxSide = kSvgMaxFilterPictureSide;
        batch.maxPixels = kSvgMaxFilterPixels;
        batch.memoryBytes = kSvgFilterChildBytes;
        batch.milliseconds = kSvgFilterChildMilliseconds;
        const std::vector<SvgFilterAnswer> answers = SvgDrawFilteredElements(batch);
        for (std::size_t i = 0; i < pendingFilters.size() && i < answers.size(); ++i)
            placeFilterPicture(*pendingFilters[i].picture, answers[i]);
        pendingFilters.clear();
    }

    // How many of the drawing's pixels one user unit of e spans, at most, through the transforms above it and
    // the root's viewBox: its picture is drawn that much finer, so that it keeps its resolution where it shows.
    static double drawnScale(const SvgNode& e)
    {
        QTransform toDrawing;
        const SvgNode* root = &e;
        for (const SvgNode* p = &e; p; p = p->parent) {
            toDrawing = toDrawing * svgParseTransform(p->Get(QStringLiteral("transform")));
            root = p;
        }
        const std::vector<double> box = svgNumberList(root->Get(QStringLiteral("viewBox")));
        if (box.size() == 4 && box[2] > 0 && box[3] > 0) {
            const double w = svgLength(root->Get(QStringLiteral("width")), 0, box[2]);
            const double h = svgLength(root->Get(QStringLiteral("height")), 0, box[3]);
            if (w > 0 && h > 0)
                toDrawing = toDrawing * svgViewBoxTransform(box, root->Get(QStringLiteral("preserveAspectRatio")), w, h);
        }
        const double across = std::hypot(toDrawing.m11(), toDrawing.m12());
        const double down = std::hypot(toDrawing.m21(), toDrawing.m22());
        const double scale = std::max(across, down);
        // The pictures' bounds in pixels keep a drawing scaled far up or down from asking for absurd sizes.
        return std::isfinite(scale) ? std::clamp(scale, 1.0 / 64, 64.0) : 1.0;
    }

    void placeFilterPicture(SvgNode& image, const SvgFilterAnswer& answer)
    {
        SvgNode& group = *image.parent;
        if (answer.outcome == SvgFilterOutcome::OverBudget) {
            retired.push_back(group.Take(&image));
            return;
        }
        if (answer.outcome != SvgFilterOutcome::Drawn) {
            retireChildren(group);
            return;
        }
        retireChildren(group, &image);
        const SvgFilterPicture& picture = answer.picture;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.image.save(&buffer, "PNG");
        image.Set(QStringLiteral("x"), svgNum(picture.area.x()));
        image.Set(QStringLiteral("y"), svgNum(picture.area.y()));
        image.Set(QStringLiteral("width"), svgNum(picture.area.width()));
        image.Set(QStringLiteral("height"), svgNum(picture.area.height()));
        image.Set(QStringLiteral("preserveAspectRatio"), QStringLiteral("none"));
        image.Set(QStringLiteral("xlink:href"), QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
    }

    // Takes the definitions Qt SVG would draw as content out of the tree; keeps the viewports use may name.
    void detachDefinitions(SvgNode& e)
    {
        for (std::size_t i = 0; i < e.children.size();) {
            SvgNode& child = *e.children[i];
            const QString local = child.LocalName();
            if (!child.isText && (local == QLatin1String("svg") || local == QLatin1String("symbol")) &&
                child.Has(QStringLiteral("id")))
                viewportsById.insert(child.Get(QStringLiteral("id")), std::shared_ptr<SvgNode>(child.Clone(made)));
            if (!child.isText && (local == QLatin1String("clipPath") || local == QLatin1String("mask") ||
                                  local == QLatin1String("pattern") || local == QLatin1String("symbol") ||
                                  local == QLatin1String("marker"))) {
                detached.push_back(std::move(e.children[i]));
                e.children.erase(e.children.begin() + std::ptrdiff_t(i));
                continue;
            }
            detachDefinitions(child);
            ++i;
        }
    }

    std::unique_ptr<SvgNode> marker(SvgMarkerKind kind, int region, const QString& prefix)
    {
        auto node = SvgMakeElement(prefix + QStringLiteral("image"));
        node->Set(QStringLiteral("width"), QStringLiteral("1"));
        node->Set(QStringLiteral("height"), QStringLiteral("1"));
        node->Set(QStringLiteral("preserveAspectRatio"), QStringLiteral("none"));
        node->Set(QStringLiteral("visibility"), QStringLiteral("visible"));
        node->Set(QStringLiteral("xlink:href"), markerHref(kind, region));
        ++made;
        return node;
    }

    // The embedded picture that stands for a marker: three pixels naming the program, the rewrite and the entry.
    QString markerHref(SvgMarkerKind kind, int region)
    {
        out.m_markers.push_back({kind, region});
        const quint32 index = quint32(out.m_markers.size() - 1);
        QImage image(3, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, kSvgMarkerMagic);
        image.setPixel(1, 0, 0xFF000000u | (out.m_nonce & 0xFFFFFFu));
        image.setPixel(2, 0, 0xFF000000u | (index & 0xFFFFFFu));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
    }

    // The value of an inherited property: the element's own or its nearest ancestor's.
    static QString inherited(const SvgNode& e, const char* name)
    {
        for (const SvgNode* n = &e; n; n = n->parent)
            if (n->Has(QLatin1String(name)))
                return n->Get(QLatin1String(name)).trimmed();
        return {};
    }

    // Qt SVG draws text as glyph outlines, which lose the characters (no search, no copy, no editing) and weigh
    // far more in a file. A text of one plain run in one font is announced by markers around it, naming its
    // characters and font, so that the recorder sets it as text where its glyphs are drawn in one solid paint;
    // anything that moves glyphs apart or changes their look other than the font keeps the outlines.
    static bool isOneRun(const SvgNode& e)
    {
        for (const auto& child : e.children)
            if (!child->isText)
                return false;
        for (const char* own : {"dx", "dy", "rotate", "textLength", "lengthAdjust"})
            if (e.Has(QLatin1String(own)))
                return false;
        return svgNumberList(e.Get(QStringLiteral("x"))).size() <= 1 && svgNumberList(e.Get(QStringLiteral("y"))).size() <= 1;
    }

    void markPlainText(SvgNode& e, const SvgFlow& flow)
    {
        if (!isOneRun(e))
            return;
        QString characters;
        for (const auto& child : e.children)
            characters += child->text;
        characters = characters.simplified();
        if (characters.isEmpty() || flow.rightToLeft)
            return;
        for (const QChar c : characters)
            if (c.direction() == QChar::DirR || c.direction() == QChar::DirAL || c.isSurrogate())
                return;
        for (const char* look : {"letter-spacing", "word-spacing", "baseline-shift", "dominant-baseline",
                                 "alignment-baseline", "writing-mode", "font-variant", "font-stretch", "kerning"}) {
            const QString value = inherited(e, look);
            if (!value.isEmpty() && value != QLatin1String("normal") && value != QLatin1String("auto") &&
                value != QLatin1String("0") && value != QLatin1String("baseline"))
                return;
        }
        const QString decoration = inherited(e, "text-decoration");
        if ((!decoration.isEmpty() && decoration != QLatin1String("none")) || inherited(e, "xml:space") == QLatin1String("preserve"))
            return;
        if (flow.stroke.trimmed() != QLatin1String("none") || flow.fontFamily.isEmpty() || !(flow.fontSize > 0))
            return;
        // One place of its own, in plain numbers.
        const std::vector<double> xs = svgNumberList(e.Get(QStringLiteral("x")));
        const std::vector<double> ys = svgNumberList(e.Get(QStringLiteral("y")));
        if (e.Get(QStringLiteral("x")).contains(QLatin1Char('%')) || e.Get(QStringLiteral("y")).contains(QLatin1Char('%')))
            return;
        SvgTextRun run;
        run.text = characters;
        run.family = flow.fontFamily;
        run.size = flow.fontSize;
        const QString weight = inherited(e, "font-weight");
        run.bold = weight == QLatin1String("bold") || weight == QLatin1String("bolder") || weight.toInt() >= 600;
        const QString style = inherited(e, "font-style");
        run.italic = style == QLatin1String("italic") || style == QLatin1String("oblique");
        const QString anchor = inherited(e, "text-anchor");
        run.anchor = anchor == QLatin1String("middle") ? 1 : anchor == QLatin1String("end") ? 2 : 0;
        out.m_texts.push_back(std::move(run));
        const int index = int(out.m_texts.size() - 1);
        const QString prefix = prefixOf(e);
        std::unique_ptr<SvgNode> begin = marker(SvgMarkerKind::TextBegin, index, prefix);
        begin->Set(QStringLiteral("x"), QString::number(xs.empty() ? 0.0 : xs[0], 'g', 17));
        begin->Set(QStringLiteral("y"), QString::number(ys.empty() ? 0.0 : ys[0], 'g', 17));
        if (e.Has(QStringLiteral("transform")))
            begin->Set(QStringLiteral("transform"), e.Get(QStringLiteral("transform")));
        std::unique_ptr<SvgNode> end = marker(SvgMarkerKind::TextEnd, index, prefix);
        SvgNode& parent = *e.parent;
        std::size_t at = 0;
        while (at < parent.children.size() && parent.children[at].get() != &e)
            ++at;
        if (at == parent.children.size())
            return;
        parent.Insert(at + 1, std::move(end));
        parent.Insert(at, std::move(begin));
    }

    // Qt SVG hands a picture over decoded, and its pixels alone lose the JPEG file that vector output can carry
    // as it is. A JPEG the drawing embeds, at a size of its own, is drawn as a marker naming its bytes instead,
    // which the recorder decodes itself (the pixels are the same). Definitions drawn elsewhere (clipping paths,
    // masks, patterns, filters) keep their pictures.
    void markJpegPictures(SvgNode& e)
    {
        if (e.isText)
            return;
        const QString local = e.LocalName();
        for (const char* kept : {"clipPath", "mask", "pattern", "marker", "filter", "symbol"})
            if (local == QLatin1String(kept))
                return;
        if (local == QLatin1String("image"))
            markJpegPicture(e);
        for (auto& child : e.children)
            markJpegPictures(*child);
    }

    void markJpegPicture(SvgNode& image)
    {
        // Without a size of its own the image would take the marker's.
        for (const char* side : {"width", "height"})
            if (!image.Has(QLatin1String(side)) || !(svgLength(image.Get(QLatin1String(side)), 0, 0) > 0))
                return;
        const QString href = image.Href().trimmed();
        const qsizetype comma = href.indexOf(QLatin1Char(','));
        if (!href.startsWith(QLatin1String("data:"), Qt::CaseInsensitive) || comma < 0 ||
            !href.left(comma).contains(QLatin1String(";base64"), Qt::CaseInsensitive))
            return;
        QByteArray bytes = QByteArray::fromBase64(QStringView(href).mid(comma + 1).toLatin1());
        if (bytes.size() < 4 || uchar(bytes[0]) != 0xFF || uchar(bytes[1]) != 0xD8)
            return;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            if (QImageReader(&buffer, "jpeg").size().isEmpty())
                return;
        }
        out.m_pictures.push_back(std::move(bytes));
        image.Remove(QStringLiteral("href"));
        image.Remove(QStringLiteral("xlink:href"));
        image.Set(QStringLiteral("xlink:href"), markerHref(SvgMarkerKind::Picture, int(out.m_pictures.size() - 1)));
        // A marker is stretched over the image's area, as the picture was (its aspect was fitted before).
        image.Set(QStringLiteral("preserveAspectRatio"), QStringLiteral("none"));
    }

    int region(SvgRegion r)
    {
        out.m_regions.push_back(std::move(r));
        return int(out.m_regions.size() - 1);
    }

    static QString prefixOf(const SvgNode& e)
    {
        const qsizetype colon = e.name.indexOf(QLatin1Char(':'));
        return colon < 0 ? QString() : e.name.left(colon + 1);
    }

    // Puts e into a new group in its place; the group takes e's transform and id.
    SvgNode* wrap(SvgNode& e)
    {
        SvgNode* parent = e.parent;
        const std::size_t index = parent->IndexOf(&e);
        std::unique_ptr<SvgNode> owned = parent->Take(&e);
        auto group = SvgMakeElement(prefixOf(e) + QStringLiteral("g"));
        for (const char* moved : {"transform", "id"}) {
            if (owned->Has(QLatin1String(moved))) {
                group->Set(QLatin1String(moved), owned->Get(QLatin1String(moved)));
                owned->Remove(QLatin1String(moved));
            }
        }
        ++made;
        SvgNode* wrapper = parent->Insert(index, std::move(group));
        wrapper->Append(std::move(owned));
        return wrapper;
    }

    // Takes e's children, but keep, out of the drawing.
    void retireChildren(SvgNode& e, const SvgNode* keep = nullptr)
    {
        std::vector<std::unique_ptr<SvgNode>> kept;
        for (auto& child : e.children) {
            if (child.get() == keep) {
                kept.push_back(std::move(child));
                continue;
            }
            child->parent = nullptr;
            retired.push_back(std::move(child));
        }
        e.children = std::move(kept);
    }

    static void stripIds(SvgNode& e)
    {
        e.Remove(QStringLiteral("id"));
        for (auto& child : e.children)
            stripIds(*child);
    }

    // A group of copies of a definition's children, under its own transform. A child's own clipping path or
    // mask cuts it, and the definition's own cuts them all (to a depth; a definition named again inside its own
    // copy is left out there, as it would repeat without end).
    std::unique_ptr<SvgNode> copyChildren(const SvgNode& definition, const QString& prefix, const SvgFlow& flow)
    {
        auto group = SvgMakeElement(prefix + QStringLiteral("g"));
        ++made;
        if (definition.Has(QStringLiteral("transform")))
            group->Set(QStringLiteral("transform"), definition.Get(QStringLiteral("transform")));
        SvgNode* holder = group.get();
        if (regionDepth < kSvgMaxUseDepth &&
            (definition.Has(QStringLiteral("clip-path")) || definition.Has(QStringLiteral("mask")))) {
            auto cut = SvgMakeElement(prefix + QStringLiteral("g"));
            ++made;
            for (const char* name : {"clip-path", "mask"})
                if (definition.Has(QLatin1String(name)))
                    cut->Set(QLatin1String(name), definition.Get(QLatin1String(name)));
            holder = group->Append(std::move(cut));
        }
        for (const auto& child : definition.children) {
            if (child->isText)
                continue;
            std::unique_ptr<SvgNode> copy = child->Clone(made);
            stripIds(*copy);
            if (regionDepth >= kSvgMaxUseDepth) {
                copy->Remove(QStringLiteral("clip-path"));
                copy->Remove(QStringLiteral("mask"));
            }
            holder->Append(std::move(copy));
        }
        ++regionDepth;
        openRegions.push_back(&definition);
        std::vector<SvgNode*> copies;
        for (const auto& copy : holder->children)
            copies.push_back(copy.get());
        if (holder != group.get())
            copies.push_back(holder);
        for (SvgNode* copy : copies) {
            // Definitions that name each other many times over would grow without end.
            if (made > maxElements) {
                overLimit = true;
                break;
            }
            applyClipAndMask(*copy, flow);
        }
        openRegions.pop_back();
        --regionDepth;
        return group;
    }

    static void forceClipPaint(SvgNode& e, const QString& inheritedRule)
    {
        const QString rule = e.Has(QStringLiteral("clip-rule")) ? e.Get(QStringLiteral("clip-rule")) : inheritedRule;
        if (!e.isText && e.LocalName() != QLatin1String("g")) {
            e.Set(QStringLiteral("fill"), QStringLiteral("#000000"));
            e.Set(QStringLiteral("fill-rule"), rule);
        }
        if (!e.isText) {
            e.Set(QStringLiteral("fill-opacity"), QStringLiteral("1"));
            e.Set(QStringLiteral("stroke"), QStringLiteral("none"));
            e.Set(QStringLiteral("opacity"), QStringLiteral("1"));
        }
        for (auto& child : e.children)
            forceClipPaint(*child, rule);
    }

    SvgNode* definition(const QString& value, const char* local) const
    {
        const QString id = svgReferenceId(value);
        SvgNode* node = id.isEmpty() ? nullptr : ids.value(id);
        return node && node->LocalName() == QLatin1String(local) ? node : nullptr;
    }

    // A fraction of the box from a number or a percentage.
    static double svgBoxFraction(const QString& text, double fallback)
    {
        QString t = text.trimmed();
        const bool percent = t.endsWith(QLatin1Char('%'));
        if (percent)
            t.chop(1);
        double v = 0;
        if (t.isEmpty() || !svgParseNumber(t, v))
            return fallback;
        return percent ? v / 100.0 : v;
    }

    // The rectangle of a mask or filter (by default 10 % around the content's box on every side), in fractions of
    // the box unless its units say user space, whose percentages are of the viewport.
    static SvgEffectRegion effectArea(const SvgNode& e, const char* units, const QSizeF& viewport)
    {
        SvgEffectRegion r;
        r.inBox = e.Get(QLatin1String(units)).trimmed() != QLatin1String("userSpaceOnUse");
        const QString x = e.Get(QStringLiteral("x"));
        const QString y = e.Get(QStringLiteral("y"));
        const QString w = e.Get(QStringLiteral("width"));
        const QString h = e.Get(QStringLiteral("height"));
        if (r.inBox) {
            r.rect = QRectF(svgBoxFraction(x, -0.1), svgBoxFraction(y, -0.1), svgBoxFraction(w, 1.2),
                            svgBoxFraction(h, 1.2));
            return r;
        }
        const double vw = viewport.width();
        const double vh = viewport.height();
        r.rect = QRectF(svgLength(x, vw, -0.1 * vw), svgLength(y, vh, -0.1 * vh), svgLength(w, vw, 1.2 * vw),
                        svgLength(h, vh, 1.2 * vh));
        return r;
    }

    static void setMaskArea(SvgRegion& r, const SvgNode& mask, const QSizeF& viewport)
    {
        const SvgEffectRegion area = effectArea(mask, "maskUnits", viewport);
        r.hasMaskArea = true;
        r.maskAreaInBox = area.inBox;
        r.maskArea = area.rect;
    }

    // How far a filter function reaches past the element's box: a blur by three times its deviation, a shadow by
    // its offset and blur too. Lengths it does not read reach a tenth of the viewport.
    static double functionReach(const QString& name, QString arguments, const QSizeF& viewport)
    {
        if (name != QLatin1String("blur") && name != QLatin1String("drop-shadow"))
            return 0;
        const double unknown = 0.1 * std::max(viewport.width(), viewport.height());
        // A shadow's colour is no length.
        static const QRegularExpression colour(QStringLiteral("[a-zA-Z-]+\\([^()]*\\)|#[0-9a-fA-F]+"));
        arguments.remove(colour);
        static const QRegularExpression word(QStringLiteral("[^\\s,]+"));
        std::vector<double> lengths;
        for (auto it = word.globalMatch(arguments); it.hasNext();) {
            const QString token = it.next().captured(0);
            if (!token.front().isDigit() && token.front() != QLatin1Char('-') && token.front() != QLatin1Char('+') &&
                token.front() != QLatin1Char('.'))
                continue;   // a named colour
            lengths.push_back(std::abs(svgLength(token, std::max(viewport.width(), viewport.height()), unknown)));
        }
        if (name == QLatin1String("blur"))
            return lengths.empty() ? 0.0 : 3 * lengths[0];
        const double offset = lengths.size() >= 2 ? std::max(lengths[0], lengths[1]) : lengths.empty() ? 0.0 : lengths[0];
        return offset + (lengths.size() >= 3 ? 3 * lengths[2] : 0.0);
    }

    // Where an element's effects may show: each filter's region in the list, a filter function's reach around the
    // box; with only a mask drawn, the mask's rectangle.
    std::vector<SvgEffectRegion> effectRegions(const QString& effects, const SvgNode* drawnMask,
                                               const QSizeF& viewport) const
    {
        std::vector<SvgEffectRegion> regions;
        if (effects.isEmpty()) {
            if (drawnMask)
                regions.push_back(effectArea(*drawnMask, "maskUnits", viewport));
            return regions;
        }
        static const QRegularExpression item(QStringLiteral("\\s*([a-zA-Z-]+)\\(((?:[^()]|\\([^()]*\\))*)\\)"));
        for (auto it = item.globalMatch(effects); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QString name = m.captured(1).toLower();
            if (name == QLatin1String("url")) {
                if (const SvgNode* filter = definition(m.captured(0).trimmed(), "filter"))
                    regions.push_back(effectArea(*filter, "filterUnits", viewport));
                continue;
            }
            SvgEffectRegion reach;
            reach.rect = QRectF(0, 0, 1, 1);
            reach.grow = functionReach(name, m.captured(2), viewport);
            regions.push_back(reach);
        }
        return regions;
    }

    // Clipping and masking around e, as the markers of the recording engine.
    SvgNode* applyClipAndMask(SvgNode& e, const SvgFlow& flow)
    {
        const SvgNode* clip = definition(e.Get(QStringLiteral("clip-path")), "clipPath");
        const SvgNode* mask = definition(e.Get(QStringLiteral("mask")), "mask");
        for (const SvgNode** region : {&clip, &mask})
            if (std::find(openRegions.begin(), openRegions.end(), *region) != openRegions.end())
                *region = nullptr;
        e.Remove(QStringLiteral("clip-path"));
        e.Remove(QStringLiteral("mask"));
        if (!clip && !mask)
            return &e;
        const QString prefix = prefixOf(e);
        SvgNode* wrapper = wrap(e);
        if (mask) {
            SvgRegion r;
            r.objectBoundingBox = mask->Get(QStringLiteral("maskContentUnits")) == QLatin1String("objectBoundingBox");
            r.maskAlpha = mask->Get(QStringLiteral("mask-type")).trimmed() == QLatin1String("alpha");
            setMaskArea(r, *mask, flow.viewport);
            const int index = region(std::move(r));
            std::size_t at = 0;
            wrapper->Insert(at++, marker(SvgMarkerKind::MaskGeometry, index, prefix));
            wrapper->Insert(at++, copyChildren(*mask, prefix, flow));
            wrapper->Insert(at++, marker(SvgMarkerKind::MaskContent, index, prefix));
            wrapper->Append(marker(SvgMarkerKind::MaskEnd, index, prefix));
        }
        if (clip) {
            SvgRegion r;
            r.objectBoundingBox = clip->Get(QStringLiteral("clipPathUnits")) == QLatin1String("objectBoundingBox");
            const int index = region(std::move(r));
            std::unique_ptr<SvgNode> shapes = copyChildren(*clip, prefix, flow);
            forceClipPaint(*shapes, clip->Has(QStringLiteral("clip-rule")) ? clip->Get(QStringLiteral("clip-rule"))
                                                                           : QStringLiteral("nonzero"));
            std::size_t at = 0;
            wrapper->Insert(at++, marker(SvgMarkerKind::ClipGeometry, index, prefix));
            wrapper->Insert(at++, std::move(shapes));
            wrapper->Insert(at++, marker(SvgMarkerKind::ClipContent, index, prefix));
            wrapper->Append(marker(SvgMarkerKind::ClipEnd, index, prefix));
        }
        return &e;
    }

    // A pattern and the patterns it takes attributes and content from.
    int patternFor(const SvgNode& first, const QSizeF& viewport)
    {
        const QString id = first.Get(QStringLiteral("id"));
        if (patternIndex.contains(id))
            return patternIndex.value(id);
        auto resolved = SvgMakeElement(first.name);
        QSet<const SvgNode*> seen;
        for (const SvgNode* p = &first; p && !seen.contains(p);
             p = definition(QStringLiteral("#") + svgReferenceId(p->Href()), "pattern")) {
            seen.insert(p);
            for (const auto& [name, value] : p->attributes)
                if (!resolved->Has(name))
                    resolved->Set(name, value);
            if (resolved->children.empty()) {
                for (const auto& child : p->children)
                    if (!child->isText)
                        resolved->Append(child->Clone(made));
            }
        }
        auto pattern = std::make_unique<Pattern>();
        pattern->node = std::move(resolved);
        pattern->viewport = viewport;
        out.m_patterns.push_back(std::move(pattern));
        const int index = int(out.m_patterns.size() - 1);
        patternIndex.insert(id, index);
        return index;
    }

    // A shape painted with a pattern: painted black for Qt SVG, between markers that name the pattern.
    void applyPatternPaint(SvgNode& e, const SvgFlow& flow)
    {
        const SvgNode* fillPattern = definition(flow.fill, "pattern");
        const SvgNode* strokePattern = definition(flow.stroke, "pattern");
        if (!fillPattern && !strokePattern)
            return;
        SvgRegion r;
        // One pattern per shape: the fill's, else the line's.
        r.pattern = patternFor(fillPattern ? *fillPattern : *strokePattern, flow.viewport);
        r.fill = fillPattern != nullptr;
        r.stroke = strokePattern != nullptr && (!fillPattern || strokePattern == fillPattern);
        if (fillPattern)
            e.Set(QStringLiteral("fill"), QStringLiteral("#000000"));
        if (strokePattern)
            e.Set(QStringLiteral("stroke"), QStringLiteral("#000000"));
        const int index = region(std::move(r));
        // Wrapped rather than given siblings: a switch draws only its first child.
        const QString prefix = prefixOf(e);
        SvgNode* wrapper = wrap(e);
        wrapper->Insert(0, marker(SvgMarkerKind::PaintBegin, index, prefix));
        wrapper->Append(marker(SvgMarkerKind::PaintEnd, index, prefix));
    }

    static QString inherited(const SvgNode* e, const char* name, const QString& fallback)
    {
        for (; e; e = e->parent)
            if (e->Has(QLatin1String(name)))
                return e->Get(QLatin1String(name)).trimmed();
        return fallback;
    }

    // The vertices of a shape's outline; none for shapes without markers' places.
    static std::vector<SvgVertex> outlineVertices(const SvgNode& e, const QSizeF& viewport)
    {
        const QString local = e.LocalName();
        if (local == QLatin1String("path"))
            return SvgPathVertices(e.Get(QStringLiteral("d")));
        if (local == QLatin1String("line")) {
            std::vector<double> ends;
            for (const char* name : {"x1", "y1", "x2", "y2"})
                ends.push_back(svgLength(e.Get(QLatin1String(name)), 0, 0));
            return SvgPolylineVertices(ends, false);
        }
        if (local == QLatin1String("polyline") || local == QLatin1String("polygon"))
            return SvgPolylineVertices(svgNumberList(e.Get(QStringLiteral("points"))),
                                       local == QLatin1String("polygon"));
        if (local == QLatin1String("rect"))
            return rectVertices(e, viewport);
        if (local == QLatin1String("circle") || local == QLatin1String("ellipse"))
            return ellipseVertices(e, viewport);
        return {};
    }

    // A rectangle's area and corner radii as SVG reads them; none without area.
    struct RectGeometry { QRectF area; double rx = 0; double ry = 0; };
    static std::optional<RectGeometry> rectGeometry(const SvgNode& e, const QSizeF& viewport)
    {
        const double vw = viewport.width();
        const double vh = viewport.height();
        const double x = svgLength(e.Get(QStringLiteral("x")), vw, 0);
        const double y = svgLength(e.Get(QStringLiteral("y")), vh, 0);
        const double w = svgLength(e.Get(QStringLiteral("width")), vw, 0);
        const double h = svgLength(e.Get(QStringLiteral("height")), vh, 0);
        if (!(w > 0) || !(h > 0))
            return std::nullopt;
        double rx = svgLength(e.Get(QStringLiteral("rx")), vw, -1);
        double ry = svgLength(e.Get(QStringLiteral("ry")), vh, -1);
        if (rx < 0)
            rx = std::max(ry, 0.0);
        if (ry < 0)
            ry = rx;
        return RectGeometry{QRectF(x, y, w, h), std::min(rx, w / 2), std::min(ry, h / 2)};
    }

    // A rectangle's outline as SVG draws it: from the top left (past its rounding) clockwise, closed.
    static std::vector<SvgVertex> rectVertices(const SvgNode& e, const QSizeF& viewport)
    {
        const std::optional<RectGeometry> g = rectGeometry(e, viewport);
        if (!g)
            return {};
        const QRectF& r = g->area;
        if (g->rx <= 0 || g->ry <= 0)
            return SvgPolylineVertices({r.left(), r.top(), r.right(), r.top(), r.right(), r.bottom(), r.left(),
                                        r.bottom()},
                                       true);
        return SvgPathVertices(roundedRectData(r, g->rx, g->ry));
    }

    static QString roundedRectData(const QRectF& r, double rx, double ry)
    {
        const double x = r.x();
        const double y = r.y();
        const double w = r.width();
        const double h = r.height();
        const QString arc = QStringLiteral(" A %1 %2 0 0 1 ").arg(svgNum(rx), svgNum(ry));
        auto at = [](double px, double py) { return svgNum(px) + QLatin1Char(' ') + svgNum(py); };
        return QStringLiteral("M ") + at(x + rx, y) + QStringLiteral(" H ") + svgNum(x + w - rx) + arc +
               at(x + w, y + ry) + QStringLiteral(" V ") + svgNum(y + h - ry) + arc + at(x + w - rx, y + h) +
               QStringLiteral(" H ") + svgNum(x + rx) + arc + at(x, y + h - ry) + QStringLiteral(" V ") +
               svgNum(y + ry) + arc + at(x + rx, y) + QStringLiteral(" Z");
    }

    // A shape's outline as path data, where text set on it runs: a rectangle from its top left (past its
    // rounding) clockwise, a circle or ellipse clockwise from its rightmost point, lines from their first point;
    // empty for what has none.
    static QString shapePathData(const SvgNode& e, const QSizeF& viewport)
    {
        const QString local = e.LocalName();
        if (local == QLatin1String("path"))
            return e.Get(QStringLiteral("d"));
        auto pointsData = [](const std::vector<double>& points, bool closed) {
            QString d;
            for (std::size_t i = 0; i + 1 < points.size(); i += 2)
                d += (i == 0 ? QStringLiteral("M ") : QStringLiteral(" L ")) + svgNum(points[i]) + QLatin1Char(' ') +
                     svgNum(points[i + 1]);
            return d.isEmpty() || !closed ? d : d + QStringLiteral(" Z");
        };
        if (local == QLatin1String("line")) {
            std::vector<double> ends;
            for (const char* name : {"x1", "y1", "x2", "y2"})
                ends.push_back(svgLength(e.Get(QLatin1String(name)), 0, 0));
            return pointsData(ends, false);
        }
        if (local == QLatin1String("polyline") || local == QLatin1String("polygon"))
            return pointsData(svgNumberList(e.Get(QStringLiteral("points"))), local == QLatin1String("polygon"));
        if (local == QLatin1String("rect")) {
            const std::optional<RectGeometry> g = rectGeometry(e, viewport);
            if (!g)
                return {};
            const QRectF& r = g->area;
            if (g->rx <= 0 || g->ry <= 0)
                return pointsData({r.left(), r.top(), r.right(), r.top(), r.right(), r.bottom(), r.left(), r.bottom()},
                                  true);
            return roundedRectData(r, g->rx, g->ry);
        }
        if (local == QLatin1String("circle") || local == QLatin1String("ellipse")) {
            const std::vector<SvgVertex> quarters = ellipseVertices(e, viewport);
            if (quarters.size() != 5)
                return {};
            const QPointF centre = (quarters[0].at + quarters[2].at) / 2;
            const double rx = quarters[0].at.x() - centre.x();
            const double ry = quarters[1].at.y() - centre.y();
            QString d = QStringLiteral("M ") + svgNum(quarters[0].at.x()) + QLatin1Char(' ') + svgNum(quarters[0].at.y());
            for (std::size_t i = 1; i < quarters.size(); ++i)
                d += QStringLiteral(" A %1 %2 0 0 1 %3 %4")
                         .arg(svgNum(rx), svgNum(ry), svgNum(quarters[i].at.x()), svgNum(quarters[i].at.y()));
            return d + QStringLiteral(" Z");
        }
        return {};
    }

    // A circle's or ellipse's outline: four arcs clockwise from its rightmost point, which it ends at again; at
    // each vertex the outline runs along the tangent.
    static std::vector<SvgVertex> ellipseVertices(const SvgNode& e, const QSizeF& viewport)
    {
        const bool circle = e.LocalName() == QLatin1String("circle");
        const double vw = viewport.width();
        const double vh = viewport.height();
        const double diagonal = std::sqrt((vw * vw + vh * vh) / 2.0);
        const double cx = svgLength(e.Get(QStringLiteral("cx")), vw, 0);
        const double cy = svgLength(e.Get(QStringLiteral("cy")), vh, 0);
        double rx = svgLength(e.Get(circle ? QStringLiteral("r") : QStringLiteral("rx")), circle ? diagonal : vw, -1);
        double ry = circle ? rx : svgLength(e.Get(QStringLiteral("ry")), vh, -1);
        if (!circle && rx < 0)
            rx = ry;
        if (!circle && ry < 0)
            ry = rx;
        if (!(rx > 0) || !(ry > 0))
            return {};
        const QPointF places[] = {{cx + rx, cy}, {cx, cy + ry}, {cx - rx, cy}, {cx, cy - ry}, {cx + rx, cy}};
        std::vector<SvgVertex> vertices;
        for (int i = 0; i < 5; ++i) {
            const double along = std::fmod(90.0 * (i + 1), 360.0);
            vertices.push_back({places[i], along, along});
        }
        return vertices;
    }

    // A marker's fixed turn in degrees, from degrees (plain or with deg), rad, grad or turn, units in any case;
    // 0 where it does not read.
    static double markerTurn(const QString& written)
    {
        const QString orient = written.toLower();
        struct Unit { const char* suffix; double degrees; };
        static const Unit kUnits[] = {{"deg", 1.0}, {"grad", 0.9}, {"rad", 180.0 / M_PI}, {"turn", 360.0}};
        double angle = 0;
        for (const Unit& unit : kUnits) {
            if (orient.endsWith(QLatin1String(unit.suffix)))
                return svgParseNumber(orient.chopped(qsizetype(std::strlen(unit.suffix))), angle) ? angle * unit.degrees
                                                                                                   : 0.0;
        }
        return svgParseNumber(orient, angle) ? angle : 0.0;
    }

    // One marker drawn at a vertex: a group placed, turned and scaled there, holding the marker's content as a
    // nested viewport (so that it is clipped to the marker's area unless its overflow shows).
    std::unique_ptr<SvgNode> markerInstance(const SvgNode& m, const SvgVertex& v, bool first, double strokeWidth,
                                            const QString& prefix)
    {
        const double w = svgLength(m.Get(QStringLiteral("markerWidth")), 0, 3);
        const double h = svgLength(m.Get(QStringLiteral("markerHeight")), 0, 3);
        if (!(w > 0) || !(h > 0))
            return nullptr;
        QString orient = m.Get(QStringLiteral("orient")).trimmed();
        double angle = 0;
        if (orient == QLatin1String("auto"))
            angle = v.Direction();
        else if (orient == QLatin1String("auto-start-reverse"))
            angle = v.Direction() + (first ? 180.0 : 0.0);
        else
            angle = markerTurn(orient);
        const bool strokeUnits = m.Get(QStringLiteral("markerUnits")).trimmed() != QLatin1String("userSpaceOnUse");
        QTransform place;
        place.translate(v.at.x(), v.at.y());
        place.rotate(angle);
        if (strokeUnits)
            place.scale(strokeWidth, strokeWidth);
        const std::vector<double> box = svgNumberList(m.Get(QStringLiteral("viewBox")));
        const bool hasBox = box.size() == 4 && box[2] > 0 && box[3] > 0;
        const QTransform content =
            hasBox ? svgViewBoxTransform(box, m.Get(QStringLiteral("preserveAspectRatio")), w, h) : QTransform();
        const QPointF ref = content.map(QPointF(svgLength(m.Get(QStringLiteral("refX")), 0, 0),
                                                svgLength(m.Get(QStringLiteral("refY")), 0, 0)));
        auto instance = SvgMakeElement(prefix + QStringLiteral("g"));
        instance->Set(QStringLiteral("transform"), svgMatrix(place));
        // The content inherits from the marker's ancestors, not from the shape.
        const std::pair<const char*, const char*> paints[] = {{"fill", "#000000"}, {"fill-opacity", "1"},
                                                              {"stroke", "none"},   {"stroke-opacity", "1"},
                                                              {"stroke-width", "1"}, {"opacity", "1"}};
        for (const auto& [name, fallback] : paints)
            instance->Set(QLatin1String(name), inherited(&m, name, QLatin1String(fallback)));
        // Nor do the shape's markers reach the marker's shapes.
        const QString allMarkers = inherited(&m, "marker", QStringLiteral("none"));
        for (const char* name : {"marker-start", "marker-mid", "marker-end"})
            instance->Set(QLatin1String(name), inherited(&m, name, allMarkers));
        auto viewport = SvgMakeElement(prefix + QStringLiteral("svg"));
        viewport->Set(QStringLiteral("x"), svgNum(-ref.x()));
        viewport->Set(QStringLiteral("y"), svgNum(-ref.y()));
        viewport->Set(QStringLiteral("width"), svgNum(w));
        viewport->Set(QStringLiteral("height"), svgNum(h));
        for (const char* kept : {"viewBox", "preserveAspectRatio", "overflow"})
            if (m.Has(QLatin1String(kept)))
                viewport->Set(QLatin1String(kept), m.Get(QLatin1String(kept)));
        made += 2;
        for (const auto& child : m.children) {
            if (child->isText)
                continue;
            std::unique_ptr<SvgNode> copy = child->Clone(made);
            stripIds(*copy);
            viewport->Append(std::move(copy));
        }
        instance->Append(std::move(viewport));
        return instance;
    }

    // A shape with markers: put in a group with a copy of each marker at its vertices (Qt SVG draws none).
    void applyMarkers(SvgNode& e, const SvgFlow& flow)
    {
        const QString all = inherited(&e, "marker", QString());
        const SvgNode* start = definition(inherited(&e, "marker-start", all), "marker");
        const SvgNode* middle = definition(inherited(&e, "marker-mid", all), "marker");
        const SvgNode* end = definition(inherited(&e, "marker-end", all), "marker");
        for (const char* gone : {"marker", "marker-start", "marker-mid", "marker-end"})
            e.Remove(QLatin1String(gone));
        // A marker drawn inside itself, at any depth, is left out there: it would repeat without end.
        for (const SvgNode** m : {&start, &middle, &end})
            if (std::find(openMarkers.begin(), openMarkers.end(), *m) != openMarkers.end())
                *m = nullptr;
        if ((!start && !middle && !end) || openMarkers.size() >= std::size_t(kSvgMaxMarkerDepth))
            return;
        const std::vector<SvgVertex> vertices = outlineVertices(e, flow.viewport);
        if (vertices.empty())
            return;
        double strokeWidth = 1;
        if (!svgParseNumber(inherited(&e, "stroke-width", QStringLiteral("1")), strokeWidth) || !(strokeWidth >= 0))
            strokeWidth = 1;
        const QString contextFill = inherited(&e, "fill", QStringLiteral("black"));
        const QString contextStroke = inherited(&e, "stroke", QStringLiteral("none"));
        const QString prefix = prefixOf(e);
        SvgNode* wrapper = wrap(e);
        for (std::size_t i = 0; i < vertices.size() && !overLimit; ++i) {
            const SvgNode* m = i == 0 ? start : i + 1 == vertices.size() ? end : middle;
            if (!m)
                continue;
            std::unique_ptr<SvgNode> instance = markerInstance(*m, vertices[i], i == 0, strokeWidth, prefix);
            if (!instance)
                continue;
            resolveContextPaint(*instance, contextFill, contextStroke);
            SvgNode* placed = wrapper->Append(std::move(instance));
            openMarkers.push_back(m);
            structurePass(*placed, flow, false);
            openMarkers.pop_back();
        }
    }

    // A marker's content painted with context-fill or context-stroke takes the paint of the shape it stands on.
    static void resolveContextPaint(SvgNode& e, const QString& fill, const QString& stroke)
    {
        if (e.isText)
            return;
        for (const char* name : {"fill", "stroke"}) {
            const QString value = e.Get(QLatin1String(name)).trimmed();
            if (value == QLatin1String("context-fill"))
                e.Set(QLatin1String(name), fill);
            else if (value == QLatin1String("context-stroke"))
                e.Set(QLatin1String(name), stroke);
        }
        for (auto& child : e.children)
            resolveContextPaint(*child, fill, stroke);
    }

    // The font text is measured in, at 100 pixels: the family given, else the one handed down.
    static QFont measuringFont(const SvgNode& e, const QString& family)
    {
        QString own = inherited(&e, "font-family", QString()).section(QLatin1Char(','), 0, 0).trimmed();
        own.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
        const QString chosen = !own.isEmpty() ? own : family;
        QFont font(chosen.isEmpty() ? QStringLiteral("DejaVu Sans") : chosen);
        font.setPixelSize(100);
        const QString weight = inherited(&e, "font-weight", QStringLiteral("normal"));
        font.setBold(weight == QLatin1String("bold") || weight == QLatin1String("bolder") || weight.toInt() >= 600);
        font.setItalic(inherited(&e, "font-style", QString()) == QLatin1String("italic"));
        return font;
    }

    struct TextGlyph {
        QString ch;             // one character: a surrogate pair beyond the BMP stays whole
        const SvgNode* style;   // the innermost element holding it
    };
    struct TextSpan {
        const SvgNode* element;
        std::size_t begin;
        std::size_t end;
    };

    // The characters of a text in order, white space collapsed as SVG does by default, and the range each element
    // holds (outer elements first).
    static void collectGlyphs(const SvgNode& e, std::vector<TextGlyph>& glyphs, std::vector<TextSpan>& spans)
    {
        const std::size_t span = spans.size();
        spans.push_back({&e, glyphs.size(), glyphs.size()});
        for (const auto& child : e.children) {
            if (!child->isText) {
                const QString local = child->LocalName();
                if (local == QLatin1String("tspan") || local == QLatin1String("a"))
                    collectGlyphs(*child, glyphs, spans);
                continue;
            }
            const QString& text = child->text;
            for (qsizetype i = 0; i < text.size(); ++i) {
                QChar ch = text[i];
                if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
                    continue;
                if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                    glyphs.push_back({text.mid(i, 2), &e});
                    ++i;
                    continue;
                }
                if (ch.isSpace())
                    ch = QLatin1Char(' ');
                if (ch == QLatin1Char(' ') && (glyphs.empty() || glyphs.back().ch == QLatin1String(" ")))
                    continue;
                glyphs.push_back({QString(ch), &e});
            }
        }
        spans[span].end = glyphs.size();
    }

    // The decoration an element of a text asks for itself: its text-decoration's words, or empty.
    static QString textDecoration(const SvgNode& e)
    {
        const QString value = e.Get(QStringLiteral("text-decoration")).trimmed();
        return value == QLatin1String("none") ? QString() : value;
    }

    // The lines a run's text-decoration draws (Qt SVG draws none): underline, overline and line-through of every
    // element from the run's own up to the text, in the paint of the element that asks, under the run's font.
    void addDecorationLines(std::vector<std::unique_ptr<SvgNode>>& out, const QString& text, const SvgNode& style,
                            const SvgNode* textElement, const QPointF& at, const SvgFlow& flow, const QString& prefix)
    {
        const double width = textWidth(text, style, flow);
        double size = svgLength(inherited(&style, "font-size", QString()), flow.fontSize, flow.fontSize);
        if (!(width > 0) || !(size > 0))
            return;
        const QFontMetricsF metrics(measuringFont(style, flow.fontFamily));
        const double scale = size / 100.0;
        const double thickness = std::max(metrics.lineWidth(), 1.0) * scale;
        for (const SvgNode* p = &style; p; p = p == textElement ? nullptr : p->parent) {
            const QString words = textDecoration(*p);
            if (words.isEmpty())
                continue;
            for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                double top = 0;
                if (word == QLatin1String("underline"))
                    top = at.y() + metrics.underlinePos() * scale;
                else if (word == QLatin1String("overline"))
                    top = at.y() - metrics.ascent() * scale;
                else if (word == QLatin1String("line-through"))
                    top = at.y() - metrics.strikeOutPos() * scale - thickness / 2;
                else
                    continue;
                auto line = SvgMakeElement(prefix + QStringLiteral("rect"));
                line->Set(QStringLiteral("x"), svgNum(at.x()));
                line->Set(QStringLiteral("y"), svgNum(top));
                line->Set(QStringLiteral("width"), svgNum(width));
                line->Set(QStringLiteral("height"), svgNum(thickness));
                line->Set(QStringLiteral("fill"), inherited(p, "fill", QStringLiteral("black")));
                line->Set(QStringLiteral("fill-opacity"), inherited(p, "fill-opacity", QStringLiteral("1")));
                line->Set(QStringLiteral("stroke"), QStringLiteral("none"));
                out.push_back(std::move(line));
                ++made;
            }
        }
    }

    // How far a span's baseline-shift raises it: sub and super by a fifth and two fifths of its font's size,
    // percentages of that size, lengths as they stand.
    double baselineShift(const SvgNode& span, const SvgFlow& flow) const
    {
        const double size = svgLength(inherited(&span, "font-size", QString()), flow.fontSize, flow.fontSize);
        const QString value = span.Get(QStringLiteral("baseline-shift")).trimmed();
        if (value == QLatin1String("super"))
            return 0.4 * size;
        if (value == QLatin1String("sub"))
            return -0.2 * size;
        if (value.endsWith(QLatin1String("em"))) {
            double v = 0;
            return svgParseNumber(value.chopped(2), v) ? v * size : 0.0;
        }
        return svgLength(value, size, 0.0);
    }

    // The baseline a character of the text is set on: the alignment-baseline of the innermost span that names
    // one, else the dominant-baseline its elements hand down; empty for the alphabetic one.
    static QString namedBaseline(const SvgNode* style, const SvgNode& textElement)
    {
        for (const SvgNode* p = style; p && p != &textElement; p = p->parent) {
            const QString own = p->Get(QStringLiteral("alignment-baseline")).trimmed();
            if (!own.isEmpty() && own != QLatin1String("auto") && own != QLatin1String("baseline") &&
                own != QLatin1String("inherit"))
                return own;
        }
        const QString dominant = inherited(style, "dominant-baseline", QString()).trimmed();
        return dominant == QLatin1String("auto") || dominant == QLatin1String("alphabetic") ? QString() : dominant;
    }

    // How far below the alphabetic baseline a character moves so that the baseline it names sits on the text's
    // line: the middle of the small letters, the middle of the em box, the top or bottom of the font's extent.
    static double baselineDrop(const QString& baseline, const SvgNode& style, const SvgFlow& flow)
    {
        if (baseline.isEmpty())
            return 0.0;
        const double size = svgLength(inherited(&style, "font-size", QString()), flow.fontSize, flow.fontSize);
        if (!(size > 0))
            return 0.0;
        const QFontMetricsF metrics(measuringFont(style, flow.fontFamily));
        const double scale = size / 100.0;
        const double ascent = metrics.ascent() * scale;
        const double descent = metrics.descent() * scale;
        if (baseline == QLatin1String("middle"))
            return metrics.xHeight() * scale / 2;
        if (baseline == QLatin1String("central"))
            return (ascent - descent) / 2;
        if (baseline == QLatin1String("mathematical"))
            return ascent / 2;
        if (baseline == QLatin1String("hanging"))
            return 0.8 * ascent;
        if (baseline == QLatin1String("text-before-edge") || baseline == QLatin1String("before-edge") ||
            baseline == QLatin1String("text-top"))
            return ascent;
        if (baseline == QLatin1String("text-after-edge") || baseline == QLatin1String("after-edge") ||
            baseline == QLatin1String("text-bottom") || baseline == QLatin1String("ideographic"))
            return -descent;
        return 0.0;
    }

    // Text whose spans are placed (x, y, dx, dy on a span, or lists of places): one text per run of characters,
    // each at its place, since Qt SVG lays spans out one after the other from the text's own place.
    void applyTextPositions(SvgNode& e, const SvgFlow& flow)
    {
        static const char* const kPlaces[] = {"x", "y", "dx", "dy"};
        bool placed = false;
        std::vector<TextGlyph> glyphs;
        std::vector<TextSpan> spans;
        collectGlyphs(e, glyphs, spans);
        for (const TextSpan& span : spans)
            for (const char* name : kPlaces)
                placed = placed || (span.element->Has(QLatin1String(name)) &&
                                    (span.element != &e || QLatin1String(name).startsWith(QLatin1Char('d')) ||
                                     svgNumberList(span.element->Get(QLatin1String(name))).size() > 1));
        for (const TextSpan& span : spans)
            placed = placed || (span.element != &e && span.element->Has(QStringLiteral("baseline-shift"))) ||
                     !textDecoration(*span.element).isEmpty();
        // Qt SVG sets every character on the alphabetic baseline.
        std::vector<double> drops(glyphs.size(), 0.0);
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            drops[i] = baselineDrop(namedBaseline(glyphs[i].style, e), *glyphs[i].style, flow);
            placed = placed || drops[i] != 0.0;
        }
        if (!placed || inherited(&e, "xml:space", QString()) == QLatin1String("preserve"))
            return;
        while (!glyphs.empty() && glyphs.back().ch == QLatin1String(" "))
            glyphs.pop_back();
        if (glyphs.empty())
            return;
        drops.resize(glyphs.size());
        // Each character's own places, outer elements first so that inner ones win.
        std::vector<std::optional<double>> places[4];
        for (auto& list : places)
            list.resize(glyphs.size());
        for (const TextSpan& span : spans) {
            for (int k = 0; k < 4; ++k) {
                const std::vector<double> values = svgNumberList(span.element->Get(QLatin1String(kPlaces[k])));
                for (std::size_t i = 0; i < values.size() && span.begin + i < std::min(span.end, glyphs.size()); ++i)
                    places[k][span.begin + i] = values[i];
            }
        }
        // How far each character's spans raise it off the baseline (Qt SVG does not).
        std::vector<double> lifts(glyphs.size(), 0.0);
        for (std::size_t i = 0; i < glyphs.size(); ++i)
            lifts[i] = -drops[i];
        for (const TextSpan& span : spans) {
            if (span.element == &e || !span.element->Has(QStringLiteral("baseline-shift")))
                continue;
            const double lift = baselineShift(*span.element, flow);
            for (std::size_t i = span.begin; i < std::min(span.end, glyphs.size()); ++i)
                lifts[i] += lift;
        }
        struct Run {
            QString text;
            const SvgNode* style;
            QPointF at;
            double advance = 0;
            int chunk = 0;
            double lift = 0;
        };
        std::vector<Run> runs;
        QPointF pen;
        int chunk = 0;
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            const bool moved = places[0][i] || places[1][i] || places[2][i] || places[3][i];
            if (runs.empty() || moved || glyphs[i].style != runs.back().style || lifts[i] != runs.back().lift) {
                if (!runs.empty()) {
                    runs.back().advance = textWidth(runs.back().text, *runs.back().style, flow);
                    pen.rx() += runs.back().advance;
                }
                if (places[0][i] || places[1][i])
                    ++chunk;
                pen = QPointF(places[0][i].value_or(pen.x()) + places[2][i].value_or(0),
                              places[1][i].value_or(pen.y()) + places[3][i].value_or(0));
                runs.push_back({QString(), glyphs[i].style, pen, 0, chunk, lifts[i]});
            }
            runs.back().text += glyphs[i].ch;
        }
        runs.back().advance = textWidth(runs.back().text, *runs.back().style, flow);
        // Anchors move each chunk (the runs from one absolute place to the next) by its width.
        std::map<int, double> chunkWidths;
        for (const Run& run : runs)
            chunkWidths[run.chunk] += run.advance;
        std::map<int, QString> chunkAnchors;
        for (const Run& run : runs)
            chunkAnchors.emplace(run.chunk, inherited(run.style, "text-anchor", QStringLiteral("start")));
        const QString prefix = prefixOf(e);
        std::vector<std::unique_ptr<SvgNode>> texts;
        for (Run& run : runs) {
            const QString& anchor = chunkAnchors[run.chunk];
            double shift = anchor == QLatin1String("middle") ? chunkWidths[run.chunk] / 2
                           : anchor == QLatin1String("end")  ? chunkWidths[run.chunk]
                                                             : 0.0;
            // A run's leading space is Qt SVG's to drop: it moves the run's place instead.
            while (run.text.startsWith(QLatin1Char(' '))) {
                run.text.remove(0, 1);
                shift -= textWidth(QStringLiteral(" "), *run.style, flow);
            }
            if (run.text.isEmpty())
                continue;
            auto text = SvgMakeElement(prefix + QStringLiteral("text"));
            for (const SvgNode* p = run.style; p && p != &e; p = p->parent)
                for (const auto& attribute : p->attributes) {
                    const auto& name = attribute.first;
                    if (!text->Has(name) && name != QLatin1String("id") && name != QLatin1String("rotate") &&
                        name != QLatin1String("text-anchor") && name != QLatin1String("transform") &&
                        !std::any_of(std::begin(kPlaces), std::end(kPlaces),
                                     [&name](const char* place) { return name == QLatin1String(place); }))
                        text->Set(name, attribute.second);
                }
            text->Set(QStringLiteral("x"), svgNum(run.at.x() - shift));
            text->Set(QStringLiteral("y"), svgNum(run.at.y() - run.lift));
            text->Set(QStringLiteral("text-anchor"), QStringLiteral("start"));
            // The run stands on its own baseline now: what it would inherit is done with.
            text->Set(QStringLiteral("dominant-baseline"), QStringLiteral("alphabetic"));
            text->Remove(QStringLiteral("alignment-baseline"));
            // Its decoration is drawn below as lines, once.
            text->Remove(QStringLiteral("text-decoration"));
            auto content = std::make_unique<SvgNode>();
            content->isText = true;
            content->text = run.text;
            text->Append(std::move(content));
            texts.push_back(std::move(text));
            made += 2;
            addDecorationLines(texts, run.text, *run.style, &e, QPointF(run.at.x() - shift, run.at.y() - run.lift),
                               flow, prefix);
        }
        e.name = prefix + QStringLiteral("g");
        for (const char* gone : {"x", "y", "dx", "dy", "text-anchor", "rotate"})
            e.Remove(QLatin1String(gone));
        retireChildren(e);
        for (auto& text : texts)
            e.Append(std::move(text));
    }

    // The advance of text in the font of style, in pixels.
    static double textWidth(const QString& text, const SvgNode& style, const SvgFlow& flow)
    {
        double size = svgLength(inherited(&style, "font-size", QString()), flow.fontSize, flow.fontSize);
        if (!(size > 0))
            size = flow.fontSize;
        return QFontMetricsF(measuringFont(style, flow.fontFamily)).horizontalAdvance(text) * size / 100.0;
    }

    // An element blended with what lies below (Qt SVG draws it as normal): its shapes' fills take the mode.
    void applyBlendMode(SvgNode& e)
    {
        static const QHash<QString, int> kModes = {
            {QStringLiteral("multiply"), OrvexGDI::Fill::Multiply},
            {QStringLiteral("screen"), OrvexGDI::Fill::Screen},
            {QStringLiteral("overlay"), OrvexGDI::Fill::Overlay},
            {QStringLiteral("darken"), OrvexGDI::Fill::Darken},
            {QStringLiteral("lighten"), OrvexGDI::Fill::Lighten},
            {QStringLiteral("color-dodge"), OrvexGDI::Fill::ColourDodge},
            {QStringLiteral("color-burn"), OrvexGDI::Fill::ColourBurn},
            {QStringLiteral("hard-light"), OrvexGDI::Fill::HardLight},
            {QStringLiteral("soft-light"), OrvexGDI::Fill::SoftLight},
            {QStringLiteral("difference"), OrvexGDI::Fill::Difference},
            {QStringLiteral("exclusion"), OrvexGDI::Fill::Exclusion},
            {QStringLiteral("hue"), OrvexGDI::Fill::Hue},
            {QStringLiteral("saturation"), OrvexGDI::Fill::Saturation},
            {QStringLiteral("color"), OrvexGDI::Fill::Colour},
            {QStringLiteral("luminosity"), OrvexGDI::Fill::Luminosity}};
        const int mode = kModes.value(e.Get(QStringLiteral("mix-blend-mode")).trimmed(), 0);
        e.Remove(QStringLiteral("mix-blend-mode"));
        if (mode == 0)
            return;
        SvgRegion r;
        r.blendMode = mode;
        const int index = region(std::move(r));
        const QString prefix = prefixOf(e);
        SvgNode* wrapper = wrap(e);
        wrapper->Insert(0, marker(SvgMarkerKind::PaintBegin, index, prefix));
        wrapper->Append(marker(SvgMarkerKind::PaintEnd, index, prefix));
    }

    // Text set on a path: one text per glyph, its middle on the path and turned with it (Qt SVG draws none).
    // What the text holds besides the path's text is left out.
    void applyTextPath(SvgNode& e, const SvgFlow& flow)
    {
        const auto found = std::find_if(e.children.begin(), e.children.end(), [](const auto& child) {
            return !child->isText && child->LocalName() == QLatin1String("textPath");
        });
        if (found == e.children.end())
            return;
        const SvgNode& onPath = **found;
        // Any shape may carry the text, not only a path.
        const QString id = svgReferenceId(onPath.Href());
        const SvgNode* path = id.isEmpty() ? nullptr : ids.value(id);
        QPainterPath outline;
        if (path && svgIsShape(path->LocalName())) {
            outline = SvgPathOutline(shapePathData(*path, flow.viewport));
            outline = svgParseTransform(path->Get(QStringLiteral("transform"))).map(outline);
        }
        // Each character in the font and paint of the span it stands in.
        std::vector<TextGlyph> characters;
        std::vector<TextSpan> spans;
        collectGlyphs(onPath, characters, spans);
        while (!characters.empty() && characters.front().ch == QLatin1String(" "))
            characters.erase(characters.begin());
        while (!characters.empty() && characters.back().ch == QLatin1String(" "))
            characters.pop_back();
        const double length = outline.length();
        std::vector<std::unique_ptr<SvgNode>> glyphs;
        const QString prefix = prefixOf(e);
        if (length > 0 && !characters.empty()) {
            std::vector<double> advances;
            double whole = 0;
            for (const TextGlyph& c : characters) {
                advances.push_back(textWidth(c.ch, *c.style, flow));
                whole += advances.back();
            }
            double at = svgLength(onPath.Get(QStringLiteral("startOffset")), length, 0);
            const QString anchor = inherited(&onPath, "text-anchor", QStringLiteral("start"));
            if (anchor == QLatin1String("middle"))
                at -= whole / 2;
            else if (anchor == QLatin1String("end"))
                at -= whole;
            static const char* const kLeft[] = {"href", "xlink:href", "startOffset", "id", "text-anchor", "x", "y",
                                                "dx", "dy", "rotate", "transform", "method", "spacing", "side",
                                                "path", "textLength", "lengthAdjust"};
            for (std::size_t i = 0; i < characters.size(); ++i) {
                const QString& glyph = characters[i].ch;
                const double advance = advances[i];
                const double middle = at + advance / 2;
                at += advance;
                if (glyph == QLatin1String(" ") || middle < 0 || middle > length)
                    continue;
                const qreal t = outline.percentAtLength(middle);
                const QPointF point = outline.pointAtPercent(t);
                const double turn = -outline.angleAtPercent(t);
                const double radians = turn * M_PI / 180.0;
                const QPointF origin = point - QPointF(std::cos(radians), std::sin(radians)) * (advance / 2);
                auto element = SvgMakeElement(prefix + QStringLiteral("text"));
                // The innermost span's attributes win over those of the spans and the path around it.
                for (const SvgNode* p = characters[i].style; p && p != &e; p = p->parent)
                    for (const auto& attribute : p->attributes) {
                        const QString& name = attribute.first;
                        if (!element->Has(name) && std::none_of(std::begin(kLeft), std::end(kLeft), [&](const char* left) {
                                return name == QLatin1String(left);
                            }))
                            element->Set(name, attribute.second);
                    }
                element->Set(QStringLiteral("x"), svgNum(origin.x()));
                element->Set(QStringLiteral("y"), svgNum(origin.y()));
                element->Set(QStringLiteral("text-anchor"), QStringLiteral("start"));
                element->Set(QStringLiteral("transform"), QStringLiteral("rotate(%1 %2 %3)")
                                                              .arg(svgNum(turn), svgNum(origin.x()), svgNum(origin.y())));
                auto content = std::make_unique<SvgNode>();
                content->isText = true;
                content->text = glyph;
                element->Append(std::move(content));
                glyphs.push_back(std::move(element));
                made += 2;
            }
        }
        e.name = prefix + QStringLiteral("g");
        for (const char* gone : {"x", "y", "dx", "dy", "text-anchor", "rotate"})
            e.Remove(QLatin1String(gone));
        retireChildren(e);
        for (auto& glyph : glyphs)
            e.Append(std::move(glyph));
    }

    // Whether a character of vertical text stands upright by default: the East Asian scripts and their full-width
    // forms do; other letters lie on their side.
    static bool uprightInVerticalText(char32_t c)
    {
        switch (QChar::script(c)) {
        case QChar::Script_Han:
        case QChar::Script_Hiragana:
        case QChar::Script_Katakana:
        case QChar::Script_Hangul:
        case QChar::Script_Bopomofo:
        case QChar::Script_Yi:
            return true;
        default:
            break;
        }
        return (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F300 && c <= 0x1FAFF);
    }

    // Text in a vertical writing mode (Qt SVG sets every text across): one text per character down the column
    // from the text's place, its centre on the column's line. Upright characters advance by an em; the others lie
    // on their side, turned a quarter clockwise, and advance by their width. glyph-orientation-vertical and
    // text-orientation may stand every character upright or lay every one down.
    void applyVerticalText(SvgNode& e, const SvgFlow& flow)
    {
        const QString mode = inherited(&e, "writing-mode", QString());
        if (mode != QLatin1String("tb") && mode != QLatin1String("tb-rl") && mode != QLatin1String("vertical-rl") &&
            mode != QLatin1String("vertical-lr"))
            return;
        const std::vector<double> xs = svgNumberList(e.Get(QStringLiteral("x")));
        const std::vector<double> ys = svgNumberList(e.Get(QStringLiteral("y")));
        const QString text = e.AllText().simplified();
        if (text.isEmpty() || xs.size() > 1 || ys.size() > 1)
            return;   // per-character places are Qt SVG's to lay out
        double size = svgLength(inherited(&e, "font-size", QString()), flow.fontSize, flow.fontSize);
        if (!(size > 0))
            size = flow.fontSize;
        const QFontMetricsF metrics(measuringFont(e, flow.fontFamily));
        const double scale = size / 100.0;
        const double ascent = metrics.ascent() * scale;
        const double descent = metrics.descent() * scale;
        const QString glyphOrientation = inherited(&e, "glyph-orientation-vertical", QString());
        const QString textOrientation = inherited(&e, "text-orientation", QString());
        const bool allUpright = glyphOrientation == QLatin1String("0") || glyphOrientation == QLatin1String("0deg") ||
                                textOrientation == QLatin1String("upright");
        const bool allSideways = glyphOrientation == QLatin1String("90") ||
                                 glyphOrientation == QLatin1String("90deg") ||
                                 textOrientation == QLatin1String("sideways");
        struct Placed {
            QString glyph;
            bool upright;
            double along;
            double advance;
        };
        std::vector<Placed> placed;
        double pen = 0;
        for (const char32_t c : text.toUcs4()) {
            const QString glyph = QString::fromUcs4(&c, 1);
            const bool upright = allUpright || (!allSideways && uprightInVerticalText(c));
            const double advance = upright ? size : metrics.horizontalAdvance(glyph) * scale;
            placed.push_back({glyph, upright, pen, advance});
            pen += advance;
        }
        const double x = xs.empty() ? 0.0 : xs[0];
        double y = ys.empty() ? 0.0 : ys[0];
        const QString anchor = inherited(&e, "text-anchor", QStringLiteral("start"));
        if (anchor == QLatin1String("middle"))
            y -= pen / 2;
        else if (anchor == QLatin1String("end"))
            y -= pen;
        const QString prefix = prefixOf(e);
        e.name = prefix + QStringLiteral("g");
        for (const char* gone : {"x", "y", "dx", "dy", "text-anchor", "rotate"})
            e.Remove(QLatin1String(gone));
        retireChildren(e);
        // The line through the middle of the em box, between the font's ascent and descent, is the column's.
        const double central = (ascent - descent) / 2;
        for (const Placed& p : placed) {
            if (p.glyph == QLatin1String(" "))
                continue;
            auto glyph = SvgMakeElement(prefix + QStringLiteral("text"));
            glyph->Set(QStringLiteral("text-anchor"), QStringLiteral("start"));
            // Each character is set across on its own: the mode it inherits is done with.
            glyph->Set(QStringLiteral("writing-mode"), QStringLiteral("horizontal-tb"));
            glyph->Set(QStringLiteral("dominant-baseline"), QStringLiteral("alphabetic"));
            if (p.upright) {
                const double width = metrics.horizontalAdvance(p.glyph) * scale;
                glyph->Set(QStringLiteral("x"), svgNum(x - width / 2));
                glyph->Set(QStringLiteral("y"), svgNum(y + p.along + size / 2 + central));
            } else {
                const QPointF origin(x - central, y + p.along);
                glyph->Set(QStringLiteral("x"), svgNum(origin.x()));
                glyph->Set(QStringLiteral("y"), svgNum(origin.y()));
                glyph->Set(QStringLiteral("transform"),
                           QStringLiteral("rotate(90 %1 %2)").arg(svgNum(origin.x()), svgNum(origin.y())));
            }
            auto content = std::make_unique<SvgNode>();
            content->isText = true;
            content->text = p.glyph;
            glyph->Append(std::move(content));
            e.Append(std::move(glyph));
            made += 2;
        }
    }

    // Text whose glyphs turn: one text per glyph, each at its place along the line and turned about its origin.
    void applyTextRotation(SvgNode& e, const SvgFlow& flow)
    {
        const std::vector<double> turns = svgNumberList(e.Get(QStringLiteral("rotate")));
        e.Remove(QStringLiteral("rotate"));
        if (turns.empty() || std::all_of(turns.begin(), turns.end(), [](double t) { return t == 0; }))
            return;
        const QString text = e.AllText().simplified();
        const std::vector<double> xs = svgNumberList(e.Get(QStringLiteral("x")));
        const std::vector<double> ys = svgNumberList(e.Get(QStringLiteral("y")));
        if (text.isEmpty() || xs.size() > 1 || ys.size() > 1)
            return;   // per-glyph positions are Qt SVG's to lay out
        const QFontMetricsF metrics(measuringFont(e, flow.fontFamily));
        const double scale = flow.fontSize / 100.0;
        double x = xs.empty() ? 0.0 : xs[0];
        const double y = ys.empty() ? 0.0 : ys[0];
        const QString anchor = inherited(&e, "text-anchor", QStringLiteral("start"));
        const double width = metrics.horizontalAdvance(text) * scale;
        if (anchor == QLatin1String("middle"))
            x -= width / 2;
        else if (anchor == QLatin1String("end"))
            x -= width;
        const QString prefix = prefixOf(e);
        e.name = prefix + QStringLiteral("g");
        for (const char* gone : {"x", "y", "dx", "dy", "text-anchor"})
            e.Remove(QLatin1String(gone));
        retireChildren(e);
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].isSpace() || text[i].isLowSurrogate())
                continue;
            const qsizetype length = text[i].isHighSurrogate() ? 2 : 1;
            const double at = x + metrics.horizontalAdvance(text.left(i)) * scale;
            const double turn = turns[std::min(std::size_t(i), turns.size() - 1)];
            auto glyph = SvgMakeElement(prefix + QStringLiteral("text"));
            glyph->Set(QStringLiteral("x"), svgNum(at));
            glyph->Set(QStringLiteral("y"), svgNum(y));
            glyph->Set(QStringLiteral("text-anchor"), QStringLiteral("start"));
            if (turn != 0)
                glyph->Set(QStringLiteral("transform"),
                           QStringLiteral("rotate(%1 %2 %3)").arg(svgNum(turn), svgNum(at), svgNum(y)));
            auto content = std::make_unique<SvgNode>();
            content->isText = true;
            content->text = text.mid(i, length);
            glyph->Append(std::move(content));
            e.Append(std::move(glyph));
            made += 2;
        }
    }

    // Gradients take what they leave unsaid from the gradients they name, then SVG's defaults, and stand alone
    // after: Qt SVG draws no radial gradient without a radius, reads a percentage of a radial gradient as a
    // number of boxes and of a linear one in user space as a fraction of a pixel, and drops a gradient's own stops
    // when it names one without stops. Percentages become fractions of the box, or user units of the viewport.
    void resolveGradients(const QSizeF& viewport)
    {
        static const char* const kGradientAttributes[] = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy", "fr",
                                                           "gradientUnits", "gradientTransform", "spreadMethod"};
        std::vector<std::pair<SvgNode*, const SvgNode*>> stopSources;
        for (SvgNode* g : std::as_const(ids)) {
            if (!isGradient(*g))
                continue;
            const SvgNode* stops = hasStops(*g) ? g : nullptr;
            QSet<const SvgNode*> seen{g};
            for (const SvgNode* from = ids.value(svgReferenceId(g->Href())); from && !seen.contains(from);
                 from = ids.value(svgReferenceId(from->Href()))) {
                seen.insert(from);
                if (!isGradient(*from))
                    break;
                if (!stops && hasStops(*from))
                    stops = from;
                // Only what both kinds have passes between a linear and a radial gradient.
                const bool sameKind = from->LocalName() == g->LocalName();
                for (const char* name : kGradientAttributes) {
                    const bool shared = QLatin1String(name).startsWith(QLatin1String("gradient")) ||
                                        QLatin1String(name) == QLatin1String("spreadMethod");
                    if ((sameKind || shared) && !g->Has(QLatin1String(name)) && from->Has(QLatin1String(name)))
                        g->Set(QLatin1String(name), from->Get(QLatin1String(name)));
                }
            }
            stopSources.emplace_back(g, stops);
        }
        for (auto& [g, stops] : stopSources) {
            if (stops && stops != g) {
                for (const auto& child : stops->children)
                    if (!child->isText && child->LocalName() == QLatin1String("stop"))
                        g->Append(child->Clone(made));
            }
            g->Remove(QStringLiteral("href"));
            g->Remove(QStringLiteral("xlink:href"));
            resolveGradientLengths(*g, viewport);
        }
        // Only once every gradient has its stops: those borrowed are copies, and those lent stay as they are.
        for (auto& [g, stops] : stopSources)
            if (g->LocalName() == QLatin1String("radialGradient"))
                resolveRadii(*g);
    }

    // The radii Qt SVG does not read: a gradient of no radius paints its last stop's colour all over, and one
    // that starts from a focal circle (fr) runs its stops from that circle's edge out, the first colour inside it.
    void resolveRadii(SvgNode& g)
    {
        double r = 0;
        double fr = 0;
        const bool hasRadius = svgParseNumber(g.Get(QStringLiteral("r")), r);
        const bool hasFocalRadius = svgParseNumber(g.Get(QStringLiteral("fr")), fr);
        g.Remove(QStringLiteral("fr"));
        std::vector<SvgNode*> stops;
        for (const auto& child : g.children)
            if (!child->isText && child->LocalName() == QLatin1String("stop"))
                stops.push_back(child.get());
        if (stops.empty() || !hasRadius)
            return;
        if (r == 0) {
            std::unique_ptr<SvgNode> last = stops.back()->Clone(made);
            retireChildren(g);
            last->Set(QStringLiteral("offset"), QStringLiteral("0"));
            std::unique_ptr<SvgNode> again = last->Clone(made);
            again->Set(QStringLiteral("offset"), QStringLiteral("1"));
            g.Append(std::move(last));
            g.Append(std::move(again));
            g.Set(QStringLiteral("r"), QStringLiteral("1"));
            return;
        }
        if (!hasFocalRadius || !(fr > 0) || !(r > 0))
            return;
        const double start = std::min(fr / r, 1.0);
        double previous = 0;
        for (SvgNode* stop : stops) {
            // Offsets never run back, as SVG reads them.
            const double own = std::clamp(svgBoxFraction(stop->Get(QStringLiteral("offset")), 0), 0.0, 1.0);
            const double offset = std::max(previous, own);
            previous = offset;
            stop->Set(QStringLiteral("offset"), svgNum(start + offset * (1.0 - start)));
        }
    }

    static bool isGradient(const SvgNode& e)
    {
        const QString local = e.LocalName();
        return local == QLatin1String("linearGradient") || local == QLatin1String("radialGradient");
    }

    static bool hasStops(const SvgNode& e)
    {
        return std::any_of(e.children.begin(), e.children.end(), [](const auto& child) {
            return !child->isText && child->LocalName() == QLatin1String("stop");
        });
    }

    // A gradient's geometry as plain numbers, its defaults written out (a focus left unsaid is the centre).
    static void resolveGradientLengths(SvgNode& g, const QSizeF& viewport)
    {
        const bool box = g.Get(QStringLiteral("gradientUnits")).trimmed() != QLatin1String("userSpaceOnUse");
        const double w = viewport.width();
        const double h = viewport.height();
        const double diagonal = std::sqrt((w * w + h * h) / 2.0);
        struct Length { const char* name; double reference; const char* fallback; };
        const Length linearLengths[] = {{"x1", w, "0%"}, {"y1", h, "0%"}, {"x2", w, "100%"}, {"y2", h, "0%"}};
        const Length radialLengths[] = {{"cx", w, "50%"}, {"cy", h, "50%"}, {"r", diagonal, "50%"},
                                        {"fx", w, nullptr}, {"fy", h, nullptr}, {"fr", diagonal, nullptr}};
        const bool radial = g.LocalName() == QLatin1String("radialGradient");
        for (const Length& l : radial ? std::span<const Length>(radialLengths) : std::span<const Length>(linearLengths)) {
            const QLatin1String name(l.name);
            if (!g.Has(name) && !l.fallback)
                continue;
            const QString value = g.Has(name) ? g.Get(name).trimmed() : QLatin1String(l.fallback);
            double v = 0;
            if (value.endsWith(QLatin1Char('%')) && svgParseNumber(value.chopped(1), v))
                g.Set(name, svgNum(box ? v / 100.0 : v / 100.0 * l.reference));
        }
    }

    // A nested viewport becomes a group: its place and viewBox as a transform, its area as a clip. False when
    // it has no area (it is then removed).
    bool flattenViewport(SvgNode& svg, SvgFlow& flow)
    {
        const QSizeF outer = flow.viewport;
        const double x = svgLength(svg.Get(QStringLiteral("x")), outer.width(), 0);
        const double y = svgLength(svg.Get(QStringLiteral("y")), outer.height(), 0);
        const double w = svgLength(svg.Get(QStringLiteral("width")), outer.width(), outer.width());
        const double h = svgLength(svg.Get(QStringLiteral("height")), outer.height(), outer.height());
        if (!(w > 0) || !(h > 0))
            return false;
        QTransform inner = QTransform::fromTranslate(x, y);
        flow.viewport = QSizeF(w, h);
        const std::vector<double> box = svgNumberList(svg.Get(QStringLiteral("viewBox")));
        if (box.size() == 4 && box[2] > 0 && box[3] > 0) {
            inner = svgViewBoxTransform(box, svg.Get(QStringLiteral("preserveAspectRatio")), w, h) * inner;
            flow.viewport = QSizeF(box[2], box[3]);
        }
        const QString prefix = prefixOf(svg);
        svg.name = prefix + QStringLiteral("g");
        for (const char* gone : {"x", "y", "width", "height", "viewBox", "preserveAspectRatio", "version",
                                 "baseProfile", "zoomAndPan"})
            svg.Remove(QLatin1String(gone));
        auto content = SvgMakeElement(prefix + QStringLiteral("g"));
        ++made;
        content->Set(QStringLiteral("transform"), svgMatrix(inner));
        std::vector<std::unique_ptr<SvgNode>> children = std::move(svg.children);
        svg.children.clear();
        for (auto& child : children)
            content->Append(std::move(child));
        const QString overflow = svg.Get(QStringLiteral("overflow")).trimmed();
        if (overflow == QLatin1String("visible") || overflow == QLatin1String("auto")) {
            svg.Append(std::move(content));
            return true;
        }
        const int index = region(SvgRegion());
        auto area = SvgMakeElement(prefix + QStringLiteral("rect"));
        ++made;
        area->Set(QStringLiteral("x"), svgNum(x));
        area->Set(QStringLiteral("y"), svgNum(y));
        area->Set(QStringLiteral("width"), svgNum(w));
        area->Set(QStringLiteral("height"), svgNum(h));
        area->Set(QStringLiteral("fill"), QStringLiteral("#000000"));
        area->Set(QStringLiteral("stroke"), QStringLiteral("none"));
        area->Set(QStringLiteral("opacity"), QStringLiteral("1"));
        area->Set(QStringLiteral("fill-opacity"), QStringLiteral("1"));
        area->Set(QStringLiteral("visibility"), QStringLiteral("visible"));
        svg.Append(marker(SvgMarkerKind::ClipGeometry, index, prefix));
        svg.Append(std::move(area));
        svg.Append(marker(SvgMarkerKind::ClipContent, index, prefix));
        svg.Append(std::move(content));
        svg.Append(marker(SvgMarkerKind::ClipEnd, index, prefix));
        return true;
    }

    // The use becomes a group that holds copy, placed by the use's x and y after its own transform.
    void becomeGroupOf(SvgNode& use, std::unique_ptr<SvgNode> copy)
    {
        const double x = svgLength(use.Get(QStringLiteral("x")), 0, 0);
        const double y = svgLength(use.Get(QStringLiteral("y")), 0, 0);
        use.name = prefixOf(use) + QStringLiteral("g");
        QString transform = use.Get(QStringLiteral("transform"));
        if (x != 0 || y != 0)
            transform += QStringLiteral(" translate(%1 %2)").arg(svgNum(x), svgNum(y));
        if (!transform.trimmed().isEmpty())
            use.Set(QStringLiteral("transform"), transform);
        for (const char* gone : {"x", "y", "width", "height", "href", "xlink:href"})
            use.Remove(QLatin1String(gone));
        retireChildren(use);
        use.Append(std::move(copy));
    }

    // A use of an svg or symbol element becomes a group holding a copy of it, as a nested viewport.
    SvgNode* expandViewportUse(SvgNode& use)
    {
        const QString id = svgReferenceId(use.Href());
        const std::shared_ptr<SvgNode> target = viewportsById.value(id);
        if (!target || useDepth >= kSvgMaxUseDepth)
            return nullptr;
        std::unique_ptr<SvgNode> copy = target->Clone(made);
        copy->name = prefixOf(*copy) + QStringLiteral("svg");
        copy->Remove(QStringLiteral("id"));
        copy->Remove(QStringLiteral("x"));
        copy->Remove(QStringLiteral("y"));
        for (const char* size : {"width", "height"})
            if (use.Has(QLatin1String(size)))
                copy->Set(QLatin1String(size), use.Get(QLatin1String(size)));
        becomeGroupOf(use, std::move(copy));
        return &use;
    }

    static bool usesContextPaint(const SvgNode& e)
    {
        if (e.isText)
            return false;
        for (const char* name : {"fill", "stroke"}) {
            const QString value = e.Get(QLatin1String(name)).trimmed();
            if (value == QLatin1String("context-fill") || value == QLatin1String("context-stroke"))
                return true;
        }
        return std::any_of(e.children.begin(), e.children.end(),
                           [](const auto& child) { return usesContextPaint(*child); });
    }

    // A use of content painted with context-fill or context-stroke becomes a group holding a copy of it, which
    // the use's own paints then reach (Qt SVG reads neither keyword).
    SvgNode* expandContextUse(SvgNode& use)
    {
        const QString id = svgReferenceId(use.Href());
        const SvgNode* target = id.isEmpty() ? nullptr : ids.value(id);
        if (!target || useDepth >= kSvgMaxUseDepth || !usesContextPaint(*target))
            return nullptr;
        for (const SvgNode* above = &use; above; above = above->parent)
            if (above == target)
                return nullptr;
        std::unique_ptr<SvgNode> copy = target->Clone(made);
        stripIds(*copy);
        becomeGroupOf(use, std::move(copy));
        contextUseTarget = target;
        return &use;
    }

    // Context paints with no context to give them paint nothing.
    static void clearContextPaint(SvgNode& e)
    {
        resolveContextPaint(e, QStringLiteral("none"), QStringLiteral("none"));
    }

    void structurePass(SvgNode& e, const SvgFlow& parent, bool root)
    {
        if (e.isText || overLimit)
            return;
        if (made > maxElements) {
            overLimit = true;
            return;
        }
        SvgFlow flow = parent;
        flowFont(e, parent, flow);
        if (e.Has(QStringLiteral("fill")))
            flow.fill = e.Get(QStringLiteral("fill"));
        if (e.Has(QStringLiteral("stroke")))
            flow.stroke = e.Get(QStringLiteral("stroke"));
        QString local = e.LocalName();
        // Inside text only text may stand: no groups around its spans.
        if (local == QLatin1String("tspan") || local == QLatin1String("textPath") || local == QLatin1String("tref"))
            return;
        SvgNode* filtered = root ? nullptr : applyFilterPicture(e, flow);
        filterDepth += filtered ? 1 : 0;
        const auto leaveFiltered = qScopeGuard([this, filtered] { filterDepth -= filtered ? 1 : 0; });
        if (!root) {
            applyBlendMode(e);
            applyClipAndMask(filtered ? *filtered : e, parent);
        }
        // A use inside a copy of the content it names would repeat without end: it is left out there.
        if (local == QLatin1String("use") && e.parent &&
            std::find(openUses.begin(), openUses.end(), ids.value(svgReferenceId(e.Href()))) != openUses.end()) {
            retired.push_back(e.parent->Take(&e));
            return;
        }
        contextUseTarget = nullptr;
        const bool expandedUse = local == QLatin1String("use") && (expandViewportUse(e) || expandContextUse(e));
        if (expandedUse)
            resolveContextPaint(e, flow.fill, flow.stroke);
        const SvgNode* openedUse = expandedUse ? contextUseTarget : nullptr;
        if (openedUse)
            openUses.push_back(openedUse);
        const auto leaveUse = qScopeGuard([this, openedUse] {
            if (openedUse)
                openUses.pop_back();
        });
        if (local == QLatin1String("image") && fitImage(e, flow))
            local = e.LocalName();
        if (local == QLatin1String("svg") && !root && !flattenViewport(e, flow)) {
            retired.push_back(e.parent->Take(&e));
            return;
        }
        if (svgIsShape(local)) {
            applyMarkers(e, flow);
            applyPatternPaint(e, flow);
        }
        // Only text that is one run as the author wrote it: the rewrites below split other text into glyphs and runs.
        const bool plainText = local == QLatin1String("text") && filterDepth == 0 && regionDepth == 0 &&
                               textRewriteDepth == 0 && e.parent && isOneRun(e);
        if (local == QLatin1String("text"))
            applyTextPath(e, flow);
        if (e.LocalName() == QLatin1String("text"))
            applyVerticalText(e, flow);
        if (e.LocalName() == QLatin1String("text"))
            applyTextRotation(e, flow);
        if (e.LocalName() == QLatin1String("text"))
            applyTextPositions(e, flow);
        if (plainText && e.LocalName() == QLatin1String("text"))
            markPlainText(e, flow);
        // The glyphs and runs a text was split into keep their outlines.
        const bool rewrittenText = local == QLatin1String("text") && e.LocalName() != QLatin1String("text");
        textRewriteDepth += rewrittenText ? 1 : 0;
        const auto leaveRewritten = qScopeGuard([this, rewrittenText] { textRewriteDepth -= rewrittenText ? 1 : 0; });
        if (expandedUse)
            ++useDepth;
        // Children may be wrapped, removed, or get markers beside them: walk the ones there were.
        std::vector<SvgNode*> children;
        for (const auto& child : e.children)
            children.push_back(child.get());
        for (SvgNode* child : children)
            structurePass(*child, flow, false);
        if (expandedUse)
            --useDepth;
    }
};

CSvgPrepared::CSvgPrepared() = default;
CSvgPrepared::~CSvgPrepared() = default;

bool CSvgPrepared::Prepare(const QByteArray& xml, qsizetype maxElements, const QString& folder)
{
    m_xml.clear();
    m_size = QSizeF();
    m_markers.clear();
    m_regions.clear();
    m_pictures.clear();
    m_texts.clear();
    m_patterns.clear();
    m_tiles.clear();
    m_paintServers.clear();
    m_nonce = QRandomGenerator::global()->generate() & 0xFFFFFFu;
    std::unique_ptr<SvgNode> root = SvgParseDom(xml);
    if (!root)
        return false;
    SvgApplyStyleSheets(*root);
    Builder builder{*this, maxElements};
    builder.folder = folder;
    builder.embedPictures(*root);
    SvgFlow flow;
    const std::vector<double> box = svgNumberList(root->Get(QStringLiteral("viewBox")));
    flow.viewport = box.size() == 4 ? QSizeF(box[2], box[3])
                                    : QSizeF(svgLength(root->Get(QStringLiteral("width")), 0, 100),
                                             svgLength(root->Get(QStringLiteral("height")), 0, 100));
    builder.attributePass(*root, flow);
    m_size = QSizeF();
    {
        // A size to the fraction, and a viewBox that maps user units onto it exactly.
        double width = 0;
        double height = 0;
        if (svgParseNumber(root->Get(QStringLiteral("width")), width) &&
            svgParseNumber(root->Get(QStringLiteral("height")), height) && width > 0 && height > 0) {
            m_size = QSizeF(width, height);
            if (!root->Has(QStringLiteral("viewBox")))
                root->Set(QStringLiteral("viewBox"), QStringLiteral("0 0 %1 %2").arg(svgNum(width), svgNum(height)));
        }
    }
    builder.collectIds(*root);
    builder.resolvePaintReferences(*root);
    builder.resolveGradients(flow.viewport);
    builder.detachDefinitions(*root);
    builder.expandDropShadows(*root);
    builder.prepareFilterContext(*root);
    builder.prepareRoot(*root);
    builder.structurePass(*root, flow, true);
    builder.clearContextPaint(*root);
    if (builder.overLimit || builder.made > maxElements)
        return false;
    builder.drawFilterPictures();
    builder.markJpegPictures(*root);
    bool declared = false;
    for (const auto& [name, value] : root->attributes)
        declared = declared || (name == QLatin1String("xmlns:xlink"));
    if (!declared)
        root->Set(QStringLiteral("xmlns:xlink"), kSvgXlinkNs);
    for (const auto& [id, node] : builder.ids.asKeyValueRange()) {
        const QString local = node->LocalName();
        if (local == QLatin1String("linearGradient") || local == QLatin1String("radialGradient"))
            m_paintServers += svgFragment(*node);
    }
    m_xml = SvgWriteDom(*root);
    return true;
}

const SvgMarker* CSvgPrepared::MarkerOf(const QImage& image) const
{
    if (image.width() != 3 || image.height() != 1 || m_markers.empty())
        return nullptr;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.pixel(0, 0) != kSvgMarkerMagic || (argb.pixel(1, 0) & 0xFFFFFFu) != (m_nonce & 0xFFFFFFu))
        return nullptr;
    const quint32 index = argb.pixel(2, 0) & 0xFFFFFFu;
    return index < m_markers.size() ? &m_markers[index] : nullptr;
}

const SvgRegion* CSvgPrepared::Region(int index) const
{
    return index >= 0 && std::size_t(index) < m_regions.size() ? &m_regions[std::size_t(index)] : nullptr;
}

const QByteArray* CSvgPrepared::Picture(int index) const
{
    return index >= 0 && std::size_t(index) < m_pictures.size() ? &m_pictures[std::size_t(index)] : nullptr;
}

const SvgTextRun* CSvgPrepared::Text(int index) const
{
    return index >= 0 && std::size_t(index) < m_texts.size() ? &m_texts[std::size_t(index)] : nullptr;
}

bool CSvgPrepared::PatternTile(int pattern, const QRectF& bbox, double pixelsPerUnit, QImage& image, QRectF& tile,
                               QTransform& transform) const
{
    if (pattern < 0 || std::size_t(pattern) >= m_patterns.size())
        return false;
    const SvgNode& p = *m_patterns[std::size_t(pattern)]->node;
    const QSizeF& viewport = m_patterns[std::size_t(pattern)]->viewport;
    const bool boxUnits = p.Get(QStringLiteral("patternUnits")) != QLatin1String("userSpaceOnUse");
    const bool boxContent = p.Get(QStringLiteral("patternContentUnits")) == QLatin1String("objectBoundingBox");
    // reference: the box's side; user space takes percentages of the viewport's, width along x and height along y.
    auto along = [&](const char* name, double reference, double origin) {
        const QString v = p.Get(QLatin1String(name));
        const bool horizontal = name[0] == 'x' || name[0] == 'w';
        if (!boxUnits)
            return svgLength(v, horizontal ? viewport.width() : viewport.height(), 0);
        double f = 0;
        if (v.trimmed().endsWith(QLatin1Char('%')))
            f = svgLength(v, 1.0, 0);
        else
            svgParseNumber(v, f);
        return origin + f * reference;
    };
    tile = QRectF(along("x", bbox.width(), bbox.left()), along("y", bbox.height(), bbox.top()),
                  along("width", bbox.width(), 0), along("height", bbox.height(), 0));
    if (!(tile.width() > 0) || !(tile.height() > 0))
        return false;
    transform = svgParseTransform(p.Get(QStringLiteral("patternTransform")));
    // One that flattens the tile to nothing is taken as none: the shape keeps its paint.
    if (!transform.isInvertible())
        transform = QTransform();
    const double scale = std::sqrt(std::abs(transform.determinant())) * pixelsPerUnit;
    const double side = std::max(tile.width(), tile.height()) * scale;
    // Past a number of different tiles (a hostile file), further ones are drawn small.
    const double limit = m_tiles.size() < kSvgMaxDistinctTiles ? kSvgMaxTilePixels : kSvgSmallTilePixels;
    const double factor = side > limit ? limit / side : 1.0;
    const QSize pixels(std::max(1, int(std::ceil(tile.width() * scale * factor))),
                       std::max(1, int(std::ceil(tile.height() * scale * factor))));
    QString content;
    QTransform place;
    const std::vector<double> box = svgNumberList(p.Get(QStringLiteral("viewBox")));
    if (box.size() == 4 && box[2] > 0 && box[3] > 0)
        place = svgViewBoxTransform(box, p.Get(QStringLiteral("preserveAspectRatio")), tile.width(), tile.height());
    else if (boxContent)
        place = QTransform::fromScale(bbox.width(), bbox.height());
    QByteArray body;
    for (const auto& child : p.children)
        if (!child->isText)
            body += svgFragment(*child);
    const QByteArray tileXml = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
                               "width='" + QByteArray::number(tile.width()) + "' height='" +
                               QByteArray::number(tile.height()) + "'><defs>" + m_paintServers + "</defs><g transform='" +
                               svgMatrix(place).toUtf8() + "'>" + body + "</g></svg>";
    const QString key = QStringLiteral("%1 %2 %3 %4 %5 %6")
                            .arg(pattern)
                            .arg(tile.width())
                            .arg(tile.height())
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(svgMatrix(place));
    if (const auto cached = m_tiles.find(key); cached != m_tiles.end()) {
        image = cached->second;
        return !image.isNull();
    }
    QSvgRenderer renderer;
    if (renderer.load(tileXml) && renderer.isValid()) {
        image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    } else {
        image = QImage();
    }
    m_tiles.emplace(key, image);
    return !image.isNull();
}

} // namespace OrvexSVG
