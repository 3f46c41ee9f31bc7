#pragma once
// CSelection: the ordered set of draw objects the user has selected on one spread, with the bounds, frame and
// reference point cached about it. It is also a child list (visitors and commands treat it like a group), a
// property handler (clipboard, drag and drop) and what printing reaches of the selection. It sends no
// notification when its membership changes: whoever changes the document's selection broadcasts.
#include "document/CurveSelectionItem.h"
#include "document/ISelection.h"
#include "document/SharedObjectList.h"
#include "objects/DoContainer.h"
#include "platform/common/IOCCmdTarget.h"
#include "platform/common/OCObject.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"

#include <QString>

#include <memory>
#include <vector>

class CAttributeVisitor;
class CBaseDo;
class CSpread;
class CVantilDoc;
class IClassProperty;
class O2DArrayPoint;
class O2DCurve;
class O2DPolyCurve;
class O2DPolyPolyCurve;
class SelectionFeedback;

// Commands act on a selection: it is also what the command stack hands them as their target.
class CSelection : public OCObject,
                   public virtual IPropHandler,
                   public CDoContainer,
                   public ISelection,
                   public IOCCmdTarget {
    OC_DECLARE_DYNCREATE()
public:
    using ObjectList = std::vector<CPtr<CBaseDo>>;

    // Sort kinds of SortObjects
    enum SortKind { SortNone = 0, SortDepth = 1, SortLeft = 2, SortTop = 3, SortStacking = 4, SortHierarchy = 5 };

    // ---- Create and copy ----
    CSelection();
    explicit CSelection(CVantilDoc* document);
    // The object alone, on its own spread.
    CSelection(CVantilDoc* document, const CPtr<CBaseDo>& object);
    // Copies everything but the clones it keeps alive.
    CSelection(const CSelection& other);
    CSelection& operator=(const CSelection&) = delete;
    ~CSelection() override;

    // Exchanges everything (the document included) except the kept clones.
    void Swap(CSelection& other);
    void CopyFrom(const CSelection& other);
    // A selection of copies of the objects, not inserted anywhere, on the same spread.
    std::unique_ptr<CSelection> Clone();

    // ---- Owner ----
    CVantilDoc* GetDocument() const { return m_document; }
    CSpread* GetSpread() const;
    // Index of the spread in the document; -1 without one.
    int GetSpreadIndex() const;
    // The document's spread at index (null out of range); the objects stay.
    void SetSpreadIndex(int index);
    void SetSpread(CSpread* spread);

    // ---- Membership ----
    QString GetRuntimeClass() const override { return GetRuntimeClassName(); }
    int GetCount() const override;
    bool IsEmpty() const override { return m_objects.empty(); }
    // First index of the object (pointer equality), -1 when absent.
    int IndexOf(const CBaseDo* object) const override;
    // Null, with a failed check, outside 0..count-1.
    CPtr<CBaseDo> GetChild(int index) override;
    CPtr<const CBaseDo> GetChild(int index) const override;
    CPtr<const CBaseDo> GetChildConst(int index) const;
    bool GetObjectAt(CPtr<CBaseDo>& out, int index);
    const ObjectList& GetObjects() const { return m_objects.Get(); }
    // Index of the object added last; -1 when none.
    int GetLastSelected() const { return m_lastSelected; }
    CPtr<CBaseDo> GetLastSelectedObject() const;

    // Appends the object and sets the spread (the spreads of objects already present are not checked). An
    // export overlay is only ever selected alone: it is refused when the selection is not empty.
    void AddObject(const CPtr<CBaseDo>& object, CSpread* spread);
    // AddObject on the object's own spread.
    void Add(const CPtr<CBaseDo>& object) override;
    void AddObjectOnSpread(const CPtr<CBaseDo>& object, int spreadIndex);
    void AddObjects(const ObjectList& objects);
    void SelectOnly(const CPtr<CBaseDo>& object);
    void SelectOnlyOnSpread(const CPtr<CBaseDo>& object, int spreadIndex);
    void SelectOnlyOnSpreadPtr(const CPtr<CBaseDo>& object, CSpread* spread);
    // On the selection's own spread the objects are appended; on another one they replace the content.
    void SetObjects(const ObjectList& objects, int spreadIndex);
    void ReplaceAll(const ObjectList& objects, int spreadIndex);
    // Index 0..count; the object becomes the last selected. A bad index is a failed check.
    void InsertAt(const CPtr<CBaseDo>& object, int index, bool renumber = false) override;
    // A bad index is a failed check; the selection without objects has no spread.
    void RemoveAt(int index) override;
    void RemoveAll() override;

    // ---- Curve nodes ----
    std::vector<CurveSelectionItem>& GetNodeSelection() { return m_nodeSelection; }
    const std::vector<CurveSelectionItem>& GetNodeSelection() const { return m_nodeSelection; }
    void ClearNodeSelection() { m_nodeSelection.clear(); }
    // The curves of the node's object as placed on the spread; null when it offers no curve editing.
    CPtr<O2DPolyCurve> GetNodePolyCurve(const CurveSelectionItem& node) const;
    // The node's curve within curves (which the call fills and which keeps it alive); null, reported, when the
    // object offers no curves, and null when the curve index names none.
    const O2DCurve* GetNodeCurve(const CurveSelectionItem& node, CPtr<O2DPolyCurve>& curves) const;

    // ---- Change control ----
    // Marks the caches stale and, unless suspended, tells every object (with the flag, its geometry too).
    void MarkChanged(bool invalidateGeometry = false);
    // As MarkChanged(false), for a selection told right after `told`: when both hold the same objects and
    // `told` was not suspended, the objects are not told a second time.
    void MarkChangedAfter(const CSelection& told);
    // Pairs: while suspended objects are not told; the last resume tells them once.
    void SuspendUpdates();
    void ResumeUpdates();
    bool IsSuspended() const { return m_suspendCount > 0; }

    // ---- Bounds, frame and reference point ----
    void UpdateBounds();
    // Geometric bounds of the objects (refreshed).
    CRect GetBounds();
    // Render bounds; for a single export overlay its area's bounds.
    CRect GetVisualBounds();
    // The rectangle handles are drawn around: a single transformed object's frame in its own axes (draw it
    // through GetObjectTransform), otherwise axis-aligned. secondKind asks for the line-frame kind.
    CRect GetFrameRect(bool secondKind = false);
    bool IsSingleTransformed() const;
    O2DLtGeneral GetObjectTransform() const;
    CPoint GetReferencePoint() const;
    // The reference point as GetReferencePoint answers it, without fixing a single object's rotation centre:
    // what the handles are drawn and hit-tested at.
    CPoint PeekReferencePoint() const;
    void SetReferencePoint(const CPoint& point);
    void ResetReferencePoint();
    // Transforms every object; the caller marks the selection changed afterwards.
    void Transform(const O2DLtGeneral& t);

    // ---- Ordering ----
    // Stable sort by kind; nothing when the same kind was applied last (the direction is not remembered).
    void SortObjects(int kind, bool descending);
    void SortByDepth(bool descending) { SortObjects(SortDepth, descending); }
    void SortByHierarchy() { SortObjects(SortHierarchy, false); }
    bool IsSortedByDepth(bool descending) const;
    int GetSortOrder() const { return m_sortOrder; }

    // ---- Per-object walks ----
    void AcceptAttributeVisitor(CAttributeVisitor& visitor);
    void GetSnapPoints(O2DArrayPoint& points);

    // ---- Persistence: "Objects" and "LastSelected" ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

    // ---- Printing ----
    std::unique_ptr<ISelection> CloneSelection() const override;
    bool GetPageIds(std::vector<int>& ids) override;
    void Render(OrvexGDI::CRenderContextStack* stack, const CSpread* spread) override;
    void RenderInContext(OrvexGDI::RenderTargetContext* target, const CSpread* spread) override;
    bool Contains(const DrawObject* object) const override;

    // ---- Identity and read-outs (SelectionQueries.cpp) ----
    // Same objects in the same order.
    bool IsSameAs(const CSelection& other) const;
    QString GetDescription();
    // Status prompt: 32962 ("None") when empty, 32963 ("Multiple") for several objects, else the object's own
    // prompt, or 32967 ("Default") when it has none.
    unsigned GetPromptStringId() const;
    int GetRotationAngle() const;
    double GetShearX() const;
    // Fills the view's read-out; transform (null: GetObjectTransform) goes with the frame.
    bool GetFrameInfo(SelectionFeedback& feedback, const O2DLtGeneral* transform = nullptr);

    // ---- Predicates ("any" ones are false when empty) ----
    bool HasLockedObject() const;
    bool HasFrozenObject() const;
    bool HasGuideOverlay() const;
    bool HasDeviceOutlineObject() const;
    bool HasAspectLockedObject() const;
    bool HasUncopyableObject() const;
    bool HasTextObject() const;
    bool HasStateObject() const;
    bool HasMovieClip() const;
    bool HasStencil() const;
    bool HasKeyCamera() const;
    bool HasKeyframedObject() const;
    bool HasObjectInContainer() const;
    bool HasContainedObject() const;
    bool HasPictureFrame() const;
    bool HasAutoCropObject() const;
    // Something selected never gives its look to new objects: a key camera (in a key-frame animation), a guide
    // overlay, a stencil or an automatic crop frame. Asked on every document notice, so it is answered from
    // counts that every change of membership keeps (an object's kind and crop-frame flag are settled before it
    // is selected).
    bool WithholdsLookFromDefaults() const;
    // The counts behind WithholdsLookFromDefaults: selected key cameras, and selected guide overlays, stencils
    // and automatic crop frames.
    int GetKeyCameraCount() const { return m_lookKinds.keyCameras; }
    int GetLookWithholderCount() const { return m_lookKinds.withholders; }
    bool HasBackdropDependentObject() const;
    bool HasNonQuickShape() const;
    bool HasWebObject(bool imageSlices, bool imageMaps);
    bool IsAllOverlay() const;
    bool IsMixedOverlay() const;
    bool IsAllLines() const;
    bool AreAllConnectors() const;
    bool CanRotate() const;
    bool CanResize() const;
    bool IsExportOverlay() const;
    bool IsSingleEmptyText() const;
    bool IsSinglePortholeContent() const;
    bool AreAllInRuns() const;
    bool HaveCommonParent() const;
    bool CanGroupObjects() const;
    // Selections this large (children of containers counted) are dragged as their bounds rectangle.
    bool IsOverWireBoxLimit() const;

    // ---- Animation predicates ----
    bool CanConvertToTweened() const;
    bool CanConvertToKey() const;
    bool CanRunBackward() const;
    bool CanRunForward() const;
    // The strip's Extend buttons: the selection may be carried one frame back (or on), none of its objects
    // having a counterpart there yet. The rule of running one frame.
    bool CanExtendToPreviousFrame() const { return CanRunBackward(); }
    bool CanExtendToNextFrame() const { return CanRunForward(); }
    bool CanUpdateBackward() const;
    bool CanUpdateForward() const;

    // ---- Whole-selection operations ----
    // angle in hundredths of a degree.
    void RotateAbout(const CPoint& centre, int angle);
    // Switches 3-D effects off (hide) or on and redraws what changed (notification 8).
    void RefreshObjects(bool hide, bool openGroup);
    // True when any object's selected state changed.
    bool SetOverlaySelected(bool selected);
    // Lets the frame texts of the selected objects' spreads flow around their wrap objects again after an edit:
    // on the whole spreads, or only where the selected objects are wrap objects or frame texts.
    void UpdateObjectSpreads(bool wholeSpreads);
    void UpdateKeyframes();
    void GetContextCommands(std::vector<int>& commands, std::vector<int>& extra);
    CPtr<CBaseDo> FindObjectById(quint32 id, bool searchContainers) const;
    void GetBitmaps(ObjectList& bitmaps, bool includeFramed) const;
    void GetOutline(O2DPolyPolyCurve& outline);
    void GetHotspotOutline(O2DPolyPolyCurve& outline);
    void GetUntransformedOutline(O2DPolyPolyCurve& outline);
    void RenderToRC(OrvexGDI::CRenderContextStack* stack);
    void RenderToTarget(OrvexGDI::RenderTargetContext* target);

    // ---- Geometry and arrange helpers (SelectionTransform.cpp) ----
    // Transforms every object; with two or more objects the stored reference point moves with them.
    void TransformObjects(const O2DLtGeneral& t);
    // Every selected object has the same parent container, or none has one.
    bool HaveSameParent() const;
    // A selected object is a crop window or the content of a picture frame in crop mode.
    bool HasCropWindowOrContent() const;
    // Every selected object lies in one picture frame and none of them is the frame's content.
    bool IsFrameOutlineOnly() const;

private:
    void ChangeBookkeeping();
    void ReleaseSpreadWhenEmpty();
    // Counts of the kinds that keep the defaults from following the selection, kept as objects come and go.
    struct LookKinds {
        int keyCameras = 0;
        int withholders = 0;
        void Count(const CBaseDo* object, int by);
        void Recount(const ObjectList& objects);
    };
    CRect ComputeFrame(bool secondKind);
    // The objects back to front, for printing.
    ObjectList PrintOrder() const;

    CVantilDoc* m_document = nullptr;
    CSharedObjectList m_objects;
    int m_lastSelected = -1;
    int m_boundsDirty = 1;
    int m_frameDirty = 1;
    int m_frameLineDirty = 1;
    CRect m_bounds;
    CRect m_visualBounds;
    CRect m_frameRect;
    CRect m_frameLineRect;
    CPtr<CSpread> m_spread;
    CPoint m_referencePoint;
    std::vector<CurveSelectionItem> m_nodeSelection;
    ObjectList m_clones;
    int m_suspendCount = 0;
    int m_sortOrder = SortNone;
    LookKinds m_lookKinds;
};

// The picture the selection stands for (a picture, the picture of a crop frame or of a picture frame), or null.
CPtr<CBaseDo> GetSelectedBitmap(const CSelection& selection);
