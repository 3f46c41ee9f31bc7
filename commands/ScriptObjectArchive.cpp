/*
 * Saves a selection's objects into an archive through a property session in two phases: the
 * objects first write their properties under a fork, then the used forks are saved to the archive.
 */
#include "commands/ScriptObjectArchive.h"

#include "document/VantilDoc.h"
#include "platform/common/OCBinaryMarshall.h"
#include "platform/common/OCClassPropertySession.h"
#include "platform/common/OCCompressionArchive.h"
#include "platform/common/OCXmlForks.h"
#include "platform/kernel/IClassProperty.h"
#include "document/Selection.h"

bool WriteScriptObjectsToArchive(OCCompressionArchive& archive, CSelection& selection, CVantilDoc& document,
                           const char* childName)
{
    CPtr<OCBinaryMarshall> marshall = MakePtr<OCBinaryMarshall>(&archive);
    marshall->SetWriting(true);
    CPtr<OCClassPropertySession> session = OCClassPropertySession::Create();
    session->SetMarshall(marshall.get());
    SetSessionDocument(*session, &document);
    // Properties are gathered in phase 1 and the forks written in phase 2, so GetProperties has to
    // come before the switch.
    session->SetPhase(1);
    IClassProperty* fork = session->GetFork("document", true);
    IClassProperty* child = fork ? fork->PutChild(childName) : nullptr;
    if (!child || !selection.GetProperties(child))
        return false;
    session->SetPhase(2);
    const bool saved = XMLSaveAllUsedForksToArchive(session.get(), &archive, true, false) >= 0;
    // Kept as a separate statement so that the archive is closed even when the save failed;
    // joining the two calls with && would skip the close.
    const bool closed = archive.CloseArchive(false);
    return saved && closed;
}
