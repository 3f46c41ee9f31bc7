/*
 * Holds the process's one pane host, unowned and null until set.
 */
#include "view/ui/ViewPaneHost.h"

namespace {
IViewPaneHost* s_viewPaneHost = nullptr;
}

void SetViewPaneHost(IViewPaneHost* host) { s_viewPaneHost = host; }

IViewPaneHost* GetViewPaneHost() { return s_viewPaneHost; }
