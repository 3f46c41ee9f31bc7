#include "commandtargets/DebugCt.h"

#include "document/VantilDoc.h"
#include "platform/common/OCAutoSave.h"

BEGIN_MESSAGE_MAP(CDebugCt, CBaseCt)
    ON_COMMAND(CDebugCt::kForceAutoSave, &CDebugCt::OnForceAutoSave)
END_MESSAGE_MAP()

void CDebugCt::OnForceAutoSave()
{
    if (CVantilDoc* document = GetDocument())
        document->GetAutoSave().ForceSaveNow();
}
