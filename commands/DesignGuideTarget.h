#pragma once
// The guide a design-guide command acts on: the first object of its selection when that is a guide of the kind.
#include "document/Selection.h"
#include "objects/BaseDo.h"

template <class Guide>
Guide* FirstGuideOf(CSelection& selection)
{
    const CPtr<CBaseDo> first = selection.GetCount() > 0 ? selection.GetChild(0) : nullptr;
    if (!first || !first->IsDesignGuide())
        return nullptr;
    return dynamic_cast<Guide*>(first.get());
}
