#pragma once
// CLineStyle: how a path's line is drawn: kind, width (document units), join, cap, line ends, double-line
// pattern, alignment. Stroke draws it with Cairo; GetBBox gives the bounds of what Stroke covers.
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/win/Rect.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

class O2DArrayDblPoint;
class O2DLtBase;
class O2DOutline;
class OCInterpolater;
namespace OrvexGDI { class CPressureProfile; class CLineStyleVisitor; }

typedef struct _cairo cairo_t;
typedef struct _cairo_pattern cairo_pattern_t;

namespace OrvexGDI {

class CLineStyle : public OCObject, public virtual IPropHandler {
public:
    // File names: Kernel::EnumTable::Join.
    enum Join { JoinMitre = 0, JoinRound = 1, JoinBevel = 2 };
    // File names: Kernel::EnumTable::Cap. Square and projecting caps both reach half the width beyond the end.
    enum Cap { CapButt = 0, CapSquare = 1, CapRound = 2, CapProjecting = 3 };
    // Where the line lies on a closed path: centred on it, inside it (the side of a positive offset) or outside.
    enum EdgeSide { EdgeCentre = 0, EdgeInner = 1, EdgeOuter = 2 };
    // Attributes that SetMasked and IsEqualMasked take or compare.
    enum Mask : int {
        MaskKind = 0x1,
        MaskWidth = 0x2,
        MaskPattern = 0x4,        // dashes and double-line pattern
        MaskJoin = 0x8,
        MaskStartEnd = 0x10,
        MaskFinishEnd = 0x20,
        MaskBehindFill = 0x40,
        MaskScaleWithObject = 0x80,
        MaskLineEndSettings = 0x100,   // end size and internal ends
        MaskCap = 0x200,
        MaskEdgeSide = 0x400,
        MaskMitre = 0x800,
        MaskPressure = 0x1000,
        MaskFlow = 0x2000,
        MaskOffset = 0x4000,
        MaskOwnSettings = 0x10000,     // the kind's own settings: nib angle, chain
        MaskAll = -1,
    };
    static constexpr int kMaxMitre = 16;
    static constexpr int kMaxDoubleLine = 4;

    ~CLineStyle() override;

    // Create
    virtual std::unique_ptr<CLineStyle> Clone() const = 0;
    // The shared line style that draws nothing. Never delete it; clone it before changing.
    static const CLineStyle* GetNull();
    // A new style: with MaskKind, src's kind with its own settings and the attributes in mask, the rest from
    // cur; otherwise cur's kind with the attributes in mask taken from src.
    static std::unique_ptr<CLineStyle> SetMasked(const CLineStyle& cur, const CLineStyle& src, int mask);

    // The style at the interpolater's position between this (0) and other (1): width, offset, mitre and end
    // size interpolated (and the kind's lengths when both are of one kind); the kind and every other setting
    // from the nearer side. A side without a line gives the other's width at its end.
    std::unique_ptr<CLineStyle> MakeTween(const CLineStyle& other, const OCInterpolater& interp) const;

    // Follows its object through t: kinds whose look has a direction (a calligraphic nib) turn with it. Widths
    // stay, since scaling with the object is the scale-with-object setting's job when drawing.
    virtual void Transform(const O2DLtBase& /*t*/) {}
    // Whether Transform may change the style for a move alone: a kind that overrides Transform says so.
    virtual bool FollowsTransforms() const { return false; }

    // Compare
    bool IsEqualMasked(const CLineStyle& other, int mask) const;
    // Same kind, pattern and own settings, whatever the width and ends.
    bool IsStyleEqual(const CLineStyle& other) const;
    bool operator==(const CLineStyle& other) const { return IsEqualMasked(other, MaskAll); }
    size_t GetHash() const;

    // Inspect
    virtual bool IsNone() const { return false; }
    // Paints colours of its own, so it draws even where the line has no fill.
    virtual bool PaintsOwnColours() const { return false; }
    // Drawn on one side of the path only.
    bool IsEdge() const { return m_edgeSide != EdgeCentre; }
    bool IsAlignInner() const { return m_edgeSide == EdgeInner; }
    bool IsAlignOuter() const { return m_edgeSide == EdgeOuter; }

    // Attributes
    // Document units; 0 draws one device pixel wide. Negative widths are taken as 0.
    double GetWidth() const { return m_width; }
    void SetWidth(double width);
    int GetJoin() const { return m_join; }
    void SetJoin(int join) { m_join = join; }
    int GetCap() const { return m_cap; }
    void SetCap(int cap) { m_cap = cap; }
    // 0..16, clamped.
    int GetMitre() const { return m_mitre; }
    void SetMitre(int mitre);
    int GetEdgeSide() const { return m_edgeSide; }
    void SetEdgeSide(int side) { m_edgeSide = side; }
    double GetOffset() const { return m_offset; }
    void SetOffset(double offset) { m_offset = offset; }
    bool IsBehindFill() const { return m_behindFill; }
    void SetBehindFill(bool behind) { m_behindFill = behind; }
    bool IsScaleWithObject() const { return m_scaleWithObject; }
    void SetScaleWithObject(bool scale) { m_scaleWithObject = scale; }
    // 0 single; 1..4 double and triple lines (clamped).
    int GetDoubleLine() const { return m_doubleLine; }
    void SetDoubleLine(int pattern);

    // Pressure: a line with a valid profile is drawn with its width following the profile along each
    // sub-path, with round ends; dashes and double lines then give way to it.
    const CPressureProfile* GetPressureProfile() const { return m_pressure.get(); }
    // Copies profile; null removes it.
    void SetPressureProfile(const CPressureProfile* profile);
    void AssignPressureProfile(std::unique_ptr<CPressureProfile> profile);
    bool HasValidPressureProfile() const;

    // Line ends (LineEnd::Type) of open paths
    int GetStartLineEnd() const { return m_startEnd; }
    void SetStartLineEnd(int type) { m_startEnd = type; }
    int GetFinishLineEnd() const { return m_finishEnd; }
    void SetFinishLineEnd(int type) { m_finishEnd = type; }
    int GetLineEnd(bool start) const { return start ? m_startEnd : m_finishEnd; }
    // Ends inside the path's length: the tip on the end point and the line shortened under it. Otherwise the
    // ends sit beyond the end points.
    bool IsInternalEnds() const { return m_internalEnds; }
    void SetIsInternalEnds(bool internal) { m_internalEnds = internal; }
    // Size of the ends relative to the line width (positive; others taken as 1).
    double GetLineEndScale() const { return m_endScale; }
    void SetLineEndScale(double scale);

    // Draw
    // The dash lengths for a line of width (user units); empty for an unbroken line.
    virtual std::vector<double> GetDashArray(double width) const;
    // Strokes the current path of cr (built in user space) with this style and clears the path. source is a
    // device-space pattern (CFill::CreatePattern). False, drawing nothing, for a none style or a null source.
    bool Stroke(cairo_t* cr, cairo_pattern_t* source) const;
    // The bounds of the stroked polyline in its own units, joins, caps and ends included; empty for a none
    // style or no points. A width of 0 counts as 1 unit.
    CRect GetBBox(const std::vector<POINT>& points, bool closed) const;

    // The line Stroke draws along the paths of outline (in their units), as filled pieces for visitor: a band
    // for each component of a solid or double line, one for each dash, the nib's sweep of a calligraphic
    // line. Line ends are not among them (CMetaFileLineEnds gives those). Nothing for a none style, a width
    // of 0 or a path of fewer than two points.
    virtual void Generate(const O2DOutline& outline, CLineStyleVisitor& visitor) const;
    // The components across the line, as offsets from the path (from, to), positive on the inner side of a
    // closed path; aligned asks for an edge style's share on its own side.
    std::vector<std::pair<double, double>> GetCrossSection(bool aligned) const;

    // Persist: "Width", "Join", "Cap", "Mitre", "EdgeSide", "Offset", "BehindFill", "ScaleWithObject",
    // "DoubleLine", "StartEnd", "FinishEnd", "InternalEnds", "EndScale", the child "PressureProfile". A stored
    // profile that is not valid is dropped.
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

protected:
    CLineStyle() = default;
    explicit CLineStyle(double width);
    CLineStyle(const CLineStyle&) = default;
    CLineStyle& operator=(const CLineStyle&) = default;

    // Kind's own settings
    // Takes other's own settings (when of the same kind) for the bits of mask.
    virtual void CopyOwnMasked(const CLineStyle& other, int mask);
    // Whether other's own settings equal these for the bits of mask (other is of the same kind).
    virtual bool OwnEqualMasked(const CLineStyle& other, int mask) const;
    virtual size_t OwnHash() const { return 0; }
    // Interpolates the kind's own lengths and angles between from and to (both of this kind) into this.
    virtual void TweenOwn(const CLineStyle& /*from*/, const CLineStyle& /*to*/, const OCInterpolater& /*interp*/) {}

    // Strokes the body of the line along the path of cr (in device space) with the line settings in place;
    // width in user units.
    virtual void StrokeBody(cairo_t* cr, double width) const;
    // Sets what changes the pen's shape (a calligraphic nib) before cairo_stroke.
    virtual void ShapePen(cairo_t*) const {}
    // How far beyond the stroke the kind draws (items of a chain), in user units.
    virtual double ExtraReach() const { return 0.0; }

private:
    void CopyMasked(const CLineStyle& other, int mask);
    void ApplyLineSettings(cairo_t* cr, double width) const;
    void StrokeAligned(cairo_t* cr, double width) const;
    // Whether either end of an open path gets a shape.
    bool HasLineEnds() const;
    // The body of a pressure line: discs along each sub-path joined by bands, filled as one shape.
    void StrokeWithPressure(cairo_t* cr, double width) const;

    double m_width = 0.0;
    int m_join = JoinRound;
    int m_cap = CapButt;
    int m_mitre = 4;
    int m_edgeSide = EdgeCentre;
    double m_offset = 0.0;
    bool m_behindFill = false;
    bool m_scaleWithObject = false;
    int m_doubleLine = 0;
    int m_startEnd = 0;
    int m_finishEnd = 0;
    bool m_internalEnds = false;
    double m_endScale = 1.0;
    // Shared between copies; never changed in place.
    std::shared_ptr<const CPressureProfile> m_pressure;
};

} // namespace OrvexGDI

using OrvexGDI::CLineStyle;
