#pragma once
// CLtBitmap: a bitmap held in memory, in any supported pixel format, straight alpha. Drawing uses a
// premultiplied Cairo copy that is rebuilt only when the pixels have changed.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/detail/CairoHolders.h"
#include "platform/win/WinTypes.h"

#include <QByteArray>

#include <mutex>

class QImage;

namespace OrvexGDI {

class CLtBitmap : public CBitmap {
    OC_DECLARE_DYNCREATE()
public:
    // Create
    // An empty (invalid) bitmap, as the property reader makes it.
    CLtBitmap();
    // Zeroed pixels of bpp 1, 4, 8, 16, 24, 32, 40, 48 or 64 bits; order 0 RGB, 1 BGR (24 and 32 bits). The
    // origin is accepted and ignored. IsValid is false when the size is refused or memory runs out.
    CLtBitmap(int width, int height, int bpp, int order = 1, int origin = 0);
    CLtBitmap(int width, int height, Kernel::SupportedFormat::Type format);
    // A new bitmap, or null when it cannot be made.
    static CPtr<CLtBitmap> CreateNoFill(const CSize& size, int bpp, int order = 1, int origin = 0);
    static CPtr<CLtBitmap> Create(const CSize& size, Kernel::SupportedFormat::Type format);
    // A copy of the picture's pixels in the nearest bitmap format (null for a null image).
    static CPtr<CLtBitmap> FromImage(const QImage& image);

    // Copy
    virtual CPtr<CLtBitmap> Clone() const;
    // The part r of the bitmap (clamped); null when nothing is left.
    CPtr<CLtBitmap> CloneRect(const RECT& r) const;
    // A copy in a format of mask (Kernel::SupportedFormat flags), of the clip area or all of it; alpha is
    // flattened on bg (COLORREF) when the format has none. Null on failure.
    CPtr<CLtBitmap> CloneToSupported(unsigned mask, COLORREF bg = 0xFFFFFF, const RECT* clip = nullptr) const;
    // A copy resampled to width x height with a resample filter (0 nearest, 1 bilinear, 2, 4, 6 smooth).
    // 32-bit unless the bitmap is a 24-bit or grey one, which keeps its format. Null on failure.
    CPtr<CLtBitmap> CreateResizedClone(int width, int height, int filter) const;
    // A new grey bitmap of the alpha channel; null unless the bitmap is 32-bit with alpha.
    CPtr<CLtBitmap> GetAlpha(bool b = true) const;
    // Same size, format, palette and pixels.
    bool operator==(const CLtBitmap& other) const;

    // Change in place
    // To bpp (32: alpha kept or 255; 24: alpha dropped; 16: RGB565; 8, 4, 1: median-cut palette; 48, 64, 40).
    // False for other depths or when memory runs out.
    bool SetColourDepth(int bpp);
    // Shrinks to fit size, keeping the aspect ratio; never enlarges (enlarge is kept for callers).
    bool GenerateThumbnail(const CSize& size, bool enlarge = false);
    // Keeps only the part r; false when nothing would be left.
    bool Trim(const RECT& r);
    // Colours become their intensity; format kept.
    void MakeSimpleGreyScale();

    // Inspect
    // Dots per inch; 0 unknown.
    CSize GetResolution() const;
    void SetResolution(int xDpi, int yDpi);
    // The exact palette index of c in a bitmap of 8 bits or fewer; -1 otherwise.
    int GetColourIndex(COLORREF c) const;
    // One pixel as straight 0xAARRGGBB (0 outside).
    std::uint32_t GetPixelARGB(int x, int y) const;

    // Convert
    // A premultiplied 32-bit copy (what a window paints).
    QImage ToImage() const;
    // The drawing copy: a premultiplied ARGB32 Cairo surface, shared; rebuilt after the pixels change. Null
    // when the bitmap has no pixels or Cairo refuses its size. Safe from several threads.
    detail::CairoSurface GetSurface() const;
    // Replaces the pixels by a premultiplied ARGB32 surface's, un-premultiplied, as 32-bit BGRA (size taken
    // from the surface). False when the surface is not such an image.
    bool SetFromSurface(cairo_surface_t* surface);
    // The JPEG file these pixels were decoded from, so that PDF output can embed the file instead of the
    // pixels. Forgotten as soon as the pixels change; copies do not carry it.
    void SetSourceJpeg(const QByteArray& bytes);
    QByteArray GetSourceJpeg() const;

    // Persist
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    bool IsValidClassName(const QString& name) const override;

protected:
    CLtBitmap(const CLtBitmap& other);
    // Replaces this bitmap's pixels (and format) by those of other.
    void Adopt(CLtBitmap& other);

private:
    mutable std::mutex m_surfaceLock;
    mutable detail::CairoSurface m_surface;
    mutable std::uint64_t m_surfaceChange = ~0ull;
    QByteArray m_sourceJpeg;   // guarded by m_surfaceLock
    std::uint64_t m_sourceJpegChange = ~0ull;
};

} // namespace OrvexGDI

namespace Kernel {
// A grey bitmap of the alpha channel of a 32-bit bitmap; null otherwise.
CPtr<OrvexGDI::CLtBitmap> StripAlpha(const OrvexGDI::CLtBitmap& bitmap);
} // namespace Kernel

using OrvexGDI::CLtBitmap;
// Other names callers give the in-memory bitmap.
namespace OrvexGDI {
using CAlphaDibSection = CLtBitmap;
using CRasterMemoryBitmap = CLtBitmap;
} // namespace OrvexGDI
