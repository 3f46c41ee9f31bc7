#pragma once
// MovePageCommand: moves one page to another position. The same step moves it back with the two positions
// exchanged, so undo is a redo of the exchanged move.
#include "commands/PageCommand.h"

class MovePageCommand : public PageCommand {
public:
    MovePageCommand(CVantilDoc* document, int from, int to);
    MovePageCommand(const MovePageCommand& other);

    QString GetDescription(int maxLen) const override;
    bool IsEdit() const override;
    bool CanUndo() const override;
    bool CanRepeat(IOCCmdTarget* target) const override;
    CPtr<OCCmd> Clone() const override;
    // Both positions differ and lie in the document.
    bool CanDo(IOCCmdTarget* target) const override;
    bool Do(IOCCmdTarget* target) override;
    bool Undo() override;
    bool Redo() override;

private:
    // Places the stored pages in their new order; false, with nothing changed, when the stored pages do not
    // make one run of page ids that holds both positions.
    bool moveContent();

    int m_from;
    int m_to;
};
