#pragma once
// CVCopyConnections: after a set of objects was copied, gives the copies the connectors that join their sources
// to objects left out of the copy. Each such connector is duplicated, added to the document on the spread and
// to the selection of copies, and its end on the source object is moved to that object's copy; its other end
// keeps what it held. Connectors already hanging on one of the copies are not duplicated, and a connector copied
// along keeps its ends on the objects that were not copied.
#include "objects/ObjectVisitor.h"

#include <vector>

class CConnectorDo;
class CSelection;
class CVantilDoc;

class CVCopyConnections : public CObjectVisitor {
public:
    // copies->GetObjects()[k] is the copy of sources[k]; both must outlive the visitor.
    CVCopyConnections(const std::vector<CPtr<CBaseDo>>& sources, CVantilDoc* document, CSelection* copies,
                      int spreadIndex);

    // Visits every source object.
    void Run();
    void VisitObject(const CPtr<CBaseDo>& object) override;

    // The connectors added, in the order they were made.
    const std::vector<CPtr<CBaseDo>>& GetAdded() const { return m_added; }

private:
    bool HangsOnACopy(const CBaseDo& connector) const;
    void keepOutsideEnds(CConnectorDo& source, CConnectorDo& copy) const;

    const std::vector<CPtr<CBaseDo>>& m_sources;
    CVantilDoc* m_document;
    CSelection* m_copies;
    int m_spreadIndex;
    std::vector<CPtr<CBaseDo>> m_added;
};
