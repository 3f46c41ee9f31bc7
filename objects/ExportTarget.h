#pragma once
// CExportTarget: where objects write themselves when a drawing is exported as named elements (RenderToAlphaBitmap).
// Groups hold the elements written between a named open and its close; bitmaps and paths are the elements.
// Positions are in the coordinates of the transforms pushed so far (units of 1/72000 inch).
#include "platform/kernel/Ptr.h"
#include "platform/win/Rect.h"

#include <QString>

class O2DLtGeneral;
class O2DPolyPolyCurve;
namespace OrvexGDI {
class CGDIBrush;
class CGDIPen;
class CLtBitmap;
}

class CExportTarget {
public:
    struct Options {
        // The target takes bitmaps (AddBitmap); without it objects write paths only.
        bool acceptsBitmaps = true;
        // Objects with layer effects are written as one bitmap that shows them.
        bool rasteriseEffects = true;
        // Objects that could be written as bitmaps write paths instead.
        bool forceVector = false;
        // Pixels per inch of the bitmaps objects make.
        int dpi = 300;
    };

    virtual ~CExportTarget() = default;
    virtual Options GetOptions() const { return {}; }
    // Starts an element that holds the elements written until the matching CloseGroup.
    virtual void OpenGroup(const QString& name) = 0;
    virtual void CloseGroup() = 0;
    // A bitmap shown over rect.
    virtual void AddBitmap(const QString& name, const CPtr<OrvexGDI::CLtBitmap>& bitmap, const CRect& rect) {}
    // A path filled with brush and stroked with pen (either may be null).
    virtual void AddPath(const QString& name, const O2DPolyPolyCurve& curves, const OrvexGDI::CGDIBrush* brush,
                         const OrvexGDI::CGDIPen* pen, bool closed) {}
    // What follows is placed through t (after the transforms pushed before) until the matching pop.
    virtual void PushTransform(const O2DLtGeneral& t) {}
    virtual void PopTransform() {}
};
