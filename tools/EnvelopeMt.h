#pragma once
// CEnvelopeMt: the curve node tool on the curve of one selected envelope. Nodes and handles are dragged, nudged
// and reshaped as on any curve, never added or removed. After each edit of an envelope of the user's own style
// its envelope, taken out of the envelope's placement, becomes the user's style, which the presets can apply to
// other objects. When objects are removed, the node tool that fits the selection left takes over.
#include "tools/CurveNodeMt.h"

class CSelection;

class CEnvelopeMt : public CCurveNodeMt {
public:
    QString GetToolClassName() const override { return QStringLiteral("CEnvelopeMt"); }
    // Only a selection of exactly one envelope.
    bool AcceptsSelection(const CSelection* selection) const override;
    void BuildContextBar() override;
    void OnUpdate(void* sender, int hint, void* object) override;

    // Stores the selected envelope as the user's style when it has that style; false when it had not.
    bool KeepUserStyle() const;
};
