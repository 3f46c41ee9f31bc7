#include "platform/svg/SvgRecorder.h"

#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FillBitmap.h"
#include "platform/gdi/FilterSink.h"
#include "platform/gdi/FilterManager.h"
#include "platform/gdi/FillEllipse.h"
#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillRadial.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyEllipse.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/gdi/TransparencyLinear.h"
#include "platform/gdi/TransparencyRadial.h"
#include "platform/geom/O2DCurve.h"
#include "platform/svg/SvgPrepare.h"

#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

#include <algorithm>
#include <cmath>
#include <optional>

namespace OrvexSVG {

namespace {

// Coordinates beyond this (document units) are held at it, so that rounding never overflows.
constexpr double kSvgMaxCoordinate = 1.0e9;
// Pictures and text are recorded at this many steps per pixel, and the transform scales them back.
constexpr double kSvgSubPixel = 1000.0;
// A fill the gradient fills cannot hold is drawn into a picture of at most this many pixels a side, and all such
// pictures of a drawing into at most this many pixels; past them the fill runs from the gradient's centre.
constexpr double kSvgMaxDrawnFillSide = 512.0;
constexpr qint64 kSvgMaxDrawnFillPixels = 32LL * 1024 * 1024;

LONG svgUnits(double value)
{
    if (!std::isfinite(value))
        return 0;
    return static_cast<LONG>(std::lround(std::clamp(value, -kSvgMaxCoordinate, kSvgMaxCoordinate)));
}

CPoint svgPoint(const QPointF& p) { return CPoint(svgUnits(p.x()), svgUnits(p.y())); }

// Whether a subpath ends where it began: within a hundredth of a pixel (Qt's arcs come back to their start
// only to within rounding).
bool svgEndsAtStart(const O2DCurve& curve, const CPoint& start)
{
    if (curve.GetPointCount() < 2)
        return false;
    const CPoint& end = curve.GetLastPoint();
    return std::abs(end.x - start.x) <= 8 && std::abs(end.y - start.y) <= 8;
}

O2DLtGeneral svgTransform(const QTransform& t)
{
    return O2DLtGeneral(t.m11(), t.m21(), t.dx(), t.m12(), t.m22(), t.dy());
}

COLORREF svgColourRef(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return RGB(BYTE(rgb.red()), BYTE(rgb.green()), BYTE(rgb.blue()));
}

// The key list of a gradient; stops outside 0..1 are held at its ends.
void svgAddGradientKeys(OrvexGDI::CFillGradient& fill, const QGradient& gradient, double opacity)
{
    fill.Clear();
    for (const QGradientStop& stop : gradient.stops()) {
        const int pos = int(std::lround(std::clamp(stop.first, 0.0, 1.0) * 10000.0));
        const BYTE alpha = BYTE(std::lround(std::clamp(stop.second.alphaF() * opacity, 0.0, 1.0) * 255.0));
        fill.Add(OrvexGDI::CRGBColour(svgColourRef(stop.second), QString(), 0, alpha), pos);
    }
    if (fill.GetColourIntPairs().IsEmpty())
        fill.ReInitGradient();
}

OrvexGDI::CFillGradient::Spread svgSpread(QGradient::Spread spread)
{
    switch (spread) {
    case QGradient::ReflectSpread:
        return OrvexGDI::CFillGradient::Spread::Reflect;
    case QGradient::RepeatSpread:
        return OrvexGDI::CFillGradient::Spread::Repeat;
    case QGradient::PadSpread:
        break;
    }
    return OrvexGDI::CFillGradient::Spread::Pad;
}

// A gradient's controls in document units: toDevice maps the brush's own space; bounds (logical) serve gradients
// given in fractions of their object's box.
void svgPlaceGradient(OrvexGDI::CFillGradient& fill, const QGradient& gradient, QTransform toDevice,
                      const QRectF& bounds)
{
    if (gradient.coordinateMode() == QGradient::ObjectBoundingMode || gradient.coordinateMode() == QGradient::ObjectMode)
        toDevice = QTransform(bounds.width(), 0, 0, bounds.height(), bounds.left(), bounds.top()) * toDevice;
    auto control = [&toDevice](const QPointF& p) {
        const QPointF d = toDevice.map(p);
        return O2DDblPoint(d.x(), d.y());
    };
    if (gradient.type() == QGradient::LinearGradient) {
        const auto& linear = static_cast<const QLinearGradient&>(gradient);
        static_cast<OrvexGDI::CFillLinear&>(fill).SetControls(control(linear.start()), control(linear.finalStop()));
        return;
    }
    const auto& radial = static_cast<const QRadialGradient&>(gradient);
    const QPointF centre = radial.center();
    if (auto* ellipse = dynamic_cast<OrvexGDI::CFillEllipse*>(&fill)) {
        ellipse->SetControls(control(centre), control(centre + QPointF(radial.radius(), 0)),
                             control(centre + QPointF(0, radial.radius())));
        return;
    }
    static_cast<OrvexGDI::CFillRadial&>(fill).SetControls(control(centre), control(centre + QPointF(radial.radius(), 0)));
}

// Whether a radial gradient runs from a focus off its centre, which the gradient fills do not hold.
bool svgRadialIsOffCentre(const QGradient& gradient)
{
    if (gradient.type() != QGradient::RadialGradient)
        return false;
    const auto& radial = static_cast<const QRadialGradient&>(gradient);
    const QPointF off = radial.focalPoint() - radial.center();
    return radial.radius() > 0 && std::hypot(off.x(), off.y()) > 1e-6 * radial.radius();
}

// Whether a radial gradient stays round in document units: not stretched by a box of another shape than a square,
// nor by a transform that scales one way more than the other.
bool svgRadialIsRound(const QGradient& gradient, QTransform toDevice, const QRectF& bounds)
{
    if (gradient.coordinateMode() == QGradient::ObjectBoundingMode || gradient.coordinateMode() == QGradient::ObjectMode)
        toDevice = QTransform(bounds.width(), 0, 0, bounds.height(), bounds.left(), bounds.top()) * toDevice;
    const QPointF across = toDevice.map(QPointF(1, 0)) - toDevice.map(QPointF(0, 0));
    const QPointF down = toDevice.map(QPointF(0, 1)) - toDevice.map(QPointF(0, 0));
    const double a = std::hypot(across.x(), across.y());
    const double b = std::hypot(down.x(), down.y());
    const double dot = across.x() * down.x() + across.y() * down.y();
    return std::abs(a - b) <= 1e-6 * std::max(a, b) && std::abs(dot) <= 1e-6 * a * b;
}

// The signed area of a closed outline (its curves as their polygon); positive runs clockwise on the page.
double svgSignedArea(const QPainterPath& outline)
{
    const QPolygonF polygon = outline.toFillPolygon();
    double twice = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[(i + 1) % polygon.size()];
        twice += a.x() * b.y() - b.x() * a.y();
    }
    return twice / 2;
}

// An area without crossing edges whose holes run against their outlines: it is the same area whichever rule
// fills it, so a clip stays as the drawing cut it (the clip's own rule, already applied) however it is filled.
QPainterPath svgWindingSafe(const QPainterPath& area)
{
    const QPainterPath simple = area.simplified();
    std::vector<QPainterPath> outlines;
    for (int i = 0; i < simple.elementCount(); ++i) {
        const QPainterPath::Element e = simple.elementAt(i);
        if (e.type == QPainterPath::MoveToElement || outlines.empty()) {
            outlines.emplace_back();
            outlines.back().moveTo(e.x, e.y);
            continue;
        }
        if (e.type == QPainterPath::LineToElement) {
            outlines.back().lineTo(e.x, e.y);
        } else if (e.type == QPainterPath::CurveToElement && i + 2 < simple.elementCount()) {
            const QPainterPath::Element c2 = simple.elementAt(i + 1);
            const QPainterPath::Element end = simple.elementAt(i + 2);
            outlines.back().cubicTo(QPointF(e.x, e.y), QPointF(c2.x, c2.y), QPointF(end.x, end.y));
            i += 2;
        }
    }
    QPainterPath safe;
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        QPainterPath outline = outlines[i];
        outline.closeSubpath();
        const QPointF probe = outline.elementCount() > 0 ? QPointF(outline.elementAt(0).x, outline.elementAt(0).y)
                                                         : QPointF();
        // Inside an odd number of other outlines: a hole.
        int around = 0;
        for (std::size_t k = 0; k < outlines.size(); ++k)
            around += k != i && outlines[k].contains(probe);
        if ((svgSignedArea(outline) < 0) != (around % 2 == 1))
            outline = outline.toReversed();
        safe.addPath(outline);
    }
    safe.setFillRule(Qt::WindingFill);
    return safe;
}

} // namespace

// ---- The engine ----

class SvgRecordingEngine : public QPaintEngine {
public:
    SvgRecordingEngine(double unitsPerPixel, qsizetype maxPoints, qsizetype maxPicturePixels,
                       const CSvgPrepared* prepared)
        : QPaintEngine(QPaintEngine::AllFeatures),
          m_units(unitsPerPixel),
          m_pointsLeft(maxPoints),
          m_maxPicturePixels(maxPicturePixels),
          m_prepared(prepared)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override
    {
        closeClip();
        m_open.clear();
        return true;
    }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawPath(const QPainterPath& path) override { recordPath(path); }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        if (!points || count <= 0)
            return;
        QPainterPath path;
        path.moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode != PolylineMode)
            path.closeSubpath();
        path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        recordPath(path, mode == PolylineMode);
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        drawImage(r, pm.toImage(), sr, Qt::AutoColor);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        if (m_prepared) {
            if (const SvgMarker* marker = m_prepared->MarkerOf(image)) {
                if (marker->kind == SvgMarkerKind::Picture)
                    drawJpeg(r, m_prepared->Picture(marker->region));
                else if (marker->kind == SvgMarkerKind::TextBegin)
                    beginText(r.topLeft(), m_prepared->Text(marker->region));
                else if (marker->kind == SvgMarkerKind::TextEnd)
                    m_text = TextState();
                else
                    onMarker(*marker);
                return;
            }
        }
        if (m_overBudget || image.isNull() || !spend(4))
            return;
        if (collecting()) {
            addGeometry(QPainterPath(), r, QBrush());
            return;
        }
        noteContent(deviceTransform().map(rectPath(r)));
        const QRect source = sr.toAlignedRect().intersected(image.rect());
        if (source.isEmpty() || qsizetype(source.width()) * source.height() > m_maxPicturePixels)
            return;
        QImage part = source == image.rect() ? image : image.copy(source);
        // A picture object has no transparency of its own: the opacity of the picture and its groups goes into
        // its pixels.
        if (const double opacity = painter() ? painter()->opacity() : 1.0; opacity < 1.0) {
            QImage faded(part.size(), QImage::Format_ARGB32_Premultiplied);
            faded.fill(Qt::transparent);
            QPainter fade(&faded);
            fade.setOpacity(std::max(0.0, opacity));
            fade.drawImage(0, 0, part);
            fade.end();
            part = faded;
        }
        addPicture(r, OrvexGDI::CLtBitmap::FromImage(part));
    }

    // An embedded JPEG, decoded here so that its picture keeps its file; drawn as its pixels alone where they
    // would be changed (faded) or where the file cannot go along (a turned photo, an unusual one).
    void drawJpeg(const QRectF& r, const QByteArray* jpeg)
    {
        if (!jpeg || m_overBudget)
            return;
        if (!collecting() && !(painter() && painter()->opacity() < 1.0)) {
            const CPtr<OrvexGDI::CLtBitmap> kept = decodeKeepingFile(*jpeg);
            if (kept) {
                if (!spend(4))
                    return;
                noteContent(deviceTransform().map(rectPath(r)));
                addPicture(r, kept);
                return;
            }
        }
        const QImage pixels = QImage::fromData(*jpeg, "JPG");
        if (!pixels.isNull())
            drawImage(r, pixels, QRectF(pixels.rect()), Qt::AutoColor);
    }

    CPtr<OrvexGDI::CLtBitmap> decodeKeepingFile(const QByteArray& jpeg) const
    {
        OrvexGDI::FilterManager& filters = OrvexGDI::BitmapResource::Manager();
        QByteArray bytes = jpeg;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const QSize size = QImageReader(&buffer, "jpeg").size();
        const qsizetype pixels = qsizetype(size.width()) * size.height();
        // Too large a picture is left to the path that refuses it quietly.
        if (size.isEmpty() || pixels > m_maxPicturePixels || pixels > filters.GetImageSizeLimit())
            return nullptr;
        const CPtr<OrvexGDI::CBitmap> decoded = filters.Load(jpeg, QString());
        CPtr<OrvexGDI::CLtBitmap> bitmap = decoded.Cast<OrvexGDI::CLtBitmap>();
        return bitmap && !bitmap->GetSourceJpeg().isEmpty() ? bitmap : nullptr;
    }

    void addPicture(const QRectF& r, const CPtr<OrvexGDI::CLtBitmap>& bitmap)
    {
        if (!bitmap)
            return;
        syncClip();
        SvgRecordedElement element;
        element.kind = SvgRecordedElement::Picture;
        element.bitmap = bitmap;
        element.rect = CRect(svgUnits(r.left() * kSvgSubPixel), svgUnits(r.top() * kSvgSubPixel),
                             svgUnits(r.right() * kSvgSubPixel), svgUnits(r.bottom() * kSvgSubPixel));
        element.transform = subPixelTransform();
        m_elements.push_back(std::move(element));
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        QString text = item.text();
        // The direction marks the reader put at the start of text are not the author's.
        const bool marked = text.contains(QChar(0x200E)) || text.contains(QChar(0x200F));
        text.remove(QChar(0x200E)).remove(QChar(0x200F));
        if (collecting() || (text.trimmed().isEmpty() && !marked)) {
            // Glyphs without their characters, and text that only makes a clipping area: outlines.
            QPaintEngine::drawTextItem(p, item);
            return;
        }
        if (text.trimmed().isEmpty())
            return;
        if (m_overBudget || !spend(text.size()))
            return;
        syncClip();
        const QFont font = item.font();
        const QFontMetricsF metrics(font);
        noteContent(deviceTransform().map(
            rectPath(QRectF(p.x(), p.y() - metrics.ascent(), metrics.horizontalAdvance(text), metrics.height()))));
        recordText(p, text, font);
    }

    void recordText(const QPointF& p, const QString& text, const QFont& font)
    {
        SvgRecordedElement element;
        element.kind = SvgRecordedElement::Text;
        element.text = text;
        element.point = CPoint(svgUnits(p.x() * kSvgSubPixel), svgUnits(p.y() * kSvgSubPixel));
        element.transform = subPixelTransform();
        const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
        element.font.lfHeight = -svgUnits(pixels * kSvgSubPixel);
        element.font.lfWeight = font.weight() >= QFont::DemiBold ? 700 : 400;
        element.font.lfItalic = font.italic() ? 1 : 0;
        element.font.lfUnderline = font.underline() ? 1 : 0;
        const QString family = font.family().left(31);
        std::copy(family.utf16(), family.utf16() + family.size(), element.font.lfFaceName);
        element.brush = makeBrush(painter()->pen().brush(), QRectF());
        m_elements.push_back(std::move(element));
    }

    std::vector<SvgRecordedElement>& Elements() { return m_elements; }
    bool IsOverBudget() const { return m_overBudget; }

private:
    // ---- Markers: clipping, masks, pattern paints and turned glyphs ----

    struct OpenRegion {
        SvgMarkerKind kind = SvgMarkerKind::ClipGeometry;   // the marker that opened it
        int index = 0;
        const SvgRegion* data = nullptr;
        QTransform user;                  // user space to document units where it opened
        bool collecting = false;          // still reading the clipping or mask shapes
        // Opened among the shapes of another region: its content is that region's shape, cut to this one.
        bool insideGeometry = false;
        std::vector<QPainterPath> shapes; // in document units
        std::vector<QPainterPath> content; // insideGeometry: the content's shapes, in document units
        QRectF contentBox;                // of the content, in the user space
        std::size_t contentStart = 0;
        // Masks: the paint of the first shape, its logical box and its transform to document units.
        QBrush maskBrush;
        QRectF maskBounds;
        QTransform maskToDevice;
        double maskOpacity = 1.0;
        bool maskPainted = false;
    };

    static QPainterPath rectPath(const QRectF& r)
    {
        QPainterPath path;
        path.addRect(r);
        return path;
    }

    bool collecting() const
    {
        return !m_open.empty() && (m_open.back().collecting || m_open.back().insideGeometry);
    }

    void addGeometry(const QPainterPath& logical, const QRectF& rect, const QBrush& brush)
    {
        OpenRegion& region = m_open.back();
        QPainterPath shape = logical.isEmpty() ? rectPath(rect) : logical;
        if (!spend(shape.elementCount()))
            return;
        // The paint belongs to the region whose shapes these are: an inner region's content is an outer's shape.
        const auto owner = std::find_if(m_open.rbegin(), m_open.rend(), [](const OpenRegion& r) { return r.collecting; });
        if (owner != m_open.rend() && owner->kind == SvgMarkerKind::MaskGeometry && !owner->maskPainted &&
            brush.style() != Qt::NoBrush) {
            owner->maskPainted = true;
            owner->maskBrush = brush;
            owner->maskBounds = shape.boundingRect();
            owner->maskToDevice = deviceTransform();
            owner->maskOpacity = painter() ? painter()->opacity() : 1.0;
        }
        (region.collecting ? region.shapes : region.content).push_back(deviceTransform().map(shape));
    }

    // Whether the region is measured against its content's box.
    static bool usesContentBox(const SvgRegion& data)
    {
        return data.objectBoundingBox || (data.hasMaskArea && data.maskAreaInBox);
    }

    void noteContent(const QPainterPath& devicePath)
    {
        for (OpenRegion& region : m_open) {
            if (region.collecting || !region.data || !usesContentBox(*region.data))
                continue;
            const QRectF box = region.user.inverted().map(devicePath).boundingRect();
            region.contentBox = region.contentBox.isNull() ? box : region.contentBox.united(box);
        }
    }

    void onMarker(const SvgMarker& marker)
    {
        const SvgRegion* data = m_prepared->Region(marker.region);
        switch (marker.kind) {
        case SvgMarkerKind::ClipGeometry:
        case SvgMarkerKind::MaskGeometry:
        case SvgMarkerKind::PaintBegin: {
            closeClip();
            OpenRegion region;
            region.kind = marker.kind;
            region.index = marker.region;
            region.data = data;
            region.user = deviceTransform();
            region.collecting = marker.kind == SvgMarkerKind::ClipGeometry || marker.kind == SvgMarkerKind::MaskGeometry;
            region.insideGeometry = region.collecting && collecting();
            region.contentStart = m_elements.size();
            m_open.push_back(std::move(region));
            break;
        }
        case SvgMarkerKind::ClipContent:
        case SvgMarkerKind::MaskContent:
            if (!m_open.empty() && m_open.back().index == marker.region && m_open.back().collecting) {
                closeClip();
                m_open.back().collecting = false;
                m_open.back().contentStart = m_elements.size();
            }
            break;
        case SvgMarkerKind::ClipEnd:
        case SvgMarkerKind::MaskEnd:
        case SvgMarkerKind::PaintEnd:
            closeRegion(marker.region);
            break;
        case SvgMarkerKind::Picture:
        case SvgMarkerKind::TextBegin:
        case SvgMarkerKind::TextEnd:
            break;
        }
    }

    void closeRegion(int index)
    {
        const auto match = std::find_if(m_open.rbegin(), m_open.rend(),
                                        [index](const OpenRegion& r) { return r.index == index && !r.collecting; });
        if (match == m_open.rend())
            return;
        closeClip();
        // Regions opened inside and never closed end here too, so that clips nest.
        while (!m_open.empty()) {
            OpenRegion region = std::move(m_open.back());
            m_open.pop_back();
            const bool last = region.index == index && !region.collecting;
            finishRegion(region);
            if (last)
                break;
        }
    }

    void finishRegion(OpenRegion& region)
    {
        if (region.kind != SvgMarkerKind::ClipGeometry && region.kind != SvgMarkerKind::MaskGeometry)
            return;
        if (region.insideGeometry) {
            finishInnerRegion(region);
            return;
        }
        const std::size_t start = std::min(region.contentStart, m_elements.size());
        QPainterPath area = cutByMaskArea(region, clipArea(region));
        if (area.isEmpty()) {
            // Nothing shows through an empty clipping path or mask.
            m_elements.erase(m_elements.begin() + std::ptrdiff_t(start), m_elements.end());
            return;
        }
        if (start == m_elements.size())
            return;
        if (region.kind == SvgMarkerKind::MaskGeometry)
            fadeByMask(region, start);
        bool unused = false;
        SvgRecordedElement begin;
        begin.kind = SvgRecordedElement::ClipBegin;
        begin.curves = toCurves(area, true, unused);
        m_elements.insert(m_elements.begin() + std::ptrdiff_t(start), std::move(begin));
        SvgRecordedElement end;
        end.kind = SvgRecordedElement::ClipEnd;
        m_elements.push_back(std::move(end));
    }

    // A region among another's shapes gives that region its content's shape, cut to its own area.
    void finishInnerRegion(OpenRegion& region)
    {
        if (m_open.empty() || region.content.empty())
            return;
        QPainterPath content;
        for (const QPainterPath& shape : region.content)
            content = content.isEmpty() ? shape.simplified() : content.united(shape);
        region.contentBox = region.user.inverted().map(content).boundingRect();
        const QPainterPath area = cutByMaskArea(region, clipArea(region));
        if (area.isEmpty())
            return;
        OpenRegion& outer = m_open.back();
        (outer.collecting ? outer.shapes : outer.content).push_back(content.intersected(area));
    }

    // The union of the region's shapes, fitted to the content's box where they are given in fractions of it.
    static QPainterPath clipArea(const OpenRegion& region)
    {
        QPainterPath area;
        for (const QPainterPath& shape : region.shapes)
            area = area.isEmpty() ? shape.simplified() : area.united(shape);
        area = svgWindingSafe(area);
        if (!region.data || !region.data->objectBoundingBox || area.isEmpty())
            return area;
        const QRectF box = region.contentBox;
        if (box.width() <= 0 || box.height() <= 0)
            return {};
        const QTransform fit(box.width(), 0, 0, box.height(), box.left(), box.top());
        return (region.user.inverted() * fit * region.user).map(area);
    }

    // A mask shows nothing outside its own rectangle: the area is cut to it where it reaches beyond.
    static QPainterPath cutByMaskArea(const OpenRegion& region, const QPainterPath& area)
    {
        const SvgRegion* data = region.data;
        if (!data || !data->hasMaskArea || area.isEmpty())
            return area;
        QRectF rect = data->maskArea;
        if (data->maskAreaInBox) {
            const QRectF box = region.contentBox;
            if (box.width() <= 0 || box.height() <= 0)
                return {};
            rect = QRectF(box.left() + rect.left() * box.width(), box.top() + rect.top() * box.height(),
                          rect.width() * box.width(), rect.height() * box.height());
        }
        // A mask without width or height hides its element.
        if (!(rect.width() > 0) || !(rect.height() > 0))
            return {};
        const QPainterPath cut = region.user.map(rectPath(rect));
        if (cut.contains(area.boundingRect()))
            return area;
        return area.intersected(cut);
    }

    // A mask's shapes make its area (clipped above); their paint's brightness and opacity fade the content.
    void fadeByMask(const OpenRegion& region, std::size_t start)
    {
        if (!region.maskPainted)
            return;
        std::unique_ptr<OrvexGDI::CFill> fade = maskTransparency(region);
        if (!fade)
            return;
        for (std::size_t i = start; i < m_elements.size(); ++i) {
            SvgRecordedElement& e = m_elements[i];
            if (e.kind == SvgRecordedElement::Picture) {
                // A picture is placed through its transform, which its transparency then goes through too.
                std::unique_ptr<OrvexGDI::CFill> own = fade->Clone();
                if (const std::optional<O2DLtGeneral> back = e.transform.GetInverse())
                    own->Transform(*back);
                e.brush = MakePtr<OrvexGDI::CGDIBrush>(nullptr, own.get());
                continue;
            }
            if (e.brush)
                e.brush = MakePtr<OrvexGDI::CGDIBrush>(e.brush->GetFill(), combined(e.brush->GetTransparency(), *fade).get());
            if (e.pen)
                e.pen = MakePtr<OrvexGDI::CGDIPen>(e.pen->GetPaint().GetFill(),
                                                   combined(e.pen->GetPaint().GetTransparency(), *fade).get(),
                                                   e.pen->GetLineStyle());
        }
    }

    // How much of the content a mask's paint lets through: the luminance of the sRGB values times the opacity,
    // or the opacity alone for a mask that reads only that.
    static int maskLevel(const QColor& colour, double opacity, bool alphaOnly)
    {
        const QColor rgb = colour.toRgb();
        const double luminance =
            alphaOnly ? 1.0 : 0.2125 * rgb.redF() + 0.7154 * rgb.greenF() + 0.0721 * rgb.blueF();
        return int(std::lround(std::clamp(luminance * rgb.alphaF() * opacity, 0.0, 1.0) * 255.0));
    }

    std::unique_ptr<OrvexGDI::CFill> maskTransparency(const OpenRegion& region) const
    {
        const bool alphaOnly = region.data && region.data->maskAlpha;
        const QGradient* gradient = region.maskBrush.gradient();
        if (!gradient || (gradient->type() != QGradient::LinearGradient && gradient->type() != QGradient::RadialGradient))
            return std::make_unique<OrvexGDI::CTransparencyFlat>(maskLevel(region.maskBrush.color(), region.maskOpacity,
                                                                                   alphaOnly));
        std::unique_ptr<OrvexGDI::CFillGradient> fade;
        const QTransform toDevice = region.maskBrush.transform() * region.maskToDevice;
        if (gradient->type() == QGradient::LinearGradient)
            fade = std::make_unique<OrvexGDI::CTransparencyLinear>();
        else if (svgRadialIsRound(*gradient, toDevice, region.maskBounds))
            fade = std::make_unique<OrvexGDI::CTransparencyRadial>();
        else
            fade = std::make_unique<OrvexGDI::CTransparencyEllipse>();
        fade->Clear();
        for (const QGradientStop& stop : gradient->stops()) {
            const int level = maskLevel(stop.second, region.maskOpacity, alphaOnly);
            fade->Add(OrvexGDI::CRGBColour(RGB(BYTE(level), BYTE(level), BYTE(level)), QString()),
                      int(std::lround(std::clamp(stop.first, 0.0, 1.0) * 10000.0)));
        }
        if (fade->GetColourIntPairs().IsEmpty())
            return nullptr;
        svgPlaceGradient(*fade, *gradient, toDevice, region.maskBounds);
        fade->SetSpread(svgSpread(gradient->spread()));
        return fade;
    }

    // An element's own transparency with the mask's: flat levels multiply; a graded mask keeps its grades,
    // scaled by the element's flat level.
    static std::unique_ptr<OrvexGDI::CFill> combined(const OrvexGDI::CFill* own, const OrvexGDI::CFill& mask)
    {
        const auto* ownFlat = dynamic_cast<const OrvexGDI::CTransparencyFlat*>(own);
        const int ownLevel = ownFlat ? ownFlat->GetLevel() : 255;
        if (own && !ownFlat)
            return own->Clone();   // a graded transparency of its own stays
        std::unique_ptr<OrvexGDI::CFill> result = mask.Clone();
        if (auto* flat = dynamic_cast<OrvexGDI::CTransparencyFlat*>(result.get())) {
            flat->SetLevel(flat->GetLevel() * ownLevel / 255);
        } else if (auto* graded = dynamic_cast<OrvexGDI::CFillGradient*>(result.get()); graded && ownLevel < 255) {
            const OrvexGDI::ColourIntPairs keys = graded->GetColourIntPairs();
            std::vector<std::pair<int, int>> levels;
            for (int i = 0; i < keys.GetCount(); ++i)
                levels.emplace_back(GetRValue(keys[i].GetColour().GetRGB()) * ownLevel / 255, keys[i].GetPos());
            graded->Clear();
            for (const auto& [level, pos] : levels)
                graded->Add(OrvexGDI::CRGBColour(RGB(BYTE(level), BYTE(level), BYTE(level)), QString()), pos);
        }
        return result;
    }

    // The innermost open pattern paint, if any, replaces the fill and/or the line's paint.
    void applyPattern(CPtr<OrvexGDI::CGDIBrush>& brush, CPtr<OrvexGDI::CGDIPen>& line, const QRectF& bounds)
    {
        const auto open = std::find_if(m_open.rbegin(), m_open.rend(), [](const OpenRegion& r) {
            return r.kind == SvgMarkerKind::PaintBegin && r.data && r.data->pattern >= 0;
        });
        if (open == m_open.rend())
            return;
        const SvgRegion& region = *open->data;
        const QTransform t = deviceTransform();
        // Tiles drawn at four pixels per pixel of the drawing: sharp in print.
        const double pixelsPerUnit = 4.0 * std::sqrt(std::abs(painter()->transform().determinant()));
        QImage image;
        QRectF tile;
        QTransform patternTransform;
        std::unique_ptr<OrvexGDI::CFill> fill;
        if (m_prepared->PatternTile(region.pattern, bounds, pixelsPerUnit, image, tile, patternTransform)) {
            CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::FromImage(image);
            if (bitmap) {
                auto tiled = std::make_unique<OrvexGDI::CFillBitmap>();
                tiled->SetBitmapForFill(bitmap);
                const QTransform m = patternTransform * t;
                auto at = [&m](const QPointF& p) {
                    const QPointF d = m.map(p);
                    return O2DDblPoint(d.x(), d.y());
                };
                tiled->SetControlsForTiling(at(tile.topLeft()), at(tile.topRight()), at(tile.bottomLeft()));
                fill = std::move(tiled);
            }
        }
        if (region.fill && brush) {
            // No tile (an empty pattern): nothing is painted.
            brush = fill ? MakePtr<OrvexGDI::CGDIBrush>(fill.get(), brush->GetTransparency()) : nullptr;
        }
        if (region.stroke && line) {
            line = fill ? MakePtr<OrvexGDI::CGDIPen>(fill.get(), line->GetPaint().GetTransparency(),
                                                     line->GetLineStyle())
                        : nullptr;
        }
    }

    // The innermost open blend mode, if any, blends the fill with what lies below.
    void applyBlend(CPtr<OrvexGDI::CGDIBrush>& brush) const
    {
        const auto open = std::find_if(m_open.rbegin(), m_open.rend(), [](const OpenRegion& r) {
            return r.kind == SvgMarkerKind::PaintBegin && r.data && r.data->blendMode != 0;
        });
        if (open == m_open.rend() || !brush || !brush->GetFill())
            return;
        std::unique_ptr<OrvexGDI::CFill> fill = brush->GetFill()->Clone();
        fill->SetBlendMode(open->data->blendMode);
        brush = MakePtr<OrvexGDI::CGDIBrush>(fill.get(), brush->GetTransparency());
    }

    bool spend(qsizetype points)
    {
        if (points > m_pointsLeft) {
            m_overBudget = true;
            m_pointsLeft = 0;
            return false;
        }
        m_pointsLeft -= points;
        return true;
    }

    QTransform deviceTransform() const
    {
        return painter() ? painter()->transform() * QTransform::fromScale(m_units, m_units) : QTransform();
    }

    // Sub-pixel steps, then the painter's transform, then document units.
    O2DLtGeneral subPixelTransform() const
    {
        return svgTransform(QTransform::fromScale(1.0 / kSvgSubPixel, 1.0 / kSvgSubPixel) * deviceTransform());
    }

    static O2DPolyCurve toCurves(const QPainterPath& path, bool closeAll, bool& hasOpen)
    {
        O2DPolyCurve curves;
        O2DCurve curve;
        CPoint startPoint;
        auto flush = [&](bool closed) {
            if (curve.GetPointCount() >= 2) {
                if (closed || closeAll)
                    curve.AddClose();
                else
                    hasOpen = true;
                curves.Add(curve);
            }
            curve.ReInit();
        };
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            const QPointF p(e.x, e.y);
            switch (e.type) {
            case QPainterPath::MoveToElement:
                flush(svgEndsAtStart(curve, startPoint));
                startPoint = svgPoint(p);
                curve.StartCurve(startPoint);
                break;
            case QPainterPath::LineToElement:
                if (curve.GetPointCount() == 0) {
                    startPoint = svgPoint(p);
                    curve.StartCurve(startPoint);
                } else
                    curve.AddLine(svgPoint(p));
                break;
            case QPainterPath::CurveToElement:
                if (i + 2 < path.elementCount() && curve.GetPointCount() > 0) {
                    const QPainterPath::Element c2 = path.elementAt(i + 1);
                    const QPainterPath::Element end = path.elementAt(i + 2);
                    curve.AddCubicSimple(svgPoint(p), svgPoint(QPointF(c2.x, c2.y)), svgPoint(QPointF(end.x, end.y)),
                                         O2DCurve::kSharp, O2DCurve::kSharp);
                }
                i += 2;
                break;
            default:
                break;
            }
        }
        flush(svgEndsAtStart(curve, startPoint));
        return curves;
    }

    // A plain text's place (in its own user space) before its glyphs are drawn; outside clipping and mask shapes
    // and pattern paints, which take the glyphs' outlines.
    void beginText(const QPointF& at, const SvgTextRun* run)
    {
        m_text = TextState();
        const bool patterned = std::any_of(m_open.begin(), m_open.end(), [](const OpenRegion& r) {
            return r.kind == SvgMarkerKind::PaintBegin;
        });
        if (!run || collecting() || patterned)
            return;
        m_text.run = run;
        m_text.at = at;
        m_text.transform = subPixelTransform();
    }

    // The first glyph of a plain text decides: drawn in one solid paint, with no line and at full opacity, the
    // text is recorded as text and its glyphs are not; otherwise they stay outlines.
    bool takenAsText(const QPainterPath& logical)
    {
        if (!m_text.run || collecting())
            return false;
        if (!m_text.decided) {
            m_text.decided = true;
            const QPainter* p = painter();
            // Qt SVG's pen for a text without a line paints nothing (no style or no paint).
            const bool lined = p->pen().style() != Qt::NoPen && p->pen().brush().style() != Qt::NoBrush;
            m_text.asText = p->brush().style() == Qt::SolidPattern && !lined && p->opacity() >= 1.0 &&
                            spend(m_text.run->text.size());
            if (m_text.asText)
                recordRun(*m_text.run, m_text.at);
        }
        if (m_text.asText)
            noteContent(deviceTransform().map(logical));
        return m_text.asText;
    }

    void recordRun(const SvgTextRun& run, const QPointF& at)
    {
        // The face Qt drew with, so that the text engine picks the same one.
        QFont requested(run.family);
        requested.setPointSizeF(run.size * 72.0 / 96.0);
        requested.setBold(run.bold);
        requested.setItalic(run.italic);
        QFont font = requested;
        font.setFamily(QFontInfo(requested).family());
        syncClip();
        recordText(at, run.text, font);
        SvgRecordedElement& element = m_elements.back();
        element.transform = m_text.transform;
        element.brush = makeBrush(painter()->brush(), QRectF());
        applyBlend(element.brush);
        element.textFlags = run.anchor == 1 ? OrvexGDI::FilterSink::kTextAlignCentre
                            : run.anchor == 2 ? OrvexGDI::FilterSink::kTextAlignRight
                                              : 0u;
    }

    void recordPath(const QPainterPath& logical, bool polyline = false)
    {
        if (m_overBudget || !painter() || logical.isEmpty())
            return;
        if (takenAsText(logical))
            return;
        if (!spend(logical.elementCount()))
            return;
        if (collecting()) {
            if (!polyline)
                addGeometry(logical, QRectF(), painter()->brush());
            return;
        }
        const QPainterPath path = deviceTransform().map(logical);
        const QPen pen = painter()->pen();
        const QRectF bounds = logical.boundingRect();
        CPtr<OrvexGDI::CGDIBrush> brush = polyline ? nullptr : makeBrush(painter()->brush(), bounds);
        CPtr<OrvexGDI::CGDIPen> line = makePen(pen, bounds);
        if (!brush && !line)
            return;
        applyPattern(brush, line, bounds);
        applyBlend(brush);
        noteContent(path);
        syncClip();
        const int fillRule = path.fillRule() == Qt::WindingFill ? 1 : 0;
        bool hasOpen = false;
        O2DPolyCurve curves = toCurves(path, false, hasOpen);
        if (curves.GetSize() == 0)
            return;
        if (hasOpen && brush) {
            // A fill covers open parts as if closed, while their line stays open: two shapes.
            bool unused = false;
            pushShape(toCurves(path, true, unused), brush, nullptr, fillRule);
            if (line)
                pushShape(std::move(curves), nullptr, line, fillRule);
            return;
        }
        pushShape(std::move(curves), brush, line, fillRule);
    }

    static bool sameCurves(const O2DPolyCurve& a, const O2DPolyCurve& b)
    {
        if (a.GetSize() != b.GetSize())
            return false;
        for (int i = 0; i < a.GetSize(); ++i) {
            if (a.GetAt(i).GetPoints() != b.GetAt(i).GetPoints() || a.GetAt(i).GetTypes() != b.GetAt(i).GetTypes() ||
                a.GetAt(i).IsClosed() != b.GetAt(i).IsClosed())
                return false;
        }
        return true;
    }

    void pushShape(O2DPolyCurve curves, const CPtr<OrvexGDI::CGDIBrush>& brush, const CPtr<OrvexGDI::CGDIPen>& pen,
                   int fillRule)
    {
        // Qt SVG fills a shape and then strokes the same outline: one shape with both.
        if (!brush && pen && !m_elements.empty()) {
            SvgRecordedElement& last = m_elements.back();
            if (last.kind == SvgRecordedElement::Shape && last.brush && !last.pen && sameCurves(last.curves, curves)) {
                last.pen = pen;
                return;
            }
        }
        SvgRecordedElement element;
        element.kind = SvgRecordedElement::Shape;
        element.curves = std::move(curves);
        element.brush = brush;
        element.pen = pen;
        element.fillRule = fillRule;
        m_elements.push_back(std::move(element));
    }

    // The paint of a brush in document units; bounds (logical) serve gradients relative to their object.
    std::unique_ptr<OrvexGDI::CFill> makeFill(const QBrush& brush, const QRectF& bounds) const
    {
        const double opacity = painter() ? painter()->opacity() : 1.0;
        const QGradient* gradient = brush.gradient();
        if (gradient && (gradient->type() == QGradient::LinearGradient || gradient->type() == QGradient::RadialGradient)) {
            std::unique_ptr<OrvexGDI::CFillGradient> fill;
            const QTransform toDevice = brush.transform() * deviceTransform();
            if (gradient->type() == QGradient::LinearGradient)
                fill = std::make_unique<OrvexGDI::CFillLinear>();
            else if (svgRadialIsRound(*gradient, toDevice, bounds))
                fill = std::make_unique<OrvexGDI::CFillRadial>();
            else
                fill = std::make_unique<OrvexGDI::CFillEllipse>();
            svgAddGradientKeys(*fill, *gradient, opacity);
            svgPlaceGradient(*fill, *gradient, toDevice, bounds);
            fill->SetSpread(svgSpread(gradient->spread()));
            return fill;
        }
        QColor colour = brush.color();
        if (gradient && !gradient->stops().isEmpty())
            colour = gradient->stops().constFirst().second;
        return std::make_unique<OrvexGDI::CFillSolid>(svgColourRef(colour), QString());
    }

    // A flat transparency for the colour's alpha and the painter's opacity; null when opaque.
    std::unique_ptr<OrvexGDI::CFill> makeTransparency(const QBrush& brush) const
    {
        const double opacity = painter() ? painter()->opacity() : 1.0;
        const bool gradient = brush.gradient() != nullptr;
        const double alpha = (gradient ? 1.0 : brush.color().alphaF()) * opacity;
        const int level = int(std::lround(std::clamp(alpha, 0.0, 1.0) * 255.0));
        if (level >= 255 || gradient)
            return nullptr;
        return std::make_unique<OrvexGDI::CTransparencyFlat>(level);
    }

    // A fill of a radial gradient from a focus off its centre: the gradient drawn over the object's box (logical)
    // into a picture that fills the box, at four pixels a pixel of the drawing; null when it cannot be drawn or the
    // drawing's pictures of fills have taken all their pixels.
    std::unique_ptr<OrvexGDI::CFill> makeDrawnFill(const QBrush& brush, const QRectF& bounds) const
    {
        if (!painter() || !(bounds.width() > 0) || !(bounds.height() > 0))
            return nullptr;
        double scale = 4.0 * std::sqrt(std::abs(painter()->transform().determinant()));
        const double side = std::max(bounds.width(), bounds.height()) * scale;
        if (side > kSvgMaxDrawnFillSide)
            scale *= kSvgMaxDrawnFillSide / side;
        if (!(scale > 0) || !std::isfinite(scale))
            return nullptr;
        const int width = std::max(1, int(std::ceil(bounds.width() * scale)));
        const int height = std::max(1, int(std::ceil(bounds.height() * scale)));
        if (m_drawnFillPixels + qint64(width) * height > kSvgMaxDrawnFillPixels)
            return nullptr;
        m_drawnFillPixels += qint64(width) * height;
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            return nullptr;
        image.fill(Qt::transparent);
        {
            QPainter drawn(&image);
            drawn.setRenderHint(QPainter::Antialiasing);
            drawn.scale(width / bounds.width(), height / bounds.height());
            drawn.translate(-bounds.topLeft());
            drawn.setOpacity(painter()->opacity());
            drawn.fillRect(bounds, brush);
        }
        const CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::FromImage(image);
        if (!bitmap)
            return nullptr;
        auto fill = std::make_unique<OrvexGDI::CFillBitmap>();
        fill->SetBitmapForFill(bitmap);
        const QTransform t = deviceTransform();
        auto at = [&t](const QPointF& p) {
            const QPointF d = t.map(p);
            return O2DDblPoint(d.x(), d.y());
        };
        fill->SetControlsForTiling(at(bounds.topLeft()), at(bounds.topRight()), at(bounds.bottomLeft()));
        return fill;
    }

    CPtr<OrvexGDI::CGDIBrush> makeBrush(const QBrush& brush, const QRectF& bounds) const
    {
        if (brush.style() == Qt::NoBrush)
            return nullptr;
        // Only fills: the box a line's tile would cover stops short of its outer half.
        if (brush.gradient() && svgRadialIsOffCentre(*brush.gradient())) {
            if (const std::unique_ptr<OrvexGDI::CFill> drawn = makeDrawnFill(brush, bounds))
                return MakePtr<OrvexGDI::CGDIBrush>(drawn.get(), nullptr);
        }
        const std::unique_ptr<OrvexGDI::CFill> fill = makeFill(brush, bounds);
        const std::unique_ptr<OrvexGDI::CFill> transparency = makeTransparency(brush);
        return MakePtr<OrvexGDI::CGDIBrush>(fill.get(), transparency.get());
    }

    CPtr<OrvexGDI::CGDIPen> makePen(const QPen& pen, const QRectF& bounds) const
    {
        if (pen.style() == Qt::NoPen || pen.brush().style() == Qt::NoBrush)
            return nullptr;
        const QTransform t = deviceTransform();
        const double scale = std::sqrt(std::abs(t.determinant()));
        const double width = pen.isCosmetic() ? pen.widthF() * m_units : pen.widthF() * scale;
        std::unique_ptr<OrvexGDI::CLineStyle> style;
        if (pen.style() != Qt::SolidLine && !pen.dashPattern().isEmpty()) {
            auto dashed = std::make_unique<OrvexGDI::CLineStyleDashed>(width);
            std::vector<double> segments;
            for (qreal length : pen.dashPattern())
                segments.push_back(length * 100.0);
            dashed->SetSegmentSpacing(segments);
            style = std::move(dashed);
        } else {
            style = std::make_unique<OrvexGDI::CLineStyleSolid>(width);
        }
        switch (pen.joinStyle()) {
        case Qt::RoundJoin:
            style->SetJoin(OrvexGDI::CLineStyle::JoinRound);
            break;
        case Qt::BevelJoin:
            style->SetJoin(OrvexGDI::CLineStyle::JoinBevel);
            break;
        default:
            style->SetJoin(OrvexGDI::CLineStyle::JoinMitre);
            style->SetMitre(int(std::clamp(pen.miterLimit(), 1.0, double(OrvexGDI::CLineStyle::kMaxMitre))));
            break;
        }
        switch (pen.capStyle()) {
        case Qt::RoundCap:
            style->SetCap(OrvexGDI::CLineStyle::CapRound);
            break;
        case Qt::SquareCap:
            style->SetCap(OrvexGDI::CLineStyle::CapSquare);
            break;
        default:
            style->SetCap(OrvexGDI::CLineStyle::CapButt);
            break;
        }
        const std::unique_ptr<OrvexGDI::CFill> fill = makeFill(pen.brush(), bounds);
        const std::unique_ptr<OrvexGDI::CFill> transparency = makeTransparency(pen.brush());
        return MakePtr<OrvexGDI::CGDIPen>(fill.get(), transparency.get(), style.get());
    }

    // Opens, changes or closes the clip the next element is drawn under.
    void syncClip()
    {
        QPainterPath clip;
        const bool clipped = painter() && painter()->hasClipping();
        if (clipped)
            clip = deviceTransform().map(painter()->clipPath());
        if (clipped == m_clipOpen && (!clipped || clip == m_clip))
            return;
        closeClip();
        if (!clipped || !spend(clip.elementCount()))
            return;
        bool unused = false;
        SvgRecordedElement element;
        element.kind = SvgRecordedElement::ClipBegin;
        element.curves = toCurves(clip, true, unused);
        m_elements.push_back(std::move(element));
        m_clip = clip;
        m_clipOpen = true;
    }

    void closeClip()
    {
        if (!m_clipOpen)
            return;
        SvgRecordedElement element;
        element.kind = SvgRecordedElement::ClipEnd;
        m_elements.push_back(std::move(element));
        m_clipOpen = false;
        m_clip = QPainterPath();
    }

    double m_units;
    qsizetype m_pointsLeft;
    qsizetype m_maxPicturePixels;
    mutable qint64 m_drawnFillPixels = 0;   // of the fills drawn into pictures so far
    bool m_overBudget = false;
    // The plain text whose glyphs are being drawn.
    struct TextState {
        const SvgTextRun* run = nullptr;
        QPointF at;
        O2DLtGeneral transform;   // of the place's user space, as recordText takes it
        bool decided = false;
        bool asText = false;
    };
    TextState m_text;
    bool m_clipOpen = false;
    QPainterPath m_clip;
    std::vector<SvgRecordedElement> m_elements;
    const CSvgPrepared* m_prepared = nullptr;
    std::vector<OpenRegion> m_open;
};

// ---- The device ----

SvgRecordingDevice::SvgRecordingDevice(const QSizeF& size, double unitsPerPixel, qsizetype maxPoints,
                                       qsizetype maxPicturePixels, const CSvgPrepared* prepared)
    : m_size(size),
      m_engine(std::make_unique<SvgRecordingEngine>(unitsPerPixel, maxPoints, maxPicturePixels, prepared))
{
}

SvgRecordingDevice::~SvgRecordingDevice() = default;

QPaintEngine* SvgRecordingDevice::paintEngine() const { return m_engine.get(); }

std::vector<SvgRecordedElement>& SvgRecordingDevice::Elements() { return m_engine->Elements(); }

bool SvgRecordingDevice::IsOverBudget() const { return m_engine->IsOverBudget(); }

int SvgRecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return std::max(1, int(std::ceil(m_size.width())));
    case PdmHeight:
        return std::max(1, int(std::ceil(m_size.height())));
    case PdmWidthMM:
        return std::max(1, int(std::ceil(m_size.width() * 25.4 / 96.0)));
    case PdmHeightMM:
        return std::max(1, int(std::ceil(m_size.height() * 25.4 / 96.0)));
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return 0;
    }
}

} // namespace OrvexSVG
