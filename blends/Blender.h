#pragma once
// Blender: makes the objects between a start and an end object. It reduces the pair once to two groups of
// equally many children, two quick shapes of one type, or two equally long lists of curve objects (padding the
// shorter side with 5000 x 5000-unit fillers that grow out of a speck), then builds each step by tweening shape,
// place and look and puts it on the path. The objects it is given are never changed.
// Blend groups ask it for all their steps; animation asks for single steps, or for the object at a fraction.
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CBaseDo;
class CCurveEditInterface;
class CCurveInterpolater;
class CGroupDo;
class CObjectLook;
class CQShapeDo;
class O2DCurve;
class O2DDblCurve;
class O2DPolyCurve;
class O2DPolyCurveMetrics;

class Blender {
public:
    Blender(const CPtr<CBaseDo>& start, const CPtr<CBaseDo>& end, int steps, const O2DDblCurve* positionProfile,
            const O2DDblCurve* attributeProfile, const O2DPolyCurve* path, bool refit);
    Blender(const Blender&) = delete;
    Blender& operator=(const Blender&) = delete;
    ~Blender();

    void SetRotateWithPath(bool on) { m_rotateWithPath = on; }
    // The colour mode of both fractions (OCInterpolater::ColourMode).
    void SetColourBlend(int mode);

    // Steps 1..Steps, in order, in place of what out held.
    void Generate(std::vector<CPtr<CBaseDo>>& out);
    void GenerateAppend(std::vector<CPtr<CBaseDo>>& out);
    // Step i of Steps; null when the pair cannot be blended.
    CPtr<CBaseDo> MakeStep(int i);
    // The object at shape fraction t and look fraction u (0 the start, 1 the end), profiles not read.
    CPtr<CBaseDo> MakeStepAt(double t, double u);

    // ---- Curve morphing (used by the steps; open for tests) ----
    // Every point of a copy of startObject moved toward its counterpart in end; null unless each sub-curve of
    // start has one in end with as many nodes and points.
    CPtr<CBaseDo> MorphCompatible(const O2DPolyCurve& start, const O2DPolyCurve& end, CBaseDo& startObject);
    // A new curve object between the two objects' curves, matched by relative arc length; a pair is matched once
    // and its match serves every later step, so the objects must not change in between.
    CPtr<CBaseDo> MorphGeneral(CBaseDo& startObject, CBaseDo& endObject);
    std::unique_ptr<O2DCurve> InterpolateCurve(const O2DCurve& a, const O2DCurve& b) const;
    // Which point of one sub-curve meets which of the other: the same at every step, so worked out once.
    struct MatchedSubCurve {
        std::vector<std::pair<CPoint, CPoint>> pairs;
        bool closed = false;
        // Matched by arc length, so the points are a resampling that a refit may smooth; samples matched one
        // to one already follow both outlines and stay a polyline.
        bool resampled = false;
    };
    static MatchedSubCurve MatchSubCurves(const O2DCurve& a, const O2DCurve& b);
    std::unique_ptr<O2DCurve> CurveBetween(const MatchedSubCurve& matched) const;
    // Gives whichever of the two has fewer sub-curves tiny copies of the other's surplus ones.
    static void PadSubCurves(O2DPolyCurve& p, O2DPolyCurve& q);
    // Shrinks bounds to 5000 x 5000 units about its centre, then puts that centre where map puts it.
    static O2DLtGeneral FillerTransform(const CRect& bounds, const O2DLtGeneral& map);

    // Inspect
    enum class Form { None, Groups, Shapes, Curves };
    Form GetForm() const;
    double GetPosition() const;
    double GetAttributePosition() const;

private:
    // What the steps read of one side object: its kind, which never changes, and, while one run of steps is
    // made, its whole look, which the run does not change.
    struct Side {
        CPtr<CBaseDo> object;   // held, so that no other object can take its place
        CCurveEditInterface* edit = nullptr;
        bool filled = false;
        CQShapeDo* shape = nullptr;
        std::unique_ptr<CObjectLook> look;
    };
    Side& sideOf(CBaseDo& object) const;
    const CObjectLook& lookOf(CBaseDo& object) const;
    // Within Generate: the looks of the sides are read once for all the steps (and for the children's).
    void setOneRun(bool on);

    void analyse(CPtr<CBaseDo> start, CPtr<CBaseDo> end);
    bool analyseGroups(CPtr<CBaseDo> start, CPtr<CBaseDo> end, bool startFromBlend, bool endFromBlend);
    CPtr<CBaseDo> buildStep();
    CPtr<CBaseDo> buildGroupStep();
    CPtr<CBaseDo> buildShapeStep();
    CPtr<CBaseDo> buildCurveStep();
    // bounds, when given, is set to the step's box where its look is known to have left that box as it was.
    CPtr<CBaseDo> morph(CBaseDo& start, CBaseDo& end, std::optional<CRect>* bounds = nullptr);
    void tweenLook(CBaseDo& step, CBaseDo& start, CBaseDo& end, std::optional<CRect>* bounds = nullptr) const;
    // bounds: the step's box, when known, which spares working it out again.
    void place(CBaseDo& step, bool turnByAngles, bool skipDegeneratePath,
               const std::optional<CRect>& bounds = std::nullopt) const;
    int lerp(int a, int b) const;

    std::vector<CPtr<CBaseDo>> m_startCurves;
    std::vector<CPtr<CBaseDo>> m_endCurves;
    CPtr<CGroupDo> m_startGroup;
    CPtr<CGroupDo> m_endGroup;
    std::vector<std::unique_ptr<Blender>> m_children;   // one per child pair of the group form
    CPtr<CQShapeDo> m_startShape;
    CPtr<CQShapeDo> m_endShape;
    CPtr<CBaseDo> m_start;
    CPtr<CBaseDo> m_end;
    CPoint m_startCentre;
    CPoint m_endCentre;
    CPoint m_startCorner;
    CPoint m_endCorner;
    int m_startAngle = 0;
    int m_endAngle = 0;
    int m_steps = 0;
    bool m_rotateWithPath = false;
    bool m_refit = false;
    std::unique_ptr<O2DPolyCurve> m_path;
    // The path's lengths, measured once for all the steps.
    std::unique_ptr<O2DPolyCurveMetrics> m_pathMetrics;
    // The matched sub-curves of each pair of curve objects the general morph has met, by the pair, which is held
    // so that no other object can take its place; the generator never changes the objects it matched.
    struct MatchedPair {
        CPtr<CBaseDo> start;
        CPtr<CBaseDo> end;
        std::vector<MatchedSubCurve> subCurves;
    };
    std::vector<MatchedPair> m_matched;
    CPtr<CCurveInterpolater> m_position;
    CPtr<CCurveInterpolater> m_attribute;
    mutable std::vector<Side> m_sides;
    bool m_oneRun = false;
    // The morphed points of a step, kept between steps so that each step needs no buffer of its own.
    mutable O2DArrayPoint m_between;
};
