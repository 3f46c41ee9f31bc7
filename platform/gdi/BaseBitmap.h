#pragma once
// The kernel's bitmap: size, pixel format, resolution and pixels, rows top-down, straight (not premultiplied)
// alpha. Bitmaps are counted: hold them with CPtr.
#include "platform/gdi/SupportedFormat.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"

#include <QByteArray>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kernel {

class CBaseBitmap : public virtual CRefCount {
public:
    // The pixel walker that fits a format (GetIteratorType).
    enum IteratorType : int {
        ITERATOR_NONE = 0, MONO = 1, RGB1 = 2, RGB2 = 3, RGB4 = 4, RGB8 = 5, RGB16 = 6, RGB24 = 7, RGB32 = 8,
        BGR16 = 9, BGR24 = 10, BGR32 = 11, CMYK_32 = 12, CMYKA_40 = 13, CMYKA_32_8 = 14, RGB48 = 15, BGR48 = 16,
        RGB64 = 17, BGR64 = 18, MONO16 = 19, MONOA = 20, MONOA32 = 21,
    };

    ~CBaseBitmap() override;

    // Inspect
    // Pixels are allocated (construction can fail for sizes over 2^31 bytes or when memory runs out).
    bool IsValid() const { return m_pixels != nullptr; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    CSize GetSize() const { return {m_width, m_height}; }
    SupportedFormat::Type GetFormat() const { return m_format; }
    int GetBitsPerPixel() const { return SupportedFormat::BitsPerPixel(m_format); }
    bool HasAlphaChannel() const { return SupportedFormat::HasAlpha(m_format); }
    // Bytes from one row to the next (rows are 4-byte aligned).
    int GetStride() const { return m_stride; }
    int GetIteratorType() const;
    // Dots per inch; 0 when unknown (callers read 0 as 96).
    double GetXDpi() const { return m_xDpi; }
    double GetYDpi() const { return m_yDpi; }
    void SetDpi(double x, double y) { m_xDpi = x; m_yDpi = y; }
    // Entries 0xAARRGGBB of a palette format.
    const std::vector<std::uint32_t>& GetPalette() const { return m_palette; }
    void SetPalette(std::vector<std::uint32_t> palette);
    // Bytes the pixels take.
    long long Measure() const override;

    // Pixels
    // Row y (0 at the top); null outside the bitmap. Taking a writable row counts as a change.
    const std::uint8_t* GetRowData(int y) const;
    std::uint8_t* GetRowData(int y);
    // The separate alpha plane of CMYKAPlane (null for other formats).
    const std::uint8_t* GetAlphaPlaneRow(int y) const;
    std::uint8_t* GetAlphaPlaneRow(int y);
    // Sets every alpha sample (no effect on formats without alpha).
    void SetAlphaToValue(std::uint8_t alpha);

    // Changes: drawing copies of the pixels are rebuilt when the counter has moved.
    std::uint64_t GetChangeCount() const { return m_changes.load(std::memory_order_acquire); }
    void MarkChanged() { m_changes.fetch_add(1, std::memory_order_acq_rel); }

protected:
    CBaseBitmap() = default;
    // Deep copy of pixels, palette and resolution.
    CBaseBitmap(const CBaseBitmap& other);
    CBaseBitmap& operator=(const CBaseBitmap&) = delete;
    // Allocates pixels (palette emptied), zeroed unless the caller overwrites every byte itself; false when w or
    // h is not positive, the pixels would take more than 2^31 bytes, or memory runs out.
    bool Allocate(int width, int height, SupportedFormat::Type format, bool zeroed = true);
    // Takes over the pixels of other (which keeps its size but loses them).
    void TakePixels(CBaseBitmap& other);

private:
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    SupportedFormat::Type m_format = SupportedFormat::None;
    std::unique_ptr<std::uint8_t[]> m_pixels;
    std::unique_ptr<std::uint8_t[]> m_alphaPlane;
    std::vector<std::uint32_t> m_palette;
    double m_xDpi = 0.0;
    double m_yDpi = 0.0;
    std::atomic<std::uint64_t> m_changes{0};
};

// Row and pixel access within a clip rectangle of a bitmap.
class PIBASE {
public:
    explicit PIBASE(CBaseBitmap* bitmap);

    // Null selects the whole bitmap. A rectangle whose top and bottom are both <= 0 counts rows upwards and is
    // negated; corners are ordered, then clamped to the bitmap.
    void SetClip(const RECT* clip);
    const CRect& GetClip() const { return m_clip; }
    // False without pixels.
    bool LockDib();
    void UnlockDib();
    // The row y of the bitmap from the clip's left edge; null outside the clip.
    std::uint8_t* GetRow(int y);
    // Copies the clip's width of pixels into row y at the clip's left edge; false outside the clip.
    bool SetRow(int y, const std::uint8_t* pixels);
    // The pixel as one word: bytes in memory order, low first (24-bit = b0 + b1 2^8 + b2 2^16), except CMYK,
    // most significant first, with the alpha of 40-bit and plane layouts at 2^32; palette formats give the index.
    std::uint64_t GetPixel(int x, int y) const;
    void SetPixel(int x, int y, std::uint64_t word);

private:
    CBaseBitmap* m_bitmap;
    CRect m_clip;
    bool m_locked = false;
};

// Counted bytes: the encoded form of a picture, shared between a resource and its users.
class RefRawData : public virtual CRefCount {
public:
    RefRawData() = default;
    explicit RefRawData(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    const QByteArray& GetData() const { return m_bytes; }
    qsizetype GetSize() const { return m_bytes.size(); }
    long long Measure() const override { return m_bytes.size(); }

private:
    QByteArray m_bytes;
};

} // namespace Kernel
