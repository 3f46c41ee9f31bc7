#include "objects/ObjectNamesVisitor.h"

#include "objects/ContainerDo.h"
#include "render/ObjectKinds.h"

#include <algorithm>

CObjectNamesVisitor::CObjectNamesVisitor(const QString& search, bool matchCase, bool wholeName,
                                         bool topLevelOnly, bool movieClipsOnly)
    : m_search(search)
    , m_matchCase(matchCase)
    , m_wholeName(wholeName)
    , m_topLevelOnly(topLevelOnly)
    , m_movieClipsOnly(movieClipsOnly)
{
}

void CObjectNamesVisitor::SetStart(const CPtr<CBaseDo>& start, bool forward)
{
    m_start = start;
    m_forward = forward;
    m_passedStart = false;
    m_inserted = 0;
}

void CObjectNamesVisitor::VisitObject(const CPtr<CBaseDo>& object)
{
    Examine(object);
}

void CObjectNamesVisitor::VisitChildren(CDoContainer* container)
{
    auto* object = dynamic_cast<CBaseDo*>(container);
    if (object)
        Examine(CPtr<CBaseDo>(object));
    // Only containers that expose their children (groups, picture frames, blends) are searched inside;
    // envelopes and the like are found as single objects.
    auto* containerDo = dynamic_cast<CContainerDo*>(container);
    if (!containerDo || containerDo->ExposesChildren())
        CObjectVisitor::VisitChildren(container);
}

bool CObjectNamesVisitor::Matches(const QString& name) const
{
    if (m_search.isEmpty())
        return true;
    const Qt::CaseSensitivity cs = m_matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (m_wholeName)
        return name.compare(m_search, cs) == 0;
    return name.contains(m_search, cs);
}

void CObjectNamesVisitor::Examine(const CPtr<CBaseDo>& object)
{
    if (!object)
        return;
    if (object == m_start)
        m_passedStart = true;
    if (m_topLevelOnly && object->GetParent())
        return;
    // No kind of this program is a movie clip, so that search finds nothing.
    if (m_movieClipsOnly)
        return;
    // A frame's camera is part of the animation, not something the user names and looks for.
    if (ObjectKind::Is(object.get(), ObjectKind::KeyCamera))
        return;
    const QString name = object->GetPlainName(static_cast<int>(object->GetAnimationID()));
    if (name.isEmpty() || !Matches(name))
        return;
    AddResult(object);
}

void CObjectNamesVisitor::AddResult(const CPtr<CBaseDo>& object)
{
    if (!m_start || m_search.isEmpty()) {
        m_results.push_back(object);
        return;
    }
    if (m_forward) {
        // The start object itself comes last, so that a search from it moves on to the next match.
        if (m_passedStart && object != m_start)
            m_results.insert(m_results.begin() + std::min<size_t>(m_inserted++, m_results.size()), object);
        else
            m_results.push_back(object);
        return;
    }
    if (m_passedStart) {
        const size_t at = m_results.size() - std::min<size_t>(m_inserted++, m_results.size());
        m_results.insert(m_results.begin() + at, object);
    } else {
        m_results.insert(m_results.begin(), object);
    }
}

void CObjectNamesVisitor::CollectNames(QStringList& names, bool unique) const
{
    for (const CPtr<CBaseDo>& object : m_results)
        names << object->GetPlainName(-1);
    if (!unique)
        return;
    names.sort();
    names.removeDuplicates();
}
