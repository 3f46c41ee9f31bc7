#pragma once
// CObjectNamesVisitor: finds objects by name for the find-object dialog. Results are ordered so that a search
// continues from a start object in the chosen direction.
#include "objects/ObjectVisitor.h"

#include <QString>
#include <QStringList>

class CObjectNamesVisitor : public CObjectVisitor {
public:
    CObjectNamesVisitor(const QString& search, bool matchCase, bool wholeName, bool topLevelOnly,
                        bool movieClipsOnly);

    void VisitChildren(CDoContainer* container) override;
    void VisitObject(const CPtr<CBaseDo>& object) override;

    // Objects met after start come first (forward) or last (backward).
    void SetStart(const CPtr<CBaseDo>& start, bool forward);
    const std::vector<CPtr<CBaseDo>>& GetResults() const { return m_results; }
    // The plain names of the results; with unique, sorted and without repeats.
    void CollectNames(QStringList& names, bool unique) const;

private:
    void Examine(const CPtr<CBaseDo>& object);
    bool Matches(const QString& name) const;
    void AddResult(const CPtr<CBaseDo>& object);

    QString m_search;
    bool m_matchCase;
    bool m_wholeName;
    bool m_topLevelOnly;
    bool m_movieClipsOnly;
    CPtr<CBaseDo> m_start;
    bool m_forward = true;
    bool m_passedStart = false;
    int m_inserted = 0;
    std::vector<CPtr<CBaseDo>> m_results;
};
