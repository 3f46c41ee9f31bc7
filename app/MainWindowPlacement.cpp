#include "app/MainWindowPlacement.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/OUIMonitor.h"

#include <QByteArray>

#include <cstring>

namespace {

const QLatin1String kMainWindowPlacementValue("MainWindow2.1");
// How far inside the nearest monitor's work area a window that was on no screen lands.
constexpr int kMainWindowOffScreenMargin = 50;

OCRegistry* mainWindowPlacementSettings()
{
    return OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::kUserSettings);
}

MainWindowPlacement defaultMainWindowPlacement()
{
    MainWindowPlacement result;
    result.placement = WINDOWPLACEMENT{};
    result.placement.showCmd = SW_SHOWMAXIMIZED;
    const CRect workArea = Kernel::SPIGetWorkArea();
    result.placement.rcNormalPosition = workArea;
    return result;
}

} // namespace

MainWindowPlacement ReadMainWindowPlacement()
{
    const OCRegistry* settings = mainWindowPlacementSettings();
    QByteArray bytes;
    if (!settings || !settings->Get(QString(), kMainWindowPlacementValue, bytes) || bytes.size() != sizeof(WINDOWPLACEMENT))
        return defaultMainWindowPlacement();
    MainWindowPlacement result;
    std::memcpy(&result.placement, bytes.constData(), sizeof(WINDOWPLACEMENT));
    const RECT& normal = result.placement.rcNormalPosition;
    // A window with no area could never be seen or grabbed again.
    if (result.placement.length != sizeof(WINDOWPLACEMENT) || normal.right <= normal.left || normal.bottom <= normal.top)
        return defaultMainWindowPlacement();
    // A hidden window could not be brought back by the user.
    if (result.placement.showCmd == SW_HIDE)
        result.placement.showCmd = SW_SHOWNORMAL;
    if (!OUIIsOnScreen(result.placement.rcNormalPosition))
        OUIMoveToNearestMonitor(result.placement.rcNormalPosition, kMainWindowOffScreenMargin, false);
    result.stored = true;
    return result;
}

bool StoreMainWindowPlacement(const WINDOWPLACEMENT& placement)
{
    OCRegistry* settings = mainWindowPlacementSettings();
    if (!settings)
        return false;
    const QByteArray bytes(reinterpret_cast<const char*>(&placement), sizeof(WINDOWPLACEMENT));
    return settings->Set(QString(), kMainWindowPlacementValue, bytes);
}
