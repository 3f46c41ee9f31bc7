#pragma once
// CVReconnectGroup: after a set of objects was copied (a container's children, or a selection into a new
// document), attaches the copied connectors to the copies of the objects they joined. Objects are paired by
// their place: an object's path of indexes in the source list names its copy in the target list. Connector ends
// on objects outside the source keep what the copy holds.
#include "objects/ObjectVisitor.h"

#include <optional>
#include <vector>

class CVReconnectGroup : public CObjectVisitor {
public:
    // target[k] is the copy of source[k]; both lists must outlive the visitor.
    CVReconnectGroup(const std::vector<CPtr<CBaseDo>>& target, const std::vector<CPtr<CBaseDo>>& source);

    // Visits every object of the source list.
    void Run();
    void VisitObject(const CPtr<CBaseDo>& object) override;

private:
    void ReconnectCopy(const CPtr<CBaseDo>& connector);
    std::optional<std::vector<int>> FindPath(const CBaseDo* object) const;
    CPtr<CBaseDo> CounterpartAt(const std::vector<int>& path) const;

    const std::vector<CPtr<CBaseDo>>& m_target;
    const std::vector<CPtr<CBaseDo>>& m_source;
};
