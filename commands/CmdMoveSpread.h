#pragma once
// CCmdMoveSpread: moves a spread to another place in the document's spread list. Each run swaps the two
// places, so the same step serves as do, undo and redo.
#include "commands/SingleEditCmd.h"

class CVantilDoc;

class CCmdMoveSpread : public CSingleEditCmd {
public:
    // The spread now at current goes to target (past the end: last).
    CCmdMoveSpread(CVantilDoc* document, int current, int target);

    QString GetDescription(int maxLen) const override;
    // False, with nothing moved, for a negative place or a spread the document does not have.
    bool BaseDo(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    bool swap();

    int m_target;
    int m_current;
    CVantilDoc* m_document;   // not owned
};
