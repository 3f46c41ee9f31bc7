/*
 * Translates between Qt keys, Windows virtual-key codes and their names. Letters, digits and F1 to
 * F24 are computed from their ranges; other keys come from tables, one for codes and names and two
 * inside VirtualKeyOfQtKey. The keypad modifier tells apart keys that share a Qt key, such as the
 * two minus keys. Unknown keys give 0 or an empty optional. A new key needs a row for each
 * direction.
 */
#include "platform/ui/VirtualKeys.h"

#include <QHash>

namespace {

// One code with its name and Qt key; keypad marks rows whose Qt key also stands for a key off the
// keypad, so that QtKeyOfVirtualKey hands back the keypad modifier with it.
struct NamedVirtualKey {
    const char* name;
    UINT vk;
    int qtKey;
    bool keypad;
};

// Keys other than letters, digits and F1..F24; the first row of a code is its Qt key.
const NamedVirtualKey kNamedVirtualKeys[] = {
    {"VK_BACK", 0x08, Qt::Key_Backspace, false},  {"VK_TAB", 0x09, Qt::Key_Tab, false},
    {"VK_RETURN", 0x0D, Qt::Key_Return, false},   {"VK_SHIFT", 0x10, Qt::Key_Shift, false},
    {"VK_CONTROL", 0x11, Qt::Key_Control, false}, {"VK_MENU", 0x12, Qt::Key_Alt, false},
    {"VK_PAUSE", 0x13, Qt::Key_Pause, false},     {"VK_CAPITAL", 0x14, Qt::Key_CapsLock, false},
    {"VK_ESCAPE", 0x1B, Qt::Key_Escape, false},   {"VK_SPACE", 0x20, Qt::Key_Space, false},
    {"VK_PRIOR", 0x21, Qt::Key_PageUp, false},    {"VK_NEXT", 0x22, Qt::Key_PageDown, false},
    {"VK_END", 0x23, Qt::Key_End, false},         {"VK_HOME", 0x24, Qt::Key_Home, false},
    {"VK_LEFT", 0x25, Qt::Key_Left, false},       {"VK_UP", 0x26, Qt::Key_Up, false},
    {"VK_RIGHT", 0x27, Qt::Key_Right, false},     {"VK_DOWN", 0x28, Qt::Key_Down, false},
    {"VK_INSERT", 0x2D, Qt::Key_Insert, false},   {"VK_DELETE", 0x2E, Qt::Key_Delete, false},
    {"VK_NUMPAD0", 0x60, Qt::Key_0, true},        {"VK_NUMPAD1", 0x61, Qt::Key_1, true},
    {"VK_NUMPAD2", 0x62, Qt::Key_2, true},        {"VK_NUMPAD3", 0x63, Qt::Key_3, true},
    {"VK_NUMPAD4", 0x64, Qt::Key_4, true},        {"VK_NUMPAD5", 0x65, Qt::Key_5, true},
    {"VK_NUMPAD6", 0x66, Qt::Key_6, true},        {"VK_NUMPAD7", 0x67, Qt::Key_7, true},
    {"VK_NUMPAD8", 0x68, Qt::Key_8, true},        {"VK_NUMPAD9", 0x69, Qt::Key_9, true},
    {"VK_MULTIPLY", 0x6A, Qt::Key_Asterisk, true}, {"VK_ADD", 0x6B, Qt::Key_Plus, true},
    {"VK_SUBTRACT", 0x6D, Qt::Key_Minus, true},   {"VK_DECIMAL", 0x6E, Qt::Key_Period, true},
    {"VK_DIVIDE", 0x6F, Qt::Key_Slash, true},     {"VK_NUMLOCK", 0x90, Qt::Key_NumLock, false},
    {"VK_SCROLL", 0x91, Qt::Key_ScrollLock, false}, {"VK_OEM_PLUS", 0xBB, Qt::Key_Equal, false},
    {"VK_OEM_COMMA", 0xBC, Qt::Key_Comma, false}, {"VK_OEM_MINUS", 0xBD, Qt::Key_Minus, false},
    {"VK_OEM_PERIOD", 0xBE, Qt::Key_Period, false}, {"VK_OEM_2", 0xBF, Qt::Key_Slash, false},
    {"VK_OEM_5", 0xDC, Qt::Key_Backslash, false}, {"VK_OEM_7", 0xDE, Qt::Key_Apostrophe, false},
};

} // namespace

UINT VirtualKeyOfQtKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Qt's digit and letter values equal the virtual-key codes. Key_5 gives 0x35 from the main row
    // and 0x60 + 5 = 0x65 from the keypad.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (modifiers & Qt::KeypadModifier) ? 0x60 + UINT(key - Qt::Key_0) : UINT(key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return UINT(key);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 0x70 + UINT(key - Qt::Key_F1);
    // Several Qt keys may share a code: Backtab, which Qt sends for Shift+Tab, is the Tab key, and
    // Plus and Equal are both 0xBB.
    static const QHash<int, UINT> kKeys = {
        {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},     {Qt::Key_Backtab, 0x09},  {Qt::Key_Return, 0x0D},
        {Qt::Key_Enter, 0x0D},     {Qt::Key_Shift, 0x10},   {Qt::Key_Control, 0x11},  {Qt::Key_Alt, 0x12},
        {Qt::Key_Pause, 0x13},     {Qt::Key_CapsLock, 0x14}, {Qt::Key_Escape, 0x1B},  {Qt::Key_Space, 0x20},
        {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23},     {Qt::Key_Home, 0x24},
        {Qt::Key_Left, 0x25},      {Qt::Key_Up, 0x26},      {Qt::Key_Right, 0x27},    {Qt::Key_Down, 0x28},
        {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, 0x2E},  {Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0xBB},
        {Qt::Key_Equal, 0xBB},     {Qt::Key_Comma, 0xBC},   {Qt::Key_Minus, 0xBD},    {Qt::Key_Period, 0xBE},
        {Qt::Key_Slash, 0xBF},     {Qt::Key_Backslash, 0xDC}, {Qt::Key_Apostrophe, 0xDE}, {Qt::Key_NumLock, 0x90},
        {Qt::Key_ScrollLock, 0x91},
    };
    // Asked before the common table, as Plus, Minus, Period and Slash have other codes there: Plus
    // is 0x6B on the keypad, 0xBB elsewhere. A keypad key not listed, such as Enter, falls through
    // to the common table.
    if (modifiers & Qt::KeypadModifier) {
        static const QHash<int, UINT> kKeypad = {{Qt::Key_Asterisk, 0x6A}, {Qt::Key_Plus, 0x6B},
                                                 {Qt::Key_Minus, 0x6D},    {Qt::Key_Period, 0x6E},
                                                 {Qt::Key_Slash, 0x6F}};
        if (const auto found = kKeypad.constFind(key); found != kKeypad.cend())
            return found.value();
    }
    return kKeys.value(key, 0);
}

// The arrow and editing keys count as extended whatever the modifiers; Enter does so only from the
// keypad.
bool IsExtendedQtKey(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    case Qt::Key_Enter:
        return (modifiers & Qt::KeypadModifier) != 0;
    default:
        return false;
    }
}

std::optional<QtKeyOfVk> QtKeyOfVirtualKey(UINT vk)
{
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z'))
        return QtKeyOfVk{int(vk), Qt::NoModifier};
    if (vk >= 0x70 && vk <= 0x87)
        return QtKeyOfVk{Qt::Key_F1 + int(vk - 0x70), Qt::NoModifier};
    for (const NamedVirtualKey& named : kNamedVirtualKeys) {
        if (named.vk == vk)
            return QtKeyOfVk{named.qtKey, named.keypad ? Qt::KeypadModifier : Qt::NoModifier};
    }
    return std::nullopt;
}

UINT ParseVirtualKeyName(const QString& text)
{
    const QString name = text.trimmed();
    // A single character is a key, not a number: "7" gives 0x37, and "a" gives the same as "A". A
    // lone character of another kind ends here with 0.
    if (name.size() == 1) {
        const QChar c = name.at(0).toUpper();
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            return c.unicode();
        return 0;
    }
    if (name.startsWith(QLatin1String("VK_F"))) {
        bool ok = false;
        const int n = name.mid(4).toInt(&ok);
        // A number out of range goes on to the steps below: "VK_F25" matches no name and is no
        // number, so it gives 0.
        if (ok && n >= 1 && n <= 24)
            return 0x70 + UINT(n - 1);
    }
    for (const NamedVirtualKey& named : kNamedVirtualKeys) {
        if (name == QLatin1String(named.name))
            return named.vk;
    }
    bool ok = false;
    // Base 0 reads the prefix: "27" and "0x1B" both give 27, and a leading 0 means octal, so "010"
    // gives 8. Values of 0 or above 255 are rejected.
    const uint number = name.toUInt(&ok, 0);
    return ok && number > 0 && number < 256 ? number : 0;
}
