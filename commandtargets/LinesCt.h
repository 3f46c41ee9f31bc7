#pragma once
// CLinesCT: the command target of the selection's lines. Panes, galleries and view commands ask it through the
// attribute notifications to apply a line style under a mask, a width, to switch a line behind the fill or to
// scale with its object, and to move an edge stroke to the other side. A change of the selection is one undo
// step; with nothing selected it goes into the object defaults (the brush stroke's while the brush tool is
// current) so that the next object drawn takes it.
#include "commandtargets/BaseCt.h"

namespace OrvexGDI {
class CLineStyle;
}

class CLinesCT : public CBaseCt {
public:
    // The style shown and started from: the first selected object's, else the defaults' (the brush stroke
    // while the brush tool is current); null for none.
    virtual const OrvexGDI::CLineStyle* GetCurrentLineStyle() const;
    // Merges style under mask into the selection as one step, or into the defaults with nothing selected.
    // False for a null style or when nothing could take it.
    virtual bool ApplyLineStyle(const OrvexGDI::CLineStyle* style, unsigned mask);

protected:
    void OnApplyStyle(NMHDR* header, LRESULT* result);
    void OnLineWidth(NMHDR* header, LRESULT* result);
    void OnToggleBehindFill(NMHDR* header, LRESULT* result);
    void OnToggleScaleWithObject(NMHDR* header, LRESULT* result);
    void OnSwitchEdgeSide(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    bool brushToolCurrent() const;
    void toggleFlag(unsigned mask);
};
