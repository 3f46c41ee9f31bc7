/*
 * Writers append fixed-size little-endian values to a byte array, and the reader takes them back
 * in the same order. The data carries no tags or lengths, so both sides must agree on the sequence
 * of types.
 */
#pragma once
// Little-endian fields of the binary forms (legacy archives, registry blobs).
#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

#include <bit>
#include <cstdint>
#include <cstring>

namespace Orvex2D::detail {

inline void PutUInt32(QByteArray& out, std::uint32_t v)
{
    const std::uint32_t le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}
inline void PutInt32(QByteArray& out, std::int32_t v) { PutUInt32(out, static_cast<std::uint32_t>(v)); }
// Stores the bit pattern, so the value read back is exact, signed zeros included.
inline void PutDouble(QByteArray& out, double v)
{
    const std::uint64_t le = qToLittleEndian(std::bit_cast<std::uint64_t>(v));
    out.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// Sequential reader; every Get fails (false) once the data runs out.
class BinaryReader {
public:
    explicit BinaryReader(QByteArrayView data) : m_data(data) {}
    bool GetUInt32(std::uint32_t& v) { return get(v); }
    bool GetInt32(std::int32_t& v)
    {
        std::uint32_t u = 0;
        if (!get(u))
            return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool GetDouble(double& v)
    {
        std::uint64_t u = 0;
        if (!get(u))
            return false;
        v = std::bit_cast<double>(u);
        return true;
    }
    bool GetByte(std::uint8_t& v) { return get(v); }
    qsizetype Remaining() const { return m_data.size() - m_pos; }

private:
    template <class T>
    bool get(T& v)
    {
        // Checked before anything moves, so a failed read consumes nothing and leaves v as it was.
        // With 3 bytes left GetUInt32 fails, yet GetByte still succeeds.
        if (Remaining() < qsizetype(sizeof(T)))
            return false;
        T raw;
        // Copied because the position may not be aligned for T.
        std::memcpy(&raw, m_data.data() + m_pos, sizeof(T));
        m_pos += sizeof(T);
        v = qFromLittleEndian(raw);
        return true;
    }

    // A view, not a copy: the bytes must outlive the reader.
    QByteArrayView m_data;
    qsizetype m_pos = 0;
};

} // namespace Orvex2D::detail
