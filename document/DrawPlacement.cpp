#include "document/DrawPlacement.h"

#include "objects/BaseDo.h"

CDrawPlacement::CDrawPlacement() = default;

CDrawPlacement::~CDrawPlacement() = default;

void CDrawPlacement::SetReference(const CPtr<CBaseDo>& object)
{
    m_reference = object;
}
