#pragma once
// What the layout and template insertions share: copying a layer's objects off a layout, scaling the copies
// onto a page, and clipping copies to the page inside a picture frame.
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <functional>
#include <vector>

class CBaseDo;
class CLayer;
class CVantilDoc;

namespace LayoutPlacement {

using ObjectList = std::vector<CPtr<CBaseDo>>;

// Copies of the layer's objects in its stacking order (bottom first), made by copy; frames among them count as
// holding placeholders, not the user's photos.
ObjectList CopyLayerObjects(const CLayer& layer, const std::function<CPtr<CBaseDo>(CBaseDo&)>& copy);
// Moves the copies' stories into the document's text root.
void RegisterStories(CVantilDoc& document, const ObjectList& copies);
// Scales the copies from the source rectangle onto the page: covering it, or fitting inside it.
void FitToPage(const ObjectList& copies, const CRect& source, const CRect& page, bool cover);
// The overlap of two rectangles; empty (all zero) when they do not overlap.
CRect Intersection(const CRect& a, const CRect& b);
// A picture frame showing object clipped to the rectangle.
CPtr<CBaseDo> ClipToRect(const CPtr<CBaseDo>& object, const CRect& clip);

// Each spread's current layer index, in spread order: making a layer current reaches every spread.
using CurrentLayers = std::vector<int>;
CurrentLayers GetCurrentLayers(const CVantilDoc& document);
void RestoreCurrentLayers(const CVantilDoc& document, const CurrentLayers& currents);

} // namespace LayoutPlacement
