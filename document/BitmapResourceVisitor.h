#pragma once
// CBitmapResourceVisitor: collects the picture resources objects use, each with the object that uses it, in
// two parallel lists. Without repeats a resource is listed once, with the first object that uses it.
#include "document/BitmapVisitor.h"

#include <vector>

class CBitmapResourceVisitor : public CBitmapVisitor {
public:
    explicit CBitmapResourceVisitor(bool allowRepeats);
    ~CBitmapResourceVisitor() override;

    void VisitBitmapResource(OrvexGDI::BitmapResource* resource, const CPtr<CBaseDo>& object) override;

    const std::vector<CPtr<CBaseDo>>& GetObjects() const { return m_objects; }
    const std::vector<CPtr<OrvexGDI::BitmapResource>>& GetResources() const { return m_resources; }

private:
    bool m_allowRepeats;
    std::vector<CPtr<CBaseDo>> m_objects;
    std::vector<CPtr<OrvexGDI::BitmapResource>> m_resources;
};
