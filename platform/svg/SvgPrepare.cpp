#include "platform/svg/SvgPrepare.h"

#include "platform/svg/SvgCss.h"
#include "platform/svg/SvgDom.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <map>

namespace OrvexSVG {

namespace {

constexpr QRgb kSvgMarkerMagic = 0xFF4D5652u;
constexpr int kSvgMaxUseDepth = 16;
// A pattern tile is drawn at most this many pixels a side.
constexpr double kSvgMaxTilePixels = 1024.0;
constexpr double kSvgSmallTilePixels = 64.0;
constexpr std::size_t kSvgMaxDistinctTiles = 256;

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

// An SVG transform list (matrix, translate, scale, rotate, skewX, skewY); identity where it does not parse.
QTransform svgParseTransform(const QString& text)
{
    static const QRegularExpression item(QStringLiteral("(matrix|translate|scale|rotate|skewX|skewY)\\s*\\(([^)]*)\\)"));
    QTransform result;
    auto it = item.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const std::vector<double> a = svgNumberList(m.captured(2));
        const QString fn = m.captured(1);
        QTransform t;
        if (fn == QLatin1String("matrix") && a.size() == 6)
            t = QTransform(a[0], a[1], a[2], a[3], a[4], a[5]);
        else if (fn == QLatin1String("translate") && !a.empty())
            t = QTransform::fromTranslate(a[0], a.size() > 1 ? a[1] : 0.0);
        else if (fn == QLatin1String("scale") && !a.empty())
            t = QTransform::fromScale(a[0], a.size() > 1 ? a[1] : a[0]);
        else if (fn == QLatin1String("rotate") && !a.empty()) {
            if (a.size() >= 3)
                t.translate(a[1], a[2]);
            t.rotate(a[0]);
            if (a.size() >= 3)
                t.translate(-a[1], -a[2]);
        } else if (fn == QLatin1String("skewX") && !a.empty())
            t = QTransform(1, 0, std::tan(a[0] * M_PI / 180.0), 1, 0, 0);
        else if (fn == QLatin1String("skewY") && !a.empty())
            t = QTransform(1, std::tan(a[0] * M_PI / 180.0), 0, 1, 0, 0);
        // The list applies right to left to a point: the later item is innermost.
        result = t * result;
    }
    return result;
}

// An element written out without the XML declaration.
QByteArray svgFragment(const SvgNode& node)
{
    const QByteArray xml = SvgWriteDom(node);
    const qsizetype declarationEnd = xml.indexOf("?>");
    return declarationEnd < 0 ? xml : xml.mid(declarationEnd + 2);
}

// rgb() (percentages held to range), rgba(), hsl() and hsla(); false for any other form.
bool svgFunctionalColour(const QString& value, QColor& colour, double& alpha)
{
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
};

struct CSvgPrepared::Builder {
    CSvgPrepared& out;
    qsizetype maxElements;
    qsizetype made = 0;
    bool overLimit = false;
    QHash<QString, SvgNode*> ids;
    std::vector<std::unique_ptr<SvgNode>> detached;              // clipPath, mask and pattern definitions
    QHash<QString, std::shared_ptr<SvgNode>> viewportsById;      // nested svg and symbol, as written
    QHash<QString, int> patternIndex;
    int useDepth = 0;

    // ---- Attributes ----

    double xHeight(const SvgFlow& flow) const
    {
        QFont font(flow.fontFamily.isEmpty() ? QStringLiteral("DejaVu Sans") : flow.fontFamily);
        font.setPixelSize(100);
        const double ratio = QFontMetricsF(font).xHeight() / 100.0;
        return (ratio > 0.1 && ratio < 1.0 ? ratio : 0.5) * flow.fontSize;
    }

    // ex and em lengths into pixels.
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
                                  local == QLatin1String("pattern") || local == QLatin1String("symbol"))) {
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
        auto node = SvgMakeElement(prefix + QStringLiteral("image"));
        node->Set(QStringLiteral("width"), QStringLiteral("1"));
        node->Set(QStringLiteral("height"), QStringLiteral("1"));
        node->Set(QStringLiteral("preserveAspectRatio"), QStringLiteral("none"));
        node->Set(QStringLiteral("visibility"), QStringLiteral("visible"));
        node->Set(QStringLiteral("xlink:href"), QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
        ++made;
        return node;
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

    static void stripIds(SvgNode& e)
    {
        e.Remove(QStringLiteral("id"));
        for (auto& child : e.children)
            stripIds(*child);
    }

    // A group of copies of a definition's children, under its own transform.
    std::unique_ptr<SvgNode> copyChildren(const SvgNode& definition, const QString& prefix)
    {
        auto group = SvgMakeElement(prefix + QStringLiteral("g"));
        ++made;
        if (definition.Has(QStringLiteral("transform")))
            group->Set(QStringLiteral("transform"), definition.Get(QStringLiteral("transform")));
        for (const auto& child : definition.children) {
            if (child->isText)
                continue;
            std::unique_ptr<SvgNode> copy = child->Clone(made);
            stripIds(*copy);
            copy->Remove(QStringLiteral("clip-path"));
            copy->Remove(QStringLiteral("mask"));
            group->Append(std::move(copy));
        }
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

    // The mask's own rectangle (by default 10 % around the content's box on every side); percentages in user
    // space are of the viewport.
    static void setMaskArea(SvgRegion& r, const SvgNode& mask, const QSizeF& viewport)
    {
        r.hasMaskArea = true;
        r.maskAreaInBox = mask.Get(QStringLiteral("maskUnits")).trimmed() != QLatin1String("userSpaceOnUse");
        const QString x = mask.Get(QStringLiteral("x"));
        const QString y = mask.Get(QStringLiteral("y"));
        const QString w = mask.Get(QStringLiteral("width"));
        const QString h = mask.Get(QStringLiteral("height"));
        if (r.maskAreaInBox) {
            r.maskArea = QRectF(svgBoxFraction(x, -0.1), svgBoxFraction(y, -0.1), svgBoxFraction(w, 1.2),
                                svgBoxFraction(h, 1.2));
            return;
        }
        const double vw = viewport.width();
        const double vh = viewport.height();
        r.maskArea = QRectF(svgLength(x, vw, -0.1 * vw), svgLength(y, vh, -0.1 * vh), svgLength(w, vw, 1.2 * vw),
                            svgLength(h, vh, 1.2 * vh));
    }

    // Clipping and masking around e, as the markers of the recording engine.
    SvgNode* applyClipAndMask(SvgNode& e, const SvgFlow& flow)
    {
        const SvgNode* clip = definition(e.Get(QStringLiteral("clip-path")), "clipPath");
        const SvgNode* mask = definition(e.Get(QStringLiteral("mask")), "mask");
        e.Remove(QStringLiteral("clip-path"));
        e.Remove(QStringLiteral("mask"));
        if (!clip && !mask)
            return &e;
        const QString prefix = prefixOf(e);
        SvgNode* wrapper = wrap(e);
        if (mask) {
            SvgRegion r;
            r.objectBoundingBox = mask->Get(QStringLiteral("maskContentUnits")) == QLatin1String("objectBoundingBox");
            setMaskArea(r, *mask, flow.viewport);
            const int index = region(std::move(r));
            std::size_t at = 0;
            wrapper->Insert(at++, marker(SvgMarkerKind::MaskGeometry, index, prefix));
            wrapper->Insert(at++, copyChildren(*mask, prefix));
            wrapper->Insert(at++, marker(SvgMarkerKind::MaskContent, index, prefix));
            wrapper->Append(marker(SvgMarkerKind::MaskEnd, index, prefix));
        }
        if (clip) {
            SvgRegion r;
            r.objectBoundingBox = clip->Get(QStringLiteral("clipPathUnits")) == QLatin1String("objectBoundingBox");
            const int index = region(std::move(r));
            std::unique_ptr<SvgNode> shapes = copyChildren(*clip, prefix);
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
    int patternFor(const SvgNode& first)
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
        r.pattern = patternFor(fillPattern ? *fillPattern : *strokePattern);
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
        QFont font(flow.fontFamily.isEmpty() ? QStringLiteral("DejaVu Sans") : flow.fontFamily);
        font.setPixelSize(100);
        const QString weight = inherited(&e, "font-weight", QStringLiteral("normal"));
        font.setBold(weight == QLatin1String("bold") || weight == QLatin1String("bolder") || weight.toInt() >= 600);
        font.setItalic(inherited(&e, "font-style", QString()) == QLatin1String("italic"));
        const QFontMetricsF metrics(font);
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
        e.children.clear();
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

    // Gradients take what they leave unsaid from the gradients they name, then SVG's defaults (Qt SVG draws no
    // radial gradient without a radius).
    void resolveGradients()
    {
        static const char* const kGradientAttributes[] = {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy",
                                                           "gradientUnits", "gradientTransform", "spreadMethod"};
        for (SvgNode* g : std::as_const(ids)) {
            const QString local = g->LocalName();
            if (local != QLatin1String("linearGradient") && local != QLatin1String("radialGradient"))
                continue;
            QSet<const SvgNode*> seen{g};
            for (const SvgNode* from = ids.value(svgReferenceId(g->Href())); from && !seen.contains(from);
                 from = ids.value(svgReferenceId(from->Href()))) {
                seen.insert(from);
                for (const char* name : kGradientAttributes)
                    if (!g->Has(QLatin1String(name)) && from->Has(QLatin1String(name)))
                        g->Set(QLatin1String(name), from->Get(QLatin1String(name)));
            }
            if (local != QLatin1String("radialGradient"))
                continue;
            for (const char* name : {"cx", "cy", "r"})
                if (!g->Has(QLatin1String(name)))
                    g->Set(QLatin1String(name), QStringLiteral("50%"));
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
        use.children.clear();
        use.Append(std::move(copy));
        return &use;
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
        const QString local = e.LocalName();
        // Inside text only text may stand: no groups around its spans.
        if (local == QLatin1String("tspan") || local == QLatin1String("textPath") || local == QLatin1String("tref"))
            return;
        if (!root)
            applyClipAndMask(e, parent);
        const bool expandedUse = local == QLatin1String("use") && expandViewportUse(e);
        if (local == QLatin1String("svg") && !root && !flattenViewport(e, flow)) {
            e.parent->Take(&e);
            return;
        }
        if (svgIsShape(local))
            applyPatternPaint(e, flow);
        if (local == QLatin1String("text"))
            applyTextRotation(e, flow);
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

bool CSvgPrepared::Prepare(const QByteArray& xml, qsizetype maxElements)
{
    m_xml.clear();
    m_markers.clear();
    m_regions.clear();
    m_patterns.clear();
    m_tiles.clear();
    m_paintServers.clear();
    m_nonce = QRandomGenerator::global()->generate() & 0xFFFFFFu;
    std::unique_ptr<SvgNode> root = SvgParseDom(xml);
    if (!root)
        return false;
    SvgApplyStyleSheets(*root);
    Builder builder{*this, maxElements};
    SvgFlow flow;
    const std::vector<double> box = svgNumberList(root->Get(QStringLiteral("viewBox")));
    flow.viewport = box.size() == 4 ? QSizeF(box[2], box[3])
                                    : QSizeF(svgLength(root->Get(QStringLiteral("width")), 0, 100),
                                             svgLength(root->Get(QStringLiteral("height")), 0, 100));
    builder.attributePass(*root, flow);
    builder.collectIds(*root);
    builder.resolveGradients();
    builder.detachDefinitions(*root);
    builder.structurePass(*root, flow, true);
    if (builder.overLimit || builder.made > maxElements)
        return false;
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

bool CSvgPrepared::PatternTile(int pattern, const QRectF& bbox, double pixelsPerUnit, QImage& image, QRectF& tile,
                               QTransform& transform) const
{
    if (pattern < 0 || std::size_t(pattern) >= m_patterns.size())
        return false;
    const SvgNode& p = *m_patterns[std::size_t(pattern)]->node;
    const bool boxUnits = p.Get(QStringLiteral("patternUnits")) != QLatin1String("userSpaceOnUse");
    const bool boxContent = p.Get(QStringLiteral("patternContentUnits")) == QLatin1String("objectBoundingBox");
    auto along = [&](const char* name, double reference, double origin) {
        const QString v = p.Get(QLatin1String(name));
        if (!boxUnits)
            return svgLength(v, reference, 0);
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
