#pragma once
// The drawing view as the host of its snapping manager.
#include <memory>

class CVantilView;
class ISnapHost;

// The view must outlive the host (the view owns the manager that owns it).
std::unique_ptr<ISnapHost> MakeVantilSnapHost(const CVantilView& view);
