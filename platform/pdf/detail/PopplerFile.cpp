// The only file that uses Poppler's private interface: parsing from memory, page boxes, and an output device
// that turns the content of a page into paths, clips, pictures and runs of text for a CVisitor. Everything is
// bounded: operators, elements and picture sizes per page, and the visitor may stop the walk at any time.
#include "platform/pdf/detail/PopplerFile.h"

#include "platform/common/OCBoundedChild.h"
#include "platform/gdi/ChildPicture.h"
#include "platform/gdi/FilterManager.h"
#include "platform/pdf/detail/FontProgram.h"
#include "platform/pdf/detail/MeshPicture.h"
#include "platform/pdf/detail/VisualOrder.h"

#include "platform/pdf/PdfElements.h"
#include "platform/pdf/PdfErrorHandler.h"

#include <CharCodeToUnicode.h>
#include <Error.h>
#include <Gfx.h>
#include <GfxFont.h>
#include <GfxState.h>
#include <GlobalParams.h>
#include <Object.h>
#include <OutputDev.h>
#include <PDFDoc.h>
#include <Page.h>
#include <Stream.h>
#include <XRef.h>
#include <fofi/FoFiTrueType.h>
#include <fofi/FoFiType1C.h>
#include <goo/GooString.h>
#include <goo/gmem.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>

#include <QLoggingCategory>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>

namespace OrvexPdfImport::detail {

namespace {

Q_LOGGING_CATEGORY(lcPopplerFile, "mivora.pdf.poppler", QtWarningMsg)

thread_local CErrorHandler* t_errorHandler = nullptr;

void routePopplerError(ErrorCategory category, Goffset, const char* message)
{
    int type = 0;
    switch (category) {
    case errSyntaxError:
        type = ErrorSyntax;
        break;
    case errNotAllowed:
        type = ErrorNotAllowed;
        break;
    case errUnimplemented:
        type = ErrorUnimplemented;
        break;
    case errInternal:
        type = ErrorInternal;
        break;
    default:
        // Warnings, configuration and file errors do not change what is drawn; they go to the log only.
        qCDebug(lcPopplerFile) << message;
        return;
    }
    qCDebug(lcPopplerFile) << message;
    if (t_errorHandler)
        t_errorHandler->OnError(type);
}

// The device's view of a page: Poppler's device space at 72 dpi, moved so that the trim box starts at 0,0.
struct PageFrame {
    QTransform toPage;   // device space to page points
    QSizeF size;
};

QPointF toPoint(const GfxState* state, const QTransform& toPage, double x, double y)
{
    double dx = 0, dy = 0;
    state->transform(x, y, &dx, &dy);
    return toPage.map(QPointF(dx, dy));
}

CPath convertPath(const GfxState* state, const GfxPath* path, const QTransform& toPage)
{
    CPath out;
    if (!path)
        return out;
    for (int i = 0; i < path->getNumSubpaths(); ++i) {
        const GfxSubpath* sub = path->getSubpath(i);
        const int n = sub->getNumPoints();
        if (n < 1)
            continue;
        out.MoveTo(toPoint(state, toPage, sub->getX(0), sub->getY(0)));
        for (int j = 1; j < n;) {
            if (sub->getCurve(j) && j + 2 < n) {
                out.CurveTo(toPoint(state, toPage, sub->getX(j), sub->getY(j)),
                            toPoint(state, toPage, sub->getX(j + 1), sub->getY(j + 1)),
                            toPoint(state, toPage, sub->getX(j + 2), sub->getY(j + 2)));
                j += 3;
            } else {
                out.LineTo(toPoint(state, toPage, sub->getX(j), sub->getY(j)));
                ++j;
            }
        }
        if (sub->isClosed())
            out.Close();
    }
    return out;
}

QColor rgbColour(const GfxRGB& rgb, double opacity)
{
    QColor c;
    c.setRgbF(float(std::clamp(colToDbl(rgb.r), 0.0, 1.0)), float(std::clamp(colToDbl(rgb.g), 0.0, 1.0)),
              float(std::clamp(colToDbl(rgb.b), 0.0, 1.0)), float(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

QColor fillColour(const GfxState* state)
{
    GfxRGB rgb;
    state->getFillRGB(&rgb);
    return rgbColour(rgb, state->getFillOpacity());
}

QColor strokeColour(const GfxState* state)
{
    GfxRGB rgb;
    state->getStrokeRGB(&rgb);
    return rgbColour(rgb, state->getStrokeOpacity());
}

// The length scale of a linear map: the square root of its area factor.
double lengthScale(const QTransform& t)
{
    return std::sqrt(std::abs(t.m11() * t.m22() - t.m12() * t.m21()));
}

CLineStyle lineStyleOf(GfxState* state, double scale)
{
    CLineStyle style;
    style.width = state->getTransformedLineWidth() * scale;
    style.cap = std::clamp(int(state->getLineCap()), 0, 2);
    style.join = std::clamp(int(state->getLineJoin()), 0, 2);
    style.miterLimit = state->getMiterLimit();
    double phase = 0;
    const std::vector<double>& dashes = state->getLineDash(&phase);
    const double dashScale = lengthScale(QTransform(state->getCTM()[0], state->getCTM()[1], state->getCTM()[2],
                                                    state->getCTM()[3], 0, 0)) * scale;
    for (double d : dashes)
        style.dashes.push_back(d * dashScale);
    style.dashPhase = phase * dashScale;
    return style;
}

QString fontNameOf(const GfxFont& font)
{
    if (const GooString* family = font.getFamily(); family && family->getLength() > 0)
        return QString::fromLatin1(family->c_str());
    if (font.getName())
        return QString::fromLatin1(font.getName()->c_str());
    return QString();
}

// ---- Embedded fonts ----

// What one code of a font stands for, as the font reads it whole from the bytes of a string: the character and
// the font's own number for the code (a simple font's code, a CID font's CID); none for no character or several
// (a ligature's).
struct CodeReading {
    char32_t character = 0;
    CharCode number = 0;
};

std::optional<CodeReading> readCode(const GfxFont& font, const char* bytes, int length)
{
    CharCode code = 0;
    const Unicode* u = nullptr;
    int count = 0;
    double dx = 0, dy = 0, ox = 0, oy = 0;
    if (font.getNextChar(bytes, length, &code, &u, &count, &dx, &dy, &ox, &oy) != length || count != 1 || !u)
        return std::nullopt;
    return CodeReading{char32_t(u[0]), code};
}

// The characters of a simple font's codes and the glyphs the file draws for them: through the program's own maps
// as Poppler reads them for a TrueType or OpenType program, else by the encoding's glyph names.
std::vector<GlyphFor> simpleFontMap(Gfx8BitFont& font, const std::vector<unsigned char>& program, bool sfnt)
{
    std::vector<GlyphFor> map;
    const CharCodeToUnicode* toUnicode = font.getToUnicode();
    if (!toUnicode)
        return map;
    int* codeToGlyph = nullptr;
    if (sfnt) {
        if (const std::unique_ptr<FoFiTrueType> parsed = FoFiTrueType::make(program.data(), int(program.size())))
            codeToGlyph = font.getCodeToGIDMap(parsed.get());
    }
    char** names = font.getEncoding();
    for (int code = 0; code < 256; ++code) {
        const char byte = char(code);
        const std::optional<CodeReading> read = readCode(font, &byte, 1);
        if (!read)
            continue;
        GlyphFor entry;
        entry.character = read->character;
        entry.glyph = codeToGlyph && codeToGlyph[code] > 0 ? codeToGlyph[code] : -1;
        if (names && names[code])
            entry.glyphName = QByteArray(names[code]);
        if (entry.glyph > 0 || !entry.glyphName.isEmpty())
            map.push_back(std::move(entry));
    }
    gfree(codeToGlyph);
    return map;
}

// A CID font's table from CIDs to the program's glyphs; empty when they are the same.
std::vector<int> cidGlyphs(GfxCIDFont& font, const std::vector<unsigned char>& program, GfxFontType type)
{
    if (type == fontCIDType2 || type == fontCIDType2OT) {
        const int* table = font.getCIDToGID();
        return table ? std::vector<int>(table, table + font.getCIDToGIDLen()) : std::vector<int>();
    }
    int count = 0;
    int* table = nullptr;
    if (type == fontCIDType0C) {
        const std::unique_ptr<FoFiType1C> parsed(FoFiType1C::make(program.data(), int(program.size())));
        table = parsed ? parsed->getCIDToGIDMap(&count) : nullptr;
    } else if (const std::unique_ptr<FoFiTrueType> parsed = FoFiTrueType::make(program.data(), int(program.size()))) {
        table = parsed->getCIDToGIDMap(&count);
    }
    std::vector<int> glyphs = table ? std::vector<int>(table, table + std::max(0, count)) : std::vector<int>();
    gfree(table);
    return glyphs;
}

// The characters of a CID font's codes. Whatever the encoding, each code of two bytes (then of one, for the
// encodings that mix lengths) that the font reads whole names a CID and a character; the CID's glyph comes from
// the CID-to-GID table. The first code of a character wins.
std::vector<GlyphFor> cidFontMap(GfxCIDFont& font, const std::vector<unsigned char>& program, GfxFontType type)
{
    std::vector<GlyphFor> map;
    if (!font.getToUnicode())
        return map;
    const std::vector<int> glyphs = cidGlyphs(font, program, type);
    const auto take = [&](const char* bytes, int length) {
        const std::optional<CodeReading> read = readCode(font, bytes, length);
        if (!read)
            return;
        const CharCode cid = read->number;
        const int glyph = glyphs.empty() ? int(cid) : (cid < glyphs.size() ? glyphs[cid] : 0);
        if (glyph > 0)
            map.push_back({read->character, glyph, {}});
    };
    for (int code = 0; code < 0x10000; ++code) {
        const char bytes[] = {char(code >> 8), char(code & 0xFF)};
        take(bytes, 2);
    }
    for (int code = 0; code < 0x100; ++code) {
        const char byte = char(code);
        take(&byte, 1);
    }
    return map;
}

std::optional<FontProgramKind> programKind(GfxFontType type)
{
    switch (type) {
    case fontTrueType:
    case fontTrueTypeOT:
    case fontType1COT:
    case fontCIDType2:
    case fontCIDType2OT:
    case fontCIDType0COT:
        return FontProgramKind::Sfnt;
    case fontType1C:
    case fontCIDType0C:
        return FontProgramKind::BareCff;
    case fontType1:
        return FontProgramKind::Type1;
    default:
        return std::nullopt;   // Type 3 procedures and multiple-master programs are not drawn from
    }
}

// A digest of the program and its map, which names the made font apart from every other.
QString fontDigest(const std::vector<unsigned char>& program, const std::vector<GlyphFor>& map)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(program.data()), qsizetype(program.size())));
    for (const GlyphFor& entry : map) {
        const qint64 pair[] = {qint64(entry.character), qint64(entry.glyph)};
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(pair), sizeof pair));
        hash.addData(entry.glyphName);
    }
    return QString::fromLatin1(hash.result().toHex().left(8)).toUpper();
}

// The fonts a file embeds, each made into a loadable font once for the whole file; null for a font that cannot be
// drawn from.
class EmbeddedFonts {
public:
    std::shared_ptr<const CEmbeddedFont> For(GfxFont& font, XRef* xref)
    {
        Ref id;
        if (!xref || !font.getEmbeddedFontID(&id))
            return nullptr;
        const auto key = std::make_pair(id.num, id.gen);
        if (const auto found = m_made.find(key); found != m_made.end())
            return found->second;
        std::shared_ptr<const CEmbeddedFont> made = Make(font, xref);
        m_made.emplace(key, made);
        return made;
    }

private:
    static std::shared_ptr<const CEmbeddedFont> Make(GfxFont& font, XRef* xref)
    {
        const GfxFontType type = font.getType();
        const std::optional<FontProgramKind> kind = programKind(type);
        if (!kind)
            return nullptr;
        const std::optional<std::vector<unsigned char>> program = font.readEmbFontFile(xref);
        if (!program || program->empty() || qsizetype(program->size()) > kMaxFontProgramBytes)
            return nullptr;
        const bool sfnt = *kind == FontProgramKind::Sfnt;
        const std::vector<GlyphFor> map =
            font.isCIDFont() ? cidFontMap(static_cast<GfxCIDFont&>(font), *program, type)
                             : simpleFontMap(static_cast<Gfx8BitFont&>(font), *program, sfnt);
        if (map.empty())
            return nullptr;
        QString family;
        int weight = 400;
        bool italic = false;
        ParseFontName(fontNameOf(font), family, weight, italic);
        if (family.isEmpty())
            family = QStringLiteral("Embedded");
        family = QStringLiteral("%1 %2").arg(family, fontDigest(*program, map));
        const QByteArray bytes(reinterpret_cast<const char*>(program->data()), qsizetype(program->size()));
        const std::optional<LoadableFont> made = MakeLoadableFont(*kind, bytes, map, family);
        if (!made)
            return nullptr;
        return std::make_shared<const CEmbeddedFont>(CEmbeddedFont{family, made->program, made->openType, made->type1});
    }

    std::map<std::pair<int, int>, std::shared_ptr<const CEmbeddedFont>> m_made;
};

// A picture read row by row and reduced by box averaging so that it never holds more than the limit.
class PictureReducer {
public:
    PictureReducer(int width, int height, qint64 maxPixels) : m_width(width), m_height(height)
    {
        const double pixels = double(width) * double(height);
        const double scale = pixels > double(maxPixels) ? std::sqrt(double(maxPixels) / pixels) : 1.0;
        m_outWidth = std::max(1, int(std::floor(width * scale)));
        m_outHeight = std::max(1, int(std::floor(height * scale)));
        m_image = QImage(m_outWidth, m_outHeight, QImage::Format_ARGB32);
        m_sums.assign(size_t(m_outWidth) * 4, 0);
        m_counts.assign(size_t(m_outWidth), 0);
    }

    bool IsValid() const { return !m_image.isNull(); }

    // One source row of 0xAARRGGBB pixels.
    void AddRow(int y, const quint32* row)
    {
        const int outY = int(qint64(y) * m_outHeight / m_height);
        if (outY != m_currentRow)
            FlushRow();
        m_currentRow = outY;
        for (int x = 0; x < m_width; ++x) {
            const size_t outX = size_t(qint64(x) * m_outWidth / m_width);
            const quint32 p = row[x];
            m_sums[outX * 4 + 0] += (p >> 24) & 0xFF;
            m_sums[outX * 4 + 1] += (p >> 16) & 0xFF;
            m_sums[outX * 4 + 2] += (p >> 8) & 0xFF;
            m_sums[outX * 4 + 3] += p & 0xFF;
            ++m_counts[outX];
        }
    }

    QImage Finish()
    {
        FlushRow();
        return m_image;
    }

private:
    void FlushRow()
    {
        if (m_currentRow < 0 || m_currentRow >= m_outHeight)
            return;
        auto* line = reinterpret_cast<quint32*>(m_image.scanLine(m_currentRow));
        for (int x = 0; x < m_outWidth; ++x) {
            const quint64 n = std::max<quint64>(1, m_counts[size_t(x)]);
            const quint64* s = &m_sums[size_t(x) * 4];
            line[x] = quint32((s[0] / n) << 24 | (s[1] / n) << 16 | (s[2] / n) << 8 | (s[3] / n));
        }
        std::fill(m_sums.begin(), m_sums.end(), 0);
        std::fill(m_counts.begin(), m_counts.end(), 0);
        m_currentRow = -1;
    }

    int m_width;
    int m_height;
    int m_outWidth = 1;
    int m_outHeight = 1;
    int m_currentRow = -1;
    QImage m_image;
    std::vector<quint64> m_sums;
    std::vector<quint64> m_counts;
};

// Alpha values (0..255) of a mask read at its own size.
struct MaskPixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> alpha;

    unsigned char At(int x, int y, int width2, int height2) const
    {
        if (alpha.empty())
            return 255;
        const int mx = int(qint64(x) * width / std::max(1, width2));
        const int my = int(qint64(y) * height / std::max(1, height2));
        return alpha[size_t(my) * size_t(width) + size_t(mx)];
    }
};

// A tiling pattern is drawn cell by cell by Poppler; a pattern of too many cells is left out.
bool drawnCellByCell(int x0, int y0, int x1, int y1)
{
    constexpr qint64 kMaxPatternCells = 4096;
    return qint64(x1 - x0) * qint64(y1 - y0) <= kMaxPatternCells;
}

// Shadings of these types the walk draws itself: Poppler reads them (a mesh's stream too) and draws none.
bool walkDrawsShading(int type)
{
    return type >= 1 && type <= 7;
}

// Reads a page as the walk does and draws nothing: its content streams and those of its forms, patterns, glyph
// procedures and annotations through the decoders they name, its shadings, and the programs of the fonts its
// text is set in; not its pictures, which the walk reads in bounds of their own. Stops where the walk would for
// its operators.
class ContentReader : public OutputDev {
public:
    ContentReader(qint64 maxOperations, EmbeddedFonts& fonts) : m_checksLeft(maxOperations / 10), m_fonts(fonts) {}

    // Asked by Poppler about every ten operators.
    static bool AbortCheck(void* data) { return --static_cast<ContentReader*>(data)->m_checksLeft < 0; }

    bool upsideDown() override { return true; }
    bool useDrawChar() override { return true; }
    bool interpretType3Chars() override { return true; }
    bool needNonText() override { return true; }
    bool useTilingPatternFill() override { return true; }
    bool useShadedFills(int type) override { return walkDrawsShading(type); }

    void startPage(int, GfxState*, XRef* xref) override { m_xref = xref; }

    bool tilingPatternFill(GfxState*, Gfx*, Catalog*, GfxTilingPattern*, const double*, int x0, int y0, int x1,
                           int y1, double, double) override
    {
        return !drawnCellByCell(x0, y0, x1, y1);
    }
    bool functionShadedFill(GfxState*, GfxFunctionShading*) override { return true; }
    bool axialShadedFill(GfxState*, GfxAxialShading*, double, double) override { return true; }
    bool radialShadedFill(GfxState*, GfxRadialShading*, double, double) override { return true; }
    bool gouraudTriangleShadedFill(GfxState*, GfxGouraudTriangleShading*) override { return true; }
    bool patchMeshShadedFill(GfxState*, GfxPatchMeshShading*) override { return true; }

    void drawChar(GfxState* state, double, double, double, double, double, double, CharCode, int, const Unicode*,
                  int) override
    {
        if ((state->getRender() & 3) != 3 && state->getFont())
            m_fonts.For(*state->getFont(), m_xref);
    }
    bool beginType3Char(GfxState*, double, double, double, double, CharCode, const Unicode*, int) override
    {
        return false;
    }

    // Pictures are not read; an inline one's data is passed over by Poppler up to its end.
    void drawImage(GfxState*, Object*, Stream*, int, int, GfxImageColorMap*, bool, const int*, bool) override {}
    void drawImageMask(GfxState*, Object*, Stream*, int, int, bool, bool, bool) override {}
    void drawMaskedImage(GfxState*, Object*, Stream*, int, int, GfxImageColorMap*, bool, Stream*, int, int, bool,
                         bool) override
    {
    }
    void drawSoftMaskedImage(GfxState*, Object*, Stream*, int, int, GfxImageColorMap*, bool, Stream*, int, int,
                             GfxImageColorMap*, bool) override
    {
    }

private:
    qint64 m_checksLeft;
    EmbeddedFonts& m_fonts;
    XRef* m_xref = nullptr;
};

class WalkDevice : public OutputDev {
public:
    WalkDevice(CVisitor& visitor, const PopplerFile::WalkOptions& options, CErrorHandler* errors,
               EmbeddedFonts& fonts)
        : m_visitor(visitor), m_options(options), m_errors(errors), m_fonts(fonts)
    {
    }

    void SetFrame(const PageFrame& frame) { m_frame = frame; }
    bool Stopped() const { return m_cancelled || m_truncated || m_failed; }
    bool Cancelled() const { return m_cancelled; }
    bool Failed() const { return m_failed; }
    bool Truncated() const { return m_truncated; }

    // Asked by Poppler every few operators, inside forms and patterns too.
    static bool AbortCheck(void* data)
    {
        auto* device = static_cast<WalkDevice*>(data);
        return device->CheckAbort();
    }

    bool CheckAbort()
    {
        if (Stopped())
            return true;
        // Poppler asks about every ten operators.
        m_operations += 10;
        if (m_operations > m_options.limits.maxOperations)
            Truncate();
        else if (m_visitor.CheckTimeout())
            m_cancelled = true;
        return Stopped();
    }

    // ---- What this device wants ----
    bool upsideDown() override { return true; }
    bool useDrawChar() override { return true; }
    // A Type 3 glyph is a drawing of its own: its paths and pictures come through as any others, and so does
    // text inside it, Type 3 glyphs nested in it too.
    bool interpretType3Chars() override { return true; }
    bool needNonText() override { return true; }
    bool useTilingPatternFill() override { return true; }

    void startPage(int, GfxState*, XRef* xref) override
    {
        m_xref = xref;
        m_clips.clear();
        m_stack.clear();
        if (m_options.clipToPage) {
            auto page = std::make_shared<CClip>();
            const QRectF r(QPointF(0, 0), m_frame.size);
            page->path.MoveTo(r.topLeft());
            page->path.LineTo(r.topRight());
            page->path.LineTo(r.bottomRight());
            page->path.LineTo(r.bottomLeft());
            page->path.Close();
            m_clips.push_back(page);
        }
    }

    void endPage() override { FlushText(); }

    void saveState(GfxState*) override { m_stack.push_back(m_clips); }
    void restoreState(GfxState*) override
    {
        FlushText();
        if (m_stack.empty())
            return;
        m_clips = std::move(m_stack.back());
        m_stack.pop_back();
    }

    // ---- Clips ----
    void clip(GfxState* state) override { AddClip(state, false); }
    void eoClip(GfxState* state) override { AddClip(state, true); }
    void clipToStrokePath(GfxState*) override { Report(ErrorUnimplemented); }

    // ---- Paths ----
    void stroke(GfxState* state) override
    {
        CPathObject object;
        object.path = convertPath(state, state->getPath(), m_frame.toPage);
        object.stroke = strokeColour(state);
        object.lineStyle = lineStyleOf(state, 1.0);
        object.blend = blendOf(state);
        EmitPath(object);
    }
    void fill(GfxState* state) override { FillPath(state, false); }
    void eoFill(GfxState* state) override { FillPath(state, true); }

    bool tilingPatternFill(GfxState*, Gfx*, Catalog*, GfxTilingPattern*, const double*, int x0, int y0, int x1,
                           int y1, double, double) override
    {
        if (drawnCellByCell(x0, y0, x1, y1) && !Stopped())
            return false;
        Report(ErrorUnimplemented);
        return true;
    }

    // ---- Smooth shadings ----
    // Lines and concentric circles become one gradient filling the clip, as the file draws them; Poppler's own
    // bands for them would arrive as hundreds of slivers whose edges show through one another.
    // Meshes of triangles and patches, function shadings and circles that are not concentric become one picture
    // of them.
    bool useShadedFills(int type) override { return walkDrawsShading(type); }

    bool functionShadedFill(GfxState* state, GfxFunctionShading* shading) override
    {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        shading->getDomain(&x0, &y0, &x1, &y1);
        const double* m = shading->getMatrix();
        const QTransform domainToUser(m[0], m[1], m[2], m[3], m[4], m[5]);
        GfxColorSpace* space = shading->getColorSpace();
        const QRectF domain = QRectF(QPointF(x0, y0), QPointF(x1, y1)).normalized();
        EmitShadingPicture(state, domainToUser, [&](const QPointF& p) -> std::optional<QColor> {
            if (p.x() < domain.left() || p.x() > domain.right() || p.y() < domain.top() || p.y() > domain.bottom())
                return std::nullopt;
            GfxColor colour;
            shading->getColor(p.x(), p.y(), &colour);
            return MeshColour(state, space, colour);
        });
        return true;
    }

    bool gouraudTriangleShadedFill(GfxState* state, GfxGouraudTriangleShading* shading) override
    {
        std::vector<ShadedTriangle> triangles;
        for (int i = 0; i < shading->getNTriangles() && MeshHasRoom(triangles, i); ++i) {
            double x[3], y[3];
            GfxColor colours[3];
            if (shading->isParameterized()) {
                double t[3];
                shading->getTriangle(i, &x[0], &y[0], &t[0], &x[1], &y[1], &t[1], &x[2], &y[2], &t[2]);
                for (int k = 0; k < 3; ++k)
                    shading->getParameterizedColor(t[k], &colours[k]);
            } else {
                shading->getTriangle(i, &x[0], &y[0], &colours[0], &x[1], &y[1], &colours[1], &x[2], &y[2], &colours[2]);
            }
            ShadedTriangle triangle;
            for (int k = 0; k < 3; ++k)
                triangle[size_t(k)] = {toPoint(state, m_frame.toPage, x[k], y[k]),
                                       MeshColour(state, shading->getColorSpace(), colours[k])};
            triangles.push_back(triangle);
        }
        EmitMesh(state, triangles);
        return true;
    }

    bool patchMeshShadedFill(GfxState* state, GfxPatchMeshShading* shading) override
    {
        std::vector<ShadedTriangle> triangles;
        GfxColorSpace* space = shading->getColorSpace();
        const int comps = std::clamp(space->getNComps(), 1, int(gfxColorMaxComps));
        for (int i = 0; i < shading->getNPatches() && MeshHasRoom(triangles, i); ++i) {
            const GfxPatch* patch = shading->getPatch(i);
            std::array<std::array<QPointF, 4>, 4> points;
            for (size_t a = 0; a < 4; ++a)
                for (size_t b = 0; b < 4; ++b)
                    points[a][b] = toPoint(state, m_frame.toPage, patch->x[a][b], patch->y[a][b]);
            // The corners at points [0][0], [0][3], [3][0] and [3][3].
            std::array<QColor, 4> corners;
            for (size_t k = 0; k < 4; ++k) {
                const GfxPatch::ColorValue& value = patch->color[k / 2][k % 2];
                GfxColor colour;
                if (shading->isParameterized()) {
                    shading->getParameterizedColor(value.c[0], &colour);
                } else {
                    // This Poppler keeps a patch's colours already in its fixed-point scale.
                    for (int c = 0; c < comps; ++c)
                        colour.c[c] = GfxColorComp(std::clamp(value.c[c], 0.0, double(gfxColorComp1)));
                }
                corners[k] = MeshColour(state, space, colour);
            }
            const std::vector<ShadedTriangle> pieces = PatchTriangles(points, corners, kMeshPixelsPerPoint);
            triangles.insert(triangles.end(), pieces.begin(), pieces.end());
        }
        EmitMesh(state, triangles);
        return true;
    }

    bool axialShadedFill(GfxState* state, GfxAxialShading* shading, double, double) override
    {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        shading->getCoords(&x0, &y0, &x1, &y1);
        CGradient gradient;
        gradient.kind = CGradient::Kind::Linear;
        gradient.start = toPoint(state, m_frame.toPage, x0, y0);
        gradient.end = toPoint(state, m_frame.toPage, x1, y1);
        gradient.stops = SampleStops(state, shading, [](double s) { return s; });
        return EmitGradient(state, std::move(gradient));
    }

    bool radialShadedFill(GfxState* state, GfxRadialShading* shading, double, double) override
    {
        double x0 = 0, y0 = 0, r0 = 0, x1 = 0, y1 = 0, r1 = 0;
        shading->getCoords(&x0, &y0, &r0, &x1, &y1, &r1);
        if (std::hypot(x1 - x0, y1 - y0) > 1e-6 * std::max(1.0, r1) || !(r1 > r0) || r0 < 0) {
            EmitShadingPicture(state, QTransform(), [&](const QPointF& p) -> std::optional<QColor> {
                const std::optional<double> s = RadialParameter(p, x0, y0, r0, x1, y1, r1, shading->getExtend0(),
                                                                shading->getExtend1());
                if (!s)
                    return std::nullopt;
                GfxColor colour;
                shading->getColor(shading->getDomain0() + *s * (shading->getDomain1() - shading->getDomain0()), &colour);
                return MeshColour(state, shading->getColorSpace(), colour);
            });
            return true;
        }
        CGradient gradient;
        gradient.kind = CGradient::Kind::Radial;
        gradient.start = toPoint(state, m_frame.toPage, x0, y0);
        gradient.end = toPoint(state, m_frame.toPage, x0 + r1, y0);
        gradient.stops = SampleStops(state, shading, [r0, r1](double s) { return (r0 + s * (r1 - r0)) / r1; });
        return EmitGradient(state, std::move(gradient));
    }

    // ---- Text ----
    void drawChar(GfxState* state, double x, double y, double dx, double dy, double, double, CharCode code,
                  int nBytes, const Unicode* u, int uLen) override
    {
        const int render = state->getRender() & 3;
        if (render == 3 || !state->getFont() || Stopped())
            return;   // invisible text (a scanned page's words) draws nothing
        double m11 = 0, m12 = 0, m21 = 0, m22 = 0;
        state->getFontTransMat(&m11, &m12, &m21, &m22);
        const double h = state->getHorizScaling();
        // Device space: the baseline's em vector and the up vector (upside down, so y grows downwards).
        const QTransform& toPage = m_frame.toPage;
        const QPointF base = toPage.map(QPointF(m11 * h, m12)) - toPage.map(QPointF(0, 0));
        const QPointF up = toPage.map(QPointF(m21, m22)) - toPage.map(QPointF(0, 0));
        const double size = std::hypot(up.x(), up.y());
        if (!(size > 1e-3) || !std::isfinite(size))
            return;
        const QPointF origin = toPoint(state, toPage, x, y);
        double ax = 0, ay = 0;
        state->transformDelta(dx, dy, &ax, &ay);
        const QPointF advance = toPage.map(QPointF(ax, ay)) - toPage.map(QPointF(0, 0));
        // Layout space (points at the text's size, y down) onto the page.
        const QTransform layout(base.x() / size, base.y() / size, -up.x() / size, -up.y() / size, origin.x(),
                                origin.y());

        GfxFont* font = state->getFont().get();
        const QColor fill = fillColour(state);
        const QColor strokeC = strokeColour(state);
        const bool stroked = render == 1 || render == 2;
        const bool filled = render == 0 || render == 2;

        // The character and word spacing the file adds after each glyph and each single-byte space, along the
        // baseline of layout space: a justified line keeps its wide word gaps.
        const bool space = nBytes == 1 && code == 32;
        const double letterSpacing = SpacingAlongBaseline(state, layout, state->getCharSpace());
        const double wordSpacing = space ? SpacingAlongBaseline(state, layout, state->getWordSpace()) : 0.0;
        const bool spacingFits = !m_run || (std::abs(m_run->letterSpacing - letterSpacing) < 1e-3 &&
                                            (!space || !m_runSpaced || std::abs(m_run->wordSpacing - wordSpacing) < 1e-3));
        if (!m_run || !SameStyle(font, size, layout, fill, strokeC, filled, stroked) || m_run->blend != blendOf(state) ||
            !spacingFits || !Continues(origin, size))
            StartRun(state, font, size, layout, fill, strokeC, filled, stroked);
        else if (m_gapNeedsSpace && !m_run->text.endsWith(QLatin1Char(' ')))
            m_run->text += QLatin1Char(' ');
        m_run->letterSpacing = letterSpacing;
        if (space) {
            m_run->wordSpacing = wordSpacing;
            m_runSpaced = true;
        }
        for (int i = 0; i < uLen; ++i) {
            const char32_t c = char32_t(u[i]);
            if (c == 0 || c > 0x10FFFF)
                continue;
            m_run->text += QString::fromUcs4(&c, 1);
        }
        m_runEnd = origin + advance;
    }

    bool beginType3Char(GfxState*, double, double, double, double, CharCode, const Unicode*, int) override
    {
        FlushText();
        return false;   // nothing is cached: the glyph's procedure is drawn
    }

    void endString(GfxState*) override
    {
        if (m_options.textFidelity != 0)
            FlushText();
    }
    void endTextObject(GfxState*) override { FlushText(); }

    // ---- Pictures ----
    void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                   bool interpolate, const int* maskColors, bool) override
    {
        // Only a picture object of the file has bytes of its own to read: those of a picture within the page's
        // content are read as they are decoded.
        const bool own = ref && ref->isRef() && !maskColors && state->getFillOpacity() >= 1.0;
        EmitPicture(state, str, width, height, colorMap, maskColors, MaskPixels(), interpolate,
                    own ? PlainJpegFile(str, width, height, colorMap) : QByteArray());
    }

    void drawMaskedImage(GfxState* state, Object*, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                         bool interpolate, Stream* maskStr, int maskWidth, int maskHeight, bool maskInvert,
                         bool) override
    {
        MaskPixels mask;
        if (ReadStencil(maskStr, maskWidth, maskHeight, maskInvert, true, mask))
            EmitPicture(state, str, width, height, colorMap, nullptr, mask, interpolate);
    }

    void drawSoftMaskedImage(GfxState* state, Object*, Stream* str, int width, int height,
                             GfxImageColorMap* colorMap, bool interpolate, Stream* maskStr, int maskWidth,
                             int maskHeight, GfxImageColorMap* maskColorMap, bool) override
    {
        MaskPixels mask;
        if (ReadSoftMask(maskStr, maskWidth, maskHeight, maskColorMap, mask))
            EmitPicture(state, str, width, height, colorMap, nullptr, mask, interpolate);
    }

    // A stencil: the fill colour painted where the mask says so.
    void drawImageMask(GfxState* state, Object*, Stream* str, int width, int height, bool invert, bool interpolate,
                       bool) override
    {
        MaskPixels mask;
        if (!ReadStencil(str, width, height, invert, false, mask))
            return;
        const QColor fill = fillColour(state);
        const quint32 colour = fill.rgb() & 0xFFFFFF;
        const int alpha = fill.alpha();
        QImage picture(mask.width, mask.height, QImage::Format_ARGB32);
        if (picture.isNull())
            return;
        for (int y = 0; y < mask.height; ++y) {
            auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
            for (int x = 0; x < mask.width; ++x)
                row[x] = quint32(mask.alpha[size_t(y) * size_t(mask.width) + size_t(x)] * alpha / 255) << 24 | colour;
        }
        EmitBitmap(state, picture, QSize(width, height), !interpolate);
    }

    void setSoftMask(GfxState*, const double*, bool, Function*, GfxColor*) override
    {
        Report(ErrorTransparency);
    }

    // ---- Transparency groups ----
    // A group's content arrives between its begin and end; the paint that follows says how the group goes
    // onto the page. A soft mask's group draws nothing of its own: its content is left out.
    void beginTransparencyGroup(GfxState*, const double*, GfxColorSpace*, bool isolated, bool knockout,
                                bool forSoftMask) override
    {
        FlushText();
        m_groups.push_back({isolated, knockout, forSoftMask});
        if (forSoftMask)
            ++m_softMaskDepth;
        else
            m_visitor.BeginGroup();
    }

    void endTransparencyGroup(GfxState*) override
    {
        FlushText();
        if (m_groups.empty())
            return;
        const OpenGroup group = m_groups.back();
        m_groups.pop_back();
        if (group.forSoftMask)
            --m_softMaskDepth;
        else
            m_painting.push_back(group);
    }

    void paintTransparencyGroup(GfxState* state, const double*) override
    {
        if (m_painting.empty())
            return;
        const OpenGroup group = m_painting.back();
        m_painting.pop_back();
        CGroupStyle style;
        style.opacity = std::clamp(state->getFillOpacity(), 0.0, 1.0);
        style.blend = blendOf(state);
        style.isolated = group.isolated;
        style.knockout = group.knockout;
        m_visitor.EndGroup(style);
    }

private:
    struct OpenGroup {
        bool isolated = false;
        bool knockout = false;
        bool forSoftMask = false;
    };

    static CBlend blendOf(const GfxState* state)
    {
        const int mode = int(state->getBlendMode());
        return mode >= int(gfxBlendNormal) && mode <= int(gfxBlendLuminosity) ? CBlend(mode) : CBlend::Normal;
    }

    struct RunKey {
        GfxFont* font = nullptr;
        double size = 0;
        QTransform layout;
        QColor fill;
        QColor stroke;
        bool filled = false;
        bool stroked = false;
    };

    void Report(int type)
    {
        if (m_errors)
            m_errors->OnError(type);
    }

    void Truncate()
    {
        if (!m_truncated)
            Report(ErrorContentLimit);
        m_truncated = true;
    }

    // Counts an element; false once the page has given as many as it may.
    bool TakeElement()
    {
        if (Stopped() || m_softMaskDepth > 0)
            return false;
        if (++m_elements > m_options.limits.maxElements) {
            Truncate();
            return false;
        }
        return true;
    }

    void AddClip(GfxState* state, bool evenOdd)
    {
        FlushText();
        auto clip = std::make_shared<CClip>();
        clip->path = convertPath(state, state->getPath(), m_frame.toPage);
        clip->evenOdd = evenOdd;
        m_clips.push_back(std::move(clip));
    }

    void FillPath(GfxState* state, bool evenOdd)
    {
        CPathObject object;
        object.path = convertPath(state, state->getPath(), m_frame.toPage);
        object.fill = fillColour(state);
        object.evenOdd = evenOdd;
        object.blend = blendOf(state);
        EmitPath(object);
    }

    // The colours of a shading along its parameter, as few keys as keep every sample within a step of its
    // colour; offsetOf places a sample's share of the parameter (0..1) on the gradient.
    template <class OffsetOf>
    static std::vector<std::pair<double, QColor>> SampleStops(GfxState* state, GfxUnivariateShading* shading,
                                                              OffsetOf offsetOf)
    {
        constexpr int kSamples = 64;
        constexpr double kTolerance = 1.5 / 255.0;
        const double opacity = state->getFillOpacity();
        const double t0 = shading->getDomain0();
        const double t1 = shading->getDomain1();
        std::vector<std::pair<double, QColor>> samples;
        for (int i = 0; i <= kSamples; ++i) {
            const double s = double(i) / kSamples;
            GfxColor colour;
            shading->getColor(t0 + s * (t1 - t0), &colour);
            GfxRGB rgb;
            shading->getColorSpace()->getRGB(&colour, &rgb);
            samples.emplace_back(offsetOf(s), rgbColour(rgb, opacity));
        }
        const auto onRamp = [](const std::pair<double, QColor>& a, const std::pair<double, QColor>& m,
                               const std::pair<double, QColor>& b) {
            const double f = (m.first - a.first) / std::max(1e-9, b.first - a.first);
            const auto near = [f](float ca, float cm, float cb) { return std::abs(ca + f * (cb - ca) - cm) <= kTolerance; };
            return near(a.second.redF(), m.second.redF(), b.second.redF()) &&
                   near(a.second.greenF(), m.second.greenF(), b.second.greenF()) &&
                   near(a.second.blueF(), m.second.blueF(), b.second.blueF());
        };
        std::vector<std::pair<double, QColor>> stops{samples.front()};
        for (size_t i = 1; i + 1 < samples.size(); ++i) {
            if (!onRamp(stops.back(), samples[i], samples[i + 1]))
                stops.push_back(samples[i]);
        }
        stops.push_back(samples.back());
        return stops;
    }

    static constexpr double kMeshPixelsPerPoint = 2.0;
    static constexpr size_t kMaxMeshTriangles = 2000000;

    static QColor MeshColour(GfxState* state, GfxColorSpace* space, const GfxColor& colour)
    {
        GfxRGB rgb;
        space->getRGB(&colour, &rgb);
        return rgbColour(rgb, state->getFillOpacity());
    }

    // Whether a mesh may take its next piece: the visitor may stop a long one, and one larger than any drawing
    // needs is cut short.
    bool MeshHasRoom(const std::vector<ShadedTriangle>& triangles, int piece)
    {
        if (triangles.size() >= kMaxMeshTriangles) {
            Report(ErrorContentLimit);
            return false;
        }
        return !((piece % 256 == 0) ? CheckAbort() : Stopped());
    }

    // The mesh as one picture over the area it covers.
    void EmitMesh(GfxState* state, const std::vector<ShadedTriangle>& triangles)
    {
        FlushText();
        if (Stopped())
            return;
        const std::optional<MeshPicture> picture =
            DrawShadedTriangles(triangles, kMeshPixelsPerPoint, m_options.limits.maxPicturePixels);
        if (!picture || !TakeElement())
            return;
        CBitmapObject object;
        object.image = picture->image;
        object.sourceSize = picture->image.size();
        object.blend = blendOf(state);
        const QRectF& area = picture->area;
        object.transform = QTransform(area.width(), 0, 0, area.height(), area.left(), area.top());
        m_visitor.VisitBitmap(object, m_clips);
    }

    // Where a point p lies on a shading between two circles (0 on the first, 1 on the second): the largest
    // parameter whose circle passes through p, held to the ends when they extend; none where no circle paints.
    static std::optional<double> RadialParameter(const QPointF& p, double x0, double y0, double r0, double x1,
                                                 double y1, double r1, bool extend0, bool extend1)
    {
        const double cx = x1 - x0, cy = y1 - y0, dr = r1 - r0;
        const double px = p.x() - x0, py = p.y() - y0;
        const double a = cx * cx + cy * cy - dr * dr;
        const double b = px * cx + py * cy + r0 * dr;
        const double c = px * px + py * py - r0 * r0;
        std::array<double, 2> roots{};
        int count = 0;
        if (std::abs(a) < 1e-9) {
            if (std::abs(b) > 1e-12)
                roots[size_t(count++)] = c / (2 * b);
        } else {
            const double discriminant = b * b - a * c;
            if (discriminant < 0)
                return std::nullopt;
            const double root = std::sqrt(discriminant);
            roots = {(b + root) / a, (b - root) / a};
            if (roots[0] < roots[1])
                std::swap(roots[0], roots[1]);
            count = 2;
        }
        for (int i = 0; i < count; ++i) {
            const double s = roots[size_t(i)];
            if (r0 + s * dr < 0 || (s > 1 && !extend1) || (s < 0 && !extend0))
                continue;
            return std::clamp(s, 0.0, 1.0);
        }
        return std::nullopt;
    }

    // A shading drawn point by point over the area the clips leave (the page without clips), as one picture:
    // toUser takes the shading's own space to user space, and colourAt answers a point of the shading's space
    // (none: nothing is painted there).
    template <class ColourAt>
    void EmitShadingPicture(GfxState* state, const QTransform& toUser, ColourAt colourAt)
    {
        FlushText();
        const QRectF page(QPointF(0, 0), m_frame.size);
        const QRectF area = m_clips.empty() ? page : m_clips.back()->path.Bounds();
        const double* m = state->getCTM();
        bool invertible = false;
        const QTransform fromPage =
            (toUser * QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * m_frame.toPage).inverted(&invertible);
        if (!invertible || area.isEmpty() || Stopped())
            return;
        double scale = kMeshPixelsPerPoint;
        const double pixels = area.width() * area.height() * scale * scale;
        if (pixels > double(m_options.limits.maxPicturePixels))
            scale *= std::sqrt(double(m_options.limits.maxPicturePixels) / pixels);
        const int width = std::max(1, int(std::ceil(area.width() * scale)));
        const int height = std::max(1, int(std::ceil(area.height() * scale)));
        QImage picture(width, height, QImage::Format_ARGB32);
        if (picture.isNull())
            return;
        for (int y = 0; y < height; ++y) {
            if (CheckRow(y))
                return;
            auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const QPointF at(area.left() + (x + 0.5) * area.width() / width,
                                 area.top() + (y + 0.5) * area.height() / height);
                const std::optional<QColor> colour = colourAt(fromPage.map(at));
                row[x] = colour ? colour->rgba() : 0u;
            }
        }
        if (!TakeElement())
            return;
        CBitmapObject object;
        object.image = picture;
        object.sourceSize = picture.size();
        object.blend = blendOf(state);
        object.transform = QTransform(area.width(), 0, 0, area.height(), area.left(), area.top());
        m_visitor.VisitBitmap(object, m_clips);
    }

    // The gradient fills the area the clips leave: the innermost clip's bounds (the clips cut it to shape), or
    // the page.
    bool EmitGradient(GfxState* state, CGradient gradient)
    {
        const QRectF area = m_clips.empty() ? QRectF(QPointF(0, 0), m_frame.size) : m_clips.back()->path.Bounds();
        if (area.isEmpty())
            return true;
        CPathObject object;
        object.path.MoveTo(area.topLeft());
        object.path.LineTo(area.topRight());
        object.path.LineTo(area.bottomRight());
        object.path.LineTo(area.bottomLeft());
        object.path.Close();
        object.gradient = std::move(gradient);
        object.blend = blendOf(state);
        EmitPath(object);
        return true;
    }

    void EmitPath(const CPathObject& object)
    {
        FlushText();
        if (object.path.IsEmpty() || !TakeElement())
            return;
        m_visitor.VisitPath(object, m_clips);
    }

    // A spacing of the text state (unscaled text space units) as a length along the baseline in layout space.
    QPointF LayoutDelta(GfxState* state, const QTransform& layout, double along) const
    {
        double ux = 0, uy = 0, dx = 0, dy = 0;
        state->textTransformDelta(along * state->getHorizScaling(), 0, &ux, &uy);
        state->transformDelta(ux, uy, &dx, &dy);
        const QPointF page = m_frame.toPage.map(QPointF(dx, dy)) - m_frame.toPage.map(QPointF(0, 0));
        bool invertible = false;
        const QTransform back = QTransform(layout.m11(), layout.m12(), layout.m21(), layout.m22(), 0, 0).inverted(&invertible);
        return invertible ? back.map(page) : QPointF();
    }
    double SpacingAlongBaseline(GfxState* state, const QTransform& layout, double spacing) const
    {
        if (spacing == 0 || !std::isfinite(spacing))
            return 0.0;
        const double along = LayoutDelta(state, layout, spacing).x();
        return std::isfinite(along) ? along : 0.0;
    }

    bool SameStyle(GfxFont* font, double size, const QTransform& layout, const QColor& fill, const QColor& stroke,
                   bool filled, bool stroked) const
    {
        const RunKey& k = m_runKey;
        const auto near = [](double a, double b) { return std::abs(a - b) < 1e-3; };
        return k.font == font && near(k.size, size) && near(k.layout.m11(), layout.m11()) &&
               near(k.layout.m12(), layout.m12()) && near(k.layout.m21(), layout.m21()) &&
               near(k.layout.m22(), layout.m22()) && k.fill == fill && k.stroke == stroke && k.filled == filled &&
               k.stroked == stroked;
    }

    // Whether a glyph at origin carries on the current run: on its baseline, where the last glyph ended or,
    // when runs of a line are joined, after a gap of at most one em (a space).
    bool Continues(const QPointF& origin, double size)
    {
        bool invertible = false;
        const QTransform back = m_runKey.layout.inverted(&invertible);
        if (!invertible)
            return false;
        const QPointF expected = back.map(m_runEnd);
        const QPointF actual = back.map(origin);
        const double along = actual.x() - expected.x();
        const double across = actual.y() - expected.y();
        m_gapNeedsSpace = false;
        if (std::abs(across) > 0.05 * size)
            return false;
        if (std::abs(along) <= 0.15 * size)
            return true;
        if (m_options.textFidelity == 0 && along > 0 && along <= 1.0 * size) {
            m_gapNeedsSpace = true;
            return true;
        }
        return false;
    }

    void StartRun(GfxState* state, GfxFont* font, double size, const QTransform& layout, const QColor& fill,
                  const QColor& stroke, bool filled, bool stroked)
    {
        FlushText();
        m_runKey = RunKey{font, size, layout, fill, stroke, filled, stroked};
        m_runSpaced = false;
        m_run = std::make_unique<CColumnObject>();
        m_run->size = size;
        m_run->transform = layout;
        m_run->blend = blendOf(state);
        ParseFontName(fontNameOf(*font), m_run->family, m_run->weight, m_run->italic);
        if (font->isBold())
            m_run->weight = std::max(m_run->weight, 700);
        if (font->isItalic())
            m_run->italic = true;
        m_run->embeddedFont = m_fonts.For(*font, m_xref);
        m_run->serif = font->isSerif();
        m_run->fixedPitch = font->isFixedWidth();
        if (filled)
            m_run->fill = fill;
        if (stroked) {
            m_run->stroke = stroke;
            const double scale = lengthScale(layout);
            m_run->lineStyle = lineStyleOf(state, scale > 1e-9 ? 1.0 / scale : 1.0);
        }
        const double ascent = std::clamp(font->getAscent(), 0.5, 1.2);
        const double descent = std::clamp(-font->getDescent(), 0.0, 0.5);
        m_run->box = QRectF(0, -ascent * size, 0, (ascent + descent) * size);
        m_runClips = m_clips;
        m_runEnd = layout.map(QPointF(0, 0));
    }

    void FlushText()
    {
        if (!m_run)
            return;
        std::unique_ptr<CColumnObject> run = std::move(m_run);
        bool invertible = false;
        const QTransform back = m_runKey.layout.inverted(&invertible);
        if (invertible)
            run->box.setRight(std::max(0.0, back.map(m_runEnd).x()));
        if (run->IsEmpty() || !TakeElement())
            return;
        run->text = LogicalFromVisual(run->text);
        m_visitor.VisitColumn(*run, m_runClips);
    }

    // ---- Pictures ----
    bool PictureTooLarge(int width, int height)
    {
        if (width <= 0 || height <= 0 || qint64(width) * qint64(height) > m_options.limits.maxSourcePicturePixels) {
            Report(ErrorPictureSkipped);
            return true;
        }
        return false;
    }

    // The alpha of a mask's reduced picture.
    static void TakeMask(const QImage& reduced, MaskPixels& mask)
    {
        mask.width = reduced.width();
        mask.height = reduced.height();
        mask.alpha.resize(size_t(mask.width) * size_t(mask.height));
        for (int y = 0; y < mask.height; ++y) {
            const auto* line = reinterpret_cast<const quint32*>(reduced.constScanLine(y));
            for (int x = 0; x < mask.width; ++x)
                mask.alpha[size_t(y) * size_t(mask.width) + size_t(x)] = (line[x] >> 24) & 0xFF;
        }
    }

    // A stencil mask, read no larger than a picture may be.
    bool ReadStencil(Stream* str, int width, int height, bool invert, bool opaqueWhenSet, MaskPixels& mask)
    {
        FlushText();
        if (!str || PictureTooLarge(width, height) || Stopped())
            return false;
        const std::optional<QImage> reduced =
            ReadPicture(str, width, height, 1, 1, [&](int, const unsigned char* line, quint32* row) {
                for (int x = 0; x < width; ++x) {
                    const bool set = (line[x] ^ (invert ? 1 : 0)) != 0;
                    row[x] = set == opaqueWhenSet ? 0xFF000000u : 0u;
                }
            });
        if (!reduced)
            return false;
        TakeMask(*reduced, mask);
        return true;
    }

    bool ReadSoftMask(Stream* str, int width, int height, GfxImageColorMap* colorMap, MaskPixels& mask)
    {
        FlushText();
        if (!str || !colorMap || PictureTooLarge(width, height) || Stopped())
            return false;
        std::vector<unsigned char> grey(size_t(width), 0);
        const std::optional<QImage> reduced = ReadPicture(
            str, width, height, colorMap->getNumPixelComps(), colorMap->getBits(),
            [&](int, const unsigned char* line, quint32* row) {
                colorMap->getGrayLine(const_cast<unsigned char*>(line), grey.data(), width);
                for (int x = 0; x < width; ++x)
                    row[x] = quint32(grey[size_t(x)]) << 24;
            });
        if (!reduced)
            return false;
        TakeMask(*reduced, mask);
        return true;
    }

    // Every 64 rows, the visitor may stop a long picture.
    bool CheckRow(int y) { return (y % 64 == 0) ? CheckAbort() : Stopped(); }

    using RowConverter = std::function<void(int y, const unsigned char* line, quint32* row)>;

    // The rows of a picture's samples, each made into 0xAARRGGBB pixels by convert, reduced to the picture
    // limit. None when the walk stopped, the picture could not be read, or its decoder ran over its bounds.
    std::optional<QImage> ReadPicture(Stream* str, int width, int height, int comps, int bits,
                                      const RowConverter& convert)
    {
        if (!WholePictureDecoder(str))
            return ReadRows(str, width, height, comps, bits, convert, true);
        // Decoders that build the whole picture before its first row (JBIG2, JPEG 2000, JPEG) can be made to
        // allocate and compute without end by a tiny file: they run in a child process under bounds.
        const OCBoundedChild::Bounds bounds = DecodeBounds(m_options.limits, width, height);
        const OCBoundedChild::Result child = OCBoundedChild::Run(
            [&](int fd) {
                const std::optional<QImage> image = ReadRows(str, width, height, comps, bits, convert, false);
                return image && OrvexGDI::WriteChildPicture(fd, *image);
            },
            bounds, [this] { return m_visitor.CheckTimeout(); });
        switch (child.outcome) {
        case OCBoundedChild::Outcome::Finished:
            if (std::optional<QImage> image = OrvexGDI::ReadChildPicture(child.output))
                return image;
            Report(ErrorPictureSkipped);
            return std::nullopt;
        case OCBoundedChild::Outcome::Cancelled:
            m_cancelled = true;
            return std::nullopt;
        case OCBoundedChild::Outcome::OverMemory:
        case OCBoundedChild::Outcome::OverTime:
            // A picture built to exhaust the reader: the file is not imported.
            Report(ErrorContentLimit);
            m_failed = true;
            return std::nullopt;
        case OCBoundedChild::Outcome::Failed:
            break;
        }
        Report(ErrorPictureSkipped);
        return std::nullopt;
    }

    // What a sound decoder needs for a picture of the size the file declares, within the caps.
    static OCBoundedChild::Bounds DecodeBounds(const CWalkLimits& limits, int width, int height)
    {
        const qint64 pixels = qint64(width) * qint64(height);
        OCBoundedChild::Bounds bounds;
        bounds.memoryBytes =
            std::min(limits.maxDecodeBytes, limits.decodeBaseBytes + pixels * limits.decodeBytesPerPixel);
        const qint64 ms = limits.decodeBaseMilliseconds + pixels / std::max<qint64>(1, limits.decodePixelsPerMillisecond);
        bounds.milliseconds = int(std::min<qint64>(limits.maxDecodeMilliseconds, ms));
        bounds.maxOutputBytes = OrvexGDI::ChildPictureBytes(limits.maxPicturePixels);
        return bounds;
    }

    static bool WholePictureDecoder(Stream* str)
    {
        for (Stream* s = str; s; s = s->getNextStream()) {
            const StreamKind kind = s->getKind();
            if (kind == strJBIG2 || kind == strJPX || kind == strDCT)
                return true;
        }
        return false;
    }

    std::optional<QImage> ReadRows(Stream* str, int width, int height, int comps, int bits,
                                   const RowConverter& convert, bool checked)
    {
        PictureReducer reducer(width, height, m_options.limits.maxPicturePixels);
        if (!reducer.IsValid())
            return std::nullopt;
        ImageStream image(str, width, comps, bits);
        image.reset();
        std::vector<quint32> row(size_t(width), 0);
        for (int y = 0; y < height && !(checked && CheckRow(y)); ++y) {
            const unsigned char* line = image.getLine();
            if (!line)
                break;
            convert(y, line, row.data());
            reducer.AddRow(y, row.data());
        }
        image.close();
        if (checked && Stopped())
            return std::nullopt;
        return reducer.Finish();
    }

    // A picture of one bit a sample has hard edges: unless the file asks for smoothing, it is enlarged without.
    // The JPEG file a picture is, when its pixels are the file's decoded as any reader would: grey or RGB, eight
    // bits, nothing to decode first or after (decode parameters, a decode range), within the caps. Empty otherwise.
    static QByteArray PlainJpegFile(Stream* str, int width, int height, GfxImageColorMap* colorMap)
    {
        if (!str || str->getKind() != strDCT || !colorMap || !colorMap->isOk() || colorMap->getBits() != 8)
            return {};
        const GfxColorSpaceMode mode = colorMap->getColorSpace()->getMode();
        const int comps = colorMap->getNumPixelComps();
        if (!((mode == csDeviceGray && comps == 1) || (mode == csDeviceRGB && comps == 3)))
            return {};
        for (int c = 0; c < comps; ++c)
            if (colorMap->getDecodeLow(c) != 0.0 || colorMap->getDecodeHigh(c) != 1.0)
                return {};
        Dict* dict = str->getDict();
        if (!dict || !dict->lookup("DecodeParms").isNull() || !dict->lookup("DP").isNull())
            return {};
        Stream* source = str->getNextStream();
        if (!source)
            return {};
        // A photo's file is far smaller than its pixels: a longer one is not a plain photo.
        const qint64 cap = std::min<qint64>(qint64(width) * height * comps + (1 << 20), qint64(256) << 20);
        QByteArray bytes;
        source->reset();
        unsigned char buffer[65536];
        for (int read; (read = source->doGetChars(int(sizeof buffer), buffer)) > 0;) {
            if (bytes.size() + read > cap) {
                bytes.clear();
                break;
            }
            bytes.append(reinterpret_cast<const char*>(buffer), read);
        }
        source->close();
        // The header must say what the file says: its size and its colour components.
        if (!OrvexGDI::FilterManager::IsEmbeddableJpeg(bytes))
            return {};
        QBuffer device(&bytes);
        device.open(QIODevice::ReadOnly);
        const QImageReader header(&device, "jpeg");
        const bool grey = header.imageFormat() == QImage::Format_Grayscale8;
        return header.size() == QSize(width, height) && grey == (comps == 1) ? bytes : QByteArray();
    }

    void EmitPicture(GfxState* state, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                     const int* maskColors, const MaskPixels& mask, bool interpolate, const QByteArray& jpeg = {})
    {
        FlushText();
        if (!str || !colorMap || !colorMap->isOk() || PictureTooLarge(width, height) || Stopped())
            return;
        const int comps = colorMap->getNumPixelComps();
        const int bits = colorMap->getBits();
        if (comps <= 0 || comps > gfxColorMaxComps || bits <= 0 || bits > 16)
            return;
        std::vector<unsigned int> rgb(size_t(width), 0);
        const double opacity = std::clamp(state->getFillOpacity(), 0.0, 1.0);
        const std::optional<QImage> picture =
            ReadPicture(str, width, height, comps, bits, [&](int y, const unsigned char* line, quint32* row) {
                colorMap->getRGBLine(const_cast<unsigned char*>(line), rgb.data(), width);
                for (int x = 0; x < width; ++x) {
                    int alpha = mask.At(x, y, width, height);
                    if (maskColors) {
                        bool keyed = true;
                        for (int c = 0; c < comps && keyed; ++c) {
                            const int v = line[size_t(x) * size_t(comps) + size_t(c)];
                            keyed = v >= maskColors[2 * c] && v <= maskColors[2 * c + 1];
                        }
                        if (keyed)
                            alpha = 0;
                    }
                    alpha = int(std::lround(alpha * opacity));
                    row[x] = quint32(alpha) << 24 | (rgb[size_t(x)] & 0xFFFFFF);
                }
            });
        if (picture)
            EmitBitmap(state, *picture, QSize(width, height), bits == 1 && !interpolate,
                       picture->size() == QSize(width, height) ? jpeg : QByteArray());
    }

    void EmitBitmap(GfxState* state, const QImage& picture, const QSize& source, bool sharp,
                    const QByteArray& jpeg = {})
    {
        if (picture.isNull() || Stopped() || !TakeElement())
            return;
        const double* m = state->getCTM();
        CBitmapObject object;
        object.image = picture;
        object.jpeg = jpeg;
        object.sourceSize = source;
        object.sharp = sharp;
        object.blend = blendOf(state);
        // The picture's first row is at the top of the unit square of user space.
        object.transform = QTransform(1, 0, 0, -1, 0, 1) * QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) *
                           m_frame.toPage;
        m_visitor.VisitBitmap(object, m_clips);
    }

    CVisitor& m_visitor;
    PopplerFile::WalkOptions m_options;
    CErrorHandler* m_errors;
    EmbeddedFonts& m_fonts;
    XRef* m_xref = nullptr;
    PageFrame m_frame;
    ClipChain m_clips;
    std::vector<ClipChain> m_stack;
    qint64 m_operations = 0;
    int m_elements = 0;
    bool m_cancelled = false;
    bool m_truncated = false;
    bool m_failed = false;
    std::vector<OpenGroup> m_groups;     // begun and not yet ended
    std::vector<OpenGroup> m_painting;   // ended, waiting for their paint
    int m_softMaskDepth = 0;
    // The run of text being gathered.
    std::unique_ptr<CColumnObject> m_run;
    RunKey m_runKey;
    ClipChain m_runClips;
    QPointF m_runEnd;
    bool m_gapNeedsSpace = false;
    bool m_runSpaced = false;   // the run holds a space of the file's own, which took the word spacing
};

// The part of the page's trim box that its crop box shows: a trim box reaching past the crop box (which Poppler
// clips only to the media box) would give the page room that nothing is shown in. The crop box when the two do
// not meet.
PDFRectangle trimBoxWithinCrop(Page* page)
{
    const PDFRectangle* crop = page->getCropBox();
    const PDFRectangle* trim = page->getTrimBox();
    if (!trim)
        return *crop;
    PDFRectangle box(std::max(std::min(trim->x1, trim->x2), std::min(crop->x1, crop->x2)),
                     std::max(std::min(trim->y1, trim->y2), std::min(crop->y1, crop->y2)),
                     std::min(std::max(trim->x1, trim->x2), std::max(crop->x1, crop->x2)),
                     std::min(std::max(trim->y1, trim->y2), std::max(crop->y1, crop->y2)));
    if (box.x2 - box.x1 <= 0 || box.y2 - box.y1 <= 0)
        return *crop;
    return box;
}

// Opens a dictionary entry's first array element's stream dictionary and reads its "N": the colour channels of
// the first output intent's profile.
int outputIntentChannels(XRef* xref)
{
    Object catalog = xref->getCatalog();
    if (!catalog.isDict())
        return 3;
    Object intents = catalog.dictLookup("OutputIntents");
    if (!intents.isArray() || intents.arrayGetLength() < 1)
        return 3;
    Object intent = intents.arrayGet(0);
    if (!intent.isDict())
        return 3;
    Object profile = intent.dictLookup("DestOutputProfile");
    if (!profile.isStream())
        return 3;
    Object channels = profile.streamGetDict()->lookup("N");
    return channels.isInt() && channels.getInt() == 4 ? 4 : 3;
}

} // namespace

// ---- Poppler's global state ----

void EnsurePopplerReady()
{
    // Created before any document of Poppler's C++ interface, so that its count never falls to zero and our
    // error routing stays installed; never destroyed, since a thumbnail worker may still run at exit.
    // Held from a static, so that leak checkers see it kept on purpose.
    static std::once_flag once;
    [[maybe_unused]] static GlobalParamsIniter* initer = nullptr;
    std::call_once(once, [] {
        initer = new GlobalParamsIniter(routePopplerError);
        setErrorCallback(routePopplerError);
    });
}

ErrorRouting::ErrorRouting(CErrorHandler* handler) : m_previous(t_errorHandler)
{
    t_errorHandler = handler;
}

ErrorRouting::~ErrorRouting()
{
    t_errorHandler = m_previous;
}

// ---- The file ----

struct PopplerFile::Impl {
    std::shared_ptr<const QByteArray> bytes;
    std::unique_ptr<PDFDoc> doc;
    EmbeddedFonts fonts;
    // Reads pages apart (ReadContent), made on the first page walked; ended first.
    std::unique_ptr<OCBoundedChild> reader;
};

PopplerFile::PopplerFile(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
PopplerFile::~PopplerFile() = default;

std::unique_ptr<PopplerFile> PopplerFile::Open(std::shared_ptr<const QByteArray> bytes, const QByteArray& password)
{
    EnsurePopplerReady();
    if (!bytes || bytes->isEmpty())
        return nullptr;
    const auto tryOpen = [&](bool asOwner) -> std::unique_ptr<PDFDoc> {
        Object dict;
        // The stream reads the shared bytes in place; they outlive the document.
        auto* stream = new MemStream(bytes->constData(), 0, Goffset(bytes->size()), std::move(dict));
        std::optional<GooString> owner, user;
        if (!password.isEmpty())
            (asOwner ? owner : user) = GooString(password.constData(), password.size());
        auto doc = std::make_unique<PDFDoc>(stream, owner, user);
        return doc->isOk() ? std::move(doc) : nullptr;
    };
    std::unique_ptr<PDFDoc> doc = tryOpen(false);
    if (!doc && !password.isEmpty())
        doc = tryOpen(true);
    if (!doc)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->bytes = std::move(bytes);
    impl->doc = std::move(doc);
    return std::unique_ptr<PopplerFile>(new PopplerFile(std::move(impl)));
}

int PopplerFile::PageCount() const
{
    return std::max(0, m_impl->doc->getNumPages());
}

std::optional<CPageBox> PopplerFile::PageBox(int page) const
{
    if (page < 0 || page >= PageCount())
        return std::nullopt;
    Page* p = m_impl->doc->getPage(page + 1);
    if (!p)
        return std::nullopt;
    const PDFRectangle box = trimBoxWithinCrop(p);
    const int rotation = ((p->getRotate() % 360) + 360) % 360;
    QSizeF size(box.x2 - box.x1, box.y2 - box.y1);
    if (rotation == 90 || rotation == 270)
        size.transpose();
    return CPageBox{size, rotation};
}

int PopplerFile::OutputIntentChannels() const
{
    XRef* xref = m_impl->doc->getXRef();
    return xref ? outputIntentChannels(xref) : 3;
}

int PopplerFile::Version() const
{
    return m_impl->doc->getPDFMajorVersion() * 10 + m_impl->doc->getPDFMinorVersion();
}

CPdfDocument::WalkResult PopplerFile::Walk(int page, CVisitor& visitor, const WalkOptions& options,
                                           CErrorHandler* errors)
{
    const std::optional<CPageBox> box = PageBox(page);
    if (!box)
        return CPdfDocument::WalkResult::Failed;
    ErrorRouting routing(errors);
    Page* p = m_impl->doc->getPage(page + 1);
    // Poppler's device space at 72 dpi starts at the crop box's top-left, rotated; the trim box's corners in
    // that space give the move to its own top-left.
    const PDFRectangle* crop = p->getCropBox();
    const PDFRectangle trim = trimBoxWithinCrop(p);
    GfxState probe(72.0, 72.0, crop, box->rotation, true);
    double xs[4], ys[4];
    probe.transform(trim.x1, trim.y1, &xs[0], &ys[0]);
    probe.transform(trim.x2, trim.y1, &xs[1], &ys[1]);
    probe.transform(trim.x1, trim.y2, &xs[2], &ys[2]);
    probe.transform(trim.x2, trim.y2, &xs[3], &ys[3]);
    const double left = *std::min_element(xs, xs + 4);
    const double top = *std::min_element(ys, ys + 4);

    switch (ReadContent(page, options.limits, visitor)) {
    case OCBoundedChild::Outcome::Finished:
        break;
    case OCBoundedChild::Outcome::Cancelled:
        return CPdfDocument::WalkResult::Cancelled;
    case OCBoundedChild::Outcome::OverMemory:
    case OCBoundedChild::Outcome::OverTime:
        if (errors)
            errors->OnError(ErrorContentLimit);
        return CPdfDocument::WalkResult::OverBounds;
    case OCBoundedChild::Outcome::Failed:
        // Poppler brought the child down on this page: it would bring this process down too.
        return CPdfDocument::WalkResult::Failed;
    }

    WalkDevice device(visitor, options, errors, m_impl->fonts);
    device.SetFrame(PageFrame{QTransform::fromTranslate(-left, -top), box->size});
    m_impl->doc->displayPage(&device, page + 1, 72.0, 72.0, 0, false, false, false, &WalkDevice::AbortCheck,
                             &device);
    if (device.Cancelled())
        return CPdfDocument::WalkResult::Cancelled;
    if (device.Failed())
        return CPdfDocument::WalkResult::OverBounds;
    return device.Truncated() ? CPdfDocument::WalkResult::Truncated : CPdfDocument::WalkResult::Done;
}

OCBoundedChild::Outcome PopplerFile::ReadContent(int page, const CWalkLimits& limits, CVisitor& visitor)
{
    // Poppler decodes a content stream as it lexes it, and asks whether to stop only between operators: a
    // stream that decodes to gigabytes of anything else (a JBIG2 page, Flate inside Flate) would run for
    // minutes and take what it decodes, out of the walk's reach. One child reads every page asked for, each on
    // its request: a page and the operators it may read.
    struct Request {
        qint32 page;
        qint64 maxOperations;
    };
    if (!m_impl->reader) {
        m_impl->reader = std::make_unique<OCBoundedChild>([this](const QByteArray& asked) {
            Request request{};
            if (asked.size() != qsizetype(sizeof request))
                return QByteArray();
            std::memcpy(&request, asked.constData(), sizeof request);
            ErrorRouting quiet(nullptr);
            ContentReader reader(request.maxOperations, m_impl->fonts);
            m_impl->doc->displayPage(&reader, request.page + 1, 72.0, 72.0, 0, false, false, false,
                                     &ContentReader::AbortCheck, &reader);
            return QByteArray("read");
        });
    }
    const Request request{page, limits.maxOperations};
    const OCBoundedChild::Result read = m_impl->reader->Ask(
        QByteArray(reinterpret_cast<const char*>(&request), sizeof request),
        {limits.maxPageReadBytes, limits.maxPageReadMilliseconds, 0}, [&visitor] { return visitor.CheckTimeout(); });
    if (read.outcome == OCBoundedChild::Outcome::Finished && read.output != "read")
        return OCBoundedChild::Outcome::Failed;
    return read.outcome;
}

// ---- Font names ----

void ParseFontName(const QString& name, QString& family, int& weight, bool& italic)
{
    QString base = name;
    // A subset tag: six capital letters and a plus sign.
    static const QRegularExpression kSubsetTag(QStringLiteral("^[A-Z]{6}\\+"));
    base.remove(kSubsetTag);
    weight = 400;
    italic = false;
    const qsizetype split = base.indexOf(QRegularExpression(QStringLiteral("[-,]")));
    QString style = split >= 0 ? base.mid(split + 1) : QString();
    family = split >= 0 ? base.left(split) : base;
    // Styles named in the family itself ("ArialBold", "Times New Roman Bold").
    static const QRegularExpression kTrailingStyle(
        QStringLiteral("[ ]?(Bold|Italic|Oblique|BoldItalic|BoldOblique|Black|Light|Medium|Semibold|Regular|MT|PS)+$"));
    const QRegularExpressionMatch trailing = kTrailingStyle.match(family);
    if (trailing.hasMatch() && trailing.capturedStart() > 0) {
        style += trailing.captured(0);
        family.truncate(trailing.capturedStart());
    }
    const auto has = [&style](const char* word) { return style.contains(QLatin1String(word), Qt::CaseInsensitive); };
    if (has("Black") || has("Heavy"))
        weight = 900;
    else if (has("ExtraBold") || has("UltraBold"))
        weight = 800;
    else if (has("Bold"))
        weight = 700;
    else if (has("Semibold") || has("Demi"))
        weight = 600;
    else if (has("Medium"))
        weight = 500;
    else if (has("Light"))
        weight = 300;
    italic = has("Italic") || has("Oblique");
    family = family.trimmed();
    if (family.isEmpty())
        family = base;
}

} // namespace OrvexPdfImport::detail
