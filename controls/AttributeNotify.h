#pragma once
// The attribute notification (WM_NOTIFY id 153) with which panes, tools and targets ask for an attribute
// change through the command routing; the record is the header followed by the fields of its code.
#include "platform/win/Point.h"
#include "platform/win/WinMessages.h"

#include <QString>

namespace OrvexGDI {
class CColour;
class CFill;
}

constexpr UINT kAttributeNotifyId = 153;
// Codes whose record is one integer.
constexpr UINT kAttributeNotifyLineWidth = 27;   // the width in 1/72000 inch
constexpr UINT kAttributeNotifyBrushFlow = 46;   // the flow in percent

struct CAttributeNotifyInt {
    NMHDR hdr{};
    int value = 0;
};

// Codes of the line records: a style with its mask; the toggles and the edge switch carry no record.
constexpr UINT kLineNotifyApplyStyle = 15;    // CLineNotifyStyle
constexpr UINT kLineNotifyBehindFill = 25;    // no record
constexpr UINT kLineNotifyScaleWithObject = 26;   // no record
constexpr UINT kLineNotifySwitchEdgeSide = 43;    // no record
constexpr UINT kLineNotifyApplyBrush = 41;    // CLineNotifyBrush
// The brush pane's "Apply as Inner Edge" and "Apply as Outer Edge", carrying the pane's brush.
constexpr UINT kLineNotifyApplyBrushAsInnerEdge = 2691;   // CLineNotifyBrush
constexpr UINT kLineNotifyApplyBrushAsOuterEdge = 2692;   // CLineNotifyBrush

namespace OrvexGDI {
class CLineStyle;
class CStroke_Brush;
}

struct CLineNotifyStyle {
    NMHDR hdr{};
    // Null: the current style again (a chain is reseeded).
    const OrvexGDI::CLineStyle* style = nullptr;   // borrowed
    unsigned mask = 0;
};

struct CLineNotifyBrush {
    NMHDR hdr{};
    const OrvexGDI::CStroke_Brush* brush = nullptr;   // borrowed
};

// Codes of the fill and transparency records. A record carries the kind of its payload, which a handler checks
// before it reads the rest, so that a record sent with the wrong code is refused rather than misread.
// The drag cursors answer, in the notification's result, the cursor for a drop at the mouse position.
constexpr UINT kFillNotifyDragCursor = 0;             // no record
constexpr UINT kFillNotifyDragCursorTool = 2;         // no record; over nothing the current tool answers
constexpr UINT kTransNotifyDropCursor = 35;           // no record
constexpr UINT kFillNotifyRecordTint = 7;             // no record
constexpr UINT kFillNotifySetTint = 8;                // CFillNotifyShade
constexpr UINT kFillNotifyDropFillAtCursor = 1;       // CFillNotifyFill
constexpr UINT kFillNotifyDropColourAtCursor = 3;     // CFillNotifyColour
constexpr UINT kFillNotifyApplyFillToBrush = 10;      // CFillNotifyFill
constexpr UINT kFillNotifyApplyFillIfAny = 11;        // CFillNotifyFill
constexpr UINT kFillNotifyApplyColour = 39;           // CFillNotifyColour
constexpr UINT kFillNotifyApplyFill = 40;             // CFillNotifyFill
constexpr UINT kFillNotifyEditFill = 42;              // CFillNotifyFill
constexpr UINT kFillNotifyAlpha = 44;                 // CFillNotifyAlpha
constexpr UINT kFillNotifyBlendMode = 45;             // CFillNotifyBlend
constexpr UINT kTransNotifyApply = 33;                // CFillNotifyFill
constexpr UINT kTransNotifyDropAtCursor = 36;         // CFillNotifyFill
constexpr UINT kTransNotifyRecordLevel = 37;          // no record
constexpr UINT kTransNotifySetLevel = 38;             // CFillNotifyLevel
constexpr UINT kTransNotifyAddToGallery = 32;         // CFillNotifyPosition

enum class FillNotifyKind { Fill = 1, Shade, Colour, Alpha, Blend, Level, Position };

struct CFillNotifyFill {
    NMHDR hdr{};
    FillNotifyKind kind = FillNotifyKind::Fill;
    int target = 4;   // 1 the fill, 2 the line, 4 the fill of an object or of its text
    const OrvexGDI::CFill* fill = nullptr;   // borrowed
};

struct CFillNotifyShade {
    NMHDR hdr{};
    FillNotifyKind kind = FillNotifyKind::Shade;
    int shade = 0;
    int target = 1;
};

struct CFillNotifyColour {
    NMHDR hdr{};
    FillNotifyKind kind = FillNotifyKind::Colour;
    int target = 1;
    const OrvexGDI::CColour* colour = nullptr;   // borrowed
    int blendMode = 0;
};

struct CFillNotifyAlpha {
    NMHDR hdr{};
    FillNotifyKind kind = FillNotifyKind::Alpha;
    int parts = 1;   // bit 0 the fill, bit 1 the line
    BYTE alpha = 255;
};

struct CFillNotifyBlend {
    NMHDR hdr{};
    FillNotifyKind kind = FillNotifyKind::Blend;
    int parts = 1;
    int blendMode = 0;
};

struct CFillNotifyLevel {
    NMHDR hdr{};
    FillNotifyKind kind = FillNotifyKind::Level;
    BYTE level = 255;
};

struct CFillNotifyPosition {
    NMHDR hdr{};
    FillNotifyKind kind = FillNotifyKind::Position;
    int position = -1;   // where in the gallery; -1 at the end
};

// The record behind header when it is of that kind; null otherwise.
template <class Record>
const Record* FillNotifyRecord(const NMHDR* header, FillNotifyKind kind)
{
    const auto* record = reinterpret_cast<const Record*>(header);
    return record && record->kind == kind ? record : nullptr;
}

// Codes of fonts a font list applies to the selection (29), drags over a view asking for a cursor (30, the
// cursor id is the notification's result) and drops there (31).
struct CFontNotify {
    NMHDR hdr{};
    QString face;          // the family
    CPoint screenPoint;    // where the pointer is, for 30 and 31
};
