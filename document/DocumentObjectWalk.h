#pragma once
// CDocumentObjectWalk: the document's walk for visitors: its spreads, a spread's layers and a layer's objects.
// The document sets it as the one walk when the program's statics start up.
#include "objects/DocumentWalk.h"

class CDocumentObjectWalk final : public CDocumentWalk {
public:
    void WalkDocument(CVantilDoc& document, CObjectVisitor& visitor) const override;
    void WalkSpread(CSpread& spread, CObjectVisitor& visitor) const override;
    void WalkLayer(CLayer& layer, CObjectVisitor& visitor) const override;
};
