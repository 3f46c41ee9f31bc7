#pragma once
// CXTPMDIFrameWnd: an MDI frame with a command-bars site. Callers name it as a base and test for it.
#include "platform/ui/MDIFrameWnd.h"

class CXTPMDIFrameWnd : public CMDIFrameWnd {
};
