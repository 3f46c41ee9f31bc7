#pragma once
// The pieces of the movie file format shared by our writer and our reader: tag codes, the bit packing the
// records use, and the size rules. Units: twips, 20 to a pixel.
#include <QByteArray>

#include <cstdint>

namespace OrvexGDI::SWF {

enum Tag : int {
    TagEnd = 0,
    TagShowFrame = 1,
    TagSetBackgroundColor = 9,
    TagDoAction = 12,
    TagDefineSound = 14,
    TagStartSound = 15,
    TagDefineShape3 = 32,
    TagDefineButton2 = 34,
    TagDefineBitsLossless2 = 36,
    TagPlaceObject2 = 26,
    TagRemoveObject2 = 28,
    TagFrameLabel = 43,
    TagDefineVideoStream = 60,
    TagVideoFrame = 61,
    TagFileAttributes = 69,
};

inline constexpr int kTwipsPerPixel = 20;
// Document units (1/72000 inch) per movie pixel: 96 pixels an inch.
inline constexpr int kUnitsPerPixel = 750;
// The largest frame side we write or read, in pixels.
inline constexpr int kMaxFramePixels = 8192;
// The largest body we expand when reading, absolutely and as a multiple of the file.
inline constexpr qint64 kMaxBodyBytes = 256ll * 1024 * 1024;
inline constexpr qint64 kMaxExpansion = 16;

// Bits written most significant first, as the format's records pack them; bytes little-endian.
class BitWriter {
public:
    void Bits(std::uint32_t value, int count);
    void Signed(std::int32_t value, int count) { Bits(static_cast<std::uint32_t>(value), count); }
    void Align();
    void U8(int v);
    void U16(int v);
    void U32(std::uint32_t v);
    void Bytes(const QByteArray& bytes);
    // A zero-terminated UTF-8 string.
    void String(const QByteArray& utf8);
    const QByteArray& Data();

    // Bits needed for a signed value (with its sign bit) or an unsigned one.
    static int SignedBits(std::int32_t v);
    static int UnsignedBits(std::uint32_t v);

private:
    QByteArray m_data;
    std::uint32_t m_acc = 0;
    int m_count = 0;
};

// Reads what BitWriter writes; reading past the end gives zeros and sets the overrun flag.
class BitReader {
public:
    BitReader(const QByteArray& data, int offset, int end);
    std::uint32_t Bits(int count);
    std::int32_t Signed(int count);
    void Align()
    {
        if (m_bit != 0) {
            m_bit = 0;
            ++m_pos;
        }
    }
    int U8();
    int U16();
    std::uint32_t U32();
    int Position() const { return m_pos; }
    bool Overrun() const { return m_overrun; }

private:
    const QByteArray& m_data;
    int m_pos;
    int m_end;
    int m_bit = 0;
    bool m_overrun = false;
};

} // namespace OrvexGDI::SWF
