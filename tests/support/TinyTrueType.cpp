/*
 * Builds the tables of a small font byte by byte and has AssembleSfnt join them into one file. The
 * tables depend on each other: loca holds the offsets into glyf, and the glyph counts in maxp,
 * hhea, hmtx and post all come from kGlyphs, so a glyph is added there.
 */
#include "support/TinyTrueType.h"

#include "platform/pdf/detail/FontProgram.h"

#include <array>

namespace TinyTrueType {

namespace {

using OrvexPdfImport::detail::SfntTag;

class Bytes {
public:
    // TrueType stores numbers high byte first; a negative value goes in as its two's complement.
    Bytes& U16(int v)
    {
        m_data.append(char((v >> 8) & 0xFF)).append(char(v & 0xFF));
        return *this;
    }
    Bytes& U32(quint32 v) { return U16(int(v >> 16)).U16(int(v & 0xFFFF)); }
    Bytes& Zeros(int n)
    {
        m_data.append(n, '\0');
        return *this;
    }
    const QByteArray& Data() const { return m_data; }

private:
    QByteArray m_data;
};

struct Glyph {
    int width;
    int height;
    int advance;
    int postName;   // index into the standard Macintosh glyph names
};
constexpr std::array<Glyph, 4> kGlyphs = {{{0, 0, 500, 0}, {500, 500, 600, 38}, {200, 700, 300, 36}, {600, 100, 700, 37}}};

// One closed rectangle contour from the origin, clockwise as TrueType wants its outer contours.
QByteArray rectangleGlyph(int width, int height)
{
    // One contour and its bounding box, then the last point's index 3 and no instructions. The
    // points run (0,0), (0,h), (w,h), (w,0).
    Bytes glyph;
    glyph.U16(1).U16(0).U16(0).U16(width).U16(height);
    glyph.U16(3).U16(0);
    QByteArray data = glyph.Data();
    data.append(4, '\x01');   // on-curve points, coordinates as 16-bit deltas
    Bytes deltas;
    deltas.U16(0).U16(0).U16(width).U16(0);
    deltas.U16(0).U16(height).U16(0).U16(-height & 0xFFFF);
    return data + deltas.Data();
}

} // namespace

QByteArray WithoutCmap()
{
    OrvexPdfImport::detail::SfntTables tables;
    QByteArray glyf;
    Bytes loca;
    for (const Glyph& g : kGlyphs) {
        // The short form of loca stores half offsets, so glyph lengths must be even. A rectangle
        // takes 34 bytes, which gives 0, 0, 17, 34, 51; the equal first pair marks glyph 0 as
        // empty.
        loca.U16(int(glyf.size() / 2));
        if (g.width > 0)
            glyf += rectangleGlyph(g.width, g.height);
    }
    loca.U16(int(glyf.size() / 2));
    tables[SfntTag("glyf")] = glyf;
    tables[SfntTag("loca")] = loca.Data();

    Bytes head;
    head.U32(0x00010000).U32(0x00010000).U32(0).U32(0x5F0F3CF5).U16(0x000B).U16(1000).Zeros(16);
    head.U16(0).U16(0).U16(600).U16(700).U16(0).U16(8).U16(2).U16(0).U16(0);
    tables[SfntTag("head")] = head.Data();

    Bytes hhea;
    hhea.U32(0x00010000).U16(800).U16(-200 & 0xFFFF).U16(0).U16(700).U16(0).U16(0).U16(600).U16(1).U16(0).U16(0);
    hhea.Zeros(8).U16(0).U16(int(kGlyphs.size()));
    tables[SfntTag("hhea")] = hhea.Data();

    Bytes hmtx;
    for (const Glyph& g : kGlyphs)
        hmtx.U16(g.advance).U16(0);
    tables[SfntTag("hmtx")] = hmtx.Data();

    Bytes maxp;
    maxp.U32(0x00010000).U16(int(kGlyphs.size())).U16(4).U16(1).U16(0).U16(0).U16(2).Zeros(2 * 8);
    tables[SfntTag("maxp")] = maxp.Data();

    Bytes post;
    post.U32(0x00020000).Zeros(28).U16(int(kGlyphs.size()));
    for (const Glyph& g : kGlyphs)
        post.U16(g.postName);
    tables[SfntTag("post")] = post.Data();
    return OrvexPdfImport::detail::AssembleSfnt(0x00010000, tables);
}

} // namespace TinyTrueType
