#include "objects/ObjectDocument.h"

#include "platform/common/OCClassPropertySession.h"

// The session keeps the document untyped; it always holds this interface, so that the objects can read it back.
CObjectDocument* SessionDocument(const OCClassPropertySession* session)
{
    return session ? static_cast<CObjectDocument*>(session->GetDocument()) : nullptr;
}

void SetSessionDocument(OCClassPropertySession& session, CObjectDocument* document)
{
    session.SetDocument(document);
}
