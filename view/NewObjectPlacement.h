#pragma once
// How a new object is fitted to the view it is drawn on before it is inserted: mapped onto the view's projection
// plane, and turned back by the view's rotation so that it ends unrotated on the page with the view's rotation
// kept in its own angle. Objects that keep their own geometry (curves, web objects, image maps and slices) are
// not mapped, only marked with the plane.
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Ptr.h"

#include <functional>
#include <vector>

class CBaseDo;
class CPoint;

struct NewObjectPlacement {
    // The view's projection plane; 0 when none.
    int plane = 0;
    // The plane's mapping taken at a point (the top left of an object's bounds); empty maps nothing.
    std::function<O2DLtGeneral(const CPoint&)> planeTransform;
    // The view's rotation about the spread's centre and its angle in hundredths of a degree.
    O2DLtGeneral spreadRotation;
    int rotationAngle = 0;
    bool undoViewRotation = false;
    bool mapOntoPlane = false;
    // An object that was mapped onto a non-zero plane keeps the plane's turn: its rotation is not undone. Off
    // for insertion at a given place, which always undoes the rotation.
    bool planeReplacesRotation = true;
};

// Whether the object keeps its geometry when put on a plane.
bool IsExemptFromPlaneMapping(const CBaseDo& object);
// Fits each object to the view; the choice to skip the rotation step is made object by object.
void PlaceNewObjects(const std::vector<CPtr<CBaseDo>>& objects, const NewObjectPlacement& placement);
