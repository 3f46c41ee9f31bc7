#pragma once
// LOGFONTW: the Win32 description of a font as the program's code passes it around (height in the caller's
// units: negative = em height, positive = cell height; weight 100..900; face name up to 31 characters).
#ifndef MIVORA_LOGFONTW_DEFINED
#define MIVORA_LOGFONTW_DEFINED
#include "platform/win/WinTypes.h"

struct LOGFONTW {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = 0;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char16_t lfFaceName[32] = {};
};
using LOGFONT = LOGFONTW;
#endif
