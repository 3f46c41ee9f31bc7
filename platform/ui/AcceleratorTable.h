#pragma once
// Win32 accelerator tables. Accelerator resource N is the text file resources/accelerators/N.acc, built into the
// program as ":/mivora/accelerators/N.acc"; one entry a line, fields separated by tabs ('#' starts a comment):
//   flags<TAB>key<TAB>command
// flags: VIRTKEY, SHIFT, CONTROL and ALT joined by '+' ("-" for none); key: as ParseVirtualKeyName reads it
// (a character code when VIRTKEY is absent); command: 1..65535.
#include "platform/win/WinMessages.h"
#include "platform/win/WinTypes.h"

#include <QString>

#include <optional>
#include <vector>

constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt = 0;
    WORD key = 0;
    WORD cmd = 0;
};

// The entries of a table's text; none when a line is malformed.
std::optional<std::vector<ACCEL>> ParseAcceleratorText(const QString& text);
// The resource path of accelerator table resId.
QString AcceleratorResourcePath(UINT resId);
// Puts text in place of accelerator resource resId for this process (tests and regression runs); an empty
// text removes the replacement.
void SetAcceleratorResourceText(UINT resId, const QString& text);

// The table of resource resId, or null when it is missing or malformed (a failed check when malformed). Tables
// live as long as the process, like resources.
HACCEL LoadAccelerators(UINT resId);
// Copies up to count entries into entries and returns how many were copied; with null entries, the table's
// entry count. 0 for a null table.
int CopyAcceleratorTable(HACCEL table, ACCEL* entries, int count);
