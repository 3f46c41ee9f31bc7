#include "platform/svg/SvgRecorder.h"

#include "platform/gdi/FillLinear.h"
#include "platform/gdi/FillRadial.h"
#include "platform/gdi/FillSolid.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIPen.h"
#include "platform/gdi/LineStyleDashed.h"
#include "platform/gdi/LineStyleSolid.h"
#include "platform/gdi/LtBitmap.h"
#include "platform/gdi/RGBColour.h"
#include "platform/gdi/TransparencyFlat.h"
#include "platform/geom/O2DCurve.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextItem>

#include <algorithm>
#include <cmath>

namespace OrvexSVG {

namespace {

// Coordinates beyond this (document units) are held at it, so that rounding never overflows.
constexpr double kSvgMaxCoordinate = 1.0e9;
// Pictures and text are recorded at this many steps per pixel, and the transform scales them back.
constexpr double kSvgSubPixel = 1000.0;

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

} // namespace

// ---- The engine ----

class SvgRecordingEngine : public QPaintEngine {
public:
    SvgRecordingEngine(double unitsPerPixel, qsizetype maxPoints, qsizetype maxPicturePixels)
        : QPaintEngine(QPaintEngine::AllFeatures),
          m_units(unitsPerPixel),
          m_pointsLeft(maxPoints),
          m_maxPicturePixels(maxPicturePixels)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override
    {
        closeClip();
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
        if (m_overBudget || image.isNull() || !spend(4))
            return;
        const QRect source = sr.toAlignedRect().intersected(image.rect());
        if (source.isEmpty() || qsizetype(source.width()) * source.height() > m_maxPicturePixels)
            return;
        const QImage part = source == image.rect() ? image : image.copy(source);
        CPtr<OrvexGDI::CLtBitmap> bitmap = OrvexGDI::CLtBitmap::FromImage(part);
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
        const QString text = item.text();
        if (text.trimmed().isEmpty()) {
            // Glyphs without their characters: drawn as outlines through drawPath.
            QPaintEngine::drawTextItem(p, item);
            return;
        }
        if (m_overBudget || !spend(text.size()))
            return;
        syncClip();
        const QFont font = item.font();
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

    void recordPath(const QPainterPath& logical, bool polyline = false)
    {
        if (m_overBudget || !painter() || logical.isEmpty())
            return;
        if (!spend(logical.elementCount()))
            return;
        const QPainterPath path = deviceTransform().map(logical);
        const QPen pen = painter()->pen();
        const QRectF bounds = logical.boundingRect();
        CPtr<OrvexGDI::CGDIBrush> brush = polyline ? nullptr : makeBrush(painter()->brush(), bounds);
        CPtr<OrvexGDI::CGDIPen> line = makePen(pen, bounds);
        if (!brush && !line)
            return;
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
            QTransform toDevice = brush.transform() * deviceTransform();
            if (gradient->coordinateMode() == QGradient::ObjectBoundingMode ||
                gradient->coordinateMode() == QGradient::ObjectMode)
                toDevice = QTransform(bounds.width(), 0, 0, bounds.height(), bounds.left(), bounds.top()) * toDevice;
            auto control = [&toDevice](const QPointF& p) {
                const QPointF d = toDevice.map(p);
                return O2DDblPoint(d.x(), d.y());
            };
            if (gradient->type() == QGradient::LinearGradient) {
                const auto* linear = static_cast<const QLinearGradient*>(gradient);
                auto fill = std::make_unique<OrvexGDI::CFillLinear>();
                svgAddGradientKeys(*fill, *gradient, opacity);
                fill->SetControls(control(linear->start()), control(linear->finalStop()));
                return fill;
            }
            const auto* radial = static_cast<const QRadialGradient*>(gradient);
            auto fill = std::make_unique<OrvexGDI::CFillRadial>();
            svgAddGradientKeys(*fill, *gradient, opacity);
            fill->SetControls(control(radial->center()),
                              control(radial->center() + QPointF(radial->radius(), 0)));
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

    CPtr<OrvexGDI::CGDIBrush> makeBrush(const QBrush& brush, const QRectF& bounds) const
    {
        if (brush.style() == Qt::NoBrush)
            return nullptr;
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
    bool m_overBudget = false;
    bool m_clipOpen = false;
    QPainterPath m_clip;
    std::vector<SvgRecordedElement> m_elements;
};

// ---- The device ----

SvgRecordingDevice::SvgRecordingDevice(const QSizeF& size, double unitsPerPixel, qsizetype maxPoints,
                                       qsizetype maxPicturePixels)
    : m_size(size), m_engine(std::make_unique<SvgRecordingEngine>(unitsPerPixel, maxPoints, maxPicturePixels))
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
