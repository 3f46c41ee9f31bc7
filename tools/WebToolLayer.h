#pragma once
// What the slice and hotspot tools share: the spread's web layer shows while one of them is current, and their
// new objects go into it as one undo step.
#include "platform/kernel/Ptr.h"

class CBaseDo;
class CVantilView;

namespace WebToolLayer {

// Shows the current spread's web layer, making it when missing.
void Show(CVantilView& view);
// Unless "View Web Layer" is on: empties the selection and hides the web layer of the spread (the current one
// for -1).
void HideUnlessKept(CVantilView& view, int spreadIndex = -1);
// Inserts object into the web layer of the spread as one undo step named by the string; adjust maps it onto the
// view's projection plane and takes the view's rotation off it. False when nothing was inserted.
bool Insert(CVantilView& view, int spreadIndex, const CPtr<CBaseDo>& object, unsigned textId, bool adjust);

} // namespace WebToolLayer
