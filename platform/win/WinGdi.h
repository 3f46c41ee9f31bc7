#pragma once
// The drawing constants of the Win32 device-context calls the program's painting code passes, with their
// documented values.
#include "platform/win/Rect.h"
#include "platform/win/WinTypes.h"

// Text placement (DrawText formats)
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;

// Background modes
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// What BeginPaint hands a window's painting: the part to paint, in client pixels.
struct PAINTSTRUCT {
    BOOL fErase = FALSE;
    RECT rcPaint{};
};
