#include "objects/ExportOverlayDo.h"

#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CExportOverlayDo, "CExportOverlayDo")

bool CExportOverlayDo::SetActive(bool active)
{
    if (active == m_active)
        return false;
    m_active = active;
    return true;
}
