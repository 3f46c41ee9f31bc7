#pragma once
// CLineAsObjectCt: Detach Line as New Object (1310) turns the lines of the selected objects into filled
// objects shaped like the painted lines (each band, dash, component of a double line, nib sweep and line end),
// filled with the line's colour, as one group or a single object above the selection and selected; the
// selected objects keep their fill and lose their line. One undo step.
#include "commandtargets/BaseCt.h"
#include "platform/kernel/Ptr.h"

class CBaseDo;
class CSelection;

class CLineAsObjectCt : public CBaseCt {
public:
    static constexpr UINT kLineAsObject = 1310;

    // The objects the lines of the selection become: null when none has a line, the object itself when there
    // is one, else a group of them. The selection is left as it is.
    static CPtr<CBaseDo> BuildLineObjects(const CSelection& selection);
    // Offered when the first filled object of the selection (depth first through groups) has a solid, double,
    // dashed or calligraphic line without a pressure profile.
    static bool CanDetachLine(const CSelection* selection);

    void OnLineAsObject();

protected:
    void OnUpdateLineAsObject(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()
};
