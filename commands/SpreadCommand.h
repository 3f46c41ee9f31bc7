#pragma once
// SpreadCommand: a command of the newer family whose target is one spread.
#include "commands/Command.h"

class CSpread;
class CVantilDoc;

class SpreadCommand : public Command {
public:
    // The spread is not counted: it outlives the steps of its document's stack that name it.
    explicit SpreadCommand(CSpread* spread) : m_spread(spread) {}
    SpreadCommand(const SpreadCommand& other) = default;

    CSpread* GetSpread() const { return m_spread; }
    // The spread's document; null without a spread.
    CVantilDoc* GetDocument() const;

private:
    CSpread* m_spread = nullptr;
};
