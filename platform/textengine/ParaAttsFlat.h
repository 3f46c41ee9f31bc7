#pragma once
// CParaAttsFlat: a full, mutable set of paragraph attributes.
#include "platform/textengine/AttsCore.h"

namespace Lettrix {

class CDropCapAtts;
class CGlyphAttsDelta;
class CInitialWordsAtt;
class CListAtt;
class CListAtts;

class CParaAttsFlat : public TAttsFlatCore<false> {
public:
    int GetLeadingType() const { return Get(ParaIntLeadingType); }
    // The paragraph's list (null when it has none), and its level's attribute (null without a list).
    const CListAtts* GetListAtts() const;
    CPtr<CListAtt> GetCurrentListAtt() const;
    const CDropCapAtts* GetDropCapAtts() const;
    // The drop cap's character delta, null when there is none.
    const CGlyphAttsDelta* GetDropCapGlyphDelta() const;
    const CInitialWordsAtt* GetInitialWordsAtt() const;
};

} // namespace Lettrix
