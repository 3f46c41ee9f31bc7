#pragma once
// Putting a new curve text into the document a view shows, as the fit-text-to-path command and the curved-text
// tool do.
#include "platform/kernel/Ptr.h"

class CCurveTextDo;
class CVantilDoc;
class CVantilView;

// Inserts object as one undoable step named by the string descriptionId. With controlHeld it goes onto the view's
// current spread beside the objects it was made from (only when the current layer is editable); otherwise it
// takes the place of the selection: the selection is removed and object goes at the end of the solo group or of
// the current layer. The selection is hidden meanwhile and shown again afterwards.
void InsertCurveTextIntoDocument(const CPtr<CCurveTextDo>& object, CVantilDoc& document, CVantilView& view,
                                 unsigned descriptionId, bool controlHeld);
