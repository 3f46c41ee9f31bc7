#pragma once
// The attribute notification that applies a stroke brush (code 41): the record carries the brush, borrowed.
#include "controls/AttributeNotify.h"

namespace OrvexGDI {
class CStroke_Brush;
}

constexpr UINT kAttributeNotifyApplyBrush = 41;

struct CAttributeNotifyBrush {
    NMHDR hdr{};
    const OrvexGDI::CStroke_Brush* brush = nullptr;
};
