#pragma once
// The attribute notification (WM_NOTIFY id 153) with which panes, tools and targets ask for an attribute
// change through the command routing; the record is the header followed by the fields of its code.
#include "platform/win/WinMessages.h"

constexpr UINT kAttributeNotifyId = 153;
// Codes whose record is one integer.
constexpr UINT kAttributeNotifyLineWidth = 27;   // the width in 1/72000 inch
constexpr UINT kAttributeNotifyBrushFlow = 46;   // the flow in percent

struct CAttributeNotifyInt {
    NMHDR hdr{};
    int value = 0;
};
