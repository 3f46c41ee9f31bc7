/*
 * Turns SVG bytes, plain or gzip-packed, into drawing calls on a FilterSink. ImportFile, Import
 * and Check meet in run, which unpacks the data, checks its XML, prepares it, paints it through Qt
 * SVG into a recording device and replays the recorded elements. The first step that fails ends
 * the run with its own error. The sink is first called once recording has succeeded and shown
 * something to draw, so earlier failures leave it untouched.
 */
#include "platform/svg/SvgImport.h"

#include "platform/gdi/BlendMode.h"
#include "platform/gdi/Fill.h"
#include "platform/gdi/FilterSink.h"
#include "platform/gdi/GDIBrush.h"
#include "platform/gdi/GDIFont.h"
#include "platform/svg/SvgPrepare.h"
#include "platform/svg/SvgRecorder.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <zlib.h>

#include <algorithm>
#include <cmath>

namespace OrvexSVG {

namespace {

// Embedded pictures over this many pixels are left out.
constexpr qsizetype kSvgMaxPicturePixels = 64LL * 1024 * 1024;

// Unpacks gzip data up to limit bytes; empty when it is damaged or larger.
QByteArray svgGunzip(const QByteArray& data, qsizetype limit, bool& tooLarge)
{
    tooLarge = false;
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own
    // format.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return {};
    QByteArray out;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    char buffer[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof(buffer);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        // Appended before the limit is tested, so out can pass the limit by at most one buffer:
        // with a limit of 20000, the first 16384 bytes fit and the second round stops it.
        out.append(buffer, qsizetype(sizeof(buffer) - stream.avail_out));
        if (out.size() > limit) {
            tooLarge = true;
            // Overwrites a Z_STREAM_END from this same round, which would otherwise return the
            // oversized data below.
            status = Z_DATA_ERROR;
            break;
        }
        // Room left in the buffer shows that zlib holds nothing back. With a full buffer more
        // output may be pending even though the input is used up, so the loop goes round again.
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            break;   // the input ended before the stream did
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END ? out : QByteArray();
}

// Reads the whole XML once, before Qt SVG sees it: no entity declarations, elements and nesting within limits.
SvgImportError svgCheckStructure(const QByteArray& xml, const SvgImportLimits& limits)
{
    QXmlStreamReader reader(xml);
    int elements = 0;
    int depth = 0;
    bool sawSvgRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            // A DTD alone is accepted; declaring an entity is refused even if the drawing never
            // uses it.
            if (!reader.entityDeclarations().isEmpty() || reader.text().contains(QLatin1String("<!ENTITY")))
                return SvgImportError::Entities;
            break;
        case QXmlStreamReader::EntityReference:
            return SvgImportError::Entities;
        case QXmlStreamReader::StartElement:
            // Depth is still 0 only for the root, so an svg element inside another root does not
            // count.
            if (depth == 0 && reader.name() == QLatin1String("svg"))
                sawSvgRoot = true;
            // Counted before comparing, so exactly the limit passes. Depth works alike, with the
            // root at 1: a maxDepth of 3 accepts svg, g, path and refuses a child of that path.
            if (++elements > limits.maxElements)
                return SvgImportError::TooManyElements;
            if (++depth > limits.maxDepth)
                return SvgImportError::TooDeep;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return SvgImportError::NotSvg;
    return sawSvgRoot ? SvgImportError::None : SvgImportError::NotSvg;
}

CRect svgRect(const QRectF& r)
{
    return CRect(LONG(std::lround(r.left())), LONG(std::lround(r.top())), LONG(std::lround(r.right())),
                 LONG(std::lround(r.bottom())));
}

// Whether an element's fill blends with what lies below it.
bool svgBlends(const SvgRecordedElement& e)
{
    return e.brush && e.brush->GetFill() && e.brush->GetFill()->GetBlendMode() != OrvexGDI::Fill::Normal;
}

void svgReplayElements(std::vector<SvgRecordedElement>& elements, OrvexGDI::FilterSink& sink);

// A drawing blends within itself, as if over nothing: the paper below would change what blends show (a screen
// over white is white), so blended drawings come in as one isolated group.
void svgReplay(std::vector<SvgRecordedElement>& elements, OrvexGDI::FilterSink& sink)
{
    if (std::none_of(elements.begin(), elements.end(), svgBlends)) {
        svgReplayElements(elements, sink);
        return;
    }
    // The elements that do not blend go into the group too, since they are what the blends act on.
    sink.BeginIsolatedGroup(QString());
    svgReplayElements(elements, sink);
    sink.EndGroup();
}

// Keeps the recorded order, which decides what covers what. Curves are handed over as recorded,
// while pictures and text get their transform pushed around the call. The sink receives bare
// pointers; brushes and pens still belong to elements.
void svgReplayElements(std::vector<SvgRecordedElement>& elements, OrvexGDI::FilterSink& sink)
{
    const QString noName;
    for (SvgRecordedElement& e : elements) {
        switch (e.kind) {
        case SvgRecordedElement::Shape:
            sink.AddPolyCurve(noName, e.curves, e.brush.get(), e.pen.get(), e.fillRule);
            break;
        case SvgRecordedElement::Picture:
            sink.PushTransform(e.transform);
            sink.AddBitmap(noName, e.bitmap, e.rect, e.brush.get(), nullptr);
            sink.PopTransform();
            break;
        case SvgRecordedElement::Text: {
            // The font is made for this element alone and lives until the case's block ends, after
            // AddText has returned.
            const CPtr<OrvexGDI::CGDIFont> font = MakePtr<OrvexGDI::CGDIFont>(e.font);
            sink.PushTransform(e.transform);
            sink.AddText(noName, e.point, e.text, e.brush.get(), nullptr, font.get(), e.textFlags);
            sink.PopTransform();
            break;
        }
        case SvgRecordedElement::ClipBegin:
            sink.BeginClip(e.curves);
            break;
        case SvgRecordedElement::ClipEnd:
            sink.EndClip();
            break;
        }
    }
}

} // namespace

CSvgImporter::CSvgImporter(const SvgImportLimits& limits) : m_limits(limits) {}

bool CSvgImporter::IsCompressed(const QByteArray& data) { return data.startsWith("\x1F\x8B"); }

SvgImportError CSvgImporter::ImportFile(const QString& path, OrvexGDI::FilterSink& sink)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return SvgImportError::Unreadable;
    if (file.size() > m_limits.maxBytes)
        return SvgImportError::TooLarge;
    // One byte past the limit is asked for, so a file that grew after the size test still comes
    // out too long and run refuses it.
    const QByteArray data = file.read(m_limits.maxBytes + 1);
    return run(data, &sink, QFileInfo(path).absolutePath());
}

SvgImportError CSvgImporter::Import(const QByteArray& data, OrvexGDI::FilterSink& sink)
{
    return run(data, &sink, QString());
}

// Goes through the same steps as Import, painting included, and sets the bounds, but stops before
// a sink is needed.
SvgImportError CSvgImporter::Check(const QByteArray& data) { return run(data, nullptr, QString()); }

SvgImportError CSvgImporter::run(const QByteArray& data, OrvexGDI::FilterSink* sink, const QString& folder)
{
    m_bounds = QRectF();
    if (data.size() > m_limits.maxBytes)
        return SvgImportError::TooLarge;
    QByteArray xml = data;
    if (IsCompressed(data)) {
        bool tooLarge = false;
        // The byte limit holds again for the unpacked text, as a small gzip file can expand
        // enormously.
        xml = svgGunzip(data, m_limits.maxBytes, tooLarge);
        if (tooLarge)
            return SvgImportError::TooLarge;
        if (xml.isEmpty())
            return SvgImportError::NotSvg;
    }
    if (const SvgImportError structure = svgCheckStructure(xml, m_limits); structure != SvgImportError::None)
        return structure;

    // Styles, colours, nested viewports, clipping, masks and patterns in forms Qt SVG and the recorder read.
    CSvgPrepared prepared;
    if (!prepared.Prepare(xml, m_limits.maxElements, folder))
        return SvgImportError::TooManyElements;
    QSvgRenderer renderer;
    if (!renderer.load(prepared.GetXml()) || !renderer.isValid())
        return SvgImportError::NotSvg;
    // The prepared size comes first, then Qt SVG's default size, then the size of the viewBox.
    QSizeF size = prepared.GetSize().isEmpty() ? QSizeF(renderer.defaultSize()) : prepared.GetSize();
    if (size.isEmpty())
        size = renderer.viewBoxF().size();
    // At 96 pixels an inch, a maxInches of 100 allows 9600 pixels a side. Finiteness is tested
    // explicitly because NaN would pass every comparison here.
    const double maxPixels = m_limits.maxInches * 96.0;
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()) || size.width() > maxPixels ||
        size.height() > maxPixels)
        return SvgImportError::TooLarge;
    if (size.width() <= 0 || size.height() <= 0)
        return SvgImportError::Empty;

    // The device is given a pointer to prepared, which is declared earlier and so outlives it.
    SvgRecordingDevice device(size, kUnitsPerPixel, m_limits.maxPoints, kSvgMaxPicturePixels, &prepared);
    {
        // The block ends the painter, and with it the painting, before the device's results are
        // read.
        QPainter painter(&device);
        renderer.render(&painter, QRectF(QPointF(0, 0), size));
    }
    if (device.IsOverBudget())
        return SvgImportError::TooManyPoints;
    std::vector<SvgRecordedElement>& elements = device.Elements();
    // Clips alone show nothing, so a drawing that recorded only those counts as empty.
    const bool drawsSomething = std::any_of(elements.begin(), elements.end(), [](const SvgRecordedElement& e) {
        return e.kind != SvgRecordedElement::ClipBegin && e.kind != SvgRecordedElement::ClipEnd;
    });
    if (!drawsSomething)
        return SvgImportError::Empty;
    m_bounds = QRectF(0, 0, size.width() * kUnitsPerPixel, size.height() * kUnitsPerPixel);
    if (!sink)
        return SvgImportError::None;

    const CRect area = svgRect(m_bounds);
    // Any result but 0 is a refusal, after which neither the replay nor EndImport is called.
    if (sink->BeginImport(area, area, 0, 1) != 0)
        return SvgImportError::SinkRefused;
    svgReplay(elements, *sink);
    sink->EndImport();
    return SvgImportError::None;
}

// The switch has no default: an error without a case of its own gets the empty text at the end,
// the same as None.
QString CSvgImporter::GetErrorMessage(SvgImportError error)
{
    switch (error) {
    case SvgImportError::None:
        return {};
    case SvgImportError::Unreadable:
        return QStringLiteral("The drawing could not be read.");
    case SvgImportError::NotSvg:
        return QStringLiteral("The file is not an SVG drawing, or it is damaged.");
    case SvgImportError::TooLarge:
        return QStringLiteral("The drawing is too large to open.");
    case SvgImportError::Entities:
        return QStringLiteral("The drawing declares entities, which are not accepted.");
    case SvgImportError::TooManyElements:
        return QStringLiteral("The drawing has too many elements to open.");
    case SvgImportError::TooDeep:
        return QStringLiteral("The drawing nests its elements too deeply to open.");
    case SvgImportError::TooManyPoints:
        return QStringLiteral("The drawing has too many points to open.");
    case SvgImportError::Empty:
        return QStringLiteral("The drawing has nothing to show.");
    case SvgImportError::SinkRefused:
        return QStringLiteral("The drawing could not be placed.");
    }
    return {};
}

} // namespace OrvexSVG
