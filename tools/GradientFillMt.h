#pragma once
// The sub-tools of the fills made of colour keys. CGradientFillMt keeps the key model: keys read, added,
// moved, recoloured and deleted, a transparency's keys kept as grey levels. The kinds say where the keys and
// the other handles stand:
// - the vector kinds (linear, radial, conical, elliptical, square) put their keys along the axis from the
//   first control to the second: the first key's handle moves the start (the whole fill for the kinds that
//   grow from a centre), the last key's handle the end, a middle key's handle slides the key along the axis;
//   the elliptical and square kinds add the end of their second axis after the keys;
// - the corner kinds (three- and four-colour, plasma, bitmap) have a handle on each control.
// The kinds with two axes about a centre (elliptical, square, three-colour, four-colour, plasma, bitmap) move
// them alike: the first handle carries the whole fill; an axis end dragged turns the other axis with it about
// the centre at its own length, or with Ctrl moves it so that the frame keeps its shape (scaled and turned).
#include "tools/FillSubMt.h"

namespace OrvexGDI {
class CFillGradient;
}

class CGradientFillMt : public CFillSubMt {
public:
    using CFillSubMt::CFillSubMt;

    int GetKeyCount() const override;
    int GetKeyForHandle(int handle) const override;

    // The key model. A colour written into a transparency's key becomes the grey level 255 minus its
    // intensity. Each answers false (nothing changed) for a key that does not exist.
    bool SetKeyColour(int key, const OrvexGDI::CColour& colour);
    // The new key's index, or -1 without a gradient.
    int AddKey(const OrvexGDI::CColour& colour, int position);
    // Adds a key with the colour the gradient already shows at the position, so that the look stays.
    int InsertKeyAt(int position);
    // The key's index after the keys are sorted again.
    int MoveKey(int key, int position);
    // Only keys strictly between the first and the last are deleted, and none of a kind with a colour per corner.
    bool DeleteKey(int key);
    // Whether the kind has a fixed number of keys (a colour per corner).
    virtual bool KeysAreFixed() const { return false; }
    // The gradient's colour of the key; null for no such key.
    const OrvexGDI::CColour* GetKeyColour(int key) const;

protected:
    const OrvexGDI::CFillGradient* Gradient() const;
    OrvexGDI::CFillGradient* Gradient();
    // The colour as a key of this fill takes it.
    std::unique_ptr<OrvexGDI::CColour> KeyColourFor(const OrvexGDI::CColour& colour) const;
};

// The kinds whose keys run along the axis from the first control to the second.
class CAxisFillMt : public CGradientFillMt {
public:
    using CGradientFillMt::CGradientFillMt;

    std::vector<O2DDblPoint> GetHandlePoints() const override;
    bool AreHandlesShown() const override;
    int GetKeyForHandle(int handle) const override;
    bool GetKeyPath(O2DDblPoint& start, O2DDblPoint& end) const override;
    void CreateFromVector(const O2DDblPoint& start, const O2DDblPoint& end, double aspect) override;
    int MoveHandle(const OrvexGDI::CFill& before, int handle, const O2DDblPoint& point, UINT flags) override;
    // A middle key slides along the axis: Shift does not turn it.
    std::optional<O2DDblPoint> GetAngleAnchor(const OrvexGDI::CFill& before, int handle) const override;

    // Shorter axes than this (document units) cannot be edited.
    static constexpr double kMinimumAxis = 50.0;

protected:
    // Whether the fill grows from a centre at the first control (dragging the first key moves it all).
    virtual bool GrowsFromCentre() const { return true; }
    // Whether a second axis ends at the third control.
    virtual bool HasSecondAxis() const { return false; }
    // Whether a drag of the centre snaps the end of the axis too (each on its own), not the centre alone.
    virtual bool SnapsBothOnCentreDrag() const { return false; }
};

class CLinearFillMt : public CAxisFillMt {
public:
    using CAxisFillMt::CAxisFillMt;
    // A linear fill dragged out with Ctrl starts at the left centre, so that it runs across the object.
    O2DDblPoint GetCtrlStartPoint(const CRect& bounds) const override;

protected:
    bool GrowsFromCentre() const override { return false; }
};

class CRadialFillMt : public CAxisFillMt {
public:
    using CAxisFillMt::CAxisFillMt;
    std::vector<std::vector<O2DDblPoint>> GetGuideLines() const override;

protected:
    bool SnapsBothOnCentreDrag() const override { return true; }
};

// A cone about the centre P0 whose keys run half a turn from the seam at P1, clockwise on the page, to the point
// opposite P1; the other half of the turn mirrors them. Handles: the centre, P1 (the first key), the middle keys
// at their angles, then the point opposite P1 (the last key), which drags P1 the other way.
class CConicalFillMt : public CAxisFillMt {
public:
    using CAxisFillMt::CAxisFillMt;

    std::vector<O2DDblPoint> GetHandlePoints() const override;
    int GetKeyForHandle(int handle) const override;
    int GetHandleForKey(int key) const override;
    bool ShowsKeyColour(int handle) const override { return handle > 0 && GetKeyForHandle(handle) >= 0; }
    // On the circle through P1 about P0: the key position of the point's angle from P1, folded over half a turn.
    int GetKeyPositionAt(const O2DDblPoint& point, double tolerance) const override;
    int MoveHandle(const OrvexGDI::CFill& before, int handle, const O2DDblPoint& point, UINT flags) override;
    // Shift turns a middle key in 15 degree steps about the centre too.
    std::optional<O2DDblPoint> GetAngleAnchor(const OrvexGDI::CFill& before, int handle) const override;
    std::vector<std::vector<O2DDblPoint>> GetGuideLines() const override;

    // Where a key position stands: P1 turned about P0 by position / 10000 of half a turn.
    static O2DDblPoint KeyPoint(const O2DDblPoint& p0, const O2DDblPoint& p1, int position);
    // The key position of a point's angle at P0 from P1, the two halves of the turn folded onto each other.
    static int PositionAtAngle(const O2DDblPoint& p0, const O2DDblPoint& p1, const O2DDblPoint& point);

protected:
    bool SnapsBothOnCentreDrag() const override { return true; }
};

// The keys run from the centre P0 to P1; the handle after them stands on P2, the end of the second axis, and
// stands for the last key.
class CEllipticalFillMt : public CAxisFillMt {
public:
    using CAxisFillMt::CAxisFillMt;
    std::vector<std::vector<O2DDblPoint>> GetGuideLines() const override;
    // The second axis's end is drawn as a plain handle.
    bool ShowsKeyColour(int handle) const override { return handle < GetKeyCount() && handle >= 0; }

protected:
    bool HasSecondAxis() const override { return true; }
};

// As the ellipse, but the handle on P2 shows the last key's colour, drawn smaller than the keys.
class CSquareFillMt : public CAxisFillMt {
public:
    using CAxisFillMt::CAxisFillMt;
    std::vector<std::vector<O2DDblPoint>> GetGuideLines() const override;
    double GetHandleScale(int handle) const override { return handle == GetKeyCount() ? 0.75 : 1.0; }

protected:
    bool HasSecondAxis() const override { return true; }
};

// The kinds with a handle on every control: the first moves the whole fill, the others move alone.
class CCornerFillMt : public CGradientFillMt {
public:
    using CGradientFillMt::CGradientFillMt;

    void CreateFromVector(const O2DDblPoint& start, const O2DDblPoint& end, double aspect) override;
    int MoveHandle(const OrvexGDI::CFill& before, int handle, const O2DDblPoint& point, UINT flags) override;
    // False once either side of the frame from P0 (of a four-colour patch, from P2) is shorter than the
    // axis kinds' shortest axis.
    bool AreHandlesShown() const override;
    // The outline through the corners; a tile's frame about P0 with its two half-axes.
    std::vector<std::vector<O2DDblPoint>> GetGuideLines() const override;

protected:
    // Whether the fill is a tile's frame: the third handle dragged alone skews the frame, and turns it (P1
    // about P0) only with Shift; the colour kinds always turn the other axis.
    virtual bool IsTileFrame() const { return false; }
};

// Three colours at three corners; the handle of corner i carries key i.
class CThreeColourFillMt : public CCornerFillMt {
public:
    using CCornerFillMt::CCornerFillMt;
    int GetKeyForHandle(int handle) const override;
    bool KeysAreFixed() const override { return true; }
};

// Four colours at the corners of a parallelogram, in order round it: P0, P1, the corner opposite P0, P2. The
// patch stays a parallelogram: an axis end moves as the three-point kinds' do and the opposite corner follows;
// the opposite corner dragged slides P1 and P2 along their sides (with Ctrl it keeps to the diagonal, so that
// the patch scales about P0).
class CFourColourFillMt : public CThreeColourFillMt {
public:
    using CThreeColourFillMt::CThreeColourFillMt;
    int MoveHandle(const OrvexGDI::CFill& before, int handle, const O2DDblPoint& point, UINT flags) override;
};

// A plasma tile about its centre P0, its half-axes ending at P1 and P2. Its keys stand along P0-P1 (the first at
// the centre, the last at P1), then a handle on P2; a middle key slides along P0-P1, and a click there adds a key.
class CFractalFillMt : public CCornerFillMt {
public:
    using CCornerFillMt::CCornerFillMt;

    std::vector<O2DDblPoint> GetHandlePoints() const override;
    int GetKeyForHandle(int handle) const override;
    bool GetKeyPath(O2DDblPoint& start, O2DDblPoint& end) const override;
    int MoveHandle(const OrvexGDI::CFill& before, int handle, const O2DDblPoint& point, UINT flags) override;
    std::optional<O2DDblPoint> GetAngleAnchor(const OrvexGDI::CFill& before, int handle) const override;
    // The handle on P2 is the frame's, drawn smaller and in the handles' own colour.
    bool ShowsKeyColour(int handle) const override { return handle < GetKeyCount() && handle >= 0; }
    double GetHandleScale(int handle) const override { return handle == GetKeyCount() ? 0.75 : 1.0; }

protected:
    bool IsTileFrame() const override { return true; }
};

// A picture tile, laid out as the plasma's.
class CBitmapFillMt : public CCornerFillMt {
public:
    using CCornerFillMt::CCornerFillMt;
    int GetKeyCount() const override { return 0; }
    int GetKeyForHandle(int) const override { return -1; }
    double GetHandleScale(int) const override { return 0.75; }
    // With Ctrl (an object size given) the frame's edges round up to whole eighths of the object's width and
    // height, so that the picture tiles the object evenly.
    void CreateFromVector(const O2DDblPoint& start, const O2DDblPoint& end, double aspect) override;
    int MoveHandle(const OrvexGDI::CFill& before, int handle, const O2DDblPoint& point, UINT flags) override;

protected:
    bool IsTileFrame() const override { return true; }
};

// The slot of the tools' sub-tool table for a fill, 0 to 10: no fill and solids 0, linear 1, radial 2,
// three-colour 3, four-colour 4, plasma 5, square 6, elliptical 7, conical 8, bitmap 9, mesh 10.
int FillSubToolSlot(const OrvexGDI::CFill* fill);
// A new sub-tool of the slot's class (the no-fill one for a slot out of range) holding a copy of the fill.
std::unique_ptr<CFillSubMt> MakeFillSubTool(int slot, const OrvexGDI::CFill* fill);
