#pragma once
// CParaAttsDelta: sparse changes of paragraph attributes, counted and freezable; persistent under its class name.
#include "platform/textengine/AttsCore.h"

namespace Lettrix {

class CInitialWordsAtt;
class CListAtt;
class CParaAttsFlat;

class CParaAttsDelta : public TAttsDeltaCore<false> {
    OC_DECLARE_DYNCREATE()
public:
    static CPtr<CParaAttsDelta> Make();
    CPtr<CParaAttsDelta> GetMutable() const;
    CPtr<CParaAttsDelta> GetShared() const;

    using TAttsDeltaCore<false>::Add;
    // Sets one level of the list (paragraph attribute 0), keeping the delta's other levels, and makes it the
    // paragraph's level.
    void Add(const CListAtt* att, int level);
    const CInitialWordsAtt* GetInitialWordsAtt() const;

    void AddAll(const CParaAttsFlat& flat);
    void ApplyTo(CParaAttsFlat& flat) const;
    // Scales lengths: indents, first-line offset and drop-cap distance by sx; leading and the space before
    // and after by sy.
    void ScaleBy(double sx, double sy);
};

} // namespace Lettrix
