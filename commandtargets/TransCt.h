#pragma once
// CTransCT: the command target of transparency. Format > Transparency... opens the editor that fits the first
// filled object's transparency; panes, tools and drops apply transparencies and flat levels through the
// attribute notifications. Each change of the selection is one undo step (a run of level changes is recorded
// once, when it begins); with nothing selected a transparency becomes the object defaults' instead.
#include "commandtargets/BaseCt.h"

#include <memory>

class CBaseDo;
class CCmdUI;
class CFilledDo;
namespace OrvexGDI {
class CFill;
}

class CTransCT : public CBaseCt {
public:
    // Gives every selected object (each state of a state object) its own copy of t, mapped from the default
    // control rectangle onto the object's bounds when mapped; with nothing selected the defaults take t.
    bool ApplyTransparency(const OrvexGDI::CFill& t, bool mapped);
    static void ApplyTransparencyToObject(CBaseDo& object, const OrvexGDI::CFill& t, bool mapped);
    // Runs the editor of a transparency that is neither flat nor none; the edited copy, or null.
    std::unique_ptr<OrvexGDI::CFill> EditTransparencyInDialog(const OrvexGDI::CFill& t);
    // The first filled object's transparency, mapped onto the default control rectangle, joins the gallery at
    // position (-1: at the end) under a name the user gives (with Ctrl held, the name proposed). A picture
    // goes to the picture gallery's current category when that is the user's. True when something was added.
    bool AddTransparencyToGallery(int position);

protected:
    void OnEditTransparency();
    void OnUpdateEditTransparency(CCmdUI* cmdUI);
    void OnApply(NMHDR* header, LRESULT* result);
    void OnDrop(NMHDR* header, LRESULT* result);
    // The cursor for a transparency dragged over the view at the mouse: over an object or over nothing.
    void OnDropCursor(NMHDR* header, LRESULT* result);
    void OnRecordLevel(NMHDR* header, LRESULT* result);
    void OnSetLevel(NMHDR* header, LRESULT* result);
    // Add Transparency to Studio: the first filled object's transparency joins the gallery (notification 32).
    void OnAddToGallery();
    void OnUpdateAddToGallery(CCmdUI* cmdUI);
    void OnAddToGalleryAt(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()
};
