#pragma once
// Taking selected objects out of the document, as deleting the selection and undoing an insertion do. Only
// groups and picture frames give their children up: an object inside any other container stays where it is,
// and is neither taken out nor recorded as removed (undo would otherwise put a second copy back).
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CSpread;
class CVantilDoc;

namespace SelectionRemoval {

// Whether TakeOut would remove the object: it has no parent, or its parent is a group or a picture frame.
bool CanTakeOut(const CBaseDo& object);
// Removes the object from its parent's child container or, without a parent, from its layer on the spread.
// Does nothing for an object CanTakeOut refuses.
void TakeOut(CVantilDoc& document, const CPtr<CBaseDo>& object, int spreadIndex);

// The spreads that removed objects lived on, each once; read each object's spread before it leaves.
class TouchedSpreads {
public:
    void Add(const CBaseDo& object);
    // Text frames on every touched spread flow again around what is left, once per spread.
    void UpdateTextWrap() const;

private:
    std::vector<CPtr<CSpread>> m_spreads;
};

} // namespace SelectionRemoval
