#include "attributes/ColourTableVnUser.h"

#include "platform/common/OCObjectFactory.h"

OC_IMPLEMENT_DYNCREATE(CColourTableVnUser, "CColourTableVnUser")

CPtr<CColourTableVn> CColourTableVnUser::Clone() const { return MakePtr<CColourTableVnUser>(*this); }
