/*
 * Answers a snapping manager's questions about the document, the solo scope and coordinate
 * conversion by asking the view on each call; nothing is cached here, so a change of zoom or solo
 * mode needs no notice to the host.
 */
#include "view/ui/VantilViewSnapHost.h"

#include "objects/BaseDo.h"
#include "objects/ContainerDo.h"
#include "platform/geom/O2DLtGeneral.h"
#include "view/SnappingManager.h"
#include "commands/SoloModeManager.h"
#include "view/ViewSpaces.h"
#include "view/ui/VantilView.h"

namespace {

class CVantilSnapHost : public ISnapHost {
public:
    explicit CVantilSnapHost(const CVantilView& view) : m_view(view) {}

    CVantilDoc* GetSnapDocument() const override { return m_view.GetDocument(); }
    double ClientToViewLength(double pixels) const override
    {
        return m_view.GetSpaces().GetClientToView().ApplyTo(pixels);
    }
    CSize ViewToClientSize(const CSize& size) const override
    {
        // ApplyTo converts its argument in place, so the caller's const size is copied first.
        CSize client = size;
        m_view.GetSpaces().GetViewToClient().ApplyTo(client);
        return client;
    }
    // Null stands for several cases alike: no solo manager, solo mode inactive, or solo mode
    // active without a container.
    CPtr<CBaseDo> GetSoloScopeObject() const override
    {
        CSoloModeManager* solo = m_view.GetSoloMode();
        if (!solo || !solo->IsActive())
            return nullptr;
        const CPtr<CContainerDo> group = solo->GetSoloContainer();
        return group ? CPtr<CBaseDo>(group.get()) : nullptr;
    }
    O2DLtGeneral GetPlaneTransform(const CPoint& origin) const override { return m_view.GetPlaneTransform(origin); }

private:
    const CVantilView& m_view;
};

} // namespace

std::unique_ptr<ISnapHost> MakeVantilSnapHost(const CVantilView& view)
{
    return std::make_unique<CVantilSnapHost>(view);
}
