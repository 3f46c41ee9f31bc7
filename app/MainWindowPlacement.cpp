#include "app/MainWindowPlacement.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/OUIMonitor.h"

#include <QByteArray>

#include <cstring>

namespace {

const QLatin1String kPlacementValue("MainWindow2.1");
// How far inside the nearest monitor's work area a window that was on no screen lands.
constexpr int kOffScreenMargin = 50;

OCRegistry* placementSettings()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

MainWindowPlacement defaultPlacement()
{
    MainWindowPlacement result;
    std::memset(&result.placement, 0, sizeof(result.placement));
    result.placement.length = sizeof(WINDOWPLACEMENT);
    result.placement.showCmd = SW_SHOWMAXIMIZED;
    const CRect workArea = Kernel::SPIGetWorkArea();
    result.placement.rcNormalPosition = workArea;
    return result;
}

} // namespace

MainWindowPlacement ReadMainWindowPlacement()
{
    const OCRegistry* settings = placementSettings();
    QByteArray bytes;
    if (!settings || !settings->Get(QString(), kPlacementValue, bytes) || bytes.size() != sizeof(WINDOWPLACEMENT))
        return defaultPlacement();
    MainWindowPlacement result;
    std::memcpy(&result.placement, bytes.constData(), sizeof(WINDOWPLACEMENT));
    const RECT& normal = result.placement.rcNormalPosition;
    // A window with no area could never be seen or grabbed again.
    if (result.placement.length != sizeof(WINDOWPLACEMENT) || normal.right <= normal.left || normal.bottom <= normal.top)
        return defaultPlacement();
    // A hidden window could not be brought back by the user.
    if (result.placement.showCmd == SW_HIDE)
        result.placement.showCmd = SW_SHOWNORMAL;
    if (!OUIIsOnScreen(result.placement.rcNormalPosition))
        OUIMoveToNearestMonitor(result.placement.rcNormalPosition, kOffScreenMargin, false);
    result.stored = true;
    return result;
}

bool StoreMainWindowPlacement(const WINDOWPLACEMENT& placement)
{
    OCRegistry* settings = placementSettings();
    if (!settings)
        return false;
    const QByteArray bytes(reinterpret_cast<const char*>(&placement), sizeof(WINDOWPLACEMENT));
    return settings->Set(QString(), kPlacementValue, bytes);
}
