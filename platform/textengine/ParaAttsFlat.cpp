/*
 * Gives typed access to the paragraph's attribute slots: a checked cast turns an empty slot, or
 * one holding another type, into null.
 */
#include "platform/textengine/ParaAttsFlat.h"

#include "platform/textengine/DropCapAtts.h"
#include "platform/textengine/InitialWordsAtt.h"
#include "platform/textengine/ListAtts.h"

#include <algorithm>

namespace Lettrix {

const CListAtts* CParaAttsFlat::GetListAtts() const { return dynamic_cast<const CListAtts*>(Get(ParaAttList)); }

CPtr<CListAtt> CParaAttsFlat::GetCurrentListAtt() const
{
    const CListAtts* list = GetListAtts();
    // The stored level is clamped because nothing here guarantees its range: -1 reads level 0, and
    // a level past the end reads the last one.
    return list ? list->GetAt(std::clamp(int(Get(ParaIntListLevel)), 0, CListAtts::kLevels - 1)) : nullptr;
}

const CDropCapAtts* CParaAttsFlat::GetDropCapAtts() const { return dynamic_cast<const CDropCapAtts*>(Get(ParaAttDropCap)); }

const CGlyphAttsDelta* CParaAttsFlat::GetDropCapGlyphDelta() const
{
    const CDropCapAtts* cap = GetDropCapAtts();
    return cap ? cap->GetGlyphAttsDelta() : nullptr;
}

const CInitialWordsAtt* CParaAttsFlat::GetInitialWordsAtt() const
{
    return dynamic_cast<const CInitialWordsAtt*>(Get(ParaAttInitialWords));
}

} // namespace Lettrix
