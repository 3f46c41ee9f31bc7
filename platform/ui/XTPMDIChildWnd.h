#pragma once
// CXTPMDIChildWnd: an MDI child frame of a frame with command bars. Callers name it as a base and test for it.
#include "platform/ui/MDIChildWnd.h"

class CXTPMDIChildWnd : public CMDIChildWnd {
};
