#pragma once
// CXTPFrameWnd: a frame with a command-bars site. Callers name it as a base and test for it; the bars
// themselves come with the command-bar layer.
#include "platform/ui/FrameWnd.h"

class CXTPFrameWnd : public CFrameWnd {
};
