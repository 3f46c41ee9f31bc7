#pragma once
// CDocumentWalk: how a visitor goes through what lies above the objects: a document's spreads, a spread's
// layers, a layer's objects. The document implements it and sets the one instance; CObjectVisitor's entries
// for documents, spreads and layers walk through it and call back into the visitor for each part.
class CLayer;
class CObjectVisitor;
class CSpread;
class CVantilDoc;

class CDocumentWalk {
public:
    // Null until the document has set its walk.
    static const CDocumentWalk* Instance();
    static void SetInstance(const CDocumentWalk* walk);

    // Every spread of the document, in order, while the visitor is not stopped.
    virtual void WalkDocument(CVantilDoc& document, CObjectVisitor& visitor) const = 0;
    // The web layer, then the design-guide layer, then the layers from the top one down.
    virtual void WalkSpread(CSpread& spread, CObjectVisitor& visitor) const = 0;
    // The layer's objects from the top one down; a visitor's scope confines the walk to one container of the
    // layer.
    virtual void WalkLayer(CLayer& layer, CObjectVisitor& visitor) const = 0;

protected:
    CDocumentWalk() = default;
    ~CDocumentWalk() = default;
};
