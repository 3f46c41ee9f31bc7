#pragma once
// CFillsCT: the command target of fills and line colours. It opens the fill editor that fits the first filled
// object's fill (Format > Fill...), the line colour selector (Format > Line...), sets the fill rule, and applies
// the fills, colours, tints, opacities and blend modes that panes, tools and swatch drags send it through the
// attribute notifications. Each change of the selection is one undo step; with nothing selected a fill or
// colour becomes the object defaults' instead.
#include "commandtargets/BaseCt.h"
#include "platform/ui/Cursor.h"

#include <memory>

class CBaseDo;
class CFilledDo;
class CCmdUI;
class CSelection;
namespace OrvexGDI {
class CFill;
}

// The first filled object of the selection, groups searched depth first; null for none.
CFilledDo* FindFirstFilledObject(const CSelection* selection);

class CFillsCT : public CBaseCt {
public:
    // Targets of a fill change, as bits: the fill, the line, the fill of an object or of its text.
    static constexpr int kTargetBrush = 1;
    static constexpr int kTargetPen = 2;
    static constexpr int kTargetObjectBrush = 4;
    // How a fill's controls meet an object: kept, the kind's defaults on the object's bounds, or mapped from
    // the default control rectangle onto them.
    static constexpr int kFitKeep = 0;
    static constexpr int kFitDefault = 1;
    static constexpr int kFitMapped = 2;

    // Gives the selection copies of fill fitted to each object as one undo step (undoText empty: "None" or
    // "Fill"); with nothing selected the object defaults take it. False when nothing could take it.
    bool ApplyFill(const OrvexGDI::CFill& fill, int target, const QString& undoText, int fitMode);
    // A copy of fill prepared for object: its controls fitted, and the blend mode of the fill it replaces.
    static std::unique_ptr<OrvexGDI::CFill> FitFillToObject(const OrvexGDI::CFill& fill, CBaseDo& object, int fitMode,
                                                            int target);
    // Runs the editor of the fill's kind; the edited fill, or null for Cancel or a kind without an editor.
    std::unique_ptr<OrvexGDI::CFill> EditFill(const OrvexGDI::CFill& fill);
    // The fill Format > Fill... edits: the first filled object's, or the defaults' solid fill with nothing
    // selected; null when there is none it can edit.
    const OrvexGDI::CFill* GetEditableFill() const;
    CFilledDo* FindFirstFilledObject() const { return ::FindFirstFilledObject(GetSelection()); }

protected:
    void OnEditFill();
    void OnUpdateEditFill(CCmdUI* cmdUI);
    void OnLineColour();
    void OnFillRule(UINT id);
    void OnUpdateFillRule(CCmdUI* cmdUI);
    // Object Draw Quality: the first selected object's value in the dialog; a changed value goes to every
    // selected object as one undo step.
    void OnDrawQuality();
    void OnUpdateDrawQuality(CCmdUI* cmdUI);
    void OnUpdateAddFillToStudio(CCmdUI* cmdUI);

    void OnRecordTint(NMHDR* header, LRESULT* result);
    void OnSetTint(NMHDR* header, LRESULT* result);
    void OnDropFill(NMHDR* header, LRESULT* result);
    void OnDropColour(NMHDR* header, LRESULT* result);
    void OnDragCursor(NMHDR* header, LRESULT* result);
    void OnDragCursorTool(NMHDR* header, LRESULT* result);
    // The cursor for a fill or colour dragged over the view at the mouse: over an object, over nothing (or what
    // the fill tool answers there, when asked).
    HCURSOR DropCursor(bool askTool) const;
    void OnApplyFillToBrush(NMHDR* header, LRESULT* result);
    void OnApplyFillIfAny(NMHDR* header, LRESULT* result);
    void OnApplyColour(NMHDR* header, LRESULT* result);
    void OnApplyFill(NMHDR* header, LRESULT* result);
    void OnEditGivenFill(NMHDR* header, LRESULT* result);
    void OnAlpha(NMHDR* header, LRESULT* result);
    void OnBlendMode(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void applyColour(const NMHDR* header);
    bool setDefaults(const OrvexGDI::CFill& fill, int target);
};
