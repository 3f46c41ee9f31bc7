#pragma once
// CSvgImporter: reads an SVG drawing (plain or gzip-compressed) and hands its paths, paints, clips, pictures and
// text to a filter sink, in document units (1/72000 inch, the drawing's pixels at 96 per inch). Qt SVG lays the
// drawing out and paints it into a recording paint engine of ours; nothing reaches the sink before the whole
// drawing was recorded within the limits, so a refused drawing leaves the sink untouched.
//
// Hostile input is bounded: the file's size (compressed and unpacked), the number of elements, their nesting,
// the points recorded and the drawing's extent are capped, and a document type that declares entities is
// refused.
#include <QByteArray>
#include <QRectF>
#include <QString>

namespace OrvexGDI {
class FilterSink;
}

namespace OrvexSVG {

enum class SvgImportError {
    None = 0,
    Unreadable,       // the file cannot be read
    NotSvg,           // not an SVG drawing, or malformed XML
    TooLarge,         // over the byte limit, packed or unpacked, or an extent beyond the limit
    Entities,         // declares entities
    TooManyElements,
    TooDeep,
    TooManyPoints,
    Empty,            // nothing drawable
    SinkRefused,      // the sink did not begin the import
};

struct SvgImportLimits {
    qsizetype maxBytes = 32 * 1024 * 1024;
    int maxElements = 100000;
    int maxDepth = 200;
    qsizetype maxPoints = 4 * 1024 * 1024;
    // The largest side of the drawing, in inches.
    double maxInches = 1000.0;
};

class CSvgImporter {
public:
    static constexpr double kUnitsPerPixel = 750.0;   // 72000 / 96

    explicit CSvgImporter(const SvgImportLimits& limits = SvgImportLimits());

    // Reads the file and feeds the sink: BeginImport, the elements, EndImport. The error says why nothing was
    // fed (None on success). Pictures the drawing names by a path (relative to its folder) are read too, where
    // they are plain local files; none by an address.
    SvgImportError ImportFile(const QString& path, OrvexGDI::FilterSink& sink);
    SvgImportError Import(const QByteArray& data, OrvexGDI::FilterSink& sink);
    // Only the checks and the layout, no sink: whether Import would accept the data.
    SvgImportError Check(const QByteArray& data);

    // The drawing's area of the last successful read, in document units.
    const QRectF& GetBounds() const { return m_bounds; }

    // A sentence for the user about the error.
    static QString GetErrorMessage(SvgImportError error);
    // Whether the bytes start like gzip data.
    static bool IsCompressed(const QByteArray& data);

private:
    // folder: the drawing's own, from which it may name pictures; empty for data without a file.
    SvgImportError run(const QByteArray& data, OrvexGDI::FilterSink* sink, const QString& folder);

    SvgImportLimits m_limits;
    QRectF m_bounds;
};

} // namespace OrvexSVG
