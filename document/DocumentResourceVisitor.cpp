/*
 * Gathers picture resources during a visitor walk. VisitObject descends into an object's children
 * before looking at the object itself, and AddResource filters repeats.
 */
#include "document/DocumentResourceVisitor.h"

#include "objects/NewBitmapDo.h"
#include "platform/gdi/DocResource.h"

#include <algorithm>

CDocumentResourceVisitor::CDocumentResourceVisitor(bool keepDuplicates) : m_keepDuplicates(keepDuplicates)
{
    // Containers are reached through VisitObject, which walks their children itself.
    SetVisitContainers(false);
}

CDocumentResourceVisitor::~CDocumentResourceVisitor() = default;

void CDocumentResourceVisitor::VisitObject(const CPtr<CBaseDo>& object)
{
    if (!object)
        return;
    VisitContainer(object);
    if (auto* picture = dynamic_cast<CNewBitmapDo*>(object.get()))
        AddResource(picture->GetResource(), object);
}

void CDocumentResourceVisitor::AddResource(const CPtr<OrvexGDI::DocResource>& resource, const CPtr<CBaseDo>& picture)
{
    if (!resource)
        return;
    if (!m_keepDuplicates && std::find(m_resources.begin(), m_resources.end(), resource) != m_resources.end())
        return;
    // Both lists grow together, so equal indexes belong together. If two pictures share one
    // resource and duplicates are off, only the first picture is listed.
    m_resources.push_back(resource);
    m_pictures.push_back(picture);
}
