/*
 * Records reported picture resources beside the objects that use them.
 */
#include "document/BitmapResourceVisitor.h"

#include "objects/BaseDo.h"
#include "platform/gdi/BitmapResource.h"

#include <algorithm>

CBitmapResourceVisitor::CBitmapResourceVisitor(bool allowRepeats) : m_allowRepeats(allowRepeats) {}

CBitmapResourceVisitor::~CBitmapResourceVisitor() = default;

void CBitmapResourceVisitor::VisitBitmapResource(OrvexGDI::BitmapResource* resource, const CPtr<CBaseDo>& object)
{
    if (!resource)
        return;
    // Repeats are judged by address, not content. A repeat must return before either push, because
    // entry i of one list belongs to entry i of the other.
    const auto same = [resource](const CPtr<OrvexGDI::BitmapResource>& r) { return r.get() == resource; };
    if (!m_allowRepeats && std::any_of(m_resources.begin(), m_resources.end(), same))
        return;
    m_resources.emplace_back(resource);
    m_objects.push_back(object);
}
