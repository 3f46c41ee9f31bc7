#pragma once
// The fill tool (CFillMt) and the transparency tool (CTransMt): the fill or transparency of the selected filled
// objects edited on the page. The shared owner, CFillTransMt, looks at the first filled object's fill, keeps
// the sub-tool that knows that kind (tools/GradientFillMt.h) and shows its handles. A drag across the selection
// lays a fill of that kind out along the drag (a linear one when the objects have none of the tool's kinds);
// a drag of a handle moves a key or a control; a click on the fill's axis adds a key and drags it. The objects
// show the edited fill while the drag runs, and the release makes it one undo step for every selected object.
// The context toolbar's type box turns the fill into another kind; with nothing selected it sets the kind of
// the project's object defaults instead.
#include "tools/BaseMt.h"

#include <array>
#include <functional>
#include <memory>

class CCmdUI;
class CFilledDo;
class CObjectDefaults;
class CFillSubMt;
class CMeshFillMt;
namespace OrvexGDI {
class CColour;
class CFill;
}

class CFillTransMt : public CBaseMt {
public:
    // The hit modes the sub-tools' handles use.
    static constexpr int kHitFillHandle = HitMode::Handle;
    static constexpr int kHitFillHandleDrag = HitMode::Transform;
    static constexpr int kHitFillPath = HitMode::ToolHandle;
    static constexpr int kHitFillCreate = HitMode::ToolAreaDrag;
    static constexpr int kHitMeshDrag = HitMode::Tool;
    static constexpr int kSubToolSlots = 11;

    CFillTransMt();
    ~CFillTransMt() override;

    // ---- What the tool edits ----
    // Bit 1 the objects' fills, bit 2 their lines.
    int GetEditTarget() const { return m_editTarget; }
    void SetEditTarget(int target) { m_editTarget = target; }
    bool IsEditingFill() const { return (m_editTarget & 1) != 0; }
    bool IsEditingLine() const { return (m_editTarget & 2) != 0; }
    // The fill or transparency of an object this tool edits; null for none.
    virtual const OrvexGDI::CFill* GetObjectFill(CFilledDo& object) const = 0;
    // Gives the object the fill as this tool edits it.
    virtual void ApplyFillToObject(CFilledDo& object, const OrvexGDI::CFill& fill) const = 0;
    // A new fill of the default kind made from the object's present fill (which may be null).
    virtual std::unique_ptr<OrvexGDI::CFill> MakeDefaultFill(const OrvexGDI::CFill* current) const = 0;
    // "Fill" or "Transparency": the undo text of the tool's edits.
    virtual QString GetEditText() const = 0;
    // With nothing selected the fill becomes the object defaults' fill of the tool's kind.
    virtual void SetDefaultsFill(const OrvexGDI::CFill& fill) const = 0;
    virtual const OrvexGDI::CFill* GetDefaultsFill(const CObjectDefaults& defaults) const = 0;
    // The fill the type box shows: the first filled object's, or with nothing selected the defaults'.
    const OrvexGDI::CFill* GetReferenceFill() const;

    // ---- Sub-tools ----
    CFillSubMt* GetSubTool() const { return m_current; }
    // The sub-tool of the fill's kind, holding a copy of the fill; made on first need.
    CFillSubMt* GetSubToolForFill(const OrvexGDI::CFill* fill);
    void SetCurrentFill(const OrvexGDI::CFill* fill);
    // The selected objects that take fills, and the first of them (null for none).
    std::vector<CFilledDo*> GetFilledObjects() const;
    CFilledDo* GetFirstFilledObject() const;
    // The sub-tool follows the first filled object's fill (the no-fill sub-tool without one).
    void FollowSelection();
    // Gives every selected filled object the fill, fitted to its bounds when fit is set, as one undo step;
    // with nothing selected the fill goes to the object defaults. False when nothing changed.
    bool ApplyFillToSelection(const OrvexGDI::CFill& fill, bool fit);

    // ---- Tool ----
    bool AdaptToSelection() override;
    void OnActivate() override;
    void OnDeactivate() override;
    // While a gradient or mesh kind is edited, the context that leaves Delete to the tool (for colour keys and
    // mesh points); else the program's.
    int GetShortcutContext() const override;
    void OnUpdate(void* sender, int hint, void* object) override;
    void HitTest(UINT flags, const CPoint& point, int& feedback) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    std::unique_ptr<CToolDrag> MakeDrag(int hitMode) override;
    bool OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    bool DrawsDragRect() const override { return false; }
    // The objects under the pointer are taken as snap targets while a fill with handles is edited.
    bool SnapsOnHover() const override;
    // The fill's axis and handles, while a drag runs and between drags.
    void RenderToolFeedback(OrvexGDI::CAlphaBitmapRC* context) override;
    void RenderHandlesAndButtons(OrvexGDI::CAlphaBitmapRC* context) override;
    void DrawFillHandles(OrvexGDI::CAlphaBitmapRC* context);
    CRect GetFeedbackBounds() const override;
    bool GetStatusText(QString& out, SelectionFeedback& frame) const override;
    // Over a mesh's point, handle or marker and over its curves, pointers of their own; else one over a fill
    // handle (and while one is dragged), one over the fill's axis and the tool's own elsewhere.
    bool GetCursor(HCURSOR& out) const override;
    // The hover mark on the mesh part under the pointer: drawn on one call, taken away by the next.
    void DrawXorFeedback() override;
    void PaintXorReadout(QPainter& painter) const override;
    enum class MeshHoverMark { None, Point, Handle, Curve };
    MeshHoverMark GetMeshHoverMark() const { return IsXorFeedbackShown() ? m_meshMark : MeshHoverMark::None; }

    // The handles of the current fill in client pixels of the view (for the tests and the overlay).
    std::vector<CPoint> GetHandleTilePoints() const;
    // The key colour buttons of the context bar: the first key, the last key, the selected key.
    static constexpr int kStartColourButton = 1839;
    static constexpr int kEndColourButton = 1845;
    static constexpr int kKeyColourButton = 1841;
    // The key a colour button stands for; -1 when the fill has no such key.
    int GetKeyOfButton(int button) const;
    // Gives that key the colour on every selected object as one undo step; false when nothing changed.
    bool SetKeyColourOnSelection(int button, const OrvexGDI::CColour& colour);
    // The transparency tool's opacity fields (percent) for the first key, the last key and the selected key, and
    // their labels.
    static constexpr int kStartOpacityField = 1846;
    static constexpr int kEndOpacityField = 1847;
    static constexpr int kKeyOpacityField = 1848;
    static constexpr int kStartOpacityLabel = 2007;
    static constexpr int kEndOpacityLabel = 2008;
    static constexpr int kKeyOpacityLabel = 2009;
    // The opacity in percent of the key a field stands for; -1 when the transparency has no such key.
    int GetKeyOpacityPercent(int field) const;
    // Sets that key's opacity (0..100 %) on every selected object. Live values (a field being spun) show on the
    // objects without an undo record; the final value gives each object its own transparency back first and is
    // then one undo step. False when nothing changed.
    bool SetKeyOpacity(int field, int percent, bool live);
    // Whether a drag's edit is being written into the objects (selection hints are ignored meanwhile).
    bool IsCommitting() const { return m_committing; }

    // A colour dropped from a colour pane at a point of the view (tile coordinates): on a handle with a key it
    // recolours that key on every selected object, on the fill's axis it adds a key of that colour, elsewhere the
    // object under the point, selected or not, gets it as a solid fill (no fill without a colour). Each is one
    // undo step; false when nothing changed.
    bool DropColour(const CPoint& tilePoint, const OrvexGDI::CColour* colour);
    // A flat level (255 opaque) from the transparency pane while this tool is current: a gradient's selected key
    // takes it as its grey level, any other kind becomes a flat transparency of it (none at 255). The objects change
    // without an undo record of their own: the pane records one before a series of levels.
    bool SetTransparencyLevel(BYTE level);
    // How far from the fill's axis a dropped colour still adds a key (document units).
    static constexpr double kDropPathTolerance = 9000.0;

    // ---- Plasma and bitmap fills ----
    // The plasma's grain, seed and size fields of the context bar.
    static constexpr int kPlasmaGrain = 1842;
    static constexpr int kPlasmaSeed = 1743;
    static constexpr int kPlasmaSize = 1744;
    static constexpr int kPlasmaGrainLabel = 1998;
    static constexpr int kPlasmaSeedLabel = 1999;
    static constexpr int kPlasmaSizeLabel = 2000;
    // Sets one of the plasma's values (a field id above) on every selected object's plasma as one undo step;
    // each object keeps its other values. False when nothing changed.
    bool SetPlasmaValue(int field, int value);
    // The fill's frame on the selection's bounds, as one undo step; with keepAspect a picture keeps its
    // proportions, the frame grown on one axis to hold them. False when nothing changed.
    bool FitFillToSelection(bool keepAspect);

    // ---- Mesh fills ----
    // The mesh sub-tool while it is current and exactly one filled object is selected; else null.
    CMeshFillMt* GetMeshSubTool() const;
    // A mesh edit: the edit changes the sub-tool's copy, and a change goes to the object as one undo step.
    bool EditMesh(const std::function<bool(CMeshFillMt&)>& edit);
    // A colour dropped on the mesh: the point under the tile point, else the cell's four corners.
    bool DropColourOnMesh(const CPoint& tilePoint, const OrvexGDI::CColour& colour);
    // The cursor for a colour dragged over the tile point while this tool is current: a mesh takes it over
    // its rectangle; elsewhere it would fall on nothing.
    HCURSOR GetColourDropCursor(const CPoint& tilePoint) const;
    // Lengths of so many screen pixels in spread units.
    double PixelsToSpread(int pixels) const;

protected:
    class EditDrag;
    friend class EditDrag;
    class MeshDrag;
    friend class MeshDrag;

    // The type box's entry for the first filled object; -1 for a kind the list does not hold.
    virtual int GetTypeIndex() const = 0;
    // A new fill for the type box's entry, taking what it can from the present fill; null for none.
    virtual std::unique_ptr<OrvexGDI::CFill> MakeFillOfType(int index, const OrvexGDI::CFill* current) const = 0;
    // The type box's texts, in list order.
    virtual std::vector<int> GetTypeTexts() const = 0;
    void UpdateTypeBox(CCmdUI* cmdUI);
    void OnTypeChosen(NMHDR* header, LRESULT* result);
    // Chooses the type box's entry: a fill of that kind to the selection (the defaults with nothing selected).
    bool ChooseType(int index);

    // Adds the key colour buttons that fit the fill (the opacity fields, when the tool shows those).
    void AddKeyColourButtons();
    // The transparency tool shows its keys as opacities rather than colours.
    virtual bool ShowsKeyOpacity() const { return false; }
    // A flat transparency (in the transparency tool) shows its opacity in the selected key's field.
    bool ShowsFlatOpacity() const;
    static std::unique_ptr<OrvexGDI::CFill> MakeFlatTransparency(int percent);
    bool SetFlatOpacity(int percent, bool live);
    void OnUpdateKeyOpacity(CCmdUI* cmdUI);
    void OnKeyOpacityChanged(UINT id, NMHDR* header, LRESULT* result);
    void UpdateKeyColourButton(CCmdUI* cmdUI, int button);
    void OnKeyColourChosen(NMHDR* header, int button);
    void OnUpdateStartColour(CCmdUI* cmdUI) { UpdateKeyColourButton(cmdUI, kStartColourButton); }
    void OnUpdateEndColour(CCmdUI* cmdUI) { UpdateKeyColourButton(cmdUI, kEndColourButton); }
    void OnUpdateKeyColour(CCmdUI* cmdUI) { UpdateKeyColourButton(cmdUI, kKeyColourButton); }
    // A click on a colour button: a key's colour in the colour selector, or, over one colour, the fill editor.
    void OnColourButtonClicked(int button);
    void OnStartColourClicked() { OnColourButtonClicked(kStartColourButton); }
    void OnEndColourClicked() { OnColourButtonClicked(kEndColourButton); }
    void OnKeyColourClicked() { OnColourButtonClicked(kKeyColourButton); }
    void OnStartColourChosen(NMHDR* header, LRESULT*) { OnKeyColourChosen(header, kStartColourButton); }
    void OnEndColourChosen(NMHDR* header, LRESULT*) { OnKeyColourChosen(header, kEndColourButton); }
    void OnSelectedColourChosen(NMHDR* header, LRESULT*) { OnKeyColourChosen(header, kKeyColourButton); }
    // The colour panes' drop, at the cursor.
    void OnColourDropped(NMHDR* header, LRESULT* result);
    // The plasma's fields and the fit buttons (the tool's pair of ids for each).
    void AddPlasmaControls();
    void OnUpdatePlasmaValue(CCmdUI* cmdUI);
    void OnPlasmaValueChanged(UINT id, NMHDR* header, LRESULT* result);
    void OnFitToShape() { FitFillToSelection(false); }
    void OnMaxFitToShape() { FitFillToSelection(true); }
    void OnUpdateAlwaysEnabled(CCmdUI* cmdUI);

    DECLARE_MESSAGE_MAP()

    // Whether the tile point lies on the selection's bounds.
    bool IsOnSelection(const CPoint& point) const;
    O2DLtGeneral SpreadToTile() const;
    O2DLtGeneral TileToSpread() const;
    double GetObjectAspectRatio() const;
    void RedrawObjects();
    // Shows the tool's context bar again soon, when it is still the view's tool.
    void RequestContextBar();
    // The view's colour target changed: the fill tool edits the fills or lines it names; the transparency tool
    // gives way to the fill tool.
    void FollowColourTarget();

private:
    bool showsSolidColour() const;
    void editFirstObjectsFill();
    void pickKeyColour(int button);
    void HitTestMesh(CMeshFillMt& mesh, UINT flags, const CPoint& point, int& feedback);
    void PressMesh(CMeshFillMt& mesh, UINT flags, const CPoint& point);
    void DrawMesh(const CMeshFillMt& mesh, OrvexGDI::CAlphaBitmapRC* context);
    bool CommitMeshFill(const OrvexGDI::CFill& before);
    std::unique_ptr<CToolDrag> MakeMeshDrag();

    // The handle at the tile point (-1 for none), and the key position on the fill's axis within tolerance of it
    // (-1 off the axis).
    int HandleAt(const CPoint& tilePoint) const;
    int AxisPositionAt(const CPoint& tilePoint, double tolerance) const;
    // Gives the sub-tool's edited fill to every selected object as one step, keeping the selected handle.
    bool CommitSubToolFill(const OrvexGDI::CFill& before);
    // The object under the tile point gets the colour as its solid fill (no fill without one), as one step.
    bool DropColourOnObject(const CPoint& tilePoint, const OrvexGDI::CColour* colour);

    // Gives each object the transparency it had before live opacity values were shown on it.
    void RestoreBeforeLiveOpacity();

    std::array<std::unique_ptr<CFillSubMt>, kSubToolSlots> m_subTools;
    // While an opacity field is spun: each object's own transparency from before the first live value.
    std::vector<std::pair<CPtr<CBaseDo>, std::unique_ptr<OrvexGDI::CFill>>> m_beforeLiveOpacity;
    CFillSubMt* m_current = nullptr;
    int m_editTarget = 1;
    int m_hotHandle = -1;
    int m_barLayout = -1;
    bool m_committing = false;
    // The shown hover mark and where it stands (view client pixels).
    MeshHoverMark m_meshMark = MeshHoverMark::None;
    CPoint m_meshMarkAt;
};

class CFillMt : public CFillTransMt {
public:
    static constexpr int kFillTypeBox = 1617;
    // Opens the fill editor; handled by the fill command target.
    static constexpr int kFillPropertiesCommand = 33031;
    static constexpr unsigned kFillUndoText = 427;

    QString GetToolClassName() const override { return QStringLiteral("CFillMt"); }
    const OrvexGDI::CFill* GetObjectFill(CFilledDo& object) const override;
    void ApplyFillToObject(CFilledDo& object, const OrvexGDI::CFill& fill) const override;
    std::unique_ptr<OrvexGDI::CFill> MakeDefaultFill(const OrvexGDI::CFill* current) const override;
    QString GetEditText() const override;
    void SetDefaultsFill(const OrvexGDI::CFill& fill) const override;
    const OrvexGDI::CFill* GetDefaultsFill(const CObjectDefaults& defaults) const override;
    void BuildContextBar() override;

    // The type box's entries: none, solid, linear, radial, ellipse, conical, plasma, square, four-colour,
    // three-colour, mesh (a bitmap fill shows no entry).
    int GetTypeIndex() const override;
    std::unique_ptr<OrvexGDI::CFill> MakeFillOfType(int index, const OrvexGDI::CFill* current) const override;
    std::vector<int> GetTypeTexts() const override;
    using CFillTransMt::ChooseType;
    // The gallery's picture fill the "Bitmap" entry gives; null when the gallery has none.
    static std::unique_ptr<OrvexGDI::CFill> MakeGalleryFill();
    // Gives the first selected filled object a 4 x 4 mesh fill coloured as its present fill (or line, when the
    // tool edits lines) paints it, as one undo step. False when there is no such object or it has a mesh.
    bool ApplyDefaultMeshFill();

    static constexpr int kFitToShape = 1837;
    static constexpr int kMaxFitToShape = 1838;
    static constexpr int kApplyToFill = 1517;
    static constexpr int kApplyToLine = 1518;
    static constexpr int kRotateRight = 2864;
    static constexpr int kRotateLeft = 2865;
    static constexpr unsigned kRotateFillUndoText = 50021;
    // Turns the first filled object's fill a quarter about the object's centre (clockwise for right) as one
    // undo step; with the ratio locked, a fill longer than the object is wide is scaled to fit it turned.
    bool RotateFill(bool right);
    bool IsRatioLocked() const { return m_lockRatio; }
    void SetRatioLocked(bool locked) { m_lockRatio = locked; }

    // The mesh sub-tool's context bar.
    static constexpr int kMeshSharp = 1321;
    static constexpr int kMeshSmooth = 1322;
    static constexpr int kMeshSymmetric = 1323;
    static constexpr int kMeshQuality = 1325;
    static constexpr int kMeshInterpolation = 1326;
    static constexpr int kMeshReset = 1330;
    static constexpr int kMeshAddNode = 1331;
    static constexpr int kMeshDeleteNodes = 1332;
    static constexpr int kMeshHide = 1336;
    static constexpr int kMeshQualityLabel = 2002;
    // The interpolation list's texts, in index order.
    static constexpr int kMeshInterpolationTexts[] = {1011, 1012, 1013};

protected:
    void OnUpdateTypeBox(CCmdUI* cmdUI) { UpdateTypeBox(cmdUI); }
    void OnTypeBoxChosen(NMHDR* header, LRESULT* result) { OnTypeChosen(header, result); }
    void OnApplyToFill() { SetTarget(1); }
    void OnApplyToLine() { SetTarget(2); }
    void OnUpdateApplyToFill(CCmdUI* cmdUI);
    void OnUpdateApplyToLine(CCmdUI* cmdUI);
    void OnRotateRight() { RotateFill(true); }
    void OnRotateLeft() { RotateFill(false); }
    void OnUpdateRotate(CCmdUI* cmdUI);
    // The fill tool edits the objects' fills (1) or lines (2) from now on, and so does the view's colour target.
    void SetTarget(int target);

    void AddMeshControls();
    void OnMeshSharp();
    void OnMeshSmooth();
    void OnMeshSymmetric();
    void OnMeshAddNode();
    void OnMeshDeleteNodes();
    void OnMeshReset();
    void OnMeshHide();
    void OnUpdateMeshType(CCmdUI* cmdUI);
    void OnUpdateMeshAddNode(CCmdUI* cmdUI);
    void OnUpdateMeshDeleteNodes(CCmdUI* cmdUI);
    void OnUpdateMeshEnabled(CCmdUI* cmdUI);
    void OnUpdateMeshHide(CCmdUI* cmdUI);
    void OnUpdateMeshQuality(CCmdUI* cmdUI);
    void OnUpdateMeshInterpolation(CCmdUI* cmdUI);
    void OnMeshQualityChanged(NMHDR* header, LRESULT* result);
    void OnMeshInterpolationChanged(NMHDR* header, LRESULT* result);
    // A colour or an opacity from the colour panes: taken by the mesh's selected points or by the mesh fill
    // while the mesh sub-tool is current; other notifications go on to the fill target.
    BOOL OnMeshColourChosen(UINT id, NMHDR* header, LRESULT* result);
    BOOL OnMeshAlphaChosen(UINT id, NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    bool m_lockRatio = true;
};

class CTransMt : public CFillTransMt {
public:
    static constexpr int kTransparencyTypeBox = 1627;
    // Opens the transparency editor; handled by the transparency command target.
    static constexpr int kTransparencyPropertiesCommand = 33080;
    static constexpr int kFitToShape = 1849;
    static constexpr int kMaxFitToShape = 1851;
    static constexpr unsigned kTransparencyUndoText = 856;

    QString GetToolClassName() const override { return QStringLiteral("CTransMt"); }
    const OrvexGDI::CFill* GetObjectFill(CFilledDo& object) const override;
    void ApplyFillToObject(CFilledDo& object, const OrvexGDI::CFill& fill) const override;
    std::unique_ptr<OrvexGDI::CFill> MakeDefaultFill(const OrvexGDI::CFill* current) const override;
    QString GetEditText() const override;
    void SetDefaultsFill(const OrvexGDI::CFill& fill) const override;
    const OrvexGDI::CFill* GetDefaultsFill(const CObjectDefaults& defaults) const override;
    void BuildContextBar() override;

    // The type box's entries: none, linear, radial, conical, ellipse, square, three points, four points, plasma
    // (a bitmap transparency shows no entry).
    int GetTypeIndex() const override;
    std::unique_ptr<OrvexGDI::CFill> MakeFillOfType(int index, const OrvexGDI::CFill* current) const override;
    std::vector<int> GetTypeTexts() const override;
    using CFillTransMt::ChooseType;
    // The gallery's picture transparency the "Bitmap" entry gives; null when the gallery has none.
    static std::unique_ptr<OrvexGDI::CFill> MakeGalleryTransparency();

protected:
    void OnUpdateTypeBox(CCmdUI* cmdUI) { UpdateTypeBox(cmdUI); }
    void OnTypeBoxChosen(NMHDR* header, LRESULT* result) { OnTypeChosen(header, result); }
    bool ShowsKeyOpacity() const override { return true; }

    DECLARE_MESSAGE_MAP()
};
