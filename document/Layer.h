#pragma once
// CLayer: one stacking level of a spread: its top-level draw objects (index 0 drawn first) with a name, a
// colour, visibility, print and lock switches, a mask mode and an optional paper texture. The layer keeps each
// object's cached stacking index and links its objects to itself.
#include "objects/NodeScope.h"
#include "objects/ObjectHost.h"
#include "platform/common/OCObject.h"
#include "platform/kernel/IPropHandler.h"
#include "platform/kernel/Ptr.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Rect.h"

#include <QString>

#include <memory>
#include <vector>

class CBaseDo;
class CDrawContext;
class CLayerHitIndex;
class CLayerRaster;
class CObjectVisitor;
class CPreviewCacheInfo;
class CSpread;
namespace Lettrix {
class CRoot;
}
// The text root whose stories a document's objects join.
using CTextRoot = Lettrix::CRoot;
class CVantilDoc;

namespace OrvexGDI {
class CFill;
class CLtBitmap;
}

// Where a layer's objects go when they are exported.
class CLayerExportSink {
public:
    virtual ~CLayerExportSink() = default;
    virtual void BeginLayer(const QString& name) = 0;
    virtual void ExportObject(const CPtr<CBaseDo>& object) = 0;
    virtual void EndLayer() = 0;
};

class CLayer : public OCObject,
               public virtual IPropHandler,
               public virtual Kernel::CRefCount,
               public CNodeScope,
               public CObjectHost {
    OC_DECLARE_DYNCREATE()
public:
    // Flags bits
    static constexpr int kLocked = 0;
    static constexpr int kPrintable = 1;
    static constexpr int kVisible = 2;
    static constexpr int kMask = 4;
    static constexpr quint32 kDefaultColour = 0xFF6000;

    // Create: with a name the layer is visible and printable; without, every flag is clear.
    CLayer();
    explicit CLayer(const QString& name);
    ~CLayer() override;
    CLayer(const CLayer&) = delete;
    CLayer& operator=(const CLayer&) = delete;

    // Kinds
    virtual bool IsWebLayer() const { return false; }
    virtual bool IsDesignGuideLayer() const { return false; }
    virtual bool HasPreviewOverlay() const { return false; }
    // True when any object has a special blend.
    bool HasSpecialBlend() const;

    // Attributes
    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    quint32 GetFlags() const { return m_flags; }
    void SetFlags(quint32 flags) { m_flags = flags; }
    // Bit n; bit 1 (printable) answers the visible bit while the "WYSIWYG" preference is on.
    bool HasFlag(int bit) const;
    void SetFlag(int bit, bool on);
    bool IsVisible() const { return (m_flags >> kVisible) & 1u; }
    bool IsPrintable() const { return HasFlag(kPrintable); }
    bool IsMask() const { return (m_flags >> kMask) & 1u; }
    void SetVisible(bool on) { SetFlag(kVisible, on); }
    void SetPrintable(bool on) { SetFlag(kPrintable, on); }
    bool IsEditable() const { return !((m_flags >> kLocked) & 1u) && !m_frozen; }
    quint32 GetColour() const { return m_colour; }
    void SetColour(quint32 colour) { m_colour = colour; }
    int GetOverlayStyle() const { return m_overlayStyle; }
    void SetOverlayStyle(int style) { m_overlayStyle = style; }
    quint32 GetWebFlag() const { return m_webFlag; }
    void SetWebFlag(quint32 flag) { m_webFlag = flag; }
    int GetMaskDepth() const { return m_maskDepth; }
    void SetMaskDepth(int depth) { m_maskDepth = depth; }
    bool IsPaperLayer() const { return m_paperLayer; }
    void SetPaperLayer(bool on) { m_paperLayer = on; }
    bool GetFrozen() const { return m_frozen; }
    int GetFreezeDPI() const { return m_freezeDpi; }
    void SetFreezeDPI(int dpi) { m_freezeDpi = dpi; }
    // Sets Frozen (a non-positive resolution becomes 96) and renders the objects into the frozen bitmap; a
    // layer without objects or spread keeps none. Unfreeze clears both.
    void Freeze();
    void Unfreeze();
    CPtr<OrvexGDI::CLtBitmap> GetFrozenBitmap() const;
    const CRect& GetFrozenRect() const { return m_frozenRect; }
    const OrvexGDI::CFill* GetPaperTexture() const { return m_paperTexture.get(); }
    double GetPaperTextureScale() const { return m_paperTextureScale; }
    int GetPaperTextureBlendModel() const { return m_paperTextureBlendModel; }
    // A bitmap transparency becomes a shared-bitmap transparency whose picture is registered in the shared
    // table (a shared one is copied as it is); none clears the texture, and any other fill is a failed check
    // that leaves none. Nothing for a design-guide layer.
    void SetPaperTexture(const OrvexGDI::CFill* texture, double scale, int blendModel);

    // Owners
    CSpread* GetSpread() const override { return m_spread; }
    CVantilDoc* GetDocument() const override;
    // The text root objects on this layer map their text resources into; null while there is none.
    CTextRoot* GetTextRoot() const;
    // Stores the spread and, unless the document holds owner links, links every object to this layer.
    void SetSpread(CSpread* spread);
    void ReattachObjects() override { SetSpread(m_spread); }
    // The layer's entry for the preview worker; made with the layer, never copied.
    CPreviewCacheInfo& GetPreviewCacheInfo() const { return *m_previewEntry; }
    void AttachObjects();
    // Each object's cached stacking index becomes its list index from start on (-1 or out of range: 0).
    void RenumberObjects(int start) override;
    void BeginOwnerHold();
    void EndOwnerHold();

    // Objects
    const std::vector<CPtr<CBaseDo>>& GetObjects() const { return m_objects; }
    std::vector<CPtr<CBaseDo>>& GetObjects() { return m_objects; }
    int GetObjectCount() const override { return static_cast<int>(m_objects.size()); }
    bool IsEmpty() const { return m_objects.empty(); }
    // Null for an index outside the list.
    CPtr<CBaseDo> GetObject(int index) const override;
    void AddObject(const CPtr<CBaseDo>& object) override;
    // index = count appends; a higher index or a null object is refused.
    void InsertObject(const CPtr<CBaseDo>& object, int index, bool renumber) override;
    void RemoveObjectAt(int index, bool renumber);
    void RemoveObject(const CPtr<CBaseDo>& object);
    // Unlinks the object from the layer without touching the list.
    void DetachObject(const CPtr<CBaseDo>& object);
    void ReplaceObject(const CPtr<CBaseDo>& oldObject, const CPtr<CBaseDo>& newObject);
    void MoveObject(const CPtr<CBaseDo>& object, int index);
    // Unlinks every object of this layer (connector ends, animation run, owners, resources) and empties the list.
    void ReleaseObjects();
    // Re-links every object; empty entries are dropped.
    void RepairObjects();
    bool Contains(const CPtr<CBaseDo>& object) const override;
    bool ContainsAny(const std::vector<CPtr<CBaseDo>>& objects) const;
    CPtr<CBaseDo> FindObjectById(quint32 id, bool searchContainers) const;
    CPtr<CBaseDo> FindObjectByAnimationId(quint32 id, bool searchContainers) const;
    // The stacking index of the object, or of the top-level container that holds it; -1 when absent.
    int FindZOrder(const CBaseDo* object) const;
    // Indexes of the objects whose bounds reach area (a point widened by its tolerance), topmost first;
    // containers and objects with text are always among them. A hit test asks only these.
    std::vector<int> ObjectsNear(const CRect& area) const;
    void InvalidateEffects();
    CRect GetRenderBounds() const;
    // A plain layer enters the visitor through VisitLayer; web and design-guide layers through their own entries.
    virtual void Accept(CObjectVisitor& visitor);

    // Raster content: the record of a layer that keeps a picture of itself; null on every other layer.
    CLayerRaster* GetRasterRecord() { return m_rasterRecord.get(); }
    const CLayerRaster* GetRasterRecord() const { return m_rasterRecord.get(); }
    // Gives the layer an empty, invalid record unless it has one; returns the layer's record.
    CLayerRaster& EnsureRasterRecord();

    // Copying
    // Attributes, texture copy and frozen state; objects are not copied. Nothing when source is this.
    virtual void CopyFrom(const CLayer& source, bool keepName);
    void CopyAttributes(const CLayer& source);
    CPtr<CLayer> CloneEmpty() const;
    void CopyWithObjects(const CLayer& source);
    CPtr<CLayer> Clone() const;

    // Masks
    // MaskDepth limited by the layers below and by the nearest mask layer below.
    int GetEffectiveMaskDepth() const;
    // The mask layer that governs this layer, or null.
    CPtr<CLayer> GetMaskingLayer() const;

    // Drawing through a render target: a hidden layer draws nothing, nor does a mask layer unless its mask is
    // being built; a draw context's options choose the layers (current only, printable instead of visible, all).
    // A layer that a mask layer above reaches is drawn through that mask; a frozen one from its bitmap unless
    // the context asks for output quality.
    void Draw(OrvexGDI::RenderTargetContext* context, bool drawMaskLayers = false);
    void RenderObjects(OrvexGDI::RenderTargetContext* context);
    // Drawing on a render-context stack: the current layer only unless "View All Layers" is on; a frozen layer
    // draws its bitmap on a bitmap context (live when the stack's draw mode is 1).
    void DrawClassic(OrvexGDI::CRenderContextStack* stack);
    void DrawObjects(OrvexGDI::CRenderContextStack* stack);
    // Begin and end always pair up; a hidden layer shows no objects.
    void ExportObjects(CLayerExportSink& sink) const;

    // CNodeScope
    void DrawScope(OrvexGDI::RenderTargetContext* context) override { Draw(context); }
    void RenderScopeContent(OrvexGDI::RenderTargetContext* context) override { Draw(context); }
    void DrawScopeContent(OrvexGDI::CRenderContextStack* stack) override { DrawClassic(stack); }

    // CObjectHost
    CLayer* GetHostLayer() const override { return const_cast<CLayer*>(this); }
    void ObjectBoundsChanged() override;
    CObjectDocument* GetObjectDocument() const override;
    bool IsLocked() const override { return HasFlag(kLocked); }
    std::vector<CRect> GetSpreadPageRects() const override;
    CRect GetSpreadPagesRect() const override;

    // IPropHandler
    bool GetProperties(IClassProperty* node) override;
    bool SetProperties(IClassProperty* node) override;

private:
    void objectJoined(const CPtr<CBaseDo>& object);
    bool isShownIn(const CDrawContext* options) const;
    bool drawsOnStack() const;
    void drawFrozenOnStack(OrvexGDI::CRenderContextStack* stack);
    // The spread's key camera when this layer holds it, else null.
    CPtr<CBaseDo> ownKeyCamera() const;
    int indexInSpread() const;

    QString m_name;
    quint32 m_flags = 0;
    CSpread* m_spread = nullptr;
    int m_overlayStyle = 0;
    quint32 m_colour = kDefaultColour;
    std::unique_ptr<OrvexGDI::CFill> m_paperTexture;
    double m_paperTextureScale = 1.0;
    int m_paperTextureBlendModel = 0;
    int m_freezeDpi = 96;
    bool m_frozen = false;
    CPtr<OrvexGDI::CLtBitmap> m_frozenBitmap;
    CRect m_frozenRect;
    quint32 m_webFlag = 0;
    int m_maskDepth = 1;
    bool m_paperLayer = false;
    std::unique_ptr<CPreviewCacheInfo> m_previewEntry;
    std::vector<CPtr<CBaseDo>> m_objects;
    std::unique_ptr<CLayerRaster> m_rasterRecord;
    std::unique_ptr<CLayerHitIndex> m_hitIndex;
};
