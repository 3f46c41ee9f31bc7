#pragma once
// CCmdEmptyContainer: dissolves the selected containers: each hands its children to its own parent (or layer)
// at its own place (Ungroup, Uncrop, Break Apart). The work is done by a removal and insertions that the command
// holds as its own sub-steps and replays on undo and redo.
#include "commands/CmdSelection.h"

#include "platform/kernel/Ptr.h"

#include <QString>

#include <vector>

class CVantilDoc;

class CCmdEmptyContainer : public CCmdSelection {
public:
    // An empty text titles the step "Empty Container".
    CCmdEmptyContainer(CVantilDoc* document, const QString& description);
    CCmdEmptyContainer(const CCmdEmptyContainer& other);

    QString GetDescription(int maxLen) const override;
    CPtr<OCCmd> Clone() const override;
    void InnerDo(CSelection& selection) override;
    void InnerUndo(CSelection& selection) override;
    // Whether its steps put objects in (a container that had children): the document's auto-key step treats
    // it as an insertion, as it did when those insertions were commands of their own.
    bool InsertsObjects() const;

private:
    bool m_done = false;
    std::vector<CPtr<OCCmd>> m_steps;   // in the order they were done
    QString m_description;
    CVantilDoc* m_document;   // not owned
};
