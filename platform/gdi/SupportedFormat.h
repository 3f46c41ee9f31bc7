#pragma once
// Pixel formats of bitmaps. The values are bit flags, so a set of formats is a mask; 64, 128, 512 and 1024 are
// stored in files.
namespace Kernel {

class SupportedFormat {
public:
    enum Type : unsigned {
        None = 0,
        Palette1 = 1,
        Palette4 = 2,
        Palette8 = 4,
        Grey8 = 8,
        Grey16 = 16,
        GreyAlpha = 32,       // grey byte, then alpha byte
        RGB24 = 64,           // bytes R, G, B
        RGBA32 = 128,         // bytes R, G, B, A
        RGB565 = 256,         // 16-bit word, red in the high bits
        BGR24 = 512,          // bytes B, G, R
        BGRA32 = 1024,        // bytes B, G, R, A
        CMYK32 = 2048,        // bytes C, M, Y, K
        CMYKA40 = 4096,       // bytes C, M, Y, K, A
        CMYKAPlane = 8192,    // bytes C, M, Y, K, with a separate alpha plane
        RGB48 = 16384,        // 16-bit words R, G, B
        RGBA64 = 32768,       // 16-bit words R, G, B, A
        All = 0xFFFF,
    };

    // The format of a depth: order 0 RGB, 1 BGR. 32 gives RGBA32/BGRA32, 40 CMYKA40; None for other depths.
    static Type GetTypeFromBitsPerPixel(int bpp, int order);
    // Bits one pixel takes in its row (the alpha plane of CMYKAPlane not counted).
    static int BitsPerPixel(Type t);
    static bool HasAlpha(Type t);
    static bool IsBGR(Type t);
    static bool IsCMYK(Type t);
    static bool IsPalette(Type t);
    // t when the mask holds it; else the format of the mask with the same layout (colour model and alpha) and
    // the nearest depth; else the mask's format of nearest depth; BGRA32 for an empty mask.
    static Type NearestSupportedFormat(Type t, unsigned mask);
};

} // namespace Kernel
