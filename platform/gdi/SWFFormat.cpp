/*
 * Packs and unpacks the bit fields and little-endian numbers of movie records. Both classes keep a
 * partly used byte between bit calls; the byte-sized calls align first, so the writer pads with
 * zero bits and the reader drops the rest of the byte. Reading past the end marks the overrun and
 * yields zeros instead of failing, so callers test Overrun after a run of reads.
 */
#include "platform/gdi/SWFFormat.h"

namespace OrvexGDI::SWF {

void BitWriter::Bits(std::uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        m_acc = (m_acc << 1) | ((value >> i) & 1u);
        if (++m_count == 8) {
            m_data.append(static_cast<char>(m_acc & 0xFF));
            m_acc = 0;
            m_count = 0;
        }
    }
}

void BitWriter::Align()
{
    // With 3 bits pending, five zero bits follow and complete the byte.
    if (m_count > 0)
        Bits(0, 8 - m_count);
}

void BitWriter::U8(int v)
{
    Align();
    m_data.append(static_cast<char>(v & 0xFF));
}

void BitWriter::U16(int v)
{
    U8(v);
    U8(v >> 8);
}

void BitWriter::U32(std::uint32_t v)
{
    U16(static_cast<int>(v & 0xFFFF));
    U16(static_cast<int>(v >> 16));
}

void BitWriter::Bytes(const QByteArray& bytes)
{
    Align();
    m_data.append(bytes);
}

void BitWriter::String(const QByteArray& utf8)
{
    Align();
    // An embedded zero would end the string early: it is dropped.
    for (const char c : utf8) {
        if (c != '\0')
            m_data.append(c);
    }
    m_data.append('\0');
}

const QByteArray& BitWriter::Data()
{
    Align();
    return m_data;
}

int BitWriter::SignedBits(std::int32_t v)
{
    // The complement makes a negative value need as many bits as its non-negative twin: 5 takes 3
    // + 1 = 4 bits, and -8 becomes 7, also 4.
    const std::uint32_t magnitude = v < 0 ? static_cast<std::uint32_t>(~v) : static_cast<std::uint32_t>(v);
    return UnsignedBits(magnitude) + 1;
}

int BitWriter::UnsignedBits(std::uint32_t v)
{
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

BitReader::BitReader(const QByteArray& data, int offset, int end) : m_data(data), m_pos(offset), m_end(end) {}

std::uint32_t BitReader::Bits(int count)
{
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i) {
        if (m_pos >= m_end) {
            m_overrun = true;
            v <<= 1;
            continue;
        }
        const auto byte = static_cast<unsigned char>(m_data[m_pos]);
        v = (v << 1) | ((byte >> (7 - m_bit)) & 1u);
        if (++m_bit == 8) {
            m_bit = 0;
            ++m_pos;
        }
    }
    return v;
}

std::int32_t BitReader::Signed(int count)
{
    if (count <= 0)
        return 0;
    const std::uint32_t v = Bits(count);
    const std::uint32_t sign = 1u << (count - 1);
    // Extends the sign: the 4 bits 1101 are 13, 13 ^ 8 is 5, and 5 - 8 is -3.
    return static_cast<std::int32_t>((v ^ sign) - sign);
}

int BitReader::U8()
{
    Align();
    if (m_pos >= m_end) {
        m_overrun = true;
        return 0;
    }
    return static_cast<unsigned char>(m_data[m_pos++]);
}

int BitReader::U16()
{
    // Read in its own statement, because the operands of | have no fixed order of evaluation.
    const int lo = U8();
    return lo | (U8() << 8);
}

std::uint32_t BitReader::U32()
{
    const std::uint32_t lo = static_cast<std::uint32_t>(U16());
    return lo | (static_cast<std::uint32_t>(U16()) << 16);
}

} // namespace OrvexGDI::SWF
