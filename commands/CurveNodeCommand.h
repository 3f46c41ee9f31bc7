#pragma once
// CurveNodeCommand: sets the X or the Y coordinate of every selected curve node (the unit boxes of the curve
// context bar); undo puts each node's own coordinates back.
#include "commands/SelectionCommand.h"

#include <optional>
#include <vector>

class CurveNodeCommand : public SelectionCommand {
public:
    // The command works on a private copy of the selection and its node references.
    explicit CurveNodeCommand(const CSelection& selection);
    ~CurveNodeCommand() override;

    void SetNewX(int x) { m_newX = x; }
    void SetNewY(int y) { m_newY = y; }

    // ---- OCCmd ----
    QString GetDescription(int maxLen) const override;
    bool CanMerge(const OCCmd* next) const override;
    // Takes the other command's new coordinates and saved lists.
    bool Merge(OCCmd* next) override;
    bool Undo() override;
    bool Redo() override;

    // ---- Command ----
    // Node references to edit and a coordinate to set.
    bool CanDo(IOCCmdTarget* target) const override;
    bool Do(IOCCmdTarget* target) override;

private:
    std::optional<int> m_newX;
    std::optional<int> m_newY;
    std::vector<int> m_savedX;
    std::vector<int> m_savedY;
};
