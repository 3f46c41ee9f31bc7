#pragma once
// The steps of the Border Wizard on the model: finding the border it edits, putting a border on a spread's paper
// layer (made beneath the other layers when missing), around the selected objects or into an existing border,
// and taking borders off again. Every step is one undo step, or part of the caller's group when one is open.
#include "platform/kernel/Ptr.h"

class CBaseDo;
class CBorderDo;
class CSelection;
class CSpread;
class CVantilDoc;

namespace PageBorder {

// The placements the wizard offers.
enum Placement { WholePage = 0, AroundSelection = 1, CustomPlacement = 2 };

// The first border object on the spread's paper layer; null without a paper layer or a border on it.
CPtr<CBorderDo> FindPageBorder(const CSpread* spread);
// The border the wizard edits: the only selected object when it is a border, the page border when nothing is
// selected, else none.
CPtr<CBorderDo> FindEditedBorder(const CSelection& selection, const CPtr<CBorderDo>& pageBorder);

// Puts a container (anything else is refused) on the spread's paper layer, locked, in place of the first
// container of the same kind there; the layer keeps a backdrop lowest, then a watermark, then the border.
void AddPaperLayerObject(const CPtr<CBaseDo>& object, CVantilDoc& document, CSpread& spread);
// Takes every container of the kind off the spread's paper layer, and the layer itself once it is empty.
void RemovePageBorders(int kind, CVantilDoc& document, CSpread& spread);

struct FinishChoice {
    CPtr<CBorderDo> border;           // the border the wizard designed
    CPtr<CBorderDo> editedBorder;     // FindEditedBorder when the wizard started
    CPtr<CBorderDo> pageBorder;       // FindPageBorder when the wizard started
    int placement = WholePage;
};

enum class FinishFollowUp { SelectTool, Placement };

// Whether the border's name is "None": the wizard then removes the edited border.
bool IsRemoval(const CBorderDo& border);
// What Finish does to the document, as one undo step: the edited border changed in place, a border put on the
// paper layer or around the document's selection, or the edited border removed. Placement: the caller lets the
// user drag the border out with the placement tool, inside the same step.
FinishFollowUp Finish(CVantilDoc& document, CSpread& spread, const FinishChoice& choice);

} // namespace PageBorder
