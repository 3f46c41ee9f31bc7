#pragma once
// CBaseDo: what every draw object shares: names and identifiers, the accumulated transform with its shear and
// rotation, the per-object lock over the cached geometry, freezing, the owner links and the connectors.
// The virtual operations are declared in their fixed slot order; kinds append their own after the last one.
//
// Threads: the interface thread edits objects while render threads draw them and read their bounds.
// - m_lock (re-entrant, GetLock) guards the transform, the rotation centre, the snap points, the freeze bitmap
//   and each kind's own geometry; it is held while the cached rectangles are recomputed and while an object is
//   copied.
// - m_cacheVersion guards m_cacheState, m_cachedEdges and the recompute bookkeeping. A writer takes it by
//   making it odd and gives it back even; readers take nothing (a hit test reads thousands of bounds a move):
//   a reader keeps what it read only when it saw the same even version before and after, so that it gets the
//   rectangles of one computation, never half of a move. It is a leaf: nothing else is locked under it.
// Lock order: an object's lock before its descendants' (a container holds its own while it asks its children
// for their bounds), and before its own attribute lock (CFilledDo). Never take an ancestor's lock while holding a
// descendant's: telling the parent that its cache is stale (InvalidateCachedGeometry) takes no object lock. Two
// objects neither of which holds the other (a copy and its source) are locked together only through
// CObjectPairLock, which takes them in address order.
#include "attributes/LookParts.h"
#include "objects/DrawObject.h"
#include "objects/ObjectHost.h"
#include "platform/common/OCCriticalSection.h"
#include "platform/geom/O2DArrayPoint.h"
#include "platform/geom/O2DLtGeneral.h"
#include "platform/kernel/Ptr.h"
#include "platform/win/Point.h"
#include "platform/win/Rect.h"
#include "platform/win/Size.h"
#include "text/TextAttOwner.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class CBaseDo;
class CContainerDo;
class CGroupDo;
class CAnimationRun;
class CAttributeVisitor;
class CDoFX;
class CDo3dBaseEffects;
class CExportTarget;
class CLayer;
class CLayerEffect;
class CLayerEffects;
class CObjectDocument;
class CObjectLook;
class CObjectPosition;
class CObjectVisitor;
class CPreviewCacheInfo;
class CSpread;
class CTextAtt;
class CTextColumn;
namespace Lettrix {
class CRoot;
}
// The text root whose stories a document's objects join.
using CTextRoot = Lettrix::CRoot;
class CTextStyle;
class CVantilDoc;
class O2DOutline;
class O2DPolyCurve;
class O2DPolyPolyCurve;

namespace Lettrix {
class CLayPos;
class CLogPos;
}

namespace OrvexGDI {
class CFill;
class CScriptOptions;
class CTweenOptions;
class CLineStyle;
class CLtBitmap;
class CRenderContextStack;
class RenderTargetContext;
}

using DrawObjectList = std::vector<CPtr<CBaseDo>>;

class CBaseDo : public DrawObject, public ITextAttOwner {
public:
    using CFill = OrvexGDI::CFill;
    using CLineStyle = OrvexGDI::CLineStyle;
    using CRenderContextStack = OrvexGDI::CRenderContextStack;
    using RenderTargetContext = OrvexGDI::RenderTargetContext;

    static constexpr quint32 kNoId = 0xFFFFFFFFu;
    static constexpr int kDefaultFreezeDpi = 150;
    // Flags bits
    static constexpr int kFlagHidden = 0;        // hidden from visibility tests
    static constexpr int kFlagLockedPosition = 1; // excluded from lock-honouring point hit tests
    // Cache states
    static constexpr int kCacheInvalid = -2;
    static constexpr int kCacheUpdating = -1;
    // Snap point kinds
    enum SnapKind { SnapEdgeMissed = 0, SnapCentre = 1, SnapEdge = 2, SnapFrame = 3, SnapNode = 4 };

    CBaseDo();
    CBaseDo(const CBaseDo&) = delete;
    CBaseDo& operator=(const CBaseDo&) = delete;

    // ---- Virtual operations, slot order ----
    ~CBaseDo() override;
    virtual CRect GetLineBounds();
    virtual void GetWrapOutline(O2DPolyCurve& curve);
    virtual QString GetPopupMenuName() const;
    virtual void SetWrapOutline(const CRect& borders, int wrapStyle, int wrapToSide);
    virtual bool UsesLocalScale() const;
    virtual void Transform(const O2DLtGeneral& t);
    // A new object of the same class with this object's state; null when the class cannot be created by name.
    virtual CPtr<CBaseDo> Clone();
    virtual CPtr<CBaseDo> CloneWithResources();
    // A clone without name (unless keepName), identifiers or owner links.
    virtual CPtr<CBaseDo> Duplicate(bool keepName);
    virtual CPtr<CBaseDo> CloneAsGhost();
    virtual unsigned GetPromptStringId() const;
    virtual void GetOutline(O2DPolyPolyCurve& target, bool exact);
    virtual void GetExpandedOutline(O2DOutline& outline, int tolerance);
    virtual void GetFlatOutline(O2DOutline& outline, int tolerance) = 0;
    virtual void GetHotSpotOutline(O2DPolyPolyCurve& target);
    virtual void GetCurves(O2DPolyPolyCurve& curves) = 0;
    virtual void ConvertToCurves(DrawObjectList& out) = 0;
    virtual CPoint GetRotationCenter();
    virtual CRect GetTransformRect();
    virtual bool Render(RenderTargetContext* context);
    virtual bool IsVisibleIn(CRenderContextStack* stack);
    virtual bool IsEmpty();
    virtual bool IsTextObject() const;
    virtual bool IsFrameText(bool flag) const;
    virtual bool IsArtisticText() const;
    virtual bool CanHoldText() const;
    // Appends the centre and the edge points (extra: the frame points) in page space; returns how many.
    virtual int GetSnapPoints(O2DArrayPoint& points, std::vector<int>& kinds, bool extra, bool withUserConnections);
    virtual bool HasSnapPoints();
    virtual bool CanObstruct() const;
    virtual bool IsObstructing() const;
    virtual bool IsWebObject() const;
    virtual bool IsDesignGuide() const;
    virtual bool IsPrintable() const;
    virtual bool IsOverlayObject() const;
    virtual bool IsDrawnAsOverlay() const;
    virtual void SetOverlayObject(bool on);
    virtual bool IsGridLayoutObject() const;
    virtual bool IsGuideOverlay() const;
    // The selected look of objects that draw themselves differently while selected (the composition guides);
    // true when it changed. Other objects keep no such state and answer false.
    virtual bool SetEmphasis(bool on);
    virtual bool IsClosed();
    virtual bool HasLine();
    virtual bool AcceptsConnectors() const;
    virtual const O2DLtGeneral& GetLocalTransform() const;
    virtual O2DLtGeneral GetExtraTransform() const;
    virtual CRect GetFrameRect();
    virtual CPoint GetBottomLeft();
    virtual CTextAtt* GetTextAtts();
    virtual const CTextAtt* GetTextAttsConst() const;
    // For the text tools, through GetTextAttsConst (an invalid position without text): a glyph index of the text
    // as a logical position and as its layout shows it; one glyph's outline in column space, untransformed, or
    // with boxOnly its box in its line.
    Lettrix::CLogPos GetTextLogPos(int index) const;
    Lettrix::CLayPos GetTextLayPos(int index) const;
    void GetGlyphOutline(O2DPolyPolyCurve& curves, int index, bool boxOnly);
    virtual bool SupportsTextKind(int kind);
    // Whether the object allows a text operation of the kind (0 to 4); each class answers in SupportsTextKind.
    bool IsPermitted(int kind) { return SupportsTextKind(kind); }
    // Whether a swatch of the attribute kind dropped on the object applies to it. Kind 2, a text swatch, goes
    // to objects that hold text (a container: to one whose children hold some); other kinds are refused here.
    static constexpr int kTextAttributeKind = 2;
    virtual bool SupportsAttribute(int kind);
    virtual bool Supports3dEffects();
    virtual bool SupportsGroupEffects();
    virtual bool SupportsEffectCache() const;
    virtual bool SupportsLayerEffects() const;
    virtual bool HasPreviewImage(CRenderContextStack* stack, const QString& imageName, const CSize& size) const;
    virtual bool IsCurveText() const;
    virtual bool HasSpecialBlend();
    virtual bool HasBlendModes();
    virtual void InvalidateEffects();
    virtual QString GetSelectToolClass() const;
    virtual CLineStyle* GetLineStyle();
    virtual const CLineStyle* GetLineStyle() const;
    virtual void GetContextCommands(std::vector<int>& commands) const;
    virtual bool IsLineOnly();
    virtual bool CanTakeFill() const;
    virtual bool CanEditChild(CBaseDo* object);
    virtual bool IsEditable();
    virtual bool CanTakeLineStyle() const;
    virtual bool CanBeStenciled() const;
    virtual QString GetTypeName() const;
    virtual QString GetInfoText() const;
    virtual bool IsCurveBased(const CVantilDoc* document) const;
    virtual CDo3dBaseEffects* Get3dEffects();
    virtual const CDo3dBaseEffects* Get3dEffects() const;
    // Draws the object's solid in place of its flat shape; false when its 3-D effect is not shown or draws
    // nothing.
    virtual bool Draw3dEffects(CRenderContextStack* stack);
    virtual CPtr<CContainerDo> GetChildContainer();
    virtual void AsContainerPtr(CPtr<CContainerDo>& out);
    virtual CPtr<CGroupDo> AsGroup();
    virtual CPtr<const CGroupDo> AsGroup() const;
    // A record of where the object sits, with the transform to apply when it is restored.
    virtual CPtr<CObjectPosition> CreatePosition(const O2DLtGeneral& transform);
    virtual void ApplyPosition(const CObjectPosition& position);
    virtual void CopyConnectionsFrom(CBaseDo* other);
    virtual void ResetRotationCenter();
    // Copies the persistent state, the cache and the freeze bitmap; clears the owner links.
    virtual void CopyFrom(CBaseDo* other);
    // The parts of mask the object has (a kind without a part leaves it out); with ToText the brush parts are
    // its text's, of the text's current selection with SelectionOnly. The fills are copies the look keeps,
    // reuse's own where reuse (may be null) holds equal ones: a record of many alike objects keeps one copy.
    virtual CObjectLook GetLook(LookMask mask, LookFlags flags = {}, const CObjectLook* reuse = nullptr);
    // Gives the object the parts of look that are in mask, as the named setters below describe each part.
    // Containers pass it on to their children; the layer effects and the 3D effect stay the holder's own.
    virtual void ApplyLook(const CObjectLook& look, LookMask mask, LookFlags flags = {});
    virtual void AdjustShade(int percent) = 0;
    virtual void FitToRect(const CRect& rect);
    virtual void SetLabel(const QString& label);
    virtual unsigned SetFlag(int bit, bool on);
    virtual void SetTransform(const O2DLtGeneral& t);
    virtual const CFill* GetBrushFill(bool fromText, bool selectionOnly);
    virtual const CFill* GetPenFill();
    virtual void SetObstructing(bool on);
    virtual void SetChildrenFlag(bool on);
    virtual void ClearShearRotation();
    virtual void TransformUserConnections(const O2DLtGeneral& t);
    virtual void DrawPreview(CRenderContextStack* stack);
    virtual void DrawToContext(RenderTargetContext* context);
    virtual void Draw(CRenderContextStack* stack);
    virtual void RenderContent(RenderTargetContext* context);
    virtual void DrawContent(CRenderContextStack* stack) = 0;
    virtual void RenderTextPlain(RenderTargetContext* context);
    virtual void DrawTextPlain(CRenderContextStack* stack);
    virtual void RenderToAlphaBitmap(CExportTarget* target);
    virtual bool HitTest(const CPoint& point, int tolerance = 0, bool outlineOnly = false, bool lineAsThin = false,
                         bool forceInterior = false);
    bool HitTestText(const CTextAtt* text, const CPoint& point, int tolerance) override;
    // The text of one of the object's text attachments changed: its cached geometry (and its parents') is stale.
    void OnTextChanged() override;
    virtual bool HitTestOutline(const CPoint& point);
    virtual void ApplyToText(int operation, int value);
    virtual void AcceptEx(CObjectVisitor& visitor);
    virtual void Accept(CObjectVisitor& visitor);
    virtual void AcceptAttributeVisitor(CAttributeVisitor& visitor);
    virtual CRect GetBounds();
    // Cached rectangle 0 on the page, also for kinds whose GetBounds answers in their own coordinates.
    CRect GetGeometricBounds();
    virtual void ScaleToFit(const CSize& size);
    virtual void ShrinkToFit(const CSize& size);
    virtual void GrowToFit(const CSize& size);
    virtual void ScaleToFitInside(const CSize& size);
    virtual void ShrinkToFitInside(const CSize& size);
    virtual void GrowToFitInside(const CSize& size);
    virtual void TransformEffects(const O2DLtGeneral& t);
    // Null detaches the object's resources from the document's text root.
    virtual void RemapResources(CTextRoot* root);
    virtual void GeometryChanged();
    // 0 without an enabled 3-D effect, else the effect's mode before the switch.
    virtual int Toggle3dEffects(CRect* rect, int value);
    virtual void OnColourSchemeChanged();
    // Drops the cached rectangles; climbs to the parent unless the invalidate-parent flag is cleared.
    virtual void InvalidateCachedGeometry();
    virtual void ResetTransform();
    virtual void InvalidateRotationCenter();
    virtual void NotifyConnectors(int code, void* data);
    virtual void OnConnectedObjectChanged(CBaseDo* object, int code, void* data);
    virtual bool UsesFreezeCacheInContext(RenderTargetContext* context) const;
    virtual bool UsesFreezeCacheInStack(CRenderContextStack* stack) const;
    virtual void DiscardFreezeCache();
    virtual void SetGhost(bool on);
    virtual bool IsSelectable() const;
    virtual bool SetGuideFlag(bool on);
    virtual void NotifyParentChanged(CBaseDo* child);
    virtual bool IsInBlend() const;
    virtual bool IsBlend() const;
    virtual bool IsAttachedTo(const CBaseDo* object) const;
    virtual void PruneConnectors();
    virtual void CommitConnections();
    virtual void ClearID();
    virtual void ClearAnimationID();
    // Links the object to its layer and parent container; a parent without a layer lends its layer.
    virtual void SetOwners(CObjectHost* layer, CBaseDo* parent);
    virtual double GetGamma() const;
    virtual double SetGamma(double gamma);
    virtual void GetKeyPoints(O2DArrayPoint& points);
    virtual CPtr<CContainerDo> AsContainer();
    virtual void RecalcSnapPoints();
    // Each kind computes its three rectangles here through SetCachedRect (0, 1, 2 in this order).
    virtual void RecalcBounds() = 0;
    virtual bool HasOutlineSnapPoints() const;
    virtual void Prepare3dEffects(int resolution);
    // Whether a resize must keep the object's proportions; false unless a kind says so.
    virtual bool KeepsAspectRatio() const;
    // Whether a child of this object may be turned on its own (a blend's key objects that follow its path may
    // not); true unless a kind says so.
    virtual bool CanRotateChild(const CBaseDo* child) const;
    // Works out cached rectangle 0 alone, as RecalcBounds would, leaving the line's and effects' reach for when
    // they are asked for; false (nothing done) for a kind that works out all three together.
    virtual bool RecalcGeometricBounds();

    // ---- The look, part by part (each one part of ApplyLook) ----
    // The line style becomes the current one with the attributes in mask (CLineStyle::Mask) taken from style;
    // true when the object's line is none afterwards.
    bool SetLineStyle(const CLineStyle* style, unsigned mask);
    // SetLineStyle with every attribute.
    void ApplyLineStyle(const CLineStyle* style);
    // A copy of fill; null puts no fill.
    void SetPenFill(const CFill* fill);
    // A copy of fill, on the text when toText (its current selection only with selectionOnly) or when the object
    // is text; null puts no fill.
    void SetBrushFill(const CFill* fill, bool toText, bool selectionOnly);
    void SetTransparency(const CFill* transparency);
    void SetBrushBlendMode(int mode, bool toText, bool selectionOnly);
    void SetPenBlendMode(int mode);
    // Alpha 0..255 (the low 8 bits are taken).
    void SetPenAlpha(int alpha);
    void SetBrushAlpha(int alpha, bool toText, bool selectionOnly);
    // The shade of the brush, the pen and the text at once.
    void SetShade(int shade);
    void SetBrushShade(int shade, bool toText, bool selectionOnly);
    void SetPenShade(int shade);
    void ApplyTextStyle(const CTextStyle* style, unsigned flags);
    // Layer effects are held by the effect holder; GetLayerEffects makes the set on first use.
    CLayerEffects* GetLayerEffects();
    const CLayerEffects* GetLayerEffects() const;
    // Takes the holder's effect set and flags.
    void SetLayerEffects(const CDoFX& settings);
    void SetLayerEffect(const CLayerEffect& effect);
    void SetEffectsScaleWithObject(bool on);
    // Switches the object's 3D effect; nothing for kinds without one.
    void Set3dEffectsEnabled(bool on);

    // ---- Persistence ----
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;
    QString GetRuntimeClassName() const override;
    void UpdateWrapOutline() override;

    // ---- Cache ----
    void UpdateCachedGeometry();
    // Brings cached rectangle 0 up to date, the others too where the kind cannot work it out alone.
    void UpdateGeometricBounds();
    // Stores rectangle index (0, 1, 2), widened to at least 1 by 1, and makes index the cache state. A cache
    // made stale by another thread while it was being recomputed is invalid again once the recompute ends.
    void SetCachedRect(int index, const CRect& rect);
    // A rectangle as SetCachedRect keeps it (normalised, at least one unit each way).
    static CRect AsCachedRect(const CRect& rect);
    // r joined with what the enabled layer effects draw around it (the render bounds).
    CRect WithEffectsBounds(const CRect& r) const;
    int GetCacheState() const;
    CRect GetRenderBounds();
    void SetInvalidateParent(bool on) { m_invalidateParent = on; }
    // Set by a container for the length of a transform of itself and all its children.
    void SetMovingChildren(bool on) { m_movingChildren.store(on, std::memory_order_relaxed); }
    bool GetInvalidateParent() const { return m_invalidateParent; }
    int GetZOrder();
    int GetCachedZOrder() const { return m_zOrder; }
    void SetCachedZOrder(int index) { m_zOrder = index; }
    bool CentreLiesIn(const CRect& page, int rectIndex);
    bool LiesWithin(const CRect& page, int rectIndex);
    bool IntersectsObject(CBaseDo& other);
    CRect GetOutlineBounds(int tolerance);
    // The page of the object's spread that its render bounds overlap most; none without a spread or overlap.
    std::optional<int> FindBestPage();

    // ---- Geometry for the transform and arrange commands (BaseDoGeometry.cpp) ----
    // The two objects' bounds meet and so do their outlines (a shape inside another counts).
    bool Overlaps(CBaseDo& other);
    // A record of the object, its layer and parent, with the transform that undoes a change.
    CPtr<CObjectPosition> MakeTransformUndoRecord(const O2DLtGeneral& transform);
    // Restores what the record holds; by default the object is transformed by the recorded transform.
    void ApplyTransformUndoRecord(const CObjectPosition& record);
    // The page of the object's spread that it covers most; none without a spread or overlap.
    std::optional<int> GetMainPage() { return FindBestPage(); }

    // ---- Transform ----
    const O2DLtGeneral& GetTransform() const { return m_transform; }
    O2DLtGeneral GetShearRotateTransform() const;
    // A transform for the draws that follow, dropped when a draw ends. Tiles of one picture draw an object on
    // several threads at once, so it is kept under the object's lock.
    void SetRenderTransform(const O2DLtGeneral& t);
    O2DLtGeneral GetRenderTransform() const;
    void SetRotationCenter(const CPoint& centre);
    bool HasRotationCenter() const { return m_hasRotationCenter; }
    // The centre GetRotationCenter would answer, without fixing it: for drawing and hit testing, which must
    // leave the object (and so the saved file) as it was.
    CPoint PeekRotationCenter();

    // ---- Plain accessors ----
    int GetRotationAngle() const { return m_rotationAngle; }
    int GetNormalAngle() const { return m_normalAngle; }
    void SetNormalAngle(int angle) { m_normalAngle = angle; }
    double GetShearX() const { return m_shearX; }
    void AddShearX(double shear) { m_shearX += shear; }
    // Adds a normalised angle (hundredths of a degree) to RotationAngle, kept within one turn.
    void RotateBy(int angle);
    const QString& GetLabel() const { return m_label; }
    unsigned GetFlags() const { return m_flags; }
    bool HasFlag(int bit) const { return bit >= 0 && bit < 32 && (m_flags >> bit) & 1u; }
    // A guide the user hid from its tool: no drawing pass shows it again by itself. Neither saved nor copied.
    bool IsHiddenByUser() const { return m_hiddenByUser.load(std::memory_order_relaxed); }
    void SetHiddenByUser(bool hidden) { m_hiddenByUser.store(hidden, std::memory_order_relaxed); }
    int GetPerspective() const { return m_perspective; }
    void SetPerspective(int perspective) { m_perspective = perspective; }
    bool IsFrozen() const { return m_frozen; }
    bool IsGhost() const { return m_ghost; }
    quint32 GetID() const { return m_id; }
    void SetID(quint32 id) { m_id = id; }
    quint32 GetAnimationID() const { return m_animationId; }
    void SetAnimationID(quint32 id) { m_animationId = id; }
    void ClearIDs();
    const O2DArrayPoint& GetUserConnections() const { return m_userConnections; }
    void SetUserConnections(const O2DArrayPoint& points) { m_userConnections = points; }
    // Set on objects placed from the embellishment, material and letters panes, so that the frame pane does not
    // take a placed decoration for a photo to frame. Clear on a new object and never written to files.
    bool IsDecoration() const { return m_decoration; }
    void SetDecoration(bool on) { m_decoration = on; }
    bool GetEnhancePreview() const { return m_enhancePreview; }
    void SetEnhancePreview(bool on) { m_enhancePreview = on; }
    bool IsAutogeneratedCropWindow() const { return m_autogeneratedCropWindow; }
    void SetAutogeneratedCropWindow(bool on) { m_autogeneratedCropWindow = on; }
    int GetFreezeDPI() const { return m_freezeDpi; }
    void SetFreezeDPI(int dpi) { m_freezeDpi = dpi; }

    // ---- Effects ----
    CDoFX& GetEffects() { return *m_effects; }
    const CDoFX& GetEffects() const { return *m_effects; }
    bool HasLayerEffects() const;
    // A 3-D effect exists and is on.
    bool Has3dEffects() const;
    // Nothing without a 3-D effect of its own; else takes the source's effect when it is on, or switches its
    // own off.
    void Copy3dEffectsFrom(const CBaseDo* other);
    void Copy3dEffectsFromEffect(const CDo3dBaseEffects* source);

    // ---- Animation run ----
    CPtr<CAnimationRun> GetAnimationRun() const;
    // Leaves the old run and joins the new one (none: leaves only).
    void SetAnimationRun(const CPtr<CAnimationRun>& run);
    void LeaveAnimationRun();
    // The run's options for this object, or the process-wide defaults when it has no run.
    const OrvexGDI::CTweenOptions& GetTweenOptions() const;
    const OrvexGDI::CScriptOptions& GetScriptOptions() const;

    // ---- Names ----
    const QString& GetName() const { return m_name; }
    QString GetDisplayName() const;
    void SetNameWithType(const QString* text);
    void SetNameWithType(const QString& text) { SetNameWithType(&text); }
    QString GetFullName(int number);
    QString GetPlainName(int number);

    // ---- Owner links ----
    // The layer and the parent container own the object; the object only points back at them. The owner sets
    // the links when it takes the object and clears them when it lets the object go or is destroyed, so an
    // object that no owner holds (for instance one kept by an undo record) answers null here.
    // The layer as the floors above know it; made where the layer's class is known.
    template <class Layer = CLayer>
    CPtr<Layer> GetLayer() const { return CPtr<Layer>(GetLayerLink()); }
    CPtr<CBaseDo> GetParent() const;
    // The plain links, for owners that ask whether an object is theirs: usable from an owner's destructor,
    // where no counted copy of the owner may be made.
    CObjectHost* GetHost() const { return m_layer.load(std::memory_order_acquire); }
    CLayer* GetLayerLink() const
    {
        const CObjectHost* const host = GetHost();
        return host ? host->GetHostLayer() : nullptr;
    }
    CBaseDo* GetParentLink() const { return m_parent.load(std::memory_order_acquire); }
    // Whether the object sits inside another; cheaper than GetParent when the parent itself is not wanted.
    bool HasParent() const { return GetParentLink() != nullptr; }
    // Whether the object may be turned: its parent decides for an object in a blend.
    bool CanRotate() const;
    CSpread* GetSpread() const;
    CVantilDoc* GetDocument() const;
    // The document as the object itself asks it (identifiers, animation runs, notices); null without a layer.
    CObjectDocument* GetObjectDocument() const;
    CPtr<CBaseDo> GetTopParent() const;
    void BeginOwnerHold();
    void EndOwnerHold();
    bool IsHitTestable(bool respectLocks) const;
    bool IsOnLockedLayer() const;

    // ---- Connections ----
    void AttachConnector(CBaseDo* object);
    void DetachConnector(CBaseDo* object);
    bool HasConnector(const CBaseDo* object) const;
    void VisitConnectors(CObjectVisitor& visitor);
    // Prunes the connection list, then appends the connectors on it.
    void GetAttachedConnectors(DrawObjectList& list);
    DrawObjectList GetConnections() const;
    void AddConnectionId(int id);
    const std::vector<int>& GetConnectionIds() const { return m_connectionIds; }

    // ---- Animation identifiers of a subtree ----
    void CollectAnimationIDs(std::vector<qint32>& ids);
    void RestoreAnimationIDs(std::vector<qint32>& ids);

    // ---- Freezing ----
    void Freeze();
    void FreezeAt(int dpi);
    void Unfreeze();
    CPtr<OrvexGDI::CLtBitmap> GetFreezeBitmap() const;

    // ---- Drawing helpers ----
    // Draws the object's content through its effects; used by Draw and by freezing.
    void DrawCore(CRenderContextStack* stack);
    void RenderCore(RenderTargetContext* context);

    // The wire-box limit: above it, outlines that need no exact result are the bounding rectangle.
    static int GetWireBoxLimit();
    // Replaces the cached limit (tests and settings pages); -1 reads the registry again.
    static void SetWireBoxLimit(int limit);

    OCCriticalSection& GetLock() const { return m_lock; }
    // The object's entry for preview rendering; it lives as long as the object.
    CPreviewCacheInfo& GetPreviewCacheInfo() const { return *m_previewEntry; }

protected:
    // Transform's work for a kind that already holds the object's lock (GetLock), so that a move takes it once.
    void TransformHeld(const O2DLtGeneral& t);
    // Export: the object drawn (with its effects) into one bitmap over its render bounds at the target's
    // resolution; false when the bitmap could not be made.
    bool ExportAsBitmap(CExportTarget* target);
    // Export: the object's curve objects as filled and stroked paths.
    void ExportAsPaths(CExportTarget* target);
    CRect CachedRect(int index) const;
    // Cached rectangle index into rect when the cache holds it; false, rect untouched, when it is stale.
    bool ReadValidCachedRect(int index, CRect& rect) const;
    void BuildFreezeBitmap();
    void RecalcOutlineSnapPoints();

private:
    // Cached rectangle index, recomputed when the cache state is below minimumState.
    CRect ReadCachedRect(int index, int minimumState);
    // One consistent reading of the cache state and rectangle index, without the lock.
    CRect SnapshotCachedRect(int index, int& state) const;
    // Changes of the cache, each made inside one odd version.
    class CacheWrite;
    CRect LoadCachedRect(int index) const;
    void StoreCachedRect(int index, const CRect& rect);
    // Ends the render transform of a draw.
    void DropRenderTransform();

    // What a move reads and writes comes first and together: a move of many objects costs by the cache lines
    // of each it touches.
    O2DLtGeneral m_transform;
    mutable OCCriticalSection m_lock;
    mutable std::atomic<unsigned> m_cacheVersion{0};
    std::atomic<int> m_cacheState{kCacheInvalid};   // written under an odd m_cacheVersion
    std::atomic<LONG> m_cachedEdges[3][4];          // written under an odd m_cacheVersion: left, top, right, bottom
    bool m_hasRotationCenter = false;
    bool m_invalidateParent = true;
    bool m_frozen = false;
    bool m_ghost = false;
    // While a container moves all its children with itself, their moves leave its moved bounds alone.
    std::atomic<bool> m_movingChildren{false};
    // Not owning: set and cleared by the owners (SetOwners).
    std::atomic<CObjectHost*> m_layer{nullptr};
    std::atomic<CBaseDo*> m_parent{nullptr};
    CPtr<OrvexGDI::CLtBitmap> m_freezeBitmap;
    CPoint m_rotationCenter;
    std::unique_ptr<CDoFX> m_effects;
    int m_zOrder = -1;
    int m_cacheRecomputes = 0;             // m_cacheVersion: UpdateCachedGeometry calls under way (re-entrant)
    bool m_cacheStaleDuringRecompute = false;   // m_cacheVersion
    unsigned m_flags = 0;
    std::atomic<bool> m_hiddenByUser{false};   // read by the render thread
    QString m_label;
    DrawObjectList m_connections;
    O2DArrayPoint m_snapPoints;
    std::vector<int> m_snapKinds;
    bool m_outlineSnapPointsValid = false;
    O2DArrayPoint m_userConnections;
    int m_obstructing = 1;
    int m_perspective = 0;
    QString m_name;
    int m_freezeDpi = kDefaultFreezeDpi;
    int m_rotationAngle = 0;   // hundredths of a degree
    int m_normalAngle = 0;     // hundredths of a degree
    double m_shearX = 0.0;
    bool m_overlayObject = false;
    bool m_enhancePreview = false;
    bool m_decoration = false;
    bool m_autogeneratedCropWindow = false;
    double m_gamma = 1.0;
    quint32 m_id = kNoId;
    quint32 m_animationId = kNoId;
    std::unique_ptr<CPreviewCacheInfo> m_previewEntry;
    O2DLtGeneral m_renderTransform;   // guarded by m_lock
    CPtr<CAnimationRun> m_animationRun;
    std::vector<int> m_connectionIds;
};
