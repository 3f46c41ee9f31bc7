#pragma once
// The roads from the picture commands into the photo editor and the background cutter and back: what the
// program hands each editor, and the undo steps their results become. Both editors are modal and run with
// their own shortcut context, the earlier one coming back when they close.
#include "platform/kernel/Ptr.h"

#include <vector>

class CBaseDo;
class CSelection;
class CVantilDoc;
class QWidget;

namespace OrvexGDI {
class BitmapResource;
class CFilterParams;
}

namespace OrvexZazodUvu {
class PhotoResource;
}

namespace PictureEditorRoads {

// The photos the photo editor is given: the selection's first (framed pictures, 32-bit and nearly square ones
// included), then the rest of the document's (those left out), each resource once.
struct EditorPhotos {
    std::vector<CPtr<CBaseDo>> objects;
    std::vector<CPtr<OrvexGDI::BitmapResource>> resources;
};
EditorPhotos CollectEditorPhotos(CVantilDoc& document, CSelection& selection);

// Gives a photo the crop of the rectangular picture frame the picture sits in (its clip, centre and rotation in
// the picture's pixels); nothing for a picture that is not in a frame of one rectangle.
void SetFrameCrop(CBaseDo& picture, OrvexZazodUvu::PhotoResource& photo);

// Opens the photo editor on the one selected picture (with startWith added to its chain, when given) and
// makes every changed photo one "Adjust Picture" step. True when the editor was confirmed.
bool RunPhotoEditor(CVantilDoc& document, CSelection& selection, QWidget* parent,
                    const OrvexGDI::CFilterParams* startWith = nullptr);

// Opens the background cutter on the one selected picture; its cut-out picture or crop outline becomes one
// "Photo Cutout" step. True when something changed.
bool RunBackgroundCutter(CVantilDoc& document, CSelection& selection, QWidget* parent);

// Document units per pixel of a bitmap of this resolution (dots per inch; 0 counts as 96).
double UnitsPerPixel(int dpi);

} // namespace PictureEditorRoads
