#pragma once
// CDocumentResourceVisitor: the picture resources of the pictures it visits (children of containers first), each
// with the picture that uses it, in two parallel lists. Without keepDuplicates a resource is listed once, with
// the first picture met that uses it.
#include "objects/ObjectVisitor.h"

#include <vector>

namespace OrvexGDI {
class DocResource;
}

class CDocumentResourceVisitor : public CObjectVisitor {
public:
    explicit CDocumentResourceVisitor(bool keepDuplicates);
    ~CDocumentResourceVisitor() override;

    void VisitObject(const CPtr<CBaseDo>& object) override;
    void AddResource(const CPtr<OrvexGDI::DocResource>& resource, const CPtr<CBaseDo>& picture);

    const std::vector<CPtr<CBaseDo>>& GetPictures() const { return m_pictures; }
    const std::vector<CPtr<OrvexGDI::DocResource>>& GetResources() const { return m_resources; }

private:
    bool m_keepDuplicates;
    std::vector<CPtr<CBaseDo>> m_pictures;
    std::vector<CPtr<OrvexGDI::DocResource>> m_resources;
};
