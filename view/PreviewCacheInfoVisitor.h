#pragma once
// CPreviewCacheInfoVisitor: collects the preview-cache entries of everything it walks (spreads, layers,
// containers and objects), so that the document-change worker can stop and wait for every preview worker of a
// closing document. The entries belong to their owners: read them only while the document lives.
#include "objects/ObjectVisitor.h"

#include <vector>

class CPreviewCacheInfo;

class CPreviewCacheInfoVisitor : public CObjectVisitor {
public:
    CPreviewCacheInfoVisitor() = default;

    void VisitSpread(CSpread* spread) override;
    void VisitLayer(CLayer* layer) override;
    void VisitChildren(CDoContainer* container) override;
    void VisitObject(const CPtr<CBaseDo>& object) override;

    const std::vector<CPreviewCacheInfo*>& GetEntries() const { return m_entries; }

private:
    std::vector<CPreviewCacheInfo*> m_entries;   // not owned
};
