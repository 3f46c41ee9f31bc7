#pragma once
// CCmdEmptyContainer: dissolves the selected containers: each hands its children to its own parent (or layer)
// at its own place (Ungroup, Uncrop, Break Apart). The work is done by a removal and insertions submitted in
// the same undo step, which also carry undo and redo; this command works once.
#include "commands/CmdSelection.h"

#include <QString>

class CVantilDoc;

class CCmdEmptyContainer : public CCmdSelection {
public:
    // An empty text titles the step "Empty Container".
    CCmdEmptyContainer(CVantilDoc* document, const QString& description);
    CCmdEmptyContainer(const CCmdEmptyContainer& other);

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;

private:
    bool m_done = false;
    QString m_description;
    CVantilDoc* m_document;   // not owned
};
