#pragma once
// CDefNodeMt: the node tool the tool manager falls back on when no other node tool fits the selection. It
// takes any selection but hands the choice back to the manager whenever the selection changes, so that a
// better-suited node tool takes over at once.
#include "tools/NodeMt.h"

class CDefNodeMt : public CNodeMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CDefNodeMt"); }
    bool AcceptsSelection(const CSelection*) const override { return true; }
    // Always asks the manager for the fitting node tool; always true.
    bool AdaptToSelection() override;
};
