#include "tools/MtCanvasMetrics.h"

#include "document/Preferences.h"
#include "platform/gdi/RenderContextStack.h"
#include "view/ui/VantilView.h"

#include <algorithm>
#include <cmath>

namespace MtCanvasMetrics {

int HandleSize()
{
    // Preferences not loaded yet hold 0, which counts as none.
    const CPreferences* preferences = CPreferences::Instance();
    const int size = preferences ? preferences->GetNodeSize() : 0;
    return size > 0 ? size : 3;
}

int ActiveViewPixelsToTile(int pixels)
{
    const CVantilView* view = GetActiveVantilView();
    if (!view)
        return pixels;
    const CSize size = view->ClientToPaper(CSize(pixels, pixels));
    return std::max(std::abs(size.cx), std::abs(size.cy));
}

double ContextPixelsToWorld(const OrvexGDI::CRenderContextStack& context, double pixels)
{
    const auto inverse = context.GetCurrentTransform().GetInverse();
    if (!inverse)
        return pixels;
    // The length of a device vector along x, so a turned view still gives the true world length.
    const double dx = inverse->GetM11() * pixels;
    const double dy = inverse->GetM21() * pixels;
    return std::hypot(dx, dy);
}

} // namespace MtCanvasMetrics
