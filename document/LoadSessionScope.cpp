/*
 * Starts a load session on the filter manager and ends it on destruction, but only if this scope
 * started it; an inactive scope, a null document or a missing resource manager leaves both calls
 * out.
 */
#include "document/LoadSessionScope.h"

#include "document/ResourceManager.h"
#include "document/VantilDoc.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/FilterManager.h"

LoadSessionScope::LoadSessionScope(const CVantilDoc* document, bool active, bool multipleFiles)
{
    const CResourceManager* resources = document ? document->GetResourceManager() : nullptr;
    if (!active || !resources)
        return;
    OrvexGDI::BitmapResource::Manager().StartLoadSession(resources->GetProfileHandling(), multipleFiles);
    m_started = true;
}

LoadSessionScope::~LoadSessionScope()
{
    if (m_started)
        OrvexGDI::BitmapResource::Manager().EndLoadSession();
}
