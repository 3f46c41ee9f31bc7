#pragma once
// Modes, qualities and flags that render contexts and targets keep for their callers.
#include <QString>

namespace OrvexGDI {

// Stored by contexts; callers test it.
enum DrawMode : int {
    DrawModeEditing = 0,
    DrawModeOutput = 1,        // print, cut
    DrawModePreview = 2,       // preview or export bitmap
    DrawModeSquiggles = 6,     // screen mode with squiggles
};

enum DrawQuality : int {
    DrawQualityFastest = 1,    // no anti-aliasing, nearest bitmaps
    DrawQualityGood = 8,
    DrawQualityBest = 16,
};

enum PictureQuality : int {
    PictureQualityNearest = 0,
    PictureQualityBilinear = 1,
    PictureQualityBicubic = 2,
    PictureQualityLanczos = 12,
};

enum ResampleFilter : int {
    ResampleNearest = 0,
    ResampleBilinear = 1,
    ResampleSmoothReduce = 2,
    ResampleBox = 4,
    ResampleBest = 6,
};

// Render-context flags. The library acts on BrushOnly, PenOnly and TextAsOutlines; it keeps the rest for callers.
enum RCFlag : unsigned {
    RCFlagBrushOnly = 16,
    RCFlagPenOnly = 32,
    RCFlagTextAsOutlines = 64,
    RCFlagInactiveView = 128,
    RCFlagIncludeHidden = 0x200,
    RCFlagTextShading = 1024,
    RCFlagShowSpaces = 2048,
    RCFlagEffectRaster = 0x1000,
    RCFlagNoSquiggles = 8192,
    RCFlagOutlineTracing = 0x8000,
    RCFlagObjectPreview = 0x40000,
};

enum PolygonFillMode : int {
    FillModeEvenOdd = 1,
    FillModeNonZero = 2,
};

// Colour order of a context's pixels.
enum ColourOrder : int {
    ColourOrderRGB = 0,
    ColourOrderBGR = 1,
    ColourOrderCMYK = 2,
};

} // namespace OrvexGDI

namespace Kernel {

// The tables of names that files use for enumerations.
enum class EnumTable {
    Join,    // 0 mitre, 1 round, 2 bevel
    Cap,     // 0 butt, 1 square, 2 round, 3 projecting
    Blend,   // Fill::BlendMode
};

// The file name of a value; false for a value the table does not hold.
bool GetEnumName(EnumTable table, int value, QString& name);
// The value of a file name (exact); false for an unknown name.
bool GetEnumFromName(EnumTable table, const QString& name, int& value);

} // namespace Kernel
