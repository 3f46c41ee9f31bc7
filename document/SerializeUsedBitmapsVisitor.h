#pragma once
// CSerializeUsedBitmapsVisitor: collects the shared bitmaps the visited objects use, each once, and stores
// them ahead of data whose fills refer to them, so that on loading the shared-bitmap table holds them before
// the fills are read.
#include "attributes/SharedBitmapRef.h"
#include "document/BitmapVisitor.h"

#include <vector>

class IClassProperty;

class CSerializeUsedBitmapsVisitor : public CBitmapVisitor {
public:
    CSerializeUsedBitmapsVisitor();
    ~CSerializeUsedBitmapsVisitor() override;

    // Lists the bitmap unless a reference to the same shared bitmap is listed.
    void VisitSharedBitmap(const CSharedBitmapRef& bitmap) override;
    const std::vector<CSharedBitmapRef>& GetBitmaps() const { return m_bitmaps; }

    // Storing writes the listed bitmaps as the list "Bitmaps" of node. Loading reads that list and adds every
    // bitmap to the process-wide table, which keeps an entry it already holds under the same id; bitmaps that
    // cannot be read or have no id are reported and skipped. False for a null node.
    bool Serialize(IClassProperty* node, bool storing);

private:
    void Store(IClassProperty* node) const;
    void Load(IClassProperty* node) const;

    std::vector<CSharedBitmapRef> m_bitmaps;
};
