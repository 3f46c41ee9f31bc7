#pragma once
// The kind numbers of glyph and paragraph attributes and the engine's enumerations. Callers pass plain numbers
// (Lettrix::GlyphInt(0)); numbers without a name are reserved: sets store and compare them, nothing reads them.
#include <cstdint>

namespace Lettrix {

enum GlyphInt : int {
    GlyphIntSize = 0,            // em size in text units
    GlyphIntWidthMode = 1,       // 0 relative (GlyphFloatRelWidth), 1 absolute (GlyphIntAbsWidth)
    GlyphIntAbsWidth = 2,
    GlyphIntRotation = 4,        // tenths of a degree about the glyph origin
    GlyphIntCharSet = 5,
    GlyphIntOutPrecision = 6,
    GlyphIntClipPrecision = 7,
    GlyphIntQuality = 8,
    GlyphIntPitchAndFamily = 9,
    GlyphIntWeight = 10,         // 100..900
    GlyphIntUnderline = 11,      // 0 none, any other value underlines
    GlyphIntScript = 12,         // 0 normal, 1 subscript, 2 superscript
    GlyphIntLetterSpace = 13,    // absolute, negative condenses
    GlyphIntBaselineShift = 14,  // negative raises
    GlyphIntKernFrom = 15,       // kern at sizes at least this; 0 or less never
    GlyphIntLanguage = 16,
    GlyphIntSpellStatus = 17,    // 0 unchecked, 1 correct, 2 misspelt, 3 ignored
    GlyphIntSlant = 18,          // tenths of a degree
};

enum GlyphBool : int {
    GlyphBoolItalic = 0,
    GlyphBoolStrikeout = 1,
    GlyphBoolAllCaps = 2,
    GlyphBoolSmallCaps = 3,
    GlyphBoolHidden = 4,
    GlyphBoolOutlined = 5,
    GlyphBoolRelLetterSpace = 10,
    GlyphBoolFromExpander = 11,
    GlyphBoolListLabel = 12,
    GlyphBoolNoteRef = 13,
    GlyphBoolIndexEntry = 14,
    GlyphBoolLinkBlue = 15,
    GlyphBoolLinkVisited = 16,
    GlyphBoolFieldShading = 24,
    GlyphBoolOpticalJustify = 25,
    GlyphBoolLigatures = 26,
    GlyphBoolFractions = 27,
    GlyphBoolDefaultFeatures = 28,
    GlyphBoolMergeHead = 29,
    GlyphBoolMergeTail = 30,
    // Aliases of the integers, never stored: bold reads weight >= 600 and writes 700 or 400; underline reads
    // GlyphIntUnderline != 0 and writes 1 or 0.
    GlyphBoolBold = 201,
    GlyphBoolUnderline = 202,
};

enum GlyphFloat : int {
    GlyphFloatRelWidth = 0,
    GlyphFloatRelLetterSpace = 1,
    GlyphFloatOffsetX = 2,
    GlyphFloatOffsetY = 3,
};

enum GlyphString : int {
    GlyphStringCharStyle = 0,
    GlyphStringFace = 1,
};

enum GlyphAtt : int {
    GlyphAttHyperLink = 0,
    GlyphAttFill = 1,
    GlyphAttHighlight = 2,
    GlyphAttOpticalJustify = 4,
    GlyphAttFeatures = 5,
    GlyphAttFillTransparency = 11,
    GlyphAttOutlineLineStyle = 12,
    GlyphAttOutlineLineFill = 13,
};

enum ParaInt : int {
    ParaIntAlign = 0,
    ParaIntLeadingType = 1,      // 0 x single line height, 1 at least, 2 exactly, 3 x font size
    ParaIntLeading = 2,
    ParaIntSpaceBefore = 3,
    ParaIntSpaceAfter = 4,
    ParaIntFirstIndent = 5,      // from the start indent, negative hangs
    ParaIntStartIndent = 6,
    ParaIntRightIndent = 7,
    ParaIntDropCap = 12,         // 0 none, 1 dropped, 2 raised
    ParaIntDropCapLines = 13,    // 1..10
    ParaIntDropCapDistance = 14,
    ParaIntTabInterval = 15,
    ParaIntListLevel = 17,       // 0..8
};

enum ParaBool : int {
    ParaBoolRestartNumbering = 0,
    ParaBoolKeepTogether = 1,
    ParaBoolKeepWithNext = 2,
    ParaBoolWidowControl = 3,
    ParaBoolColumnBreakBefore = 4,
    ParaBoolDropCapInMargin = 6,
    ParaBoolFirstBaselineAtTextHeight = 9,
    ParaBoolAllowForTextAdvances = 10,
};

enum ParaFloat : int {
    ParaFloatLeadingFactor = 0,
    ParaFloatLastLineWordSpacing = 2,
    ParaFloatMinWordSpacing = 3,
    ParaFloatOptWordSpacing = 4,
    ParaFloatMaxWordSpacing = 5,
    ParaFloatMinLetterSpacing = 7,
    ParaFloatMaxLetterSpacing = 8,
};

enum ParaString : int {
    ParaStringStyle = 0,
};

enum ParaAtt : int {
    ParaAttList = 0,
    ParaAttDropCap = 1,
    ParaAttTabStops = 2,         // CTabStops: the paragraph's own stops (the interval fills in after the last)
    ParaAttInitialWords = 5,
};

namespace Align {
enum Type : int { Left = 0, Centre = 1, Right = 2, Justify = 3, ForceJustify = 4 };
}
namespace WrapStyle {
enum Type : int { None = 0, TopAndBottom = 1, Square = 2, Tight = 3, Inside = 4, Edge = 5 };
}
namespace WrapToSide {
enum Type : int { All = 0, BothSides = 1, Left = 2, Right = 3, LargestSide = 4 };
}
namespace ColumnWrapping {
enum Type : int { Wrap = 0, NoWrapMeasureWidest = 1, NoWrapKeepFlowBox = 2 };
}
namespace ChangeCase {
enum Type : int { Upper = 0, Lower = 1, Toggle = 2, Title = 3, Sentence = 4 };
}
namespace ParaList {
enum Type : int { None = 0, Bullet = 1, Number = 2 };
}
namespace NumberFormat {
enum Type : int { Arabic = 0, UpperRoman = 1, LowerRoman = 2, UpperAlpha = 3, LowerAlpha = 4, Ordinal = 5,
                  CardinalText = 6, LeadingZero = 7, OrdinalText = 8 };
}
namespace Tab {
enum Type : int { Left = 0, Centre = 1, Right = 2, Decimal = 3, List = 4 };
}
namespace TabLeader {
enum Type : int { None = 0, Character = 1, Underline = 2, ThickLine = 3, StrikeLine = 4 };
}
namespace LanguageCode {
enum Type : std::int32_t { EnglishUK = 2057, EnglishUS = 1033, NoProofing = 1024, NotSet = 0x1000002 };
}
// Bits of CGlyph::Get(mask).
namespace GlyphMask {
enum : std::uint32_t { Separator = 0x00100, Drawable = 0x10000, InlineObject = 0x20000 };
}
namespace SelectMode {
enum Type : int { Character = 0, Word = 1, Paragraph = 2, Caret = 4 };
}
namespace ChangeKind {
enum Type : int { Insert = 1, Delete = 2, Format = 3 };
}

// The persisted names of the enumerations that files keep; out-of-range values answer the first name.
const char* AlignName(int align);
const char* WrapStyleName(int style);
const char* WrapToSideName(int side);
// The value of a persisted name, or fallback when the name is unknown.
int AlignFromName(const char* name, int fallback);

// The ranges sets keep: values outside are clamped on the way in, so a file or a caller cannot hand the layout
// a level, alignment or size it has no meaning for. Reserved kinds are kept as they are.
std::int32_t ClampGlyphInt(int kind, std::int32_t value);
std::int32_t ClampParaInt(int kind, std::int32_t value);

// The largest em size and absolute width a set holds, in text units: 10 000 pt at 72000 units per inch.
constexpr std::int32_t kMaxGlyphSize = 10000 * 1000;

} // namespace Lettrix
