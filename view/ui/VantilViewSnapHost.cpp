#include "view/ui/VantilViewSnapHost.h"

#include "objects/BaseDo.h"
#include "platform/geom/O2DLtGeneral.h"
#include "view/SnappingManager.h"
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
        CSize client = size;
        m_view.GetSpaces().GetViewToClient().ApplyTo(client);
        return client;
    }
    // Isolated editing and projection planes do not reach the view yet: the whole spread, drawn flat.
    CPtr<CBaseDo> GetSoloScopeObject() const override { return nullptr; }
    O2DLtGeneral GetPlaneTransform(const CPoint&) const override { return O2DLtGeneral(); }

private:
    const CVantilView& m_view;
};

} // namespace

std::unique_ptr<ISnapHost> MakeVantilSnapHost(const CVantilView& view)
{
    return std::make_unique<CVantilSnapHost>(view);
}
