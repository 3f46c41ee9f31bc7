#pragma once
// KnifeCut: cuts objects into separate pieces along a cut line. The line becomes a thin closed band (the
// ribbon) that is taken away from each object's outline; every separate part left becomes an object of its own
// with the object's look, and open lines are split where the ribbon crosses them. All in spread coordinates.
#include "platform/geom/O2DPolyPolygon.h"
#include "platform/kernel/Ptr.h"

#include <functional>
#include <vector>

class CBaseDo;
class CVantilDoc;
class O2DPolyCurve;

namespace KnifeCut {

// What a cut did: the pieces now in the document, and the targets it left alone (their outline missed the
// ribbon).
struct Result {
    std::vector<CPtr<CBaseDo>> pieces;
    std::vector<CPtr<CBaseDo>> untouched;
};

// The closed band width units wide around every curve of the cut line (flattened); empty for no curves.
O2DPolyPolygon RibbonAround(const O2DPolyCurve& cut, int width);

// The object's pieces once the ribbon is taken away (not in any layer). False, pieces empty, when the ribbon
// misses the object's outline or the object has no outline to cut.
bool CutObject(const CPtr<CBaseDo>& object, const O2DPolyPolygon& ribbon, std::vector<CPtr<CBaseDo>>& pieces);

// The objects a picture frame holds are cut as the frame; each object once, in the order given.
std::vector<CPtr<CBaseDo>> SubstituteFrames(const std::vector<CPtr<CBaseDo>>& targets);

// Makes the pieces of one target (not in any layer); false, pieces empty, when the target stays as it is.
using PieceMaker = std::function<bool(const CPtr<CBaseDo>& target, std::vector<CPtr<CBaseDo>>& pieces)>;

// Cuts the targets into the pieces makePieces gives, as one undo step titled description: each cut target
// leaves its layer and its pieces take its place in the stacking order; the objects a picture frame holds are
// cut as the frame. No step when nothing was cut; false then.
bool CutObjects(CVantilDoc& document, const std::vector<CPtr<CBaseDo>>& targets, const PieceMaker& makePieces,
                const QString& description, Result& result);

// Cuts the targets along the ribbon as one undo step titled description: each cut target leaves its layer and
// its pieces take its place in the stacking order. No step when nothing was cut; false then.
bool CutObjects(CVantilDoc& document, const std::vector<CPtr<CBaseDo>>& targets, const O2DPolyPolygon& ribbon,
                const QString& description, Result& result);

} // namespace KnifeCut
