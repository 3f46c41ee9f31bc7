/*
 * Keeps one bit for each virtual-key code below 256, set while that key is down, and answers the
 * Win32-style queries from it.
 */
#include "platform/ui/KeyState.h"

#include <Qt>

#include <bitset>

namespace {

std::bitset<256>& keyStateBits()
{
    static std::bitset<256> bits;
    return bits;
}

} // namespace

namespace KeyState {

void SetDown(UINT vk, bool down)
{
    if (vk < 256)
        keyStateBits().set(vk, down);
}

void SetModifiers(unsigned qtModifiers)
{
    SetDown(VK_SHIFT, (qtModifiers & Qt::ShiftModifier) != 0);
    SetDown(VK_CONTROL, (qtModifiers & Qt::ControlModifier) != 0);
    SetDown(VK_MENU, (qtModifiers & Qt::AltModifier) != 0);
}

bool IsDown(UINT vk)
{
    return vk < 256 && keyStateBits().test(vk);
}

void Reset()
{
    keyStateBits().reset();
}

} // namespace KeyState

short GetKeyState(int vk)
{
    // A negative vk becomes a huge UINT, fails the range test in IsDown and reads as up.
    return KeyState::IsDown(UINT(vk)) ? short(0x8000) : short(0);
}

short GetAsyncKeyState(int vk)
{
    return GetKeyState(vk);
}
