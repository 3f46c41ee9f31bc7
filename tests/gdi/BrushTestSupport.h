// A solid brush for tests that paint through the device layer.
#pragma once

#include "platform/gdi/GDIBrush.h"
#include "platform/kernel/Ptr.h"

inline Kernel::CPtr<OrvexGDI::CGDIBrush> SolidBrush(COLORREF colour, BYTE alpha = 255)
{
    return Kernel::MakePtr<OrvexGDI::CGDIBrush>(colour, alpha);
}
