#pragma once
// The keyboard and mouse-button state as the window layer last saw it, asked for by virtual-key code: the
// answer has bit 15 set (0x8000) while the key is down. The window layer feeds it from every key and mouse
// event it translates; a test sets it directly. User-interface thread only.
#include "platform/win/WinTypes.h"

constexpr UINT VK_LBUTTON = 0x01;
constexpr UINT VK_RBUTTON = 0x02;
constexpr UINT VK_MBUTTON = 0x04;
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;

namespace KeyState {
// Records a key or button going down or up.
void SetDown(UINT vk, bool down);
// Takes Shift, Ctrl and Alt from an event's Qt modifiers.
void SetModifiers(unsigned qtModifiers);
bool IsDown(UINT vk);
// Everything up (tests start from here).
void Reset();
} // namespace KeyState

// 0x8000 while the key is down, else 0.
short GetKeyState(int vk);
short GetAsyncKeyState(int vk);
