#include "commands/CmdDrawPerspectivePropertiesChange.h"

#include "platform/common/OCResString.h"
#include "platform/kernel/Verify.h"
#include "view/ProjectionLink.h"

namespace {
constexpr unsigned kPerspectivePropertiesText = 2288;   // "Perspective Properties Change"
}

CCmdDrawPerspectivePropertiesChange::CCmdDrawPerspectivePropertiesChange(const ProjectionSettings& settings)
    : m_settings(settings)
{
}

CCmdDrawPerspectivePropertiesChange::~CCmdDrawPerspectivePropertiesChange() = default;

QString CCmdDrawPerspectivePropertiesChange::GetDescription(int) const
{
    return LoadResString(kPerspectivePropertiesText);
}

bool CCmdDrawPerspectivePropertiesChange::IsEdit() const { return true; }
bool CCmdDrawPerspectivePropertiesChange::IsSelectOnly() const { return false; }
bool CCmdDrawPerspectivePropertiesChange::CanMerge(const OCCmd*) const { return false; }
bool CCmdDrawPerspectivePropertiesChange::CanClone() const { return false; }
bool CCmdDrawPerspectivePropertiesChange::BaseDo(IOCCmdTarget*) { return swap(); }
bool CCmdDrawPerspectivePropertiesChange::Undo() { return swap(); }
bool CCmdDrawPerspectivePropertiesChange::Redo() { return swap(); }

bool CCmdDrawPerspectivePropertiesChange::Merge(OCCmd*)
{
    OCAssertFailed("CmdDrawPerspectivePropertiesChange", __LINE__, "Merge is not supported");
    return false;
}

CPtr<OCCmd> CCmdDrawPerspectivePropertiesChange::Clone() const
{
    OCAssertFailed("CmdDrawPerspectivePropertiesChange", __LINE__, "Clone is not supported");
    return nullptr;
}

bool CCmdDrawPerspectivePropertiesChange::swap()
{
    ProjectionSettings* view = ProjectionLink::ActiveSettings();
    if (!view)
        return false;
    const ProjectionSettings aside = *view;
    *view = m_settings;
    m_settings = aside;
    ProjectionLink::InvalidateAll();
    return true;
}
