#pragma once
// CCurveTextDo: text fitted to a path. A filled object that owns a path of one or more curves and one or more
// runs of text, each run a story laid out as a single straight column and bent onto one curve of the path. The
// glyphs live in local space (the path through ScaleTransform); the object transform places that on the page,
// so scaling the object scales the path, not the glyph shapes (those follow only a scale of both axes).
//
// Run 0 shares the filled object's own text attachment. A run whose Curve is -1 is not placed: it is neither
// laid out, drawn, measured nor hit.
//
// Locking: the object's lock (GetLock) guards the path, its measures and the runs' records; each story is read
// and laid out under its own root's lock, taken after the object's. Drawing takes a snapshot of the measures
// and the placements under the object's lock and then walks each story under its lock in turn.
#include "objects/CurveEditInterface.h"
#include "objects/FilledDo.h"
#include "objects/ObjectPosition.h"
#include "platform/geom/O2DLtScale.h"
#include "text/TextAtt.h"

#include <memory>
#include <vector>

class CArtTextDo;
class CCurveRunPlacer;
class CCurveTextInvalidScope;
namespace Lettrix {
class CLayPos;
class CLinePart;
}
class CurveMetrics;
class O2DPolyCurve;

class CCurveTextDo : public CFilledDo, public CCurveEditInterface {
    OC_DECLARE_DYNCREATE()
public:
    // Path presets (StyleEnum): other values are free curves.
    static constexpr int kStyleFree = 1;
    static constexpr int kStyleSpiral = 6;
    static constexpr int kStyleCircle = 14;
    // Stories with at most this many glyphs give their glyph outlines as hit outline.
    static constexpr int kOutlineGlyphLimit = 10;

    // One run of text along one curve of the path.
    struct TextCurve {
        CPtr<CTextAtt> TextAtts;
        int Curve = -1;            // curve of the path, -1: not placed
        double StartOffset = 0.0;  // fractions of the curve's length
        double EndOffset = 1.0;
        double VerticalAdjust = 0.0;   // in units of the first line's ascent
    };

    CCurveTextDo();
    ~CCurveTextDo() override;

    // ---- Runs ----
    int GetTextCurveCount() const;
    // A copy of run i's record; none (a failed check) outside the runs.
    std::optional<TextCurve> GetTextCurve(int i) const;
    // The first run on the curve, -1 when none.
    int FindTextCurve(int curve) const;
    int GetCurveIndex(int i) const;
    // Places run 0 on the curve (clamped to the path's curves, -1 when there is none) and lays it out.
    void SetFirstCurve(int curve);
    // Each sets the field of run i, fits its column again and recomputes the bounds; out-of-range runs and
    // values that are not finite change nothing.
    void SetStartOffset(double value, int i);
    void SetEndOffset(double value, int i);
    void SetVerticalAdjust(double value, int i);
    // Appends a run with a new empty story on the curve; it becomes the current run.
    void AddTextCurve(int curve);
    void KeepFirstTextCurve();
    bool HasPlacedText() const;
    // The run the text tools edit; -1 means the filled object's own text.
    int GetCurrentTextCurve() const { return m_currentTextCurve; }
    void SetCurrentTextCurve(int i) { m_currentTextCurve = i; }

    // ---- Path preset and flags ----
    int GetStyle() const { return m_style; }
    // The circle preset centres the current text.
    void SetStyle(int style);
    bool IsCreated() const { return m_created; }
    void SetCreated(bool created) { m_created = created; }
    bool IsReversed() const { return m_reverse; }
    // Reverses every curve of the path, so that the text runs the other way.
    void SetReverse(bool reverse);
    // When set the glyphs stay upright and advance by the horizontal extent of the path.
    bool IsRotate() const { return m_rotate; }
    void SetRotate(bool rotate);
    double GetPresetMargin() const { return m_presetMargin; }
    // The path style an older file's "Style" stands for; 0 for values outside the table (a failed check).
    static int MapLegacyStyle(int style);

    // ---- Geometry ----
    O2DPolyCurve GetPath() const;
    // The line this text was laid along, as a curve object with the look the line had, placed as the path is
    // drawn; null for a path the text made for itself (no line look kept).
    CPtr<CBaseDo> MakeLineObject() const;
    O2DLtScale GetScaleTransform() const;
    O2DLtScale GetTextScale() const;
    // The path through ScaleTransform, normalised; a zero extent is widened to 2 units.
    CRect GetScaledPathBounds() const;
    // Rebuilds the display path and the path's measures (through ScaleTransform when asked).
    void UpdateDisplayPath(bool scaleMetrics);
    // Sets the width of run i's column to the length its curve offers.
    void FitColumnToCurve(int i);
    // Every placed run: wrapping by closedness and a fitted column; composed again when asked.
    void RelayoutAll(bool recompose);
    void RecomposeAll();
    // Lengths along run i's curve (local units): what it offers, where the run starts and ends.
    double GetRunLength(int i) const;
    double GetRunPosition(int i) const;
    double GetRunEndPosition(int i) const;
    // The first line's ascent (0 without lines) and the baseline's offset away from the curve.
    double GetRunAscent(int i) const;
    double GetRunBaselineOffset(int i) const;
    // How far into the run its aligned line starts: half the run for centred text, all of it for right-aligned.
    double GetRunAlignShift(int i) const;
    // The whole length of a curve of the path; 0 for a bad index.
    double GetCurveLength(int curve) const;
    // Both axes differ noticeably from 1 (and neither is about 0).
    static bool IsSignificantScale(const O2DLtScale& scale);
    // Moves the scale of the object transform into ScaleTransform.
    void NormaliseScale();
    // The filled object's transform, then the scale of the result moves into ScaleTransform.
    void ApplyScale(const O2DLtGeneral& t);
    // The placement of every run, for drawing and measuring (a snapshot; null without a path).
    std::unique_ptr<CCurveRunPlacer> MakePlacer() const;
    // The transform that puts a point of the current run's column (at pos) onto the path, page space; the
    // identity (a failed check) without a current run.
    O2DLtGeneral GetTransformAtLayPos(const Lettrix::CLayPos& pos) const;
    // The caret nearest to a page point: the run, the glyph index before which it stands (after a glyph when the
    // point lies ahead of the glyph's middle along the text) and how far the point is from that middle.
    struct CaretHit {
        int run = -1;
        int index = 0;
        double distance = 0.0;
    };
    std::optional<CaretHit> HitTestCaret(const CPoint& point) const;
    // Local box of the glyphs [first, last] of one line of run i as placed on the path.
    CRect GetGlyphRunBox(int i, const Lettrix::CLinePart& line, int first, int last) const;
    // Run i's glyph box on the page; empty for an unplaced run.
    CRect GetRunBBox(int i) const;
    // Page-space outlines of the glyphs of the runs with at most maxGlyphs glyphs (-1: every run).
    void AddGlyphOutlines(O2DPolyPolyCurve& curves, int maxGlyphs) const;
    // Every run's glyph fills follow t and every story composes again.
    void TransformTexts(const O2DLtGeneral& t);
    // Moves this object so that the centre of its render bounds lands on other's; effects and glyph fills keep
    // their place on the page.
    void CenterOn(CBaseDo& other);

    // ---- Creation and conversion ----
    // Takes over the text object's look and text and places the path (in page space) where it is; the run is
    // left unplaced until SetFirstCurve. curveObject, when given, lends its line, pen fill and transparency.
    void FitTextToPath(CFilledDo& text, CFilledDo* curveObject, const O2DPolyCurve& path);
    // An artistic text with the current run's text (and all runs' as paragraphs, in run order, when asked),
    // placed over this object.
    CPtr<CArtTextDo> ConvertToArtisticText(bool allRuns);
    // Curve text from the first curve object of the selection (else the first quick shape, its curves joined)
    // and a copy of text; null without either. The selection's objects are left as they are.
    static CPtr<CCurveTextDo> CreateFromSelection(const DrawObjectList& selection, CFilledDo* text);

    // ---- Presets and rescaling ----
    void RescaleCurve(bool scaleMetrics);
    void RescaleText();
    void ScalePathToText(bool scaleMetrics);
    void BuildSpiralPath();
    void BuildCirclePath();
    double GetRunMaxLineWidth(int i) const;
    double GetRunMaxLineHeight(int i) const;

    // ---- Older layouts ----
    // Text written in the older layout (all runs in the first run's story, one column per curve) becomes one
    // story per curve: on the circle preset each line of the text takes its own curve; on other paths the
    // paragraphs run on together along the first curve. Objects converted while a project is read are counted
    // once each, for the message after opening it.
    void ConvertLegacyLayout();
    // Record 0's lines, one story per curve of the path (the first three); a failed check without text.
    void SplitLinesIntoTextCurves();
    static int GetLegacyConversionCount();
    static void ResetLegacyConversionCount();

    // ---- Curve editing ----
    CPtr<O2DPolyCurve> GetTransformedCurves() const override;
    O2DPolyCurve& BakeTransforms() override;
    void CurvesChanged() override;
    void SetCurvesFrom(const CCurveTextDo& other);

    // ---- CBaseDo overrides ----
    QString GetPopupMenuName() const override;
    void Transform(const O2DLtGeneral& t) override;
    unsigned GetPromptStringId() const override;
    void GetOutline(O2DPolyPolyCurve& target, bool exact) override;
    void GetCurves(O2DPolyPolyCurve& curves) override;
    void ConvertToCurves(DrawObjectList& out) override;
    CRect GetTransformRect() override;
    bool IsEmpty() override;
    bool IsTextObject() const override;
    bool IsArtisticText() const override;
    const O2DLtGeneral& GetLocalTransform() const override;
    // The transform at the caret of the current run's selection.
    O2DLtGeneral GetExtraTransform() const override;
    // One band polygon per laid-out line, round its glyphs on the path.
    void GetHotSpotOutline(O2DPolyPolyCurve& target) override;
    // Every run's story moves with the object's own.
    void RemapResources(CTextRoot* root) override;
    CRect GetFrameRect() override;
    CTextAtt* GetTextAtts() override;
    const CTextAtt* GetTextAttsConst() const override;
    bool SupportsTextKind(int kind) override;
    bool IsCurveText() const override;
    QString GetSelectToolClass() const override;
    QString GetTypeName() const override;
    CPtr<CObjectPosition> CreatePosition(const O2DLtGeneral& transform) override;
    void ApplyPosition(const CObjectPosition& position) override;
    void CopyFrom(CBaseDo* other) override;
    void RenderContent(RenderTargetContext* context) override;
    void DrawContent(CRenderContextStack* stack) override;
    void RenderTextPlain(RenderTargetContext* context) override;
    void DrawTextPlain(CRenderContextStack* stack) override;
    // The point is in page space; true when it lies in a placed run's glyph box grown by the tolerance.
    bool HitTestText(const CTextAtt* text, const CPoint& point, int tolerance) override;
    void GeometryChanged() override;
    void RecalcBounds() override;
    // Its rectangles are worked out together.
    bool RecalcGeometricBounds() override { return false; }
    bool HasOutlineSnapPoints() const override;
    bool IsShapeClosed() const override;
    bool HasCurrentTextSelection() const override;
    bool OffersLineCommands() const override;

    // ---- Persistence ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    class RelayoutGuard;
    // A project saved before the per-curve layout whose first run still has the older column per curve.
    bool IsLegacyLayout(IClassProperty* node) const;
    CTextAtt* RunText(int i) const;
    bool IsValidRun(int i) const;
    void InstallRunText(CTextAtt& text, int run) const;
    // Hands the runs' invalidaters the current placement on the path and the object transform.
    void RefreshInvalidScope() const;
    void RelayoutPlaced(bool recompose);
    void ScaleStories(double sx, double sy);
    void SetPathLocked(const O2DPolyCurve& path);
    void ReadRecords(IClassProperty* node);
    CRect LocalTextBounds();
    // The box of run i's glyphs along its curve, in the object's own space or through transform; empty for a run
    // without text or curve.
    CRect runGlyphBox(int i, const CCurveRunPlacer& placer, const O2DLtGeneral* transform) const;

    // Sets one number of run i (ignored for a bad run or a value that is not finite), refitting its column
    // when the number moves it along the path.
    void setRunValue(int i, double value, double TextCurve::*field, bool refit);
    std::vector<TextCurve> m_textCurves;
    O2DLtScale m_scaleTransform {1.0};
    O2DLtScale m_textScale {1.0};
    std::unique_ptr<O2DPolyCurve> m_path;
    std::unique_ptr<O2DPolyCurve> m_displayPath;
    // Replaced whole on every rebuild, so that a drawing thread keeps the measures it started with.
    std::shared_ptr<CurveMetrics> m_pathMetrics;
    std::shared_ptr<CCurveTextInvalidScope> m_invalidScope;
    CRect m_textBounds;
    std::unique_ptr<CLineStyle> m_curveLineStyle;
    std::unique_ptr<CFill> m_curvePenFill;
    std::unique_ptr<CFill> m_curveTransparency;
    double m_presetMargin = 1.25;
    int m_currentTextCurve = -1;
    int m_relayoutDepth = 0;
    int m_style = kStyleFree;
    bool m_reverse = false;
    bool m_rotate = false;
    bool m_created = false;
};

// The saved position of a curve text: with the object's position its transform, ScaleTransform and TextScale.
class CCurveTextPosition : public CObjectPosition {
public:
    CCurveTextPosition(const O2DLtGeneral& transform, const CPtr<CBaseDo>& object, CObjectHost* layer,
                       const CPtr<CBaseDo>& parent, const O2DLtGeneral& objectTransform, const O2DLtScale& scale,
                       const O2DLtScale& textScale);
    const O2DLtGeneral& GetObjectTransform() const { return m_objectTransform; }
    const O2DLtScale& GetScale() const { return m_scale; }
    const O2DLtScale& GetTextScale() const { return m_textScale; }

private:
    O2DLtGeneral m_objectTransform;
    O2DLtScale m_scale;
    O2DLtScale m_textScale;
};
