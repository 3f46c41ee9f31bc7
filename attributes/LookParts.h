#pragma once
// The parts of an object's look (CObjectLook) as mask bits, and the flags an application of a look takes.
// The first bits follow the order of the defaults' synchronise switches (fill, line colour, line style,
// transparency, text, effects, 3D); the finer settings of the fills come after them.
#include <QFlags>

enum class LookPart : unsigned {
    BrushFill = 0x1,
    PenFill = 0x2,
    LineStyle = 0x8,
    Transparency = 0x10,
    TextStyle = 0x80,
    LayerEffects = 0x100,
    ThreeD = 0x200,
    PenBlendMode = 0x400,
    BrushBlendMode = 0x800,
    PenAlpha = 0x1000,
    BrushAlpha = 0x2000,
    PenShade = 0x4000,
    BrushShade = 0x8000,
    // The shade of the whole object at once: brush fill, pen fill and text.
    Shade = 0x10000,
};
Q_DECLARE_FLAGS(LookMask, LookPart)
Q_DECLARE_OPERATORS_FOR_FLAGS(LookMask)

// Every part.
inline constexpr LookMask kWholeLook = LookMask::fromInt(0x1FF9Bu);
// The fills, line and transparency: what a new object takes from the defaults and a paint command changes.
inline constexpr LookMask kPaintParts =
    LookMask::fromInt(unsigned(LookPart::BrushFill) | unsigned(LookPart::PenFill) | unsigned(LookPart::LineStyle) |
                      unsigned(LookPart::Transparency));

// The parts an object keeps for itself when it holds others (a group's effects are the group's): the rest of a
// look given to a container or a state object goes on to what it holds.
inline constexpr LookMask kHolderLookParts =
    LookMask::fromInt(unsigned(LookPart::LayerEffects) | unsigned(LookPart::ThreeD));

enum class LookFlag : unsigned {
    // The brush parts go to the object's text rather than its interior.
    ToText = 0x1,
    // With ToText: only to the text's current selection, when it has one.
    SelectionOnly = 0x2,
};
Q_DECLARE_FLAGS(LookFlags, LookFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(LookFlags)
