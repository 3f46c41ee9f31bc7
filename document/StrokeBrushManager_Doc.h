#pragma once
// StrokeBrushManager_Doc: the brushes a project's strokes have used since it was made or opened. Strokes find
// their brush here by id. It never lets a brush go, so that undoing the deletion of a stroke finds its brush
// again; the project's "brushes" entry holds only the brushes its objects use.
#include "platform/common/OCCryptoObjectManager.h"

class CVantilDoc;
class IClassProperty;

class StrokeBrushManager_Doc : public OCCryptoObjectManager {
public:
    explicit StrokeBrushManager_Doc(CVantilDoc* owner = nullptr) : m_owner(owner) {}

    // The project whose objects say which brushes are in use when the entry is written.
    void SetOwnerDocument(CVantilDoc* owner) { m_owner = owner; }
    CVantilDoc* GetOwnerDocument() const { return m_owner; }

    // A brush whose id is held already keeps the first; false only for null.
    bool Add(CPtr<OCCryptoObject> object) override;
    // Removes nothing: true when a brush with the id is held.
    bool Remove(const OCCryptoID& id) override;

    // How many distinct brushes the owner's strokes use.
    int CountInUse() const;
    // The "brushes" entry: "Brushes" with "Count" and "Stroke1".."StrokeN", the brushes in use in id order.
    void GetProperties(IClassProperty* node) const;
    // Adds every brush the entry holds; a wrong "Count" reads what is there, a child that does not read is
    // skipped.
    void SetProperties(IClassProperty* node);

    // Ties every brush stroke of the owner to this collection, so that each finds its brush by id.
    void AttachStrokes();

private:
    CVantilDoc* m_owner;
};
