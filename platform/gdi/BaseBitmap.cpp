/*
 * Holds the pixel memory of the kernel bitmap and gives clipped row and pixel access to it.
 * Allocate creates the buffers: one block of 4-byte aligned rows and, for CMYKAPlane, a second
 * block of unpadded alpha bytes. Handing out writable memory or replacing the pixels advances the
 * change counter, which tells users of drawing copies that theirs are stale. PIBASE is a view over
 * a bitmap it does not own: it tests coordinates against a clip already cut to the bitmap, then
 * packs palette, CMYK and other formats in different ways.
 */
#include "platform/gdi/BaseBitmap.h"

#include "platform/gdi/detail/PixelRows.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Kernel {

namespace {

constexpr long long kMaxPixelBytes = 1LL << 31;

// Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// words, so 16 bytes.
int StrideOf(int width, SupportedFormat::Type format)
{
    const long long bits = static_cast<long long>(width) * SupportedFormat::BitsPerPixel(format);
    return static_cast<int>(((bits + 31) / 32) * 4);
}

// Gives 0 for 1-bit and 4-bit formats, so GetPixel and SetPixel deal with palette formats before
// calling it.
int BytesPerPixel(SupportedFormat::Type format) { return SupportedFormat::BitsPerPixel(format) / 8; }

} // namespace

CBaseBitmap::~CBaseBitmap() = default;

CBaseBitmap::CBaseBitmap(const CBaseBitmap& other)
    : CRefCount()
    , m_palette(other.m_palette)
    , m_xDpi(other.m_xDpi)
    , m_yDpi(other.m_yDpi)
{
    // Every byte is copied below: zeroing first would only touch each page twice.
    if (!other.IsValid() || !Allocate(other.m_width, other.m_height, other.m_format, false))
        return;
    // Allocate has emptied the palette taken in the initializer list, so it is copied again. The
    // first copy lasts only when the source has no pixels and Allocate is not called.
    m_palette = other.m_palette;
    std::memcpy(m_pixels.get(), other.m_pixels.get(), static_cast<size_t>(m_stride) * m_height);
    if (m_alphaPlane)
        std::memcpy(m_alphaPlane.get(), other.m_alphaPlane.get(), static_cast<size_t>(m_width) * m_height);
}

// The old pixels go before the arguments are checked, so a refused call leaves an empty bitmap,
// not the previous picture. Resolution is untouched.
bool CBaseBitmap::Allocate(int width, int height, SupportedFormat::Type format, bool zeroed)
{
    m_pixels.reset();
    m_alphaPlane.reset();
    m_palette.clear();
    m_width = m_height = m_stride = 0;
    m_format = SupportedFormat::None;
    if (width <= 0 || height <= 0 || SupportedFormat::BitsPerPixel(format) == 0)
        return false;
    // Worked out in 64 bits because the total can pass the int range: 60000 x 60000 at 32 bits is
    // 14,400,000,000 bytes, which must reach the limit test unwrapped.
    const long long stride = ((static_cast<long long>(width) * SupportedFormat::BitsPerPixel(format) + 31) / 32) * 4;
    const bool plane = format == SupportedFormat::CMYKAPlane;
    const long long bytes = stride * height + (plane ? static_cast<long long>(width) * height : 0);
    if (bytes > kMaxPixelBytes)
        return false;
    // The nothrow form returns null when memory runs out, which lets the check below answer false
    // instead of an exception leaving this method.
    const auto bytesOf = [zeroed](size_t n) {
        return zeroed ? new (std::nothrow) std::uint8_t[n]() : new (std::nothrow) std::uint8_t[n];
    };
    m_pixels.reset(bytesOf(static_cast<size_t>(stride * height)));
    if (plane && m_pixels)
        m_alphaPlane.reset(bytesOf(static_cast<size_t>(width) * height));
    // A missing alpha plane also releases the colour rows, since IsValid looks at m_pixels alone
    // and would report a half-made bitmap as usable.
    if (!m_pixels || (plane && !m_alphaPlane)) {
        m_pixels.reset();
        m_alphaPlane.reset();
        return false;
    }
    m_width = width;
    m_height = height;
    m_stride = StrideOf(width, format);
    m_format = format;
    MarkChanged();
    return true;
}

// Resolution stays this bitmap's own. The change counter is advanced rather than copied, so a
// value remembered from before the call no longer matches.
void CBaseBitmap::TakePixels(CBaseBitmap& other)
{
    m_width = other.m_width;
    m_height = other.m_height;
    m_stride = other.m_stride;
    m_format = other.m_format;
    m_pixels = std::move(other.m_pixels);
    m_alphaPlane = std::move(other.m_alphaPlane);
    m_palette = std::move(other.m_palette);
    MarkChanged();
}

void CBaseBitmap::SetPalette(std::vector<std::uint32_t> palette)
{
    m_palette = std::move(palette);
    MarkChanged();
}

// The names returned are this class's IteratorType values, even where they are spelled like a
// SupportedFormat one.
int CBaseBitmap::GetIteratorType() const
{
    switch (m_format) {
    case SupportedFormat::Grey8: return MONO;
    case SupportedFormat::Palette1: return RGB1;
    case SupportedFormat::Palette4: return RGB4;
    case SupportedFormat::Palette8: return RGB8;
    case SupportedFormat::RGB565: return RGB16;
    case SupportedFormat::RGB24: return RGB24;
    case SupportedFormat::BGR24: return BGR24;
    case SupportedFormat::RGBA32: return RGB32;
    case SupportedFormat::BGRA32: return BGR32;
    case SupportedFormat::CMYK32: return CMYK_32;
    case SupportedFormat::CMYKA40: return CMYKA_40;
    case SupportedFormat::CMYKAPlane: return CMYKA_32_8;
    case SupportedFormat::RGB48: return RGB48;
    case SupportedFormat::RGBA64: return RGB64;
    case SupportedFormat::Grey16: return MONO16;
    case SupportedFormat::GreyAlpha: return MONOA;
    default: return ITERATOR_NONE;
    }
}

long long CBaseBitmap::Measure() const
{
    if (!IsValid())
        return 0;
    // Alpha plane rows have no padding, so they count by width, not by stride.
    return static_cast<long long>(m_stride) * m_height + (m_alphaPlane ? static_cast<long long>(m_width) * m_height : 0);
}

const std::uint8_t* CBaseBitmap::GetRowData(int y) const
{
    if (!m_pixels || y < 0 || y >= m_height)
        return nullptr;
    return m_pixels.get() + static_cast<size_t>(y) * m_stride;
}

std::uint8_t* CBaseBitmap::GetRowData(int y)
{
    if (!m_pixels || y < 0 || y >= m_height)
        return nullptr;
    // Counted when the pointer is handed out, before the caller writes. Writing later through a
    // kept pointer needs another MarkChanged, as UnlockDib does.
    MarkChanged();
    return m_pixels.get() + static_cast<size_t>(y) * m_stride;
}

const std::uint8_t* CBaseBitmap::GetAlphaPlaneRow(int y) const
{
    if (!m_alphaPlane || y < 0 || y >= m_height)
        return nullptr;
    return m_alphaPlane.get() + static_cast<size_t>(y) * m_width;
}

std::uint8_t* CBaseBitmap::GetAlphaPlaneRow(int y)
{
    if (!m_alphaPlane || y < 0 || y >= m_height)
        return nullptr;
    MarkChanged();
    return m_alphaPlane.get() + static_cast<size_t>(y) * m_width;
}

void CBaseBitmap::SetAlphaToValue(std::uint8_t alpha)
{
    if (!IsValid() || !HasAlphaChannel())
        return;
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* row = GetRowData(y);
        switch (m_format) {
        case SupportedFormat::GreyAlpha: for (int x = 0; x < m_width; ++x) row[2 * x + 1] = alpha; break;
        case SupportedFormat::RGBA32:
        case SupportedFormat::BGRA32: for (int x = 0; x < m_width; ++x) row[4 * x + 3] = alpha; break;
        case SupportedFormat::CMYKA40: for (int x = 0; x < m_width; ++x) row[5 * x + 4] = alpha; break;
        case SupportedFormat::CMYKAPlane: std::memset(GetAlphaPlaneRow(y), alpha, static_cast<size_t>(m_width)); break;
        case SupportedFormat::RGBA64: {
            // Multiplying by 257 repeats the byte in both halves, so the full range is reached:
            // 255 becomes 65535 and 128 becomes 32896.
            const std::uint16_t wide = static_cast<std::uint16_t>(alpha * 257);
            for (int x = 0; x < m_width; ++x)
                std::memcpy(row + 8 * x + 6, &wide, 2);
            break;
        }
        default: break;
        }
    }
}

// The pointer is plain and not counted: the caller keeps the bitmap alive as long as this object
// uses it.
PIBASE::PIBASE(CBaseBitmap* bitmap) : m_bitmap(bitmap)
{
    SetClip(nullptr);
}

void PIBASE::SetClip(const RECT* clip)
{
    const CRect all(0, 0, m_bitmap ? m_bitmap->GetWidth() : 0, m_bitmap ? m_bitmap->GetHeight() : 0);
    if (!clip) {
        m_clip = all;
        return;
    }
    CRect r(*clip);
    // Top -10 and bottom -30 become rows 10 to 30.
    if (r.top <= 0 && r.bottom <= 0) {
        r.top = -r.top;
        r.bottom = -r.bottom;
    }
    // Corners are ordered before clamping, because clamping keeps a swapped pair swapped and the
    // width or height would stay negative.
    r.NormalizeRect();
    // A clip wholly outside collapses to an empty one: left 120 and right 150 on a bitmap 100 wide
    // both become 100.
    r.left = std::clamp(r.left, all.left, all.right);
    r.right = std::clamp(r.right, all.left, all.right);
    r.top = std::clamp(r.top, all.top, all.bottom);
    r.bottom = std::clamp(r.bottom, all.top, all.bottom);
    m_clip = r;
}

// Takes no lock: it records that there are pixels, so that UnlockDib knows whether to count a
// change.
bool PIBASE::LockDib()
{
    m_locked = m_bitmap && m_bitmap->IsValid();
    return m_locked;
}

void PIBASE::UnlockDib()
{
    if (m_locked && m_bitmap)
        m_bitmap->MarkChanged();
    m_locked = false;
}

std::uint8_t* PIBASE::GetRow(int y)
{
    if (!m_bitmap || y < m_clip.top || y >= m_clip.bottom || m_clip.IsRectEmpty())
        return nullptr;
    std::uint8_t* row = m_bitmap->GetRowData(y);
    // Below 8 bits per pixel this is the byte that contains the left edge, not the exact pixel:
    // left 10 at 1 bit gives byte 1, which holds pixels 8 to 15.
    return row ? row + static_cast<size_t>(m_clip.left) * m_bitmap->GetBitsPerPixel() / 8 : nullptr;
}

bool PIBASE::SetRow(int y, const std::uint8_t* pixels)
{
    std::uint8_t* row = GetRow(y);
    if (!row || !pixels)
        return false;
    const int bpp = m_bitmap->GetBitsPerPixel();
    // Packed pixels go one at a time, since the clip may start inside a byte while the source
    // starts at its first pixel: with left 3, source pixel 0 lands on pixel 3.
    if (bpp < 8) {
        for (int x = 0; x < m_clip.Width(); ++x)
            OrvexGDI::detail::SetPackedIndex(m_bitmap->GetRowData(y), bpp, m_clip.left + x,
                                             OrvexGDI::detail::GetPackedIndex(pixels, bpp, x));
        return true;
    }
    std::memcpy(row, pixels, static_cast<size_t>(m_clip.Width()) * bpp / 8);
    return true;
}

std::uint64_t PIBASE::GetPixel(int x, int y) const
{
    // Outside the clip the answer is 0, which a pixel inside can also have.
    if (!m_bitmap || !m_clip.PtInRect(CPoint(x, y)))
        return 0;
    // The const pointer selects the const row overloads, so reading does not advance the change
    // counter and cause drawing copies to be rebuilt.
    const auto* bitmap = static_cast<const CBaseBitmap*>(m_bitmap);
    const std::uint8_t* row = bitmap->GetRowData(y);
    const SupportedFormat::Type format = bitmap->GetFormat();
    if (SupportedFormat::IsPalette(format))
        return static_cast<std::uint64_t>(OrvexGDI::detail::GetPackedIndex(row, bitmap->GetBitsPerPixel(), x));
    const int n = BytesPerPixel(format);
    const std::uint8_t* p = row + static_cast<size_t>(x) * n;
    std::uint64_t word = 0;
    if (SupportedFormat::IsCMYK(format)) {
        // Bytes 10 20 30 40 (hex) with alpha 80 give 0x8010203040.
        word = (std::uint64_t(p[0]) << 24) | (std::uint64_t(p[1]) << 16) | (std::uint64_t(p[2]) << 8) | p[3];
        if (format == SupportedFormat::CMYKA40)
            word |= std::uint64_t(p[4]) << 32;
        else if (format == SupportedFormat::CMYKAPlane)
            word |= std::uint64_t(bitmap->GetAlphaPlaneRow(y)[x]) << 32;
        return word;
    }
    // Goes from the last byte to the first so that byte 0 ends up lowest: 01 02 03 gives 0x030201.
    for (int i = n - 1; i >= 0; --i)
        word = (word << 8) | p[i];
    return word;
}

// The inverse of GetPixel, using the same word layout; bits beyond the pixel's size are dropped.
void PIBASE::SetPixel(int x, int y, std::uint64_t word)
{
    if (!m_bitmap || !m_clip.PtInRect(CPoint(x, y)))
        return;
    std::uint8_t* row = m_bitmap->GetRowData(y);
    const SupportedFormat::Type format = m_bitmap->GetFormat();
    if (SupportedFormat::IsPalette(format)) {
        OrvexGDI::detail::SetPackedIndex(row, m_bitmap->GetBitsPerPixel(), x, static_cast<int>(word));
        return;
    }
    const int n = BytesPerPixel(format);
    std::uint8_t* p = row + static_cast<size_t>(x) * n;
    if (SupportedFormat::IsCMYK(format)) {
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<std::uint8_t>(word >> (24 - 8 * i));
        if (format == SupportedFormat::CMYKA40)
            p[4] = static_cast<std::uint8_t>(word >> 32);
        else if (format == SupportedFormat::CMYKAPlane)
            m_bitmap->GetAlphaPlaneRow(y)[x] = static_cast<std::uint8_t>(word >> 32);
        return;
    }
    for (int i = 0; i < n; ++i)
        p[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

} // namespace Kernel
