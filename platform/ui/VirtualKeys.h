#pragma once
// Virtual-key codes and Qt keys: the one mapping the window layer and the keyboard shortcuts share. Letters and
// digits are their ASCII upper case, the keypad comes from Qt's keypad modifier, OEM_PLUS is '=' ('+' on it),
// OEM_MINUS '-', OEM_5 backslash and OEM_7 the quote key.
#include "platform/win/WinTypes.h"

#include <Qt>
#include <QString>

#include <optional>

// The virtual-key code of a Qt key; 0 for keys the program never names.
UINT VirtualKeyOfQtKey(int key, Qt::KeyboardModifiers modifiers);
// Whether a key message of this Qt key carries the "extended" flag (0x100).
bool IsExtendedQtKey(int key, Qt::KeyboardModifiers modifiers);

// A virtual key as the Qt key that gives it (with Qt::KeypadModifier for keypad keys); none for codes that have
// no key here.
struct QtKeyOfVk {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
};
std::optional<QtKeyOfVk> QtKeyOfVirtualKey(UINT vk);

// A key as written in resource files: one character ("A", "5") or a VK_ name ("VK_F1", "VK_OEM_5", "VK_NUMPAD1",
// "VK_ADD"), or a number ("0x2E", "46"). 0 when it names nothing.
UINT ParseVirtualKeyName(const QString& text);
